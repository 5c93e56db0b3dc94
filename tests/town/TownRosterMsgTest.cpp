// The town's roster messages as the game server sends them, through the title's receiver into the
// town: the user lists with their toys and motions, one user entering, the figures of players away in
// a match, nickname changes, deaths counted, slot changes and the score list.
#include "town/TownMsgFixture.h"

#include "support/PacketWriter.h"

#include "App/FrameworkScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/InteractionSystem.h"
#include "Title/LobbyScene.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UITownInteraction.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

constexpr unsigned int kMe = TownMsgFixture::kMe;
// The toy numbers line up with the toy bits of a listed record: 1 shifted left by 2 gives bit 4
// for the balloon, and by 3 gives bit 8 for the pogo stick.
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);

// One user as the lists 4 and 7 carry it; the defaults are a plain standing player.
struct Listed
{
    std::uint32_t seq = 0;
    // Kind 1 is a player; the slot test uses 2 for a bot. A custom team of 255 arrives as -1,
    // because the town keeps that byte signed.
    std::uint8_t kind = 1, team = 0, customTeam = 0, hero = 2, country = 7;
    std::uint32_t clan = 0;
    std::string clanName;
    std::uint8_t medal = 0;
    std::string nickname = "walker";
    std::uint8_t order = 0;
    std::uint32_t booster = 0, kills2 = 0, deaths2 = 0, assists2 = 0, exp = 0, kills = 0, deaths = 0,
                  assists = 0;
    std::uint8_t leagueGrade = 0;
    // Signed on purpose: a listed user with -1 here is hidden, which an unsigned field could not
    // express.
    std::int16_t hp = 100, barrier = 0;
    pf::Float3 position{10, 0, 20}, facing{0, 0, 1};
    float stickX = 0, stickY = 0;
    // The launch values default to something other than zero, so a test can tell a jump that was
    // cleared for the local player from one that was never sent.
    pf::Float3 jump{1, 2, 3};
    float jumpTime = 0.5f, fourth = 4.0f;
    std::uint32_t state = 0;
    std::uint8_t toys = 0;
    // Sent only when bit 4 of the toys is set. The bytes from the highest down are red, green,
    // blue and opacity, so 0x10203099 is colour 10 20 30 with opacity 99, all in hex.
    std::uint32_t balloonLook = 0;
};

// Lets the free writer functions below use the fixture's vector format, so the tests and the
// fixture cannot drift apart in how a position is laid out.
void F3(PacketWriter& w, const pf::Float3& v)
{
    TownMsgFixture::F3(w, v);
}

// Writes the fields strictly in the order the receiver reads them. The format carries no tags or
// lengths, so adding, dropping or resizing one field shifts whatever follows, including the next
// user's record. The literal numbers stand for fields that Listed does not expose; several of them
// are checked by value in the list test, so change both together.
void WriteListed(PacketWriter& w, const Listed& u)
{
    // These ten bytes are what the receiver needs before the user exists. Behind the opcode and
    // the count that makes 12 bytes, the threshold the truncation sweep uses for list 4.
    w.U32(u.seq).U8(u.kind).U8(u.team).U8(u.customTeam).U8(0).U8(u.hero).U8(u.country);
    // A fixed text takes 37 bytes whatever its length, so an empty name still keeps the later
    // fields in place. The 5 and 6 come back as the two guild bytes.
    w.U32(u.clan).U8(1).FixedText(u.clanName, 37).U8(5).U8(6).U8(u.medal);
    w.FixedText(u.nickname, 37).U8(u.order);
    w.U32(u.booster).U32(u.kills2).U32(u.deaths2).U32(u.assists2).U32(u.exp);
    w.U32(u.kills).U32(u.deaths).U32(u.assists);
    // The closing 3 is expected as the armor bits.
    w.U8(u.leagueGrade).I16(u.hp).I16(u.barrier).U8(3);
    // Two weapons, each as its number, loaded shots and spare ammunition: weapon 4 with 30 and 90,
    // then weapon 5 with 12 and 24.
    w.U8(4).U8(30).U8(90).U8(5).U8(12).U8(24);
    // Ten zero bytes in two runs of five. They must be present even though no test looks at them,
    // since the fields behind them are found by position alone.
    for (int i = 0; i < 5; ++i)
        w.U8(0);
    for (int i = 0; i < 5; ++i)
        w.U8(0);
    w.U8(2);
    // Each of the nine throw counts equals its own index, so finding 8 in the last one shows that
    // the whole run was read in order and at the right width.
    for (int i = 0; i < 9; ++i)
        w.U16(static_cast<std::uint16_t>(i));
    F3(w, u.position);
    F3(w, u.facing);
    w.F32(u.stickX).F32(u.stickY);
    F3(w, u.jump);
    w.F32(u.jumpTime).F32(u.fourth).U8(1).U32(u.state).F32(0).F32(0).U8(0).U8(u.toys);
    // The only optional part of the record. Its presence hangs on the toy byte just written, so
    // writer and receiver must test the same bit or the next record starts four bytes off.
    if (u.toys & 4)
        w.U32(u.balloonLook);
}

// Builds a whole list message; opcodes 4 and 7 share the layout and differ in what the town does
// afterwards. The count is a single byte, so 255 users is the limit: 256 would wrap to 0 and read
// as an empty list.
PacketWriter List(std::uint8_t opcode, const std::vector<Listed>& users)
{
    PacketWriter w;
    w.U8(opcode).U8(static_cast<std::uint8_t>(users.size()));
    for (const Listed& u : users)
        WriteListed(w, u);
    return w;
}

// One user entering (opcode 5).
struct Entering
{
    std::uint32_t seq = 0;
    std::uint8_t kind = 1, hero = 2;
    std::string nickname = "newcomer";
    // Slot 3, unlike the list's default of 0, so the enter test can see that the value came from
    // the message.
    std::uint8_t order = 3;
    std::uint32_t exp = 0;
    bool matchCounters = false;
    // Negative by default, which hides a listed user but not an entering one.
    std::int16_t hp = -1;
    // The height of 5 matters: the model is placed at it, while the move target is expected at
    // height 0.
    pf::Float3 position{30, 5, 40}, facing{1, 0, 0};
    std::uint32_t state = 0;
    // Seconds from now, not a point in time: with the game clock at 10 and a delay of 3 the user
    // respawns at 13.
    float respawnDelay = 3.0f;
    std::uint32_t killer = 77;
};

// Similar to a list record but not the same: there is one more byte between clan name and
// nickname, the match counters are optional, and the tail depends on the state instead of the
// toys. Do not merge it with WriteListed.
PacketWriter Enter(const Entering& u)
{
    PacketWriter w;
    // The opcode, the sequence and six single bytes make 11 bytes, after which the user exists in
    // the town even if the rest is cut off.
    w.U8(5).U32(u.seq).U8(u.kind).U8(1).U8(0).U8(0).U8(u.hero).U8(9);
    // The 4 just before the nickname is the medal the enter test expects.
    w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0).U8(4).FixedText(u.nickname, 37).U8(u.order);
    // The 8 behind the experience is the kill count the enter test expects. The last byte tells
    // the receiver whether four more counters follow.
    w.U32(u.exp).U32(8).U32(2).U32(1).U8(u.matchCounters ? 1 : 0);
    if (u.matchCounters)
        w.U32(50).U32(3).U32(1).U32(2);
    w.U8(0).I16(u.hp).I16(0);
    // The sum keeps the grouping of the list record visible: six weapon bytes, two runs of five
    // and the throw byte, 17 in all.
    for (int i = 0; i < 6 + 5 + 5 + 1; ++i)
        w.U8(0);
    for (int i = 0; i < 9; ++i)
        w.U16(0);
    F3(w, u.position);
    F3(w, u.facing);
    w.U32(u.state);
    // Either bit, dead or ice-locked, brings the respawn tail of delay, one byte and killer. With
    // any other state the message ends at the state itself.
    if (u.state & (16 | 8192))
        w.F32(u.respawnDelay).U8(1).U32(u.killer);
    return w;
}

class TownRosterMsgTest : public TownMsgFixture
{
public:
    // Delivers the message without its last drop bytes, which leaves the final field short.
    void ReceiveCut(const PacketWriter& w, std::size_t drop) { Receive(w, drop); }
    std::size_t UserCount() const { return Manager::User()->Size(); }
    // Reads the name as shown above the user's head, by way of model, plate and label. A missing
    // plate or label yields a text no test expects, so the comparison fails with a readable
    // message instead of a null access.
    static std::string NameLabel(const UserInfor& user)
    {
        pf::SceneNode* plate = user.pCharModel->getChildByTag(TownScene::kTagNamePlate);
        auto* label =
            plate ? dynamic_cast<pf::Label*>(plate->getChildByTag(TownScene::kTagNameLabel)) : nullptr;
        return label ? label->getString() : std::string("(no label)");
    }
    TownToyObject* ToyOn(const UserInfor& user, TAG_TOY kind) const { return Toy(user, kind); }
    // The town holds only the one user, with five deaths.
    void ClearUsersAndAdd(bool local)
    {
        town->ClearUsers();
        // Cleared by hand so that the shared pointer cannot outlive the user it named, which
        // matters most when the user added next is not the local one.
        UserInfoManager::MyClient = nullptr;
        UserInfor* u = AddTownUser(local ? kMe : 2002, local);
        // Five and zero are the starting points of the death checks: a counted death must give six
        // and one.
        u->uDeath = 5;
        u->uDeath2 = 0;
        // Set in both cases, so a user who is not local has a sequence that really differs from
        // the client's own.
        Common::GetMyClientData()->uUserSeq = kMe;
    }
};

// Neighbouring counters get different numbers, so two fields read in the wrong order fail here
// rather than pass by coincidence.
TEST_F(TownRosterMsgTest, ListStoresEveryFieldAndFindsTheLocalPlayer)
{
    Listed mine;
    mine.seq = kMe;
    mine.nickname = "me";
    Listed other;
    other.seq = 2002;
    other.kind = 1;
    other.team = 1;
    // All eight bits set, to show that the receiver reads the byte as signed.
    other.customTeam = 255;
    other.hero = 5;
    other.clan = 44;
    other.clanName = "Lanterns";
    other.medal = 3;
    // Left empty to reach the branch that fills in a default name; the label must then show the
    // same default.
    other.nickname = "";
    other.order = 6;
    other.booster = 12;
    other.kills2 = 4;
    other.deaths2 = 2;
    other.assists2 = 1;
    other.exp = 123456;
    other.kills = 40;
    other.deaths = 20;
    other.assists = 10;
    other.leagueGrade = 9;
    other.hp = 80;
    other.barrier = 15;
    other.position = pf::Float3{-30, 2, 12};
    other.facing = pf::Float3{1, 0, 0};
    other.stickX = 0.25f;
    other.stickY = -0.5f;
    Receive(List(4, {mine, other}));

    ASSERT_EQ(UserCount(), 2u);
    UserInfor* me = town->FindUser(kMe);
    UserInfor* u = town->FindUser(2002);
    ASSERT_NE(me, nullptr);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(UserInfoManager::MyClient, me);
    EXPECT_EQ(u->btTeam, 1);
    EXPECT_EQ(u->cCustomTeam, -1);
    EXPECT_EQ(u->btChar, 5);
    EXPECT_EQ(u->btCountry, 7);
    EXPECT_EQ(u->uGuildNo, 44u);
    EXPECT_STREQ(u->szGuildName, "Lanterns");
    EXPECT_EQ(u->btGuildByte[0], 5);
    EXPECT_EQ(u->btGuildByte[1], 6);
    EXPECT_EQ(u->btMedal, 3);
    EXPECT_STRNE(u->szNickname, "") << "an empty nickname gets the default";
    EXPECT_EQ(NameLabel(*u), u->szNickname);
    EXPECT_EQ(u->btOrder, 6);
    EXPECT_EQ(u->uGainExp, 12u);
    EXPECT_EQ(u->uKill2, 4u);
    EXPECT_EQ(u->uDeath2, 2u);
    EXPECT_EQ(u->uAssist2, 1u);
    EXPECT_EQ(u->uExp, 123456u);
    // The grade is not in the message. It is derived from the experience, so the expectation calls
    // the same function instead of repeating a number from its table.
    EXPECT_EQ(u->btGrade, UtilGrade::GetGrade(123456u));
    EXPECT_EQ(u->uKill, 40u);
    EXPECT_EQ(u->uDeath, 20u);
    EXPECT_EQ(u->uAssist, 10u);
    EXPECT_GT(u->fKillRatio, 0.0f);
    EXPECT_EQ(u->btGrade2, 9);
    EXPECT_EQ(u->sHP, 80);
    EXPECT_EQ(u->sBarrier, 15);
    EXPECT_EQ(u->btArmorBits, 3);
    EXPECT_EQ(u->btWeapon1, 4);
    EXPECT_EQ(u->btShotCount[0], 30);
    EXPECT_EQ(u->btSpareAmmo[0], 90);
    EXPECT_EQ(u->btWeapon2, 5);
    EXPECT_EQ(u->btThrow, 2);
    EXPECT_EQ(u->usThrowCount[8], 8);
    EXPECT_EQ(u->vPosition, (pf::Float3{-30, 2, 12}));
    EXPECT_EQ(u->pCharModel->getPosition3D(), (pf::Float3{-30, 2, 12}));
    EXPECT_FLOAT_EQ(u->fMoveInput[0], 0.25f);
    EXPECT_FLOAT_EQ(u->fMoveInput[1], -0.5f);
    // Only the local player's jump is forgotten.
    EXPECT_EQ(u->vLaunchVelocity, (pf::Float3{1, 2, 3}));
    EXPECT_FLOAT_EQ(u->fLaunchValue, 4.0f);
    // Both records carried the same launch values, so zeros here come from the receiver clearing
    // them for the local player and not from the message.
    EXPECT_EQ(me->vLaunchVelocity, pf::Float3{});
    EXPECT_FLOAT_EQ(me->fLaunchValue, 0.0f);
    EXPECT_FLOAT_EQ(me->fAirTime, 0.0f);
    EXPECT_TRUE(u->bLoaded);
    EXPECT_TRUE(me->bLoaded);
    // Users from a list count as having been there all along. Only the enter message stamps the
    // join time with the game clock.
    EXPECT_FLOAT_EQ(u->fJoinTime, 0.0f);
}

// An empty list still counts as a full replacement: the users go, and so must the pointer to the
// local player, which would otherwise dangle.
TEST_F(TownRosterMsgTest, CountZeroEmptiesTheTownAndSevenPlacesTheCamera)
{
    for (std::uint8_t opcode : {4, 7})
    {
        SCOPED_TRACE(int(opcode));
        UserInfor* me = AddLocalPlayer(kMe);
        AddTownUser(2002, false);
        // Put back on each pass so that the final comparison shows what this opcode did: after 4
        // the camera is still this one, after 7 it is another.
        Cloud::CameraData::SetCamera(camera);
        Receive(List(opcode, {}));
        EXPECT_EQ(UserCount(), 0u);
        EXPECT_EQ(UserInfoManager::MyClient, nullptr);
        EXPECT_EQ(Cloud::CameraData::GetCamera() != camera, opcode == 7) << "a new normal camera";
        (void)me;
    }
}

TEST_F(TownRosterMsgTest, SevenPutsTheCameraBehindTheLocalPlayerOnlyWhenReadToTheEnd)
{
    Listed mine;
    mine.seq = kMe;
    Listed other;
    other.seq = 2002;
    const PacketWriter whole = List(7, {mine, other});
    // With no toys the record ends in its toy byte, so one missing byte hits the last field of the
    // second user. The first user is already complete by then.
    ReceiveCut(whole, 1);
    EXPECT_EQ(Cloud::CameraData::GetCamera(), camera) << "a list cut short places no camera";
    UserInfor* cut = town->FindUser(2002);
    ASSERT_NE(cut, nullptr);
    // The user is entered before the record is read to its end, so he can be found but stays
    // marked as not loaded. Code that walks the users has to expect such half-read entries.
    EXPECT_FALSE(cut->bLoaded);
    EXPECT_TRUE(town->FindUser(kMe)->bLoaded);

    // The same message in full must recover from the cut one: the list replaces the half-read user
    // with a loaded one, and only now is the camera placed.
    Receive(whole);
    EXPECT_NE(Cloud::CameraData::GetCamera(), camera);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), town->FindUser(kMe));
    EXPECT_TRUE(town->FindUser(2002)->bLoaded);
}

TEST_F(TownRosterMsgTest, ToyBitsDecideWhatFollowsARecord)
{
    struct Case
    {
        std::uint8_t toys;
        bool balloon, pogo;
    };
    // Bit 2 belongs to neither toy checked here and adds no bytes. Of these values only 4 brings a
    // look behind it; 8 starts the pogo stick from the bit alone.
    const Case cases[] = {{0, false, false}, {2, false, false}, {4, true, false}, {8, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.toys));
        Listed rider;
        rider.seq = 2002;
        rider.toys = c.toys;
        // Set in each case but written only for bit 4. A receiver that took a look for the other
        // bits would eat the first four bytes of the next record.
        rider.balloonLook = 0x10203099u;
        Listed next;
        next.seq = 3003;
        next.nickname = "after";
        Receive(List(4, {rider, next}));
        ASSERT_EQ(UserCount(), 2u);
        UserInfor* u = town->FindUser(2002);
        UserInfor* n = town->FindUser(3003);
        ASSERT_NE(n, nullptr) << "the record after the rider is read where it starts";
        EXPECT_STREQ(n->szNickname, "after");
        EXPECT_TRUE(n->bLoaded);
        EXPECT_TRUE(u->bLoaded);
        EXPECT_EQ(UtilChar::IsToyState(*u, kBalloon), c.balloon);
        // Checked along with the balloon in each case, so a bit that starts the wrong toy, or
        // both, is caught.
        EXPECT_EQ(UtilChar::IsToyState(*u, kPogo), c.pogo);
        if (c.balloon)
        {
            TownToyObject* balloon = ToyOn(*u, kBalloon);
            ASSERT_NE(balloon->GetMesh(), nullptr);
            EXPECT_TRUE(balloon->GetMesh()->isVisible());
            EXPECT_EQ(balloon->GetMesh()->getColor(), (pf::Rgb8{0x10, 0x20, 0x30}));
            EXPECT_EQ(balloon->GetMesh()->getOpacity(), 0x99);
            EXPECT_EQ(MotionClip(*u), ClipFile(27, 0)) << "the balloon ride";
        }
        if (c.pogo)
        {
            EXPECT_EQ(MotionClip(*u), ClipFile(27, 1)) << "the pogo stick's idle";
        }
    }
}

// Listed again, the local player gets a new model with new toys: the HUD holds one button of each
// kind and one pair of camera sliders, and every button acts on the toy of the model he has now.
TEST_F(TownRosterMsgTest, ListedAgainTheLocalPlayersToyButtonsReachHisNewToys)
{
    // The HUD outlives the users, whereas the toys belong to the model that each list builds anew.
    // Anything a toy puts into the HUD therefore has to leave with it, or buttons pile up and act
    // on toys that are gone.
    auto* hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
    auto* list = hud->Get<pf::ListView>("ToyListView");
    ASSERT_NE(list, nullptr);
    // Counts direct children only, by type, because the sliders are of interest as a number and
    // not one by one.
    const auto sliders = [hud]
    {
        int count = 0;
        for (pf::SceneNode* child : hud->getChildren())
            count += dynamic_cast<pf::ValueSlider*>(child) != nullptr;
        return count;
    };
    // The selected hero owns the pogo stick: its button rides rather than offering it.
    Common::GetMyClientData()->btCurrentChar = 2;
    Common::GetMyClientData()->btHeroState[2] = TownToyObject::kPogoOwnedBit;
    Listed mine;
    mine.seq = kMe;
    Listed other;
    other.seq = 2002;
    // Seven twice shows that the same message may repeat, and the 4 after it shows that the other
    // list opcode cleans up just as well.
    for (std::uint8_t opcode : {7, 7, 4})
    {
        SCOPED_TRACE(int(opcode));
        Receive(List(opcode, {mine, other}));
        UserInfor* me = UserInfoManager::MyClient;
        ASSERT_NE(me, nullptr);
        ASSERT_EQ(list->getItems().size(), 3u);
        EXPECT_EQ(sliders(), 2);
        for (int kind = 1; kind <= 3; ++kind)
            EXPECT_EQ(list->getItem(kind - 1), ToyOn(*me, static_cast<TAG_TOY>(kind))->GetButton()) << kind;

        // Camera, balloon, pogo stick: a tap on each, as the player taps the list.
        const auto tap = [list](std::size_t at)
        {
            auto* button = dynamic_cast<pf::Button*>(list->getItem(static_cast<int>(at)));
            ASSERT_NE(button, nullptr);
            // A tap needs both events, the press and the release, sent as the widget would send
            // them.
            button->sendTouchEvent(pf::Widget::TouchEventType::Began);
            button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        };
        // The recorder is shared by the passes; without clearing it the counts below would grow
        // from one opcode to the next.
        Calls().clear();
        tap(0);
        EXPECT_EQ(Count("HUD.SetCameraMode(1)"), 1) << "the camera's self mode";
        tap(1);
        EXPECT_TRUE(UtilChar::IsToyState(*me, kBalloon));
        // The balloon ride has to end and the state be zeroed before the next tap, so that the
        // pogo stick starts from a standing player.
        town->OffMotionBalloon(me);
        me->uState = 0;
        tap(2);
        EXPECT_TRUE(UtilChar::IsToyState(*me, kPogo));
        EXPECT_EQ(Count("HUD.SetJumpingStickIcon(1)"), 1);
    }
}

// A user list replaces every user and a leave removes one: what the users put on the town's screen
// and into its event router goes with them.
TEST_F(TownRosterMsgTest, RepeatedListsAndVisitsLeaveTheNodesAndListenersOfTheFirst)
{
    // Walks the running scene with an explicit stack and counts each node once, the root included.
    // Leftovers are found wherever they hang, not only under the town.
    const auto nodes = []
    {
        std::size_t count = 0;
        std::vector<const pf::SceneNode*> open = {pf::Stage::Get().getRunningScene()};
        while (!open.empty())
        {
            const pf::SceneNode* node = open.back();
            open.pop_back();
            ++count;
            open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
        }
        return count;
    };
    Listed mine;
    mine.seq = kMe;
    Listed rider;
    rider.seq = 2002;
    rider.toys = 4;
    rider.balloonLook = 0x10203099u;
    Entering visitor;
    visitor.seq = 3003;
    visitor.hp = 100;
    // The leave message: opcode and sequence, five bytes.
    PacketWriter leave;
    leave.U8(47).U32(visitor.seq);

    Receive(List(7, {mine, rider}));
    // One frame runs before the first count and one before the last, so both are taken at the same
    // point of the frame and anything put off until then is done.
    rig.Advance();
    const std::size_t nodesAfterFirst = nodes();
    const std::size_t listenersAfterFirst = pf::EventRouter::Get().getListenerCount();
    // Ninety-nine more lists, odd passes sending 4 and even ones 7. A single node or listener left
    // behind per list would show as a difference of 99.
    for (int i = 1; i < 100; ++i)
        Receive(List(i % 2 == 0 ? 7 : 4, {mine, rider}));
    // Enter and leave in pairs bring the town back to two users each time, so the totals can be
    // compared exactly.
    for (int i = 0; i < 100; ++i)
    {
        Receive(Enter(visitor));
        Receive(leave);
    }
    rig.Advance();
    EXPECT_EQ(UserCount(), 2u);
    EXPECT_EQ(nodes(), nodesAfterFirst);
    EXPECT_EQ(pf::EventRouter::Get().getListenerCount(), listenersAfterFirst);
}

TEST_F(TownRosterMsgTest, NegativeHpHidesAListedUserOnly)
{
    Listed hidden;
    hidden.seq = 2002;
    // The same health is sent through both messages; only the list treats a negative value as a
    // reason to hide the model.
    hidden.hp = -1;
    Receive(List(4, {hidden}));
    UserInfor* u = town->FindUser(2002);
    ASSERT_NE(u, nullptr);
    EXPECT_FALSE(u->pCharModel->isVisible());

    Entering e;
    e.seq = 2002;
    e.hp = -1;
    // Entering with the sequence of the hidden user replaces him, so the visibility checked below
    // is that of a new model.
    Receive(Enter(e));
    u = town->FindUser(2002);
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(u->pCharModel->isVisible());
}

TEST_F(TownRosterMsgTest, ListedMotionsAreEntered)
{
    struct Case
    {
        std::uint32_t state;
        std::uint32_t held; // what the record holds afterwards
    };
    // The state goes out in the message and must come back unchanged once the motion has been
    // entered; 16 additionally has to show the lying clip.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {16, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Listed u;
        u.seq = 2002;
        u.state = c.state;
        Receive(List(4, {u}));
        UserInfor* user = town->FindUser(2002);
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->uState, c.held);
        if (c.state == 16)
        {
            EXPECT_EQ(MotionClip(*user), ClipFile(14, 5)) << "lies dead";
        }
    }
}

TEST_F(TownRosterMsgTest, EnterReplacesTheUserWithAStampedRecord)
{
    Cloud::GameData::SetGameTime(42.0f);
    AddTownUser(2002, false);
    UserInfor* before = town->FindUser(2002);
    // A value the message does not carry. Finding 8 afterwards proves that the old record was
    // replaced and not merely updated.
    before->uKill = 999;
    Entering e;
    e.seq = 2002;
    e.hp = 50;
    e.matchCounters = true;
    e.exp = 5000;
    Receive(Enter(e));
    ASSERT_EQ(UserCount(), 1u);
    UserInfor* u = town->FindUser(2002);
    ASSERT_NE(u, nullptr);
    EXPECT_FLOAT_EQ(u->fJoinTime, 42.0f);
    EXPECT_EQ(u->uKill, 8u);
    EXPECT_EQ(u->uGainExp, 50u);
    EXPECT_EQ(u->uKill2, 3u);
    EXPECT_EQ(u->btMedal, 4);
    EXPECT_EQ(u->btOrder, 3);
    EXPECT_EQ(u->btGrade, UtilGrade::GetGrade(5000u));
    EXPECT_STREQ(u->szNickname, "newcomer");
    EXPECT_EQ(NameLabel(*u), "newcomer");
    EXPECT_EQ(u->pCharModel->getPosition3D(), (pf::Float3{30, 5, 40}));
    // The target drops the height: position 30, 5, 40 gives 30, 0, 40, while the model itself
    // keeps its 5.
    EXPECT_EQ(u->vMoveTarget, (pf::Float3{30, 0, 40}));
    EXPECT_TRUE(u->bLoaded);
}

TEST_F(TownRosterMsgTest, EnterWithDeadOrIceLockedState)
{
    struct Case
    {
        std::uint32_t state;
        bool iceLocked;
    };
    // State 1 is the control case: it brings no tail, and its bit must not appear in the user's
    // state although a list would apply it.
    const Case cases[] = {{16, false}, {8192, true}, {1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        Cloud::GameData::SetGameTime(10.0f);
        Entering e;
        e.seq = 2002;
        e.state = c.state;
        e.respawnDelay = 3.0f;
        Receive(Enter(e));
        UserInfor* u = town->FindUser(2002);
        ASSERT_NE(u, nullptr);
        EXPECT_TRUE(u->bLoaded);
        EXPECT_EQ(u->uState & 16u, 0u) << "the dead motion is not entered";
        EXPECT_EQ((u->uState & 8192u) != 0, c.iceLocked);
        if (c.state & (16 | 8192))
        {
            // The clock of 10 plus the delay of 3.
            EXPECT_FLOAT_EQ(u->fRespawnTime, 13.0f);
            EXPECT_EQ(u->uKiller, 77u);
        }
        else
            EXPECT_EQ(u->uState, 0u) << "the state bits are not stored";
    }
}

TEST_F(TownRosterMsgTest, FiguresStandForPlayersAwayAndGoWhenTheyReturn)
{
    // The two vectors are position and rotation. The closing 5005 is the sequence read back from
    // the figure, so it also shows that the fields before it had the right widths.
    auto addDummy = [](std::uint32_t seq, const std::string& name, const pf::Float3& at)
    {
        PacketWriter w;
        w.U8(22).U32(seq).FixedText(name, 37).U8(3).U8(1);
        F3(w, at);
        F3(w, pf::Float3{0, 90, 0});
        for (int i = 0; i < 10; ++i)
            w.U8(0);
        w.U32(8).U8(4).U32(5005);
        return w;
    };
    auto removeDummy = [](std::uint32_t seq)
    {
        PacketWriter w;
        w.U8(23).U32(seq);
        return w;
    };
    AddTownUser(2002, false);
    PacketWriter leave;
    leave.U8(47).U32(2002);
    // The player has to leave first, since a figure stands for someone who is not in the town.
    Receive(leave);
    EXPECT_EQ(town->FindUser(2002), nullptr);

    Receive(addDummy(2002, "away", pf::Float3{5, 0, 6}));
    CCharDummy* figure = town->FindDummy(2002);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetNickName(), "away");
    EXPECT_EQ(figure->GetUserSeq(), 2002u);
    EXPECT_EQ(figure->GetOwnerUserSeq(), 2002u);
    EXPECT_EQ(figure->GetFMasterSequence(), 5005u);
    ASSERT_NE(figure->GetSprite3D(), nullptr);
    EXPECT_EQ(figure->GetSprite3D()->getPosition3D(), (pf::Float3{5, 0, 6}));
    EXPECT_EQ(figure->GetSprite3D()->getParent(), Cloud::MapData::GetLayer());
    // Counted with the figure in place. A refused second figure must leave this number alone, and
    // removal must lower it by exactly one.
    const std::size_t layerChildren = Cloud::MapData::GetLayer()->getChildren().size();

    // A second figure for the same player is dropped: the recorded one stays.
    Receive(addDummy(2002, "again", pf::Float3{50, 0, 60}));
    EXPECT_EQ(town->FindDummy(2002), figure);
    EXPECT_EQ(figure->GetNickName(), "away");
    // Keeping the old map entry is not enough: the sprite of the refused figure must not stay
    // behind on the map either.
    EXPECT_EQ(Cloud::MapData::GetLayer()->getChildren().size(), layerChildren);

    // Removing another player's figure changes nothing.
    Receive(removeDummy(3003));
    EXPECT_EQ(town->FindDummy(2002), figure);
    EXPECT_EQ(town->GetDummyMap().size(), 1u);

    Receive(removeDummy(2002));
    EXPECT_EQ(town->FindDummy(2002), nullptr);
    EXPECT_TRUE(town->GetDummyMap().empty());
    EXPECT_EQ(Cloud::MapData::GetLayer()->getChildren().size(), layerChildren - 1);
}

TEST_F(TownRosterMsgTest, NicknameChanges)
{
    UserInfor* u = AddTownUser(2002, false);
    // A known starting name, so that an unchanged name can be told from an empty or default one.
    std::strcpy(u->szNickname, "old");

    // Refused: the alert, nothing read behind the result.
    PacketWriter refused;
    // The name is sent along although the change is refused, to show that it is not applied.
    refused.U8(27).U32(2002).U8(0).FixedText("new", 37);
    Receive(refused);
    EXPECT_STREQ(u->szNickname, "old");
    EXPECT_NE(town->getChildByTag(AlertPopupUI::kRegistTag), nullptr);

    PacketWriter changed;
    changed.U8(27).U32(2002).U8(1).FixedText("renamed", 37);
    Receive(changed);
    EXPECT_STREQ(u->szNickname, "renamed");
    EXPECT_EQ(NameLabel(*u), "renamed");

    // Thirty-seven bytes without a zero: the copy ends at byte 36.
    const std::string full(37, 'n');
    PacketWriter unterminated;
    // Written raw because a fixed text would not give a field without a terminator. The record has
    // room for 36 characters and the closing zero.
    unterminated.U8(27).U32(2002).U8(1).Raw(full.data(), full.size());
    Receive(unterminated);
    EXPECT_EQ(std::string(u->szNickname), std::string(36, 'n'));

    // An unknown user: nothing read, nothing changed.
    PacketWriter stranger;
    stranger.U8(27).U32(9999).U8(1).FixedText("ghost", 37);
    Receive(stranger);
    EXPECT_EQ(std::string(u->szNickname), std::string(36, 'n'));
}

TEST_F(TownRosterMsgTest, DeathsCountedIntoTheCurrentHerosRecord)
{
    struct Case
    {
        std::uint8_t kind;
        bool counted;
        unsigned char stage;
        unsigned char hero;
        bool local;
        bool userCounts, recordCounts;
    };
    // Only kind 7 with the counted flag reaches the user. The client's own record additionally
    // needs stage 0, the local player and a hero from 1 to 28; heroes 0 and 29 lie just outside
    // and test both ends of that range.
    const Case cases[] = {
        {7, true, 0, 4, true, true, true},    {7, true, 1, 4, true, true, false},
        {7, false, 0, 4, true, false, false}, {6, true, 0, 4, true, false, false},
        {7, true, 0, 4, false, true, false},  {7, true, 0, 0, true, true, false},
        {7, true, 0, 29, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << int(c.kind) << " " << c.counted << " stage " << int(c.stage)
                                          << " hero " << int(c.hero) << " local " << c.local);
        // Starts each case from fresh client data, since a record counted in an earlier case would
        // otherwise still be there.
        Common::myClientData = MyClientData{};
        Common::GetMyClientData()->uUserSeq = kMe;
        Common::GetMyClientData()->btCurrentChar = c.hero;
        Cloud::MapData::SetStageType(c.stage);
        ClearUsersAndAdd(c.local);
        const MyClientData before = *Common::GetMyClientData();
        const std::uint32_t seq = c.local ? kMe : 2002;
        PacketWriter w;
        w.U8(39).U8(c.kind).U32(seq).U8(c.counted ? 1 : 0);
        Receive(w);
        UserInfor* u = town->FindUser(seq);
        EXPECT_EQ(u->uDeath, c.userCounts ? 6u : 5u);
        EXPECT_EQ(u->uDeath2, c.userCounts ? 1u : 0u);
        const MyClientData& after = *Common::GetMyClientData();
        // Looks at all 28 records, not just the expected one. Heroes count from 1 and records from
        // 0, so hero 4 may change record 3 and nothing else.
        for (int r = 0; r < 28; ++r)
            EXPECT_EQ(after.stRecord[r].uStatistic[1], (c.recordCounts && r == c.hero - 1) ? 1u : 0u) << r;
        // A record index out of range would write into neighbouring data, so the fields around the
        // records are compared with the copy taken before the message.
        EXPECT_EQ(std::memcmp(after.btHeroState, before.btHeroState, sizeof before.btHeroState), 0);
        EXPECT_EQ(after.btCurrentChar, c.hero);
    }
}

// The steps build on each other: each one starts from the slots the step before left, so they
// cannot be reordered or removed singly.
TEST_F(TownRosterMsgTest, SlotChanges)
{
    auto change = [](std::uint8_t a, std::uint8_t b)
    {
        PacketWriter w;
        w.U8(57).U8(a).U8(b).U8(0).U8(0);
        return w;
    };
    UserInfor* a = AddTownUser(2002, false);
    a->btOrder = 2;
    a->btTeam = 0;
    // Slot B empty: the user moves there, its team from B's parity.
    Receive(change(2, 5));
    EXPECT_EQ(a->btOrder, 5);
    EXPECT_EQ(a->btTeam, 1);

    // Both slots held by players: they exchange slot and team.
    UserInfor* b = AddTownUser(3003, false);
    b->btOrder = 8;
    b->btTeam = 0;
    // The first user holds slot 5 and team 1, the second slot 8 and team 0; afterwards they have
    // traded both values.
    Receive(change(5, 8));
    EXPECT_EQ(a->btOrder, 8);
    EXPECT_EQ(a->btTeam, 0);
    EXPECT_EQ(b->btOrder, 5);
    EXPECT_EQ(b->btTeam, 1);

    // B a bot: nothing.
    b->btUserType = 2;
    Receive(change(8, 5));
    EXPECT_EQ(a->btOrder, 8);
    EXPECT_EQ(b->btOrder, 5);

    // Slot A empty: nothing, whatever B holds.
    b->btUserType = 1;
    // Slot 11 is empty, so the player in slot 5 must not be pulled into it: a change moves from
    // the first slot to the second, not back.
    Receive(change(11, 5));
    EXPECT_EQ(b->btOrder, 5);
    EXPECT_EQ(b->btTeam, 1);
    Receive(change(11, 12));
    EXPECT_EQ(a->btOrder, 8);
    EXPECT_EQ(b->btOrder, 5);
}

TEST_F(TownRosterMsgTest, ScoreListSkipsUsersNotInTheTown)
{
    UserInfor* first = AddTownUser(2002, false);
    UserInfor* third = AddTownUser(4004, false);
    PacketWriter w;
    // Three entries of sequence, assists and score. The middle user is not in the town, but his 8
    // bytes still have to be read, or the third entry would start too early.
    w.U8(64).U8(3).U32(2002).U32(3).U32(30).U32(3003).U32(9).U32(90).U32(4004).U32(5).U32(50);
    Receive(w);
    EXPECT_EQ(first->uAssist2, 3u);
    EXPECT_EQ(first->uScore, 30u);
    EXPECT_EQ(third->uAssist2, 5u);
    EXPECT_EQ(third->uScore, 50u);
}

// The town accepts both messages without acting on them. The position sent differs from the stored
// one, so applying it would show, and the empty log proves that the opcodes are not reported as
// unknown.
TEST_F(TownRosterMsgTest, PositionAndCheckChangeNothing)
{
    UserInfor* u = AddTownUser(2002, false);
    u->vPosition = pf::Float3{1, 2, 3};
    PacketWriter position;
    position.U8(112).U32(2002).F32(50).F32(0).F32(50);
    PacketWriter check;
    check.U8(113).U32(2002);
    Receive(position);
    Receive(check);
    EXPECT_EQ(u->vPosition, (pf::Float3{1, 2, 3}));
    EXPECT_EQ(UserCount(), 1u);
    EXPECT_TRUE(rig.Log().Lines(pf::LogPriority::Warn, "TownScene").empty());
}

class SpyInteraction : public UITownInteraction
{
public:
    // Records the call instead of touching widgets, so the test can count refreshes without
    // building the menu.
    void RefreshNickName() override { Rec("Interaction.RefreshNickName"); }
};

class TownNicknameInteractionTest : public TownRosterMsgTest
{
public:
    void SetUp() override
    {
        // Registered before the base set-up, so the spy is already found under the tag when that
        // runs.
        Put<SpyInteraction>(Tag::UITownInteraction);
        TownRosterMsgTest::SetUp();
    }
    void TearDown() override
    {
        // The interaction still refers to a user of the town, so it is dropped before the base
        // class takes the town down.
        InteractionSystem::Clear();
        TownRosterMsgTest::TearDown();
    }
};

// The interaction menu shows the new name only when its interaction is with that user.
TEST_F(TownNicknameInteractionTest, MenuRefreshesTheNameOfItsTarget)
{
    AddTownUser(2002, false);
    AddTownUser(3003, false);
    InteractionSystem::InteractWith(*town->FindUser(2002));
    // The user who is not the target comes first and must cause no refresh, although his name
    // changes all the same.
    for (std::uint32_t seq : {3003u, 2002u})
    {
        SCOPED_TRACE(seq);
        Calls().clear();
        PacketWriter w;
        w.U8(27).U32(seq).U8(1).FixedText("renamed", 37);
        Receive(w);
        EXPECT_STREQ(town->FindUser(seq)->szNickname, "renamed");
        EXPECT_EQ(Count("Interaction.RefreshNickName"), seq == 2002 ? 1 : 0);
    }
}

// Each roster message whole, then every shorter prefix: one read error, and what was read before the
// short field stays applied.
TEST_F(TownRosterMsgTest, TruncationSweep)
{
    Listed first;
    first.seq = 2002;
    Listed second;
    second.seq = 3003;
    // Both bits at once, so the sweep also cuts inside the optional look at the very end of the
    // message.
    second.toys = 4 | 8;
    second.balloonLook = 0x11223344u;
    // The length up to the end of the first record, measured by writing it alone. From this cut on
    // the first user must be loaded, whatever happens to the second.
    const std::size_t firstEnd = List(4, {first}).Size();
    // The sweep hands its callbacks the base fixture. The cast holds because the sweep runs from
    // this test, whose class is TownRosterMsgTest.
    auto roster = [](TownDispatchFixture& f) -> TownRosterMsgTest&
    { return static_cast<TownRosterMsgTest&>(f); };
    auto clearTown = [](TownDispatchFixture& f)
    {
        f.town->ClearUsers();
        UserInfoManager::MyClient = nullptr;
        // List 7 swaps the camera, so the fixture's own goes back before each run, or the check
        // after a cut would see the change of an earlier run.
        Cloud::CameraData::SetCamera(f.camera);
    };
    // The map holds plain pointers, so each figure is released and then deleted here, and the map
    // is cleared only after the loop. Without this a leftover figure would make a cut message 22
    // look as if it had worked.
    auto dropFigures = [](TownDispatchFixture& f)
    {
        for (auto& entry : f.town->GetDummyMap())
        {
            entry.second->Release();
            delete entry.second;
        }
        f.town->GetDummyMap().clear();
    };
    PacketWriter figure;
    figure.U8(22).U32(2002).FixedText("away", 37).U8(3).U8(1);
    F3(figure, pf::Float3{5, 0, 6});
    F3(figure, pf::Float3{0, 90, 0});
    for (int i = 0; i < 10; ++i)
        figure.U8(0);
    figure.U32(8).U8(4).U32(5005);
    const std::vector<std::uint8_t> figureBytes = figure.Bytes();
    Entering dead;
    dead.seq = 2002;
    dead.state = 16;
    Entering counted;
    counted.seq = 2002;
    counted.matchCounters = true;
    PacketWriter renamed;
    renamed.U8(27).U32(2002).U8(1).FixedText("renamed", 37);
    PacketWriter refused;
    // Ends at the result byte: a refusal needs no name behind it, so this is the complete message
    // for the sweep.
    refused.U8(27).U32(2002).U8(0);
    PacketWriter death;
    death.U8(39).U8(7).U32(kMe).U8(1);
    PacketWriter leave;
    leave.U8(47).U32(2002);
    PacketWriter slot;
    slot.U8(57).U8(2).U8(5).U8(0).U8(0);
    PacketWriter scores;
    scores.U8(64).U8(2).U32(2002).U32(3).U32(30).U32(3003).U32(4).U32(40);
    PacketWriter removeFigure;
    removeFigure.U8(23).U32(2002);
    PacketWriter position;
    position.U8(112).U32(2002).F32(1).F32(2).F32(3);
    PacketWriter check;
    check.U8(113).U32(2002);
    auto withUser = [roster](TownDispatchFixture& f)
    {
        // Rebuilds the user for each run, as a rename, a leave or a slot change from the run
        // before would spoil the next check.
        TownRosterMsgTest& t = roster(f);
        t.town->ClearUsers();
        UserInfor* u = t.AddTownUser(2002, false);
        std::strcpy(u->szNickname, "old");
        u->btOrder = 2;
    };
    // Each entry holds a label, the whole message, the preparation and a check that gets the
    // number of bytes delivered. A null check leaves only what the sweep itself verifies.
    const towntest::SweepCase cases[] = {
        {"4", List(4, {first, second}).Bytes(), clearTown,
         [=](TownDispatchFixture& f, std::size_t cut)
         {
             UserInfor* u = f.town->FindUser(2002);
             EXPECT_EQ(u != nullptr, cut >= 12);
             if (u != nullptr)
             {
                 EXPECT_EQ(u->bLoaded, cut >= firstEnd);
             }
             UserInfor* rider = f.town->FindUser(3003);
             if (rider != nullptr)
             {
                 // The loaded mark comes last, after the balloon look, so only the uncut message
                 // sets it.
                 EXPECT_EQ(rider->bLoaded, cut == List(4, {first, second}).Size());
             }
         }},
        {"7", List(7, {first}).Bytes(), clearTown,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(Cloud::CameraData::GetCamera() != f.camera, cut == List(7, {Listed{}}).Size()); }},
        {"5 dead", Enter(dead).Bytes(), clearTown,
         [size = Enter(dead).Size()](TownDispatchFixture& f, std::size_t cut)
         {
             UserInfor* u = f.town->FindUser(2002);
             EXPECT_EQ(u != nullptr, cut >= 11);
             if (u != nullptr)
             {
                 // The dead state brings the respawn tail, and the user counts as loaded only once
                 // the killer has been read.
                 EXPECT_EQ(u->bLoaded, cut == size);
             }
         }},
        {"5 with counters", Enter(counted).Bytes(), clearTown, nullptr},
        {"22", figureBytes, dropFigures,
         [size = figureBytes.size()](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindDummy(2002) != nullptr, cut == size); }},
        {"23", removeFigure.Bytes(),
         [=](TownDispatchFixture& f)
         {
             dropFigures(f);
             // The figure to be removed is created through its own message, so there is something
             // to lose at each cut.
             f.Receive(figureBytes);
         },
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindDummy(2002) == nullptr, cut == 5); }},
        {"27 changed", renamed.Bytes(), withUser,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(std::string(f.town->FindUser(2002)->szNickname) == "renamed", cut == 43); }},
        {"27 refused", refused.Bytes(), withUser, nullptr},
        {"39", death.Bytes(),
         [roster](TownDispatchFixture& f)
         {
             f.town->ClearUsers();
             roster(f).ClearUsersAndAdd(true);
         },
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindUser(kMe)->uDeath, cut == 7 ? 6u : 5u); }},
        {"47", leave.Bytes(), withUser,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindUser(2002) == nullptr, cut == 5); }},
        {"57", slot.Bytes(), withUser,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindUser(2002)->btOrder, cut == 5 ? 5 : 2); }},
        {"64", scores.Bytes(), withUser,
         [](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(f.town->FindUser(2002)->uAssist2, cut >= 14 ? 3u : 0u); }},
        {"112", position.Bytes(), withUser, nullptr},
        {"113", check.Bytes(), withUser, nullptr},
    };
    for (const auto& c : cases)
        RunSweep(c);
}

} // namespace
