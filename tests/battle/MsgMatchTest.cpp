// The match-flow and mode-event messages through the battle dispatcher: the start, the end by server
// kind with its timed chain on the rig's clock, results and MVP scores, mode points, and every message
// cut short.
#include "MapViewFixture.h"

#include "Common/GameSessionData.h"
#include "Events/MissionMgr.h"
#include "Guide/GuideSystem.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Ranking/LeagueGrade.h"
#include "System/SystemShotLine.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UtilFunction/UtilGrade.h"
#include "support/PacketWriter.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "support/GuideState.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Net tags of the three server kinds. Feed delivers under kGameTag every time; the tag that
// SetSelectedNetTag stores is what picks the layout of message 70 after the event items.
constexpr int kGameTag = 2;
constexpr int kClanTag = 4;
constexpr int kLeagueTag = 8;
// Sequence number of the second user. The local player is number 7, as the result messages below
// show. That this equals kLeagueTag has no bearing, because tags and user numbers never share a
// field.
constexpr unsigned int kOther = 8;

// Gives the exact bit pattern of a float, so an expectation can tell two neighbouring values apart
// that print alike. The copy goes through memcpy because reading a float through an integer
// pointer is undefined in C++.
std::uint32_t Bits(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A match end on the default server without kill-mode targets: state, event items, next map and mode,
// total and hero rank.
Bytes DefaultEnd(std::uint8_t state, std::uint8_t nextMap, std::uint8_t nextMode)
{
    // Sixteen bytes: opcode, state, a 4-byte item count, next map, next mode and two 4-byte ranks.
    // The item count 2 and the ranks 120 and 7 are fixed here and the tests compare against them,
    // so changing one means changing those expectations too.
    return PacketWriter().U8(70).U8(state).I32(2).U8(nextMap).U8(nextMode).U32(120).U32(7).Bytes();
}

// Feeds hand-built messages to the scene as if the server had sent them, then reads the global
// game, map and account data back. The protected helpers look up what the end chain puts on the
// screen.
class MsgMatchTest : public MapViewFixture
{
protected:
    // The base set-up must run first: it makes the scene, the local player and the layer that the
    // lines below use.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Cloud::NetData::SetSelectedNetTag(kGameTag);
        // The current character and the first record carry the same number, 1, and the tests read
        // ranks, experience and grade from that stRecord[0].
        Common::GetMyClientData()->btCurrentChar = 1;
        Common::GetMyClientData()->stRecord[0].btChar = 1;
        other = &AddUser(kOther);
        GiveModel(*other, pf::Float3{5.0f, 0.0f, 0.0f});
        // The node hangs in the layer and is held here by a plain pointer. Tests that lend it to
        // the escort mode take it back with SetSnailModel(1, nullptr) before they finish.
        snail = Sprite3DMergeExtend::create();
        m_layer->addChild(snail);
    }

    void TearDown() override
    {
        // The offline test installs a lambda that refers to this fixture and to a local vector. It
        // has to be unhooked before either can be called into after its end.
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        testsupport::ResetGuide();
        if (MissionMgr::HasInstance())
            MissionMgr::Release();
        MapViewFixture::TearDown();
    }

    // Delivers the first length bytes. The pointer still leads to the whole buffer, so a cut
    // exists only in the length the receiver is told. The opcode is taken from message[0], hence a
    // message needs at least one byte.
    void Feed(const Bytes& message, std::size_t length)
    {
        scene->PacketReceiveProcess(kGameTag, reinterpret_cast<const char*>(message.data()),
                                    static_cast<int>(length), message[0], 1);
    }
    void Feed(const Bytes& message) { Feed(message, message.size()); }

    // Looked up by tag at each call, so the same expression gives null before the countdown is
    // added and the node afterwards.
    pf::SceneNode* EndCountdown() const { return scene->getChildByTag(UI::CountdownGameEnd::kTag); }

    // A layer that does not exist counts as not shown, so the check works before the first loading
    // screen is made.
    bool LoadingScreenShown() const
    {
        pf::ColorLayer* layer = Cloud::GUIData::GetLoadingScreenLayer();
        return layer != nullptr && layer->isVisible();
    }

    UserInfor* other = nullptr;
    pf::ModelNode* snail = nullptr;
};

// Message 89 has no body. The first one finds the match waiting and resets clocks and users; the
// second finds state 1 and must leave all of it alone.
TEST_F(MsgMatchTest, MatchStartRunsOnlyWhileWaiting)
{
    // Each field starts at a value other than the one expected later, so a reset that skips a
    // field shows up.
    me->fSpawnTime = 3.0f;
    me->fBarrierClock = 4.0f;
    me->fLastDamageTime = 2.0f;
    me->fLastRecharge = 1.0f;
    me->fLastShotTime[0] = me->fLastShotTime[1] = 9.0f;
    Cloud::GameData::SetGameTime(40.0f);
    Feed(PacketWriter().U8(89).Bytes());

    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    EXPECT_EQ(Cloud::GameData::GetGameTime(), 0.0f);
    for (UserInfor* user : {me, other})
    {
        // 0x41E00000 is 28.0f, so this pattern is the next float above it, about 28.000002. The
        // bit comparison pins that exact value, and the line after it states that plain 28 is
        // wrong.
        EXPECT_EQ(Bits(user->fSpawnTime), 0x41E00001u);
        EXPECT_NE(user->fSpawnTime, 28.0f);
        EXPECT_EQ(user->fBarrierClock, 0.0f);
        EXPECT_EQ(user->fLastDamageTime, 0.0f);
        EXPECT_EQ(user->fLastRecharge, 0.0f);
        EXPECT_EQ(user->fLastShotTime[0], 0.0f);
        EXPECT_EQ(user->fLastShotTime[1], 0.0f);
    }

    // A second start in play changes nothing.
    me->fSpawnTime = 3.0f;
    // 5 seconds and the spawn time 3 both differ from what a start writes (0 and about 28), so a
    // second reset could not pass unseen.
    Cloud::GameData::SetGameTime(5.0f);
    Feed(PacketWriter().U8(89).Bytes());
    EXPECT_EQ(me->fSpawnTime, 3.0f);
    EXPECT_EQ(Cloud::GameData::GetGameTime(), 5.0f);
}

// An end message whose state is 1, still in play, stores its values but schedules nothing.
TEST_F(MsgMatchTest, EndInPlayOnlyStores)
{
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMapType(2);
    Feed(DefaultEnd(1, 5, 3));

    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    EXPECT_EQ(Cloud::GameData::GetAcquiredEventItemCount(), 2);
    EXPECT_EQ(Cloud::MapData::GetNextMapType(), 5);
    EXPECT_EQ(Cloud::MapData::GetNextMode(), 3);
    EXPECT_EQ(Common::GetMyClientData()->stRecord[0].uTotalRank, 120u);
    EXPECT_EQ(Common::GetMyClientData()->stRecord[0].uCharRank, 7u);
    // 23 s is past every step of the end chain tested below: the countdown at about 12 s, the
    // loading screen at about 21.5 s and the next round at about 22 s.
    m_rig.AdvanceTime(23.0f);
    EXPECT_EQ(EndCountdown(), nullptr);
    EXPECT_FALSE(LoadingScreenShown());
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
    EXPECT_TRUE(scene->errors.empty());
}

// State 3 ends the match and starts the timed chain. Each step is bracketed by a look just before
// and just after its moment, so the times hold to within a few tenths of a second.
TEST_F(MsgMatchTest, EndChainRunsOnTheClock)
{
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMapType(2);
    me->btTeam = 0;
    Feed(DefaultEnd(3, 5, 1));
    ASSERT_TRUE(scene->errors.empty());
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3);

    // Nothing at 11.9 s; 0.2 s later, at 12.1 s, the countdown is there and still reads its first
    // number, 10.
    m_rig.AdvanceTime(11.9f);
    EXPECT_EQ(EndCountdown(), nullptr);
    m_rig.AdvanceTime(0.2f);
    ASSERT_NE(EndCountdown(), nullptr);
    EXPECT_EQ(dynamic_cast<pf::Label*>(EndCountdown())->getString(), "10");

    // The advances add up: 11.9 + 0.2 + 9.3 = 21.4.
    m_rig.AdvanceTime(9.3f); // 21.4 s
    EXPECT_FALSE(LoadingScreenShown());
    m_rig.AdvanceTime(0.2f); // 21.6 s
    EXPECT_TRUE(LoadingScreenShown());
    // With the loading screen already up the old map 2 is still set. The change to map 5 belongs
    // to the next step.
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);

    m_rig.AdvanceTime(0.5f); // 22.1 s: the next round
    EXPECT_EQ(Cloud::MapData::GetMapType(), 5);
    EXPECT_EQ(Cloud::MapData::GetMode(), 1);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    EXPECT_FALSE(LoadingScreenShown());
}

// With the end-server flag set, the same chain finishes by leaving the battle and the next map
// from the message is not entered.
TEST_F(MsgMatchTest, EndChainLeavesWhenTheServerEnds)
{
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMapType(2);
    Cloud::NetData::SetIsEndServer(true);
    Feed(DefaultEnd(4, 5, 1));
    m_rig.AdvanceTime(22.1f);
    // The leave goes through the notice's confirm handler, called with no sender and the Ended
    // touch, as if the player had pressed it. Size is asserted first because the next lines index
    // entry 0.
    ASSERT_EQ(scene->noticeConfirms.size(), 1u);
    EXPECT_EQ(scene->noticeConfirms[0].first, nullptr);
    EXPECT_EQ(scene->noticeConfirms[0].second, GameScene::TouchEventType::Ended);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
}

// A wish to return to the town takes the place of the loading step: at 21.6 s, when the plain
// chain shows the loading screen, message mode 1 is already set instead.
TEST_F(MsgMatchTest, EndChainGoesBackToTheTownWhenAsked)
{
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMapType(2);
    GuideSystem::SetReturnToTown(true);
    Feed(DefaultEnd(3, 5, 1));
    m_rig.AdvanceTime(21.6f);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(LoadingScreenShown());
}

// Clan and league matches go through the end without a loading screen and stay on their map, even
// after the 22 s at which a default match enters the next round.
TEST_F(MsgMatchTest, ClanAndLeagueMatchesKeepTheirRoom)
{
    // The league's end countdown pops the battle: the scene is still read afterwards.
    pf::Ref<pf::ScreenRoot> keep(m_root);
    // The clan goes first, since the league's end pops the battle. The game state is set back to 1
    // for each pass because the end before it left state 3.
    for (int tag : {kClanTag, kLeagueTag})
    {
        SCOPED_TRACE(tag);
        Cloud::NetData::SetSelectedNetTag(tag);
        Cloud::GameData::SetGameState(1);
        Cloud::MapData::SetMapType(2);
        // Neither layout below carries a next map, so one is planted here: a round change by
        // mistake would turn map 2 into 5.
        Cloud::MapData::SetNextMapType(5);
        // After state and event items the clan sends three 4-byte values and two ranks (26 bytes),
        // the league a single 16-bit point change (8 bytes).
        const Bytes end = tag == kClanTag
                              ? PacketWriter().U8(70).U8(3).I32(0).I32(1).I32(2).I32(3).U32(1).U32(1).Bytes()
                              : PacketWriter().U8(70).U8(3).I32(0).I16(40).Bytes();
        Feed(end);
        m_rig.AdvanceTime(22.1f);
        EXPECT_FALSE(LoadingScreenShown());
        EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
        EXPECT_TRUE(scene->errors.empty());
    }
}

// The message stops after the first of the three clan values. The two that are missing are stored
// as 0 without a report of their own, and the single report comes from the ranks that follow.
TEST_F(MsgMatchTest, ClanEndCutAfterOneValueZeroesTheOthers)
{
    Cloud::NetData::SetSelectedNetTag(kClanTag);
    Cloud::GameData::SetGameState(1);
    // Nonzero starting values, so that the zeroes below can only come from the handler.
    GameSessionData::winClanExp = 11;
    GameSessionData::loseClanExp = 12;
    const Bytes end = PacketWriter().U8(70).U8(1).I32(0).I32(77).Bytes();
    Feed(end);
    EXPECT_EQ(GameSessionData::clanRankingPoint, 77);
    EXPECT_EQ(GameSessionData::winClanExp, 0);
    EXPECT_EQ(GameSessionData::loseClanExp, 0);
    // The clan values go on to the ranks, which are read with the typed readers.
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_EQ(scene->errors[0].first, 16u);
}

// State 1 again, so the points are booked without the end chain. The old total and grade are kept
// for display before the account moves on: 280 + 40 = 320.
TEST_F(MsgMatchTest, LeagueEndMovesThePoints)
{
    Cloud::NetData::SetSelectedNetTag(kLeagueTag);
    Cloud::GameData::SetGameState(1);
    MyClientData& account = *Common::GetMyClientData();
    account.iLeaguePoint = 280;
    Feed(PacketWriter().U8(70).U8(1).I32(0).I16(40).Bytes());
    EXPECT_EQ(GameSessionData::prevTotalLeaguePoint, 280);
    // Expected grades are computed from the same table function, which keeps the test valid if the
    // grade borders move.
    EXPECT_EQ(GameSessionData::prevLeagueGrade, LeagueMatch::Grade::GetGrade(280));
    EXPECT_EQ(GameSessionData::gainLeaguePoint, 40);
    EXPECT_EQ(account.iLeaguePoint, 320);
    EXPECT_EQ(account.btLeagueGrade, LeagueMatch::Grade::GetGrade(320));
    EXPECT_TRUE(scene->errors.empty());
}

// When the next mode is 4 the ranks are followed by seven pairs of bytes, so the message grows
// from 16 to 30 bytes. The next mode named in the message decides this.
TEST_F(MsgMatchTest, KillModeNextReadsFourteenBytesMore)
{
    Cloud::GameData::SetGameState(1);
    PacketWriter end;
    end.U8(70).U8(1).I32(0).U8(5).U8(4).U32(1).U32(1);
    for (int i = 0; i < 7; ++i)
        end.U8(1).U8(static_cast<std::uint8_t>(i));
    const Bytes whole = end.Bytes();
    Feed(whole);
    EXPECT_TRUE(scene->errors.empty());
    // One byte short: the second byte of the seventh pair is missing, and that alone must be
    // reported.
    Feed(whole, whole.size() - 1);
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_EQ(scene->errors[0].first, 22u);
    // Another next mode stops after the ranks.
    scene->errors.clear();
    // Next mode 3 with the 16-byte form: a receiver that looked for the pairs here would report a
    // short read.
    Feed(DefaultEnd(1, 5, 3));
    EXPECT_TRUE(scene->errors.empty());
}

// The highest values taken are map 29 and mode 16. Map and mode stand or fall together: one bad
// value leaves both as they were.
TEST_F(MsgMatchTest, NextMapOrModeOutOfRangeIsRefused)
{
    struct Case
    {
        std::uint8_t map, mode;
        std::uint8_t expectMap, expectMode;
    };
    // Map 30 with the valid mode 1 keeps 3 and 2, and so does the valid map 5 with mode 17. The
    // last case, 29 and 16, sits exactly on both limits and is stored.
    for (const Case& c : {Case{30, 1, 3, 2}, Case{5, 17, 3, 2}, Case{255, 255, 3, 2}, Case{29, 16, 29, 16}})
    {
        SCOPED_TRACE(std::to_string(c.map) + " " + std::to_string(c.mode));
        Cloud::GameData::SetGameState(1);
        Cloud::MapData::SetNextMapType(3);
        Cloud::MapData::SetNextMode(2);
        Feed(DefaultEnd(1, c.map, c.mode));
        EXPECT_EQ(Cloud::MapData::GetNextMapType(), c.expectMap);
        EXPECT_EQ(Cloud::MapData::GetNextMode(), c.expectMode);
        // The ranks after them are still read.
        EXPECT_EQ(Common::GetMyClientData()->stRecord[0].uTotalRank, 120u);
        EXPECT_TRUE(scene->errors.empty());
    }
}

// A rank of 0 means unranked and is turned into one past the end of the list: 10001 for the total
// rank, 51 for the hero rank. That holds both for the old ranks in the record and for the new ones
// in the message.
TEST_F(MsgMatchTest, UnrankedAndWinsAtTheEnd)
{
    Cloud::GameData::SetGameState(1);
    GameRecord& record = Common::GetMyClientData()->stRecord[0];
    record.uTotalRank = 0;
    record.uCharRank = 0;
    MyClientData& account = *Common::GetMyClientData();
    account.btPlatformScoreState = 1;
    account.llPlatformScore = 9;
    // For team 1 the end state 4 is a win and state 3 a loss, which is why the two messages below
    // differ in their effect on the score.
    me->btTeam = 1;
    Feed(PacketWriter().U8(70).U8(4).I32(0).U8(5).U8(1).U32(0).U32(0).Bytes());
    EXPECT_EQ(GameSessionData::prevTotalRank, 10001);
    EXPECT_EQ(GameSessionData::prevCharRank, 51);
    EXPECT_EQ(record.uTotalRank, 10001u);
    EXPECT_EQ(record.uCharRank, 51u);
    // 9 + 1 for the win.
    EXPECT_EQ(account.llPlatformScore, 10);

    // A loss counts nothing.
    Cloud::GameData::SetGameState(1);
    Feed(DefaultEnd(3, 5, 1));
    EXPECT_EQ(account.llPlatformScore, 10);
}

// A user who left has no object in the scene, but the entry must still be read to its end or the
// entries after it would be taken from the wrong bytes.
TEST_F(MsgMatchTest, MvpScoreSkipsAUserWhoLeft)
{
    other->iTotalPoint = 4;
    // Two MVP numbers, the entry count 2, then pairs of user and score: 99 with 50, then kOther
    // with 10.
    Feed(PacketWriter().U8(82).U32(kOther).U32(99).U8(2).U32(99).U32(50).U32(kOther).U32(10).Bytes());
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(0), kOther);
    // The MVP number is stored as sent, although user 99 is not in the scene.
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(1), 99u);
    EXPECT_EQ(other->iLastRewardPoint, 10);
    // The score is added, 4 + 10, while iLastRewardPoint takes the 10 itself.
    EXPECT_EQ(other->iTotalPoint, 14);
    EXPECT_TRUE(scene->errors.empty());
}

// Each entry has 22 bytes: user, reward, point gain, experience, gold and the gold and experience
// booster flags. Three entries cover a user who left, another user and the local player, for whom
// the account is credited as well.
TEST_F(MsgMatchTest, MatchResultCreditsTheLocalPlayer)
{
    MyClientData& account = *Common::GetMyClientData();
    account.iGoldEarn = 100;
    // The record starts at experience 0, so the total afterwards equals the gain of 500000 and the
    // previous grade is 0.
    GameRecord& record = account.stRecord[0];
    record.uExp = 0;
    me->uExp = 0;
    Feed(PacketWriter()
             .U8(83)
             .U32(7)
             .U32(kOther)
             .U8(3)
             .U32(99)
             .U32(1)
             .I32(1)
             .I32(1)
             .I32(1)
             .U8(1)
             .U8(1) // left the match
             .U32(kOther)
             .U32(5)
             .I32(6)
             .I32(7)
             .I32(8)
             .U8(0)
             .U8(1)
             .U32(7)
             .U32(30)
             .I32(20)
             .I32(500000)
             .I32(40)
             .U8(1)
             .U8(0)
             .Bytes());
    EXPECT_TRUE(scene->errors.empty());
    // Entry 8 carries 5, 6, 7 and 8 in a row, distinct values that expose two swapped fields.
    EXPECT_EQ(other->iLastRewardPoint, 5);
    EXPECT_EQ(other->iTotalPoint, 6);
    EXPECT_EQ(other->uExp, 7u);
    EXPECT_EQ(other->btGoldBooster, 0);
    EXPECT_EQ(other->btExpBooster, 1);
    EXPECT_EQ(me->uGainExp, 500000u);
    EXPECT_EQ(record.uExp, 500000u);
    EXPECT_EQ(GameSessionData::prevNormalGrade, 0);
    EXPECT_EQ(record.btNormalGrade, UtilGrade::GetGrade(500000u));
    // The grade before was 0, so any other grade now counts as a change.
    EXPECT_EQ(record.bGradeChanged, record.btNormalGrade != 0);
    EXPECT_EQ(account.iGoldEarn, 140);
    // The purse is derived, not added to: gold earned so far, 100 + 40, minus gold spent.
    EXPECT_EQ(account.iGold, 140 - account.iGoldSpend);
}

// The result's numbers come from the server: sums near the ends of the int range stop there
// instead of wrapping round to a total of the other sign.
TEST_F(MsgMatchTest, MatchResultSumsStopAtTheEndsOfTheIntRange)
{
    MyClientData& account = *Common::GetMyClientData();
    const struct
    {
        // Start and change, then the expected end. In the first row the gold would pass INT32_MAX
        // by 30 and the points by 4; the second row mirrors it at INT32_MIN; the third stays in
        // range, 100 + 40 and 6 + 7, to show that ordinary sums are exact.
        int goldBefore, gold, pointsBefore, gain, goldAfter, pointsAfter;
    } cases[] = {
        {INT32_MAX - 10, 40, INT32_MAX - 1, 5, INT32_MAX, INT32_MAX},
        {INT32_MIN + 10, -40, INT32_MIN + 1, -5, INT32_MIN, INT32_MIN},
        {100, 40, 6, 7, 140, 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.gold);
        account.iGoldEarn = c.goldBefore;
        me->iTotalPoint = c.pointsBefore;
        Feed(PacketWriter()
                 .U8(83)
                 .U32(7)
                 .U32(kOther)
                 .U8(1)
                 .U32(7)
                 .U32(30)
                 .I32(c.gain)
                 .I32(0)
                 .I32(c.gold)
                 .U8(1)
                 .U8(0)
                 .Bytes());
        EXPECT_EQ(account.iGoldEarn, c.goldAfter);
        EXPECT_EQ(me->iTotalPoint, c.pointsAfter);
    }
    // The MVP scores add to the same total.
    me->iTotalPoint = INT32_MAX - 3;
    // 0xFFFFFFF0 read as a signed number would be -16 and lower the total to INT32_MAX - 19. The
    // score is unsigned, so the sum is far too large and stops at the end of the range.
    Feed(PacketWriter().U8(82).U32(7).U32(kOther).U8(1).U32(7).U32(0xFFFFFFF0u).Bytes());
    EXPECT_EQ(me->iTotalPoint, INT32_MAX);
}

// An entry is applied once all its fields are in. The first one, for the other user, is complete
// and stays; the second lacks its last byte.
TEST_F(MsgMatchTest, MatchResultCutKeepsTheEntriesBefore)
{
    const Bytes result = PacketWriter()
                             .U8(83)
                             .U32(7)
                             .U32(kOther)
                             .U8(2)
                             .U32(kOther)
                             .U32(5)
                             .I32(6)
                             .I32(0)
                             .I32(0)
                             .U8(1)
                             .U8(1)
                             .U32(7)
                             .U32(30)
                             .I32(20)
                             .I32(0)
                             .I32(0)
                             .U8(1)
                             .U8(0)
                             .Bytes();
    Feed(result, result.size() - 1);
    EXPECT_EQ(other->iLastRewardPoint, 5);
    EXPECT_EQ(other->btGoldBooster, 1);
    // The reward 30 did arrive before the cut, yet it is not stored, because the entry as a whole
    // failed.
    EXPECT_EQ(me->iLastRewardPoint, 0);
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_EQ(scene->errors[0].first, 19u);
}

// The byte after opcode 51 names the mode the update is meant for. Mode 3 while mode 0 runs is
// ignored without a report; the same body under mode 0 is applied.
TEST_F(MsgMatchTest, ModePointUpdateOfAnotherModeChangesNothing)
{
    Cloud::MapData::SetMode(0);
    // The scene counts redraws from its creation, so the count is taken first and compared as a
    // difference.
    const int redraws = scene->scoreRedraws;
    Feed(PacketWriter().U8(51).U8(3).I32(900).U8(4).U8(5).Bytes());
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 0);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 0);
    EXPECT_EQ(scene->scoreRedraws, redraws);

    Feed(PacketWriter().U8(51).U8(0).I32(900).U8(4).U8(5).Bytes());
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 4);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 5);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetFillValue(), 900);
    // Two team points changed but the score is drawn once.
    EXPECT_EQ(scene->scoreRedraws, redraws + 1);
    EXPECT_TRUE(scene->errors.empty());
}

// After opcode 50 and a first byte come the kind of touch (1 picks up, 0 brings home), the user, a
// team byte, a validity flag and, if that flag is 1, the can index.
TEST_F(MsgMatchTest, CanTouchesOfTheCaptureMode)
{
    Cloud::MapData::SetMode(3);
    // Team 1 scores on the Tormo side, as the last touch shows.
    other->btTeam = 1;
    // Picked up can 2.
    Feed(PacketWriter().U8(50).U8(0).U8(1).U32(kOther).U8(1).U8(1).U8(2).Bytes());
    EXPECT_TRUE(other->bPumping);
    // The array is flat with four cans a team: team 1, can 2 is slot 1 * 4 + 2 = 6.
    EXPECT_EQ(Mode::m_uCanUserSeq[1 * 4 + 2], static_cast<int>(kOther)) << "the carrier holds Tormo's can 2";
    // An invalid touch drops the flag.
    Feed(PacketWriter().U8(50).U8(0).U8(1).U32(kOther).U8(1).U8(0).Bytes());
    // The message ended after the validity flag 0. No can index follows, and its absence is not a
    // short read.
    EXPECT_FALSE(other->bPumping);
    // A can index past 3 ends the case.
    Feed(PacketWriter().U8(50).U8(0).U8(1).U32(kOther).U8(1).U8(1).U8(4).Bytes());
    // Index 4 would give slot 1 * 4 + 4 = 8, beyond the four cans of teams 0 and 1, so the touch
    // must stop before the array and the carrying flag.
    EXPECT_FALSE(other->bPumping);
    // Brought home: a point for the carrier's team.
    Feed(PacketWriter().U8(50).U8(0).U8(0).U32(kOther).U8(0).U8(1).U8(2).Bytes());
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 1);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 0);
    EXPECT_TRUE(Mode::IsCaptureCompleteSarnCan(1, 2));
    EXPECT_TRUE(scene->errors.empty());
}

// Seven kill targets, numbered 0 to 6. The two messages are the same but for that index, so the
// index alone explains why one scores and the other does not.
TEST_F(MsgMatchTest, KillTargetIndexPastSixIsDropped)
{
    Cloud::MapData::SetMode(4);
    Feed(PacketWriter()
             .U8(252)
             .U8(3)
             .U32(0xFFFFFFFDu)
             .U32(kOther)
             .U8(1)
             .U8(7)
             .U8(0)
             .I16(20)
             .F32(0)
             .F32(0)
             .F32(0)
             .U8(9)
             .Bytes());
    // The sum of both teams is checked, so it does not matter which side a stray score would
    // reach.
    EXPECT_EQ(Cloud::GameData::GetSarnPoint() + Cloud::GameData::GetTormoPoint(), 0);
    Feed(PacketWriter()
             .U8(252)
             .U8(3)
             .U32(0xFFFFFFFDu)
             .U32(kOther)
             .U8(1)
             .U8(6)
             .U8(0)
             .I16(20)
             .F32(0)
             .F32(0)
             .F32(0)
             .U8(9)
             .Bytes());
    // The last byte, 9, becomes the Sarn points.
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 9);
    EXPECT_TRUE(scene->errors.empty());
}

// A hit on the snail by another user leaves a shot line from the muzzle to the hit point, for shot
// kinds 1 and 14 but not for 3. The local player's own hits add none.
TEST_F(MsgMatchTest, TargetHitsOfOthersDrawInvisibleTracers)
{
    Cloud::MapData::SetMode(2);
    pf::Billboard* muzzle = pf::Billboard::create();
    m_layer->addChild(muzzle);
    muzzle->setPosition3D(pf::Float3{1.0f, 2.0f, 3.0f});
    other->pShotBillboard[GameScene::kShotMain] = muzzle;
    other->btCurWeaponSlot = 0;
    // The local player gets a muzzle too, so the missing line for user 7 is not just the lack of a
    // starting point.
    me->pShotBillboard[GameScene::kShotMain] = muzzle;
    snail->setPosition3D(pf::Float3{10.0f, 0.0f, 0.0f});
    Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
    struct Case
    {
        unsigned int seq;
        std::uint8_t kind;
        std::size_t lines;
    };
    for (const Case& c : {Case{kOther, 1, 1}, Case{kOther, 14, 1}, Case{kOther, 3, 0}, Case{7, 1, 0}})
    {
        SCOPED_TRACE(std::to_string(c.seq) + " kind " + std::to_string(c.kind));
        SystemShotLine::Clear();
        Feed(PacketWriter()
                 .U8(252)
                 .U8(c.kind)
                 .U32(0xFFFFFFFFu)
                 .U32(c.seq)
                 .U8(0)
                 .I16(30)
                 .F32(0)
                 .F32(1)
                 .F32(0)
                 .Bytes());
        // Asserted, not just expected, because back() below is undefined on an empty list.
        ASSERT_EQ(SystemShotLine::GetLines().size(), c.lines);
        if (c.lines == 0)
            continue;
        const ShotLine& line = *SystemShotLine::GetLines().back();
        // Colour and alpha are all zero: the line exists and takes part in the list but cannot be
        // seen.
        EXPECT_EQ(line.colour.a, 0.0f);
        EXPECT_EQ(line.colour.r + line.colour.g + line.colour.b, 0.0f);
        // The three floats of the message are an offset from the snail: (10, 0, 0) + (0, 1, 0).
        EXPECT_EQ(line.end, (pf::Float3{10.0f, 1.0f, 0.0f}));
    }
    // The escort mode outlives this test and would keep a pointer to a node that goes with the
    // fixture.
    Mode::Mgr::GetEscort()->SetSnailModel(1, nullptr);
    SystemShotLine::Clear();
    EXPECT_TRUE(scene->errors.empty());
}

// Message 107 is applied field by field. With 10 of its 11 bytes the team points and the first
// snail value are in, and the cut second value stays 0 instead of taking a partial number.
TEST_F(MsgMatchTest, EscortArrivalKeepsWhatPrecededTheCut)
{
    Cloud::MapData::SetMode(11);
    const Bytes arrive = PacketWriter().U8(107).U8(2).U8(3).I32(400).I32(500).Bytes();
    Feed(arrive, arrive.size() - 1);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 2);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 3);
    EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), 400);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 0);
    Feed(arrive);
    EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 500);
}

// Runs the same end chain with the offline server as the sender: its messages are looped straight
// back into the scene, and their opcodes are noted in order.
TEST_F(MsgMatchTest, OfflineEndReachesTheNextRoundAndItsObjects)
{
    Cloud::NetData::SetIsOffline(true);
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMapType(11);
    Cloud::MapData::SetMode(4);
    // Filled by the lambda through a reference, so it shows what the offline server sent during
    // EndGame and later during the chain.
    std::vector<unsigned char> received;
    SystemOfflinePacket::SetReceiveFunction(
        [this, &received](int tag, char* data, int length)
        {
            received.push_back(static_cast<unsigned char>(data[0]));
            return scene->PacketReceiveProcess(tag, data, length, static_cast<unsigned char>(data[0]), 1);
        });
    // The offline server's end of a kill-mode match, naming the freeze mode on map 14 next.
    SystemOfflinePacket::EndGame(3, 14, 9);
    // The current mode is 4 but the next is 9, so the end goes out without the seven target pairs
    // and is read without a report.
    ASSERT_EQ(received, std::vector<unsigned char>{70});
    EXPECT_TRUE(scene->errors.empty());
    EXPECT_EQ(Cloud::MapData::GetNextMapType(), 14);
    EXPECT_EQ(Cloud::MapData::GetNextMode(), 9);

    // Same moments as in the online chain: loading screen by 21.6 s, next round by 22.1 s.
    m_rig.AdvanceTime(21.6f);
    EXPECT_TRUE(LoadingScreenShown());
    m_rig.AdvanceTime(0.5f);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 14);
    EXPECT_EQ(Cloud::MapData::GetMode(), 9);
    // The two ice objects of the freeze mode came after the reset.
    EXPECT_EQ(received.back(), 244);
    EXPECT_TRUE(scene->errors.empty());
}

// Message 108 restarts the round on the next map. It is ignored in state 1 and obeyed in state 6.
TEST_F(MsgMatchTest, RoundRestartOnlyAfterTheEnd)
{
    Cloud::MapData::SetMapType(2);
    Cloud::MapData::SetNextMapType(5);
    Cloud::GameData::SetGameState(1);
    Feed(PacketWriter().U8(108).Bytes());
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
    Cloud::GameData::SetGameState(6);
    Feed(PacketWriter().U8(108).Bytes());
    EXPECT_EQ(Cloud::MapData::GetMapType(), 5);
}

// Message 85 leaves at once; no time is advanced here, unlike the end chain with the end-server
// flag.
TEST_F(MsgMatchTest, ServerEndNowLeaves)
{
    Feed(PacketWriter().U8(85).Bytes());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_EQ(scene->noticeConfirms.size(), 1u);
}

// Each message whole, then every shorter prefix: one short-read report each, no fault.
TEST_F(MsgMatchTest, TruncationSweep)
{
    // A name for the trace, the state the message needs and its full bytes. prepare is run before
    // each prefix, since handling one may change the mode or game state for the next.
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        Bytes message;
    };
    // Builds a prepare step. The inner lambda captures by value because it is called long after
    // this one has returned. Game state 1 also keeps the end messages, which carry state 1, from
    // starting the chain.
    auto mode = [](unsigned char m, int tag = kGameTag)
    {
        return [m, tag]
        {
            Cloud::MapData::SetMode(m);
            Cloud::NetData::SetSelectedNetTag(tag);
            Cloud::GameData::SetGameState(1);
        };
    };
    // Sixteen floats of an identity matrix: i % 5 is 0 at 0, 5, 10 and 15, the diagonal.
    const auto matrix = [](PacketWriter& w) -> PacketWriter&
    {
        for (int i = 0; i < 16; ++i)
            w.F32(i % 5 == 0 ? 1.0f : 0.0f);
        return w;
    };
    PacketWriter paint, paintOther, sync, killEnd;
    matrix(paint.U8(185).U32(kOther).U8(1).U8(2).U8(3).U8(4)).U8(1).U8(2);
    matrix(paintOther.U8(187).U32(kOther).U8(2).U8(3).U8(4)).U8(1).U8(2);
    // The largest message: 8 entries of 42 bytes (the text has a fixed 37), 20 entries of 5 and
    // two closing bytes make 439 with the opcode, so it is fed 439 times.
    sync.U8(186);
    for (int i = 0; i < 8; ++i)
        sync.U8(1).U8(0).U16(300).U8(1).FixedText(std::string(37, 'p'), 37);
    for (int i = 0; i < 20; ++i)
        sync.U8(i % 2).U8(1).U16(301).U8(2);
    sync.U8(3).U8(4);
    killEnd.U8(70).U8(1).I32(0).U8(5).U8(4).U32(1).U32(1);
    for (int i = 0; i < 7; ++i)
        killEnd.U8(1).U8(static_cast<std::uint8_t>(i));

    const std::vector<Case> cases = {
        {"medal", mode(1), PacketWriter().U8(19).U8(0).Bytes()},
        {"bottle", mode(0), PacketWriter().U8(50).U8(1).U8(0).U32(kOther).U8(1).Bytes()},
        {"can", mode(3), PacketWriter().U8(50).U8(1).U8(0).U32(kOther).U8(1).U8(1).U8(2).Bytes()},
        {"snail hp", mode(2), PacketWriter().U8(51).U8(2).I16(100).I16(200).Bytes()},
        {"fill", mode(0), PacketWriter().U8(51).U8(0).I32(50).U8(1).U8(2).Bytes()},
        {"revive", mode(6), PacketWriter().U8(51).U8(6).U32(kOther).U8(1).I16(10).Bytes()},
        {"end default", mode(1), killEnd.Bytes()},
        {"end clan", mode(1, kClanTag),
         PacketWriter().U8(70).U8(1).I32(0).I32(1).I32(2).I32(3).U32(1).U32(1).Bytes()},
        {"end league", mode(1, kLeagueTag), PacketWriter().U8(70).U8(1).I32(0).I16(5).Bytes()},
        {"mvp", mode(1),
         PacketWriter().U8(82).U32(7).U32(kOther).U8(2).U32(7).U32(1).U32(kOther).U32(2).Bytes()},
        {"result", mode(1),
         PacketWriter()
             .U8(83)
             .U32(7)
             .U32(kOther)
             .U8(1)
             .U32(kOther)
             .U32(1)
             .I32(2)
             .I32(3)
             .I32(4)
             .U8(1)
             .U8(0)
             .Bytes()},
        {"escort arrive", mode(11), PacketWriter().U8(107).U8(1).U8(2).I32(3).I32(4).Bytes()},
        {"open frames", mode(16), PacketWriter().U8(182).I32(0).I32(1).I32(2).Bytes()},
        {"paint", mode(16), paint.Bytes()},
        {"paint other", mode(16), paintOther.Bytes()},
        {"sync", mode(16), sync.Bytes()},
        {"target", mode(4),
         PacketWriter()
             .U8(252)
             .U8(1)
             .U32(0xFFFFFFFDu)
             .U32(7)
             .U8(1)
             .U8(3)
             .U8(0)
             .I16(30)
             .F32(0)
             .F32(1)
             .F32(0)
             .F32(12.0f)
             .U8(2)
             .Bytes()},
        {"snail hit",
         [this, mode]
         {
             // A snail hit needs a snail to measure from, so the model is lent to the escort mode
             // after the mode is set.
             mode(2)();
             Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
         },
         PacketWriter()
             .U8(252)
             .U8(1)
             .U32(0xFFFFFFFFu)
             .U32(kOther)
             .U8(0)
             .I16(30)
             .F32(0)
             .F32(1)
             .F32(0)
             .Bytes()},
        {"target active", mode(4), PacketWriter().U8(254).U8(3).U8(1).Bytes()},
        {"target active end", mode(4), PacketWriter().U8(255).U8(1).U8(3).U8(4).Bytes()},
    };
    for (const Case& c : cases)
    {
        // Runs from the whole message down to one byte. It must stop at 1: Feed reads the opcode
        // from the first byte.
        for (std::size_t length = c.message.size(); length >= 1; --length)
        {
            SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(length));
            c.prepare();
            scene->errors.clear();
            Feed(c.message, length);
            // A cut message reports once, however many fields are missing, because reading stops
            // at the first failure.
            const std::size_t expected = length == c.message.size() ? 0 : 1;
            ASSERT_EQ(scene->errors.size(), expected);
            if (expected == 1)
            {
                // The second half of a report is the opcode, so the report can be tied to the
                // message that caused it.
                EXPECT_EQ(scene->errors[0].second, c.message[0]);
            }
        }
        // Takes the snail back after each case; for the cases that did not lend it this changes
        // nothing.
        Mode::Mgr::GetEscort()->SetSnailModel(1, nullptr);
    }
}

} // namespace
} // namespace battletest
