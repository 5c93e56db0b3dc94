#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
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

} // namespace
