#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A layout panel that tells when it goes.
class ProbePanel : public pf::Panel
{
public:
    explicit ProbePanel(bool* gone) : m_gone(gone) {}
    ~ProbePanel() override { *m_gone = true; }

private:
    bool* m_gone;
};

class MaskNodeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(m_screen);
        rig.Advance(0.0f);
    }
    pf::test::Rig rig;
    pf::ScreenRoot* m_screen = nullptr;
};

// A widget of a layout serves as stencil where it hangs and outlives its removal from the layout
// while the mask holds it; a new stencil lets the old one go.
TEST_F(MaskNodeTest, HoldsAWidgetStencilWhereverItHangs)
{
    EXPECT_EQ(pf::MaskNode::create(nullptr), nullptr);
    bool gone = false;
    auto* layout = pf::Panel::create();
    auto* area = pf::Create<ProbePanel>(&gone);
    area->setContentSize(pf::Extent2{180, 90});
    layout->addChild(area);
    m_screen->addChild(layout);

    pf::MaskNode* mask = pf::MaskNode::create(area);
    ASSERT_NE(mask, nullptr);
    m_screen->addChild(mask);
    auto* content = pf::Panel::create();
    mask->addChild(content);
    EXPECT_EQ(mask->getStencil(), area);
    EXPECT_EQ(area->getParent(), layout) << "the stencil is not adopted";
    EXPECT_EQ(content->getParent(), mask);
    rig.Advance();

    area->removeFromParent();
    rig.Advance();
    EXPECT_FALSE(gone) << "held by the mask";
    EXPECT_EQ(mask->getStencil(), area);

    mask->setStencil(pf::Panel::create());
    EXPECT_TRUE(gone);
    rig.Advance();
}

// Pictures under a clipping node: one inside the stencil's box and one across its edge are drawn and
// cut at it, one touching or beside it is not drawn. Inverted, the box is a hole: the one inside is
// not drawn, the one across keeps the hole, the others are drawn whole.
TEST_F(MaskNodeTest, TheDrawRecordKeepsOnlyWhatTheStencilShows)
{
    auto* layout = pf::Panel::create();
    layout->setPosition(pf::Float2{100, 100});
    auto* area = pf::Panel::create();
    area->setContentSize(pf::Extent2{180, 90});
    area->setPosition(pf::Float2{10, 0});
    layout->addChild(area);
    m_screen->addChild(layout);

    pf::MaskNode* mask = pf::MaskNode::create(area);
    mask->setPosition(pf::Float2{500, 200});
    m_screen->addChild(mask);
    auto* strip = pf::Panel::create(); // a list's inner container, wider than the view
    strip->setContentSize(pf::Extent2{900, 90});
    mask->addChild(strip);
    const struct
    {
        const char* name;
        float x;
        bool drawn;
        bool drawnInverted;
        bool holed;
    } cases[] = {
        {"inside", 10, true, false, false},
        {"across the edge", 100, true, true, true},
        {"touching the edge", 190, false, true, false},
        {"beside", 400, false, true, false},
    };
    for (const auto& c : cases)
    {
        pf::ImageNode* image = pf::ImageNode::create("banner.png", pf::Rect2(0, 0, 180, 90));
        image->setAnchorPoint(pf::Float2{0, 0});
        image->setPosition(pf::Float2{c.x, 0});
        image->setName(c.name);
        strip->addChild(image);
    }
    for (const bool inverted : {false, true})
    {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        mask->setInverted(inverted);
        rig.Advance();
        const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const pf::DrawItem* item = frame.findByName(c.name);
            ASSERT_EQ(item != nullptr, inverted ? c.drawnInverted : c.drawn);
            if (!item)
                continue;
            const std::vector<pf::Rect2> holes = {pf::Rect2(510, 200, 180, 90)};
            EXPECT_EQ(item->holes, inverted && c.holed ? holes : std::vector<pf::Rect2>{});
            // Cut at the stencil's box, where the area placed it in the layout but within the mask.
            const pf::Rect2 expected = inverted ? pf::Rect2(500, 200, 900, 90) : pf::Rect2(510, 200, 180, 90);
            EXPECT_EQ(item->clip, expected);
        }
    }
}

// An inverted clipping node whose stencil is an empty node holding shapes (holes cut into a
// darkening): content wholly inside a shape is left out, content across one records the holes it
// overlaps, placed within the clipping node; a hidden shape cuts nothing.
TEST_F(MaskNodeTest, AnInvertedStencilOfShapesCutsHoles)
{
    auto* stencil = pf::SceneNode::create();
    const pf::Rect2 shapes[] = {pf::Rect2(100, 300, 200, 100), pf::Rect2(600, 300, 100, 100),
                                pf::Rect2(400, 50, 50, 50)};
    std::vector<pf::SceneNode*> holes;
    for (const pf::Rect2& r : shapes)
    {
        pf::NineSliceImage* hole = pf::NineSliceImage::create("ui.png", pf::Rect2(32, 140, 32, 32));
        ASSERT_NE(hole, nullptr);
        hole->setContentSize(r.size);
        hole->setPosition(pf::Float2{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2});
        stencil->addChild(hole);
        holes.push_back(hole);
    }
    holes[2]->setVisible(false);
    pf::MaskNode* mask = pf::MaskNode::create(stencil);
    mask->setAlphaThreshold(0.0f);
    mask->setInverted(true);
    mask->setPosition(pf::Float2{10, 20});
    m_screen->addChild(mask);
    auto* dark = pf::ColorLayer::create(pf::Rgba8(47, 22, 22, 204), 960, 540);
    dark->setName("dark");
    mask->addChild(dark);
    auto* inside = pf::ImageNode::create("ui.png", pf::Rect2(0, 0, 40, 40));
    inside->setAnchorPoint(pf::Float2{0, 0});
    inside->setPosition(pf::Float2{120, 320});
    inside->setName("inside");
    mask->addChild(inside);
    rig.Advance();

    const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
    EXPECT_EQ(frame.findByName("inside"), nullptr);
    const pf::DrawItem* item = frame.findByName("dark");
    ASSERT_NE(item, nullptr);
    const std::vector<pf::Rect2> expected = {pf::Rect2(110, 320, 200, 100), pf::Rect2(610, 320, 100, 100)};
    EXPECT_EQ(item->holes, expected);

    holes[2]->setVisible(true);
    rig.Advance();
    item = rig.Draw().LastFrame().findByName("dark");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->holes.size(), 3u) << "a shown shape cuts again";
}

} // namespace
