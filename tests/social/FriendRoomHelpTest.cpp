// The help overlay of the friend-match room: what it lifts, numbers and shows while open, its three
// openers, and that closing gives the room back as it was.
#include "FriendMatchFixture.h"

#include "Cloud/MapData.h"
#include "System/InputSystem.h"
#include "UI/Help/FriendModeHelpPopupUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Touch = pf::Widget::TouchEventType;

std::string NumberOf(const pf::SceneNode* marker)
{
    return static_cast<const pf::Label*>(marker->getChildByTag(0))->getString();
}

// The markers a help overlay hung on a widget.
std::vector<pf::ImageNode*> MarkersOn(const HelpPopupBaseUI& help, const pf::SceneNode* widget)
{
    std::vector<pf::ImageNode*> out;
    for (const auto& marker : help.GetNumSprites())
        if (marker->getParent() == widget)
            out.push_back(marker.get());
    return out;
}

class FriendRoomHelpTest : public fmatchtest::FriendMatchFixture
{
protected:
    void SetUp() override
    {
        FriendMatchFixture::SetUp();
        // The room's title and mode bars, from its layout.
        titleBar = room->Get<pf::NineSliceImage>("TitleBar");
        modeBar = room->Get<pf::NineSliceImage>("ModeBar");
    }
    FriendModeHelpPopupUI* Help() const
    {
        return dynamic_cast<FriendModeHelpPopupUI*>(scene->getChildByTag(FriendModeHelpPopupUI::kRegistTag));
    }
    std::vector<pf::SceneNode*> Lifted() const
    {
        return {titleBar,
                room->Get<pf::SceneNode>("DetailButton"),
                room->Get<pf::SceneNode>("SearchButton"),
                modeBar,
                room->Get<pf::SceneNode>("MapLayer"),
                room->Get<pf::SceneNode>("StartButton"),
                room->Get<pf::SceneNode>("InviteButton")};
    }

    pf::NineSliceImage* titleBar = nullptr;
    pf::NineSliceImage* modeBar = nullptr;
};

TEST_F(FriendRoomHelpTest, OpensOverTheRoomAndGivesItBackAfterEveryClosing)
{
    const std::vector<pf::SceneNode*> lifted = Lifted();
    std::vector<pf::SceneNode*> parents;
    std::vector<pf::Float2> places;
    for (pf::SceneNode* node : lifted)
    {
        ASSERT_NE(node, nullptr);
        parents.push_back(node->getParent());
        places.push_back(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    auto* start = room->Get<pf::Button>("StartButton");
    const bool startTouch = start->isTouchEnabled();

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        scene->menuFriendModeHelpCallback(nullptr, Touch::Ended);
        FriendModeHelpPopupUI* help = Help();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isOpenedFlag());
        EXPECT_EQ(help->getLocalZOrder(), 710);
        for (pf::SceneNode* node : lifted)
            EXPECT_EQ(node->getParent(), help);
        EXPECT_FALSE(room->Get<pf::Button>("DetailButton")->isTouchEnabled());
        // The detail popup shows, its back button stays untouchable.
        EXPECT_TRUE(room->GetIsDetailPopupOpen());
        EXPECT_FALSE(room->Get<pf::Button>("BackButton")->isTouchEnabled());
        // Nine markers: seven on the room's widgets, two on the pictures; all visible.
        EXPECT_EQ(NumberOf(MarkersOn(*help, room->Get<pf::SceneNode>("DetailButton")).at(0)), "1");
        EXPECT_EQ(NumberOf(MarkersOn(*help, titleBar).at(0)), "2");
        EXPECT_EQ(NumberOf(MarkersOn(*help, modeBar).at(0)), "4");
        EXPECT_EQ(NumberOf(MarkersOn(*help, help->GetBotFrame()).at(0)), "8");
        EXPECT_EQ(NumberOf(MarkersOn(*help, help->GetLockFrame()).at(0)), "9");
        for (const auto& marker : help->GetNumSprites())
            EXPECT_TRUE(marker->isVisible());
        EXPECT_EQ(help->GetBotFrame()->getPosition(), room->GetBotIconPos());
        EXPECT_EQ(help->GetBackButton()->getPosition(),
                  pf::Float2(11.0f, pf::Stage::Get().getVisibleSize().height - 50.0f));

        help->GetBackButton()->sendTouchEvent(Touch::Ended);
        EXPECT_FALSE(help->isOpenedFlag());
        for (std::size_t i = 0; i < lifted.size(); ++i)
        {
            EXPECT_EQ(lifted[i]->getParent(), parents[i]);
            EXPECT_EQ(lifted[i]->getParent()->convertToWorldSpace(lifted[i]->getPosition()), places[i]);
        }
        EXPECT_EQ(start->isTouchEnabled(), startTouch);
        EXPECT_TRUE(room->Get<pf::Button>("DetailButton")->isTouchEnabled());
        EXPECT_FALSE(room->GetIsDetailPopupOpen());
        for (const auto& marker : help->GetNumSprites())
            if (marker->getParent() != nullptr &&
                marker->getParent()->getTag() < HelpPopupBaseUI::kTagLabelEntry)
            {
                EXPECT_FALSE(marker->isVisible());
            }
    }
}

TEST_F(FriendRoomHelpTest, TheHelpToggleAndTheRoomButtonOpenTheSameOverlay)
{
    InputSystem::ToggleHelp(scene);
    FriendModeHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpened());
    InputSystem::ToggleHelp(scene);
    EXPECT_FALSE(help->isOpened());
    EXPECT_EQ(room->Get<pf::SceneNode>("StartButton")->getParent()->getParent(),
              room->GetDetailLayer()->getParent());

    room->OnHelpButton(nullptr, Touch::Began);
    EXPECT_FALSE(help->isOpenedFlag());
    room->OnHelpButton(nullptr, Touch::Ended);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(Help(), help) << "made once, reused";
    EXPECT_EQ(help->getPreviousWindowTag(), FriendModeHelpPopupUI::kRegistTag);
    help->closeUISelf(scene);
}

// A guest reads the room's help when the master starts the match: the help closes with the room it
// explains, its dim layer goes with it, and the battle HUD takes the next touch.
TEST_F(FriendRoomHelpTest, TheMastersStartClosesTheHelpAndTheBattleHUDTakesTouchesAgain)
{
    Cloud::MapData::SetVillageMasterUserIndex(fmatchtest::kMe + 1);
    room->Refresh();
    // The battle's controls, as the scene's initialisation builds them before the room (the title
    // made by the fixture left the tutorial on, whose chat button takes no touch).
    Cloud::GameData::SetIsTutorial(false);
    scene->InitControlUI();
    auto* chat = dynamic_cast<pf::Button*>(scene->getChildByTag(GameScene::kTagChatButton));
    ASSERT_NE(chat, nullptr);

    // The battle's friend-mode help button opens the room's help.
    m_rig.Tap(scene->getChildByTag(GameScene::kTagFriendHelpButton));
    FriendModeHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isOpenedFlag());
    m_rig.Tap(chat);
    ASSERT_EQ(scene->chatTaps, 0) << "the room and its help keep the HUD's touches";

    Receive(fmatchtest::Bytes{FMatchMgr::kOpMatchStart, 3, 22, 1});
    EXPECT_FALSE(room->IsDisplayed());
    EXPECT_FALSE(help->isOpenedFlag()) << "the help closes with the room";
    EXPECT_FALSE(help->isVisible());
    for (pf::SceneNode* node : Lifted())
        EXPECT_NE(node->getParent(), help) << "the room's controls are back in the room";
    pf::SceneNode* dim = scene->getChildByTag(CommonScene::kTagDimLayer);
    EXPECT_TRUE(dim == nullptr || !dim->isVisible()) << "no dim layer over the countdown";
    m_rig.Tap(chat);
    EXPECT_EQ(scene->chatTaps, 1) << "the battle HUD takes the touch";
}

TEST_F(FriendRoomHelpTest, WithoutABattleSceneThereIsNoOverlay)
{
    Cloud::MapData::SetGameScene(nullptr);
    EXPECT_EQ(FriendModeHelpPopupUI::create(), nullptr);
    room->OnHelpButton(nullptr, Touch::Ended);
    EXPECT_EQ(Help(), nullptr);
    Cloud::MapData::SetGameScene(scene);
}

} // namespace
