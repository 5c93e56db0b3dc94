// The special places a move meets: the fall out of the world, the range and waiting-room walls, the
// corpse pump's spot, jump pads and wind zones.
#include "MapViewFixture.h"

#include "Hero/CEntityObjectMgr.h"
#include "Map/Map25.h"
#include "Mode/ModeMgr.h"
#include "System/UserMoveSystem.h"
#include "UtilFunction/GameTypes.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"

#include <vector>

namespace
{

using battletest::MapViewFixture;
using Bytes = std::vector<std::uint8_t>;
using testsupport::PacketWriter;

// Bits of uState, named apart from the mode and map numbers in the next line. kJump and kJumpSpot
// are set together by a pad.
constexpr unsigned int kDead = 16, kJump = 2, kJumpSpot = 4096, kIceLock = 8192;
// The range has the number 12 both as a mode and as a map, but these are separate settings: the
// tests below combine either one with a different value of the other.
constexpr unsigned char kModeRange = 12, kMapRange = 12, kMapWind = 23;

// Adds captured outgoing messages to the map fixture, so a test can check what a move reports as
// well as what it changes. The local user is set up as a real player, since bots and other
// clients' users take different paths.
class UserMovePlacesTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its message capture.
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
        me->btUserType = 1;
        me->bIsPlayer = true;
    }
    void TearDown() override
    {
        // These settings are static or global and would reach the next test. The socket manager is
        // cleared here, while the member sent still exists, because members are destroyed only
        // after TearDown. The base fixture goes last.
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
        Map25::SetWindZoneVec({});
        Cloud::MapData::GetBattleRoyalAreas()->clear();
        Cloud::NetData::SetTCPSocketManager(nullptr);
        MapViewFixture::TearDown();
    }

    // Makes a bot driven by this client: type 2 with the local player's number as its controller.
    // Tests that need another client's bot overwrite the controller afterwards.
    UserInfor& Bot(unsigned int seq, const pf::Float3& at)
    {
        UserInfor& bot = AddUser(seq);
        bot.btUserType = 2;
        bot.uControlUserSeq = me->uUserSeq;
        GiveModel(bot, at);
        return bot;
    }

    testsupport::SentMessages sent;
};

TEST_F(UserMovePlacesTest, AFallOutFinishesTheUserOnce)
{
    me->sHP = 50;
    // Just below the limit of -100. The user still has health, so two damages follow: one that
    // takes it to 0 and a finishing one to -1, both ahead of the death itself.
    me->vPosition.y = -100.5f;
    EXPECT_TRUE(UserMoveSystem::ProcessFallingDead(*scene, *me));
    ASSERT_EQ(scene->damages.size(), 2u);
    EXPECT_EQ(scene->damages[0].hp, 0);
    EXPECT_EQ(scene->damages[1].hp, -1);
    EXPECT_EQ(scene->damages[1].type, 7);
    // The fall report, then the respawn screen's reservation of the selected hero.
    const Bytes reservation = PacketWriter().U8(43).U8(Cloud::GUIData::GetSelectedCharacterIndex()).Bytes();
    // Take returns the messages in sending order and empties the list, so this compares the exact
    // sequence: the fall with its type 7 first, the reservation second.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{PacketWriter().U8(47).U8(7).Bytes(), reservation}));

    // The next step finds it dead with health -1: nothing more.
    me->uState = kDead;
    EXPECT_FALSE(UserMoveSystem::ProcessFallingDead(*scene, *me));
    EXPECT_EQ(scene->damages.size(), 2u);
    EXPECT_TRUE(sent.Take().empty());

    // A user already at 0 takes only the finishing damage; -100 itself counts, just above does not.
    me->uState = 0;
    me->sHP = 0;
    me->vPosition.y = -100.0f;
    scene->damages.clear();
    EXPECT_TRUE(UserMoveSystem::ProcessFallingDead(*scene, *me));
    ASSERT_EQ(scene->damages.size(), 1u);
    EXPECT_EQ(scene->damages[0].hp, -1);
    // Discards this fall's messages, so the bot's report below is compared with an otherwise empty
    // list.
    sent.Take();
    me->vPosition.y = -99.9f;
    EXPECT_FALSE(UserMoveSystem::ProcessFallingDead(*scene, *me));

    // A bot this client drives reports its own fall; another player's fall is not ours to report.
    UserInfor& bot = Bot(40, {0.0f, -120.0f, 0.0f});
    // A bot's fall goes out under its own opcode, 48, with the bot's number in it, where the
    // player's 47 needs none. No respawn reservation follows for a bot.
    bot.sHP = 10;
    EXPECT_TRUE(UserMoveSystem::ProcessFallingDead(*scene, bot));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{PacketWriter().U8(48).U32(40).U8(7).Bytes()}));
    UserInfor& other = AddUser(41);
    // At -150 the user is well below the limit, so only the foreign controller can be the reason
    // for the false result.
    other.uControlUserSeq = 99;
    other.vPosition.y = -150.0f;
    EXPECT_FALSE(UserMoveSystem::ProcessFallingDead(*scene, other));
}

TEST_F(UserMovePlacesTest, InTheRangeAFallOutOnlyDamages)
{
    Cloud::MapData::SetMode(kModeRange);
    me->sHP = 50;
    me->vPosition.y = -101.0f;
    EXPECT_TRUE(UserMoveSystem::ProcessFallingDead(*scene, *me));
    // The same two damages as elsewhere, but neither the fall nor the reservation is sent.
    EXPECT_EQ(scene->damages.size(), 2u);
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(UserMovePlacesTest, TheRangeHoldsThePlayerInsideItsMargin)
{
    // One row sets the four conditions that decide whether the walls hold; the expected position
    // is either the clamped one or the untouched start.
    struct Case
    {
        const char* name;
        unsigned char mode, map, state;
        bool playing;
        pf::Float3 expected;
    };
    // Beyond the walls on both axes: x is pulled back from 20 to 13 and z from -20 to -8.2, while
    // the height of 3 passes through unchanged.
    const pf::Float3 outside{20.0f, 3.0f, -20.0f};
    const Case cases[] = {
        {"a game on the range map", 0, kMapRange, 1, false, {13.0f, 3.0f, -8.2f}},
        {"the range's round running", kModeRange, kMapRange, 0, true, {13.0f, 3.0f, -8.2f}},
        {"the range between rounds", kModeRange, kMapRange, 0, false, outside},
        {"no game running", 0, kMapRange, 0, false, outside},
        {"mode 7 roams freely", 7, kMapRange, 1, false, outside},
        {"another map", 0, 3, 1, false, outside},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All four globals are written for every row, so a row does not depend on the one before
        // it.
        Cloud::MapData::SetMode(c.mode);
        Cloud::MapData::SetMapType(c.map);
        Cloud::GameData::SetGameState(c.state);
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(c.playing);
        pf::Float3 pos = outside;
        UserMoveSystem::CantEscapeSingleTrainingArea(pos, *scene);
        EXPECT_FLOAT_EQ(pos.x, c.expected.x);
        EXPECT_FLOAT_EQ(pos.y, c.expected.y);
        EXPECT_FLOAT_EQ(pos.z, c.expected.z);
    }
    // The opposite corner shows that the walls are symmetric: -30 becomes -13 and 30 becomes 8.2.
    // The settings are those of the first row, the last row having left another map behind.
    pf::Float3 low{-30.0f, 0.0f, 30.0f};
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetMapType(kMapRange);
    Cloud::GameData::SetGameState(1);
    UserMoveSystem::CantEscapeSingleTrainingArea(low, *scene);
    EXPECT_FLOAT_EQ(low.x, -13.0f);
    EXPECT_FLOAT_EQ(low.z, 8.2f);
}

TEST_F(UserMovePlacesTest, TheWaitingRoomKeepsTwoUnitsFromItsWalls)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    // While attacking is not yet possible the match counts as waiting, and the room holds its
    // users. Turning it on at the end of the test lifts the walls.
    Cloud::CharData::SetIsPossibleAttack(false);
    pf::Float3 pos{60.0f, 5.0f, -70.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(pos, *me);
    EXPECT_FLOAT_EQ(pos.x, 60.0f) << "no room registered: nothing happens";

    (*Cloud::MapData::GetBattleRoyalAreas())[0].m_aabbArea = pf::Box3({-50, 0, -50}, {50, 20, 50});
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(pos, *me);
    EXPECT_FLOAT_EQ(pos.x, 48.0f);
    EXPECT_FLOAT_EQ(pos.y, 5.0f);
    EXPECT_FLOAT_EQ(pos.z, -48.0f);

    pf::Float3 bots{60.0f, 5.0f, 60.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(bots, Bot(40, {}));
    EXPECT_FLOAT_EQ(bots.x, 48.0f) << "a bot this client drives waits with its player";
    EXPECT_FLOAT_EQ(bots.z, 48.0f);
    UserInfor& theirs = Bot(42, {});
    // The same kind of bot at the same place, with only the controller changed.
    theirs.uControlUserSeq = 99;
    pf::Float3 others{60.0f, 5.0f, 60.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(others, theirs);
    EXPECT_FLOAT_EQ(others.x, 60.0f) << "another client holds its own bots";
    Cloud::CharData::SetIsPossibleAttack(true);
    pf::Float3 out{60.0f, 5.0f, 60.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(out, *me);
    EXPECT_FLOAT_EQ(out.x, 60.0f) << "the match has started";
}

TEST_F(UserMovePlacesTest, OnMapBTheWaitingRoomIsTheCross)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    Cloud::CharData::SetIsPossibleAttack(false);
    // Zone 0 spans the cross and a little more; its own 2-unit hold comes first.
    (*Cloud::MapData::GetBattleRoyalAreas())[0].m_aabbArea =
        pf::Box3({1725.0f, 90.0f, -130.0f}, {2140.0f, 1010.0f, 130.0f});
    struct Case
    {
        const char* name;
        unsigned char map;
        pf::Float3 in, out;
    };
    // Zone 0's margin limits x to 1727..2138 and z to -128..128 before the cross is applied. So x
    // = 1721 ends at 1727, while 2119.5 passes the zone and is held at 2118 by the arm. A place
    // inside the zone but off both arms is moved to a fixed point in the cross, and the corner
    // pocket is only nudged to (1844.5, 53.5).
    const Case cases[] = {
        {"arm 1's far end", 6, {2119.5f, 200.0f, 0.0f}, {2118.0f, 200.0f, 0.0f}},
        {"arm 1's near end, held by zone 0 first", 7, {1721.0f, 200.0f, 10.0f}, {1727.0f, 200.0f, 10.0f}},
        {"arm 2's end", 8, {1900.0f, 200.0f, 119.5f}, {1900.0f, 200.0f, 118.0f}},
        {"a corner pocket", 6, {1843.0f, 200.0f, 54.0f}, {1844.5f, 200.0f, 53.5f}},
        {"outside the cross", 6, {2100.0f, 200.0f, 100.0f}, {1918.0f, 213.3f, -1.5f}},
        {"map A keeps zone 0's box only", 9, {2100.0f, 200.0f, 100.0f}, {2100.0f, 200.0f, 100.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Maps 6, 7 and 8 have the cross. Map 9 has not, and there the point at (2100, 100)
        // already lies inside zone 0's margin and stays.
        Cloud::MapData::SetMapType(c.map);
        pf::Float3 pos = c.in;
        UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(pos, *me);
        EXPECT_EQ(pos, c.out);
    }
    Cloud::MapData::SetMapType(6);
    pf::Float3 bots{2100.0f, 200.0f, 100.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(bots, Bot(40, {}));
    EXPECT_EQ(bots, pf::Float3(1918.0f, 213.3f, -1.5f)) << "a bot this client drives is held as the player";
    UserInfor& theirs = Bot(42, {});
    theirs.uControlUserSeq = 99;
    pf::Float3 others{2100.0f, 200.0f, 100.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(others, theirs);
    EXPECT_EQ(others, pf::Float3(2100.0f, 200.0f, 100.0f)) << "another client's bot is not held here";
    Cloud::CharData::SetIsPossibleAttack(true);
    pf::Float3 free{2100.0f, 200.0f, 100.0f};
    UserMoveSystem::CantEscapeBattleRoyalWaitingRoom(free, *me);
    EXPECT_EQ(free, pf::Float3(2100.0f, 200.0f, 100.0f)) << "the drop has begun";
}

TEST_F(UserMovePlacesTest, AMapBPadLaunchesFromTheSweptBoxTowardAnOpenZone)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    areas[0].m_byZone = 0;
    areas[4].m_byZone = 4;
    // Leaves zone 5 as the only open target: zone 0 is the waiting room and zone 4 is already
    // announced.
    areas[4].m_byState = 1; // announced
    areas[5].m_byZone = 5;
    areas[5].m_vCenter = {700.0f, 40.0f, 300.0f};

    UserMoveSystem::CollisionData pad;
    // The pad's own flight is made unlike the one toward the zone, so the checks can tell which of
    // the two was used.
    pad.m_vJumpTarget = {10.0f, 5.0f, 0.0f};
    pad.m_vJumpDir = {1.0f, 0.0f, 0.0f};
    pad.m_fJumpTime = 0.1f;
    pad.m_fJumpSpeed = 0.1f;
    // The swept box's centre lies 500 from zone 5's centre along x; the step's position does not.
    pad.m_boxSweep = pf::Box3({196.0f, 30.0f, 296.0f}, {204.0f, 50.0f, 304.0f});
    // A launch worked out from here would aim at (700, 40, 300) and have parts along y and z. The
    // box centre is (200, 40, 300), from which the direction is exactly (1, 0, 0).
    pf::Float3 at{0.0f, 0.0f, 0.0f};

    Cloud::MapData::SetMapType(6);
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_TRUE(me->bLaunch);
    EXPECT_EQ(me->vMoveTarget, pf::Float3(700.0f, 40.0f, 300.0f));
    EXPECT_EQ(me->vLaunchVelocity, pf::Float3(1.0f, 0.0f, 0.0f));
    // Hexadecimal literals and exact comparison: the flight values must match to the last bit, not
    // merely closely.
    EXPECT_EQ(me->fAirTime, -0x1.333334p-1f);    // -0.6
    EXPECT_EQ(me->fLaunchValue, 0x1.08e778p+3f); // 8.2783
    EXPECT_EQ(me->uState & (kJump | kJumpSpot), kJump | kJumpSpot);
    // The launch message still carries the pad's own flight.
    const std::vector<Bytes> launch = sent.TakeOpcode(41);
    ASSERT_EQ(launch.size(), 1u);
    const Bytes stored = PacketWriter()
                             .F32(10.0f)
                             .F32(5.0f)
                             .F32(0.0f)
                             .F32(1.0f)
                             .F32(0.0f)
                             .F32(0.0f)
                             .F32(0.1f)
                             .F32(0.1f)
                             .Bytes();
    // The skipped 29 bytes are the opcode, a 4-byte number and two vectors of 12 bytes. The next
    // 32 are the pad's target, direction, time and speed, eight floats of 4 bytes each.
    EXPECT_EQ(Bytes(launch[0].begin() + 29, launch[0].begin() + 61), stored);

    // With every drop zone closed the fields keep the last flight and the jump starts all the same.
    areas[5].m_byState = 5;
    // Clears the jump bits from the first launch, so finding them set again proves that the second
    // call started a jump.
    me->uState = 0;
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_EQ(me->vMoveTarget, pf::Float3(700.0f, 40.0f, 300.0f));
    EXPECT_EQ(me->uState & (kJump | kJumpSpot), kJump | kJumpSpot);

    // Map A's pads fly their stored flight.
    Cloud::MapData::SetMapType(9);
    areas[5].m_byState = 0;
    // The user still has the jump bits from the call before, and the pad launches it anew all the
    // same.
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_EQ(me->vMoveTarget, pad.m_vJumpTarget);
    EXPECT_EQ(me->vLaunchVelocity, pad.m_vJumpDir);
    EXPECT_FLOAT_EQ(me->fLaunchValue, 0.1f);
}

TEST_F(UserMovePlacesTest, StandingInFrontOfACorpseStartsAndLeavingCancelsThePump)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_DUO);
    UserInfor& mate = AddUser(30);
    mate.uState = kDead;
    GiveModel(mate, {0.0f, 0.0f, 0.0f}); // facing +z: the spot lies at z = -6
    UserInfor& enemy = AddUser(31);
    enemy.btTeam = 1;
    enemy.uState = kDead;
    GiveModel(enemy, {100.0f, 0.0f, 0.0f});

    // The reach is compared as a squared distance: 4.5 units give 20.25 and are too far, 4.4 give
    // 19.36 and are near enough. It is measured to the spot in front of the corpse, not to the
    // corpse itself.
    me->pCharModel->setPosition3D({0.0f, 0.0f, -6.0f + 4.5f}); // 20.25 from the spot
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_FALSE(me->bPumping);
    me->pCharModel->setPosition3D({0.0f, 0.0f, -6.0f + 4.4f}); // 19.36
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_TRUE(me->bPumping);
    // Kind 2 is a team mate's corpse, and the target is then that user's number.
    EXPECT_EQ(me->btCorpsePumpKind, 2);
    EXPECT_EQ(me->uCorpsePumpTarget, 30u);

    // Walking away cancels in that step.
    me->pCharModel->setPosition3D({0.0f, 0.0f, 10.0f});
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_FALSE(me->bPumping);
    EXPECT_EQ(me->uCorpsePumpTarget, 0u);

    // An enemy's corpse is kind 3; a hidden corpse does not count.
    me->pCharModel->setPosition3D({100.0f, 0.0f, -6.0f});
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_EQ(me->btCorpsePumpKind, 3);
    EXPECT_EQ(me->uCorpsePumpTarget, 31u);
    // The user has not moved, so only the hidden model can have ended the pump.
    enemy.pCharModel->setVisible(false);
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_FALSE(me->bPumping);

    // A corpse left as an entity object is kind 1, found by its id.
    auto* corpse = new CEntityObject();
    corpse->SetType(ENTITY_OBJECT_CHAR_DUMMY);
    // The object borrows the enemy's model and so lies at the same spot. The target is now 5, the
    // id it was inserted under, and no longer a user's number.
    corpse->SetSprite3D(enemy.pCharModel);
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(5, corpse));
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_EQ(me->btCorpsePumpKind, 1);
    EXPECT_EQ(me->uCorpsePumpTarget, 5u);
    // The borrowed model belongs to the enemy user, so it is taken back before the object is
    // destroyed.
    corpse->SetSprite3D(nullptr);
    g_EntityObjectManager.DestroyEntityObject(corpse);

    // A dead, casting or frozen user never pumps, and neither does anyone outside battle royale.
    me->bPumping = false;
    me->uState = kIceLock;
    me->pCharModel->setPosition3D({0.0f, 0.0f, -6.0f});
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_FALSE(me->bPumping);
    me->uState = 0;
    Cloud::MapData::SetMode(0);
    UserMoveSystem::ProcessBattleRoyalCorpsePumping(me->vPosition, *scene, *me);
    EXPECT_FALSE(me->bPumping);
}

TEST_F(UserMovePlacesTest, AJumpPadLaunchesAndReportsTheLaunch)
{
    UserMoveSystem::CollisionData pad;
    pad.m_vJumpTarget = {10.0f, 5.0f, 0.0f};
    pad.m_vJumpDir = {1.0f, 0.0f, 0.0f};
    // The time is the value the air clock starts from, so it may be negative; the user takes it
    // over unchanged.
    pad.m_fJumpTime = -0.5f;
    pad.m_fJumpSpeed = 0.4f;
    pf::Float3 at{1.0f, 2.0f, 3.0f};

    // Dead or frozen: nothing at all.
    me->uState = kDead;
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_FALSE(me->bLaunch);
    EXPECT_TRUE(sent.Take().empty());

    me->uState = 0;
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_TRUE(me->bLaunch);
    EXPECT_EQ(me->vLaunchVelocity, pad.m_vJumpDir);
    EXPECT_EQ(me->vMoveTarget, pad.m_vJumpTarget);
    EXPECT_FLOAT_EQ(me->fAirTime, -0.5f);
    EXPECT_FLOAT_EQ(me->fLaunchValue, 0.4f);
    EXPECT_EQ(me->uState & (kJump | kJumpSpot), kJump | kJumpSpot);
    const std::vector<Bytes> launch = sent.TakeOpcode(41);
    ASSERT_EQ(launch.size(), 1u);
    // 65 bytes in all: opcode, a 4-byte number, four vectors and three floats. The map B test cuts
    // the pad's flight out of this same layout.
    EXPECT_EQ(launch[0].size(), 1u + 4 + 4 * 12 + 3 * 4);

    UserInfor& bot = Bot(40, {});
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, bot);
    // A bot's launch uses opcode 42 and carries the bot's number right after it, in bytes 1 to 4.
    const std::vector<Bytes> botLaunch = sent.TakeOpcode(42);
    ASSERT_EQ(botLaunch.size(), 1u);
    EXPECT_EQ(Bytes(botLaunch[0].begin() + 1, botLaunch[0].begin() + 5), PacketWriter().U32(40).Bytes());

    // In the range the launch is told to nobody.
    Cloud::MapData::SetMode(kModeRange);
    // The state is cleared so that the pad can launch again; what is checked is that no message
    // goes out in this mode.
    me->uState = 0;
    UserMoveSystem::ProcessJumpingSpot(pad, at, *scene, *me);
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(UserMovePlacesTest, AWindZoneSlowsTheFallAndItsEffectLeansTowardTheCamera)
{
    // The user stands in the second box, so the search has to go on past a zone that does not
    // contain it.
    Map25::SetWindZoneVec({pf::Box3({50, 0, 50}, {60, 10, 60}), pf::Box3({-10, -10, -10}, {10, 10, 10})});
    me->fAirTime = 0.9f;
    pf::Float3 v{0.0f, -1.0f, 0.0f};
    EXPECT_FALSE(UserMoveSystem::CheckEntryWindZone(v, 6.0f, *me, 0.1f)) << "not the wind map";
    Cloud::MapData::SetMapType(kMapWind);
    me->pCharModel->setPosition3D({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(UserMoveSystem::CheckEntryWindZone(v, 6.0f, *me, 0.1f));
    EXPECT_TRUE(me->bWind);
    // 0.9 / 1.8 = 0.5 from the air time and 0.1 * 6 = 0.6 from the step make 1.1, so the vertical
    // speed goes from -1.0 to -2.1.
    EXPECT_FLOAT_EQ(v.y, -1.0f - (0.9f / 1.8f + 0.1f * 6.0f));
    // At x = 30 the user lies between the boxes, which end at 10 and begin at 50.
    me->pCharModel->setPosition3D({30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(UserMoveSystem::CheckEntryWindZone(v, 6.0f, *me, 0.1f));

    // The camera straight ahead of the user: the effect comes 2.5 units toward it.
    me->pWindBillboard = pf::Billboard::create();
    m_layer->addChild(me->pWindBillboard);
    me->vPosition = {0.0f, 0.0f, 0.0f};
    me->pCharModel->setPosition3D(me->vPosition);
    // The camera stands 20 units away along +z and looks back at the user, so the shift toward it
    // falls entirely on z: the effect lands at 2.5 with x still 0.
    camera->setPosition3D({0.0f, 0.0f, 20.0f});
    camera->lookAt({0.0f, 0.0f, 0.0f});
    UserMoveSystem::ShowWindEffect(*me);
    EXPECT_TRUE(me->pWindBillboard->isVisible());
    const pf::Float3 placed = me->pWindBillboard->getPosition3D();
    EXPECT_NEAR(placed.x, 0.0f, 1e-4f);
    EXPECT_NEAR(placed.z, 2.5f, 1e-4f);
}

} // namespace
