/*
 * Loads and clears the two event gift tables together; if the second load fails, the first table
 * stays loaded until Release.
 */
#include "Reference/EventRef.h"

bool EventRef::Initialize()
{
    if (!m_csvGift.LoadCSV(kGiftFileName))
        return false;
    return m_csvDailyGift.LoadCSV(kDailyGiftFileName);
}

void EventRef::Release()
{
    m_csvGift.Clear();
    m_csvDailyGift.Clear();
}

int EventRef::GetRandomBoxCount() const
{
    int count = 0;
    m_csvGift.ForEachIndexed(
        [&count](const StGiftData& gift)
        {
            if (gift.m_fShare > 0.0f)
                ++count;
        });
    return count;
}
