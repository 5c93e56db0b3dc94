// The help overlay of the town's friends window: the four widgets it lifts, the lists it keeps
// still while open, and that closing gives both back as they were.
#include "FriendSocialFixture.h"

#include "Cloud/GameData.h"
#include "UI/Help/LobbyFriendsHelpPopupUI.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UtilFunction/UtilChar.h"

#include "support/PacketWriter.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Touch = pf::Widget::TouchEventType;

// The marker must have a label under tag 0; the cast is unchecked, so another kind of child there
// would be undefined behaviour.
std::string NumberOf(const pf::SceneNode* marker)
{
    return static_cast<const pf::Label*>(marker->getChildByTag(0))->getString();
}

// The markers a help overlay hung on a widget.
std::vector<pf::ImageNode*> MarkersOn(const HelpPopupBaseUI& help, const pf::SceneNode* widget)
{
    // Only markers hung directly on the widget count, not those on its children. The pointers are
    // borrowed from the help's list. Callers take at(0), which throws when the widget has no
    // marker, so a missing one fails the test and not just the comparison.
    std::vector<pf::ImageNode*> out;
    for (const auto& marker : help.GetNumSprites())
        if (marker->getParent() == widget)
            out.push_back(marker.get());
    return out;
}

// Opens the friends window through the town's mediator and drives its help overlay. The window and
// the help are looked up by tag at each use, so a test can remove or rebuild the help and still
// get the current one.
class FriendWindowHelpTest : public FriendSocialFixture
{
protected:
    void SetUp() override
    {
        FriendSocialFixture::SetUp();
        // Set after the base set-up so that nothing in there can overwrite it.
        Cloud::GameData::SetIsTutorial(false);
    }
    void TearDown() override
    {
        // The party master is kept in static game data, which outlives the fixture, so it is put
        // back to 0 here.
        Cloud::GameData::SetPartyMasterUserSequence(0);
        FriendSocialFixture::TearDown();
    }
    UIPopupLobbyFriend* Window() { return UI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend); }
    // Null when the town has no child with the help's tag, which some tests check for directly.
    LobbyFriendsHelpPopupUI* Help()
    {
        return dynamic_cast<LobbyFriendsHelpPopupUI*>(
            town->getChildByTag(LobbyFriendsHelpPopupUI::kRegistTag));
    }
};

// Opening moves widgets from the window into the help and closing has to return them to their own
// parents. Two rounds show that a closing leaves everything ready for the next opening.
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
    // Parents are recorded before the first opening, since afterwards each lifted node reports the
    // help as its parent.
    std::vector<pf::SceneNode*> parents;
    for (pf::SceneNode* node : lifted)
        parents.push_back(node->getParent());
    // Skips markers without a parent and those whose parent has a tag from kTagLabelEntry upwards;
    // the rest must start hidden.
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
        // Closing gives each list back the touch state it had before and does not simply switch
        // both on: the friend list was on and returns to on, the party list was off and stays off.
        EXPECT_TRUE(friends->isTouchEnabled());
        EXPECT_FALSE(team->isTouchEnabled());
        // After closing, the marker is still a child of the start button and only hidden; at(0)
        // would throw if it had been taken off.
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
    // Both lists must start enabled here. If the second call saved their state again, it would
    // save the disabled state set by the first, and closing would leave them off.
    ASSERT_TRUE(friends->isTouchEnabled());
    ASSERT_TRUE(team->isTouchEnabled());
    const bool startTouch = start->isTouchEnabled();

    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    // The start button already hangs on the help at this point, so recording its parent again
    // would lose the way back to the window.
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

// A party row still blinking when the help lifts the party list's background shows after the help,
// also when a second start tap blinked it again while it was hidden.
TEST_F(FriendWindowHelpTest, ABlinkingPartyRowShowsAfterTheHelp)
{
    UtilChar::InitGameTeamInfo();
    mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
    UIPopupLobbyFriend* window = Window();
    ASSERT_NE(window, nullptr);
    // A friend joins the party and goes offline: a start tap blinks his row and starts nothing.
    testsupport::PacketWriter join;
    // Join message: opcode 80, user number 31 and the name in a fixed field of 37 bytes.
    join.U8(80).U32(31).FixedText("A", 37);
    Receive(join.Bytes());
    // Changes the party data directly, with no message to announce it, so the window has to be
    // told to update its team list.
    Me().stParty[1].btFlag = 0;
    window->UpdateTeamList();
    auto* team = window->Get<pf::ListView>("TeamListView");
    auto* row = dynamic_cast<PlayWithUserLayout*>(team->getItem(1));
    ASSERT_NE(row, nullptr);
    auto* start = window->Get<pf::Button>("StartButton");
    rig.Click(start);
    rig.AdvanceTime(0.1f);
    ASSERT_FALSE(row->isVisible()) << "in the first half of a blink";
    // Tapped while the row is hidden. A blink that took the present visibility as the one to
    // restore would end with the row invisible.
    rig.Click(start);
    rig.AdvanceTime(0.1f);

    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    ASSERT_TRUE(Help()->isOpenedFlag());
    ASSERT_EQ(window->Get<pf::SceneNode>("TeamBackground")->getParent(), Help());
    // Time goes on while the party list's background hangs on the help, so the blink is
    // interrupted at a point unrelated to its own end.
    rig.AdvanceTime(0.5f);
    Help()->backButtonCallback();
    ASSERT_FALSE(Help()->isOpenedFlag());
    // Visible at once after closing, and again two seconds later, so no leftover of the old blink
    // hides the row afterwards.
    EXPECT_TRUE(row->isVisible());
    rig.AdvanceTime(2.0f);
    EXPECT_TRUE(row->isVisible());
    // It blinks again at the next tap and ends shown.
    rig.Click(start);
    // The interrupted blink must not block later ones: a new tap starts an action on the row
    // again.
    EXPECT_TRUE(Blinking(row));
    rig.AdvanceTime(2.0f);
    EXPECT_TRUE(row->isVisible());
}

// Covers the fallback in the callback: the help normally comes with the window, but when the town
// has none, the callback builds one and opens it in the same call.
TEST_F(FriendWindowHelpTest, TheCallbackBuildsTheHelpOnTheWindowWhenTheTownHasNone)
{
    mediator->ShowFriendPopup(PLAY_WITH_NORMAL);
    UIPopupLobbyFriend* window = Window();
    ASSERT_NE(window, nullptr);
    // Takes away the help that came with the window; the assertion after it makes sure the
    // callback cannot find the old one.
    town->removeChild(Help(), true);
    ASSERT_EQ(Help(), nullptr);
    // The start of a touch must not even build the help; that waits for Ended.
    window->menuHelpMode2Callback(nullptr, Touch::Began);
    EXPECT_EQ(Help(), nullptr);
    window->menuHelpMode2Callback(nullptr, Touch::Ended);
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isOpenedFlag());
    EXPECT_EQ(window->Get<pf::SceneNode>("StartButton")->getParent(), Help());
    // Closes through closeUISelf where the other tests use the back button, and the start button
    // has to leave the help on this path too.
    Help()->closeUISelf(town);
    EXPECT_NE(window->Get<pf::SceneNode>("StartButton")->getParent(), Help());
}

} // namespace
