// Parties in the town as the player meets them: the invitation panels' buttons, the party panel that
// drops in, leaving, the party's end, and the party state restored when the town is entered again.
#include "town/TownMsgFixture.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "UI/Foundation/Event/UIEventTypes.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Larger than 255, so its bytes in a message differ: 901 is 3 * 256 + 133. An order mixed up in
// PartyJoin or JoinRoom would show.
constexpr unsigned int kInviter = 901;
// Differs from the inviter so that a test can tell which of the two ends up as the party's master.
constexpr unsigned int kOtherMaster = 900;
constexpr int kInvitationTag = 1000;
constexpr int kRoomInvitationTag = 25;
constexpr int kPartyPanelTag = 1001;

// Records the calls that hide the profile and bring it back, so the tests can count them.
class PartyHUD : public SpyHUD
{
public:
    void ShowProfile() override { Rec("HUD.ShowProfile"); }
    void HideProfile() override { Rec("HUD.HideProfile"); }
};

class TownPartyTest : public TownMsgFixture
{
public:
    void PutHUD() override { Put<PartyHUD>(Tag::UILobbyHUD); }

    void SetUp() override
    {
        // The waiting and friends windows are replaced before the base set-up, as their shake and
        // show calls are what the tests observe.
        Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
        Put<SpyLeagueWaiting>(Tag::UILeagueMatchWaiting);
        Put<SpyFriend>(Tag::UIPopupLobbyFriend);
        TownMsgFixture::SetUp();
        MyClientData& me = *Common::GetMyClientData();
        std::strcpy(me.szNickname, "Me");
        me.btCountry = 7;
        me.stGuild.uGuildNo = 44;
        Cloud::GUIData::SetSelectedCharacterIndex(3);
        // These three numbers are global and survive a change of scene. Zero means no party and no
        // invitation; an old value would make SetPartyInfo restore a party nobody set up.
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        Cloud::GameData::SetFriendRoomInviteUserSequence(0);
        // Emptied last, so that messages and calls made during the set-up do not count in a test.
        sent.Take();
        Calls().clear();
    }
    void TearDown() override
    {
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        Cloud::GameData::SetFriendRoomInviteUserSequence(0);
        Cloud::MapData::SetGameScene(nullptr);
        TownMsgFixture::TearDown();
    }

    // An invitation panel as the dispatcher leaves it on screen: the kind as its user data, its
    // accept and reject buttons.
    struct Invitation
    {
        pf::NineSliceImage* panel = nullptr;
        pf::Button* accept = nullptr;
        pf::Button* reject = nullptr;
    };
    // Finds the panel by its tag and builds it only the first time, as several cases in one test
    // share the town. The callbacks, the kind and the visibility are set on each call, since
    // accepting hides the panel again.
    Invitation PutInvitation(int tag, std::intptr_t kind, pf::Widget::TouchCallback accept,
                             pf::Widget::TouchCallback reject)
    {
        Invitation i;
        i.panel = dynamic_cast<pf::NineSliceImage*>(town->getChildByTag(tag));
        if (i.panel == nullptr)
        {
            i.panel = pf::NineSliceImage::create();
            i.panel->setContentSize(pf::Extent2{400, 100});
            town->addChild(i.panel, 20000, tag);
            for (int b = 0; b < 2; ++b)
            {
                // Accept gets tag 100 at x = 310 and reject tag 101 at x = 380. With a width of 70
                // they touch but do not overlap, so a click at the centre of one reaches that one.
                pf::Button* button = pf::Button::create();
                button->setContentSize(pf::Extent2{70, 44});
                button->setPosition(pf::Float2{b == 0 ? 310.0f : 380.0f, 50.0f});
                i.panel->addChild(button, 0, 100 + b);
            }
        }
        i.accept = dynamic_cast<pf::Button*>(i.panel->getChildByTag(100));
        i.reject = dynamic_cast<pf::Button*>(i.panel->getChildByTag(101));
        i.accept->addTouchEventListener(std::move(accept));
        i.reject->addTouchEventListener(std::move(reject));
        // The kind is a number stored in the pointer itself. It must be cast back to an integer
        // and never dereferenced.
        i.panel->setUserData(reinterpret_cast<void*>(kind));
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        // Anchored at its top middle and placed at the visible height, the panel hangs down from
        // the upper edge with both buttons on screen, where a click can hit them.
        i.panel->setAnchorPoint(pf::Float2{0.5f, 1.0f});
        i.panel->setPosition(visible.width / 2, visible.height);
        i.panel->setVisible(true);
        return i;
    }
    // A party invitation of that kind from the inviter (what message 79 leaves).
    Invitation PartyInvitation(std::intptr_t kind)
    {
        // Accepting takes the party's master from this number, not from the panel, so it has to be
        // set along with it.
        Cloud::GameData::SetPartyInviteUserSequence(kInviter);
        using namespace std::placeholders;
        return PutInvitation(kInvitationTag, kind, std::bind(&TownScene::menuToTeamOKCallback, town, _1, _2),
                             std::bind(&TownScene::menuToTeamCancelCallback, town, _1, _2));
    }
    // A friend-room invitation from the room owner (what message 76 leaves).
    Invitation RoomInvitation()
    {
        // Kept apart from the party inviter: the room join is built from this number.
        Cloud::GameData::SetFriendRoomInviteUserSequence(kInviter);
        using namespace std::placeholders;
        return PutInvitation(kRoomInvitationTag, 0, std::bind(&TownScene::menuInviteOKCallback, town, _1, _2),
                             std::bind(&TownScene::menuInviteCancelCallback, town, _1, _2));
    }

    // Null until a party panel has been created; afterwards the panel stays a child of the town
    // and is only hidden.
    pf::NineSliceImage* PartyPanel() const
    {
        return dynamic_cast<pf::NineSliceImage*>(town->getChildByTag(kPartyPanelTag));
    }
    // False also when there is no panel or no such part, so an expected false does not prove that
    // the part exists.
    bool PanelPartShown(int tag) const
    {
        pf::SceneNode* part = PartyPanel() ? PartyPanel()->getChildByTag(tag) : nullptr;
        return part != nullptr && part->isVisible();
    }
    // Returns the first button among the panel's children, because the leave button is found by
    // its type and not by a tag.
    pf::Button* LeaveButton() const
    {
        if (PartyPanel() != nullptr)
            for (pf::SceneNode* child : PartyPanel()->getChildren())
                if (auto* button = dynamic_cast<pf::Button*>(child))
                    return button;
        return nullptr;
    }
    int PanelCount() const
    {
        int n = 0;
        for (pf::SceneNode* child : town->getChildren())
            n += child->getTag() == kPartyPanelTag ? 1 : 0;
        return n;
    }
    // The window is created if needed and then shown. A failed assertion here leaves only this
    // helper, not the test that called it.
    void ShowWindow(Tag tag)
    {
        mediator->EnsureUI(tag);
        mediator->GetValidUI<IUserInterface>(tag)->Show(false);
        ASSERT_TRUE(mediator->IsDisplayed(tag));
    }
    // Opcode 83 and the master's number with its low byte first: 901 becomes 133, 3, 0, 0. Only
    // the lower two bytes are filled in, so the number must stay below 65536. The 3 behind it
    // matches the character index chosen in SetUp.
    static Bytes PartyJoin(unsigned int master)
    {
        return {83, std::uint8_t(master), std::uint8_t(master >> 8), 0, 0, 3, 0};
    }
    static Bytes JoinRoom() { return {60, 3, 1, std::uint8_t(kInviter), std::uint8_t(kInviter >> 8), 0, 0}; }
    // The middle of the visible upper edge, with the origin added because the visible area need
    // not start at 0.
    pf::Float2 Top() const
    {
        const pf::Extent2 size = pf::Stage::Get().getVisibleSize();
        const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
        return pf::Float2{origin.x + size.width / 2, origin.y + size.height};
    }
};

// ---- Accepting a party invitation ----

TEST_F(TownPartyTest, AcceptingDropsThePartyPanelInWithTheKindsIconsAndJoins)
{
    const struct
    {
        std::intptr_t kind;
        bool defaultIcon, kindOneIcon, bombIcon;
    } cases[] = {
        {0, true, false, false}, {1, false, true, false}, {4, false, false, true}, {2, true, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        ShowWindow(Tag::UIPopupLobbyFriend);
        Invitation invitation = PartyInvitation(c.kind);
        rig.Click(invitation.accept);

        EXPECT_FALSE(invitation.panel->isVisible());
        EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupLobbyFriend)) << "the open popups close";
        pf::NineSliceImage* panel = PartyPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // The same order as the invitation, which puts the panel above the town's ordinary
        // children.
        EXPECT_EQ(panel->getLocalZOrder(), 20000);
        EXPECT_EQ(panel->getContentSize(), pf::Extent2(400, 100));
        EXPECT_EQ(panel->getAnchorPoint(), pf::Float2(0.5f, 1.0f));
        EXPECT_EQ(panel->getOpacity(), 200);
        EXPECT_EQ(PanelPartShown(0), c.defaultIcon);
        EXPECT_EQ(PanelPartShown(1), c.kindOneIcon);
        EXPECT_EQ(PanelPartShown(7), c.bombIcon);
        EXPECT_EQ(PanelPartShown(8), c.bombIcon);
        EXPECT_TRUE(PanelPartShown(2)) << "the waiting spinner";
        if (c.bombIcon)
        {
            EXPECT_EQ(dynamic_cast<pf::Label*>(panel->getChildByTag(8))->getString(), "0 / 10");
            // The waiting count reaches the panel while no waiting or friends window shows.
            mediator->Notify(BombModeWaitingEvent::BombWaitingUserCount, pf::Variant(std::uint32_t{3}));
            EXPECT_EQ(dynamic_cast<pf::Label*>(panel->getChildByTag(8))->getString(), "3 / 10");
        }
        // Dropped in from just above the screen, resting at its top edge after 2 s.
        EXPECT_FLOAT_EQ(panel->getPosition().y, Top().y + 100.0f);
        rig.AdvanceTime(2.1f);
        EXPECT_NEAR(panel->getPosition().x, Top().x, 0.01f);
        EXPECT_NEAR(panel->getPosition().y, Top().y, 0.01f);

        EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kInviter);
        // One join and nothing else; taking the list also empties it for the next kind.
        EXPECT_EQ(sent.Take(), std::vector<Bytes>{PartyJoin(kInviter)});
        // A party member waits: the town's actions are refused meanwhile.
        EXPECT_TRUE(mediator->IsMessageOn());
        // Ends the drop so that a leftover action cannot move the panel when the next case places
        // it again.
        panel->stopAllActions();
    }
    // Four invitations were accepted, yet there is one panel: it is reused, not stacked.
    EXPECT_EQ(PanelCount(), 1);
}

// A player waiting for a match may not join a party. The click only draws attention to the waiting
// window, and because the invitation stays up it can be accepted after leaving the queue.
TEST_F(TownPartyTest, AcceptingWhileQueuedShakesTheWaitingWindowAndKeepsTheInvitation)
{
    const struct
    {
        Tag window;
        const char* shake;
    } cases[] = {{Tag::UIBombModeWaiting, "Bomb.ShakeWaitingIcon"},
                 {Tag::UILeagueMatchWaiting, "League.ShakeWaitingIcon"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shake);
        ShowWindow(c.window);
        Calls().clear();
        Invitation invitation = PartyInvitation(4);
        rig.Click(invitation.accept);
        EXPECT_EQ(Count(c.shake), 1);
        EXPECT_TRUE(invitation.panel->isVisible());
        EXPECT_TRUE(mediator->IsDisplayed(c.window)) << "the player stays queued";
        EXPECT_EQ(PartyPanel(), nullptr);
        EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), 0u);
        EXPECT_TRUE(sent.Take().empty());
        // Otherwise the first window would still count as queued while the second is tested.
        mediator->GetValidUI<IUserInterface>(c.window)->Hide();
    }
}

TEST_F(TownPartyTest, RejectingHidesTheInvitationAndForgetsTheInviter)
{
    Invitation invitation = PartyInvitation(0);
    // The length is taken first because the list of effects already holds sounds from before the
    // click.
    const std::size_t sounds = rig.Audio().Effects().size();
    rig.Click(invitation.reject);
    ASSERT_EQ(rig.Audio().Effects().size(), sounds + 1);
    EXPECT_EQ(rig.Audio().Effects().back().file, "button.ogg");
    EXPECT_FALSE(invitation.panel->isVisible());
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
    EXPECT_EQ(Count("HUD.ShowProfile"), 1);
    EXPECT_TRUE(sent.Take().empty());
}

// No panel was put up, so there is nothing to hide. The inviter's number is cleared all the same,
// but the profile is not brought back, as it was never replaced by an invitation.
TEST_F(TownPartyTest, ABattleStartWithoutAnInvitationOnlyForgetsTheInviter)
{
    Cloud::GameData::SetPartyInviteUserSequence(kInviter);
    town->ProcessRejectToTeamInvite();
    EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
    EXPECT_EQ(Count("HUD.ShowProfile"), 0);
}

// ---- Waiting in the party ----

TEST_F(TownPartyTest, LeavingTwiceSendsTwiceButBringsTheProfileBackOnce)
{
    rig.Click(PartyInvitation(0).accept);
    // Throws away the join message, so that what is read at the end comes from leaving alone.
    sent.Take();
    Calls().clear();
    pf::Button* leave = LeaveButton();
    ASSERT_NE(leave, nullptr);
    rig.Click(leave);
    EXPECT_FALSE(PartyPanel()->isVisible());
    EXPECT_EQ(Count("HUD.ShowProfile"), 1);
    EXPECT_FALSE(mediator->IsMessageOn());
    // Pressed again while the panel is already gone (a second tap as it hides).
    town->menuToTeamLeaveCallback(leave, pf::Widget::TouchEventType::Ended);
    // The profile returns only when the panel was still visible; a second press finds it hidden
    // and adds nothing to the count.
    EXPECT_EQ(Count("HUD.ShowProfile"), 1);
    // The leave message does not depend on the panel, so each press sends one.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Bytes{85}, Bytes{85}}));
}

TEST_F(TownPartyTest, TheMastersPartyBreakHidesThePanel)
{
    rig.Click(PartyInvitation(0).accept);
    Calls().clear();
    testsupport::PacketWriter w;
    // The message names the master whose party ends, and here that is the inviter who was
    // accepted.
    w.U8(81).U32(kInviter);
    Receive(w);
    EXPECT_FALSE(PartyPanel()->isVisible());
    EXPECT_EQ(Count("HUD.ShowProfile"), 1);
    EXPECT_FALSE(mediator->IsMessageOn());
}

// ---- Back in the town ----

TEST_F(TownPartyTest, TheTownEnteredAgainRestoresThePartyByItsMaster)
{
    // No party: nothing.
    town->SetPartyInfo();
    EXPECT_EQ(PartyPanel(), nullptr);
    EXPECT_TRUE(Calls().empty());

    // The local player leads: the friends window opens for the party, no panel.
    Cloud::GameData::SetPartyMasterUserSequence(kMe);
    // With the local player's own number as the master, the party is run from the friends window,
    // so the waiting panel for members must not appear.
    town->SetPartyInfo();
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupLobbyFriend));
    EXPECT_EQ(PartyPanel(), nullptr);
    // Closed before the next stage, so that the window does not influence how the panel is
    // restored.
    mediator->Hide(Tag::UIPopupLobbyFriend);

    // Another leads and a new invitation waits: the panel, and the inviter as the master.
    Cloud::GameData::SetPartyMasterUserSequence(kOtherMaster);
    Cloud::GameData::SetPartyInviteUserSequence(kInviter);
    town->SetPartyInfo();
    EXPECT_EQ(Count("HUD.HideProfile"), 1);
    ASSERT_NE(PartyPanel(), nullptr);
    EXPECT_TRUE(PartyPanel()->isVisible());
    EXPECT_TRUE(PanelPartShown(0));
    EXPECT_FALSE(PanelPartShown(8));
    // The waiting inviter, 901, replaces the former master, 900.
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kInviter);
    // Restoring is purely local: the server is not asked to join again.
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(TownPartyTest, AfterAMatchTheMasterIsKeptAndItsPartyBreakStillEndsThePanel)
{
    rig.Click(PartyInvitation(0).accept);
    ASSERT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kInviter);
    // The match starts (the invitation is forgotten), ends, and the town is entered again.
    town->ProcessRejectToTeamInvite();
    // Hidden by hand so that the check after SetPartyInfo proves the panel was shown again.
    PartyPanel()->setVisible(false);
    town->SetPartyInfo();
    EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), kInviter);
    EXPECT_TRUE(PartyPanel()->isVisible());

    testsupport::PacketWriter w;
    w.U8(81).U32(kInviter);
    Receive(w);
    EXPECT_FALSE(PartyPanel()->isVisible());
    EXPECT_FALSE(mediator->IsMessageOn());
}

// ---- The friend-room invitation ----

TEST_F(TownPartyTest, AcceptingARoomInvitationJoinsTheRoomLeavingAPartyFirst)
{
    const struct
    {
        const char* name;
        bool friendsShown;
        unsigned int otherMember;
        std::vector<Bytes> sent;
    } cases[] = {
        {"alone", false, 0, {JoinRoom()}},
        {"party, friends window closed", false, 33, {JoinRoom()}},
        {"alone in the friends window", true, 0, {JoinRoom()}},
        {"party in the friends window", true, 33, {Bytes{86}, JoinRoom()}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        // All slots are emptied first, because a member kept from the case before would make a
        // lone player look like part of a party.
        for (PartyMember& slot : me.stParty)
            slot = PartyMember{};
        me.stParty[0] = PartyMember{kMe, 1, "Me", 7, 44, 0};
        // The second member sits in slot 2 with slot 1 left empty, so a search that stops at the
        // first gap would miss it.
        if (c.otherMember != 0)
            me.stParty[2] = PartyMember{c.otherMember, 1, "Mika", 4, 9, 2};
        if (c.friendsShown)
            ShowWindow(Tag::UIPopupLobbyFriend);
        // Accepting sets the stage type to 1; it is put back so that the check below shows a fresh
        // change in each case.
        Cloud::MapData::SetStageType(0);
        Invitation invitation = RoomInvitation();
        rig.Click(invitation.accept);

        EXPECT_FALSE(invitation.panel->isVisible());
        EXPECT_EQ(sent.Take(), c.sent);
        EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
        const bool dissolved = c.friendsShown && c.otherMember != 0;
        // Dissolving clears the other member's slot, while the local player's own entry in slot 0
        // must survive with its name, country and guild.
        EXPECT_EQ(me.stParty[2].uUserSeq, dissolved ? 0u : c.otherMember);
        EXPECT_EQ(me.stParty[0].uUserSeq, kMe);
        EXPECT_EQ(me.stParty[0].btFlag, 1);
        EXPECT_STREQ(me.stParty[0].szNickname, "Me");
        EXPECT_EQ(me.stParty[0].btCountry, 7);
        EXPECT_EQ(me.stParty[0].uGuildNo, 44u);
        mediator->Hide(Tag::UIPopupLobbyFriend);
    }
}

TEST_F(TownPartyTest, ARoomInvitationAcceptedDuringABattleOnlyHides)
{
    // The reference keeps the scene alive for the whole test; the map data is only given the bare
    // pointer.
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::MapData::SetGameScene(battle.get());
    Invitation invitation = RoomInvitation();
    // Called directly instead of clicked, so that the battle check is reached whatever the scene
    // does with touches.
    town->menuInviteOKCallback(invitation.accept, pf::Widget::TouchEventType::Ended);
    // Withdrawn before the scene is released at the end of the test, so that no dangling pointer
    // stays in the global map data.
    Cloud::MapData::SetGameScene(nullptr);
    EXPECT_FALSE(invitation.panel->isVisible());
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(Cloud::MapData::GetStageType(), 0);
}

TEST_F(TownPartyTest, RejectingARoomInvitationSendsNothing)
{
    Invitation invitation = RoomInvitation();
    rig.Click(invitation.reject);
    EXPECT_FALSE(invitation.panel->isVisible());
    EXPECT_EQ(Count("HUD.ShowProfile"), 1);
    EXPECT_TRUE(sent.Take().empty());
    // Still the value from the set-up, whereas accepting would have changed it to 1.
    EXPECT_EQ(Cloud::MapData::GetStageType(), 0);
}

} // namespace
