// Respawn kinds, the respawn message, and the battle-royale areas: spawn points, fire growth, rim
// sound and the drop-area damage message.
#include "MapViewFixture.h"

#include "Map/Map08.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/UpdateAISystem.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;

// Stands for the moment of the respawn. kNever lies far before it and before kNow - 4 = 46, the
// earliest spawn time a kind sets, so a user that was not respawned is easy to recognise.
constexpr float kNow = 50.0f;
constexpr float kNever = -100.0f;

// Adds a second user beside the fixture's local one. Most checks run on that user, which keeps the
// local player's special handling out of them.
class GameSceneRespawnTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base setup comes first, since the calls after it use the scene and the user list it
        // prepares.
        MapViewFixture::SetUp();
        other = &AddUser(9);
        GiveModel(*other, {5.0f, 0.0f, 5.0f});
        Cloud::GameData::SetGameTime(kNow);
    }

    // A user back at the state a death leaves: low health, spent bullets, away from its spawn point.
    static void Wounded(UserInfor& user)
    {
        // Each value differs from what a respawn may write: health 10 against 100, shot count 3
        // against 0, spare ammunition 2 against 255. What is left unchanged is therefore as
        // visible as what was set.
        user.sHP = 10;
        user.iMaxHP = 100;
        user.btChar = 3;
        user.btTeam = 0;
        // The same index and team that the tests pass to GetRespawnPosAndRot for the expected
        // place.
        user.btSpawnIndex = 2;
        user.vPosition = {5.0f, 0.0f, 5.0f};
        // Model and user are moved together, because the tests compare both positions.
        user.pCharModel->setPosition3D(user.vPosition);
        // A blink from the previous row would otherwise be measured as the result of the next one.
        user.pCharModel->stopActionByTag(GameScene::kTagRespawnBlink);
        user.btShotCount[0] = user.btShotCount[1] = 3;
        user.btSpareAmmo[0] = user.btSpareAmmo[1] = 2;
        user.fSpawnTime = kNever;
    }

    // The blink running on the model: its length, 0 when none.
    static float BlinkSeconds(const UserInfor& user)
    {
        // The cast gives null both for a missing action and for one without a length, and both
        // cases count as 0 seconds.
        auto* blink =
            dynamic_cast<pf::TimedAction*>(user.pCharModel->getActionByTag(GameScene::kTagRespawnBlink));
        return blink ? blink->getDuration() : 0.0f;
    }

    UserInfor* other = nullptr;
};

TEST_F(GameSceneRespawnTest, KindsSetHealthPlaceProtectionBlinkAndBullets)
{
    pf::Float3 spawn, facing;
    // The expected place is asked of the map itself, so the test does not depend on the
    // coordinates of a spawn point.
    ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(spawn, facing, 0, 2));
    // Kinds 0, 1, 7 and 8 are full respawns. Kinds 2 and 3 protect the user on the spot, kind 4
    // refills the bullets and nothing else, and 5 and 6 heal in place. For the last two the spawn
    // time is set 4 s back, to 46, and the blink lasts 1 s: together the 5 s of a full respawn. In
    // the tutorial the protection stays but the blink is left out.
    const struct
    {
        unsigned char kind;
        bool tutorial;
        bool fullHealth;
        bool placed;
        float spawnTime; // kNever: no protection
        float blink;
        bool bulletsRefilled;
    } cases[] = {
        {0, false, true, true, kNow, 5.0f, true},      {1, false, true, true, kNow, 5.0f, true},
        {0, true, true, true, kNow, 0.0f, true},       {2, false, false, false, kNow, 5.0f, false},
        {3, false, false, false, kNow, 5.0f, false},   {4, false, false, false, kNever, 0.0f, true},
        {5, false, true, false, kNow - 4, 1.0f, true}, {6, false, true, false, kNow - 4, 1.0f, true},
        {7, false, true, true, kNow, 5.0f, true},      {8, false, true, true, kNow, 5.0f, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (c.tutorial ? " tutorial" : ""));
        Cloud::GameData::SetIsTutorial(c.tutorial);
        Wounded(*other);
        // The three flags at the end, for the effect, the details and changed weapons, stay off,
        // so the kind is what differs between the rows.
        scene->ReSpawn(other, 0, 2, c.kind, false, false, false);
        EXPECT_EQ(other->sHP, c.fullHealth ? 100 : 10);
        const pf::Float3 expected = c.placed ? spawn : pf::Float3{5.0f, 0.0f, 5.0f};
        EXPECT_FLOAT_EQ(other->vPosition.x, expected.x);
        EXPECT_FLOAT_EQ(other->vPosition.z, expected.z);
        EXPECT_FLOAT_EQ(other->pCharModel->getPosition3D().x, expected.x);
        EXPECT_FLOAT_EQ(other->fSpawnTime, c.spawnTime);
        EXPECT_FLOAT_EQ(BlinkSeconds(*other), c.blink);
        // The shot count is read for one weapon and the spare ammunition for the other, so a
        // refill that reaches one weapon alone would fail.
        EXPECT_EQ(other->btShotCount[0], c.bulletsRefilled ? 0 : 3);
        EXPECT_EQ(other->btSpareAmmo[1], c.bulletsRefilled ? 255 : 2);
        EXPECT_TRUE(other->pCharModel->isVisible());
    }
    // The flag is static; the last row has already turned it off, and this keeps it so if the
    // order of the rows changes.
    Cloud::GameData::SetIsTutorial(false);
}

TEST_F(GameSceneRespawnTest, KindThreeShowsTheHealBillboard)
{
    Wounded(*other);
    scene->ReSpawn(other, 0, 2, 3, false, false, false);
    // The scene records the billboards it is asked for; exactly one must come from a single
    // respawn.
    ASSERT_EQ(scene->hurts.size(), 1u);
    EXPECT_EQ(scene->hurts[0].kind, 12);
    EXPECT_EQ(scene->hurts[0].team, 0);
}

TEST_F(GameSceneRespawnTest, TheRoundResetClearsTheRoundAndRespawnsAtTheSpawnPoint)
{
    pf::Float3 spawn, facing;
    ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(spawn, facing, 0, 2));
    Wounded(*other);
    // uKill belongs to the hero and has to survive the reset, while the counters ending in 2
    // belong to the round and go back to 0.
    other->uKill = 4;
    other->uKill2 = other->uDeath2 = other->uAssist2 = 3;
    other->iLastRewardPoint = 9;
    other->fRespawnTime = other->fDeathTime = other->fElectricHitTime = 1.0f;
    other->uKiller = 5;
    other->bPendingKill = other->bPumping = true;
    other->uCorpsePumpTarget = 7;
    other->bVisibleToMe = false;
    other->fLastShotTime[1] = 2.0f;
    // Starts a pull of five units along z, so that the push values checked below are not zero to
    // begin with.
    scene->SetUpHookPull(*other, other->vPosition + pf::Float3{0, 0, 5});
    other->setBuffId.insert(3);
    scene->ResetUserForRound(*other);
    EXPECT_EQ(other->uKill, 4u) << "the hero's counts stay";
    // The counters are unsigned, so small leftovers cannot cancel each other out, and a sum of 0
    // means that each one is 0.
    EXPECT_EQ(other->uKill2 + other->uDeath2 + other->uAssist2, 0u);
    EXPECT_EQ(other->iLastRewardPoint, 0);
    EXPECT_EQ(other->fRespawnTime + other->fDeathTime + other->fElectricHitTime, 0.0f);
    EXPECT_EQ(other->uKiller, 0u);
    EXPECT_FALSE(other->bPendingKill);
    EXPECT_FALSE(other->bPumping);
    EXPECT_EQ(other->uCorpsePumpTarget, 0u);
    EXPECT_TRUE(other->bVisibleToMe);
    EXPECT_EQ(other->fLastShotTime[1], 0.0f);
    EXPECT_EQ(other->vPushPeak, pf::Float3());
    EXPECT_TRUE(other->vPushVelocity.isZero()) << "the respawn ends the pull";
    EXPECT_TRUE(other->setBuffId.empty());
    EXPECT_FLOAT_EQ(other->fSpawnTime, kNow);
    EXPECT_FLOAT_EQ(other->vPosition.x, spawn.x);
    EXPECT_EQ(other->sHP, other->iMaxHP);
    ASSERT_EQ(scene->recoloured.size(), 1u);
}

// The message after the opcode and kind bytes.
struct RespawnMessage
{
    // The defaults describe a valid message for a player; a test changes only the fields it is
    // about.
    unsigned int seq = 9;
    bool details = false;
    unsigned char hero = 3;
    bool player = true;
    unsigned char previous = 27;
    unsigned char gun1 = 4;
    unsigned char gun2 = 70;

    // Builds the message in the order the reader expects. A common head is followed by the detail
    // fields if asked for, and after that by the player's counts and weapons. When a list is
    // given, the offset behind each field is added to it, so a test can cut the message at every
    // field boundary.
    PacketWriter Write(unsigned char kind, std::vector<std::size_t>* fieldEnds = nullptr) const
    {
        PacketWriter w;
        const auto end = [&]
        {
            if (fieldEnds)
                fieldEnds->push_back(w.Size());
        };
        w.U8(49).U8(kind);
        // The comma runs the two calls in order, so the offset is taken once the field has been
        // written: 2 + 4 = 6 for the first one.
        w.U32(seq), end();
        w.U8(2), end();
        w.U8(details ? 1 : 0), end();
        w.U8(hero), end();
        if (details)
        {
            w.U32(5000), end();
            w.U8(6), end();
            // Ten bytes from 20 to 29. The last of them has to arrive in btCostumeVariant[4],
            // which proves that all ten were read in step.
            for (int i = 0; i < 10; ++i)
                w.U8(static_cast<std::uint8_t>(20 + i)), end();
        }
        // A bot's message ends here, at 9 bytes without details and 24 with them.
        if (!player)
            return w;
        // The first three are the round's counts and the other three the hero's, so 11 and 21 tell
        // uKill2 and uKill apart.
        for (unsigned int v : {11u, 12u, 13u, 21u, 22u, 23u})
            w.U32(v), end();
        if (details)
        {
            w.U8(previous), end();
            // With a previous hero above 27 the three counts are left out of the message. A reader
            // that took them anyway would run into the weapons and shift everything after them.
            if (previous <= 27)
                for (unsigned int v : {31u, 32u, 33u})
                    w.U32(v), end();
        }
        w.U8(gun1), end();
        w.U8(gun2), end();
        w.U8(2), end();
        // Counts from 100 to 108. The last one is checked in usThrowCount[8], at the very end of
        // the message.
        for (int k = 0; k < 9; ++k)
            w.U16(static_cast<std::uint16_t>(100 + k)), end();
        return w;
    }
};

class RespawnMessageTest : public GameSceneRespawnTest
{
protected:
    void SetUp() override
    {
        GameSceneRespawnTest::SetUp();
        // Both users start out wounded, so a message that reaches the wrong one shows in its spawn
        // time.
        Wounded(*me);
        me->btUserType = 1;
        me->btChar = 3;
        me->uUserSeq = 7;
        Wounded(*other);
        other->btChar = 3;
    }

    void Feed(const PacketWriter& w, std::size_t length)
    {
        // The pointer covers the whole message while the length may be shorter. The reader has to
        // respect the length, since the bytes behind it would look valid.
        const auto* data = reinterpret_cast<const char*>(w.Bytes().data());
        // The kind is passed as its own argument and taken from the second byte, so it agrees with
        // the message.
        scene->OnRecvRespawnPacket(w.Bytes()[1], 0, data, static_cast<int>(length), 49, 2);
    }
    void Feed(const PacketWriter& w) { Feed(w, w.Size()); }
};

TEST_F(RespawnMessageTest, PlayerAndBotFieldsWithAndWithoutDetails)
{
    const struct
    {
        const char* label;
        bool bot;
        bool details;
        unsigned char previous;
    } cases[] = {
        {"player", false, false, 0},
        {"player with details, previous hero 27", false, true, 27},
        {"player with details, previous hero 28", false, true, 28},
        {"bot", true, false, 0},
        {"bot with details", true, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& user = *me;
        Wounded(user);
        // The same user plays both parts: type 2 makes the reader treat it as a bot, and the
        // message leaves out the player's fields to match.
        user.btUserType = c.bot ? 2 : 1;
        user.uKill = user.uKill2 = 0;
        user.uExp = 0;
        user.btCostumeVariant[4] = 0;
        user.btWeapon1 = user.btWeapon2 = 0;
        // The records outlive a row. Without this, the 31 stored for hero 27 would still be there
        // when the row with hero 28 expects 0.
        for (auto& record : Common::GetMyClientData()->stRecord)
            record.uStatistic[0] = 0;
        RespawnMessage m;
        m.seq = user.uUserSeq;
        m.details = c.details;
        m.player = !c.bot;
        m.previous = c.previous;
        Feed(m.Write(1));

        EXPECT_FLOAT_EQ(user.fSpawnTime, kNow) << "respawned";
        EXPECT_EQ(user.btSpawnIndex, 2);
        EXPECT_EQ(user.btChar, 3);
        EXPECT_EQ(user.uExp, c.details ? 5000u : 0u);
        EXPECT_EQ(user.btCostumeVariant[4], c.details ? 29 : 0);
        const GameRecord* records = Common::GetMyClientData()->stRecord;
        if (c.bot)
        {
            EXPECT_EQ(user.uKill2, 0u);
            EXPECT_EQ(user.btWeapon1, 0);
            // A bot's message carries none of the fields checked below.
            continue;
        }
        EXPECT_EQ(user.uKill2, 11u);
        EXPECT_EQ(user.uAssist2, 13u);
        EXPECT_EQ(user.uKill, 21u);
        // Records are indexed by hero number less one: hero 3 is at 2, and the previous hero 27 is
        // at 26.
        EXPECT_EQ(records[2].uStatistic[0], 21u) << "the hero's own record";
        EXPECT_EQ(records[26].uStatistic[0], c.details && c.previous == 27 ? 31u : 0u);
        EXPECT_EQ(user.btWeapon1, 4);
        EXPECT_EQ(user.btWeapon2, 70);
        EXPECT_EQ(user.btThrow, 2);
        EXPECT_EQ(user.usThrowCount[8], 108);
        EXPECT_EQ(records[2].btWeapon2, 70) << "the hero's loadout";
    }
}

TEST_F(RespawnMessageTest, AHeroPastTheLastIsDroppedWithALogLine)
{
    RespawnMessage m;
    m.seq = 7;
    m.hero = 29;
    // Older lines are dropped, so a warning found below comes from this message.
    m_rig.Log().Clear();
    Feed(m.Write(1));
    EXPECT_FLOAT_EQ(me->fSpawnTime, kNever);
    EXPECT_EQ(me->btChar, 3);
    EXPECT_EQ(me->uKill2, 0u);
    EXPECT_FALSE(m_rig.Log().Lines(pf::LogPriority::Warn, "GameScene").empty());
}

TEST_F(RespawnMessageTest, AGunPastTheZoomTableSkipsOnlyTheZoomSpeed)
{
    // The stored speed and the camera's current one differ, so it is visible whether the setting
    // was loaded: 0.9 stays for gun 129, and 0.3 replaces it for gun 4.
    pf::Prefs::Get().SetFloat("CZS3", 0.3f);
    Cloud::CameraData::SetCameraZoomSpeed(3, 0.9f);
    RespawnMessage m;
    m.seq = 7;
    m.gun1 = 129;
    Feed(m.Write(1));
    EXPECT_FLOAT_EQ(me->fSpawnTime, kNow);
    // The gun is kept in the record although it has no zoom entry, so the message is applied and
    // not refused.
    EXPECT_EQ(Common::GetMyClientData()->stRecord[2].btWeapon1, 129);
    EXPECT_EQ(Common::GetMyClientData()->btCurrentChar, 3);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(3), 0.9f);

    Wounded(*me);
    m.gun1 = 4;
    Feed(m.Write(1));
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(3), 0.3f) << "gun 4 takes CZS3";
}

TEST_F(RespawnMessageTest, ACutAtAnyFieldRespawnsNobody)
{
    for (bool bot : {false, true})
    {
        RespawnMessage m;
        m.seq = bot ? other->uUserSeq : me->uUserSeq;
        m.player = !bot;
        // Details make the message as long as it gets for either kind of user, 82 bytes for a
        // player and 24 for a bot, so the cuts reach every field that Write can produce.
        m.details = true;
        UserInfor& user = bot ? *other : *me;
        user.btUserType = bot ? 2 : 1;
        std::vector<std::size_t> ends;
        const PacketWriter w = m.Write(1, &ends);
        // The last offset is the full length and not a cut, so it is taken out and fed on its own
        // below.
        ends.pop_back(); // the whole message
        for (std::size_t cut : ends)
        {
            SCOPED_TRACE(testing::Message() << (bot ? "bot" : "player") << " cut at " << cut);
            // Done before each cut, so that a respawn from an earlier length cannot hide in the
            // spawn time.
            Wounded(user);
            Feed(w, cut);
            EXPECT_FLOAT_EQ(user.fSpawnTime, kNever);
        }
        Wounded(user);
        // The counterpart to the cuts: the same bytes at full length must be accepted, or the
        // refusals above would prove nothing.
        Feed(w);
        EXPECT_FLOAT_EQ(user.fSpawnTime, kNow);
    }
}

TEST_F(RespawnMessageTest, UnknownUsersAndUsersWithoutAModelAreDropped)
{
    RespawnMessage m;
    // A number that belongs to neither user; feeding the message must leave both of them as they
    // were.
    m.seq = 555;
    Feed(m.Write(1));
    // The user can still be found by its number, but there is no model to place or to blink.
    other->pCharModel = nullptr;
    m.seq = other->uUserSeq;
    m.player = false;
    Feed(m.Write(0));
    EXPECT_FLOAT_EQ(other->fSpawnTime, kNever);
    EXPECT_FLOAT_EQ(me->fSpawnTime, kNever);
}

// A bot killed halfway along a route, its shot running, comes back by the respawn message and walks
// again on its bot tick: to the first point of a fresh route of its own team, on the map's fixed points.
TEST_F(RespawnMessageTest, ABotKilledOnItsWalkWalksAgainAfterItsRespawn)
{
    using namespace UtilAI;
    constexpr unsigned int kMove = 1, kDead = 16;
    Cloud::MapData::SetMode(1);
    other->btUserType = 2;
    other->bIsPlayer = false;
    // The bot is put under the local user's control before its tick is run here.
    other->uControlUserSeq = me->uUserSeq;
    for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(testing::Message() << "rand seed " << seed);
        Wounded(*other);
        other->sHP = 0;
        other->uState = kDead;
        other->btAIAction = kActionAtRoute | kActionShooting;
        // Values of a route half walked. The draw below gives 0 to 3, so a leftover number 6
        // cannot pass for a fresh route.
        other->btAIRoute[kRoutePatrol] = 1;
        other->btAIRoute[kRouteNumber] = 6;
        other->btAIRoute[kRouteStep] = 3;
        RespawnMessage m;
        m.seq = other->uUserSeq;
        m.player = false;
        std::srand(seed);
        // Foretells the route by making the same draw the respawn will make. The generator is then
        // seeded again, so the respawn starts from the same point; one more rand call ahead of its
        // draw would break the match.
        const unsigned char route = static_cast<unsigned char>(std::rand() % 4);
        std::srand(seed);
        Feed(m.Write(0));
        ASSERT_FLOAT_EQ(other->fSpawnTime, kNow) << "respawned";

        // The respawn alone does not move the bot. This one tick has to pick up the new route and
        // set the target.
        UpdateAISystem::MoveUpdate(*scene, *other);
        EXPECT_TRUE(UtilChar::IsInState(*other, kMove)) << "the bot walks";
        // An exact comparison, since the shot that was running at death must be gone from the
        // action bits.
        EXPECT_EQ(other->btAIAction, kActionAtRoute);
        const pf::Float3* first = GetAIMovePos(0, route, 0, false);
        ASSERT_NE(first, nullptr);
        // A zero point would stand for a missing route, and the comparison below would then say
        // nothing about the walk.
        ASSERT_NE(*first, pf::Float3()) << "the map has the route";
        EXPECT_EQ(other->vMoveTarget, *first) << "step 0 of team 0's route " << int(route);
    }
}

class BattleRoyalAreaTest : public GameSceneRespawnTest
{
protected:
    void SetUp() override
    {
        GameSceneRespawnTest::SetUp();
        // Areas, spawn lists and the mode are static, so TearDown empties them again before the
        // base fixture takes the scene apart.
        Cloud::MapData::SetMode(6);
        Cloud::GameData::SetGameState(1);
        me->sHP = 100;
        me->uUserSeq = 7;
    }
    void TearDown() override
    {
        Cloud::MapData::GetBattleRoyalAreas()->clear();
        Cloud::MapData::GetBattleRoyalRespawnPositions()->clear();
        Cloud::MapData::SetMode(0);
        GameSceneRespawnTest::TearDown();
    }

    // A drop area of one map object of width size centred on the point, as the map loader adds it.
    void Zone(unsigned char number, const pf::Float3& centre, float size)
    {
        // Half the size on either side of the centre: a size of 40 at the origin spans -20 to 20
        // in x and z, and 1 up and down in y.
        const pf::Float3 half{size / 2.0f, 1.0f, size / 2.0f};
        Map08::AddBattleRoyalAreaList(number, AddObject(pf::Box3(centre - half, centre + half)));
    }

    // The loader measures the areas and builds their fires; the server marks them at the time given,
    // and they burn from then on.
    void BuildAndMark(const std::vector<std::uint8_t>& zones, float at)
    {
        // The fires must exist before the message arrives, because it shows and starts them but
        // does not build them.
        Map08::InitBattleRoyalArea();
        // Set ahead of the message, since the fire's growth counts from the time at which the area
        // is marked.
        Cloud::GameData::SetGameTime(at);
        PacketWriter w;
        // After the two leading bytes comes the number of areas, followed by one byte for each
        // area.
        w.U8(239).U8(5).U8(static_cast<std::uint8_t>(zones.size()));
        for (std::uint8_t zone : zones)
            w.U8(zone);
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    // A burning area of width size centred on the point, marked at start.
    Cloud::MapData::BattleRoyalArea& Burning(unsigned char number, const pf::Float3& centre, float size,
                                             float start)
    {
        Zone(number, centre, size);
        // Comes after Zone, because measuring needs the area's map object in place.
        BuildAndMark({number}, start);
        return (*Cloud::MapData::GetBattleRoyalAreas())[number];
    }

    std::vector<pf::AudioRecorder::Event> FireSounds()
    {
        std::vector<pf::AudioRecorder::Event> found;
        // The log runs from the start of the test, so the tests compare running totals and not the
        // sounds since their last look.
        for (const auto& e : m_rig.Audio().Log())
            if (e.file == "battle_fire.ogg" && e.op == pf::AudioRecorder::Op::PlayEffect)
                found.push_back(e);
        return found;
    }
};

TEST_F(BattleRoyalAreaTest, AnAreaWithoutWidthStoresNoRatio)
{
    // This box is 0 wide in x and 4 deep in z, so a ratio taken from its width would divide by
    // zero. The other one is 8 by 4 and has its centre at x = (20 + 28) / 2 = 24.
    MapObject* flat = AddObject(pf::Box3({10, 0, 0}, {10, 5, 4}));
    MapObject* wide = AddObject(pf::Box3({20, 0, 20}, {28, 5, 24}));
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    // The areas are filled directly, without the map loader, so the scene's own measuring is what
    // is tested.
    areas[1].m_vecMapObject.push_back(flat);
    areas[2].m_vecMapObject.push_back(wide);
    scene->InitBattleRoyalArea();
    EXPECT_EQ(areas[1].m_fSizeRatio, 0.0f);
    EXPECT_FLOAT_EQ(areas[2].m_fSizeRatio, 0.1f);
    EXPECT_FLOAT_EQ(areas[2].m_vCenter.x, 24.0f);
    ASSERT_NE(areas[2].m_pMarker, nullptr);
    // A new fire has no size until its area is marked and time passes.
    EXPECT_EQ(areas[2].m_pMarker->getScaleX(), 0.0f);
    EXPECT_EQ(areas[2].m_pMarker->getChildren().size(), 4u);
    EXPECT_EQ(areas[2].m_pMarker->getParent(), m_layer);

    // Built again, the area keeps one fire and one ground billboard on the layer.
    const std::size_t children = m_layer->getChildrenCount();
    pf::SceneNode* first = areas[2].m_pMarker;
    scene->InitBattleRoyalArea();
    EXPECT_NE(areas[2].m_pMarker, first);
    // The same count means that the old fire and its ground billboard were taken off before the
    // new ones were added.
    EXPECT_EQ(m_layer->getChildrenCount(), children);
}

TEST_F(BattleRoyalAreaTest, SpawnPickWithOneArea)
{
    auto& lists = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    // With a single point in a single list the pick has no choice, which makes a random draw
    // predictable.
    lists[1] = {pf::Float3{1, 2, 3}};
    const pf::Float3 own = scene->GetBattleRoyalRespawnPos(1);
    EXPECT_FLOAT_EQ(own.x, 1.0f);
    EXPECT_FLOAT_EQ(own.z, 3.0f);
    // Area 4 has no list, and the first list is not used in its place, so the result is the zero
    // point.
    const pf::Float3 elsewhere = scene->GetBattleRoyalRespawnPos(4);
    EXPECT_EQ(elsewhere.x, 0.0f);
    EXPECT_EQ(elsewhere.y, 0.0f);
    EXPECT_EQ(elsewhere.z, 0.0f);

    // The second list is now the one candidate left for area 4, and it again holds a single point.
    lists[2] = {pf::Float3{7, 0, 7}};
    const pf::Float3 other = scene->GetBattleRoyalRespawnPos(4);
    EXPECT_FLOAT_EQ(other.x, 7.0f) << "never the first list";
}

TEST_F(BattleRoyalAreaTest, TheMarkedAreaBurnsSoundsHurtsAndShowsTheOverlay)
{
    pf::ColorLayer* overlay = pf::ColorLayer::create(pf::Rgba8(255, 0, 0, 80));
    scene->addChild(overlay);
    // Starts hidden, so that only the fire check can be what shows it.
    overlay->setVisible(false);
    Cloud::GameData::SetBattleRoyalFireArea(overlay);
    Cloud::GameData::SetBattleRoyalFireAreaCheckIndex(255);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open(2));
    // Must match the tag under which the recorder was opened, or the damage message would go past
    // it.
    Cloud::NetData::SetSelectedNetTag(2);
    me->vPosition = {0, 0, 0};

    auto& area = Burning(3, {0, 0, 0}, 40.0f, 10.0f);
    pf::SceneNode* fire = area.m_pMarker;
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->isVisible()) << "the message shows the loader's fire";
    EXPECT_EQ(fire->getScaleX(), 0.0f);

    // Ten seconds after the mark. The fire grows by 1.6 a second here and stands 0.2 wider: 10 *
    // 1.6 + 0.2 = 16.2.
    Cloud::GameData::SetGameTime(20.0f);
    const int checks = scene->firePosChecks;
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(fire->getScaleX(), 16.2f);
    EXPECT_EQ(scene->firePosChecks, checks + 1) << "a player standing still checks the fire again";
    // The qualified call runs GameScene's own check past any override, and it is this check that
    // shows the overlay and turns the edges.
    scene->GameScene::CheckFirePosOnMove3D();
    EXPECT_TRUE(overlay->isVisible());
    ASSERT_NE(fire->getChildByTag(0), nullptr);
    EXPECT_FLOAT_EQ(fire->getChildByTag(0)->getRotation3D().y, 180.0f) << "the edges turn round the player";
    ASSERT_EQ(FireSounds().size(), 1u);
    EXPECT_FLOAT_EQ(FireSounds()[0].gain, 1.0f);
    const auto damage = sent.TakeOpcode(186);
    ASSERT_EQ(damage.size(), 1u);
    ASSERT_GT(damage[0].size(), 2u);
    EXPECT_EQ(damage[0][2], 3) << "the area number";

    // The last warning keeps it burning; once exploded it burns no more.
    PacketWriter warn;
    warn.U8(239).U8(6).U8(1).U8(3);
    scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(warn.Bytes().data()),
                                static_cast<int>(warn.Size()), 239, 1);
    // Twenty seconds after the mark: 20 * 1.6 + 0.2 = 32.2, so the warning has neither stopped nor
    // restarted the growth.
    Cloud::GameData::SetGameTime(30.0f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(fire->getScaleX(), 32.2f);
    PacketWriter blast;
    blast.U8(239).U8(7).U8(1).U8(3);
    scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(blast.Bytes().data()),
                                static_cast<int>(blast.Size()), 239, 1);
    // Throws away what was sent at 30 s, so the emptiness checked below is about the time after
    // the explosion.
    sent.Take();
    // Two seconds on, a burning fire would measure 35.4 and the one-second gap between messages
    // would be over. The unchanged size and the silence therefore both come from the explosion.
    Cloud::GameData::SetGameTime(32.0f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(fire->getScaleX(), 32.2f);
    EXPECT_TRUE(sent.TakeOpcode(186).empty());
    // The overlay belongs to the scene, so the static pointer to it must not outlast the test.
    Cloud::GameData::SetBattleRoyalFireArea(nullptr);
}

TEST_F(BattleRoyalAreaTest, AFullSizeFireStopsGrowing)
{
    // Far outside the fire, which leaves its growth as the only thing under test.
    me->vPosition = {500, 0, 500};
    auto& area = Burning(1, {0, 0, 0}, 40.0f, 10.0f);
    Cloud::GameData::SetGameTime(20.0f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(area.m_pMarker->getScaleX(), 16.0f + 0.2f);
    // The damage box reaches half the fire's size plus 1 from the centre: 16 / 2 + 1 = 9 now, and
    // 40 / 2 + 1 = 21 at full size.
    EXPECT_FLOAT_EQ(area.m_aabbDropArea.max.x, 9.0f);

    // Thirty seconds would give 48, but the growth stops at the area's own size of 40, which it
    // reaches after 25 s.
    Cloud::GameData::SetGameTime(40.0f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(area.m_pMarker->getScaleX(), 40.2f);
    EXPECT_FLOAT_EQ(area.m_aabbDropArea.max.x, 21.0f);
    EXPECT_FLOAT_EQ(area.m_aabbDropArea.max.y - area.m_vCenter.y, 40.0f);
    // Another 20 s must change neither the fire nor its damage box.
    Cloud::GameData::SetGameTime(60.0f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FLOAT_EQ(area.m_pMarker->getScaleX(), 40.2f);
    EXPECT_FLOAT_EQ(area.m_aabbDropArea.max.x, 21.0f);
}

TEST_F(BattleRoyalAreaTest, TwoAreasSendOneDropAreaMessageASecond)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open(2));
    Cloud::NetData::SetSelectedNetTag(2);
    me->vPosition = {0, 0, 0};
    Zone(1, {0, 0, 0}, 40.0f);
    // Spans -15 to 25 in x, so the player at the origin stands in both areas at once.
    Zone(2, {5, 0, 0}, 40.0f);
    BuildAndMark({1, 2}, 1.0f);
    const struct
    {
        float time;
        std::size_t messages;
    } steps[] = {{40.0f, 1}, {40.5f, 0}, {40.99f, 0}, {41.0f, 1}, {41.5f, 0}};
    // The gap is shared by the two areas and counted from the last message. At 40.99 it is still
    // closed, and at 41.0, exactly one second later, it is open again.
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.time);
        Cloud::GameData::SetGameTime(s.time);
        scene->ProcessBattleRoyalArea(*me);
        EXPECT_EQ(sent.TakeOpcode(186).size(), s.messages);
    }
}

TEST_F(BattleRoyalAreaTest, TheRimSoundFadesOverAHundredAndFiftyUnits)
{
    auto& area = Burning(1, {0, 0, 0}, 40.0f, 1.0f);
    Cloud::GameData::SetGameTime(40.0f);
    me->vPosition = {20.0f + 75.0f, 0, 0}; // 75 beyond the rim of the full fire (c / 2 = 20)
    scene->ProcessBattleRoyalArea(*me);
    ASSERT_EQ(FireSounds().size(), 1u);
    // The gain falls in a straight line from the rim: 1 - 75 / 150 = 0.5.
    EXPECT_NEAR(FireSounds()[0].gain, 0.5f, 1e-4f);
    EXPECT_TRUE(area.m_bSoundPlaying);

    Cloud::GameData::SetGameTime(40.5f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_EQ(FireSounds().size(), 1u) << "restarted only once a second";
    Cloud::GameData::SetGameTime(41.0f);
    me->vPosition = {5, 0, 0};
    scene->ProcessBattleRoyalArea(*me);
    ASSERT_EQ(FireSounds().size(), 2u);
    EXPECT_FLOAT_EQ(FireSounds()[1].gain, 1.0f) << "inside";

    me->vPosition = {175.0f, 0, 0}; // a grown fire stands 0.2 wider: 154.9 beyond its rim
    // Only 0.2 s after the last start, so going out of range has to stop the sound without waiting
    // for the one-second restart.
    Cloud::GameData::SetGameTime(41.2f);
    scene->ProcessBattleRoyalArea(*me);
    EXPECT_FALSE(area.m_bSoundPlaying);
    EXPECT_EQ(FireSounds().size(), 2u);
}

TEST_F(BattleRoyalAreaTest, CorpseMarkByTeamAndNoneForAWorldDeath)
{
    me->btTeam = 0;
    other->btTeam = 0;
    // Cause 7 is a death that gets no mark, so no node may be created for it. The same user with
    // cause 1 gets one.
    other->btKillCause[0] = 7;
    scene->ShowUserCorpseMark(other);
    EXPECT_EQ(other->pCharModel->getChildByTag(GameScene::kTagModelCorpseMark), nullptr);
    other->btKillCause[0] = 1;
    scene->ShowUserCorpseMark(other);
    pf::SceneNode* mark = other->pCharModel->getChildByTag(GameScene::kTagModelCorpseMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    ASSERT_NE(mark->getChildByTag(0), nullptr);
    EXPECT_EQ(mark->getChildByTag(0)->getColor(), pf::Rgb8(0, 234, 255));
    other->btTeam = 1;
    // The second call has to recolour the existing mark, since the node fetched before is the one
    // checked again.
    scene->ShowUserCorpseMark(other);
    EXPECT_EQ(mark->getChildByTag(0)->getColor(), pf::Rgb8(166, 238, 7));
}

TEST_F(BattleRoyalAreaTest, RewardedAdAddsToTheGoldEarned)
{
    Common::GetMyClientData()->iGoldEarn = 10;
    Common::GetMyClientData()->iGold = 100;
    BattleRoyalGameEndUI* end = BattleRoyalGameEndUI::openUI(scene);
    ASSERT_NE(end, nullptr);
    // A reward of 0 must leave the sum and the label as they are, and the 25 after it gives 10 +
    // 25 = 35. The label shows the bonus alone and not the new sum.
    scene->ShowRewardAD_BattleRoyal(0);
    scene->ShowRewardAD_BattleRoyal(25);
    EXPECT_EQ(Common::GetMyClientData()->iGoldEarn, 35);
    EXPECT_EQ(Common::GetMyClientData()->iGold, 100) << "the balance is not touched";
    auto* label = dynamic_cast<pf::Label*>(end->getChildByTag(BattleRoyalGameEndUI::kTagAdBonus));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "+ 25");
    // The client data are static, so the gold is set back for the tests that follow.
    Common::GetMyClientData()->iGold = 0;
    Common::GetMyClientData()->iGoldEarn = 0;
}

} // namespace
} // namespace battletest
