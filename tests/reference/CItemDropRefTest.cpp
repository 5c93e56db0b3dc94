/*
 * Writes small map and tile drop tables to a temporary directory, loads them through CItemDropRef
 * and checks lookup by id and filtering by map slot, game mode or tile selector. Records are built
 * either byte by byte, which pins the file layout, or as structs, which is shorter for the query
 * tests. Initialize needs both files and takes the map file first, so tests that expect success
 * write both.
 */
#include "Reference/CItemDropRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// The default values offer one item, so a point counts as usable unless a test passes its own
// list. That list must hold at least five entries, because the loop reads five.
Table_ItemField_Map MapPoint(int id, int slot, int mode, std::vector<int> values = {1, 0, 0, 0, 0})
{
    Table_ItemField_Map p{};
    p.m_nID = id;
    p.m_byMapIndex = static_cast<std::uint8_t>(slot);
    p.m_byGameMode = static_cast<std::uint8_t>(mode);
    for (int i = 0; i < 5; ++i)
        p.m_anItemValue[i] = values[static_cast<std::size_t>(i)];
    p.m_fPosX = static_cast<float>(id);
    return p;
}

// The default offer sits in the last of the five values, so a filter that stopped early would lose
// these points.
Table_ItemField_Tile TilePoint(int id, int selector, std::vector<int> values = {0, 0, 0, 0, 2})
{
    Table_ItemField_Tile p{};
    p.m_nID = id;
    p.m_nTileSelector = selector;
    for (int i = 0; i < 5; ++i)
        p.m_anItemValue[i] = values[static_cast<std::size_t>(i)];
    return p;
}

class CItemDropRefTest : public ::testing::Test
{
protected:
    reftest::TempDatDir m_dir;
    CItemDropRef m_drop;
};

TEST_F(CItemDropRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    // The layout adds up to the record size: five values from 14 end at 34 and three floats end at
    // 46. In the tile record the values start at 16 and end at 36, and the floats end at 48.
    reftest::ByteRecord map(46);
    map.I32(0, 70).U8(4, 3).U8(5, 10).I32(14, -1).I32(18, 2).I32(22, 3).I32(26, 4).I32(30, 5);
    map.F32(34, 1.25f).F32(38, -8.0f).F32(42, 99.5f);
    reftest::ByteRecord tile(48);
    tile.I32(0, 71).I32(4, -3).I32(16, 6).I32(20, 7).I32(24, 8).I32(28, 9).I32(32, 10);
    tile.F32(36, 0.5f).F32(40, 1.5f).F32(44, 2.5f);
    ASSERT_TRUE(m_dir.WriteBytes(CItemDropRef::kMapFileName, {map}));
    ASSERT_TRUE(m_dir.WriteBytes(CItemDropRef::kTileFileName, {tile}));
    ASSERT_TRUE(m_drop.Initialize());

    const Table_ItemField_Map* m = m_drop.GetItemFieldData_For_Map(70);
    ASSERT_NE(m, nullptr);
    // The unary plus passes a copy. EXPECT_EQ takes references, and fields of these tightly laid
    // out records can sit at unaligned offsets such as 14. It also turns byte fields into int, so
    // a failure prints a number and not a character.
    EXPECT_EQ(+m->m_byMapIndex, 3);
    EXPECT_EQ(+m->m_byGameMode, 10);
    EXPECT_EQ(+m->m_anItemValue[0], -1);
    EXPECT_EQ(+m->m_anItemValue[4], 5);
    EXPECT_EQ(+m->m_fPosX, 1.25f);
    EXPECT_EQ(+m->m_fPosY, -8.0f);
    EXPECT_EQ(+m->m_fPosZ, 99.5f);

    const Table_ItemField_Tile* t = m_drop.GetItemFieldData_For_Tile(71);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->m_nTileSelector, -3);
    EXPECT_EQ(+t->m_anItemValue[0], 6);
    EXPECT_EQ(+t->m_anItemValue[4], 10);
    EXPECT_EQ(+t->m_fOffsetX, 0.5f);
    EXPECT_EQ(+t->m_fOffsetY, 1.5f);
    EXPECT_EQ(+t->m_fOffsetZ, 2.5f);
}

TEST_F(CItemDropRefTest, PointsByMapSlotAndModeSkipThoseOfferingNothing)
{
    // Points 1, 2 and 5 share slot 2 and mode 1. Point 2 has only zeros and a -1, so a negative
    // value does not count as an offer; point 5 is kept for its last value alone.
    ASSERT_TRUE(m_dir.WriteRecords(CItemDropRef::kMapFileName,
                                   std::vector<Table_ItemField_Map>{MapPoint(1, 2, 1),
                                                                    MapPoint(2, 2, 1, {0, 0, -1, 0, 0}),
                                                                    MapPoint(3, 2, 3), MapPoint(4, 5, 1),
                                                                    MapPoint(5, 2, 1, {0, 0, 0, 0, 1})}));
    ASSERT_TRUE(
        m_dir.WriteRecords(CItemDropRef::kTileFileName, std::vector<Table_ItemField_Tile>{TilePoint(1, 1)}));
    ASSERT_TRUE(m_drop.Initialize());
    EXPECT_TRUE(m_drop.IsLoad());

    CItemDropRef::MapList list;
    EXPECT_EQ(m_drop.GetItemFieldInfo_Map(list, 2, 1), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(+list[0]->m_nID, 1);
    EXPECT_EQ(+list[1]->m_nID, 5);
    EXPECT_NE(m_drop.GetItemFieldData_For_Map(2), nullptr); // offers nothing, still found by id

    // The list still holds two points from the query above. A query without matches must empty it
    // and not leave old results behind.
    EXPECT_EQ(m_drop.GetItemFieldInfo_Map(list, 9, 1), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(m_drop.GetItemFieldInfo_Map(list, 2, 3), 1);
    EXPECT_EQ(m_drop.GetItemFieldInfo_Map(list, 2, 7), 0);
    EXPECT_TRUE(list.empty());

    // No filter applies here: point 2, which offers nothing, is among the five.
    m_drop.GetAllItemFieldData_For_Map(list);
    EXPECT_EQ(list.size(), 5u);
}

TEST_F(CItemDropRefTest, PointsByTileSelector)
{
    ASSERT_TRUE(
        m_dir.WriteRecords(CItemDropRef::kMapFileName, std::vector<Table_ItemField_Map>{MapPoint(1, 2, 1)}));
    // Selector 4 matches 10, 12 and 13, but 12 has five zeros and is skipped, which leaves 10 and
    // 13 in file order.
    ASSERT_TRUE(m_dir.WriteRecords(CItemDropRef::kTileFileName,
                                   std::vector<Table_ItemField_Tile>{TilePoint(10, 4), TilePoint(11, 5),
                                                                     TilePoint(12, 4, {0, 0, 0, 0, 0}),
                                                                     TilePoint(13, 4)}));
    ASSERT_TRUE(m_drop.Initialize());
    CItemDropRef::TileList list;
    EXPECT_EQ(m_drop.GetItemFieldInfo_Tile(list, 4), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(+list[0]->m_nID, 10);
    EXPECT_EQ(+list[1]->m_nID, 13);
    EXPECT_EQ(m_drop.GetItemFieldInfo_Tile(list, 6), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_NE(m_drop.GetItemFieldData_For_Tile(12), nullptr);
    EXPECT_EQ(m_drop.GetItemFieldData_For_Tile(14), nullptr);
    // Takes the place of the previous result and includes point 12, so the count is the full four
    // records.
    m_drop.GetAllItemFieldData_For_Tile(list);
    EXPECT_EQ(list.size(), 4u);
}

TEST_F(CItemDropRefTest, MissingOrShortFiles)
{
    // The tile file is valid, yet its table stays empty because loading stops at the absent map
    // file.
    ASSERT_TRUE(
        m_dir.WriteRecords(CItemDropRef::kTileFileName, std::vector<Table_ItemField_Tile>{TilePoint(1, 1)}));
    EXPECT_FALSE(m_drop.Initialize()); // no map file: both stay empty
    EXPECT_EQ(m_drop.GetTileTable().GetDataCount(), 0);
    EXPECT_FALSE(m_drop.IsLoad());

    ASSERT_TRUE(
        m_dir.WriteRecords(CItemDropRef::kMapFileName, std::vector<Table_ItemField_Map>{MapPoint(1, 2, 1)}));
    ASSERT_TRUE(
        m_dir.WriteShort(CItemDropRef::kTileFileName, std::vector<Table_ItemField_Tile>{TilePoint(1, 1)}));
    EXPECT_FALSE(m_drop.Initialize());
    // The map table loaded before the short tile file was reached and keeps its record. IsLoad
    // stays false, so one filled table is not enough to count as loaded.
    EXPECT_EQ(m_drop.GetMapTable().GetDataCount(), 1);
    EXPECT_EQ(m_drop.GetTileTable().GetDataCount(), 0);
    EXPECT_FALSE(m_drop.IsLoad());

    m_drop.Release();
    EXPECT_EQ(m_drop.GetItemFieldData_For_Map(1), nullptr);
}

TEST_F(CItemDropRefTest, AllocAndInsert)
{
    // Describes one 46-byte record, so slot 0 is the only valid index below and the insert at 1 is
    // dropped without adding its key.
    StBinaryFileHeader header;
    header.m_nRecordSize = 46;
    header.m_nRecordCount = 1;
    header.m_nDataSize = 46;
    ASSERT_NE(m_drop.AllocItemFieldData_For_Map(header), nullptr);
    m_drop.InsertItemFieldData_For_Map(0, MapPoint(8, 1, 1));
    m_drop.InsertItemFieldData_For_Map(1, MapPoint(9, 1, 1));
    EXPECT_NE(m_drop.GetItemFieldData_For_Map(8), nullptr);
    EXPECT_EQ(m_drop.GetItemFieldData_For_Map(9), nullptr);
    EXPECT_EQ(m_drop.GetMapTable().GetHeader().m_nRecordSize, 46u);
}

} // namespace
