// The season pass store: the current season of each track, the player's pass record, its claimed
// rewards, its one instance and its release.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

// The player's pass record, in the order the server sends it.
struct UserPassInfo
{
    std::uint32_t dwServerValue = 0;    // kept with the record, read by nothing
    std::uint8_t btClearCount = 0;      // 0-80
    std::uint8_t btPurchaseBits = 0;    // bit t: pass type t bought
    std::uint32_t dwRewardBits[3] = {}; // claimed steps of the basic, VIP and hero passes
};

// The header of a track's current season. For the hero pass the season number is the hero it is
// about, so its first byte is that hero.
struct PassSeasonData
{
    std::uint16_t usSeason = 0;
    std::uint16_t usStartYear = 0;
    std::uint8_t btStartMonth = 0;
    std::uint8_t btStartDay = 0;
};

// One reward step of one track.
struct PassRewardInfo
{
    std::uint8_t btStep = 0;
    std::uint8_t btType = 0; // KVPassRewardType
    std::uint32_t uNumber = 0;
    std::uint16_t usCount = 0;
};

class PassMgr
{
public:
    static constexpr std::uint8_t kMaxClearCount = 80;

    // Made on first use; until a current season is found, each call looks for it again.
    static PassMgr* GetInstance();
    // Deletes the instance; the next GetInstance makes a fresh one.
    static void Release();
    static bool HasInstance() { return s_inst != nullptr; }

    // Asks the game server for the user's season pass information, unless a record came already.
    void SendReqUserPassInfo(unsigned int user);

    // Reads the current season of every track from the pass table; false (nothing changed) when the
    // table has no current basic record.
    bool Initialize();
    // After the server named the season: reloads it (or empties it when there is none), forgets the
    // received record and asks the pass window to rebuild its rewards.
    void ResetSeasonData();
    // The hero header for type 2, the basic header for every other type.
    const PassSeasonData& GetSeasonData(std::uint8_t type) const;
    const std::vector<std::vector<PassRewardInfo>>& GetSeasonReward() const { return m_vecReward; }
    std::int64_t GetSeasonEndTime() const { return m_llSeasonEndTime; }
    // Whether the current season gives that reward (number taken as a byte).
    bool IsCurrentSeasonItem(std::uint8_t type, std::uint32_t number) const;
    void InsertRewardEquipList(std::uint8_t type, std::uint8_t number);
    bool GetNeedUpdateUI() const { return m_bNeedUpdateUI; }
    void SetNeedUpdateUI(bool need) { m_bNeedUpdateUI = need; }

    const UserPassInfo& GetUserPassInfo() const { return m_userPassInfo; }
    UserPassInfo& GetUserPassInfo() { return m_userPassInfo; }
    // Only the first record since the last season reset is kept.
    void SetUserPassInfo(const UserPassInfo& info);
    // Replaces the claimed bits of a pass type (0-2); other types are ignored.
    void SetRewardState(std::uint8_t type, std::uint32_t bits);
    bool GetRewardState(std::uint8_t type, int step) const;
    // Adds without wrapping past a byte, then caps at 80.
    void IncreaseClearCount(int n);
    // The reward count of the current season's record of the type in the pass table; 0 without one.
    static std::uint8_t GetRewardCount(std::uint8_t type);
    // Whether any unlocked step of any pass is still unclaimed; repairs a clear count above 80.
    bool IsGetItem();

private:
    static PassMgr* s_inst;
    PassSeasonData m_basicSeason;
    std::vector<std::vector<PassRewardInfo>> m_vecReward = std::vector<std::vector<PassRewardInfo>>(3);
    PassSeasonData m_heroSeason;
    UserPassInfo m_userPassInfo;
    std::int64_t m_llSeasonEndTime = 0;
    std::map<std::uint8_t, std::set<std::uint8_t>> m_mapRewardEquip;
    bool m_bInitialized = false;
    bool m_bReceived = false;
    bool m_bNeedUpdateUI = false;
};
