// Owner of the six tile-map tables, one per tile-built map slot, answering lookups by slot and zone.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/TileMapData.h"

#include <cstdint>
#include <string>
#include <vector>

class MapDataRef
{
public:
    using TileTable = CSV_DATA<int, Table_Tile_Map>;
    using TileList = std::vector<const Table_Tile_Map*>;

    static constexpr int kTableCount = 6;

    MapDataRef() = default;
    ~MapDataRef() { Release(); }

    // "tile_map1.dat" to "tile_map6.dat" in turn; stops at the first that fails.
    bool Initialize();
    void Release();
    bool IsLoad() const;

    // "tile_map" + index + ".dat".
    static std::string FileName(int dataIndex);
    // Data index 1-6 of a map slot (6, 7, 8, 9, 10, 18); 0 for any other slot.
    static int DataIndexOfMapSlot(std::uint8_t mapSlot);

    TileTable* GetTableDataByDataIndex(int dataIndex);
    const TileTable* GetTableDataByMapIndex(std::uint8_t mapSlot) const;

    int GetTileMapCount(std::uint8_t mapSlot) const;
    const Table_Tile_Map* GetTableTileMap(std::uint8_t mapSlot, int id) const;
    // First tile in file order whose zone byte is the zone.
    const Table_Tile_Map* GetTableTileMapByZone(std::uint8_t mapSlot, std::uint8_t zone) const;
    // Clears the list, then fills it with the slot's tiles in file order.
    void GetTileMapInfo(std::uint8_t mapSlot, TileList& list) const;
    void GetTileMapData(int dataIndex, TileList& list) const;

    Table_Tile_Map* AllocTileMapData(int dataIndex, const StBinaryFileHeader& header);
    void InsertTileMapData(int dataIndex, int slot, const Table_Tile_Map& rec);

private:
    const TileTable* TableOf(int dataIndex) const;
    static void ListOf(const TileTable* table, TileList& list);

    TileTable m_csvTileMap[kTableCount];
};
