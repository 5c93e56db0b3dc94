/*
 * Checks when UtilTeam treats two players as one team. The answer depends on the mode and on the
 * custom-team settings, which are static data that the fixture sets before and restores after each
 * test. The local player is a static pointer too, and TearDown clears it because it would
 * otherwise point into a destroyed fixture.
 */
#include "UtilFunction/UtilTeam.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include <gtest/gtest.h>

namespace
{

class UtilTeamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_me.uUserSeq = 10;
        m_a.uUserSeq = 11;
        m_b.uUserSeq = 12;
        Cloud::MapData::SetMode(1);
        Cloud::GameData::SetIsUseCustomTeam(false);
        Cloud::GameData::SetCustomTeamIndex(0);
    }
    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        Cloud::MapData::SetMode(0);
        Cloud::GameData::SetIsUseCustomTeam(false);
        Cloud::GameData::SetCustomTeamIndex(0);
    }
    UserInfor m_me;
    UserInfor m_a;
    UserInfor m_b;
};

TEST_F(UtilTeamTest, TeamsByModeAndCustomTeams)
{
    m_a.btTeam = 1;
    m_b.btTeam = 1;
    EXPECT_TRUE(UtilTeam::IsSameTeam(&m_a, &m_b));
    m_b.btTeam = 0;
    EXPECT_FALSE(UtilTeam::IsSameTeam(&m_a, &m_b));
    EXPECT_FALSE(UtilTeam::IsSameTeam(&m_a, nullptr));
    // Two null players are not a team, so equal pointers alone do not decide.
    EXPECT_FALSE(UtilTeam::IsSameTeam(nullptr, nullptr));

    // Mode 5 is free-for-all: equal btTeam values no longer count, and a player is on a team only
    // with itself.
    Cloud::MapData::SetMode(5);
    m_b.btTeam = 1;
    EXPECT_FALSE(UtilTeam::IsSameTeam(&m_a, &m_b));
    EXPECT_TRUE(UtilTeam::IsSameTeam(&m_a, &m_a));

    // Custom teams decide even in free-for-all.
    Cloud::GameData::SetIsUseCustomTeam(true);
    m_a.cCustomTeam = 2;
    m_b.cCustomTeam = 2;
    EXPECT_TRUE(UtilTeam::IsSameTeam(&m_a, &m_b));
    m_b.cCustomTeam = 3;
    EXPECT_FALSE(UtilTeam::IsSameTeam(&m_a, &m_b));
}

TEST_F(UtilTeamTest, CustomTeamMate)
{
    // The index holds a mate's user sequence number. The conditions are met one by one: custom
    // teams in use, a local player present, and a matching number that is not the local player's
    // own.
    Cloud::GameData::SetCustomTeamIndex(11);
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(11)); // custom teams not in use
    Cloud::GameData::SetIsUseCustomTeam(true);
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(11)); // no local player
    UserInfoManager::MyClient = &m_me;
    EXPECT_TRUE(UtilTeam::IsSameCustomTeam(11));
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(12));
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(10)); // the local player itself
    Cloud::GameData::SetCustomTeamIndex(10);
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(10));
    Cloud::GameData::SetCustomTeamIndex(0);
    // 0 means no mate is set, so it must not match even though the index is also 0.
    EXPECT_FALSE(UtilTeam::IsSameCustomTeam(0));
}

} // namespace
