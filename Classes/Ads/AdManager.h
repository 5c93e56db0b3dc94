// State of the rewarded advertisements; its times and counts live in the account record's ad block.
#pragma once

namespace Korvanta
{

class AdManager
{
public:
    AdManager() = default;

    // Raised when an advertisement starts playing; lowered when one is shown anew or has ended.
    bool IsPlayingAd() const { return m_bPlayingAd; }
    void SetPlayingAd(bool playing) { m_bPlayingAd = playing; }

    // The reward of the last ad watched: currency (1 diamonds, 0 gold) and amount.
    void SetADXRewardInfo(int currency, int amount)
    {
        m_iRewardCurrency = currency;
        m_iRewardAmount = amount;
    }
    int GetRewardKind() const { return m_iRewardCurrency; }
    int GetRewardAmount() const { return m_iRewardAmount; }

    // Lets the host's rewarded-ad bridge reload its advertisement when it needs to.
    void CheckNeedToReloadAd();
    // Readies the manager at the title; the host's ad bridge has nothing to set up here.
    void Initialize() {}

private:
    bool m_bPlayingAd = false;
    int m_iRewardCurrency = 0;
    int m_iRewardAmount = 0;
};

} // namespace Korvanta
