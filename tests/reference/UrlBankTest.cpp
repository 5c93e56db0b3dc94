/*
 * Checks how UrlBank reads url.json into links by language code or hero number, and how event
 * banner links are added by call. Each test writes its JSON to a temporary search root, runs Init
 * on a new bank, and reads back links and log messages. The log matters because an unknown name
 * and English both give code 0. A broken file leaves the bank unloaded, so Init can be tried
 * again, while a single misshapen element is just skipped.
 */
#include "Reference/UrlBank.h"
#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{

class UrlBankTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs after the members are constructed, so the search root is added once the fresh
        // runtime is in place.
        ASSERT_TRUE(m_dir.Ok());
        pf::Files::Get().AddSearchRoot(m_dir.Path());
    }
    // ASSERT_TRUE returns from this helper alone; the calling test is marked as failed but carries
    // on.
    void Write(const std::string& json) { ASSERT_TRUE(m_dir.Write("url.json", json)); }
    bool Logged(const std::string& fragment) { return pf::SysLog::Get().Contains(fragment); }
    testsupport::TempDir m_dir{"urlbank"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(UrlBankTest, ReadsTermsFaqAndVideos)
{
    // The repeated keys are deliberate: each member of a links object is handled in file order,
    // and the first link for a code is kept.
    Write(R"([
        {"category": "clause_url", "links": {"ENGLISH": "https://t/en", "KOREAN": "https://t/ko",
                                             "KOREAN": "https://t/ko2", "KLINGON": "https://t/kl"}},
        {"category": "FAQ", "links": {"KLINGON": "https://f/kl", "ENGLISH": "https://f/en"}, "note": 1},
        {"category": "character_youtubes", "links": {"3": "https://v/3", "12abc": "https://v/12",
                                                     "3": "https://v/3b", "258": "https://v/258"}},
        {"category": "event_banner2", "links": {"ENGLISH": "https://e/2"}}
    ])");
    UrlBank bank;
    bank.Init();
    ASSERT_TRUE(bank.IsLoaded());
    // KOREAN is code 8. Its second link is logged as a duplicate and dropped, so the first one is
    // returned.
    EXPECT_EQ(bank.GetCountryClause(8), "https://t/ko");
    EXPECT_TRUE(Logged("[UrlBank::AddClauseURL]Duplicated - 8"));
    EXPECT_EQ(bank.GetCountryClause(0), "https://t/en"); // the unknown name is a duplicate of English
    EXPECT_TRUE(Logged("[UrlBank]Unknown language name - KLINGON"));
    EXPECT_TRUE(Logged("[UrlBank::AddClauseURL]Duplicated - 0"));
    EXPECT_EQ(bank.GetFAQ(0), "https://f/kl"); // an unknown name lands on English when it comes first
    EXPECT_TRUE(Logged("[UrlBank::AddFAQURL]Duplicated - 0"));
    EXPECT_EQ(bank.GetCharacterYoutube(3), "https://v/3");
    EXPECT_TRUE(Logged("[UrlBank::AddYoutubeLinks]Duplicated - 3"));
    // The key "12abc" is read up to its first non-digit, which gives 12.
    EXPECT_EQ(bank.GetCharacterYoutube(12), "https://v/12");
    // 258 - 256 = 2, so the link for hero 258 is found under 2.
    EXPECT_EQ(bank.GetCharacterYoutube(2), "https://v/258"); // kept as one byte
    // The file reader does not accept banner categories, so the banner count stays 0 and banners
    // come in through AddEventLinks.
    EXPECT_TRUE(Logged("[UrlBank]UNKNOWN URL CATEGORY - event_banner2"));
    EXPECT_EQ(bank.EventBannerCount(), 0);

    EXPECT_EQ(bank.GetCountryClause(5), "");
    EXPECT_TRUE(Logged("[UrlBank::GetCountryClause]UNKNOWN CODE - 5"));
    EXPECT_EQ(bank.GetFAQ(9), "");
    EXPECT_TRUE(Logged("[UrlBank::FAQURL]UNKNOWN CODE - 9"));
    EXPECT_EQ(bank.GetCharacterYoutube(99), "");
    EXPECT_TRUE(Logged("[UrlBank::GetCharacterYoutube]UNKNOWN CODE - 99"));
}

TEST_F(UrlBankTest, ElementsOfTheWrongShapeAreSkipped)
{
    // The text is valid JSON, so the bank counts as loaded whatever its elements hold. Bad
    // elements are passed over one by one, and so are links whose value is not a string, which
    // lets the good links beside them through: GERMAN and hero 5 here.
    Write(R"([
        "not an object",
        {"links": {"ENGLISH": "x"}},
        {"category": "FAQ"},
        {"category": 6, "links": {"ENGLISH": "x"}},
        {"category": "FAQ", "links": ["ENGLISH", "x"]},
        {"category": "Clause_URL", "links": {"ENGLISH": "x"}},
        {"category": "clause_url", "links": {"ENGLISH": 5, "FRENCH": null, "GERMAN": "https://t/de"}},
        {"category": "character_youtubes", "links": {"4": {"url": "x"}, "5": "https://v/5"}}
    ])");
    UrlBank bank;
    bank.Init();
    EXPECT_TRUE(bank.IsLoaded());
    EXPECT_TRUE(Logged("[UrlBank]JSON PARSING ERROR - It has no category"));
    EXPECT_TRUE(Logged("[UrlBank]JSON PARSING ERROR - It has no link array"));
    // Category names are compared with case, so this spelling does not count as clause_url.
    EXPECT_TRUE(Logged("[UrlBank]Unknown category name - Clause_URL"));
    EXPECT_EQ(bank.GetCountryClause(4), "https://t/de");
    EXPECT_EQ(bank.GetCountryClause(0), ""); // the number was skipped, not stored
    EXPECT_EQ(bank.GetCountryClause(2), "");
    EXPECT_EQ(bank.GetFAQ(0), "");
    EXPECT_EQ(bank.GetCharacterYoutube(4), "");
    EXPECT_EQ(bank.GetCharacterYoutube(5), "https://v/5");
}

TEST_F(UrlBankTest, MalformedFilesLeaveTheTableEmptyAndAreRetried)
{
    // Each text must fail as a whole. The last one needs its explicit length: 48 characters of
    // valid JSON, a null character and 7 more make 56. Without the length the string would end at
    // the null and load without error.
    const std::string bad[] = {
        R"({"category": "FAQ", "links": {"ENGLISH": "x"}})",  // root is not an array
        R"([{"category": "FAQ", "links": {"ENGLISH": "x"}})", // cut short
        R"([] trailing)",
        "[/* comment */]",
        "",
        std::string(100000, '[') + std::string(100000, ']'), // deeper than the limit
        std::string("[{\"category\": \"FAQ\", \"links\": {\"ENGLISH\": \"x\"}}]\0garbage", 56),
    };
    for (const auto& text : bad)
    {
        // Clearing the log ties the error message found below to this text and not to an earlier
        // one.
        pf::SysLog::Get().Clear();
        Write(text);
        UrlBank bank;
        bank.Init();
        EXPECT_FALSE(bank.IsLoaded()) << text.substr(0, 40);
        EXPECT_TRUE(Logged("[UrlBank]JSON PARSING ERROR"));
        EXPECT_EQ(bank.GetFAQ(0), "");
    }
    UrlBank bank;
    bank.Init(); // no file at all is the same error
    EXPECT_FALSE(bank.IsLoaded());

    // The same bank that has just failed is used again, since a failed Init must not count as
    // loaded.
    Write(R"([{"category": "FAQ", "links": {"ENGLISH": "https://f/en"}}])");
    bank.Init();
    EXPECT_TRUE(bank.IsLoaded());
    EXPECT_EQ(bank.GetFAQ(0), "https://f/en");
    Write(R"([{"category": "FAQ", "links": {"ENGLISH": "https://f/other"}}])");
    bank.Init(); // loaded once: not read again
    EXPECT_EQ(bank.GetFAQ(0), "https://f/en");
}

TEST_F(UrlBankTest, NestingUpToTheLimitIsAccepted)
{
    std::string deep = "[{\"category\": \"FAQ\", \"links\": {\"ENGLISH\": \"https://f/en\"}, \"extra\": ";
    // The root array and the element object take two levels and the filler arrays take the rest,
    // so the deepest array sits exactly at the limit. The nesting is under an extra member, which
    // must not disturb the FAQ link beside it.
    const unsigned int filler = UrlBank::kMaxJsonDepth - 2; // root array and element object
    deep += std::string(filler, '[') + std::string(filler, ']') + "}]";
    Write(deep);
    UrlBank bank;
    bank.Init();
    EXPECT_TRUE(bank.IsLoaded());
    EXPECT_EQ(bank.GetFAQ(0), "https://f/en");
}

TEST_F(UrlBankTest, EventLinks)
{
    UrlBank bank;
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER4, 0), "");
    EXPECT_TRUE(Logged("[UrlBank::Get]UNKNOWN URL CATEGORY - 4"));

    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER3, 8, "https://e/ko1");
    // A single link added by code replaces the one there, unlike links read from an object, where
    // the first is kept.
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER3, 8, "https://e/ko2");
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER3, 8), "https://e/ko2");
    // Two links were added but they belong to one category, and the count is of banner categories.
    EXPECT_EQ(bank.EventBannerCount(), 1);
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER3, 5), ""); // no English to fall back on
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER3, 0, "https://e/en");
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER3, 5), "https://e/en");
    // Falling back to English still logs the language that was asked for.
    EXPECT_TRUE(Logged("[UrlBank::Get]Unsupported Language - 5"));

    rapidjson::Document doc;
    // RapidJSON keeps repeated members, so both SPANISH links reach the bank. The first is stored
    // under code 5, and the number under THAI is skipped.
    doc.Parse(R"({"ENGLISH": "https://e1/en", "SPANISH": "https://e1/es", "SPANISH": "https://e1/es2",
                  "THAI": 7})");
    ASSERT_FALSE(doc.HasParseError());
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER1, doc);
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER1, 5), "https://e1/es");
    EXPECT_EQ(bank.Get(UrlBank::URL_CATEGORY_EVENT_BANNER1, 19), "https://e1/en");
    EXPECT_EQ(bank.EventBannerCount(), 2);
    // A category can be filled from an object just once: the second call is logged and changes
    // nothing, so the count below is still 2.
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER1, doc);
    EXPECT_TRUE(Logged("[UrlBank::AddLink]Already added category - 1"));
    rapidjson::Document notObject;
    notObject.Parse("[1]");
    // An array instead of an object must not leave an empty category behind, which would raise the
    // count to 3.
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER2, notObject);
    EXPECT_EQ(bank.EventBannerCount(), 2);
    bank.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER4, 0, "https://e4/en");
    EXPECT_EQ(bank.EventBannerCount(), 3); // the last banner category counts too
    bank.AddEventLinks(UrlBank::URL_CATEGORY_CHARACTER_YOUTUBE, 0, "https://v/en");
    EXPECT_EQ(bank.EventBannerCount(), 3); // a hero video is no banner
}

TEST_F(UrlBankTest, NameTables)
{
    EXPECT_EQ(UrlBank::GetCategoryTypeByString("character_youtubes"),
              UrlBank::URL_CATEGORY_CHARACTER_YOUTUBE);
    EXPECT_EQ(UrlBank::GetCategoryTypeByString("FAQ"), UrlBank::URL_CATEGORY_FAQ);
    EXPECT_EQ(UrlBank::GetCategoryTypeByString("faq"), UrlBank::URL_CATEGORY_UNKNOWN);
    EXPECT_EQ(UrlBank::GetLanguageTypeByString("CHINESE_TW"), 20);
    EXPECT_EQ(UrlBank::GetLanguageTypeByString("INDONESIAN"), 21);
    // Names are compared with case, and an unknown one also gives 0, the code of English. Only the
    // log message tells the two apart.
    EXPECT_EQ(UrlBank::GetLanguageTypeByString("english"), 0);
    EXPECT_TRUE(Logged("[UrlBank]Unknown language name - english"));
}

TEST_F(UrlBankTest, SampleFileLoads)
{
    // Dropping the temporary folder makes sure that url.json comes from the build's resources.
    pf::Files::Get().ClearSearchRoots();
    pf::Files::Get().AddSearchRoot(BuildSettings::kBuildResourcesDir);
    UrlBank bank;
    bank.Init();
    ASSERT_TRUE(bank.IsLoaded());
    EXPECT_FALSE(bank.GetCountryClause(0).empty());
    EXPECT_FALSE(bank.GetFAQ(0).empty());
    EXPECT_FALSE(bank.GetCharacterYoutube(1).empty());
    // The first link wins, so a repeated key in the sample file would hide a link without failing
    // the checks above.
    EXPECT_FALSE(pf::SysLog::Get().Contains("Duplicated"));
}

} // namespace
