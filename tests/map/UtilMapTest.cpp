/*
 * Checks where UtilMap places a player for the current slot, given a team and an index within the
 * team. The slot is read from MapData and the tutorial's start from g_TutorialMgr, both global, so
 * each test sets them before the lookup and the fixture restores them afterwards. The lookup
 * writes through two references and returns whether the slot has an entry, which is not the same
 * as having written something.
 */
#include "Map/UtilMap.h"
#include "Cloud/MapData.h"
#include "Guide/TutorialMgr.h"

#include <gtest/gtest.h>

namespace
{

class UtilMapTest : public ::testing::Test
{
protected:
    // Where a tutorial starts its player.
    void SetUp() override
    {
        g_TutorialMgr.m_vStartPos = pf::Float3(-4, 0, -140);
        g_TutorialMgr.m_vStartDir = pf::Float3(0, 0, 1);
    }
    void TearDown() override
    {
        Cloud::MapData::SetMapType(0);
        g_TutorialMgr.Clear();
    }
};

// Spawn points are sums of decimal fractions that floats can't hold exactly, hence a tolerance on
// each axis instead of equality.
void ExpectNear(const pf::Float3& got, const pf::Float3& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The expected position is base plus index times step. Slot 0 steps team 1 by (3.5, 0, -0.7), so
// index 2 adds 7.0 to x and takes 1.4 from z. The facing is the same for each index.
TEST_F(UtilMapTest, SpawnPointsAreTheTeamsBaseMovedBySlotSteps)
{
    struct Case
    {
        unsigned char slot;
        unsigned char team;
        unsigned char index;
        pf::Float3 position;
        pf::Float3 facing;
    };
    const Case cases[] = {
        {0, 0, 0, {-235.9f, 0, 36.7f}, {0.98f, 0, 0.145f}},
        {0, 1, 2, {303.2f + 7.0f, 0, 262.9f - 1.4f}, {-0.92f, 0, -0.39f}},
        {0, 5, 1, {303.2f + 3.5f, 0, 262.9f - 0.7f}, {-0.92f, 0, -0.39f}}, // any non-zero team is team 1
        {3, 0, 4, {-262.7788f - 2.8f, 48.2195f, -18.1868f + 14.0f}, {0.5f, 0, 0}},
        {4, 1, 0, {-101, 0, -33}, {-1, 0, 0}}, // both teams of slot 4 face -x
        {12, 1, 9, {0, 0, 0}, {0, 0, -1}},     // no spread on slot 12
        {13, 0, 2, {-160, 0, 95 - 5.0f}, {1, 0, 0}},
        {29, 1, 3, {145, 0, 40 - 10.5f}, {-1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.slot) << "/" << int(c.team) << "/" << int(c.index));
        Cloud::MapData::SetMapType(c.slot);
        pf::Float3 position(9, 9, 9);
        pf::Float3 facing(9, 9, 9);
        // Stops the test on a missing entry, as the comparisons below would then only see the
        // starting nines.
        ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, c.team, c.index));
        ExpectNear(position, c.position);
        ExpectNear(facing, c.facing);
    }
}

TEST_F(UtilMapTest, SlotsWithoutAnEntryLeaveTheOutputs)
{
    // 15 and 18 are valid slots without spawn points, while 30 and 255 lie past the table. Both
    // kinds must fail in the same way.
    for (unsigned char slot : {15, 18, 30, 255})
    {
        SCOPED_TRACE(int(slot));
        Cloud::MapData::SetMapType(slot);
        pf::Float3 position(1, 2, 3);
        pf::Float3 facing(4, 5, 6);
        EXPECT_FALSE(UtilMap::GetRespawnPosAndRot(position, facing, 0, 0));
        EXPECT_EQ(position, pf::Float3(1, 2, 3));
        EXPECT_EQ(facing, pf::Float3(4, 5, 6));
    }
}

TEST_F(UtilMapTest, TheTutorialSlotFollowsTheScript)
{
    Cloud::MapData::SetMapType(16);
    pf::Float3 position;
    pf::Float3 facing;
    // Asked with team 1 here and team 0 below: index 0 takes the script's start for either team.
    ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, 1, 0));
    EXPECT_EQ(position, pf::Float3(-4, 0, -140));
    EXPECT_EQ(facing, pf::Float3(0, 0, 1));
    g_TutorialMgr.m_vStartPos = pf::Float3(10, 0, 20);
    g_TutorialMgr.m_vStartDir = pf::Float3(1, 0, 0);
    ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, 0, 0));
    EXPECT_EQ(position, pf::Float3(10, 0, 20));
    // Indices 1 to 4 and 6 have fixed places that ignore the script's start, even though it was
    // moved just above. Some share a place: 2 with 3, and 4 with 6.
    const std::pair<unsigned char, pf::Float3> fixed[] = {
        {1, {-30.5f, 0, 260}}, {2, {20, 0, 340}}, {3, {20, 0, 340}}, {4, {200, 0, 270}}, {6, {200, 0, 270}}};
    for (const auto& f : fixed)
    {
        ASSERT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, 0, f.first));
        EXPECT_EQ(position, f.second) << int(f.first);
    }
    // Holds the facing of the last lookup, index 6. The script's direction is (1, 0, 0) by now, so
    // the fixed places bring their own facing.
    EXPECT_EQ(facing, pf::Float3(-1, 0, 0));
    // Higher indices are found but write nothing.
    position = pf::Float3(7, 7, 7);
    // True does not promise a written position here, so a caller has to fill in its variables
    // beforehand.
    EXPECT_TRUE(UtilMap::GetRespawnPosAndRot(position, facing, 0, 7));
    EXPECT_EQ(position, pf::Float3(7, 7, 7));
}

} // namespace
