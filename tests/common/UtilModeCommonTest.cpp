/*
 * Checks the rules UtilModeCommon derives from the current match: point and time limits, battle
 * royale phases, end states, the waiting-room clock and the release of map data. Most of these
 * functions take their input from the static Cloud::MapData, Cloud::GameData and Cloud::CharData,
 * so a test first sets mode, stage or state there and then asks. The fixture puts that state and
 * the ini settings on known values before and after each test. Within a test, settings carry over
 * from one check to the next, so the order of the lines matters.
 */
#include "UtilFunction/UtilModeCommon.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/DevConfig.h"
#include "Common/UserInfoManager.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"

#include <gtest/gtest.h>

namespace
{

class UtilModeCommonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        DevConfig::iniFile.clear();
        Cloud::MapData::SetMode(0);
        // Map type 3 uses the per-mode limits; IsTimeOver takes no arguments and depends on this
        // value. Type 13 is the one the tests use for the other set of limits.
        Cloud::MapData::SetMapType(3);
        Cloud::MapData::SetStageType(0);
        Cloud::GameData::SetGameState(0);
        Cloud::GameData::SetGameTime(0.0f);
        Cloud::CharData::SetIsPossibleAttack(true);
    }
    void TearDown() override
    {
        DevConfig::iniFile.clear();
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetStageType(0);
        Cloud::GameData::SetGameState(0);
        Cloud::GameData::SetGameTime(0.0f);
        pf::Runtime::ResetForTest();
    }
    static void Set99Minutes(bool on)
    {
        // The switch is stored as text in the ini data, just as a loaded file would hold it, so
        // the code under test has to parse it.
        DevConfig::iniFile.sections["Default"][DevConfig::kKeyFriendMatchTime99Min] = on ? "true" : "false";
    }
};

TEST_F(UtilModeCommonTest, ModeTables)
{
    // Both arrays are indexed by mode, 0 to 16. A 0 means the mode has no limit of that kind, as
    // for mode 6. On map type 13 the end point is 20 whatever the mode.
    const unsigned char points[17] = {10, 20, 4, 4, 15, 15, 0, 0, 10, 0, 0, 5, 0, 0, 0, 10, 20};
    const float seconds[17] = {360, 360, 360, 360, 360, 360, 0, 360, 360, 360, 0, 360, 0, 0, 0, 150, 300};
    for (unsigned char mode = 0; mode < 17; ++mode)
    {
        EXPECT_EQ(UtilModeCommon::GetGameEndPoint(3, mode), points[mode]) << int(mode);
        EXPECT_NEAR(UtilModeCommon::GetGameEndTime(3, mode), seconds[mode], 0.001f) << int(mode);
        EXPECT_EQ(UtilModeCommon::GetGameEndPoint(13, mode), 20) << int(mode);
    }
    // Milliseconds become seconds in single precision.
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 0), 360000.0f * 0.001f);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(13, 1), 360000.0f * 0.001f);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 15), 150.0f);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 6), 0.0f);
}

TEST_F(UtilModeCommonTest, ModesOutsideTheTablesHaveNoLimits)
{
    // 17 is the first mode past the tables and 255 the largest an unsigned char can hold. Both
    // must give 0 and not read beyond the arrays.
    EXPECT_EQ(UtilModeCommon::GetGameEndPoint(3, 17), 0);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 255), 0.0f);
}

TEST_F(UtilModeCommonTest, NinetyNineMinuteFriendMatchesOnThePrivateStageOnly)
{
    Set99Minutes(true);
    // The long limit of 99 * 60 = 5940 seconds needs both the setting and stage type 1. It then
    // replaces the table value, even for mode 6, which otherwise has none, and for map type 13.
    // The two checks at the end take away one condition at a time and get the table values 150 and
    // 300 back.
    Cloud::MapData::SetStageType(1);
    for (unsigned char mode : {0, 1, 6, 15, 16})
        EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, mode), 5940.0f) << int(mode);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(13, 1), 5940.0f);
    Cloud::MapData::SetStageType(2);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 15), 150.0f);
    Set99Minutes(false);
    Cloud::MapData::SetStageType(1);
    EXPECT_EQ(UtilModeCommon::GetGameEndTime(3, 16), 300.0f);
}

TEST_F(UtilModeCommonTest, TimeOverAtTheLimit)
{
    Cloud::MapData::SetMode(15);
    // Mode 15 ends at 150 seconds, and the limit itself already counts as over.
    Cloud::GameData::SetGameTime(149.9f);
    EXPECT_FALSE(UtilModeCommon::IsTimeOver());
    Cloud::GameData::SetGameTime(150.0f);
    EXPECT_TRUE(UtilModeCommon::IsTimeOver());
}

TEST_F(UtilModeCommonTest, ModeAndStateQuestions)
{
    Cloud::MapData::SetMode(5);
    EXPECT_TRUE(UtilModeCommon::IsFreeForAll());
    EXPECT_FALSE(UtilModeCommon::IsBattleRoyal());
    Cloud::MapData::SetMode(6);
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyalSolo());
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyal());
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyalInGame());
    // The attack flag separates the two phases of a battle royale: false means waiting room, true
    // means in game. It stays false for the checks below, which is why mode 10 is in the waiting
    // room at once and why mode 0 shows that the flag alone is not enough.
    Cloud::CharData::SetIsPossibleAttack(false);
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyalWaitingRoom());
    EXPECT_FALSE(UtilModeCommon::IsBattleRoyalInGame());
    Cloud::MapData::SetMode(10);
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyalDuo());
    EXPECT_TRUE(UtilModeCommon::IsBattleRoyalWaitingRoom());
    Cloud::MapData::SetMode(0);
    EXPECT_FALSE(UtilModeCommon::IsBattleRoyalWaitingRoom());

    // States 3 to 6 count as ended; 7 does not, so a plain "3 or more" test would fail.
    const bool ended[8] = {false, false, false, true, true, true, true, false};
    for (unsigned char state = 0; state < 8; ++state)
    {
        Cloud::GameData::SetGameState(state);
        EXPECT_EQ(UtilModeCommon::IsInEndGameStates(), ended[state]) << int(state);
        EXPECT_EQ(UtilModeCommon::IsInFriendMatchStartState(), state == 2) << int(state);
    }
}

TEST_F(UtilModeCommonTest, WaitingRoomClockRunsWithEnoughPlayers)
{
    UserInfoManager users;
    // Three users are enough for solo and too few for duo, so one registry shows both outcomes.
    for (unsigned int seq = 1; seq <= 3; ++seq)
        users.AllocUser(seq);
    Cloud::GameData::SetBattleRoyalWaitedTime(1.0f);

    Cloud::MapData::SetMode(10); // duo needs four
    UtilModeCommon::UpdateBattleRoyalWaitingTime(0.5f, &users);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 1.0f);
    Cloud::MapData::SetMode(6); // solo needs two
    UtilModeCommon::UpdateBattleRoyalWaitingTime(0.5f, &users);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 1.5f);
    // The fourth user reaches the duo minimum exactly, and the clock goes from 1.5 to 1.75.
    users.AllocUser(4);
    Cloud::MapData::SetMode(10);
    UtilModeCommon::UpdateBattleRoyalWaitingTime(0.25f, &users);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 1.75f);

    // Only in the waiting state, only in battle royale, only with a registry.
    Cloud::GameData::SetGameState(1);
    // Each of the next three calls breaks one condition and passes a full second, so any of them
    // that got through would show in the single check at the end.
    UtilModeCommon::UpdateBattleRoyalWaitingTime(1.0f, &users);
    Cloud::GameData::SetGameState(0);
    Cloud::MapData::SetMode(1);
    UtilModeCommon::UpdateBattleRoyalWaitingTime(1.0f, &users);
    Cloud::MapData::SetMode(6);
    UtilModeCommon::UpdateBattleRoyalWaitingTime(1.0f, nullptr);
    EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 1.75f);

    users.ClearUsers(nullptr);
    // TearDown does not reset the waited time, so the test has to do it.
    Cloud::GameData::SetBattleRoyalWaitedTime(0.0f);
}

TEST_F(UtilModeCommonTest, ReleaseOfABattleRoyalMapEmptiesItsSideLists)
{
    // The lists hold plain pointers, and this one points to a local. The release may take it off
    // the lists but must not free it.
    int a = 1;
    const unsigned char slot = 3;
    // A placed node lives on the map layer; the release takes it off.
    pf::Ref<pf::LayerNode> layer(pf::LayerNode::create());
    pf::SceneNode* placed = pf::SceneNode::create();
    layer->addChild(placed);
    // This second reference keeps the node alive after the release removes it from the layer; the
    // parent check below needs a living object.
    pf::Ref<pf::SceneNode> kept(placed);
    Cloud::MapData::GetMapCollisionObjects(slot)->AddTail(&a);
    Cloud::MapData::GetMapPlacedObjects(slot)->AddTail(placed);
    Cloud::MapData::GetMapBaseObjects(slot)->AddTail(&a);
    (*Cloud::MapData::GetBattleRoyalAreas())[1].m_byZone = 1;
    (*Cloud::MapData::GetBattleRoyalRespawnPositions())[1].push_back(pf::Float3{1, 2, 3});

    // The first release runs outside battle royale and must leave the lists filled. Only then does
    // the second one, in mode 6, prove that it did the emptying.
    Cloud::MapData::SetMode(1);
    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(slot)->GetCount(), 1u); // not battle royale

    Cloud::MapData::SetMode(6);
    UtilModeCommon::ReleaseBattleRoyalMapDatas();
    EXPECT_TRUE(Cloud::MapData::GetMapCollisionObjects(slot)->IsEmpty());
    EXPECT_TRUE(Cloud::MapData::GetMapPlacedObjects(slot)->IsEmpty());
    EXPECT_EQ(placed->getParent(), nullptr);
    EXPECT_TRUE(Cloud::MapData::GetMapBaseObjects(slot)->IsEmpty());
    EXPECT_TRUE(Cloud::MapData::GetBattleRoyalAreas()->empty());
    EXPECT_TRUE(Cloud::MapData::GetBattleRoyalRespawnPositions()->empty());
}

} // namespace
