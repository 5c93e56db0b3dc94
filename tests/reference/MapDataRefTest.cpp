/*
 * Writes tile files to a temporary directory and checks how MapDataRef loads them and finds tiles
 * by map slot, id and zone. Two numberings are in play: files and tables go by data index 1 to 6,
 * while game-side lookups take a map slot that is translated to an index, and confusing them gives
 * null or another map's tiles. Initialize reads the files in index order and stops at the first
 * bad one, keeping the tables loaded before it. Counts are of distinct ids, and that number also
 * bounds walks by position.
 */
#include "Reference/MapDataRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

Table_Tile_Map Tile(int id, int zone, float x = 0, float z = 0)
{
    Table_Tile_Map t{};
    t.m_nID = id;
    t.m_byZone = static_cast<std::uint8_t>(zone);
    t.m_fPosX = x;
    t.m_fPosZ = z;
    return t;
}

class MapDataRefTest : public ::testing::Test
{
protected:
    // Every file but the skipped one gets two tiles whose ids name its data index.
    void WriteAll(int skipIndex = 0)
    {
        // Index 3 gets ids 300 and 301 in zones 1 and 2, so a found id tells which file it came
        // from. The default skipIndex of 0 matches no index and writes the full set.
        for (int index = 1; index <= MapDataRef::kTableCount; ++index)
            if (index != skipIndex)
            {
                ASSERT_TRUE(m_dir.WriteRecords(
                    MapDataRef::FileName(index),
                    std::vector<Table_Tile_Map>{Tile(index * 100, 1), Tile(index * 100 + 1, 2)}));
            }
    }

    reftest::TempDatDir m_dir;
    MapDataRef m_map;
};

// Builds the record byte by byte instead of through the struct, so a changed field size, order or
// packing fails here. The floats from offset 10 on are unaligned, which means the struct has to be
// packed to 48 bytes.
TEST_F(MapDataRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    reftest::ByteRecord rec(48);
    rec.I32(0, 3).U8(4, 12).U8(5, 27).F32(10, 1.5f).F32(14, -2.0f).F32(18, 300.25f);
    rec.U8(22, 4).F32(23, 0.5f).F32(27, 6.0f).F32(31, -0.75f);
    rec.U8(35, 9).F32(36, 10.0f).F32(40, 11.0f).F32(44, 12.5f);
    // Initialize fails when a file is missing, so the same record goes into each of them, although
    // the lookups below use just slot 9.
    for (int index = 1; index <= MapDataRef::kTableCount; ++index)
        ASSERT_TRUE(m_dir.WriteBytes(MapDataRef::FileName(index), {rec}));
    ASSERT_TRUE(m_map.Initialize());
    const Table_Tile_Map* t = m_map.GetTableTileMap(9, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(+t->m_byZone, 12);
    EXPECT_EQ(+t->m_byTileType, 27);
    EXPECT_EQ(+t->m_fPosX, 1.5f);
    EXPECT_EQ(+t->m_fPosY, -2.0f);
    EXPECT_EQ(+t->m_fPosZ, 300.25f);
    EXPECT_EQ(+t->m_byJumpZone1, 4);
    EXPECT_EQ(+t->m_fJump1X, 0.5f);
    EXPECT_EQ(+t->m_fJump1Y, 6.0f);
    EXPECT_EQ(+t->m_fJump1Z, -0.75f);
    EXPECT_EQ(+t->m_byJumpZone2, 9);
    EXPECT_EQ(+t->m_fJump2X, 10.0f);
    EXPECT_EQ(+t->m_fJump2Y, 11.0f);
    EXPECT_EQ(+t->m_fJump2Z, 12.5f);
}

TEST_F(MapDataRefTest, SlotsMapToTheirFiles)
{
    WriteAll();
    ASSERT_TRUE(m_map.Initialize());
    EXPECT_TRUE(m_map.IsLoad());
    struct Case
    {
        int slot;
        int dataIndex; // 0: no table
    };
    // Slots 6 to 10 map to indexes 1 to 5, and slot 18 to index 6. The others check both sides of
    // those ranges and the largest byte value.
    const Case cases[] = {{6, 1}, {7, 2}, {8, 3},  {9, 4},  {10, 5}, {18, 6},
                          {0, 0}, {5, 0}, {11, 0}, {17, 0}, {255, 0}};
    for (const Case& c : cases)
    {
        const auto slot = static_cast<std::uint8_t>(c.slot);
        // Starts with one null entry, so an empty list afterwards proves that the call clears it
        // even for a slot without a table.
        MapDataRef::TileList list = {nullptr};
        m_map.GetTileMapInfo(slot, list);
        if (c.dataIndex == 0)
        {
            EXPECT_EQ(m_map.GetTableDataByMapIndex(slot), nullptr) << c.slot;
            EXPECT_EQ(m_map.GetTileMapCount(slot), 0) << c.slot;
            EXPECT_TRUE(list.empty()) << c.slot;
            EXPECT_EQ(m_map.GetTableTileMap(slot, 100), nullptr) << c.slot;
            EXPECT_EQ(m_map.GetTableTileMapByZone(slot, 1), nullptr) << c.slot;
            continue;
        }
        EXPECT_EQ(m_map.GetTableDataByMapIndex(slot), m_map.GetTableDataByDataIndex(c.dataIndex)) << c.slot;
        EXPECT_EQ(m_map.GetTileMapCount(slot), 2) << c.slot;
        ASSERT_EQ(list.size(), 2u) << c.slot;
        EXPECT_EQ(+list[0]->m_nID, c.dataIndex * 100) << c.slot;
        ASSERT_NE(m_map.GetTableTileMap(slot, c.dataIndex * 100 + 1), nullptr) << c.slot;
        ASSERT_NE(m_map.GetTableTileMapByZone(slot, 2), nullptr);
        EXPECT_EQ(+m_map.GetTableTileMapByZone(slot, 2)->m_nID, c.dataIndex * 100 + 1) << c.slot;
    }
    for (int bad : {0, 7, -1})
    {
        EXPECT_EQ(m_map.GetTableDataByDataIndex(bad), nullptr) << bad;
        MapDataRef::TileList list = {nullptr};
        m_map.GetTileMapData(bad, list);
        EXPECT_TRUE(list.empty()) << bad;
    }
}

// An id lookup and a zone lookup can disagree on duplicates: id 1 gives the third record, x 3.0,
// while zone 5 gives the first record in the file, x 1.0, which has the same id.
TEST_F(MapDataRefTest, ZoneSearchAndDuplicateIdsFollowFileOrder)
{
    WriteAll();
    // Ids 1, 2, 1, 3: three distinct ids, so walks stop before the fourth record.
    ASSERT_TRUE(m_dir.WriteRecords(
        MapDataRef::FileName(4),
        std::vector<Table_Tile_Map>{Tile(1, 5, 1.0f), Tile(2, 5, 2.0f), Tile(1, 6, 3.0f), Tile(3, 7, 4.0f)}));
    ASSERT_TRUE(m_map.Initialize());
    EXPECT_EQ(m_map.GetTileMapCount(9), 3);
    ASSERT_NE(m_map.GetTableTileMap(9, 1), nullptr);
    EXPECT_EQ(+m_map.GetTableTileMap(9, 1)->m_fPosX, 3.0f); // the later record wins the id
    ASSERT_NE(m_map.GetTableTileMapByZone(9, 5), nullptr);
    EXPECT_EQ(+m_map.GetTableTileMapByZone(9, 5)->m_fPosX, 1.0f);
    ASSERT_NE(m_map.GetTableTileMapByZone(9, 6), nullptr);
    EXPECT_EQ(+m_map.GetTableTileMapByZone(9, 6)->m_fPosX, 3.0f);
    EXPECT_EQ(m_map.GetTableTileMapByZone(9, 7), nullptr); // past the number of ids
    EXPECT_EQ(m_map.GetTableTileMapByZone(9, 0), nullptr);

    MapDataRef::TileList list;
    m_map.GetTileMapData(4, list);
    ASSERT_EQ(list.size(), 3u);
    // The list holds the first three records by position, so its last entry is the second record
    // with id 1, and the tile with id 3 is left out.
    EXPECT_EQ(+list[2]->m_fPosX, 3.0f);
}

TEST_F(MapDataRefTest, MissingThirdFileStopsLoading)
{
    WriteAll(3);
    EXPECT_FALSE(m_map.Initialize());
    EXPECT_FALSE(m_map.IsLoad());
    EXPECT_EQ(m_map.GetTileMapCount(6), 2);
    EXPECT_EQ(m_map.GetTileMapCount(7), 2);
    // The files for indexes 4 to 6 exist and are valid, but the load stopped at index 3 and did
    // not reach them.
    for (int slot : {8, 9, 10, 18})
        EXPECT_EQ(m_map.GetTileMapCount(static_cast<std::uint8_t>(slot)), 0) << slot;
}

TEST_F(MapDataRefTest, ShortFileStopsLoadingLikeAMissingOne)
{
    WriteAll();
    ASSERT_TRUE(m_dir.WriteShort(MapDataRef::FileName(2), std::vector<Table_Tile_Map>{Tile(1, 1)}));
    EXPECT_FALSE(m_map.Initialize());
    EXPECT_EQ(m_map.GetTileMapCount(6), 2);
    // Slot 7 has no tiles from the short file, not even the part that was written; slot 8 is empty
    // because loading ended before its file.
    EXPECT_EQ(m_map.GetTileMapCount(7), 0);
    EXPECT_EQ(m_map.GetTileMapCount(8), 0);
}

// Fills a table by hand: AllocTileMapData sizes it from the header, then InsertTileMapData places
// records by position. Here the first argument is the data index, so index 6 is read back through
// slot 18.
TEST_F(MapDataRefTest, AllocAndInsertFillATable)
{
    StBinaryFileHeader header;
    header.m_nRecordSize = sizeof(Table_Tile_Map);
    header.m_nRecordCount = 2;
    header.m_nDataSize = 2 * sizeof(Table_Tile_Map);
    EXPECT_EQ(m_map.AllocTileMapData(0, header), nullptr);
    EXPECT_EQ(m_map.AllocTileMapData(7, header), nullptr);
    ASSERT_NE(m_map.AllocTileMapData(6, header), nullptr);
    m_map.InsertTileMapData(6, 0, Tile(4, 1));
    m_map.InsertTileMapData(6, 1, Tile(4, 2)); // same id: the later slot wins
    m_map.InsertTileMapData(6, 2, Tile(9, 3)); // outside the array
    m_map.InsertTileMapData(6, -1, Tile(9, 3));
    m_map.InsertTileMapData(9, 0, Tile(9, 3)); // bad data index
    // Two positions are filled, yet the count is 1 because both hold id 4. The three rejected
    // inserts leave no trace, as the lookup of id 9 confirms.
    EXPECT_EQ(m_map.GetTileMapCount(18), 1);
    ASSERT_NE(m_map.GetTableTileMap(18, 4), nullptr);
    EXPECT_EQ(+m_map.GetTableTileMap(18, 4)->m_byZone, 2);
    EXPECT_EQ(m_map.GetTableTileMap(18, 9), nullptr);

    m_map.Release();
    EXPECT_EQ(m_map.GetTileMapCount(18), 0);
    // Release empties the table but keeps the table object, so a valid index still gives a
    // non-null pointer.
    ASSERT_NE(m_map.GetTableDataByDataIndex(6), nullptr);
    EXPECT_EQ(m_map.GetTableDataByDataIndex(6)->GetHeader().m_nRecordCount, 0u);
}

} // namespace
