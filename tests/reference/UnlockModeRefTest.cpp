/*
 * Checks how UnlockModeRef loads its step and reward tables and builds a map from games played to
 * reward key. The fixture writes both files into a temporary folder and calls Initialize, after
 * which the tests read by step number, reward id or game count. The map has a life of its own: it
 * can be partly filled when loading fails, it outlasts Release, and the next load replaces it. One
 * test skips the files and fills the arrays by hand.
 */
#include "Reference/UnlockModeRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The game count is narrowed to one byte, so it must lie in 0 to 255; 256 would be stored as 0.
StUnlockModeData Step(int step, int games, int rewardKey)
{
    StUnlockModeData s{};
    s.m_nStep = step;
    s.m_byGameCount = static_cast<std::uint8_t>(games);
    s.m_nRewardKey = rewardKey;
    return s;
}

StUnlockModeRewardData Reward(int id, int hero, int gold = 0)
{
    StUnlockModeRewardData r{};
    r.m_nID = id;
    r.m_nHeroNumber = hero;
    r.m_nGold = gold;
    return r;
}

class UnlockModeRefTest : public ::testing::Test
{
protected:
    // Both files must be on disk before Initialize runs, and the && chain keeps that order. False
    // can come from a failed write as well as from a failed load, so a test that expects false
    // also checks what was loaded. The rewards are fixed at ids 3 and 5.
    bool Load(const std::vector<StUnlockModeData>& steps)
    {
        return m_dir.WriteRecords(
                   UnlockModeRef::kRewardFileName,
                   std::vector<StUnlockModeRewardData>{Reward(3, 1, 100), Reward(5, 2, 200)}) &&
               m_dir.WriteRecords(UnlockModeRef::kStepFileName, steps) && m_unlock.Initialize();
    }

    reftest::TempDatDir m_dir;
    UnlockModeRef m_unlock;
};

TEST_F(UnlockModeRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    // The records are built from raw bytes, so a change in the structs' packing shows up here,
    // while files written from the structs themselves would hide it. A step takes 11 bytes, with
    // the reward key at offset 7 right up to the end; a reward takes 40.
    reftest::ByteRecord step(11);
    step.I32(0, 1).U8(4, 7).I32(7, 0x01020304);
    reftest::ByteRecord reward(40);
    reward.I32(0, 7).I32(4, 27).I32(8, 101).I32(12, 102).I32(16, 103).I32(20, 104).I32(24, 5000).I32(28, 30);
    ASSERT_TRUE(m_dir.WriteBytes(UnlockModeRef::kRewardFileName, {reward}));
    ASSERT_TRUE(m_dir.WriteBytes(UnlockModeRef::kStepFileName, {step}));
    ASSERT_TRUE(m_unlock.Initialize());

    const StUnlockModeData* s = m_unlock.GetUnlockModeData(1);
    ASSERT_NE(s, nullptr);
    // The unary plus makes a temporary value. EXPECT_EQ takes its arguments by reference, and a
    // field such as the key at offset 7 is not aligned for one.
    EXPECT_EQ(+s->m_byGameCount, 7);
    EXPECT_EQ(+s->m_nRewardKey, 0x01020304);
    EXPECT_EQ(m_unlock.GetRewardKey(7), 0x01020304u);

    const StUnlockModeRewardData* r = m_unlock.GetUnlockModeRewardData(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(+r->m_nHeroNumber, 27);
    EXPECT_EQ(+r->m_anItemID[0], 101);
    EXPECT_EQ(+r->m_anItemID[3], 104);
    EXPECT_EQ(+r->m_nGold, 5000);
    EXPECT_EQ(+r->m_nDia, 30);
}

TEST_F(UnlockModeRefTest, RewardKeysByGamesPlayed)
{
    ASSERT_TRUE(Load({Step(1, 0, 1), Step(2, 3, 2), Step(3, 5, 3), Step(4, 5, 4)}));
    struct Case
    {
        int games;
        std::uint32_t key;
    };
    // Only an exact count matches: 4 games lie between the steps for 3 and 5 and give 0, the
    // result for no reward, not the key of the step below.
    const Case cases[] = {{0, 1}, {3, 2}, {5, 3} /* the lower step wins a shared count */, {4, 0}, {255, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(m_unlock.GetRewardKey(static_cast<std::uint8_t>(c.games)), c.key) << c.games;
    EXPECT_EQ(m_unlock.GetUnlockModeCount(), 4);
    // Step 3 has a game count of 5, and a reward with id 5 exists, so the count serves as the
    // reward id here.
    ASSERT_NE(m_unlock.GetUnlockModeRewardData(m_unlock.GetUnlockModeData(3)->m_byGameCount), nullptr);
}

TEST_F(UnlockModeRefTest, StepNumberGapStopsTheMap)
{
    // Steps 1, 2 and 4: step 3 is missing among 1..3.
    EXPECT_FALSE(Load({Step(1, 1, 11), Step(2, 2, 12), Step(4, 4, 14)}));
    // Three records mean that steps 1 to 3 are looked up in turn. Keys mapped before the gap stay,
    // but step 4 is never reached, so its count of 4 gives 0.
    EXPECT_EQ(m_unlock.GetRewardKey(1), 11u);
    EXPECT_EQ(m_unlock.GetRewardKey(2), 12u);
    EXPECT_EQ(m_unlock.GetRewardKey(4), 0u);
    EXPECT_NE(m_unlock.GetUnlockModeData(4), nullptr); // the tables stay usable
    EXPECT_NE(m_unlock.GetUnlockModeRewardData(5), nullptr);
}

TEST_F(UnlockModeRefTest, MissingOrShortFiles)
{
    EXPECT_FALSE(m_unlock.Initialize());
    ASSERT_TRUE(m_dir.WriteRecords(UnlockModeRef::kRewardFileName,
                                   std::vector<StUnlockModeRewardData>{Reward(3, 1)}));
    // The header claims two records and the file holds one. The step table then stays empty, while
    // the rewards from the good file remain readable.
    ASSERT_TRUE(m_dir.WriteShort(UnlockModeRef::kStepFileName, std::vector<StUnlockModeData>{Step(1, 1, 1)}));
    EXPECT_FALSE(m_unlock.Initialize());
    EXPECT_NE(m_unlock.GetUnlockModeRewardData(3), nullptr);
    EXPECT_EQ(m_unlock.GetUnlockModeCount(), 0);
    EXPECT_EQ(m_unlock.GetRewardKey(1), 0u);
}

TEST_F(UnlockModeRefTest, ReleaseKeepsTheGameCountMap)
{
    ASSERT_TRUE(Load({Step(1, 2, 9)}));
    m_unlock.Release();
    EXPECT_EQ(m_unlock.GetUnlockModeCount(), 0);
    EXPECT_EQ(m_unlock.GetUnlockModeRewardData(3), nullptr);
    // The key for 2 games is still found although the step it came from is gone.
    EXPECT_EQ(m_unlock.GetRewardKey(2), 9u);
}

TEST_F(UnlockModeRefTest, ALoadAfterAnotherKeepsOnlyItsOwnKeys)
{
    ASSERT_TRUE(Load({Step(1, 2, 9), Step(2, 4, 11)}));
    m_unlock.Release();
    ASSERT_TRUE(Load({Step(1, 2, 7)}));
    EXPECT_EQ(m_unlock.GetRewardKey(2), 7u);
    // The count of 4 came from the first load alone; a map that was added to instead of rebuilt
    // would still return 11.
    EXPECT_EQ(m_unlock.GetRewardKey(4), 0u);
}

TEST_F(UnlockModeRefTest, AllocAndInsertBuildTheMap)
{
    // The arguments are the record size, the record count and the total bytes: 11 * 2 = 22 here,
    // and 40 * 1 = 40 for the rewards. Allocation must come before InsertItem, which writes into
    // an array slot.
    ASSERT_NE(m_unlock.AllocUnlockMode(11, 2, 22), nullptr);
    m_unlock.InsertItem(0, Step(2, 8, 20));
    m_unlock.InsertItem(1, Step(1, 4, 10));
    m_unlock.InsertItem(2, Step(3, 9, 30)); // outside the array
    ASSERT_NE(m_unlock.AllocUnlockModeReward(40, 1, 40), nullptr);
    m_unlock.InsertItem(0, Reward(4, 6));
    // Slot 0 holds step 2 and slot 1 holds step 1, so the build must find steps by number and not
    // by position.
    EXPECT_TRUE(m_unlock.MakeGameCountRewardKey());
    EXPECT_EQ(m_unlock.GetRewardKey(4), 10u);
    EXPECT_EQ(m_unlock.GetRewardKey(8), 20u);
    EXPECT_EQ(m_unlock.GetRewardKey(9), 0u);
    ASSERT_NE(m_unlock.GetUnlockModeRewardData(4), nullptr);
    EXPECT_EQ(+m_unlock.GetUnlockModeRewardData(4)->m_nHeroNumber, 6);
}

} // namespace
