// The help screens of layout-file windows: the numbered markers and explanation blocks under their
// registry keys, the widgets kept still while open, the lifted nodes and where they go back, and
// the two members (the options popup's and the hero shop's).
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Help/IUIPopupHelpScreenBase.h"
#include "UI/Help/UIPopupHelpHeroShop.h"
#include "UI/Help/UIPopupHelpOption.h"
#include "UI/Shop/UIHeroShopStatusInfo.h"
#include "support/LanguageTable.h"

#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A window explained by a help screen: a moved, scaled frame registered under key 0.
class Explained : public IUserInterface
{
public:
    bool Initialize() override
    {
        frame = pf::Panel::create();
        frame->setContentSize(pf::Extent2(500, 300));
        // The offset and the scale make a node's position inside the frame differ from its place
        // on screen. A lift that copied positions without converting them would therefore fail the
        // comparisons in the tests.
        frame->setPosition(pf::Float2(100, 60));
        frame->setScale(1.25f);
        addChild(frame);
        Register(0, frame);
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    pf::Panel* frame = nullptr;
};

// The smallest concrete help screen: the texts come from the test instead of the language table,
// and the hook after the setup only counts its calls.
class PlainHelp : public IUIPopupHelpScreenBase
{
public:
    void Refresh() override {}
    void FillDefaultPopupInfo() override { m_iSceneKind = 5; }
    void PostSetupHighlightNodes() override { ++posts; }
    // Appends to the descriptions, so text i ends up at index i when called once. The tests fill
    // them before SetupHighlightNodesInOrder, which gives label 600 + i the text of index i.
    void Texts(int count)
    {
        for (int i = 0; i < count; ++i)
            m_vecDescription.push_back("text " + std::to_string(i));
    }
    int posts = 0;
};

std::string LabelOf(const IUserInterface& ui, int key)
{
    auto* label = ui.Get<pf::Label>(key);
    return label != nullptr ? label->getString() : "<none>";
}

// The explained window stands on the root screen at order 5, well below the 10010 the help screens
// are added with. Tests put their own controls into its frame and wire the help to it with
// DependsOn.
class HelpScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(screen);
        rig.Advance(0.0f);
        // The language table is reached through ReferenceManager and not owned by the fixture, so
        // it is loaded for each test and released again in TearDown.
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        window = UIFactory::CreateUI<Explained>();
        ASSERT_NE(window, nullptr);
        screen->addChild(window, 5);
    }
    void TearDown() override { testsupport::ReleaseLanguageTable(); }

    // A button in the window's frame, at a place of the frame.
    pf::Button* Control(const pf::Float2& at)
    {
        pf::Button* button = pf::Button::create("button_w_a8.pvr.ccz");
        button->setContentSize(pf::Extent2(60, 40));
        button->setPosition(at);
        window->frame->addChild(button);
        return button;
    }

    pf::test::Rig rig;
    pf::ScreenRoot* screen = nullptr;
    Explained* window = nullptr;
};

TEST_F(HelpScreenTest, TwelveNodesGiveTwelveMarkersAndBlocksUnderTheirKeys)
{
    PlainHelp* help = UIFactory::CreateUI<PlainHelp>();
    ASSERT_NE(help, nullptr);
    screen->addChild(help, 10010);
    help->Texts(12);
    help->DependsOn(window);
    std::vector<pf::Button*> c;
    for (int i = 0; i < 12; ++i)
        c.push_back(Control(pf::Float2(20.0f * i, 10.0f)));
    // The count goes first and has to agree with the nodes that follow. A marker's index is its
    // node's place in this list.
    help->SetupHighlightNodesInOrder(12, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                                     c[11]);
    EXPECT_EQ(help->GetAllBaseWidgetCount(), 12);
    // The hook runs once for the whole setup, not once per node.
    EXPECT_EQ(help->posts, 1);
    for (int i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        // Each family of widgets has a base key to which the node's index is added: node 11 has
        // its images at 211 and 411 and its labels at 311, 511 and 611.
        for (int key : {200, 400})
            EXPECT_NE(help->Get<pf::ImageNode>(key + i), nullptr);
        EXPECT_EQ(LabelOf(*help, 300 + i), std::to_string(i + 1));
        EXPECT_EQ(LabelOf(*help, 500 + i), std::to_string(i + 1));
        EXPECT_EQ(LabelOf(*help, 600 + i), "text " + std::to_string(i));
    }
    EXPECT_NE(help->Get<pf::Button>(100), nullptr);
    EXPECT_NE(help->Get<pf::ImageNode>(101), nullptr);
    // The widgets at 100 and 101 exist once and the five families once per node, which makes 2 + 5
    // * 12 = 62 keys. Any widget registered besides these changes the sum.
    EXPECT_EQ(help->GetKeyCount(), 2u + 5u * 12u);
}

TEST_F(HelpScreenTest, ShowingLiftsAndStillsHidingPutsBackAsFound)
{
    PlainHelp* help = UIFactory::CreateUI<PlainHelp>();
    ASSERT_NE(help, nullptr);
    screen->addChild(help, 10010);
    help->Texts(2);
    help->DependsOn(window);
    // A second moved and scaled level below the frame, so the picture's place on screen depends on
    // two nested transforms.
    pf::SceneNode* sub = pf::SceneNode::create();
    sub->setPosition(pf::Float2(40, 30));
    sub->setScale(0.8f);
    window->frame->addChild(sub);
    pf::Button* a = Control(pf::Float2(10, 10));
    pf::Button* b = Control(pf::Float2(90, 10));
    pf::Button* c = Control(pf::Float2(170, 10));
    // Switched off before the showing, to see that hiding restores the state it found instead of
    // enabling everything.
    b->setTouchEnabled(false);
    pf::ImageNode* picture = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 40, 40));
    picture->setPosition(pf::Float2(25, 35));
    sub->addChild(picture);
    // The casts give both arguments the same type, although one is a button and the other an
    // image.
    help->SetupHighlightNodesInOrder(2, static_cast<pf::SceneNode*>(a), static_cast<pf::SceneNode*>(picture));
    // The count of 2 decides what is taken: a and b are kept still, while c is passed but left out
    // and must stay touchable throughout.
    help->SetupDisableWidgetsWhileOpen(2, a, b, c);
    ASSERT_EQ(help->GetDisableWidgets(), (std::vector<pf::Widget*>{a, b}));
    // The places on screen are recorded before the showing, while the nodes still hang under their
    // first parents.
    const pf::Float2 aAt = a->getParent()->convertToWorldSpace(a->getPosition());
    const pf::Float2 pictureAt = sub->convertToWorldSpace(picture->getPosition());

    help->Show(true);
    EXPECT_EQ(a->getParent(), help);
    EXPECT_EQ(picture->getParent(), help);
    // Read through the new parent, the picture must still be at the same place on screen, though
    // its local position has changed.
    EXPECT_EQ(help->convertToWorldSpace(picture->getPosition()), pictureAt);
    EXPECT_FALSE(a->isTouchEnabled());
    EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_TRUE(c->isTouchEnabled());

    // Hiding goes through the help's own button at key 100, so the test covers its wiring as well
    // as Hide().
    help->Get<pf::Button>(100)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(help->IsDisplayed());
    // Back as direct children of the explained window, at the same place on screen.
    for (auto [node, at] : {std::pair{static_cast<pf::SceneNode*>(a), aAt},
                            std::pair{static_cast<pf::SceneNode*>(picture), pictureAt}})
    {
        EXPECT_EQ(node->getParent(), window);
        // Compared with a tolerance, since the position has gone through several scaled
        // conversions in floats.
        const pf::Float2 now = window->convertToWorldSpace(node->getPosition());
        EXPECT_NEAR(now.x, at.x, 1e-3f);
        EXPECT_NEAR(now.y, at.y, 1e-3f);
    }
    EXPECT_TRUE(a->isTouchEnabled());
    EXPECT_FALSE(b->isTouchEnabled()) << "off before the showing, off after it";
    EXPECT_TRUE(c->isTouchEnabled());

    // Hiding again moves nothing.
    window->frame->addChild(pf::SceneNode::create());
    const pf::Float2 still = a->getPosition();
    help->Hide();
    EXPECT_EQ(a->getPosition(), still);
}

// DependsOn is left out, so there is no window to give nodes back to. Showing must then leave the
// control in its frame while the marker still appears, and hiding must not move it either.
TEST_F(HelpScreenTest, WithoutTheExplainedWindowNothingIsLifted)
{
    PlainHelp* help = UIFactory::CreateUI<PlainHelp>();
    ASSERT_NE(help, nullptr);
    screen->addChild(help, 10010);
    help->Texts(1);
    pf::Button* a = Control(pf::Float2(10, 10));
    help->SetupHighlightNodesInOrder(1, a);
    help->Show(true);
    EXPECT_EQ(a->getParent(), window->frame);
    EXPECT_TRUE(help->Get<pf::ImageNode>(200)->isVisible());
    help->Hide();
    EXPECT_EQ(a->getParent(), window->frame);
}

TEST_F(HelpScreenTest, TheHeroShopHelpNumbersOnlyTheVisiblePanels)
{
    std::vector<UIHeroShopStatusInfo*> panels;
    for (int i = 0; i < 3; ++i)
    {
        UIHeroShopStatusInfo* panel = UIFactory::CreateUI<UIHeroShopStatusInfo>();
        ASSERT_NE(panel, nullptr);
        panel->setStatusType(static_cast<UIHeroShopStatusInfo::StatusType>(i));
        panel->setPosition(pf::Float2(300, 400 - 50.0f * i));
        // Only the middle panel is hidden, so a gap lies between two visible ones and the
        // numbering has to skip it.
        panel->setVisible(i != 1);
        window->addChild(panel);
        panels.push_back(panel);
    }
    UIPopupHelpHeroShop* help = UIFactory::CreateUI<UIPopupHelpHeroShop>();
    ASSERT_NE(help, nullptr);
    // This help screen brings its own order from the build; the caller only passes it on to
    // addChild.
    EXPECT_EQ(help->getLocalZOrder(), UIPopupHelpHeroShop::kZOrder);
    screen->addChild(help, help->getLocalZOrder());
    help->DependsOn(window);
    help->SetupHighlightNodesInOrder(3, panels[0], panels[1], panels[2]);
    EXPECT_EQ(help->Get<pf::SceneNode>(200)->getPosition(), panels[0]->GetHelpPopupNumberPos());
    // Texts go by the node's index and not by the number shown: the third panel keeps the text of
    // index 2 even though it will be numbered 2.
    EXPECT_EQ(LabelOf(*help, 600), ReferenceManager::Language.GetString(30100));
    EXPECT_EQ(LabelOf(*help, 602), ReferenceManager::Language.GetString(30018));

    help->Show(true);
    EXPECT_TRUE(help->Get<pf::SceneNode>(200)->isVisible());
    EXPECT_FALSE(help->Get<pf::SceneNode>(201)->isVisible());
    EXPECT_TRUE(help->Get<pf::SceneNode>(202)->isVisible());
    // The keys keep counting the hidden panel while the shown numbers do not, so index 2 at key
    // 302 reads "2" instead of "3".
    EXPECT_EQ(LabelOf(*help, 300), "1");
    EXPECT_EQ(LabelOf(*help, 302), "2");
    EXPECT_FALSE(help->Get<pf::SceneNode>(401)->isVisible());
    EXPECT_EQ(LabelOf(*help, 500), "1");
    EXPECT_EQ(LabelOf(*help, 502), "2");
    // The hidden block takes up no row. The third block stands one step of 35 below the first;
    // with the gap kept it would be 70.
    EXPECT_FLOAT_EQ(help->Get<pf::SceneNode>(402)->getPositionY(),
                    help->Get<pf::SceneNode>(400)->getPositionY() - 35.0f);
    help->Hide();
    // The hidden panel is checked as well: after the hiding all three must have the window as
    // parent.
    for (UIHeroShopStatusInfo* panel : panels)
        EXPECT_EQ(panel->getParent(), window);
}

TEST_F(HelpScreenTest, TheOptionsHelpDarkensAndBacksItsFirstFourControls)
{
    UIPopupHelpOption* help = UIFactory::CreateUI<UIPopupHelpOption>();
    ASSERT_NE(help, nullptr);
    screen->addChild(help, 10010, 18);
    ASSERT_EQ(help->GetDescriptions().size(), 13u);
    EXPECT_EQ(help->GetDescriptions()[0], ReferenceManager::Language.GetString(30094));
    EXPECT_EQ(help->GetDescriptions()[11], ReferenceManager::Language.GetString(371));
    auto* darkening = help->Get<pf::ColorLayer>(4);
    ASSERT_NE(darkening, nullptr);
    // An alpha of 204 out of 255 is 80 percent, so the window behind stays faintly visible.
    EXPECT_EQ(darkening->getColorRgba(), pf::Rgba8(pf::Rgb8::TORMO, 204));

    help->DependsOn(window);
    std::vector<pf::Button*> c;
    // Five controls, one more than the four that get a background, so the fifth shows that the
    // setup also takes plain ones. Each gets two child parts of its own.
    for (int i = 0; i < 5; ++i)
    {
        c.push_back(Control(pf::Float2(20, 250 - 45.0f * i)));
        for (int k = 0; k < 2; ++k)
        {
            pf::SceneNode* part = pf::SceneNode::create();
            part->setContentSize(pf::Extent2(30, 20));
            part->setPosition(pf::Float2(10.0f + 30.0f * k, 20));
            c.back()->addChild(part);
        }
    }
    help->SetupHighlightNodesInOrder(5, c[0], c[1], c[2], c[3], c[4]);
    // Registry keys in the order of the controls. The second control has 7 and the third 6, so the
    // keys cannot be computed by counting up from 5.
    const int keys[] = {5, 7, 6, 8};
    const pf::Extent2 sizes[] = {{120, 60}, {240, 60}, {290, 60}, {320, 80}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        pf::SceneNode* extra = help->Get<pf::SceneNode>(keys[i]);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(help->GetAdditionalBGByLayoutKey(i), extra);
        EXPECT_EQ(extra->getContentSize(), sizes[i]);
    }
    const pf::Float2 third = window->frame->convertToWorldSpace(c[2]->getChildren()[0]->getPosition());
    EXPECT_EQ(help->Get<pf::SceneNode>(6)->getPosition(), third);
    // The marker of the third control on the corner of its background.
    EXPECT_EQ(help->Get<pf::SceneNode>(202)->getPosition(), pf::Float2(third.x - 145.0f, third.y + 30.0f));
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // Blocks start at 95 percent of the visible height and go down 35 per index, so the fifth, at
    // index 4, stands 140 below the first.
    EXPECT_FLOAT_EQ(help->Get<pf::SceneNode>(404)->getPositionY(), 0.95f * visible.height - 35.0f * 4);
    EXPECT_FLOAT_EQ(help->Get<pf::SceneNode>(100)->getPositionY(), 0.1f * visible.height);
}

} // namespace
