// The rewarded video ads: daily limits and spacing against the server's clock, the server's
// permission, the host's ad bridge, and the reward requests that follow a watched ad. Its times and
// counts live in the account record's ad block; the manager only reads them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CommonScene;
namespace Cloud
{
class StoreValues;
}

namespace pf
{
class SceneNode;
}

namespace ADX
{
// The host's rewarded-ad class "KorvantaRewardedAd", reached through its static methods. A missing
// method means no ad.
namespace REWARDED
{
void Load();
// The host's "IsReady"; false when the method is missing.
bool IsLoaded();
// False, without calling the host, when no ad is loaded or "Show" is missing; otherwise the music
// stops, the ad-on-screen flag is raised and the host shows its ad.
bool Show();
void CheckNeedToReloadAd();
} // namespace REWARDED
} // namespace ADX

namespace Korvanta
{

// The reward just granted: currency 1 diamonds, 0 gold.
struct stADXRewardInfo
{
    std::uint8_t btCurrency = 0;
    std::uint32_t uAmount = 0;
};

class AdManager
{
public:
    // What each shown ad is for; 6 while none is in progress.
    enum eAdKind : std::uint8_t
    {
        AD_KIND_LOBBY = 0,
        AD_KIND_NORMAL_MATCH = 1,
        AD_KIND_BATTLE_ROYAL = 2,
        AD_KIND_DAILY_BONUS = 3,
        AD_KIND_SHOP_DIAMOND = 4,
        AD_KIND_SHOP_GOLD = 5,
        AD_KIND_NONE = 6,
    };

    static constexpr int kLobbyDailyLimit = 20;
    static constexpr int kBattleRoyalDailyLimit = 30;
    static constexpr int kShopDailyViews = 5;
    static constexpr std::int64_t kLobbySpacing = 600;
    static constexpr std::int64_t kBattleRoyalSpacing = 360;
    static constexpr std::int64_t kShopDiamondSpacing = 600;
    static constexpr std::int64_t kDaySeconds = 86400;
    static constexpr float kRewardRequestDelay = 0.1f;
    static constexpr const char* kParkMusic = "BGM_Park01.ogg";

    using Callback = std::function<void(bool)>;

    // The title layer, whose loading overlay a cancel closes.
    static CommonScene* s_pLobby;

    AdManager();
    virtual ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Raised when the host is asked to show an ad; lowered when one is shown anew or has ended.
    bool IsPlayingAd() const { return m_bPlayingAd; }
    void SetPlayingAd(bool playing) { m_bPlayingAd = playing; }

    // Keeps the title layer and lets the host start loading an ad.
    void Initialize();

    // The server's clock as the login result reports it (seconds since 1970); kept as an offset
    // from the device's clock.
    void SetServerTime(std::int64_t seconds);
    std::int64_t GetServerTime() const;

    // ---- Limits ----
    bool IsAvailableAds() const;
    bool IsAvailableTime() const;
    bool IsAvailableInitCycle() const;
    bool IsAvailableCount() const;
    bool IsAvailableTimeBattleRoyal() const;
    bool IsAvailableInitCycleBattleRoyal() const;
    bool IsAvailableCountBattleRoyal() const;
    // Shop kinds 4 and 5; false for any other kind.
    bool IsAvailableShopADTime(std::uint8_t kind) const;
    bool IsAvailableShopADCount(std::uint8_t kind) const;
    // A lobby ad may be asked for now: none awaits the server's verdict, one is loaded, the spacing
    // has passed and today's views are not used up.
    bool IsAvailable() const;
    // The next lobby ad is one of the day's event rewards.
    bool IsEventSection() const;
    // Today's count of the lobby ads, 0 on a new server day.
    int GetTodayLobbyCount() const;

    // ---- Requests and verdicts ----
    // One request waits for its verdict at a time; a later one is dropped with its callback uncalled.
    void RequestAds(Callback answer);
    void RequestAds_BattleRoyal(Callback answer);
    void RequestShopAD(std::uint8_t kind);
    // The callback a cancel of the next shown ad runs with true.
    void RequestAds_Cancel(Callback cancel);
    // A screen that goes takes back the verdict callback it left (a new request is then accepted).
    void WithdrawAnswer() { m_fnAnswer = nullptr; }
    void OnAccecptedToShowAds(bool accepted);
    void OnAccecptedToShowAds_BattleRoyal(bool accepted);

    // ---- Showing, completion, cancel and end ----
    bool ShowAds(std::uint32_t rewardValue, pf::SceneNode* node, std::uint8_t kind);
    void OnFinishAds();
    void OnCanceledAds();
    // The server's reward answer has been applied.
    void OnRewarded() { m_bFinishedAds = false; }
    void CheckNeedToReloadAd();
    // The host's cancel and end of the ad on screen.
    void CancelADX();
    void EndAd();

    // The reward of the last ad watched: currency (1 diamonds, 0 gold) and amount.
    void SetADXRewardInfo(std::uint8_t currency, std::uint32_t amount);
    std::uint8_t GetRewardKind() const { return m_pRewardInfo->btCurrency; }
    std::uint32_t GetRewardAmount() const { return m_pRewardInfo->uAmount; }

    // ---- Day change and texts ----
    // On a new server day the held callback runs once with true; on the same day the given one is kept.
    void UpdateADsInitCycle(Callback onNewDay);
    // Kind 0: "next/20"; kinds 4 and 5: "views left/5"; other kinds leave the text as it is.
    void GetADsRemainCounString(std::string& text, std::uint8_t kind) const;
    // "mm:ss" to the next allowed ad of kind 0, 4 or 5, empty once allowed; other kinds leave it.
    void GetADsNextRemainTimeString(std::string& text, std::uint8_t kind) const;
    // Seconds to the end of the server day for kind 0; 0 for the others.
    std::int64_t GetADsInitCycleRemainTime(std::uint8_t kind) const;
    std::string GetADsInitCycleRemainTimeString(std::uint8_t kind) const;

    // State for tests and screens.
    std::uint8_t GetAdKind() const { return m_btAdKind; }
    std::uint32_t GetRewardValue() const { return m_uRewardValue; }
    bool IsFinishedAds() const { return m_bFinishedAds; }
    bool HasAnswerCallback() const { return static_cast<bool>(m_fnAnswer); }
    bool HasCancelCallback() const { return static_cast<bool>(m_fnCancel); }
    bool HasInitCycleCallback() const { return static_cast<bool>(m_fnInitCycle); }
    pf::SceneNode* GetNode() const { return m_pNode; }

    // Back to the state at library load, with no pending reward step. For tests.
    void ResetForTest();
    // Every value ResetForTest restores, by name under the given one. For tests.
    void ListValuesForTest(Cloud::StoreValues& values, const std::string& name) const;

private:
    // The title layer when it is still the registered one.
    static CommonScene* LiveLobby();
    void SendDelayedReward();
    // The completion of the current ad is handled: its cancel callback and node are done with.
    void MarkFinished();
    static void PlayParkMusicOutsideBattleRoyal();

    std::int32_t m_iServerTimeOffset = 0;
    std::uint32_t m_uRewardValue = 0;
    bool m_bFinishedAds = false;
    Callback m_fnCancel;
    Callback m_fnAnswer;
    Callback m_fnInitCycle;
    std::unique_ptr<stADXRewardInfo> m_pRewardInfo;
    std::uint8_t m_btAdKind = AD_KIND_NONE;
    bool m_bPlayingAd = false;
    pf::SceneNode* m_pNode = nullptr;
};

} // namespace Korvanta

// Native entry points of the host's ad classes (package org.sarntormo.client). The first two
// arguments are the native interface's environment and class, unused here. The completions return 35.
extern "C" int Java_org_sarntormo_client_KorvantaRewardedAd_RewardedAdComplete(void* env, void* clazz);
extern "C" int Java_org_sarntormo_client_KorvantaVideoAds_VideoAdsComplete(void* env, void* clazz);
extern "C" void Java_org_sarntormo_client_KorvantaRewardedAd_CancelADX(void* env, void* clazz);
extern "C" void Java_org_sarntormo_client_KorvantaRewardedAd_EndAd(void* env, void* clazz);
