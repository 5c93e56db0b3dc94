/*
 * Checks the UIJsonUtil getters, which turn a parsed JSON value into an optional number, vector,
 * rectangle, colour or font name. Each case parses a short literal with Parse and hands the
 * document, itself a JSON value, straight to a getter. A wrong kind or array length must give
 * nullopt, not a partial result.
 */
#include "UI/Foundation/UIJsonUtil.h"

#include "BuildSettings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

rapidjson::Document Parse(const std::string& text)
{
    // Parse errors are not checked, so a mistyped literal would reach the getter as a JSON null.
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    return doc;
}

TEST(UIJsonUtilTest, NumbersOfEveryJsonForm)
{
    const struct
    {
        const char* json;
        std::optional<float> number;
        // nullopt means refused: -2.5 is a number but no integer.
        std::optional<std::int32_t> integer;
    } cases[] = {
        {"3", 3.0f, 3},
        {"-2.5", -2.5f, std::nullopt},
        {"4294967295", 4294967295.0f, -1}, // unsigned 32 bits: the low 32 bits as signed
        {"-9223372036854775808", -9223372036854775808.0f, 0},
        {"18446744073709551615", 18446744073709551615.0f, -1},
        {"\"7\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
    {
        const rapidjson::Document v = Parse(c.json);
        EXPECT_EQ(UIJsonUtil::GetNumber(v), c.number) << c.json;
        EXPECT_EQ(UIJsonUtil::GetInt(v), c.integer) << c.json;
    }
}

TEST(UIJsonUtilTest, ArraysNeedTheirExactLengthAndElementKinds)
{
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(UIJsonUtil::GetVec2(Parse("[1, 2.5]")), (pf::Float2{1, 2.5f}));
    EXPECT_EQ(UIJsonUtil::GetVec2(Parse("[1]")), std::nullopt);
    EXPECT_EQ(UIJsonUtil::GetVec2(Parse("[1, 2, 3]")), std::nullopt);
    EXPECT_EQ(UIJsonUtil::GetVec2(Parse("[1, \"2\"]")), std::nullopt);
    EXPECT_EQ(UIJsonUtil::GetSize(Parse("{}")), std::nullopt);
    const std::optional<pf::Rect2> rect = UIJsonUtil::GetRect(Parse("[1, 2, 3, 4]"));
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->size, pf::Extent2(3, 4));
    // 256 is 0x100, so its low byte is 0; -1 and 511 both end in 0xFF, which is 255.
    EXPECT_EQ(UIJsonUtil::GetColor3B(Parse("[256, -1, 511]")), (pf::Rgb8{0, 255, 255})) << "the low 8 bits";
    EXPECT_EQ(UIJsonUtil::GetColor3B(Parse("[1, 2, 3.5]")), std::nullopt);
    EXPECT_EQ(UIJsonUtil::GetColor4B(Parse("[1, 2, 3, 4]")), (pf::Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(UIJsonUtil::GetColor4B(Parse("[1, 2, 3]")), std::nullopt);
}

TEST(UIJsonUtilTest, FontNamesAndFlags)
{
    EXPECT_EQ(UIJsonUtil::GetFontName(Parse("\"Default\"")), std::string(BuildSettings::kDefaultTtf));
    EXPECT_EQ(UIJsonUtil::GetFontName(Parse("\"fonts/a.ttf\"")), std::string("fonts/a.ttf"));
    EXPECT_EQ(UIJsonUtil::GetFontName(Parse("\"default\"")), std::string("default")) << "matched exactly";
    const rapidjson::Document record = Parse("{\"a\": true, \"b\": 1, \"c\": \"true\"}");
    // Only a JSON true counts: the number 1, the string "true" and a missing key all give false.
    EXPECT_TRUE(UIJsonUtil::Flag(record, "a"));
    EXPECT_FALSE(UIJsonUtil::Flag(record, "b"));
    EXPECT_FALSE(UIJsonUtil::Flag(record, "c"));
    EXPECT_FALSE(UIJsonUtil::Flag(record, "d"));
    // An array has no members, so the answer is null.
    EXPECT_EQ(UIJsonUtil::Find(Parse("[1]"), "a"), nullptr);
}

} // namespace
