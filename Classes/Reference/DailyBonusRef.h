// Owner of the daily login bonus tables (ReferenceManager::DailyBonus); readers use the key maps.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/DailyBonusData.h"

#include <cstdint>

class DailyBonusRef
{
public:
    using BonusItemTable = CSV_DATA<std::int32_t, StDailyBonusItemData>;
    using DayTable = CSV_DATA<std::int32_t, StDailyBonusData>;

    DailyBonusRef() = default;
    DailyBonusRef(const DailyBonusRef&) = delete;
    DailyBonusRef& operator=(const DailyBonusRef&) = delete;
    ~DailyBonusRef() { Release(); }

    // "DailyBonusItem.dat" then "DailyBonus.dat"; false at the first that fails.
    bool Initialize();
    void Release();

    const BonusItemTable& BonusItems() const { return m_BonusItems; }
    // The cycle length is Days().GetDataCount().
    const DayTable& Days() const { return m_Days; }

    // Filling interface.
    StDailyBonusItemData* AllocDailyBonusItem(std::uint64_t recordSize, std::uint64_t count,
                                              std::uint64_t dataSize);
    StDailyBonusData* AllocDailyBonus(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    void InsertItem(int index, const StDailyBonusItemData& rec) { m_BonusItems.Insert(index, rec); }
    void InsertItem(int index, const StDailyBonusData& rec) { m_Days.Insert(index, rec); }

private:
    BonusItemTable m_BonusItems;
    DayTable m_Days;
};
