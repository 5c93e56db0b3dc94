// Owner of the drop points of field items: fixed points on ordinary maps and offsets from tiles.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/ItemDropData.h"

#include <cstdint>
#include <vector>

class CItemDropRef
{
public:
    using MapTable = CSV_DATA<int, Table_ItemField_Map>;
    using TileTable = CSV_DATA<int, Table_ItemField_Tile>;
    using MapList = std::vector<const Table_ItemField_Map*>;
    using TileList = std::vector<const Table_ItemField_Tile*>;

    static constexpr const char* kMapFileName = "itemfield_map.dat";
    static constexpr const char* kTileFileName = "itemfield_tile.dat";

    CItemDropRef() = default;
    ~CItemDropRef() { Release(); }

    // "itemfield_map.dat", then "itemfield_tile.dat"; stops at the first that fails.
    bool Initialize();
    void Release();
    bool IsLoad() const { return m_csvMap.GetDataCount() > 0 && m_csvTile.GetDataCount() > 0; }

    // Every drop point in file order (the list is cleared first).
    void GetAllItemFieldData_For_Map(MapList& list) const;
    void GetAllItemFieldData_For_Tile(TileList& list) const;
    // The drop points of a map slot and game mode, or of a tile selector, that offer something, in file
    // order (the list is cleared first); returns how many were appended.
    int GetItemFieldInfo_Map(MapList& list, std::uint8_t mapSlot, std::uint8_t gameMode) const;
    int GetItemFieldInfo_Tile(TileList& list, int selector) const;

    // A drop point by the id the server names; null when absent.
    const Table_ItemField_Map* GetItemFieldData_For_Map(int id) const { return m_csvMap.GetData(id); }
    const Table_ItemField_Tile* GetItemFieldData_For_Tile(int id) const { return m_csvTile.GetData(id); }
    const MapTable& GetMapTable() const { return m_csvMap; }
    const TileTable& GetTileTable() const { return m_csvTile; }

    // False when all five item values are below 1.
    static bool OffersItem(const Table_ItemField_Map& point);
    static bool OffersItem(const Table_ItemField_Tile& point);

    Table_ItemField_Map* AllocItemFieldData_For_Map(const StBinaryFileHeader& header)
    {
        return m_csvMap.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
    }
    Table_ItemField_Tile* AllocItemFieldData_For_Tile(const StBinaryFileHeader& header)
    {
        return m_csvTile.Alloc(header.m_nRecordSize, header.m_nRecordCount, header.m_nDataSize);
    }
    void InsertItemFieldData_For_Map(int slot, const Table_ItemField_Map& rec) { m_csvMap.Insert(slot, rec); }
    void InsertItemFieldData_For_Tile(int slot, const Table_ItemField_Tile& rec)
    {
        m_csvTile.Insert(slot, rec);
    }

private:
    MapTable m_csvMap;
    TileTable m_csvTile;
};
