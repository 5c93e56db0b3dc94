/*
 * Plays the server and the player against the clan-war tab: team lists and clan-match notices go
 * in, touches go out as messages of opcode 202, and slots, labels and chat lines are compared with
 * both. Sent takes the messages it returns, so a check covers what was sent since the previous
 * look and the order of the checks matters. The window holds back repeated requests with two
 * flags, one for team requests and one for cancelling, and a new team list lifts the first. Where
 * a button is closed, the tests call its handler directly to show that the handler refuses as
 * well.
 */
#include "ClanWarFixture.h"

#include "UI/Clan/UIClanChatEditBox.h"
#include "UI/Town/UIAlert.h"

namespace
{

class ClanWarTabTest : public ClanWarFixture
{
public:
    pf::Widget* Start() { return Win().Get<pf::Widget>("CW_StartMatchingButton"); }
    pf::Widget* Leave() { return Win().Get<pf::Widget>("CW_CancelJoinButton"); }
    pf::ListView* Chat() { return Win().Get<pf::ListView>("ClanWarChatListView"); }
    // Reads the first child of each list item as its label, in list order, so the front is the
    // oldest line kept.
    std::vector<std::string> ChatLines()
    {
        std::vector<std::string> lines;
        for (pf::SceneNode* item : Chat()->getItems())
            lines.push_back(dynamic_cast<pf::Label*>(item->getChildren().at(0))->getString());
        return lines;
    }
    static Bytes Body(std::initializer_list<std::uint8_t> bytes) { return Bytes(bytes); }
};

TEST_F(ClanWarTabTest, StartingWantsThreeMembersAndAsksBelowFive)
{
    // The count leaves out the leader: 2 filled slots make a team of three, the smallest that may
    // start. Three and four players are asked first, and five start at once.
    const struct
    {
        int filled;
        bool enabled, asks, sends;
    } cases[] = {{0, false, false, false},
                 {1, false, false, false},
                 {2, true, true, false},
                 {3, true, true, false},
                 {4, true, false, true}};
    const std::uint32_t others[] = {30, 40, 50, 60};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.filled) + " members besides the leader");
        // Teams also writes the user of the first slot ahead of the slots, which makes the player
        // the leader here.
        Team team{1, {kMe, 0, 0, 0, 0}};
        for (int i = 0; i < c.filled; ++i)
            team.slots[1 + i] = others[i];
        // The new list also ends the wait left by the case before. Without that, the case with 3
        // filled slots would find a request still pending before OK.
        Teams({team});
        EXPECT_EQ(Start()->isEnabled(), c.enabled);
        EXPECT_EQ(Win().Get<pf::SceneNode>("CW_StartMatchingButtonPanel")->isVisible(), !c.enabled);
        // Clears the recorded calls so that the alert looked for below can only come from this
        // press.
        Calls().clear();
        EXPECT_EQ(Press(Start()), c.enabled);
        // A disabled button's handler does nothing either.
        if (!c.enabled)
            Win().OnTouchMatchStartButton(nullptr, Touch::Ended);
        EXPECT_EQ(Saw("Alert(" + Text(221) + ")"), c.asks);
        EXPECT_EQ(Sent(202).size(), c.sends ? 1u : 0u);
        if (c.asks)
        {
            EXPECT_FALSE(Win().IsTeamRequestPending()) << "nothing is asked before OK";
            UI<UIAlert>(Tag::UIAlert)->Get<pf::Widget>("BuyButton")->sendTouchEvent(Touch::Ended);
            // Sub-command 4 asks for the match and carries no further fields.
            EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 4})}));
        }
        EXPECT_EQ(Win().IsTeamRequestPending(), c.enabled);
        // A press while the answer is awaited sends nothing.
        Press(Start());
        EXPECT_TRUE(Sent(202).empty());
    }
}

TEST_F(ClanWarTabTest, AMemberWhoDoesNotLeadNeitherStartsNorCancels)
{
    // The team is full, so the player's place in slot 2 instead of slot 0 is what keeps the start
    // closed.
    Teams({{1, {30, 40, kMe, 50, 60}}});
    EXPECT_FALSE(Start()->isEnabled());
    Win().OnTouchMatchStartButton(nullptr, Touch::Ended);
    EXPECT_TRUE(Sent(202).empty());

    // Matching shows the waiting window: the cancel button stays off for a member.
    Send(Notice(4, 200).U8(1).U16(1).U16(1));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_FALSE(Leave()->isEnabled());
    Win().OnTouchLeaveTeamButton(nullptr, Touch::Ended);
    EXPECT_FALSE(Win().IsCancelPending());
}

TEST_F(ClanWarTabTest, LeavingAndCancelling)
{
    // Not matching: the button leaves the team, once until the answer.
    Teams({{1, {30, kMe, 0, 0, 0}}});
    EXPECT_TRUE(Press(Leave()));
    // Sub-command 2 leaves without naming team or slot.
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 2})}));
    Press(Leave());
    EXPECT_TRUE(Sent(202).empty());

    // A leader while matching cancels, once; the request the start left open keeps the leave back.
    Teams({{1, {kMe, 30, 40, 50, 60}}});
    Send(Notice(4, 100).U8(1).U16(1).U16(1));
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_TRUE(Leave()->isEnabled());
    // The team has its five members, so it is the running match search that closes the start.
    EXPECT_FALSE(Start()->isEnabled());
    EXPECT_TRUE(Press(Leave()));
    // The same button now sends sub-command 5 instead of 2, because the player leads a team that
    // is matching. The wait for this answer has its own flag.
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 5})}));
    EXPECT_TRUE(Win().IsCancelPending());
    Press(Leave());
    EXPECT_TRUE(Sent(202).empty());
}

TEST_F(ClanWarTabTest, TouchingSlots)
{
    // Before the team data came nothing is asked.
    Win().OnTouchTeamSlotButton(2, 0, Touch::Ended);
    EXPECT_TRUE(Sent(202).empty());

    Teams({{1, {30, 40, 0, 0, 0}}});
    // Any slot of a team not made yet makes it, without waiting for the answer.
    EXPECT_TRUE(PressSlot(2, 3));
    EXPECT_TRUE(PressSlot(3, 0));
    // The request to make a team carries no team number, so touching team 2 and team 3 gives the
    // same two bytes.
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 0}), Body({202, 0})}));
    EXPECT_FALSE(Win().IsTeamRequestPending());

    // An occupied slot asks nothing; an empty one joins, and the next touch waits for the answer.
    PressSlot(1, 1);
    EXPECT_TRUE(Sent(202).empty());
    EXPECT_TRUE(PressSlot(1, 3));
    // A join names the team and then the slot, counted from 0: team 1, slot 3.
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 1, 1, 3})}));
    PressSlot(1, 4);
    EXPECT_TRUE(Sent(202).empty());

    // In a team, an empty slot moves the player there.
    Teams({{1, {30, 40, 0, kMe, 0}}, {2, {50, 0, 0, 0, 0}}});
    EXPECT_TRUE(PressSlot(2, 2));
    // A move names the destination alone; the place left behind, team 1 slot 3, is not sent.
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{Body({202, 3, 2, 2})}));
    // Outside the slots nothing is asked.
    Win().SetTeamRequestPending(false);
    Win().OnTouchTeamSlotButton(2, 5, Touch::Ended);
    EXPECT_TRUE(Sent(202).empty());
}

TEST_F(ClanWarTabTest, SlotsShowTheMembersTheServerPlaces)
{
    Teams({{1, {kMe, 30, 0, 0, 0}}});
    EXPECT_EQ(SlotName(1, 0), "Me");
    EXPECT_EQ(SlotName(1, 1), "Cat");
    EXPECT_EQ(SlotName(1, 2), "");
    // Child 0 of a slot button is its image, which holds the flag under tag 1 and the name under
    // tag 2.
    const auto image = [this](std::uint8_t team, std::uint8_t slot)
    { return Win().GetTeamSlotButton(team, slot)->getChildByTag(0); };
    const auto name = [&](std::uint8_t team, std::uint8_t slot)
    { return dynamic_cast<pf::Label*>(image(team, slot)->getChildByTag(2)); };
    EXPECT_EQ(name(1, 0)->getTextColor(), pf::Rgba8(255, 210, 1, 255)) << "the player's own name";
    EXPECT_EQ(name(1, 1)->getTextColor(), pf::Rgba8::WHITE);
    // Four colours are told apart: a filled first slot, a filled later slot, an empty later slot
    // and an empty first slot.
    EXPECT_EQ(image(1, 0)->getColor(), pf::Rgb8(238, 46, 227));
    EXPECT_EQ(image(1, 1)->getColor(), pf::Rgb8(0, 210, 255));
    EXPECT_EQ(image(1, 2)->getColor(), pf::Rgb8(6, 131, 159));
    EXPECT_EQ(image(2, 0)->getColor(), pf::Rgb8(144, 28, 137));
    EXPECT_TRUE(image(1, 1)->getChildByTag(1)->isVisible()) << "the member's flag";
    EXPECT_FALSE(image(1, 2)->getChildByTag(1)->isVisible());

    // Joins, moves and leaves as the server tells them.
    Send(Notice(1, 200).U8(1).U8(4).U32(40).U8(9).FixedText("Dog", 37));
    EXPECT_EQ(SlotName(1, 4), "Dog");
    // User 50 makes team 2 and so takes its slot 0. The notice after it moves Dog from team 1 slot
    // 4 to team 2 slot 3, giving the old place first.
    Send(Notice(0, 200).U8(2).U32(50).U8(0).U8(0).U8(9).FixedText("Eel", 37));
    Send(Notice(3, 200).U8(1).U8(4).U8(2).U8(3));
    EXPECT_EQ(SlotName(1, 4), "");
    EXPECT_EQ(SlotName(2, 3), "Dog");
    EXPECT_EQ(SlotName(2, 0), "Eel");
    Send(Notice(2, 200).U8(1).U8(1));
    EXPECT_EQ(SlotName(1, 1), "");
    EXPECT_EQ(image(1, 1)->getColor(), pf::Rgb8(6, 131, 159));

    // Teams and slots outside 1-3 and 0-4 change nothing.
    const GuildMemberRecord* cat = Clans().findGuildMemberRecord(Clans().findGuildRecord(kOwnClan), 30);
    Win().TeamIn(4, 0, cat);
    Win().TeamIn(0, 0, cat);
    Win().TeamIn(1, 5, cat);
    Win().TeamOut(1, 7);
    Win().RemoveTeam(9);
    EXPECT_EQ(SlotName(1, 0), "Me");
    EXPECT_EQ(Win().GetTeamSlotButton(4, 0), nullptr);
}

TEST_F(ClanWarTabTest, MatchingStateByTeamAndLeadership)
{
    Teams({{1, {kMe, 30, 40, 0, 0}}, {2, {50, 0, 0, 0, 0}}});
    // Slot 3 is empty in both teams of the list, so one helper serves for either.
    const auto emptyEnabled = [this](std::uint8_t team)
    { return Win().GetTeamSlotButton(team, 3)->isEnabled(); };
    auto* stateB = Win().Get<pf::Label>("TeamBMatchingStateLabel");
    EXPECT_EQ(stateB->getString(), "(" + Text(90031) + ")");

    // Another leader's team: its empty slots close while it matches and open again after.
    Send(Notice(4, 200).U8(2).U16(1).U16(1));
    EXPECT_FALSE(emptyEnabled(2));
    EXPECT_TRUE(Win().GetTeamSlotButton(2, 0)->isEnabled()) << "an occupied slot stays as it was";
    EXPECT_EQ(stateB->getString(), "(" + Text(90030) + ")");
    EXPECT_EQ(stateB->getTextColor(), pf::Rgba8(79, 176, 104, 255));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMatchWait)) << "not the player's team";
    // Sub-command 6 ends the matching that sub-command 4 began.
    Send(Notice(6, 200).U8(2).U16(1).U16(1).U8(0).U8(0));
    EXPECT_TRUE(emptyEnabled(2));
    EXPECT_EQ(stateB->getString(), "(" + Text(90031) + ")");
    EXPECT_EQ(stateB->getTextColor(), pf::Rgba8::WHITE);

    // The player's own team, led by the player, keeps its slots closed once matching stops.
    Send(Notice(4, 100).U8(1).U16(1).U16(1));
    EXPECT_FALSE(emptyEnabled(1));
    Send(Notice(6, 200).U8(1).U16(1).U16(1).U8(0).U8(0));
    EXPECT_FALSE(emptyEnabled(1));
    EXPECT_EQ(Win().Get<pf::Label>("TeamAMatchingStateLabel")->getString(), "(" + Text(90031) + ")");

    // An unknown team changes nothing.
    Win().TeamMatchState(3, true);
    EXPECT_EQ(Win().Get<pf::Label>("TeamCMatchingStateLabel")->getString(), "(" + Text(90031) + ")");
}

TEST_F(ClanWarTabTest, LeavingTheOwnSlotAsksForTheTeamsAgain)
{
    Teams({{1, {30, 40, kMe, 0, 0}}});
    // Set by hand as if the leave had been asked for; the notice has to lift it.
    Win().SetTeamRequestPending(true);
    Send(Notice(2, 100).U8(1).U8(2));
    // Teams count from 1, so team 0 means none. A slot of 0 would not say so by itself, being also
    // the first slot.
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMatchTeam, 0);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMatchSlot, 0);
    EXPECT_FALSE(Win().IsTeamRequestPending());
    // The team list is asked for again with opcode 201, not with the 202 of the team requests.
    EXPECT_EQ(Sent(201), (std::vector<Bytes>{Body({201, 3})}));
    EXPECT_EQ(SlotName(1, 2), "");
    EXPECT_FALSE(Start()->isEnabled());
    // Holds when the button cannot be pressed and also when a press sends nothing. Sent is looked
    // at only after a press that went through.
    EXPECT_FALSE(Press(Leave()) && !Sent(202).empty()) << "no team left to leave";
}

TEST_F(ClanWarTabTest, WaitingClansAndTheEndOfAMatch)
{
    // Of the two numbers after the team, the first is the one shown. The notice comes before any
    // team list and still updates the label.
    Send(Notice(4, 200).U8(2).U16(7).U16(3));
    EXPECT_EQ(Win().Get<pf::Label>("CW_WaitingClanDescLabel")->getString(), "7");

    Teams({{1, {kMe, 30, 0, 0, 0}}, {2, {40, 0, 0, 0, 0}}});
    // Puts a line in the chat first, so that the empty list after CleanUp proves something.
    Send(Notice(13, 0).U32(30).FixedText("gg", 61));
    ASSERT_EQ(Chat()->getItemCount(), 1u);
    // The clan manager ends the match: no chat, three empty teams.
    Win().CleanUp();
    EXPECT_EQ(Chat()->getItemCount(), 0u);
    for (std::uint8_t team = 1; team <= 3; ++team)
        for (std::uint8_t slot = 0; slot < 5; ++slot)
            EXPECT_EQ(SlotName(team, slot), "");
}

TEST_F(ClanWarTabTest, ChatKeepsFourteenLinesOfTheOwnClan)
{
    for (int i = 1; i <= 15; ++i)
        Send(Notice(13, 0).U32(30).FixedText("line " + std::to_string(i), 61));
    std::vector<std::string> lines = ChatLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front(), "Cat : line 2");
    EXPECT_EQ(lines.back(), "Cat : line 15");
    EXPECT_TRUE(Chat()->isAutoScrolling()) << "towards the newest line";

    // A sender outside the own clan is dropped.
    Send(Notice(13, 0).U32(99).FixedText("spam", 61));
    EXPECT_EQ(ChatLines().back(), "Cat : line 15");

    // Forbidden words: a name becomes NICKNAME, a text a canned line.
    OwnClan({{kMe, "Me"}, {80, "xbadwordx"}});
    Send(Notice(13, 0).U32(80).FixedText("hi", 61));
    EXPECT_EQ(ChatLines().back(), "NICKNAME : hi");
    Send(Notice(13, 0).U32(80).FixedText("a badword here", 61));
    const std::string filtered = ChatLines().back();
    // rfind from position 0 tests for a prefix: the sender's part stays in front of the replaced
    // text.
    EXPECT_EQ(filtered.rfind("NICKNAME : ", 0), 0u);
    EXPECT_EQ(filtered.find("badword"), std::string::npos);
    EXPECT_NE(filtered, "NICKNAME : ");
    EXPECT_TRUE(Sent(202).empty()) << "other members' lines are only shown";
}

TEST_F(ClanWarTabTest, ATypedLineGoesOutOnceARelayedOneNever)
{
    EXPECT_TRUE(Press(Win().Get<pf::Widget>("ClanWarChatButton")));
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIClanChatEditBox));
    auto* input = UI<UIClanChatEditBox>(Tag::UIClanChatEditBox);
    auto* box = input->Get<pf::TextInput>("EditBox");
    ASSERT_TRUE(box->isKeyboardOpen());
    box->keyboardTyped("hello");
    box->keyboardReturn();
    EXPECT_TRUE(Press(input->Get<pf::Widget>("OKButton")));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanChatEditBox));
    // The player's number goes out as four bytes, lowest first. Writing it as one byte and three
    // zeros needs a kMe below 256.
    Bytes line = Body({202, 13, kMe, 0, 0, 0, 'h', 'e', 'l', 'l', 'o'});
    // Fills the text field with zeros to its fixed 61 bytes, 67 for the whole body.
    line.resize(2 + 4 + 61);
    EXPECT_EQ(Sent(202), (std::vector<Bytes>{line}));
    // The line is shown at once, before the server has answered.
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"Me : hello"}));

    // The server's copy of a line with the player's own number is shown, not sent again.
    Send(Notice(13, 0).U32(kMe).FixedText("hello", 61));
    // Sending it again here would make the server's copy come back once more, without end.
    EXPECT_TRUE(Sent(202).empty());
    EXPECT_EQ(ChatLines().size(), 2u);
}

TEST_F(ClanWarTabTest, AChatLineCarriesAtMostSixtyBytesOfWholeCharacters)
{
    // 59 + 3 = 62 bytes would pass 60, so the text is cut at 59 and the c behind it does not move
    // up into the free byte. 57 + 3 = 60 fits exactly.
    const struct
    {
        std::string typed;
        std::string sent;
    } cases[] = {
        {std::string(70, 'a'), std::string(60, 'a')},
        // A three-byte character across byte 60 stays out whole.
        {std::string(59, 'b') + "\xED\x95\x9C" + "c", std::string(59, 'b')},
        {std::string(57, 'd') + "\xED\x95\x9C", std::string(57, 'd') + "\xED\x95\x9C"},
    };
    auto* input = UI<UIClanChatEditBox>(Tag::UIClanChatEditBox);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sent.size());
        Press(Win().Get<pf::Widget>("ClanWarChatButton"));
        auto* box = input->Get<pf::TextInput>("EditBox");
        EXPECT_EQ(box->getText(), "") << "each showing starts empty";
        box->keyboardTyped(c.typed);
        box->keyboardReturn();
        Press(input->Get<pf::Widget>("OKButton"));
        const std::vector<Bytes> bodies = Sent(202);
        ASSERT_EQ(bodies.size(), 1u);
        ASSERT_EQ(bodies[0].size(), 2u + 4u + 61u);
        // The text starts after the opcode, the sub-command and the four bytes of the sender's
        // number.
        const std::string field(bodies[0].begin() + 6, bodies[0].end());
        // With at most 60 bytes of text, the 61-byte field ends in at least one zero.
        EXPECT_EQ(field, c.sent + std::string(61 - c.sent.size(), '\0'));
    }
}

} // namespace
