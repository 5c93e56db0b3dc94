#include "Reference/EventRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

StGiftData Gift(int id, int type, int amount, float share)
{
    StGiftData g{};
    g.m_nID = id;
    g.m_nType = type;
    g.m_nAmount = amount;
    g.m_fShare = share;
    return g;
}

StDailyEventGiftData Day(int day, int gift)
{
    StDailyEventGiftData d{};
    d.m_nDay = day;
    d.m_nGiftID = gift;
    return d;
}

class EventRefTest : public ::testing::Test
{
protected:
    bool Load(const std::vector<StGiftData>& gifts)
    {
        return m_dir.WriteRecords(EventRef::kGiftFileName, gifts) &&
               m_dir.WriteRecords(EventRef::kDailyGiftFileName,
                                  std::vector<StDailyEventGiftData>{Day(1, 2), Day(2, 1)}) &&
               m_event.Initialize();
    }

    reftest::TempDatDir m_dir;
    EventRef m_event;
};

TEST_F(EventRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    reftest::ByteRecord gift(16);
    gift.I32(0, 4).I32(4, 3).I32(8, 7200).F32(12, 0.25f);
    reftest::ByteRecord day(8);
    day.I32(0, 10).I32(4, 4);
    ASSERT_TRUE(m_dir.WriteBytes(EventRef::kGiftFileName, {gift}));
    ASSERT_TRUE(m_dir.WriteBytes(EventRef::kDailyGiftFileName, {day}));
    ASSERT_TRUE(m_event.Initialize());
    const StGiftData* g = m_event.GetGiftData(4);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(+g->m_nType, 3);
    EXPECT_EQ(+g->m_nAmount, 7200);
    EXPECT_EQ(+g->m_fShare, 0.25f);
    ASSERT_NE(m_event.GetDailyEventGiftData(10), nullptr);
    EXPECT_EQ(+m_event.GetDailyEventGiftData(10)->m_nGiftID, 4);
}

TEST_F(EventRefTest, RandomBoxCountsGiftsWithAPositiveShare)
{
    ASSERT_TRUE(Load({Gift(1, 1, 100, 0.5f), Gift(2, 2, 10, 0.0f), Gift(3, 8, 5, -1.0f)}));
    EXPECT_EQ(m_event.GetRandomBoxCount(), 1);
    const StDailyEventGiftData* day1 = m_event.GetDailyEventGiftData(1);
    ASSERT_NE(day1, nullptr);
    const StGiftData* gift = m_event.GetGiftData(day1->m_nGiftID);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(+gift->m_nType, 2);
    EXPECT_EQ(m_event.GetDailyEventGiftData(3), nullptr); // a day past the last record
}

TEST_F(EventRefTest, RandomBoxCountStopsAtTheNumberOfIds)
{
    // Ids 1, 1, 2: two ids, so only the first two records are counted.
    ASSERT_TRUE(Load({Gift(1, 1, 1, 1.0f), Gift(1, 1, 1, 1.0f), Gift(2, 1, 1, 1.0f)}));
    EXPECT_EQ(m_event.GetRandomBoxCount(), 2);
}

TEST_F(EventRefTest, MissingOrShortDailyFileKeepsTheGifts)
{
    EXPECT_FALSE(m_event.Initialize());
    EXPECT_EQ(m_event.GetRandomBoxCount(), 0);

    ASSERT_TRUE(m_dir.WriteRecords(EventRef::kGiftFileName, std::vector<StGiftData>{Gift(1, 1, 1, 1.0f)}));
    EXPECT_FALSE(m_event.Initialize());
    EXPECT_NE(m_event.GetGiftData(1), nullptr);

    ASSERT_TRUE(m_dir.WriteShort(EventRef::kDailyGiftFileName, std::vector<StDailyEventGiftData>{Day(1, 1)}));
    EXPECT_FALSE(m_event.Initialize());
    EXPECT_EQ(m_event.GetDailyGiftTable().GetDataCount(), 0);

    m_event.Release();
    EXPECT_EQ(m_event.GetGiftData(1), nullptr);
}

TEST_F(EventRefTest, InsertReplacesASlot)
{
    ASSERT_TRUE(Load({Gift(1, 1, 100, 0.5f), Gift(2, 2, 10, 0.5f)}));
    m_event.InsertItem(1, Gift(5, 8, 3, 0.0f));
    m_event.InsertItem(2, Gift(6, 8, 3, 1.0f)); // outside the array
    EXPECT_NE(m_event.GetGiftData(5), nullptr);
    EXPECT_EQ(m_event.GetGiftData(6), nullptr);
    EXPECT_EQ(m_event.GetRandomBoxCount(), 1);
    m_event.InsertItem(0, Day(9, 5));
    ASSERT_NE(m_event.GetDailyEventGiftData(9), nullptr);
    EXPECT_EQ(+m_event.GetDailyEventGiftData(9)->m_nGiftID, 5);
}

} // namespace
