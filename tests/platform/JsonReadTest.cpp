/*
 * Feeds hostile or malformed JSON to the shared parser, then to the model and texture books that
 * load through text of the same kind. The first test checks the parser alone: what it accepts, the
 * reason it gives and the state of the document after a refusal. The second checks that a book
 * passes such a reason on in a single error line under its own tag. The books and the log are
 * reached through Get() and outlive a single case, so the log is cleared before each load.
 */
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "support/TempDir.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// With closed false the text has no end at all, so a parser that recursed per bracket would go as
// deep as the text is long before finding the error.
std::string Nested(std::size_t depth, bool closed)
{
    std::string text(depth, '[');
    if (closed)
        text += std::string(depth, ']');
    return text;
}

TEST(JsonReadTest, NestingPastTheLimitIsRefusedWithoutRecursion)
{
    // Offsets count from 0, so the 65th bracket is at offset 64. A run of bare braces fails
    // earlier, at offset 1, where a name belongs. The NUL case passes its length, 3 + 1 + 7 = 11,
    // because a plain literal would end at the NUL.
    const struct
    {
        const char* label;
        std::string text;
        bool ok;
        const char* mentions;
    } cases[] = {
        {"at the limit", Nested(64, true), true, ""},
        {"one past", Nested(65, true), false, "nested deeper than 64 levels at offset 64"},
        {"a million unclosed", Nested(1000000, false), false, "nested deeper than 64"},
        {"objects", std::string(100, '{'), false, "offset 1: Missing a name"},
        {"nested objects",
         []
         {
             std::string t;
             for (int i = 0; i < 100000; ++i)
                 t += "{\"a\":";
             return t;
         }(),
         false, "nested deeper than 64"},
        {"NUL then garbage", std::string("[1]\0garbage", 11), false, "a NUL byte at offset 3"},
        {"trailing text", "[1] x", false, "offset 4"},
    };
    for (const auto& c : cases)
    {
        rapidjson::Document doc;
        std::string error;
        EXPECT_EQ(pf::JsonRead::Parse(c.text, doc, error), c.ok) << c.label;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.label << ": " << error;
        if (!c.ok)
        {
            // A refused text must not leave a half-built value behind.
            EXPECT_TRUE(doc.IsNull()) << c.label;
        }
    }
    rapidjson::Document doc;
    std::string error;
    // Comments are refused unless the fourth argument allows them.
    EXPECT_FALSE(pf::JsonRead::Parse("[1] // note", doc, error));
    EXPECT_TRUE(pf::JsonRead::Parse("[1] // note", doc, error, true)) << error;
}

TEST(JsonReadTest, ABookTooDeepOrWithANulLoadsNothingAndSaysSoOnce)
{
    testsupport::FreshRuntime fresh;
    const std::string deep = "{\"models\": " + Nested(100000, true) + "}";
    const std::string deepTextures = "{\"textures\": " + Nested(100000, true) + "}";
    // The first 25 characters are a complete book naming a.c3b, followed by the NUL and a brace,
    // 27 in all. A loader that stopped at the NUL would take the entry, which the last check of
    // this test rules out.
    const std::string nul = std::string("{\"models\": {\"a.c3b\": {}}}\0{", 27);
    const struct
    {
        const char* label;
        // Deferred as a function so that the load runs after the log is cleared.
        std::function<bool()> load;
        const char* tag;
        const char* mentions;
    } cases[] = {
        {"model book nested", [&] { return pf::ModelBook::Get().LoadJson(deep, "models.json"); },
         pf::ModelBook::kLogTag, "models.json: not a model book (nested deeper than 64 levels"},
        {"model book unclosed",
         [&] { return pf::ModelBook::Get().LoadJson(Nested(1000000, false), "models.json"); },
         pf::ModelBook::kLogTag, "nested deeper than 64"},
        {"model book NUL", [&] { return pf::ModelBook::Get().LoadJson(nul, "models.json"); },
         pf::ModelBook::kLogTag, "a NUL byte at offset 25"},
        {"texture book nested", [&] { return pf::TextureBook::Get().LoadJson(deepTextures, "tex.json"); },
         pf::TextureBook::kLogTag, "\"tex.json\" does not parse (nested deeper than 64 levels"},
    };
    for (const auto& c : cases)
    {
        pf::SysLog::Get().Clear();
        EXPECT_FALSE(c.load()) << c.label;
        const auto lines = pf::SysLog::Get().Lines(pf::LogPriority::Error, c.tag);
        // Counting the whole log as well as the tagged errors rules out a second line under
        // another tag or priority.
        ASSERT_EQ(pf::SysLog::Get().All().size(), 1u) << c.label;
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << c.label << ": " << lines[0];
    }
    EXPECT_EQ(pf::ModelBook::Get().Find("a.c3b"), nullptr);
}

} // namespace
