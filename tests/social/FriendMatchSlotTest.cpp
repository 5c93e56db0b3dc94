// The room's player rows by status and master mode, and the invite popup opened on the battle: its
// rows from the friend list, its count and the invitations its buttons send.
#include "social/FriendMatchFixture.h"

#include "UI/Social/InvitePopupUI.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

namespace
{

using namespace fmatchtest;

// Text colour of a row that is not the local player's. The colour test expects it back on the name
// labels once another fill has replaced a yellow row.
const pf::Rgba8 kSarnText(236, 228, 207, 255);
const pf::Rgba8 kYellow(255, 255, 0, 255);

// Hangs one bare player row on the fixture's scene, so a test can change its status, mode and clan
// directly and read the result from the row's own widgets. The popup tests ignore that row and
// work through the friend list in the client data instead.
class FriendMatchSlotTest : public FriendMatchFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the row is added to the scene that it
        // provides.
        FriendMatchFixture::SetUp();
        slot = PlayerSlotUI::create();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null row.
        ASSERT_NE(slot, nullptr);
        scene->addChild(slot);
    }
    void TearDown() override
    {
        // The friend list is reached through a global accessor and is not part of this object, so
        // destroying the fixture does not empty it. Entries added by a popup test have to be
        // cleared by hand.
        Common::GetMyClientData()->vecFriends.clear();
        FriendMatchFixture::TearDown();
    }
    // Brings the row to a status through the same setters the room has, with the names that the
    // table's text column expects. Any value without its own case, SLOT_EMPTY among them, clears
    // the row.
    void Fill(int status)
    {
        switch (status)
        {
        case PlayerSlotUI::SLOT_MASTER:
            // After the name come the medal number, the master flag and the local-player flag; the
            // crown follows the third argument and the yellow text the fourth.
            slot->SetSlotByPlayer("Boss", 1, true, false);
            break;
        case PlayerSlotUI::SLOT_PLAYER:
            slot->SetSlotByPlayer("Ann", 1, false, false);
            break;
        case PlayerSlotUI::SLOT_BOT:
            slot->SetSlotByBot();
            break;
        case PlayerSlotUI::SLOT_LOCK:
            slot->LockSlot();
            break;
        default:
            slot->ClearSlot();
        }
    }
    // Appends one entry straight to the client's friend list. An open popup shows it only after
    // its rows are rebuilt by another openUI. A name longer than the field is cut, and the last
    // byte keeps the value it was constructed with.
    static void AddFriend(std::uint32_t seq, bool online, const char* name)
    {
        FriendInfo f;
        f.uUserSeq = seq;
        f.bOnline = online;
        std::strncpy(f.szNickname, name, sizeof(f.szNickname) - 1);
        Common::GetMyClientData()->vecFriends.push_back(f);
    }
    // The tests count on the popup keeping the order of the friend list, so row i belongs to the
    // i-th AddFriend call.
    static pf::SceneNode* Row(InvitePopupUI* popup, std::size_t i)
    {
        return popup->GetListView()->getItems().at(i);
    }

    PlayerSlotUI* slot = nullptr;
};

// Master mode decides who gets buttons: a master can act on each row but the master's own, and has
// the bot button on empty, locked and bot rows. A guest gets neither button nor the bot mark.
// Crown and text depend on the status alone.
TEST_F(FriendMatchSlotTest, ButtonsCrownAndBotMarkFollowStatusAndMasterMode)
{
    struct Case
    {
        int status;
        bool master;
        bool action, bot, mark, crown;
        const char* text;
    };
    // The same five statuses twice, first as master and then as guest. One row object goes through
    // all ten cases without a reset, so each fill must also undo the one before: after "Boss" the
    // crown has to vanish for "Ann".
    const Case cases[] = {
        {PlayerSlotUI::SLOT_EMPTY, true, true, true, false, false, ""},
        {PlayerSlotUI::SLOT_LOCK, true, true, true, false, false, "Locked"},
        {PlayerSlotUI::SLOT_MASTER, true, false, false, false, true, "Boss"},
        {PlayerSlotUI::SLOT_PLAYER, true, true, false, false, false, "Ann"},
        {PlayerSlotUI::SLOT_BOT, true, true, true, true, false, "BOT"},
        {PlayerSlotUI::SLOT_EMPTY, false, false, false, false, false, ""},
        {PlayerSlotUI::SLOT_LOCK, false, false, false, false, false, "Locked"},
        {PlayerSlotUI::SLOT_MASTER, false, false, false, false, true, "Boss"},
        {PlayerSlotUI::SLOT_PLAYER, false, false, false, false, false, "Ann"},
        {PlayerSlotUI::SLOT_BOT, false, false, false, false, false, "BOT"},
    };
    for (const Case& c : cases)
    {
        slot->SetMasterMode(c.master);
        Fill(c.status);
        EXPECT_EQ(slot->GetStatus(), c.status);
        EXPECT_EQ(slot->GetActionButton()->isVisible(), c.action) << c.status << " " << c.master;
        EXPECT_EQ(slot->GetBotButton()->isVisible(), c.bot) << c.status << " " << c.master;
        EXPECT_EQ(slot->GetBotMark()->isVisible(), c.mark) << c.status << " " << c.master;
        EXPECT_EQ(slot->GetCrown()->isVisible(), c.crown) << c.status << " " << c.master;
        EXPECT_EQ(slot->GetNameLabel()->getString(), c.text);
        // Only status 0 takes the background picture at y 70; the other statuses share the one at
        // y 35, in both master modes.
        EXPECT_EQ(slot->GetBackground()->getTextureRect().origin.y, c.status == 0 ? 70.0f : 35.0f);
    }
}

// A row is reused for different occupants, so each fill has to set the text colour again and not
// only when the local player comes in. Both ways out of yellow are tried: another player and a
// bot.
TEST_F(FriendMatchSlotTest, TheLocalPlayersYellowGoesWithTheNextFill)
{
    slot->SetSlotByPlayer("Me", 0, false, true);
    EXPECT_EQ(slot->GetNameLabel()->getTextColor(), kYellow);
    EXPECT_EQ(slot->GetClanTagLabel()->getTextColor(), kYellow);
    slot->SetSlotByPlayer("Ann", 0, false, false);
    EXPECT_EQ(slot->GetNameLabel()->getTextColor(), kSarnText);
    EXPECT_EQ(slot->GetClanNameLabel()->getTextColor(), kSarnText);
    // Yellow again first, otherwise the bot fill would have nothing to undo.
    slot->SetSlotByPlayer("Me", 0, false, true);
    slot->SetSlotByBot();
    EXPECT_EQ(slot->GetNameLabel()->getTextColor(), kSarnText);
}

// With clan information the row swaps its single name label for a pair: the clan-name label
// carries the player's name, and the tag label the clan's name in brackets. A bot fill must swap
// back, or the last player's clan would stay on the bot's row.
TEST_F(FriendMatchSlotTest, ClanInformationGoesWhenTheRowBecomesABot)
{
    slot->SetSlotByPlayer("Ann", 0, false, false);
    slot->SetClanInfo("Wolves", 5, 2);
    EXPECT_FALSE(slot->GetNameLabel()->isVisible());
    EXPECT_TRUE(slot->GetClanNameLabel()->isVisible());
    EXPECT_EQ(slot->GetClanNameLabel()->getString(), "Ann");
    EXPECT_EQ(slot->GetClanTagLabel()->getString(), "[Wolves]");
    EXPECT_TRUE(slot->GetClanMark()->isVisible());
    slot->SetSlotByBot();
    EXPECT_TRUE(slot->GetNameLabel()->isVisible());
    EXPECT_FALSE(slot->GetClanNameLabel()->isVisible());
    EXPECT_FALSE(slot->GetClanTagLabel()->isVisible());
    EXPECT_FALSE(slot->GetClanMark()->isVisible());
}

TEST_F(FriendMatchSlotTest, AMedalShowsItsPictureAndMedalZeroHidesIt)
{
    slot->SetSlotByPlayer("Ann", 4, false, false);
    EXPECT_TRUE(slot->GetMedal()->isVisible());
    // Medals count from 1 and their pictures from 0, so medal 4 uses picture 3. That leaves 0 free
    // to mean no medal.
    EXPECT_EQ(slot->GetMedal()->getTextureRect(), UtilGUI::GetMedalRect(3));
    slot->SetSlotByPlayer("Ann", 0, false, false);
    EXPECT_FALSE(slot->GetMedal()->isVisible());
}

// Each widget gets a press that is cancelled and then a full tap. The two buttons report only the
// tap, so each counter ends at 1. The name area reports Began and Canceled plus the tap's two
// events, which makes 4.
TEST_F(FriendMatchSlotTest, OnlyCompletedTapsReachTheButtonActions)
{
    int buttons = 0, switches = 0;
    std::vector<pf::Widget::TouchEventType> slotEvents;
    slot->AddButtonEventListener(
        [&](pf::SceneNode* sender, pf::Widget::TouchEventType)
        {
            // Listeners receive the row and not the button inside it, so they can tell which row
            // was tapped.
            EXPECT_EQ(sender, slot);
            ++buttons;
        });
    slot->AddSwitchEventListener([&](pf::SceneNode*, pf::Widget::TouchEventType) { ++switches; });
    slot->AddSlotEventListener([&](pf::SceneNode*, pf::Widget::TouchEventType type)
                               { slotEvents.push_back(type); });
    for (pf::Widget* w :
         {static_cast<pf::Widget*>(slot->GetActionButton()), static_cast<pf::Widget*>(slot->GetBotButton()),
          static_cast<pf::Widget*>(slot->GetNameArea())})
    {
        w->sendTouchEvent(pf::Widget::TouchEventType::Began);
        w->sendTouchEvent(pf::Widget::TouchEventType::Canceled);
        Tap(w);
    }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(switches, 1);
    // The name area passes every event on.
    EXPECT_EQ(slotEvents.size(), 4u);
}

// ---- The invite popup ----

TEST_F(FriendMatchSlotTest, TheCountReadsTheBuiltTextUntilTheFirstFill)
{
    // Created without openUI, so no friend list has been read yet and the label still has the text
    // it was built with.
    pf::Ref<InvitePopupUI> built(pf::Create<InvitePopupUI>());
    ASSERT_TRUE(built->createUIByProgramer());
    EXPECT_EQ(built->GetCountLabel()->getString(), "0/20");
}

// Three kinds of friend: online with a name, offline without one, and the local player marked
// offline. All three count towards the total, so the label reads 3 of 25.
TEST_F(FriendMatchSlotTest, TheFriendRowsShowNamesNumbersOfflineMarksAndTheCount)
{
    AddFriend(11, true, "Ann");
    AddFriend(12, false, "");
    AddFriend(kMe, false, "Me");
    // Differs from the 20 in the built text, so the count can only pass if the popup reads the
    // client data.
    Common::GetMyClientData()->btFriendMax = 25;
    InvitePopupUI* popup = InvitePopupUI::openUI(scene, 0, InvitePopupUI::kRegistZOrder, nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(scene->getChildByTag(InvitePopupUI::kRegistTag), popup);
    EXPECT_EQ(popup->GetCountLabel()->getString(), "3/25");
    ASSERT_EQ(popup->GetListView()->getItemCount(), 3u);
    auto name = [&](std::size_t i) {
        return dynamic_cast<pf::Label*>(Row(popup, i)->getChildByTag(InvitePopupUI::kTagNameLabel))
            ->getString();
    };
    auto offline = [&](std::size_t i)
    { return Row(popup, i)->getChildByTag(InvitePopupUI::kTagOfflineMark)->isVisible(); };
    EXPECT_EQ(name(0), "Ann");
    // A friend without a name is listed by user number.
    EXPECT_EQ(name(1), "12");
    EXPECT_FALSE(offline(0));
    EXPECT_TRUE(offline(1));
    EXPECT_FALSE(offline(2)) << "the local player is never marked offline";

    // Reopened, the same popup rebuilds its rows.
    Common::GetMyClientData()->vecFriends.pop_back();
    // Opening again hands back the popup already on the scene. With one friend removed, the old
    // rows have to go before the new ones are added: the list must hold 2 rows, not 5.
    EXPECT_EQ(InvitePopupUI::openUI(scene, 0, InvitePopupUI::kRegistZOrder, nullptr), popup);
    EXPECT_EQ(popup->GetListView()->getItemCount(), 2u);
    EXPECT_EQ(popup->GetCountLabel()->getString(), "2/25");
}

TEST_F(FriendMatchSlotTest, EachCompletedInviteTapSendsOneInvitation)
{
    // Four different bytes, so the expected message also proves the byte order: the number follows
    // the opcode 59 low byte first, as 4, 3, 2, 1.
    AddFriend(0x01020304, true, "Ann");
    InvitePopupUI* popup = InvitePopupUI::openUI(scene, 0, InvitePopupUI::kRegistZOrder, nullptr);
    ASSERT_NE(popup, nullptr);
    auto* invite = dynamic_cast<pf::Button*>(Row(popup, 0)->getChildByTag(InvitePopupUI::kTagInviteButton));
    ASSERT_NE(invite, nullptr);
    invite->sendTouchEvent(pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(Sent(59).empty());
    Tap(invite);
    // A second tap on the same friend sends a second, equal message; the popup neither filters
    // repeats nor closes after an invitation.
    Tap(invite);
    EXPECT_EQ(Sent(59), (std::vector<Bytes>{{59, 4, 3, 2, 1}, {59, 4, 3, 2, 1}}));
    EXPECT_TRUE(popup->isOpenedFlag());
    Tap(popup->GetExitButton());
    EXPECT_FALSE(popup->isOpenedFlag());
}

// The popup is a child of the scene and not of the room, so hiding the room would not take it
// away. The start message has to close both.
TEST_F(FriendMatchSlotTest, TheMatchStartClosesTheInvitePopup)
{
    InvitePopupUI* popup = InvitePopupUI::openUI(scene, 0, InvitePopupUI::kRegistZOrder, nullptr);
    ASSERT_NE(popup, nullptr);
    Receive(Bytes{FMatchMgr::kOpMatchStart, 3, 4, 1});
    EXPECT_FALSE(popup->isOpenedFlag());
    EXPECT_FALSE(room->IsDisplayed());
}

} // namespace
