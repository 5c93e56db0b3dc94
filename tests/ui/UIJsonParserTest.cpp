/*
 * Checks how layout JSON becomes nodes in a window. A test composes a document with LayoutBuilder
 * or writes raw text, loads it into the fixture's window, then looks nodes up by their registered
 * names and compares their properties, parents and logged lines. The cases run from single keys
 * through records that make no node, the widget kinds, placement relative to other nodes and the
 * hierarchy, to documents that cannot be read. Loads into one window build on each other: a
 * document that is read replaces the registry, while a rejected one leaves it as it was.
 */
#include "LayoutFixture.h"

#include "UI/Foundation/UIJsonParser.h"

#include "BuildSettings.h"

#include "pf/Assets.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using testsupport::LayoutBuilder;
using Keys = std::vector<LayoutBuilder::Key>;

// Key values are written as raw JSON, so a bare 12 is a number. Text has to pass through here to
// become a JSON string.
std::string S(const std::string& text)
{
    return LayoutBuilder::Str(text);
}

// Adds nothing to the fixture but gives these tests a suite name of their own, apart from the
// parameterised suite that shares the same base.
class UIJsonParserTest : public LayoutFixture
{
};

// ---- Common keys ----

TEST_F(UIJsonParserTest, SizeAndShiftsFollowTheVisibleAndOwnSize)
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // The own-size shift depends on the squared length of its ratio. For tiny that is 0.005 x
    // 0.005 twice, or 0.00005, so the shift is dropped instead of moving the node to 10.5. For
    // shifted it is 0.01 x 0.01 twice, or 0.0002, which passes the limit of 0.0001.
    Load(
        LayoutBuilder()
            .Add("Node", "sized",
                 {{"Size", "[100, 50]"},
                  {"Size_VisibleSizeRatio", "[0.5, 0.1]"},
                  {"Size_AbsoluteOffset", "[1, 2]"}})
            .Add(
                "Node", "tiny",
                {{"Size", "[100, 100]"}, {"Position", "[10, 10]"}, {"AddPos_OwnSizeRatio", "[0.005, 0.005]"}})
            .Add("Node", "shifted",
                 {{"Size", "[100, 200]"},
                  {"Position", "[10, 10]"},
                  {"AddPos_VisibleSizeRatio", "[0.1, 0]"},
                  {"AddPos_OwnSizeRatio", "[0.01, 0.01]"}})
            .Add("Node", "stopped",
                 {{"Size", "[100, 100]"},
                  {"Position", "[10, 10]"},
                  {"UseCalcRelativeMoveFunc", "false"},
                  {"AddPos_OwnSizeRatio", "[0.5, 0.5]"}}));
    // The three size keys add up per axis: the fixed size, then the share of the visible size,
    // then the absolute offset.
    EXPECT_EQ(Node("sized")->getContentSize(),
              pf::Extent2(100 + visible.width * 0.5f + 1, 50 + visible.height * 0.1f + 2));
    EXPECT_EQ(Node("tiny")->getPosition(), pf::Float2(10, 10)) << "0.00005 is not above 0.0001";
    // Both shifts add to Position. The own-size part is 0.01 x 100 = 1 across and 0.01 x 200 = 2
    // up, so y ends at 10 + 0 + 2 = 12.
    EXPECT_FLOAT_EQ(Node("shifted")->getPositionX(), 10 + visible.width * 0.1f + 1);
    EXPECT_FLOAT_EQ(Node("shifted")->getPositionY(), 12.0f);
    EXPECT_EQ(Node("stopped")->getPosition(), pf::Float2(10, 10)) << "the key alone stops the shifts";
}

TEST_F(UIJsonParserTest, AnchorsOutsideTheTableAreTheOrigin)
{
    // The index order follows no geometric pattern: 0 is the lower-left corner, 2 the middle, 7
    // the top left and 8 the top right. 9 and -1 sit just past either end of the table and must
    // give the origin, not an error. The placement tests below use the same numbers for their
    // anchors.
    const struct
    {
        const char* index;
        pf::Float2 anchor;
    } cases[] = {{"0", {0, 0}},    {"1", {1, 0}},    {"2", {0.5f, 0.5f}}, {"3", {0.5f, 0}},
                 {"4", {0, 0.5f}}, {"5", {1, 0.5f}}, {"6", {0.5f, 1}},    {"7", {0, 1}},
                 {"8", {1, 1}},    {"9", {0, 0}},    {"-1", {0, 0}}};
    LayoutBuilder layout;
    for (const auto& c : cases)
        layout.Add("Sprite", std::string("a") + c.index, {{"AnchorComboBoxIndex", c.index}});
    Load(layout);
    for (const auto& c : cases)
        EXPECT_EQ(Node(std::string("a") + c.index)->getAnchorPoint(), c.anchor) << c.index;
}

TEST_F(UIJsonParserTest, FlagsOpacityColourAndOrder)
{
    // Several values are deliberately out of range or of an odd form. Opacity 300 and the blue
    // value 259 keep their low byte, 300 - 256 = 44 and 259 - 256 = 3, and are not clamped to 255.
    // DefaultVisible is the number 1, which does not count as true.
    Load(LayoutBuilder()
             .Add("Node", "n",
                  {{"Tag", "12"},
                   {"Opacity", "300"},
                   {"Scale", "[2, 3]"},
                   {"Color", "[1, 2, 259]"},
                   {"DefaultVisible", "1"},
                   {"LocalZOrder", "-4"},
                   {"IgnoreAnchorForPosition", "true"},
                   {"EnableCascadeOpacity", "true"}})
             .Add("Node", "origin", {{"UseVisibleOriginRatio", "true"}, {"Position", "[2, 3]"}}));
    pf::SceneNode* n = Node("n");
    EXPECT_EQ(n->getName(), "n");
    EXPECT_EQ(n->getTag(), 12);
    EXPECT_EQ(n->getOpacity(), 44) << "the low byte of 300";
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3.0f);
    EXPECT_EQ(n->getColor(), (pf::Rgb8{1, 2, 3}));
    EXPECT_FALSE(n->isVisible()) << "only the literal true shows";
    EXPECT_EQ(n->getLocalZOrder(), -4);
    EXPECT_TRUE(n->isIgnoreAnchor());
    EXPECT_TRUE(n->isCascadeColorEnabled()) << "the colour cascade, not the opacity one";
    EXPECT_FALSE(n->isCascadeOpacityEnabled());
    const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
    // With UseVisibleOriginRatio, Position is a factor on the visible origin and not a distance,
    // so [2, 3] gives twice its x and three times its y.
    EXPECT_EQ(Node("origin")->getPosition(), pf::Float2(o.x * 2, o.y * 3));
}

// ---- Records that create nothing ----

TEST_F(UIJsonParserTest, RecordsThatCreateNothing)
{
    // Has to come before Load, because whether a record yields a node is decided while the layout
    // is being built.
    pf::AssetRules::Get().MarkMissing("missing.png");
    Load(
        LayoutBuilder()
            .Add("Node", "", {{"Size", "[1, 1]"}})
            .AddRaw("Node", "{\"Size\": [1, 1]}")
            .AddRaw("Node", "17")
            .Add("Node", "offEmpty", {{"PlatformEnabled", "[]"}})
            .Add("Node", "offText", {{"PlatformEnabled", "\"yes\""}})
            .Add("Node", "on", {{"PlatformEnabled", "[true, false]"}})
            .Add("Scale9Sprite", "emptyPath", {{"ImageFilePath", S("")}})
            .Add("Scale9Sprite", "noRect", {{"ImageFilePath", S("a.png")}})
            .Add("Scale9Sprite", "empty9")
            .Add("Sprite", "missing", {{"ImageFilePath", S("missing.png")}, {"ImageRect", "[0, 0, 4, 4]"}})
            .Add("Sprite", "emptySprite", {{"ImageFilePath", S("missing.png")}})
            .Add("Button", "missingButton", {{"BackgroundImageFile", S("missing.png")}})
            .Add("Label", "small", {{"FontSize", "0.05"}, {"FontFilePath", S("Arial")}})
            .Add("Label", "kind2", {{"FontSize", "10"}, {"FontFilePath", S("Arial")}, {"FontTypeIndex", "2"}})
            .Add("Label", "noFont", {{"FontSize", "10"}})
            .Add("EditBox", "noRectBox", {{"EditBoxSize", "[10, 10]"}, {"BackgroundImageFile", S("a.png")}})
            .Add("LayerColor", "noColour")
            .Add("KeyLabel", "key", {{"KeyType", "1004"}, {"Desc", S("OK")}})
            .Add("Foo", "unknown")
            .Hierarchy("this", {"key", "unknown", "missing"}));
    // These records fail for different reasons: switched off by PlatformEnabled, an image or
    // rectangle that is absent, a font size too small, a font kind or font path that gives no
    // label, no colour, or a type that builds nothing. All must end the same way, without a
    // registered name.
    for (const char* name : {"offEmpty", "offText", "emptyPath", "noRect", "missing", "missingButton",
                             "small", "kind2", "noFont", "noRectBox", "noColour", "key", "unknown"})
        EXPECT_FALSE(window->IsRegistered(name)) << name;
    // The count also covers the first three records, which have no usable name to look up: an
    // empty name, no name at all and a bare number. Only on, empty9 and emptySprite remain.
    EXPECT_EQ(window->GetNameCount(), 3u);
    EXPECT_TRUE(window->IsRegistered("on"));
    EXPECT_TRUE(window->IsRegistered("empty9"));
    EXPECT_TRUE(window->IsRegistered("emptySprite")) << "without a rectangle the image is empty";
    // The hierarchy lists three names that produced no node. They must be passed over without
    // attaching anything to the window.
    EXPECT_EQ(window->getChildrenCount(), 0u);
}

// ---- Builders ----

TEST_F(UIJsonParserTest, ButtonsByBackgroundAndTheirIcon)
{
    // The background value picks the kind of button. CustomDownScale is a keyword and not a file:
    // it yields a button that reacts to a press by scaling and stretches to Size. Other values are
    // used as image files.
    Load(
        LayoutBuilder()
            .Add("Button", "down",
                 {{"BackgroundImageFile", S("CustomDownScale")},
                  {"Size", "[80, 40]"},
                  {"IconFilePath", S("icon.png")},
                  {"IconRect", "[0, 0, 8, 8]"},
                  {"IconPositionRatio", "[1, 0]"},
                  {"IconPositionOffset", "[-5, 5]"},
                  {"IconScale", "[2, 0.5]"},
                  {"IconDefaultVisible", "false"}})
            .Add("Button", "basic", {{"BackgroundImageFile", S("button_w_a8.pvr.ccz")}})
            .Add("Button", "plain",
                 {{"BackgroundImageFile", S("b.png")}, {"IconFilePath", S("")}, {"IconRect", "[0, 0, 8, 8]"}})
            .Add("Button", "empty"));
    auto* down = window->Get<pf::Button>("down");
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(down->isPressedActionEnabled());
    EXPECT_TRUE(down->isScale9Enabled());
    EXPECT_EQ(down->getContentSize(), pf::Extent2(80, 40));
    // The icon is a child of the button with tag 0, which is how it is found here, since it has no
    // name in the registry.
    auto* icon = dynamic_cast<pf::ImageNode*>(down->getChildByTag(0));
    ASSERT_NE(icon, nullptr);
    // The ratio is taken of the button's size and the offset added: 80 x 1 - 5 = 75 across and 40
    // x 0 + 5 = 5 up.
    EXPECT_EQ(icon->getPosition(), pf::Float2(75, 5));
    EXPECT_EQ(icon->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(icon->getScaleY(), 0.5f);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(window->Get<pf::Button>("basic")->getNormalFile(), "button_w_a8.pvr.ccz");
    auto* plain = window->Get<pf::Button>("plain");
    // The background file serves the disabled state too, so a disabled button does not lose its
    // image.
    EXPECT_EQ(plain->getDisabledFile(), "b.png");
    EXPECT_EQ(plain->getChildrenCount(), 0u) << "an empty icon path makes no icon";
    EXPECT_EQ(window->Get<pf::Button>("empty")->getNormalFile(), "");
}

TEST_F(UIJsonParserTest, LabelKeysAndTheirDefaults)
{
    // Three labels cover the font choices: a TTF font through the name Default, a system font, and
    // an empty font path. Each leaves out different effect keys, so that the fallback values show
    // as well.
    Load(LayoutBuilder()
             .Add("Label", "ttf",
                  {{"FontSize", "20"},
                   {"FontFilePath", S("Default")},
                   {"FontTypeIndex", "1"},
                   {"Text", S("hello")},
                   {"Dimensions", "[200, 40]"},
                   {"H_AlignIndex", "1"},
                   {"V_AlignIndex", "2"},
                   {"TextColor4B", "[1, 2, 3, 4]"},
                   {"OverflowIndex", "2"},
                   {"EnableBold", "true"},
                   {"EnableOutline", "true"},
                   {"OutlineColor4B", "[9, 9, 9, 9]"},
                   {"EnableShadow", "true"},
                   {"EnableGlow", "true"}})
             .Add("Label", "sys",
                  {{"FontSize", "10"},
                   {"FontFilePath", S("Arial")},
                   {"Text", S("abcd")},
                   {"EnableOutline", "true"},
                   {"OutlineColor4B", "[1, 1, 1, 1]"},
                   {"OutlineSize", "3"},
                   {"EnableGlow", "true"},
                   {"GlowColor4B", "[2, 2, 2, 2]"}})
             .Add("Label", "emptyFont",
                  {{"FontSize", "10"},
                   {"FontFilePath", S("")},
                   {"Text", S("x")},
                   {"Dimensions", "[30, 20]"},
                   {"EnableShadow", "true"},
                   {"ShadowColor4B", "[5, 5, 5, 5]"},
                   {"ShadowOffset", "[1, 1]"},
                   {"ShadowBlurRadius", "4"}}));
    auto* ttf = window->Get<pf::Label>("ttf");
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getTTFFontFile(), BuildSettings::kDefaultTtf);
    EXPECT_EQ(ttf->getString(), "hello");
    EXPECT_EQ(ttf->getContentSize(), pf::Extent2(200, 40));
    EXPECT_EQ(ttf->getHorizontalAlignment(), pf::TextHAlignment::Center);
    EXPECT_EQ(ttf->getVerticalAlignment(), pf::TextVAlignment::Bottom);
    EXPECT_EQ(ttf->getOverflow(), pf::Label::Overflow::Shrink);
    EXPECT_TRUE(ttf->isBold());
    EXPECT_TRUE(ttf->isOutlined()) << "outline size -1 keeps the label's own width";
    EXPECT_TRUE(ttf->isShadowEnabled());
    // The layout only switches the shadow on. Colour and offset then fall back to black and (2,
    // -2), unlike the glow, which is not applied without a colour.
    EXPECT_EQ(ttf->getShadowColor(), pf::Rgba8::BLACK);
    EXPECT_EQ(ttf->getShadowOffset(), pf::Extent2(2, -2));
    EXPECT_FALSE(ttf->isGlowEnabled()) << "a glow needs its colour";

    auto* sys = window->Get<pf::Label>("sys");
    EXPECT_FALSE(sys->isTTF());
    EXPECT_EQ(sys->getSystemFontName(), "Arial");
    EXPECT_EQ(sys->getOutlineSize(), 3);
    EXPECT_TRUE(sys->isGlowEnabled());
    // Read straight after Load with no frame in between, so the size must already be up to date
    // when the loader returns. The outline of 3 adds nothing to it.
    EXPECT_EQ(sys->getContentSize(), pf::Extent2(20, 12.5f)) << "laid out at once: 4 x 0.5 x 10, 1.25 x 10";

    auto* empty = window->Get<pf::Label>("emptyFont");
    ASSERT_NE(empty, nullptr);
    // An empty font path still gives a label, but its Text is not applied. Dimensions and the
    // shadow keys are, so the node keeps its place in the layout.
    EXPECT_EQ(empty->getString(), "");
    EXPECT_EQ(empty->getDimensions(), pf::Extent2(30, 20));
    EXPECT_EQ(empty->getShadowBlurRadius(), 4);
    EXPECT_EQ(empty->getShadowOffset(), pf::Extent2(1, 1));
}

TEST_F(UIJsonParserTest, ListEditBoxPanelAndColourLayerKeys)
{
    // The index keys are numbers that map onto the widgets' enums, so the expectations below pin
    // that mapping. Changing the order on either side would silently alter existing layouts.
    Load(LayoutBuilder()
             .Add("ListView", "list",
                  {{"Size", "[100, 80]"},
                   {"DirectionIndex", "2"},
                   {"GravityIndex", "4"},
                   {"MagneticTypeIndex", "6"},
                   {"TouchEnabled", "false"},
                   {"BounceEnabled", "true"},
                   {"ItemsMargin", "3.5"},
                   {"BackgroundColor3B", "[7, 8, 9]"},
                   {"BackgroundColorType", "1"},
                   {"BackgroundOpacity", "511"}})
             .Add("EditBox", "box",
                  {{"EditBoxSize", "[120, 30]"},
                   {"BackgroundImageFile", S("edit.png")},
                   {"BackgroundImageRect", "[0, 0, 10, 10]"},
                   {"Text", S("abcdef")},
                   {"TextColor3B", "[1, 2, 3]"},
                   {"FontFilePath", S("Default")},
                   {"FontSize", "14"},
                   {"PlaceholderFontFile", S("Default")},
                   {"PlaceholderFontSize", "9"},
                   {"PlaceholderFontColor3B", "[4, 5, 6]"},
                   {"ReturnTypeIndex", "3"},
                   {"InputMode", "6"},
                   {"TextMaxLength", "4"},
                   {"TextHAlignIndex", "2"}})
             .Add("Layout", "panel",
                  {{"BackgroundColorType", "2"}, {"EnableTouch", "true"}, {"Size", "[5, 6]"}})
             .Add("LayerColor", "layer", {{"Color4B", "[10, 20, 30, 40]"}, {"Size", "[50, 60]"}}));
    auto* list = window->Get<pf::ListView>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), pf::ListView::Direction::Horizontal);
    EXPECT_EQ(list->getGravity(), pf::ListView::Gravity::Bottom);
    EXPECT_EQ(list->getMagneticType(), pf::ListView::MagneticType::Bottom);
    EXPECT_FALSE(list->isTouchEnabled());
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 3.5f);
    EXPECT_EQ(list->getBackGroundColor(), (pf::Rgb8{7, 8, 9}));
    // 511 does not fit into a byte and ends as 255, its low byte.
    EXPECT_EQ(list->getBackGroundColorOpacity(), 255);

    auto* box = window->Get<pf::TextInput>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), pf::Extent2(120, 30));
    // Six characters stay although TextMaxLength is 4. Applying the limit before the text could
    // cut it to four.
    EXPECT_EQ(box->getText(), "abcdef") << "the limit comes after the text";
    // TextColor3B carries no alpha, so the colour is made opaque with 255.
    EXPECT_EQ(box->getFontColor(), (pf::Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(box->getFontName(), BuildSettings::kDefaultTtf);
    EXPECT_FLOAT_EQ(box->getFontSize(), 14.0f);
    // The main font turns Default into the build's TTF path, while the placeholder keeps the word
    // as written.
    EXPECT_EQ(box->getPlaceholderFontName(), "Default") << "not resolved for the placeholder";
    EXPECT_EQ(box->getReturnType(), pf::TextInput::ReturnKind::Search);
    EXPECT_EQ(box->getInputMode(), pf::TextInput::InputMode::SingleLine);
    EXPECT_EQ(box->getMaxLength(), 4);
    EXPECT_EQ(box->getTextHorizontalAlignment(), pf::TextHAlignment::Right);

    auto* panel = window->Get<pf::Panel>("panel");
    EXPECT_EQ(panel->getBackGroundColorType(), pf::Panel::BackgroundColorType::Gradient);
    EXPECT_TRUE(panel->isTouchEnabled());
    auto* layer = window->Get<pf::ColorLayer>("layer");
    EXPECT_EQ(layer->getColorRgba(), (pf::Rgba8{10, 20, 30, 40}));
    EXPECT_EQ(layer->getContentSize(), pf::Extent2(50, 60));
}

// ---- Relative placement ----

// C stands at (100, 100), 50 x 50; B goes to C's top right + (10, 0) by its lower-left corner, and
// A likewise to B's.
struct OrderCase
{
    const char* order;
};

// Runs the same chain once per parameter. The string gives the order in which the three records
// are written.
class PlacementOrderTest : public LayoutFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(PlacementOrderTest, ChainIsPlacedAgainstFinalPositionsInAnyRecordOrder)
{
    // Builds the keys of a node that hangs on another. Anchor 8 is the target's top right corner
    // and move anchor 0 the node's own lower-left corner. The Position of -999 is a marker that
    // placement must overwrite: if A were placed while B still stood there, its x would be -999 +
    // 20 + 10 = -969.
    auto relative = [](const char* target, const char* size)
    {
        return Keys{{"Size", size},
                    {"Position", "[-999, -999]"},
                    {"UseCalcRelativeMoveFunc", "true"},
                    {"DestNodeName", S(target)},
                    {"RelativeAnchorIndex", "8"},
                    {"RelativeMovePos", "[10, 0]"},
                    {"RelativeMoveAnchorIndex", "0"}};
    };
    LayoutBuilder layout;
    // All three are Node records, so the order of the letters is the order in the document. In
    // ABC, both A and B come before the node they depend on and have to wait for it.
    for (const char* c = GetParam(); *c; ++c)
    {
        if (*c == 'A')
            layout.Add("Node", "A", relative("B", "[5, 5]"));
        else if (*c == 'B')
            layout.Add("Node", "B", relative("C", "[20, 20]"));
        else
            layout.Add("Node", "C", {{"Size", "[50, 50]"}, {"Position", "[100, 100]"}});
    }
    Load(layout);
    // C spans 100 to 150 on both axes, so its top right is (150, 150) and B lands at (160, 150). B
    // is 20 x 20, so its top right is (180, 170), which puts A at (190, 170).
    EXPECT_EQ(Node("B")->getPosition(), pf::Float2(160, 150));
    EXPECT_EQ(Node("A")->getPosition(), pf::Float2(190, 170));
    // The list of waiting nodes is static and outlives the load. Entries left in it would still be
    // there when the next layout is read.
    EXPECT_TRUE(UIJsonParser::deferredUIs.empty());
}

// The six strings are all the orders of three records. The last argument names each case after its
// order, which works because the strings are distinct and made of letters alone.
INSTANTIATE_TEST_SUITE_P(EveryOrder, PlacementOrderTest,
                         ::testing::Values("ABC", "ACB", "BAC", "BCA", "CAB", "CBA"),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return std::string(info.param); });

TEST_F(UIJsonParserTest, PlacementAgainstTheWindowMissingTargetsAndCycles)
{
    // The window is moved off the origin so that placement inside it and placement beside it give
    // different results. At (0, 0) the two would agree.
    window->setPosition(20, 30);
    window->setAnchorPoint(pf::Float2(0, 0));
    auto keys = [](const char* target, const char* extra)
    {
        Keys k{{"Size", "[10, 10]"},        {"Position", "[1, 2]"},       {"UseCalcRelativeMoveFunc", "true"},
               {"DestNodeName", S(target)}, {"RelativeAnchorIndex", "2"}, {"RelativeMovePos", "[0, 0]"}};
        // An empty extra leaves IsDestNodeParent out altogether, which is the case of a node that
        // does not sit inside its target.
        if (*extra)
            k.push_back({"IsDestNodeParent", extra});
        return k;
    };
    Load(LayoutBuilder()
             .Add("Node", "inWindow", keys("this", "true"))
             .Add("Node", "besideWindow", keys("this", ""))
             .Add("Node", "noTarget", keys("Nobody", ""))
             .Add("Node", "emptyTarget", keys("", ""))
             .Add("Node", "noOffset",
                  {{"Position", "[3, 4]"},
                   {"UseCalcRelativeMoveFunc", "true"},
                   {"DestNodeName", S("this")},
                   {"RelativeAnchorIndex", "2"}})
             .Add("Node", "P", keys("Q", ""))
             .Add("Node", "Q", keys("P", ""))
             .Add("Node", "Self", keys("Self", "")));
    // The window is 400 x 300: its middle, with the node's top-left corner there.
    EXPECT_EQ(Node("inWindow")->getPosition(), pf::Float2(200, 140));
    // Beside the window, the window's position counts as well: 20 + 200 = 220 across and 30 + 150
    // - 10 = 170 up.
    EXPECT_EQ(Node("besideWindow")->getPosition(), pf::Float2(220, 170));
    // A target that cannot be found leaves the node at its written Position. So does a missing
    // RelativeMovePos, even though noOffset names a target that exists.
    EXPECT_EQ(Node("noTarget")->getPosition(), pf::Float2(1, 2));
    EXPECT_EQ(Node("emptyTarget")->getPosition(), pf::Float2(1, 2));
    EXPECT_EQ(Node("noOffset")->getPosition(), pf::Float2(3, 4));
    EXPECT_EQ(Node("P")->getPosition(), pf::Float2(1, 2));
    EXPECT_EQ(Node("Self")->getPosition(), pf::Float2(1, 2));
    const auto warnings = Warnings();
    // P and Q wait for each other and Self waits for itself, so none can ever be placed. They
    // share one warning that lists them, and the unknown and empty targets add no line of their
    // own.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("P, Q, Self"), std::string::npos) << warnings[0];
    EXPECT_TRUE(UIJsonParser::deferredUIs.empty());
}

// ---- Hierarchy ----

TEST_F(UIJsonParserTest, HierarchyAttachesCreatedNodesOnce)
{
    // The lists mix real children with a name switched off by PlatformEnabled, a name that no
    // record has, and entries that are not strings. Two nodes are called dup, told apart by their
    // tags. Kid and root are each claimed a second time, by dup.
    Load(LayoutBuilder()
             .Add("Node", "root", {{"Tag", "3"}})
             .Add("Node", "dup", {{"Tag", "1"}})
             .Add("Node", "kid", {{"LocalZOrder", "5"}, {"Tag", "9"}})
             .Add("Node", "HierSkipped", {{"PlatformEnabled", "[false]"}})
             .Add("Sprite", "dup", {{"Tag", "2"}})
             .Hierarchy("this", {"root", "HierSkipped", "ghost", "dup"})
             .Hierarchy("root", {"kid"})
             .Hierarchy("dup", {"kid", "root"})
             .Hierarchy("ghost", {"kid"})
             .AddRaw("Hierarchy", "{\"Parent\": \"root\", \"Children\": [7, null]}"));
    pf::SceneNode* root = Node("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), window.get());
    EXPECT_EQ(Node("dup")->getTag(), 1) << "the first node of a name wins";
    EXPECT_EQ(Node("dup")->getParent(), window.get());
    pf::SceneNode* kid = Node("kid");
    EXPECT_EQ(kid->getParent(), root);
    // The child's LocalZOrder and tag must survive being attached, so adding it to its parent may
    // not reset either.
    EXPECT_EQ(kid->getLocalZOrder(), 5);
    EXPECT_EQ(root->getChildByTag(9), kid);
    EXPECT_EQ(window->getChildrenCount(), 2u);
    // The unknown child, the unknown parent ghost and the entries 7 and null are passed over in
    // silence, so the count stays at two.
    EXPECT_EQ(Warnings().size(), 2u) << "kid and root keep their first parents";
}

TEST_F(UIJsonParserTest, NameSkippedOnceIsNeverAttachedAgain)
{
    // The first layout only has to make the loader skip this name. The second declares it again,
    // this time enabled, in the same window.
    Load(LayoutBuilder().Add("Node", "SkippedInFirst", {{"PlatformEnabled", "[false]"}}), "First");
    EXPECT_FALSE(window->IsRegistered("SkippedInFirst"));
    Load(LayoutBuilder()
             .Add("Node", "SkippedInFirst")
             .Add("Node", "other")
             .Hierarchy("this", {"SkippedInFirst", "other"}),
         "Second");
    // The node is made and registered by the second load, yet the earlier skip still keeps it out
    // of the hierarchy. Other is attached normally, which shows that the list itself was
    // processed.
    ASSERT_TRUE(window->IsRegistered("SkippedInFirst"));
    EXPECT_EQ(Node("SkippedInFirst")->getParent(), nullptr);
    EXPECT_EQ(Node("other")->getParent(), window.get());
}

TEST_F(UIJsonParserTest, UnattachedNodesStayReachableWhileTheWindowLives)
{
    Load(LayoutBuilder()
             .Add("Node", "loose", {{"Tag", "4"}})
             .Add("Node", "inside", {{"Tag", "5"}})
             .Hierarchy("loose", {"inside"}));
    // Loose has no parent, so once the pool has let go, something other than the tree must hold
    // it. Inside is kept by loose, its parent.
    rig.AdvanceFrames(2); // the release pool drains
    ASSERT_NE(Node("loose"), nullptr);
    EXPECT_EQ(Node("loose")->getTag(), 4);
    EXPECT_EQ(Node("inside")->getParent(), Node("loose"));
    // Once attached, loose belongs to the window's tree. Loading another layout then replaces the
    // registry but must not pull the node out. The new node next is in no hierarchy, so the child
    // count stays at 1.
    window->addChild(Node("loose"));
    Load(LayoutBuilder().Add("Node", "next"), "Next");
    rig.AdvanceFrames(2);
    EXPECT_EQ(window->getChildrenCount(), 1u) << "the attached one stays in the tree";
}

// ---- Malformed documents ----

// Each builds nothing and tells why in one error line naming the file, or "text" for text in memory.
TEST_F(UIJsonParserTest, MalformedDocumentsBuildNothing)
{
    // Three levels are already open before these brackets, which begin at offset 32. The 62nd of
    // them is level 65, the first past the limit of 64, and stands at offset 32 + 61 = 93.
    const std::string deep = std::string(70, '[') + std::string(70, ']');
    // Offsets count bytes from the start of the text, a byte order mark included: the mark takes 0
    // to 2 and the brace 3, so the NUL is at 4. The two texts holding a NUL are built with an
    // explicit length, because a conversion from a plain literal would stop at the NUL and never
    // test it.
    const struct
    {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "not JSON at offset 0: The document is empty."},
        {"not json", "not JSON at offset 1: Invalid value."},
        {"{\"Node\": [{\"Name\": \"a\"},]}", "not JSON at offset 24: Invalid value."},
        {"{\"Node\": [{\"Name\": \"a\"}]} // note",
         "not JSON at offset 26: The document root must not be followed by other values."},
        {"/* c */ {\"Node\": [{\"Name\": \"a\"}]}", "not JSON at offset 0: Invalid value."},
        {"[{\"Name\": \"a\"}]", "the root is not an object"},
        {"{\"Node\": [{\"Name\": \"a\xFF\"}]}", "not JSON at offset 21: Invalid encoding in string."},
        {std::string("{\"Node\": [{\"Name\": \"a\"}]}\0{", 28), "a NUL byte at offset 25"},
        {std::string("\xEF\xBB\xBF{\0}", 6), "a NUL byte at offset 4"},
        {"{\"Node\": [{\"Name\": \"a\", \"deep\": " + deep + "}]}",
         "nested deeper than 64 levels at offset 93"},
        {"{\"Node\": [{\"Name\": \"a\"}]",
         "not JSON at offset 24: Missing a comma or '}' after an object member."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Both ways of loading must reject the text alike. Only the source named in the message
        // differs.
        for (const bool fromFile : {true, false})
        {
            // The name is put into the registry before each attempt. If a rejected document
            // cleared or filled the registry, the checks on the name and the count would show it.
            window->Register("kept", window.get());
            // Clearing here means that the single line expected below comes from this load alone.
            rig.Log().Clear();
            if (fromFile)
                LoadText(c.text);
            else
                window->LoadJsonData(c.text.data(), c.text.size());
            EXPECT_TRUE(window->IsRegistered("kept"));
            EXPECT_EQ(window->GetNameCount(), 1u);
            const std::string start = std::string("[UIJsonParser]bad layout ") +
                                      (fromFile ? "ui_json/Raw.json" : "text") + ": " + c.why;
            ASSERT_EQ(rig.Log().All().size(), 1u) << start;
            EXPECT_EQ(rig.Log().All()[0].priority, pf::LogPriority::Error);
            // Compares the beginning only, so the line may carry more after the reason.
            EXPECT_EQ(rig.Log().All()[0].text.rfind(start, 0), 0u) << rig.Log().All()[0].text;
        }
    }
    rig.Log().Clear();
    // A byte order mark before a valid document is accepted without a log line, and the name kept
    // by the failed loads above now disappears.
    LoadText("\xEF\xBB\xBF{\"Node\": [{\"Name\": \"bom\"}]}");
    EXPECT_TRUE(window->IsRegistered("bom"));
    EXPECT_FALSE(window->IsRegistered("kept")) << "a read document replaces the registry";
    EXPECT_TRUE(rig.Log().All().empty());
}

// A file read again, by this window or another, builds nodes of its own, and new bytes under the
// same name are what the next read builds.
TEST_F(UIJsonParserTest, ALayoutFileReadAgainBuildsItsOwnNodes)
{
    // Position [5, 6] gives the second window's copy something to prove: the node must be new and
    // still have all its keys applied.
    Load(LayoutBuilder().Add("Node", "first", {{"Position", "[5, 6]"}}).Hierarchy("this", {"first"}),
         "Again");
    pf::SceneNode* mine = Node("first");
    ASSERT_NE(mine, nullptr);
    pf::Ref<TestWindow> other(pf::Create<TestWindow>());
    other->LoadJsonFile(LayoutBuilder::FileName("Again"));
    ASSERT_TRUE(other->IsRegistered("first"));
    pf::SceneNode* theirs = other->Get<pf::SceneNode>("first");
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs->getParent(), other.get());
    EXPECT_EQ(theirs->getPosition(), pf::Float2(5, 6));
    // Building the second window's node must not have moved the first one to another parent.
    EXPECT_EQ(mine->getParent(), window.get());

    // The same name now holds other bytes. Seeing second and no longer first shows that the loader
    // did not reuse what it read before.
    Load(LayoutBuilder().Add("Node", "second", {}), "Again");
    EXPECT_TRUE(window->IsRegistered("second"));
    EXPECT_FALSE(window->IsRegistered("first"));
    LoadText("not json", "Again");
    EXPECT_TRUE(window->IsRegistered("second")) << "a file that no longer parses changes nothing";
}

TEST_F(UIJsonParserTest, KeysOfTheWrongFormCountAsAbsent)
{
    // Each key has a value of the wrong type or length: text for a size, one number for a
    // position, three for a scale, a fraction for a tag. Such a key is skipped on its own, and the
    // rest of the record still counts.
    Load(LayoutBuilder()
             .Add("Node", "n",
                  {{"Size", S("big")},
                   {"Position", "[1]"},
                   {"Scale", "[1, 2, 3]"},
                   {"Tag", "1.5"},
                   {"AnchorComboBoxIndex", S("2")},
                   {"Color", "[1, 2]"},
                   {"Opacity", "[]"}})
             .Add("Label", "l", {{"FontSize", S("12")}, {"FontFilePath", S("Arial")}})
             .Add("Node", "m",
                  {{"UseCalcRelativeMoveFunc", "true"},
                   {"DestNodeName", "5"},
                   {"RelativeAnchorIndex", "2"},
                   {"RelativeMovePos", "[0, 0]"}})
             .Member("Sprite", "{\"Name\": \"notAnArray\"}")
             .Member("Hierarchy", "\"none\""));
    pf::SceneNode* n = Node("n");
    ASSERT_NE(n, nullptr);
    // With its keys ignored, the node shows the defaults it was created with: no size, the origin,
    // scale 1, the invalid tag and full opacity.
    EXPECT_EQ(n->getContentSize(), pf::Extent2(0, 0));
    EXPECT_EQ(n->getPosition(), pf::Float2(0, 0));
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getTag(), pf::SceneNode::kInvalidTag);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_FALSE(window->IsRegistered("l")) << "a required key of the wrong form means no node";
    // A numeric DestNodeName only costs the node its placement, not its existence, since a plain
    // Node does not need that key.
    EXPECT_TRUE(window->IsRegistered("m"));
    // Sprite and Hierarchy are not arrays here. Those members are passed over while the Node and
    // Label records are still read.
    EXPECT_FALSE(window->IsRegistered("notAnArray"));
}

// Sets up its own rig and window instead of using the shared fixture.
TEST(UIJsonParserLoad, MissingFileChangesNothingAndLogsOneLine)
{
    pf::test::Rig rig;
    pf::Ref<TestWindow> window(pf::Create<TestWindow>());
    window->Register("kept", window.get());
    // Drops whatever the setup logged, so that the count below covers the failed load only.
    rig.Log().Clear();
    window->LoadJsonFile("ui_json/NoSuchLayout.json");
    EXPECT_TRUE(window->IsRegistered("kept"));
    ASSERT_EQ(rig.Log().All().size(), 1u);
    EXPECT_EQ(rig.Log().All()[0].priority, pf::LogPriority::Error);
    // The whole line is compared, as the wording differs from that of a file which exists but
    // cannot be parsed.
    EXPECT_EQ(rig.Log().All()[0].text, "[UIJsonParser]missing layout ui_json/NoSuchLayout.json");
}

} // namespace
