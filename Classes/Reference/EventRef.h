// Owner of the event gift tables: the gifts with their roulette shares, and the gift of each event day.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/GiftData.h"

class EventRef
{
public:
    using GiftTable = CSV_DATA<int, StGiftData>;
    using DailyGiftTable = CSV_DATA<int, StDailyEventGiftData>;

    static constexpr const char* kGiftFileName = "Gift.dat";
    static constexpr const char* kDailyGiftFileName = "DailyEventGift.dat";

    EventRef() = default;
    ~EventRef() { Release(); }

    // "Gift.dat", then "DailyEventGift.dat"; stops at the first that fails.
    bool Initialize();
    void Release();

    // Gifts among the first GetDataCount records in file order whose roulette share is above 0.
    int GetRandomBoxCount() const;

    const StGiftData* GetGiftData(int giftId) const { return m_csvGift.GetData(giftId); }
    const StDailyEventGiftData* GetDailyEventGiftData(int day) const { return m_csvDailyGift.GetData(day); }
    const GiftTable& GetGiftTable() const { return m_csvGift; }
    const DailyGiftTable& GetDailyGiftTable() const { return m_csvDailyGift; }

    void InsertItem(int slot, const StGiftData& rec) { m_csvGift.Insert(slot, rec); }
    void InsertItem(int slot, const StDailyEventGiftData& rec) { m_csvDailyGift.Insert(slot, rec); }

private:
    GiftTable m_csvGift;
    DailyGiftTable m_csvDailyGift;
};
