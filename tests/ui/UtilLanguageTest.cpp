/*
 * Checks text formatting and the lookups of translated texts. Format and FormatInto have to give
 * the same string, and a text that does not fit its values is shown as it stands with one warning
 * instead of failing. The lookups depend on the language number set in DeviceInfo, and the
 * language table stays loaded in the global ReferenceManager until it is released.
 */
#include "UtilFunction/UtilLanguage.h"

#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include "support/LanguageTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

TEST(UtilLanguageTest, FormatFillsTheSlots)
{
    pf::test::Rig rig;
    EXPECT_EQ(UtilLanguage::Format("code %d", 12), "code 12");
    EXPECT_EQ(UtilLanguage::Format("%s has %d of %d", std::string("Ana"), 3, 999), "Ana has 3 of 999");
    EXPECT_EQ(UtilLanguage::Format("no slots"), "no slots");
    // Numbered slots let a translation change the word order: the second value is written first.
    EXPECT_EQ(UtilLanguage::Format("%2$s-%1$s", 1, 2), "2-1");
    // 2.5 is padded with zeros to five characters, %% gives one percent sign, and 7 is filled up
    // with two blanks on the right.
    EXPECT_EQ(UtilLanguage::Format("%05.1f%% %-3d|%lu", 2.5, 7, 9ul), "002.5% 7  |9");
    EXPECT_TRUE(rig.Log().Lines(pf::LogPriority::Warn, "UtilLanguage").empty());
}

TEST(UtilLanguageTest, MismatchedTextIsShownUnformattedWithOneLogLine)
{
    struct Case
    {
        const char* text;
        int values;
    };
    const Case cases[] = {
        {"%d and %d", 1},     // too few values
        {"only text", 1},     // too many values
        {"%d%%%", 1},         // a broken slot
        {"%9999999999$s", 1}, // a position past what boost::format holds in an int
        {"%1234$d", 1},       // positions as short as widths
        {"%999$d", 1},        // a short position with no value
    };
    for (const Case& c : cases)
    {
        // A new rig for each text, so that the count of log lines below belongs to this text
        // alone.
        pf::test::Rig rig;
        const std::string shown =
            c.values == 1 ? UtilLanguage::Format(c.text, 5) : UtilLanguage::Format(c.text, 5, 6);
        EXPECT_EQ(shown, c.text);
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UtilLanguage").size(), 1u) << c.text;
    }
}

// Formatting into kept storage writes what Format writes, for the slots it fills itself and for those
// it hands on, and a mismatched text logs the same one line and comes back as it stands.
TEST(UtilLanguageTest, FormatIntoWritesWhatFormatWrites)
{
    pf::test::Rig rig;
    // Longer than most results, so characters left over from the old content would show.
    std::string kept = "an earlier, longer text that leaves its room behind";
    auto same = [&](const std::string& expected, const char* what)
    {
        EXPECT_EQ(kept, expected) << what;
        EXPECT_TRUE(rig.Log().Lines(pf::LogPriority::Warn, "UtilLanguage").empty()) << what;
    };
// The values are expanded twice, once for each function, so they must have no side effects. A call
// without values would leave a stray comma, which is why that case is written out below.
#define SAME(text, ...)                                                                                      \
    UtilLanguage::FormatInto(kept, text, __VA_ARGS__);                                                       \
    same(UtilLanguage::Format(text, __VA_ARGS__), text)
    // The expected side comes from Format itself, so these lines prove that the two agree; the
    // literal results are pinned in FormatFillsTheSlots.
    SAME("The areas will be marked in %d seconds.", 60);
    SAME("The marked areas explode in %d seconds!", 5);
    SAME("%s has %d of %d", std::string("Ana"), 3, 999);
    SAME("%s and %s", "plain", std::string_view("view"));
    SAME("%2$s-%1$s", 1, 2);
    SAME("%2$d then %1$d then %2$d", 7, 8);
    SAME("%05.1f%% %-3d|%lu", 2.5, 7, 9ul);
    SAME("%+d %5d|%-5d|%05d", 4, -12, 13, -14);
    SAME("%u of %u", -5, 4000000000u);
    SAME("%d %i", static_cast<short>(-3), 123456789012LL);
    SAME("[%8s][%-8s][%.2s][%6.3s]", "right", "left", "cut", "cutoff");
    SAME("%s %5s", 42, 17u);
    SAME("%.3f %e %10.2E", 3.14159, 12345.678, 0.000123);
    SAME("%f", 1.5f);
    SAME("%d%%", 50);
    SAME("%c and %x and %o", 'a', 255, 8);
    // From here some slots name another type than their value has, such as %d for a character or
    // for 2.5; both functions must settle these alike.
    SAME("%d", 'z');
    SAME("%s", true);
    SAME("%d", 2.5);
    SAME("%.1d|%#x", 5, 16);
    SAME("no slots at all%s", "");
#undef SAME
    UtilLanguage::FormatInto(kept, "no slots");
    same(UtilLanguage::Format("no slots"), "no values");
    // A text taken from the kept storage itself.
    kept = "%d left";
    // Text and target are the same string, so the target must not be cleared or overwritten before
    // the text has been read.
    UtilLanguage::FormatInto(kept, kept, 3);
    same("3 left", "read from itself");
}

TEST(UtilLanguageTest, FormatIntoShowsAMismatchedTextAsItStandsWithOneLogLine)
{
    for (const char* text : {"%d and %d", "only text", "%d%%%", "%1234$d", "%999$d", "%9999999999$s"})
    {
        pf::test::Rig rig;
        std::string kept = "left from before";
        UtilLanguage::FormatInto(kept, text, 5);
        // The old content must be gone and no half-filled text left behind.
        EXPECT_EQ(kept, text);
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UtilLanguage").size(), 1u) << text;
    }
}

TEST(UtilLanguageTest, LanguageTextsOfTheSampleTables)
{
    pf::test::Rig rig;
    ASSERT_TRUE(ReferenceManager::Language.Initialize());
    EXPECT_EQ(UtilLanguage::GetErrorCodeString(20003), "An error occurred. (code 20003)");
    pf::DeviceInfo::Get().SetLanguage(5);
    // Loaded again after the language change, since the texts are picked while the table loads.
    ASSERT_TRUE(ReferenceManager::Language.Initialize());
    EXPECT_EQ(UtilLanguage::GetErrorCodeString(7), "Se produjo un error. (código 7)");
    EXPECT_EQ(UtilGUI::GetCountryName(1), "Corea del Sur");
    // A country number without an entry yields this placeholder text.
    EXPECT_EQ(UtilGUI::GetCountryName(200), "Empty String");
    // The table is global, so the Spanish texts must not stay behind for other tests.
    testsupport::ReleaseLanguageTable();
}

TEST(UtilLanguageTest, StringFromFileByDeviceLanguage)
{
    pf::test::Rig rig;
    ASSERT_TRUE(rig.WriteFixture("fonts/help.xml", "<plist><dict>"
                                                   "<key>ENGLISH</key><string>Help</string>"
                                                   "<key>SPANISH</key><string>Ayuda</string>"
                                                   "<key>INDONESIAN</key><string>Bantuan</string>"
                                                   "</dict></plist>"));
    const struct
    {
        int language;
        // Numbers outside the known languages, 30 and -1, fall back to English. 8 is a known
        // language that the file has no entry for, and that gives an empty text, not the English
        // one.
        const char* expected;
    } cases[] = {{0, "Help"}, {5, "Ayuda"}, {21, "Bantuan"}, {30, "Help"}, {-1, "Help"}, {8, ""}};
    for (const auto& c : cases)
    {
        pf::DeviceInfo::Get().SetLanguage(c.language);
        EXPECT_EQ(UtilLanguage::GetStringFromFile("fonts/help.xml"), c.expected) << c.language;
    }
    // A file that does not exist gives an empty text as well.
    EXPECT_EQ(UtilLanguage::GetStringFromFile("fonts/none.xml"), "");
    EXPECT_STREQ(UtilLanguage::GetLanguageKey(20), "CHINESE_TW");
}

} // namespace
