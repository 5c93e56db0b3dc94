#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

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
// cut at it, one touching or beside it is not drawn; an inverted node cuts nothing.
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
    } cases[] = {
        {"inside", 10, true},
        {"across the edge", 100, true},
        {"touching the edge", 190, false},
        {"beside", 400, false},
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
            ASSERT_EQ(item != nullptr, c.drawn || inverted);
            if (!item)
                continue;
            // Cut at the stencil's box, where the area placed it in the layout but within the mask.
            const pf::Rect2 expected = inverted ? pf::Rect2(500, 200, 900, 90) : pf::Rect2(510, 200, 180, 90);
            EXPECT_EQ(item->clip, expected);
        }
    }
}

} // namespace
