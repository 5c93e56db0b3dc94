// The forbidden-word filter over a small word table: what counts as a match, what each kind of text
// becomes when it holds a word, and the pass-through hook of the widgets.
#include "Social/CMobileStringFilter.h"

#include "Reference/ChattingFilterData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/CommonUI.h"
#include "support/DatWriter.h"

#include "pf/Ext.h"
#include "pf/Prefs.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using Filter = CMobileStringFilter;

// The table holds this word in small letters, so a hit here needs both the case fold and a search
// that goes on past the first character.
constexpr const char* kMatching = "xxBADWORDxx";
constexpr const char* kClean = "Good game, everyone!";
// Only the very same bytes: "été" in UTF-8.
constexpr const char* kAccented = "\xC3\xA9t\xC3\xA9";

// A seven-letter word copies eight bytes, its terminating zero included. A word as long as the
// field or longer copies just the field's size, so it is cut there and stored without a
// terminator.
StChattingFilterData Word(int id, const std::string& word)
{
    StChattingFilterData record{};
    record.m_nID = id;
    std::memcpy(record.m_szWord, word.data(),
                word.size() < sizeof record.m_szWord ? word.size() + 1 : sizeof record.m_szWord);
    return record;
}

class CMobileStringFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Word 0 fills its whole field, so the id of the record after it follows its last letter.
        testsupport::DatWriter table;
        table.Add(Word(0, std::string(64, 'q')))
            .Add(Word(1, "badword"))
            .Add(Word(2, "abc"))
            .Add(Word(3, kAccented))
            .Add(Word(4, ""));
        std::vector<std::uint8_t> bytes = table.Bytes();
        // The string is built from two iterators because the records hold zero bytes; one made
        // from a bare char pointer would end at the first of them.
        ASSERT_TRUE(rig.WriteFixture(CChattingFilterRef::kFileName, std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
        // The empty word counts as a record too. A failed ASSERT in SetUp also keeps the test body
        // from running on a half-loaded table.
        ASSERT_EQ(ReferenceManager::ChattingFilter.GetFilterNum(), 5);
    }
    void TearDown() override
    {
        // The reference tables are static and outlive the test, so a table left loaded would reach
        // the next one.
        ReferenceManager::ChattingFilter.Release();
        // English again for whatever runs next in this process.
        pf::Prefs::Get().SetInt(LanguageRef::kLanguageSettingKey, 0);
        ReferenceManager::Language.Initialize();
        ReferenceManager::Language.Release();
    }

    // The output starts with a known text, which tells a kind that leaves it alone from a kind
    // that writes to it.
    static std::string Run(const std::string& in, int type, const std::string& before = "before")
    {
        std::string out = before;
        filter.ExecuteFilter(in, out, static_cast<Filter::FilterType>(type));
        return out;
    }

    // The shipped table of a language made current.
    static void UseLanguage(int type)
    {
        pf::Prefs::Get().SetInt(LanguageRef::kLanguageSettingKey, type);
        // ASSERT returns from this helper alone; the calling test still goes on after a failed
        // load.
        ASSERT_TRUE(ReferenceManager::Language.Initialize());
    }

    // Canned line texts back to their ids, from the current language.
    static std::map<std::string, int> CannedLines()
    {
        // Keyed by text because the filter hands back text. emplace keeps the first id when two
        // lines share a text, so a size below 100 shows that ids can no longer be told apart.
        std::map<std::string, int> ids;
        for (int id = 10001; id <= 10100; ++id)
            ids.emplace(ReferenceManager::Language.GetString(id), id);
        return ids;
    }

    pf::test::Rig rig;
    static Filter filter;
};

Filter CMobileStringFilterTest::filter;

TEST(CMobileStringFilterCharacters, OnlyAsciiCapitalsFold)
{
    // Gives a raw byte the value it has where plain char is signed: 0xC9 becomes -55 and 0xE9
    // becomes -23. The two are 32 apart, like a capital and its small letter, so a fold without a
    // range check would join them.
    const auto byte = [](unsigned char c) { return static_cast<wchar_t>(static_cast<signed char>(c)); };
    // The pairs of @ and [ are 32 apart as well but lie just outside A to Z, so they catch a range
    // that is one too wide at either end.
    const struct
    {
        wchar_t a, b;
        bool equal;
    } cases[] = {
        {L'A', L'a', true},
        {L'a', L'A', true},
        {L'Z', L'z', true},
        {L'q', L'q', true},
        {L'@', L'`', false},
        {L'[', L'{', false},
        {L'a', L'b', false},
        {L'1', L'1', true},
        {byte(0xC9), byte(0xE9), false},
        {byte(0xE9), byte(0xE9), true},
        {byte(0xE9), L'e', false},
        {byte(0xC9), L'i', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Filter::CharacterCheck(c.a, c.b), c.equal) << int(c.a) << " " << int(c.b);
}

TEST_F(CMobileStringFilterTest, FindsAWordAnywhereInTheText)
{
    // The empty text must come out false although the table holds an empty word, and 63 letters
    // miss the 64-letter word by one.
    const struct
    {
        std::string text;
        bool found;
    } cases[] = {
        {kMatching, true},
        {"badword", true},
        {"BadWord!", true},
        {"abc", true},
        {"ABC", true},
        {"aBc", true},
        {"xABCx", true},
        {"a b c", false},
        {"ab", false},
        // The word would run past the end of the text.
        {"xxbadwor", false},
        {kAccented, true},
        {std::string("x") + kAccented + "x", true},
        {"\xC3\x89T\xC3\x89", false}, // "ÉTÉ": no fold above 0x7F
        {"ete", false},
        {kClean, false},
        {"", false},
        // The word filling its field ends there, not at the next record's bytes.
        {std::string(64, 'q'), true},
        {std::string(64, 'Q'), true},
        {std::string(63, 'q'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filter.CheckFiltering(c.text), c.found) << c.text;
}

TEST_F(CMobileStringFilterTest, EachKindOfTextGetsItsReplacement)
{
    UseLanguage(0);
    const std::map<std::string, int> canned = CannedLines();
    // The same seed before both runs makes rand give the same draw, so the two lines can be
    // compared.
    std::srand(7);
    const std::string line = Run(kMatching, 1);
    ASSERT_TRUE(canned.count(line)) << line;
    std::srand(7);
    EXPECT_EQ(Run(kMatching, 1), line) << "the line follows the C generator";

    EXPECT_EQ(Run(kMatching, 0), kMatching);
    EXPECT_EQ(Run(kMatching, 2), "NICKNAME");
    for (int type = 4; type <= 9; ++type)
        EXPECT_EQ(Run(kMatching, type), "InvokeAlertPopUp") << type;
    for (int type : {3, 10, 12})
        EXPECT_EQ(Run(kMatching, type), "before") << type;
}

TEST_F(CMobileStringFilterTest, ACleanTextComesOutUnchangedWhateverTheKind)
{
    // A clean text is written out for kinds 3, 10 and 12 as well, which leave the output untouched
    // on a match.
    for (int type = 0; type <= 12; ++type)
        EXPECT_EQ(Run(kClean, type), kClean) << type;
    // A table word that is empty matches nothing.
    EXPECT_EQ(Run("", 4), "");
}

TEST_F(CMobileStringFilterTest, CannedLinesSkipElevenIdsAndFavourOne)
{
    UseLanguage(0);
    const std::map<std::string, int> canned = CannedLines();
    ASSERT_EQ(canned.size(), 100u) << "every canned line has its own text";
    std::map<int, int> drawn;
    // A fixed seed keeps the counts below the same on each run with the same C library.
    std::srand(1);
    for (int i = 0; i < 5000; ++i)
    {
        const auto it = canned.find(Run(kMatching, 1));
        ASSERT_NE(it, canned.end());
        ++drawn[it->second];
    }
    const std::set<int> never = {10002, 10003, 10020, 10031, 10038, 10041, 10043, 10053, 10064, 10086, 10090};
    for (int id : never)
        EXPECT_EQ(drawn.count(id), 0u) << id;
    // Of the 100 ids eleven are skipped, which leaves 89. In 5000 draws an ordinary line is
    // expected about 50 times, so each one should turn up.
    EXPECT_EQ(drawn.size(), 89u);
    // Twelve chances in a hundred against one for every other line.
    const int favoured = drawn.at(10075);
    // The favoured line is expected about 600 times against 50, so a factor of four leaves room
    // for chance.
    for (const auto& [id, count] : drawn)
        EXPECT_TRUE(id == 10075 || favoured > 4 * count) << id << ": " << count << " against " << favoured;
}

TEST_F(CMobileStringFilterTest, CannedLinesComeInTheCurrentLanguage)
{
    UseLanguage(5);
    const std::map<std::string, int> spanish = CannedLines();
    ASSERT_EQ(spanish.size(), 100u);
    std::srand(3);
    const std::string line = Run(kMatching, 1);
    EXPECT_TRUE(spanish.count(line)) << line;
    EXPECT_EQ(line, ReferenceManager::Language.GetString(spanish.at(line)));
    EXPECT_NE(line, "Empty String");
}

TEST_F(CMobileStringFilterTest, WithoutLanguageTextsTheLineIsTheFallback)
{
    ReferenceManager::Language.Release();
    EXPECT_EQ(Run(kMatching, 1), LanguageRef::kEmptyString);
}

TEST_F(CMobileStringFilterTest, WithoutAWordTableEveryTextIsClean)
{
    // TearDown releases the table once more, so Release has to bear a second call.
    ReferenceManager::ChattingFilter.Release();
    for (int type : {1, 2, 4})
        EXPECT_EQ(Run(kMatching, type), kMatching) << type;
}

TEST(CMobileStringFilterSpecial, RemovesTheSevenMarksAndKeepsTheRest)
{
    // The digit 1 is one of the marks: "Hi there, 12!" loses its comma, its 1 and its exclamation
    // mark but keeps the 2 and the spaces.
    const struct
    {
        std::string in, out;
    } cases[] = {
        {"a!b,c@d;e\"f1g.h", "abcdefgh"}, {"111", ""}, {"2", "2"}, {"!!1..2,,@@;;\"\"", "2"},
        {"Hi there, 12!", "Hi there 2"},  {"", ""},
    };
    for (const auto& c : cases)
    {
        std::string text = c.in;
        Filter::SpecialCharacterCheck(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST_F(CMobileStringFilterTest, OneInstanceFromFirstUseUntilDestroyed)
{
    Filter* first = Filter::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Filter::GetInstance(), first);
    EXPECT_EQ(Filter::instance_, first);
    Filter::Destroy();
    EXPECT_EQ(Filter::instance_, nullptr);
}

TEST_F(CMobileStringFilterTest, TheWidgetHookLetsEveryTextThrough)
{
    pf::IStringFilter* hook = CommonUI::GetStringFilterImpl();
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(CommonUI::GetStringFilterImpl(), hook);
    std::string out = "before";
    // The text holds a table word, yet it replaces the seeded output unchanged and the result flag
    // stays false.
    hook->DoStringFilter(kMatching, out);
    EXPECT_EQ(out, kMatching);
    EXPECT_FALSE(hook->GetLastFilterdResult());
}

} // namespace
