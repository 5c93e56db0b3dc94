/*
 * Checks how an offline match is found to be over and what is sent then. Each test sets map, mode,
 * points, time or bottles in the battle statics, calls GameEndProcessOnOffline as a frame would,
 * and reads the message bodies from the offline server rig. The call returns true when an end went
 * out, and the message names the result and the next map and mode. The answers are not passed on
 * to a scene here, so the game state stays at 1 and one test can end several matches in a row.
 */
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{

using testsupport::OfflineServerRig;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

class OfflineMatchEndTest : public ::testing::Test
{
protected:
    OfflineServerRig rig;

    void SetUp() override
    {
        // All three are needed for an end: the game is offline, the match is running (state 1) and
        // a hero is selected.
        Cloud::NetData::SetIsOffline(true);
        Cloud::GameData::SetGameState(1);
        Common::GetMyClientData()->btCurrentChar = 1;
    }

    // The common head of an end message, 1 + 1 + 4 + 1 + 1 + 4 + 4 = 16 bytes. The map and mode
    // are those of the next match, not of the one that ended.
    static Bytes End(unsigned char result, unsigned char map, unsigned char mode)
    {
        return PacketWriter().U8(70).U8(result).I32(0).U8(map).U8(mode).U32(0).U32(0).Bytes();
    }
};

TEST_F(OfflineMatchEndTest, EachModesEndAndTheNextMatchOfTheCycle)
{
    struct Case
    {
        const char* what;
        unsigned char map;
        unsigned char mode;
        unsigned char sarn;
        unsigned char tormo;
        float time;
        unsigned char result; // 0: the match goes on
        unsigned char nextMap;
        unsigned char nextMode;
    };
    // Result 3 means the first team won, 4 the second and 6 a draw. The goals depend on mode and
    // map: 10 points fill the bottle, 20 decide a death match. The two death match rows show that
    // the next match depends on the map too, as map 13 leads to map 1 in the same mode and map 1
    // leads to the cans.
    const Case cases[] = {
        {"bottle points not reached", 0, 0, 9, 9, 10, 0, 0, 0},
        {"bottle points reached", 0, 0, 10, 3, 10, 3, 13, 1},
        {"death match on map 13 ends at 20", 13, 1, 19, 20, 10, 4, 1, 1},
        {"death match on map 1 leads to the cans", 1, 1, 20, 2, 10, 3, 3, 3},
        {"cans at time over, a draw", 3, 3, 1, 1, 400, 6, 5, 4},
        {"targets", 5, 4, 2, 15, 10, 4, 11, 9},
        {"escort by day has no offline end", 2, 2, 99, 0, 999, 0, 0, 0},
        {"the range has no offline end", 12, 12, 99, 0, 999, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cloud::MapData::SetMapType(c.map);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetSarnPoint(c.sarn);
        Cloud::GameData::SetTormoPoint(c.tormo);
        Cloud::GameData::SetGameTime(c.time);
        EXPECT_EQ(Mode::Mgr::GameEndProcessOnOffline(), c.result != 0);
        const auto got = rig.TakeBodies();
        if (c.result == 0)
        {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // Before a target match come the seven targets' pairs.
        Bytes head = got[0];
        // A next mode of 4 adds seven pairs of two bytes, 16 + 14 = 30. They are cut off
        // afterwards because their points are not fixed, which leaves the head to compare.
        EXPECT_EQ(head.size(), c.nextMode == 4 ? 30u : 16u);
        head.resize(16);
        EXPECT_EQ(head, End(c.result, c.nextMap, c.nextMode));
    }
}

TEST_F(OfflineMatchEndTest, EscortAtNightEndsOnSnailPoints)
{
    Cloud::MapData::SetMapType(14);
    Cloud::MapData::SetMode(11);
    // One point short of the 10000 that end the match, so the first call must report no end. The
    // second team then reaches the goal and wins, and the cycle goes back to map 0 and mode 0.
    Cloud::GameData::SetSnailSarnPoint(9999);
    EXPECT_FALSE(Mode::Mgr::GameEndProcessOnOffline());
    Cloud::GameData::SetSnailTormoPoint(10000);
    EXPECT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{End(4, 0, 0)});
}

TEST_F(OfflineMatchEndTest, FreezeModeEndsWithABottle)
{
    Cloud::MapData::SetMapType(11);
    Cloud::MapData::SetMode(9);
    // Both bottles have the same entity type and are told apart by their id: 1 is the first team's
    // and 2 the second team's.
    for (std::uint32_t id : {1u, 2u})
    {
        CEntityObject* bottle = CEntityObject::Create();
        bottle->SetType(ENTITY_OBJECT_ICEBANG_SARN);
        bottle->SetHP(25000);
        ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(id, bottle));
    }
    EXPECT_FALSE(Mode::Mgr::GameEndProcessOnOffline());
    // Time over: the bottle with more HP wins.
    g_EntityObjectManager.FindEntityObject(1)->SetHP(100);
    Cloud::GameData::SetGameTime(400);
    EXPECT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    // A destroyed bottle loses its team the match, whatever the time.
    Cloud::GameData::SetGameTime(0);
    // The time is back at 0, so the HP alone decides. Bottle 2 is destroyed and the first team
    // wins with result 3, although its own bottle has just 100 HP left.
    g_EntityObjectManager.FindEntityObject(2)->SetHP(0);
    EXPECT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    const std::vector<Bytes> expected = {End(4, 14, 11), End(3, 14, 11)};
    EXPECT_EQ(rig.TakeBodies(), expected);
}

TEST_F(OfflineMatchEndTest, OnlyOfflineAndOnlyWhileTheMatchRuns)
{
    Cloud::MapData::SetMode(0);
    Cloud::GameData::SetSarnPoint(10);
    // The points are enough for an end in both calls. First the state 3 blocks it, then, with the
    // state back at 1, being online does.
    Cloud::GameData::SetGameState(3);
    EXPECT_FALSE(Mode::Mgr::GameEndProcessOnOffline());
    Cloud::GameData::SetGameState(1);
    Cloud::NetData::SetIsOffline(false);
    EXPECT_FALSE(Mode::Mgr::GameEndProcessOnOffline());
    EXPECT_TRUE(rig.Messages().empty());
}

TEST_F(OfflineMatchEndTest, TheLocalPlayerAndTheFirstEnemyAreTheMostValuable)
{
    // The order of adding matters. Users 6 and 7 are both in team 1 and the earlier one is
    // expected, while user 5 stands before the local player and still must not be chosen.
    rig.AddUser(5, 0, 3);
    rig.AddUser(6, 1, 3);
    rig.AddMe(0, 3);
    rig.AddUser(7, 1, 3);
    rig.AddUser(8, 2, 3); // no such team
    Cloud::MapData::SetMode(0);
    Cloud::GameData::SetSarnPoint(10);
    ASSERT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    // 4000000000 is the local player's user number in the rig.
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(0), 4000000000u);
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(1), 6u);
}

TEST_F(OfflineMatchEndTest, FreezeModeByBottleHealthAndTime)
{
    struct Case
    {
        const char* what;
        std::optional<short> sarn; // no value: no bottle
        std::optional<short> tormo;
        float time;
        unsigned char result; // 0: the match goes on
    };
    // A destroyed bottle, with HP at 0 or below, ends the match at once, and a missing one does
    // not. Once the time is over the HP are compared, and there a missing bottle does count as 0.
    const Case cases[] = {
        {"both standing", 25000, 25000, 10, 0},
        {"Tormo's bottle destroyed", 25000, 0, 10, 3},
        {"Sarn's bottle below 0", -5, 25000, 10, 4},
        {"both destroyed: Tormo's is looked at first", 0, 0, 10, 3},
        {"a missing bottle is not destroyed", std::nullopt, 25000, 10, 0},
        {"neither bottle, before time over", std::nullopt, std::nullopt, 10, 0},
        {"time over, more HP wins", 100, 200, 400, 4},
        {"time over, equal HP", 300, 300, 400, 6},
        {"time over, Sarn's missing counts as HP 0", std::nullopt, 100, 400, 4},
        {"time over, Tormo's missing counts as HP 0", 100, std::nullopt, 400, 3},
        {"time over, both missing", std::nullopt, std::nullopt, 400, 6},
    };
    Cloud::MapData::SetMapType(11);
    Cloud::MapData::SetMode(9);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The bottles of the row before would still hold ids 1 and 2, and a row without a bottle
        // would find the old one.
        g_EntityObjectManager.Release();
        const std::pair<std::uint32_t, std::optional<short>> bottles[] = {{1u, c.sarn}, {2u, c.tormo}};
        for (const auto& [id, hp] : bottles)
        {
            // This tests for a value, not for HP: a row with 0 still gets a bottle, a destroyed
            // one, and only nullopt leaves it out.
            if (!hp)
                continue;
            CEntityObject* bottle = CEntityObject::Create();
            bottle->SetType(ENTITY_OBJECT_ICEBANG_SARN);
            bottle->SetHP(*hp);
            ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(id, bottle));
        }
        Cloud::GameData::SetGameTime(c.time);
        EXPECT_EQ(Mode::Mgr::GameEndProcessOnOffline(), c.result != 0);
        const auto got = rig.TakeBodies();
        if (c.result == 0)
            EXPECT_TRUE(got.empty());
        else
            EXPECT_EQ(got, std::vector<Bytes>{End(c.result, 14, 11)});
    }
}

TEST_F(OfflineMatchEndTest, TheTargetMatchMessageCarriesSevenTargetsOnDistinctPoints)
{
    Cloud::MapData::SetMapType(3);
    Cloud::MapData::SetMode(3);
    // Four points are enough to end the cans match before its time is over. Map 5 with the targets
    // comes next, so the message carries the target pairs.
    Cloud::GameData::SetTormoPoint(4);
    ASSERT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].size(), 30u);
    std::set<unsigned char> points;
    // The pairs begin right after the 16 bytes of the head: type first, then the point. Steps of 2
    // from 16 to 28 visit all seven.
    for (std::size_t at = 16; at < 30; at += 2)
    {
        EXPECT_EQ(got[0][at], 1); // target type
        EXPECT_LT(got[0][at + 1], 30);
        points.insert(got[0][at + 1]);
    }
    // A set keeps equal values once, so seven entries mean that no two targets share a point.
    EXPECT_EQ(points.size(), 7u);
}

TEST_F(OfflineMatchEndTest, AnEnemyMostValuableUserIsKeptOursIsAlwaysTheLocalPlayer)
{
    rig.AddUser(5, 0, 3);
    rig.AddUser(6, 1, 3);
    rig.AddMe(0, 3);
    Cloud::GameData::SetMVPUserIndex(0, 5);
    // No user with number 99 was added, and the value is kept all the same. An enemy is looked for
    // just when none has been set.
    Cloud::GameData::SetMVPUserIndex(1, 99);
    Cloud::MapData::SetMode(0);
    Cloud::GameData::SetSarnPoint(10);
    ASSERT_TRUE(Mode::Mgr::GameEndProcessOnOffline());
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(0), 4000000000u);
    EXPECT_EQ(Cloud::GameData::GetMVPUserIndex(1), 99u);
}

} // namespace
