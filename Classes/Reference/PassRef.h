// Owner of the season-pass table: learns the current season and returns the records of its tracks.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/PassData.h"

#include <cstdint>

// Track of a pass; a record's pass kind is the type plus one.
enum ePassType : std::uint8_t
{
    PASS_TYPE_BASIC = 0,
    PASS_TYPE_VIP = 1,
    PASS_TYPE_HERO = 2,
};

// Reward of a pass step: 0-4, 6, 7 equipment of that item type, 5 an item of item type 5, 20 gold,
// 21 diamonds, 100 spray, 101 emoticon, 102 motion.
enum KVPassRewardType : std::uint8_t
{
    PASS_REWARD_ITEM_TYPE5 = 5,
    PASS_REWARD_GOLD = 20,
    PASS_REWARD_DIA = 21,
    PASS_REWARD_SPRAY = 100,
    PASS_REWARD_EMOTICON = 101,
    PASS_REWARD_MOTION = 102,
};

// Whether a current season has been chosen.
extern bool isSeasonSetting;

class PassRef
{
public:
    using PassTable = CSV_DATA<int, StPassData>;

    static constexpr const char* kFileName = "pass.dat";

    PassRef() = default;
    ~PassRef() { Release(); }

    bool Initialize();
    // Empties the table; the season values stay.
    void Release();
    bool IsLoad() const { return m_csvPass.GetDataCount() > 0; }

    // Stores the server's season; when a basic record carries it, makes it current (see the .cpp).
    bool SetServerSeason(std::uint32_t season);
    // Makes current the season of the first basic record whose season holds the time.
    bool SettingCurrentSeason(std::int64_t time);
    // Sets the hero-pass season from the first hero record whose season holds the time.
    bool SettingHeroSeason(std::int64_t time);

    int GetCurrentSeason() const { return m_nCurrentSeason; }
    // The record of a track of the current season (the hero-pass season for the hero pass); null
    // before a season is set.
    const StPassData* GetCurrentSeasonData(ePassType type) const;
    // 1: the current season has no basic record; 2: its basic record ended before the time; else 0.
    int CheckEndTime(std::int64_t time) const;

    static bool IsRewardItem(KVPassRewardType type);
    static bool IsRewardMoney(KVPassRewardType type);

    // 00:00 of the date in UTC+9, in seconds since the epoch, whatever the machine's time zone; out-of-range
    // months and days roll over into the next ones.
    static std::int64_t ServerDateToTime(int year, int month, int day);
    static std::int64_t GetSeasonStartTime(const StPassData& pass);
    static std::int64_t GetSeasonEndTime(const StPassData& pass);
    // Open interval: the start and end instants themselves are outside.
    static bool IsInSeason(const StPassData& pass, std::int64_t time);

    const PassTable& GetPassTable() const { return m_csvPass; }

private:
    // First record in id order with this season and pass kind.
    const StPassData* FindRecord(int season, int passKind) const;
    // Makes the season of the basic record at it current, and the hero-pass season that of the record
    // two places after it in id order when there is one.
    void MakeCurrent(PassTable::KeyMap::const_iterator basic);

    PassTable m_csvPass;
    int m_nCurrentSeason = 0;
    int m_nHeroSeason = 0;
    int m_nServerSeason = 0;
};
