// The help overlay of the town's friends window: the four widgets it lifts, the lists it keeps
// still while open, and that closing gives both back as they were.
#include "FriendSocialFixture.h"

#include "Cloud/GameData.h"
#include "UI/Help/LobbyFriendsHelpPopupUI.h"
#include "UI/Social/UIPopupLobbyFriend.h"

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

class FriendWindowHelpTest : public FriendSocialFixture
{
protected:
    void SetUp() override
    {
        FriendSocialFixture::SetUp();
        Cloud::GameData::SetIsTutorial(false);
    }
    UIPopupLobbyFriend* Window() { return UI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend); }
    LobbyFriendsHelpPopupUI* Help()
    {
        return dynamic_cast<LobbyFriendsHelpPopupUI*>(
            town->getChildByTag(LobbyFriendsHelpPopupUI::kRegistTag));
    }
};

TEST_F(FriendWindowHelpTest, LiftsFourWidgetsAndKeepsTheListsStillWhileOpen)
{
    mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
    UIPopupLobbyFriend* window = Window();
    ASSERT_NE(window, nullptr);
    LobbyFriendsHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr) << "the window builds its help hidden";
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(help->getLocalZOrder(), 710);
    auto* friends = window->Get<pf::ListView>("FriendListView");
    auto* team = window->Get<pf::ListView>("TeamListView");
    team->setTouchEnabled(false); // off before the help: stays off after it
    auto* friendBack = window->Get<pf::SceneNode>("FriendBackground");
    auto* teamBack = window->Get<pf::SceneNode>("TeamBackground");
    auto* start = window->Get<pf::SceneNode>("StartButton");
    pf::SceneNode* const lifted[] = {friendBack, teamBack, start};
    std::vector<pf::SceneNode*> parents;
    for (pf::SceneNode* node : lifted)
        parents.push_back(node->getParent());
    for (const auto& marker : help->GetNumSprites())
        if (marker->getParent() != nullptr && marker->getParent()->getTag() < HelpPopupBaseUI::kTagLabelEntry)
        {
            EXPECT_FALSE(marker->isVisible()) << "hidden until the help opens";
        }

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        window->menuHelpMode2Callback(nullptr, Touch::Ended);
        EXPECT_TRUE(help->isOpenedFlag());
        EXPECT_EQ(help->getPreviousWindowTag(), 57);
        for (pf::SceneNode* node : lifted)
            EXPECT_EQ(node->getParent(), help);
        EXPECT_EQ(NumberOf(MarkersOn(*help, friendBack).at(0)), "1");
        EXPECT_EQ(NumberOf(MarkersOn(*help, teamBack).at(0)), "3");
        EXPECT_EQ(NumberOf(MarkersOn(*help, start).at(0)), "4");
        EXPECT_TRUE(MarkersOn(*help, start).at(0)->isVisible());
        EXPECT_FALSE(friends->isTouchEnabled());
        EXPECT_FALSE(team->isTouchEnabled());

        help->backButtonCallback();
        EXPECT_FALSE(help->isOpenedFlag());
        for (std::size_t i = 0; i < parents.size(); ++i)
            EXPECT_EQ(lifted[i]->getParent(), parents[i]);
        EXPECT_TRUE(friends->isTouchEnabled());
        EXPECT_FALSE(team->isTouchEnabled());
        EXPECT_FALSE(MarkersOn(*help, start).at(0)->isVisible());
    }
}

// The help callback again while the help is open changes nothing: one closing gives the lists and
// the lifted widgets back.
TEST_F(FriendWindowHelpTest, OpeningTheOpenHelpAgainDoesNothing)
{
    mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
    UIPopupLobbyFriend* window = Window();
    ASSERT_NE(window, nullptr);
    LobbyFriendsHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    auto* friends = window->Get<pf::ListView>("FriendListView");
    auto* team = window->Get<pf::ListView>("TeamListView");
    auto* start = window->Get<pf::Button>("StartButton");
    pf::SceneNode* startParent = start->getParent();
    ASSERT_TRUE(friends->isTouchEnabled());
    ASSERT_TRUE(team->isTouchEnabled());
    const bool startTouch = start->isTouchEnabled();

    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(start->getParent(), help);
    help->backButtonCallback();
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_EQ(start->getParent(), startParent);
    EXPECT_TRUE(friends->isTouchEnabled());
    EXPECT_TRUE(team->isTouchEnabled());
    EXPECT_EQ(start->isTouchEnabled(), startTouch);
    for (const auto& marker : MarkersOn(*help, start))
        EXPECT_FALSE(marker->isVisible());
}

TEST_F(FriendWindowHelpTest, TheCallbackBuildsTheHelpOnTheWindowWhenTheTownHasNone)
{
    mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
    UIPopupLobbyFriend* window = Window();
    ASSERT_NE(window, nullptr);
    town->removeChild(Help(), true);
    ASSERT_EQ(Help(), nullptr);
    window->menuHelpMode2Callback(nullptr, Touch::Began);
    EXPECT_EQ(Help(), nullptr);
    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isOpenedFlag());
    EXPECT_EQ(window->Get<pf::SceneNode>("StartButton")->getParent(), Help());
    Help()->closeUISelf(town);
    EXPECT_NE(window->Get<pf::SceneNode>("StartButton")->getParent(), Help());
}

} // namespace
