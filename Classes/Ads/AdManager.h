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

    // Lets the host's rewarded-ad bridge reload its advertisement when it needs to.
    void CheckNeedToReloadAd();

private:
    bool m_bPlayingAd = false;
};

} // namespace Korvanta
