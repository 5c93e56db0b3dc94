/*
 * Writes language files into a temporary directory and checks how LanguageRef chooses a language,
 * loads its file and answers text lookups. Initialize takes the stored "Lang" setting if it is in
 * range and the device language otherwise, then loads that language's file; LoadLanguage loads a
 * given type directly. Most tests write the files first, load, then compare GetString results,
 * where "Empty String" marks a missing text. The preferences, device info and file search roots
 * are process-wide objects, so a test must set what it depends on. A second fixture runs the same
 * path on the shipped tables.
 */
#include "Reference/LanguageRef.h"
#include "BuildSettings.h"
#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Prefs.h"
#include "support/DatWriter.h"
#include "support/LanguageTable.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{

// The field starts zeroed and at most its full size is copied, so a shorter text is followed by
// zero bytes, while a text of 1024 bytes or more leaves the field with no terminator. The boundary
// test below relies on that.
StLanguage Record(int id, const std::string& text)
{
    StLanguage rec{};
    rec.m_nID = id;
    std::memcpy(rec.m_szText, text.data(), std::min(text.size(), sizeof rec.m_szText));
    return rec;
}

class LanguageRefTest : public ::testing::Test
{
protected:
    // The same directory is both search root and writable directory, so the files that WriteFile
    // creates are the ones LanguageRef finds.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.MakeDir("language"));
        pf::Files::Get().AddSearchRoot(m_dir.Path());
        pf::Files::Get().SetWritableDir(m_dir.Path());
    }
    // By default the header matches the records. A claimed count changes the header's record count
    // and data size without adding records, and extraBytes appends 'z' bytes after them, which
    // together produce files that are too short or too long for their header.
    void WriteFile(const std::string& code, const std::vector<StLanguage>& records,
                   std::optional<std::uint64_t> claimed = std::nullopt, std::size_t extraBytes = 0)
    {
        testsupport::DatWriter w;
        for (const auto& r : records)
            w.Add(r);
        const std::uint64_t count = claimed.value_or(records.size());
        w.Header(sizeof(StLanguage), count, count * sizeof(StLanguage));
        if (extraBytes)
            w.AddBytes(std::string(extraBytes, 'z').data(), extraBytes);
        ASSERT_TRUE(w.WriteTo(m_dir.File("language/language_" + code + ".dat")));
    }
    testsupport::TempDir m_dir{"language"};
    // Declared after m_dir, so it is destroyed before the directory object.
    testsupport::FreshRuntime m_runtime;
};

struct LangCase
{
    const char* name;
    std::optional<int> stored; // "Lang", when set
    int device;
    unsigned int expected;
};

// Each file holds its own language code as text 1, so the returned string shows which file was
// really read, independently of GetLanguageType.
TEST_F(LanguageRefTest, StoredSettingElseDeviceLanguage)
{
    // The position in this array is the language type: 0 is "en", 5 "es", 8 "ko", 21 "id". It
    // needs an entry for each type below kLanguageCount, and its order must follow the types.
    const char* codes[] = {"en", "zh_cn", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",    "hu",
                           "pt", "ar",    "no", "pl", "tr", "uk", "ro", "bg", "th", "zh_tw", "id"};
    for (unsigned int t = 0; t < LanguageRef::kLanguageCount; ++t)
        WriteFile(codes[t], {Record(1, codes[t])});
    // Device language 8 is used for the fallback cases because it differs from English; a stored
    // 40 must give 8, not 0. A stored 0 must still win over device 8, so zero does not mean unset.
    // An unknown device language, 99, ends at 0.
    const LangCase cases[] = {
        {"absent", std::nullopt, 8, 8},         {"22 is the absent value", 22, 8, 8},
        {"40 is out of range", 40, 8, 8},       {"-1 is out of range", -1, 8, 8},
        {"5 on a Korean device", 5, 8, 5},      {"0 is a real choice", 0, 8, 0},
        {"21 is the last language", 21, 0, 21}, {"unknown device language", std::nullopt, 99, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Preferences outlive a loop pass, so without this removal a case with no stored value
        // would see the one from the case before.
        pf::Prefs::Get().Remove("Lang");
        if (c.stored)
            pf::Prefs::Get().SetInt("Lang", *c.stored);
        pf::DeviceInfo::Get().SetLanguage(c.device);
        LanguageRef ref;
        EXPECT_TRUE(ref.Initialize());
        EXPECT_EQ(ref.GetLanguageType(), c.expected);
        EXPECT_STREQ(ref.GetString(1), codes[c.expected]);
    }
}

TEST_F(LanguageRefTest, EveryStoredLanguageReadsItsOwnFile)
{
    const char* codes[] = {"en", "zh_cn", "fr", "it", "de", "es", "nl", "ru", "ko", "ja",    "hu",
                           "pt", "ar",    "no", "pl", "tr", "uk", "ro", "bg", "th", "zh_tw", "id"};
    for (const char* code : codes)
        WriteFile(code, {Record(1, code)});
    // With the device on English, a stored value from 1 to 21 that was ignored would show up as
    // "en".
    pf::DeviceInfo::Get().SetLanguage(0);
    for (int lang = 0; lang < 22; ++lang)
    {
        pf::Prefs::Get().SetInt("Lang", lang);
        LanguageRef ref;
        EXPECT_TRUE(ref.Initialize()) << lang;
        EXPECT_EQ(ref.GetLanguageType(), static_cast<unsigned int>(lang));
        EXPECT_STREQ(ref.GetString(1), codes[lang]) << lang;
        std::string name;
        LanguageRef::GetLanguageFileName(static_cast<unsigned int>(lang), name);
        EXPECT_EQ(name, std::string("language/language_") + codes[lang] + ".dat");
    }
}

TEST_F(LanguageRefTest, LookupsLastRecordWinsAndMissingIdsAreEmptyString)
{
    // Id 7 occurs twice and the later "second" replaces "first". Id -2 is stored and found, so
    // negative ids are ordinary keys, and -1 fails just because no record has it.
    WriteFile("en", {Record(7, "first"), Record(3, "three"), Record(7, "second"), Record(-2, "neg")});
    LanguageRef ref;
    ASSERT_TRUE(ref.Initialize());
    EXPECT_STREQ(ref.GetString(7), "second");
    EXPECT_STREQ(ref.GetString(3), "three");
    EXPECT_STREQ(ref.GetString(-2), "neg");
    EXPECT_STREQ(ref.GetString(4), "Empty String");
    EXPECT_STREQ(ref.GetString(-1), "Empty String");
    // Lookups stay legal after Release and give the same answer as for an unknown id.
    ref.Release();
    EXPECT_STREQ(ref.GetString(7), "Empty String");
}

TEST_F(LanguageRefTest, TruncatedFileReadsOnlyWholeRecords)
{
    // The header claims 10 records; 4 whole ones and half of a fifth follow.
    WriteFile("en", {Record(1, "a"), Record(2, "b"), Record(3, "c"), Record(4, "d")}, 10, 600);
    LanguageRef ref;
    ASSERT_TRUE(ref.Initialize());
    for (int id = 1; id <= 4; ++id)
        EXPECT_STRNE(ref.GetString(id), "Empty String") << id;
    EXPECT_STREQ(ref.GetString(5), "Empty String");
}

TEST_F(LanguageRefTest, ExtraBytesAfterTheRecordsAreIgnored)
{
    // 2000 bytes are enough for one more 1028-byte record. Read as a record, the 'z' bytes would
    // have id 0x7a7a7a7a, which is the id looked up below; the header's count of 1 must stop the
    // read before them.
    WriteFile("en", {Record(1, "a")}, 1, 2000);
    LanguageRef ref;
    ASSERT_TRUE(ref.LoadLanguage(0));
    EXPECT_STREQ(ref.GetString(1), "a");
    EXPECT_STREQ(ref.GetString(0x7a7a7a7a), "Empty String"); // the 'z' bytes never become a record
}

TEST_F(LanguageRefTest, MissingOrHeaderlessFileLeavesTheSlotEmpty)
{
    LanguageRef ref;
    EXPECT_FALSE(ref.Initialize());
    EXPECT_STREQ(ref.GetString(1), "Empty String");

    // A record is 1028 bytes, a 4-byte id and 1024 bytes of text. Cutting the file to 20 bytes
    // leaves too little for a complete header, and the load fails as it does for a missing file.
    testsupport::DatWriter shortFile;
    std::vector<std::uint8_t> bytes = shortFile.Header(1028, 1, 1028).Bytes();
    bytes.resize(20);
    ASSERT_TRUE(m_dir.Write("language/language_en.dat", bytes));
    EXPECT_FALSE(ref.LoadLanguage(0));
    EXPECT_STREQ(ref.GetString(1), "Empty String");
}

TEST_F(LanguageRefTest, FailedReloadKeepsTheLoadedTexts)
{
    WriteFile("en", {Record(1, "kept")});
    LanguageRef ref;
    ASSERT_TRUE(ref.LoadLanguage(0));
    // The file must go after the first load, so that the second LoadLanguage fails while texts are
    // already held.
    std::remove(m_dir.File("language/language_en.dat").c_str());
    EXPECT_FALSE(ref.LoadLanguage(0));
    EXPECT_STREQ(ref.GetString(1), "kept");
}

TEST_F(LanguageRefTest, TypeOutOfRangeLoadsEnglish)
{
    WriteFile("en", {Record(1, "english")});
    LanguageRef ref;
    // The two functions treat type 22 differently: LoadLanguage falls back to English, while
    // GetLanguageFileName leaves the caller's string untouched.
    EXPECT_TRUE(ref.LoadLanguage(22));
    EXPECT_STREQ(ref.GetString(1), "english");
    std::string name = "kept";
    LanguageRef::GetLanguageFileName(22, name);
    EXPECT_EQ(name, "kept");
    LanguageRef::GetLanguageFileName(20, name);
    EXPECT_EQ(name, "language/language_zh_tw.dat");
}

// One byte of the field has to serve as the terminator. In the first text that would split the
// last three-byte sequence, so the whole sequence is dropped and 1021 bytes stay; the second is
// plain ASCII and loses a single byte, leaving 1023.
TEST_F(LanguageRefTest, TextFillingItsFieldIsEndedOnASequenceBoundary)
{
    // 1021 ASCII bytes then a three-byte sequence: no zero byte anywhere in the field.
    std::string text(1021, 'x');
    text += "\xE2\x82\xAC";
    ASSERT_EQ(text.size(), 1024u);
    WriteFile("en", {Record(1, text), Record(2, std::string(1024, 'y'))});
    LanguageRef ref;
    ASSERT_TRUE(ref.LoadLanguage(0));
    EXPECT_EQ(std::string(ref.GetString(1)), std::string(1021, 'x'));
    EXPECT_EQ(std::string(ref.GetString(2)), std::string(1023, 'y'));
}

} // namespace

namespace
{

// The shipped language files, compiled by the build beside the other data tables.
class SampleLanguageTest : public testsupport::SampleLanguageTables
{
protected:
    SampleLanguageTest() : SampleLanguageTables("languageprefs") {}
};

TEST_F(SampleLanguageTest, EnglishAndSpanishHoldTheScreenTexts)
{
    const int ids[] = {46, 191, 50001, 50020, 60001, 1100001};
    pf::DeviceInfo::Get().SetLanguage(0);
    ASSERT_TRUE(ReferenceManager::Language.Initialize());
    std::vector<std::string> english;
    for (int id : ids)
    {
        // Stored as a string copy, because the comparison comes after the next Initialize.
        english.push_back(ReferenceManager::Language.GetString(id));
        EXPECT_NE(english.back(), "Empty String") << id;
    }

    pf::Prefs::Get().SetInt("Lang", 5);
    ASSERT_TRUE(ReferenceManager::Language.Initialize());
    EXPECT_EQ(ReferenceManager::Language.GetLanguageType(), 5u);
    // english[1] belongs to id 191, the second entry of ids. A text that differs proves that
    // Spanish was loaded and not English again.
    EXPECT_NE(std::string(ReferenceManager::Language.GetString(191)), english[1]);
    for (int id : ids)
        EXPECT_STRNE(ReferenceManager::Language.GetString(id), "Empty String") << id;

    // The failed Initialize must not let the Spanish texts loaded before it show through.
    pf::Prefs::Get().SetInt("Lang", 8); // no Korean file ships: every text is the empty one
    EXPECT_FALSE(ReferenceManager::Language.Initialize());
    EXPECT_STREQ(ReferenceManager::Language.GetString(191), "Empty String");
}

} // namespace
