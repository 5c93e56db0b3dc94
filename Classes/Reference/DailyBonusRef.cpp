/*
 * Loads, frees and allocates the two daily bonus tables by handing each request to the CSV_DATA
 * behind it.
 */
#include "Reference/DailyBonusRef.h"

bool DailyBonusRef::Initialize()
{
    // A failed item file leaves the days unread; a failed day file leaves the items loaded.
    return m_BonusItems.LoadCSV("DailyBonusItem.dat") && m_Days.LoadCSV("DailyBonus.dat");
}

void DailyBonusRef::Release()
{
    m_BonusItems.Clear();
    m_Days.Clear();
}

StDailyBonusItemData* DailyBonusRef::AllocDailyBonusItem(std::uint64_t recordSize, std::uint64_t count,
                                                         std::uint64_t dataSize)
{
    return m_BonusItems.Alloc(recordSize, count, dataSize);
}

StDailyBonusData* DailyBonusRef::AllocDailyBonus(std::uint64_t recordSize, std::uint64_t count,
                                                 std::uint64_t dataSize)
{
    return m_Days.Alloc(recordSize, count, dataSize);
}
