/*
 * Keeps the tile tables under two numberings: the data index, which names the file, and the map
 * slot, which callers in the game use. Lookups by slot are first turned into a data index, and
 * TableOf then checks the range and gives the table or null. An unknown slot becomes index 0,
 * which TableOf rejects, so the getters answer it with null, 0 or an empty list.
 */
#include "Reference/MapDataRef.h"

namespace
{

// Map slot of each data index 1-6, in data-index order.
constexpr std::uint8_t kMapSlotOfDataIndex[MapDataRef::kTableCount] = {6, 7, 8, 9, 10, 18};

} // namespace

std::string MapDataRef::FileName(int dataIndex)
{
    return "tile_map" + std::to_string(dataIndex) + ".dat";
}

int MapDataRef::DataIndexOfMapSlot(std::uint8_t mapSlot)
{
    // Slot 18 is found at i = 5 and gives data index 6; slot 11 is not in the array and gives 0.
    for (int i = 0; i < kTableCount; ++i)
        if (kMapSlotOfDataIndex[i] == mapSlot)
            return i + 1;
    return 0;
}

bool MapDataRef::Initialize()
{
    // Tables loaded before a failing one keep their data; IsLoad then tells whether any table is
    // empty.
    for (int index = 1; index <= kTableCount; ++index)
        if (!m_csvTileMap[index - 1].LoadCSV(FileName(index)))
            return false;
    return true;
}

void MapDataRef::Release()
{
    for (auto& table : m_csvTileMap)
        table.Clear();
}

bool MapDataRef::IsLoad() const
{
    for (const auto& table : m_csvTileMap)
        if (table.GetDataCount() == 0)
            return false;
    return true;
}

const MapDataRef::TileTable* MapDataRef::TableOf(int dataIndex) const
{
    if (dataIndex < 1 || dataIndex > kTableCount)
        return nullptr;
    return &m_csvTileMap[dataIndex - 1];
}

MapDataRef::TileTable* MapDataRef::GetTableDataByDataIndex(int dataIndex)
{
    // Casting const away is allowed here because this method is not const, so the table belongs to
    // a modifiable object.
    return const_cast<TileTable*>(TableOf(dataIndex));
}

const MapDataRef::TileTable* MapDataRef::GetTableDataByMapIndex(std::uint8_t mapSlot) const
{
    return TableOf(DataIndexOfMapSlot(mapSlot));
}

int MapDataRef::GetTileMapCount(std::uint8_t mapSlot) const
{
    const TileTable* table = GetTableDataByMapIndex(mapSlot);
    return table == nullptr ? 0 : table->GetDataCount();
}

const Table_Tile_Map* MapDataRef::GetTableTileMap(std::uint8_t mapSlot, int id) const
{
    const TileTable* table = GetTableDataByMapIndex(mapSlot);
    return table == nullptr ? nullptr : table->GetData(id);
}

const Table_Tile_Map* MapDataRef::GetTableTileMapByZone(std::uint8_t mapSlot, std::uint8_t zone) const
{
    const TileTable* table = GetTableDataByMapIndex(mapSlot);
    if (table == nullptr)
        return nullptr;
    return table->FindFirst([zone](const Table_Tile_Map& tile) { return tile.m_byZone == zone; });
}

void MapDataRef::ListOf(const TileTable* table, TileList& list)
{
    // Cleared before the null check, so an unknown slot or index leaves an empty list and not the
    // caller's earlier tiles.
    list.clear();
    if (table == nullptr)
        return;
    // The list receives addresses, not copies, so it must not be used once the table's records are
    // gone.
    table->ForEachIndexed([&list](const Table_Tile_Map& tile) { list.push_back(&tile); });
}

void MapDataRef::GetTileMapInfo(std::uint8_t mapSlot, TileList& list) const
{
    ListOf(GetTableDataByMapIndex(mapSlot), list);
}

void MapDataRef::GetTileMapData(int dataIndex, TileList& list) const
{
    ListOf(TableOf(dataIndex), list);
}

Table_Tile_Map* MapDataRef::AllocTileMapData(int dataIndex, const StBinaryFileHeader& header)
{
    // An index outside 1-6 gives null here, and InsertTileMapData ignores such an index.
    TileTable* table = GetTableDataByDataIndex(dataIndex);
    if (table == nullptr)
        return nullptr;
    return table->Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
}

void MapDataRef::InsertTileMapData(int dataIndex, int slot, const Table_Tile_Map& rec)
{
    if (TileTable* table = GetTableDataByDataIndex(dataIndex))
        table->Insert(slot, rec);
}
