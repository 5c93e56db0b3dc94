// Fills the item owner's tables in memory for the Util and sound tests.
#pragma once

#include "Reference/ReferenceManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace itemtables
{

template <std::size_t N> void SetText(char (&field)[N], const char* text)
{
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

inline StItemData MakeItem(std::int32_t key, std::int32_t number, std::uint8_t type)
{
    StItemData r{};
    r.m_nKey = key;
    r.m_nItemNumber = number;
    r.m_byItemType = type;
    return r;
}

// An item whose icon is a 64 x 64 cell of "icon_weapon.png" at x = key.
inline StItemData MakeIconItem(std::int32_t key, std::int32_t number, std::uint8_t type)
{
    StItemData r = MakeItem(key, number, type);
    SetText(r.m_szIconTexture, "icon_weapon.png");
    r.m_anIconRect[0] = key;
    r.m_anIconRect[2] = 64;
    r.m_anIconRect[3] = 64;
    return r;
}

inline void FillItems(const std::vector<StItemData>& items)
{
    ReferenceManager::Item.AllocItem(sizeof(StItemData), items.size(), items.size() * sizeof(StItemData));
    for (std::size_t i = 0; i < items.size(); ++i)
        ReferenceManager::Item.InsertItem(static_cast<int>(i), items[i]);
}

template <class Rec, class Alloc> void Fill(const std::vector<Rec>& records, Alloc alloc)
{
    (ReferenceManager::Item.*alloc)(sizeof(Rec), records.size(), records.size() * sizeof(Rec));
    for (std::size_t i = 0; i < records.size(); ++i)
        ReferenceManager::Item.InsertItem(static_cast<int>(i), records[i]);
}

} // namespace itemtables
