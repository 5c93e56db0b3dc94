// The maintenance popup on the title screen: its frame and two buttons, their handlers, and its
// place on wide screens.
#include "UI/Lobby/ServerMaintenancePopupUI.h"
#include "ScreenFixture.h"
#include "Title/LobbyScene.h"

#include "Cloud/GameData.h"
#include "Cloud/NetData.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"

#include "support/BattleStatics.h"

#include <gtest/gtest.h>

namespace
{

// Runs the title screen in its hosting scene and opens the popup on it before every test.
class ServerInspectPopupTest : public ::testing::Test
{
protected:
    explicit ServerInspectPopupTest(const pf::test::RigOptions& options = pf::test::RigOptions())
        : rig(options)
    {
        title = pf::Create<LobbyScene>();
        title->setTag(0);
        pf::Stage::Get().runWithScene(FrameworkScene::createScene(title, SCENE_TYPE_LOBBY));
        rig.Advance();
        popup = ServerInspectPopupUI::openUI(title, 0, 20);
    }

    // Put back after the rig's screens are gone: the training button starts a whole offline battle.
    testsupport::BattleStatics statics;
    // Members are destroyed in reverse order, so being declared after the statics makes the rig go
    // first.
    pf::test::Rig rig;
    LobbyScene* title = nullptr;
    ServerInspectPopupUI* popup = nullptr;
};

TEST_F(ServerInspectPopupTest, OpensOnTheStackOverTheDimLayerAndIsReused)
{
    ASSERT_NE(popup, nullptr);
    // The popup is a child of the screen under tag 10; the dim layer checked below has tag 1.
    EXPECT_EQ(title->getChildByTag(10), popup);
    EXPECT_EQ(popup->getLocalZOrder(), 20);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_EQ(title->GetPopupList().size(), 1u);
    EXPECT_EQ(title->GetPopupList().front().m_pPopup, popup);
    EXPECT_FALSE(title->GetPopupList().front().m_bCloseByOutsideTouch);
    EXPECT_TRUE(title->GetPopupList().front().m_bDimBackground);
    EXPECT_TRUE(title->getChildByTag(1)->isVisible());
    EXPECT_EQ(popup->getContentSize(), pf::Stage::Get().getVisibleSize());

    rig.TouchBegin(1, {10, 500}); // outside the frame: it stays
    rig.TouchEnd(1, {10, 500});
    EXPECT_TRUE(popup->isVisible());

    // Closing hides the popup and keeps the object. Opening again returns the same pointer and
    // leaves one entry on the stack instead of adding a second; a null screen gives null.
    popup->closeUISelf(title);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(ServerInspectPopupUI::openUI(title, 0, 20), popup);
    EXPECT_EQ(title->GetPopupList().size(), 1u);
    EXPECT_EQ(ServerInspectPopupUI::openUI(nullptr, 0, 20), nullptr);
}

TEST_F(ServerInspectPopupTest, FrameAndButtonsOnTheDesignScreen)
{
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    // Set when a frame is found, since the loop alone would pass on a popup without one.
    bool framed = false;
    for (pf::SceneNode* child : popup->getChildren())
    {
        if (auto* frame = dynamic_cast<pf::NineSliceImage*>(child))
        {
            framed = true;
            EXPECT_EQ(frame->getFile(), "basic6_a4.pvr.ccz");
            EXPECT_EQ(frame->getTextureRect(), pf::Rect2(0, 330, 505, 340));
            EXPECT_EQ(frame->getBoundingBox().center(), (pf::Float2{v.width / 2, v.height / 2}));
        }
    }
    EXPECT_TRUE(framed);
    // Half-scale 120-point buttons at the bottom-right corner, 3 points apart.
    EXPECT_EQ(popup->GetExitButton()->getBoundingBox(), pf::Rect2(v.width - 80, 10, 60, 60));
    // On a 960 wide view the exit button spans 880 to 940, 20 points from the edge, and the
    // training button 817 to 877, which leaves the gap of 3: 80 + 60 + 3 = 143.
    EXPECT_EQ(popup->GetTrainingButton()->getBoundingBox(), pf::Rect2(v.width - 143, 10, 60, 60));
}

TEST_F(ServerInspectPopupTest, ExitEndsTheApplicationOnACompletedTouchOnly)
{
    using T = pf::Widget::TouchEventType;
    // The callbacks are called directly with the touch types that do not complete a press. None of
    // them may end the application or play a sound, on either button.
    for (T type : {T::Began, T::Moved, T::Canceled})
    {
        popup->menuSelectChannelExitCallback(popup->GetExitButton(), type);
        popup->menuEnterTrainingModeCallback(popup->GetTrainingButton(), type);
    }
    EXPECT_FALSE(rig.Stage().isEndRequested());
    EXPECT_TRUE(EffectFiles().empty());
    rig.Click(popup->GetExitButton());
    EXPECT_TRUE(rig.Stage().isEndRequested());
}

TEST_F(ServerInspectPopupTest, TrainingPlaysTheConfirmSound)
{
    // A full click, with the sound as its first visible effect; unlike the exit button it must not
    // end the application.
    rig.Click(popup->GetTrainingButton());
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"check01.ogg"}));
    EXPECT_FALSE(rig.Stage().isEndRequested());
}

// The popup follows the player to the next screen; its buttons still act on the title screen.
TEST_F(ServerInspectPopupTest, OnAnotherScreenBothButtonsActOnTheTitle)
{
    // This screen is not run by the stage, so the test holds a reference to keep it alive.
    pf::Ref<TestScreen> other(pf::Create<TestScreen>());
    // Moves the popup over to the other screen, where openUI then finds it and returns the same
    // object instead of making a new one.
    CommonScene::moveCommonUIAll(title, other.get());
    ASSERT_EQ(ServerInspectPopupUI::openUI(other.get(), 0, 20), popup);
    ASSERT_EQ(popup->getScene(), other.get());

    // Called directly because the popup's new screen is not the running one. The flags and the end
    // request show that the handlers work without their popup being on the title screen.
    popup->menuEnterTrainingModeCallback(popup->GetTrainingButton(), pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"check01.ogg"}));
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_TRUE(Cloud::GameData::GetIsSingle());

    popup->menuSelectChannelExitCallback(popup->GetExitButton(), pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(rig.Stage().isEndRequested());
}

TEST_F(ServerInspectPopupTest, TrainingStartsTheOfflineBattle)
{
    // Both flags are cleared first, so that finding them true afterwards can be put down to the
    // click.
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetIsSingle(false);
    rig.Click(popup->GetTrainingButton());
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_TRUE(Cloud::GameData::GetIsSingle());
    EXPECT_NE(Cloud::MapData::GetGameScene(), nullptr);
    // The battle leaves its scene and flags in static data, which is put back here.
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::NetData::ResetForTest();
    Cloud::GameData::SetIsSingle(false);
}

pf::test::RigOptions WideScreen()
{
    pf::test::RigOptions options;
    // 2400 to 1080 is about 2.22 to 1, wider than the 1.78 of the 960 x 540 design view, so the
    // visible area grows sideways.
    options.frame = pf::Extent2(2400, 1080); // 20:9
    return options;
}

class ServerInspectWideTest : public ServerInspectPopupTest
{
protected:
    // The frame size has to be known when the rig is built, hence the options go through the base
    // constructor.
    ServerInspectWideTest() : ServerInspectPopupTest(WideScreen()) {}
};

TEST_F(ServerInspectWideTest, FrameCentredAndButtonsInTheVisibleCorner)
{
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
    // On a view no wider than the design size the checks below would say nothing about wide
    // screens, so the test stops here.
    ASSERT_GT(v.width, 960.0f);
    for (pf::SceneNode* child : popup->getChildren())
    {
        if (auto* frame = dynamic_cast<pf::NineSliceImage*>(child))
        {
            // The centre is taken from the visible origin and size, not from fixed design
            // coordinates.
            EXPECT_EQ(frame->getBoundingBox().center(), (pf::Float2{o.x + v.width / 2, o.y + v.height / 2}));
        }
    }
    const pf::Rect2 exit = popup->GetExitButton()->getBoundingBox();
    // The same margins as on the design screen: 20 from the right edge, 10 from the bottom.
    EXPECT_EQ(exit.maxX(), v.width - 20);
    EXPECT_EQ(exit.minY(), 10);
}

} // namespace
