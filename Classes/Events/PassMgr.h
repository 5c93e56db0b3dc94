// The season pass store: the player's pass record, its claimed rewards, its one instance and its release.
#pragma once

#include <cstdint>

// The player's pass record, in the order the server sends it.
struct UserPassInfo
{
    std::uint32_t dwServerValue = 0; // kept with the record, read by nothing
    std::uint8_t btClearCount = 0;   // 0-80
    std::uint8_t btSkipped = 0;
    std::uint32_t dwRewardBits[3] = {}; // claimed steps of the basic, VIP and hero passes
};

class PassMgr
{
public:
    static constexpr std::uint8_t kMaxClearCount = 80;

    // Made on first use.
    static PassMgr* GetInstance();
    // Deletes the instance; the next GetInstance makes a fresh one.
    static void Release();
    static bool HasInstance() { return s_inst != nullptr; }

    // Asks the game server for the user's season pass information, unless a record came already.
    void SendReqUserPassInfo(unsigned int user);

    const UserPassInfo& GetUserPassInfo() const { return m_userPassInfo; }
    // Only the first record is kept.
    void SetUserPassInfo(const UserPassInfo& info);
    // Replaces the claimed bits of a pass type (0-2); other types are ignored.
    void SetRewardState(std::uint8_t type, std::uint32_t bits);
    bool GetRewardState(std::uint8_t type, int step) const;
    // Adds as a byte, then caps at 80.
    void IncreaseClearCount(int n);
    // The reward count of the current season's record of the type in the pass table; 0 without one.
    static std::uint8_t GetRewardCount(std::uint8_t type);
    // Whether any unlocked step of any pass is still unclaimed; repairs a clear count above 80.
    bool IsGetItem();

private:
    static PassMgr* s_inst;
    UserPassInfo m_userPassInfo;
    bool m_bReceived = false;
};
