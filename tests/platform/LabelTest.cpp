/*
 * Checks how a label measures, wraps, shrinks and filters its text, and when it can be created at
 * all. A table of cases drives one parameterised test of the resulting size, font size and line
 * count, while separate tests cover spacing, effects, the string filter and font files. Sizes are
 * worked out by hand from fixed metrics, so no real font is measured. Each test keeps a rig alive
 * while it uses labels.
 */
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pf::Extent2;
using pf::Label;

// Expected sizes follow the documented metrics: 0.5 x font size per code point, 1.25 x per line.
struct MetricsCase
{
    const char* name;
    std::string text;
    float fontSize;
    // The box asked for; a zero width or height leaves that axis to the text.
    Extent2 dimensions;
    Label::Overflow overflow;
    Extent2 size;
    // The font size actually used, which differs from fontSize only where shrinking lowered it.
    float renderingSize;
    int lines;
};

// GoogleTest finds this by its name and argument type, and prints the case name in place of a dump
// of the struct.
void PrintTo(const MetricsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelMetricsTest : public ::testing::TestWithParam<MetricsCase>
{
protected:
    pf::test::Rig rig;
};

TEST_P(LabelMetricsTest, ContentSizeFollowsTheMetrics)
{
    const MetricsCase& c = GetParam();
    Label* label = Label::createWithSystemFont("", "Arial", c.fontSize, c.dimensions);
    // Overflow is set while the label is still empty, so the text that follows is laid out under
    // the mode being tested.
    label->setOverflow(c.overflow);
    label->setString(c.text);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.size.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.size.height);
    EXPECT_FLOAT_EQ(label->getRenderingFontSize(), c.renderingSize);
    EXPECT_EQ(label->getStringNumLines(), c.lines);
}

using O = Label::Overflow;
// Shrinking in the 50 x 25 box: at size 20 a character is 10 wide, so ten take two lines, 50 high.
// At size 10 they fit one line of 50 x 12.5. In the 1 x 1 box, size 1 is the floor: two characters
// of 0.5 fit a line, giving five lines although they overflow the height. Clamp likewise wraps
// twelve characters into three lines but keeps the height of 10.
INSTANTIATE_TEST_SUITE_P(
    Metrics, LabelMetricsTest,
    ::testing::ValuesIn(std::vector<MetricsCase>{
        {"one line", "abcd", 20, {}, O::None, {40, 25}, 20, 1},
        {"empty text", "", 20, {}, O::None, {0, 0}, 20, 0},
        {"line breaks: widest line", "ab\ncdef", 10, {}, O::None, {20, 25}, 10, 2},
        {"code points, not bytes", "h\xC3\xA9llo \xE6\x97\xA5", 10, {}, O::None, {35, 12.5f}, 10, 1},
        {"both dimensions: the dimensions", "abc", 10, {100, 50}, O::None, {100, 50}, 10, 1},
        {"clamp keeps the dimensions", "abcdefghijkl", 10, {20, 10}, O::Clamp, {20, 10}, 10, 3},
        {"width only: wraps, height of the text", "abcdefgh", 10, {30, 0}, O::None, {30, 25}, 10, 2},
        {"shrink in a box: wraps and lowers the size",
         "abcdefghij",
         20,
         {50, 25},
         O::Shrink,
         {50, 25},
         10,
         1},
        {"shrink to a width: one line narrowed", "abcdefgh", 20, {40, 0}, O::Shrink, {40, 12.5f}, 10, 1},
        {"shrink that already fits stays", "ab", 20, {100, 100}, O::Shrink, {100, 100}, 20, 1},
        {"shrink never below 1", "abcdefghij", 20, {1, 1}, O::Shrink, {1, 1}, 1, 5},
        {"resize height follows the wrapped text",
         "abcdefgh",
         10,
         {30, 100},
         O::ResizeHeight,
         {30, 25},
         10,
         2},
    }),
    testsupport::CaseName());

TEST(LabelTest, KerningSpacingAndEffects)
{
    pf::test::Rig rig;
    Label* label = Label::createWithSystemFont("abcd", "Arial", 10);
    label->setAdditionalKerning(2);
    // Kerning counts only between characters: four of 5 plus three gaps of 2 make 26.
    EXPECT_FLOAT_EQ(label->getContentSize().width, 4 * 5 + 3 * 2);

    label->setAdditionalKerning(0);
    label->setLineSpacing(3);
    label->setString("a\nb");
    // Line spacing also goes only between lines: 25 for the two lines plus one gap of 3.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 2 * 12.5f + 3);

    const Extent2 before = label->getContentSize();
    label->enableOutline(pf::Rgba8::BLACK, 2);
    label->enableShadow();
    label->enableGlow(pf::Rgba8::WHITE);
    EXPECT_EQ(label->getContentSize(), before);
}

// Replaces "bad" with "***" and notes whether it did.
class StarFilter : public pf::IStringFilter
{
public:
    void DoStringFilter(const std::string& in, std::string& out) override
    {
        out = in;
        // Cleared on each call, so the result speaks for the latest text only.
        m_hit = false;
        // The search resumes at the replaced spot; this ends because the stars never form a new
        // match.
        for (std::size_t at = out.find("bad"); at != std::string::npos; at = out.find("bad", at))
        {
            out.replace(at, 3, "***");
            m_hit = true;
        }
    }
    bool GetLastFilterdResult() override { return m_hit; }

private:
    bool m_hit = false;
};

TEST(LabelTest, StringFilterSeesEveryTextAndTheOneAlreadySet)
{
    pf::test::Rig rig;
    StarFilter filter;
    Label* label = Label::createWithSystemFont("a bad day", "Arial", 10);
    EXPECT_EQ(label->getString(), "a bad day");

    label->setStringFilter(&filter); // the current text goes through it again
    EXPECT_EQ(label->getString(), "a *** day");
    EXPECT_TRUE(filter.GetLastFilterdResult());
    // The unfiltered text is kept beside the shown one.
    EXPECT_EQ(label->getOriginalString(), "a bad day");

    label->setString("fine");
    EXPECT_EQ(label->getString(), "fine");
    EXPECT_FALSE(filter.GetLastFilterdResult());

    label->setString("badbad");
    EXPECT_EQ(label->getString(), "******");
    EXPECT_FLOAT_EQ(label->getContentSize().width, 6 * 5);
}

// Each block has its own rig, so the first is gone before the strict policy is set up. With
// default options a font is refused once marked missing; under the strict policy the same call
// fails until the font is registered.
TEST(LabelTest, TrueTypeFontsFollowTheAssetPolicy)
{
    {
        pf::test::Rig rig;
        EXPECT_NE(Label::createWithTTF("x", "fonts/ArchivoBlack-Regular.ttf", 18), nullptr);
        pf::AssetRules::Get().MarkMissing("fonts/Gone.ttf");
        EXPECT_EQ(Label::createWithTTF("x", "fonts/Gone.ttf", 18), nullptr);
    }
    {
        pf::test::RigOptions strict;
        strict.policy = pf::AssetPolicy::Strict;
        pf::test::Rig rig(strict);
        EXPECT_EQ(Label::createWithTTF("x", "fonts/NotoSans-Black.ttf", 18), nullptr);
        pf::FontBook::Get().Register("fonts/NotoSans-Black.ttf");
        Label* label = Label::createWithTTF("x", "fonts/NotoSans-Black.ttf", 18);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isTTF());
        // System fonts need no file.
        EXPECT_NE(Label::createWithSystemFont("x", "Arial", 18), nullptr);
    }
}

} // namespace
