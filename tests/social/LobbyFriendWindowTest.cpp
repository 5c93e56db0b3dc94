// The friends window as the player reaches it from the town: its lists, inviting, the server's
// party messages, removing members, closing, and the party's match starts.
#include "FriendSocialFixture.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UtilFunction/UtilChar.h"

#include "support/PacketWriter.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

namespace
{

using Row = PlayWithUserLayout;

// Each test drives the window by opening it, pressing its buttons or feeding it server packets,
// then compares the widgets, the party slots and the packets in sent. Take empties sent, so a bare
// sent.Take() before a step drops the packets of the setup and leaves only those of the step.
class LobbyFriendWindowTest : public FriendSocialFixture
{
public:
    void SetUp() override
    {
        FriendSocialFixture::SetUp();
        Cloud::GameData::SetIsTutorial(false);
        // The start tests expect 3 as the second byte of their packets, the index chosen here.
        Cloud::GUIData::SetSelectedCharacterIndex(3);
        UtilChar::InitGameTeamInfo();
    }
    void TearDown() override
    {
        // The stage type and the party master are static values that the tests change, so they go
        // back to 0 here and do not reach the next test.
        Cloud::MapData::SetStageType(0);
        Cloud::GameData::SetPartyMasterUserSequence(0);
        FriendSocialFixture::TearDown();
    }

    UIPopupLobbyFriend* Window() { return UI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend); }
    pf::ListView* Friends() { return Window()->Get<pf::ListView>("FriendListView"); }
    pf::ListView* Party() { return Window()->Get<pf::ListView>("TeamListView"); }
    pf::SceneNode* Node(const char* name) { return Window()->Get<pf::SceneNode>(name); }
    std::string LabelText(const char* name) { return Window()->Get<pf::Label>(name)->getString(); }
    // The cast gives null for an item that is not a Row, and the tests use the result unchecked,
    // so ask only for an index the list holds.
    Row* FriendRow(int i) { return dynamic_cast<Row*>(Friends()->getItem(i)); }
    Row* PartyRow(int i) { return dynamic_cast<Row*>(Party()->getItem(i)); }
    void Open(PlayWithGameType type) { mediator->ShowFriendPopup(std::move(type)); }
    void Press(const char* button)
    {
        // The event goes straight to the named button, so one that the current type hides can be
        // pressed too, as NormalAndBattleRoyalStarts does with BRStartButton in a normal window.
        Window()->Get<pf::Button>(button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // The server's party join, as a friend accepts the invitation.
    void Joins(std::uint32_t seq, const char* name)
    {
        testsupport::PacketWriter w;
        // One type byte, four bytes of user number and the name in a fixed 37 bytes make 42 bytes.
        // Outgoing packets have their own numbering: the friend request in the last test starts
        // with 80 too.
        w.U8(80).U32(seq).FixedText(name, 37);
        Receive(w.Bytes());
    }
    std::vector<std::uint32_t> Slots()
    {
        // Free slots stay in the result as 0, so a comparison such as {kMe, 31, 32, 0, 0} catches
        // a wrong order and a gap alike.
        std::vector<std::uint32_t> out;
        for (const PartyMember& m : Me().stParty)
            out.push_back(m.uUserSeq);
        return out;
    }
    bool ToastShown()
    {
        auto* toast = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        // Without a popup the cast gives null and the answer is false; a popup that is hidden or
        // of another kind does not count either.
        return toast && toast->isVisible() && toast->GetKind() == AlertPopupUI::KIND_TOAST;
    }
    std::string Text(int id) { return ReferenceManager::Language.GetString(id); }
};

TEST_F(LobbyFriendWindowTest, OpeningShowsOnlineFriendsFirstAndTheStartButtonOfTheType)
{
    // Online and offline friends are added in turn, so neither the order of adding nor its reverse
    // could pass for the sorted list 12, 14, 11, 13.
    AddFriend(11, false, "Off1");
    AddFriend(12, true, "On1");
    AddFriend(13, false, "Off2");
    AddFriend(14, true, "On2");
    UI<IUserInterface>(Tag::UILobbyHUD)->Show(false);
    Open(PLAY_WITH_NORMAL);
    ASSERT_TRUE(Window()->IsDisplayed());
    // The HUD is out of sight while the window is open; the last check of this test expects it
    // back after BackButton.
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    ASSERT_EQ(Friends()->getItemCount(), 4u);
    const std::uint32_t order[] = {12, 14, 11, 13};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(FriendRow(i)->GetUserseq(), order[i]) << "online first, the server's order inside";
        EXPECT_EQ(FriendRow(i)->GetMode(), Row::MODE_PLAY_FRIEND);
    }
    // Offline friends count as well: two online and two offline give 4.
    EXPECT_EQ(LabelText("FriendCountLabel"), "4/20");
    EXPECT_EQ(Window()->GetActiveList(), UIPopupLobbyFriend::kPartyList);
    EXPECT_EQ(Node("LeftArrowIcon")->getRotation(), 180.0f);
    EXPECT_EQ(LabelText("BRRateLabel"), "( 0% )");

    const struct
    {
        PlayWithGameType type;
        bool start, br, bomb;
    } types[] = {
        {PLAY_WITH_NORMAL, true, false, false},
        {PLAY_WITH_BATTLE_ROYAL, false, true, false},
        {PLAY_WITH_BOMB, false, false, true},
        {PLAY_WITH_KEEP, false, false, true}, // keeps bomb mode
    };
    for (const auto& t : types)
    {
        SCOPED_TRACE(int(t.type));
        // The window is hidden first, so that each type goes through a new opening.
        Window()->Hide();
        Open(PlayWithGameType(t.type));
        EXPECT_EQ(Node("StartButton")->isVisible(), t.start);
        EXPECT_EQ(Node("BRStartButton")->isVisible(), t.br);
        EXPECT_EQ(Node("BombButton")->isVisible(), t.bomb);
        if (!t.start)
        {
            EXPECT_EQ(LabelText("BombLabel"), Text(77));
            EXPECT_FALSE(Node("BombUserCountLabel")->isVisible());
        }
    }
    // The last pass opened with PLAY_WITH_KEEP, so the type is still that of the pass before it.
    // Reordering the table changes this result.
    EXPECT_EQ(UIPopupLobbyFriend::GetPlayWithType(), PLAY_WITH_BOMB);

    Press("BackButton");
    EXPECT_FALSE(Window()->IsDisplayed());
    EXPECT_EQ(EffectFiles().back(), "cancel01.ogg");
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
}

TEST_F(LobbyFriendWindowTest, InvitingTheSelectedFriend)
{
    AddFriend(11, true, "Ann");
    AddFriend(12, false, "Bob");
    AddFriend(13, true, "Cid");
    Open(PLAY_WITH_BOMB);
    Joins(13, "Cid");
    // The player's own row comes first, so a single join gives two rows and Cid is row 1.
    ASSERT_EQ(Party()->getItemCount(), 2u);
    EXPECT_EQ(LabelText("LobbyCountLabel"), "2/5");
    EXPECT_EQ(PartyRow(1)->GetUserName(), "Cid");
    sent.Take();

    // No selection: only the sound.
    Press("FriendInviteButton");
    EXPECT_EQ(EffectFiles().back(), "check01.ogg");
    EXPECT_TRUE(sent.Take().empty());

    rig.SelectRow(Friends(), 0); // Ann (online first: Ann, Cid, Bob)
    EXPECT_EQ(Window()->GetActiveList(), UIPopupLobbyFriend::kFriendList);
    EXPECT_EQ(Window()->GetSelectedFriend(), 11u);
    EXPECT_TRUE(FriendRow(0)->GetSelectMark()->isVisible());
    EXPECT_FALSE(Node("FriendInvitePanel")->isVisible());
    EXPECT_TRUE(Node("DeletePanel")->isVisible());
    Press("FriendInviteButton");
    // The invitation is the byte 82, then the play type and the friend's number in four bytes
    // each, 9 bytes together.
    Bytes invite{82};
    Put32(invite, PLAY_WITH_BOMB);
    Put32(invite, 11);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{invite});

    // Cid is in the party already: his party row blinks, nothing is sent.
    rig.SelectRow(Friends(), 1);
    // Only one friend is selected at a time: choosing Cid takes the mark off Ann.
    EXPECT_FALSE(FriendRow(0)->GetSelectMark()->isVisible());
    EXPECT_TRUE(FriendRow(1)->GetSelectMark()->isVisible());
    Press("FriendInviteButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(Blinking(PartyRow(1)));

    // Bob is offline: text 523 with the warning icon.
    rig.SelectRow(Friends(), 2);
    Press("FriendInviteButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(KeptAlert::s_last.strText, Text(523));
    EXPECT_NE(KeptAlert::s_last.pMainIcon, nullptr);
    UI<UIAlert>(Tag::UIAlert)->Hide();

    // A full party: the toast, nothing sent.
    Joins(21, "P3");
    Joins(22, "P4");
    Joins(23, "P5");
    // The player, Cid and the three new members fill all five places.
    ASSERT_EQ(Party()->getItemCount(), 5u);
    // The number is passed directly, so the selection, still on Bob, plays no part. Ann is online
    // and not in the party, which leaves the full party as the only reason to refuse.
    Window()->ForceRequestInviteUser(11);
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(ToastShown());
}

TEST_F(LobbyFriendWindowTest, TheServersInvitationAnswersShowTheirTexts)
{
    Open(PLAY_WITH_NORMAL);
    const struct
    {
        std::uint8_t code;
        int text;
    } answers[] = {{0, 510}, {1, 520}, {2, 220}, {3, 521}, {4, 519}, {5, 522}, {6, 523}, {9, 520}};
    for (const auto& a : answers)
    {
        SCOPED_TRACE(int(a.code));
        // s_last keeps the latest alert, so the count must grow by exactly one to prove that this
        // answer raised its own.
        const int before = KeptAlert::s_count;
        Receive(Bytes{87, a.code});
        ASSERT_EQ(KeptAlert::s_count, before + 1);
        EXPECT_EQ(KeptAlert::s_last.strText, Text(a.text));
        // Two missing texts would compare as equal, so the text must also exist.
        EXPECT_FALSE(Text(a.text).empty());
        // Only code 0 comes without the warning icon.
        EXPECT_EQ(KeptAlert::s_last.pMainIcon != nullptr, a.code != 0);
        EXPECT_EQ(KeptAlert::s_last.strButtonLabel, "OK");
        EXPECT_EQ(EffectFiles().back(), "popup01.ogg");
        UI<UIAlert>(Tag::UIAlert)->Hide();
    }
}

TEST_F(LobbyFriendWindowTest, RemovingMembersKeepsTheOthersInOrder)
{
    Open(PLAY_WITH_NORMAL);
    Joins(31, "A");
    Joins(32, "B");
    ASSERT_EQ(Slots(), (std::vector<std::uint32_t>{kMe, 31, 32, 0, 0}));
    sent.Take();

    // The own row: no question.
    rig.SelectRow(Party(), 0);
    const int alerts = KeptAlert::s_count;
    Press("DeleteButton");
    EXPECT_EQ(KeptAlert::s_count, alerts);

    rig.SelectRow(Party(), 1);
    EXPECT_EQ(Window()->GetSelectedMember(), 31u);
    Press("DeleteButton");
    ASSERT_EQ(KeptAlert::s_count, alerts + 1);
    EXPECT_EQ(KeptAlert::s_last.strText, Text(508));
    EXPECT_EQ(KeptAlert::s_last.strButtonLabel, Text(109));
    // Running the kept callback stands for the press on the alert's button; the kick is sent from
    // there.
    KeptAlert::s_last.funcCallback();
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Msg({84}, {31})});
    // Member 32 moves up from slot 2 to slot 1, so the members stay together and the free slots
    // stay at the end.
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{kMe, 32, 0, 0, 0}));
    EXPECT_TRUE(Me().bPartyMatching);
    ASSERT_EQ(Party()->getItemCount(), 2u);
    EXPECT_EQ(LabelText("LobbyCountLabel"), "2/5");

    // The last other member: the kick, then the party goes.
    Window()->KickoutFromTeam(32);
    // The order matters: the kick of 32 goes out first, then the single byte 86 that dissolves the
    // party.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Msg({84}, {32}), Bytes{86}}));
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{kMe, 0, 0, 0, 0}));
    // Dissolving empties the other slots but keeps the player's own entry, name included.
    EXPECT_EQ(std::string(Me().stParty[0].szNickname), "Myself");
    EXPECT_FALSE(Me().bPartyMatching);
    EXPECT_EQ(Party()->getItemCount(), 1u);

    // Nobody to kick: nothing.
    for (std::uint32_t seq : {0u, kMe, 77u})
        Window()->KickoutFromTeam(seq);
    // 0 is the value of a free slot and so could be found by a plain search, kMe is the player's
    // own number, and 77 is in no slot.
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(LobbyFriendWindowTest, ClosingDissolvesAPartyOnlyWhenThereIsOne)
{
    Open(PLAY_WITH_NORMAL);
    // A party master is set without any party, to show that closing clears it to 0 even when there
    // is nothing to dissolve.
    Cloud::GameData::SetPartyMasterUserSequence(5);
    Press("BackButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), 0u);

    Open(PLAY_WITH_NORMAL);
    Joins(31, "A");
    sent.Take();
    // The mail box button closes the window too, and opens the mail box, which asks for its list.
    Press("FriendButton");
    // The party is dissolved before the mail box asks for its list.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Bytes{86}, Bytes{241, 3, 3}}));
    EXPECT_FALSE(Window()->IsDisplayed());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIMailBox));
    EXPECT_EQ(Slots(), (std::vector<std::uint32_t>{kMe, 0, 0, 0, 0}));
}

TEST_F(LobbyFriendWindowTest, BombModeStartsWithTwoAndTheBombButtonCancels)
{
    Open(PLAY_WITH_BOMB);
    // Alone: the overlay opens and closes, nothing is sent.
    Press("BombButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_FALSE(LoadingShown());

    Joins(31, "A");
    sent.Take();
    Press("BombButton");
    // After the type byte 62 come 3, the stage type 5 and all five slots, free ones as 0, so the
    // packet has 3 + 5 * 4 = 23 bytes whatever the party's size.
    Bytes start{62, 3, 5};
    for (std::uint32_t seq : {kMe, 31u, 0u, 0u, 0u})
        Put32(start, seq);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{start});
    EXPECT_TRUE(LoadingShown());
    EXPECT_EQ(Cloud::MapData::GetStageType(), 5);
    EXPECT_TRUE(Window()->IsBombMatching());
    town->CloseLoadingPopup();

    // The server's waiting events on the bomb button.
    UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombButtonShown, {});
    EXPECT_EQ(LabelText("BombLabel"), Text(466));
    EXPECT_TRUE(Blinking(Node("BombIcon")));
    Window()->SetBombWaitingUserCount(3);
    EXPECT_EQ(LabelText("BombUserCountLabel"), "( 3 / 10 )");
    EXPECT_TRUE(Node("BombUserCountLabel")->isVisible());

    // The window is matching now, so the same button cancels instead of starting.
    Press("BombButton");
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Bytes{86}});
    EXPECT_FALSE(Window()->IsBombMatching());
    EXPECT_FALSE(Blinking(Node("BombIcon")));
    EXPECT_EQ(Node("BombIcon")->getRotation(), 0.0f);
    EXPECT_EQ(LabelText("BombLabel"), Text(77));
    EXPECT_FALSE(Node("BombUserCountLabel")->isVisible());
    // Cancelling dissolves the party too, which leaves only the player's own row.
    EXPECT_EQ(Party()->getItemCount(), 1u);
}

TEST_F(LobbyFriendWindowTest, NormalAndBattleRoyalStarts)
{
    Open(PLAY_WITH_NORMAL);
    Joins(31, "A");
    sent.Take();
    // An offline member blinks and blocks every start.
    Me().stParty[1].btFlag = 0;
    // The slot was changed directly, so the rows have to be rebuilt from it.
    Window()->UpdateTeamList();
    Press("StartButton");
    Press("BRStartButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(Blinking(PartyRow(1)));
    EXPECT_FALSE(LoadingShown());

    // The start goes through without another UpdateTeamList, so the slot's flag decides and not
    // the row.
    Me().stParty[1].btFlag = 1;
    Press("StartButton");
    Bytes start{62, 3, 0};
    for (std::uint32_t seq : {kMe, 31u, 0u, 0u, 0u})
        Put32(start, seq);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{start});
    EXPECT_EQ(Cloud::MapData::GetStageType(), 0);
    town->CloseLoadingPopup();

    Press("BRStartButton");
    // Unlike the 62 packet, this one gives the number of members, 2, and then only those members,
    // with no free slots.
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Msg({65, 3, 4}, {2, kMe, 31})});
    EXPECT_EQ(Cloud::MapData::GetStageType(), 4);
    EXPECT_TRUE(LoadingShown());
    town->CloseLoadingPopup();

    // Three members are too many for battle royale.
    Joins(32, "B");
    sent.Take();
    // The type set here puts StartButton under the battle royale limit as well: the player, A and
    // B are three, one too many.
    Window()->setPlayWithType(PLAY_WITH_BATTLE_ROYAL);
    Press("StartButton");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_FALSE(LoadingShown());
}

TEST_F(LobbyFriendWindowTest, TheBattleRoyalServersRateByColourAndItsFullBlink)
{
    Open(PLAY_WITH_BATTLE_ROYAL);
    const pf::Rgba8 green(0, 176, 80, 255), orange(255, 149, 0, 255), red(255, 0, 0, 255);
    const struct
    {
        std::uint8_t rate;
        const char* text;
        pf::Rgba8 colour;
    } rates[] = {{0, "( 0% )", green},    {49, "( 49% )", green}, {50, "( 50% )", orange},
                 {79, "( 79% )", orange}, {80, "( 80% )", red},   {100, "( 100% )", red},
                 {200, "( 200% )", red}};
    auto* label = Window()->Get<pf::Label>("BRRateLabel");
    for (const auto& r : rates)
    {
        SCOPED_TRACE(int(r.rate));
        // The event carries no rate, so the value must be in the store before the event is sent.
        Cloud::GameData::SetBRSrvUseRate(r.rate);
        UIEvent::Notify(town, mediator, TownUIEvent::BattleRoyalServerUseRate, {});
        EXPECT_EQ(label->getString(), r.text);
        EXPECT_EQ(label->getTextColor(), r.colour);
    }
    // Hidden first, so that the full event has to show the label itself.
    label->setVisible(false);
    UIEvent::Notify(town, mediator, TownUIEvent::BattleRoyalServerFull, {});
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(Blinking(label));
    // This class's TearDown does not reset the rate, and the opening test expects "( 0% )".
    Cloud::GameData::SetBRSrvUseRate(0);
}

} // namespace

namespace
{
// The add-friend button opens the number search in its user mode; the number entered there is
// asked as a friend.
TEST_F(LobbyFriendWindowTest, TheAddFriendButtonAsksTheEnteredUser)
{
    Open(PLAY_WITH_NORMAL);
    Me().btFriendMax = 50;
    sent.Take();
    Press("FriendAddButton");
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupPhoneSearch));
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    EXPECT_EQ(search->GetMode(), static_cast<UIPopupPhoneSearch::Mode>(2));
    rig.Type(search->GetInput(), "4711");
    search->onOKButton();
    // Other packets may come before the request, so only the last one is compared.
    std::vector<Bytes> out = sent.Take();
    ASSERT_FALSE(out.empty());
    // 4711 is 0x1267, sent low byte first after the type byte 80: 0x67, 0x12, 0, 0.
    EXPECT_EQ(out.back(), (Bytes{80, 0x67, 0x12, 0, 0}));
}
} // namespace
