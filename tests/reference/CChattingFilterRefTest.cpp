/*
 * Writes small chatting filter files into a temporary directory and checks what the filter table
 * loads from them: the record layout, the word count and lookup by id, and the result for empty,
 * short or missing files.
 */
#include "Reference/CChattingFilterRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

StChattingFilterData Word(int id, const char* word)
{
    // Zero filling and copying at most size - 1 bytes keep the word terminated even when it is too
    // long.
    StChattingFilterData w{};
    w.m_nID = id;
    std::strncpy(w.m_szWord, word, sizeof w.m_szWord - 1);
    return w;
}

class CChattingFilterRefTest : public ::testing::Test
{
protected:
    reftest::TempDatDir m_dir;
    CChattingFilterRef m_filter;
};

TEST_F(CChattingFilterRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    // Built byte by byte instead of from the struct, so a change in the struct's layout fails
    // here: the id is at 0 and the word at 4.
    reftest::ByteRecord rec(68);
    rec.I32(0, 0).Text(4, "badword");
    ASSERT_TRUE(m_dir.WriteBytes(CChattingFilterRef::kFileName, {rec}));
    ASSERT_TRUE(m_filter.Initialize());
    ASSERT_NE(m_filter.GetFilterData(0), nullptr);
    EXPECT_STREQ(m_filter.GetFilterData(0)->m_szWord, "badword");
}

TEST_F(CChattingFilterRefTest, IdGapCountsWordsNotIds)
{
    ASSERT_TRUE(
        m_dir.WriteRecords(CChattingFilterRef::kFileName,
                           std::vector<StChattingFilterData>{Word(0, "a"), Word(1, "b"), Word(3, "d")}));
    ASSERT_TRUE(m_filter.Initialize());
    EXPECT_EQ(m_filter.GetFilterNum(), 3);
    EXPECT_NE(m_filter.GetFilterData(0), nullptr);
    EXPECT_NE(m_filter.GetFilterData(1), nullptr);
    EXPECT_EQ(m_filter.GetFilterData(2), nullptr);
}

TEST_F(CChattingFilterRefTest, EmptyMissingOrShortListHasNoWords)
{
    ASSERT_TRUE(m_dir.WriteRecords(CChattingFilterRef::kFileName, std::vector<StChattingFilterData>{}));
    EXPECT_TRUE(m_filter.Initialize());
    EXPECT_EQ(m_filter.GetFilterNum(), 0);

    ASSERT_TRUE(
        m_dir.WriteShort(CChattingFilterRef::kFileName, std::vector<StChattingFilterData>{Word(0, "a")}));
    CChattingFilterRef shortList;
    EXPECT_FALSE(shortList.Initialize());
    EXPECT_EQ(shortList.GetFilterNum(), 0);

    // Clearing the search roots hides the file written above, so this case has to come last.
    CChattingFilterRef missing;
    pf::Files::Get().ClearSearchRoots();
    EXPECT_FALSE(missing.Initialize());
    EXPECT_EQ(missing.GetFilterNum(), 0);
}

} // namespace
