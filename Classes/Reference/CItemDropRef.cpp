/*
 * Loads the two item-field tables, one for maps and one for tiles, and collects their points into
 * lists for the caller. Each query empties the caller's list, walks one table and adds pointers to
 * the records that fit. The lists do not own these records, so they must not be used after
 * Release.
 */
#include "Reference/CItemDropRef.h"

bool CItemDropRef::Initialize()
{
    // If the map table fails, the tile table is not tried; if the tile table fails, the map table
    // stays loaded.
    if (!m_csvMap.LoadCSV(kMapFileName))
        return false;
    return m_csvTile.LoadCSV(kTileFileName);
}

void CItemDropRef::Release()
{
    m_csvMap.Clear();
    m_csvTile.Clear();
}

namespace
{

// Reads the values through the packed record itself, never through a pointer to a misaligned int.
template <class Rec> bool AnyValueAtLeastOne(const Rec& point)
{
    // One value of 1 or more among the five is enough; zero and negative values offer nothing.
    for (int i = 0; i < 5; ++i)
        if (point.m_anItemValue[i] >= 1)
            return true;
    return false;
}

} // namespace

bool CItemDropRef::OffersItem(const Table_ItemField_Map& point)
{
    return AnyValueAtLeastOne(point);
}

bool CItemDropRef::OffersItem(const Table_ItemField_Tile& point)
{
    return AnyValueAtLeastOne(point);
}

void CItemDropRef::GetAllItemFieldData_For_Map(MapList& list) const
{
    list.clear();
    // Takes every point, including those that offer no item.
    m_csvMap.ForEachIndexed([&list](const Table_ItemField_Map& point) { list.push_back(&point); });
}

void CItemDropRef::GetAllItemFieldData_For_Tile(TileList& list) const
{
    list.clear();
    m_csvTile.ForEachIndexed([&list](const Table_ItemField_Tile& point) { list.push_back(&point); });
}

int CItemDropRef::GetItemFieldInfo_Map(MapList& list, std::uint8_t mapSlot, std::uint8_t gameMode) const
{
    list.clear();
    m_csvMap.ForEachIndexed(
        [&](const Table_ItemField_Map& point)
        {
            // Slot and mode must both match, and a point without an item to offer is left out, so
            // the returned count covers usable points only.
            if (point.m_byMapIndex == mapSlot && point.m_byGameMode == gameMode && OffersItem(point))
                list.push_back(&point);
        });
    return static_cast<int>(list.size());
}

int CItemDropRef::GetItemFieldInfo_Tile(TileList& list, int selector) const
{
    list.clear();
    m_csvTile.ForEachIndexed(
        [&](const Table_ItemField_Tile& point)
        {
            // Same item test as for maps, but a single selector picks the points.
            if (point.m_nTileSelector == selector && OffersItem(point))
                list.push_back(&point);
        });
    return static_cast<int>(list.size());
}
