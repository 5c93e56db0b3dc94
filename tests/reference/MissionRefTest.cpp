/*
 * Writes a mission file to a temporary directory and checks that MissionRef loads its fields,
 * handles repeated ids and rejects missing or short files. Each test writes the file first, calls
 * Initialize, then reads through the table that GetMissionData returns.
 */
#include "Reference/MissionRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

StMissionData Mission(std::uint32_t id, int group, int period)
{
    StMissionData m{};
    m.m_nID = id;
    m.m_byGroup = static_cast<std::uint8_t>(group);
    m.m_byPeriod = static_cast<std::uint8_t>(period);
    m.m_byType = 1;
    return m;
}

class MissionRefTest : public ::testing::Test
{
protected:
    reftest::TempDatDir m_dir;
    MissionRef m_mission;
};

TEST_F(MissionRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    reftest::ByteRecord rec(16);
    // Values with the top bit set, 0xABCD and 0xFFFFFFFE, would come back negative if the fields
    // were signed. The offsets are those of the file, so the struct layout has to match them.
    rec.U32(0, 1001).U8(4, 2).U8(5, 6).U8(6, 30).U8(7, 3).U8(9, 100).U16(10, 0xABCD).U32(12, 0xFFFFFFFEu);
    ASSERT_TRUE(m_dir.WriteBytes(MissionRef::kFileName, {rec}));
    ASSERT_TRUE(m_mission.Initialize());
    const StMissionData* m = m_mission.GetMissionData().GetData(1001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(+m->m_byGroup, 2);
    EXPECT_EQ(+m->m_byType, 6);
    EXPECT_EQ(+m->m_byTargetCount, 30);
    EXPECT_EQ(+m->m_byPeriod, 3);
    EXPECT_EQ(+m->m_byRewardKind, 100);
    EXPECT_EQ(+m->m_wRewardNumber, 0xABCD);
    EXPECT_EQ(+m->m_nRewardCount, 0xFFFFFFFEu);
}

// Ids 5, 6, 5 make two distinct ids. A lookup of 5 gives the last record, period 2, but the walk
// visits the first two positions, periods 0 and 1, and so does not meet the record that the lookup
// returns.
TEST_F(MissionRefTest, DuplicateIdsAndWalksByPosition)
{
    std::vector<StMissionData> rows = {Mission(5, 0, 0), Mission(6, 0, 1), Mission(5, 1, 2)};
    ASSERT_TRUE(m_dir.WriteRecords(MissionRef::kFileName, rows));
    ASSERT_TRUE(m_mission.Initialize());
    EXPECT_TRUE(m_mission.IsLoad());
    const auto& table = m_mission.GetMissionData();
    ASSERT_NE(table.GetData(5), nullptr);
    EXPECT_EQ(+table.GetData(5)->m_byPeriod, 2);
    EXPECT_EQ(table.GetDataCount(), 2);
    std::vector<int> periods;
    table.ForEachIndexed([&periods](const StMissionData& m) { periods.push_back(m.m_byPeriod); });
    EXPECT_EQ(periods, (std::vector<int>{0, 1}));
}

TEST_F(MissionRefTest, MissingOrShortFileGivesAnEmptyTable)
{
    EXPECT_FALSE(m_mission.Initialize());
    EXPECT_FALSE(m_mission.IsLoad());
    EXPECT_EQ(m_mission.GetMissionData().GetDataCount(), 0);
    EXPECT_EQ(m_mission.GetMissionData().GetDataByIndex(0), nullptr);

    // Initialize is called again on the same object, this time with a file that exists but is
    // shorter than its header says; it ends as empty as with no file.
    ASSERT_TRUE(m_dir.WriteShort(MissionRef::kFileName, std::vector<StMissionData>{Mission(1, 0, 0)}));
    EXPECT_FALSE(m_mission.Initialize());
    EXPECT_EQ(m_mission.GetMissionData().GetDataCount(), 0);
}

} // namespace
