/*
 * Takes a rewarded ad from request to reward. A request stores a callback and sends a packet, and
 * the server's verdict runs that callback through OnAccecptedToShowAds. ShowAds, a separate call,
 * records the reward value and ad kind. The host then answers through the exported functions at
 * the end: a completion leads to OnFinishAds, which sends the reward request for that kind, a
 * cancel to CancelADX and an end to EndAd. These steps share the callbacks, the ad kind and the
 * finished flag, which decide whether a repeated or late call still has an effect.
 */
#include "Ads/AdManager.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Cloud/StoreValues.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilString.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Scheduler.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace
{
constexpr const char* kRewardedAdBridge = "KorvantaRewardedAd";
constexpr const char* kRewardStepKey = "AdsRequestReward";
constexpr int kCompletionAnswer = 35;

// For the waiting time, llNextTime is a base to which callers add their spacing. Just for shop
// kind 5, whose spacing is 0, is it itself the first allowed time.
const AdSlot& Slot(eAdSlot slot)
{
    return Common::GetMyClientData()->stAd[slot];
}

// Server days start at multiples of 86,400 s.
std::int64_t Day(std::int64_t seconds)
{
    const std::int64_t day = Korvanta::AdManager::kDaySeconds;
    // Division rounds toward zero, so a negative time with a remainder goes one day further back:
    // -1 gives 0 - 1 = -1. Otherwise the seconds on both sides of 0 would share day 0.
    return seconds / day - (seconds % day < 0 ? 1 : 0);
}

// A time the spacing after the last view. The server's times are taken as they come: one near the
// end of the range stays there instead of wrapping round to the distant past.
std::int64_t After(std::int64_t last, std::int64_t spacing)
{
    std::int64_t next = 0;
    return __builtin_add_overflow(last, spacing, &next) ? std::numeric_limits<std::int64_t>::max() : next;
}

// The account slot of shop kinds 4 and 5; false for any other kind.
bool ShopSlot(std::uint8_t kind, eAdSlot& slot)
{
    // slot is written for kinds 4 and 5 only. Callers leave it uninitialised, so they must test
    // the result before reading it.
    if (kind == Korvanta::AdManager::AD_KIND_SHOP_DIAMOND)
        slot = AD_SLOT_SHOP_1;
    else if (kind == Korvanta::AdManager::AD_KIND_SHOP_GOLD)
        slot = AD_SLOT_SHOP_2;
    else
        return false;
    return true;
}

std::string Format(const char* format, int a, int b)
{
    // Two ints of at most 11 characters, a separator and the end mark need 24 bytes at most.
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
} // namespace

namespace ADX
{
namespace REWARDED
{
void Load()
{
    pf::HostBridge::Get().CallStaticVoid(kRewardedAdBridge, "Load", "()V");
}

bool IsLoaded()
{
    return pf::HostBridge::Get().CallStaticBool(kRewardedAdBridge, "IsReady", "()Z");
}

bool Show()
{
    if (!IsLoaded())
        return false;
    pf::HostBridge& host = pf::HostBridge::Get();
    // Looked up before anything changes: with the method missing, the music would stay off and the
    // flag up for an ad that never comes.
    if (!host.FindStatic(kRewardedAdBridge, "Show", "()V"))
        return false;
    GameSoundMgr::s_inst.StopBGM();
    Cloud::PurchaseData::GetAdManager()->SetPlayingAd(true);
    host.CallStaticVoid(kRewardedAdBridge, "Show", "()V");
    return true;
}

void CheckNeedToReloadAd()
{
    pf::HostBridge::Get().CallStaticVoid(kRewardedAdBridge, "CheckNeedToReloadAd", "()V");
}
} // namespace REWARDED
} // namespace ADX

namespace Korvanta
{

// It can outlast the title screen, so the manager dereferences it only through LiveLobby.
CommonScene* AdManager::s_pLobby = nullptr;

AdManager::AdManager() : m_pRewardInfo(std::make_unique<stADXRewardInfo>()) {}

// The platform's scheduler goes with the platform; nothing of it is touched at program exit.
AdManager::~AdManager() = default;

// Needs the title screen registered beforehand. Without one, GetLobbyScene writes an assertion
// line and a later cancel closes no title overlay.
void AdManager::Initialize()
{
    s_pLobby = Common::GetLobbyScene();
    ADX::REWARDED::Load();
}

void AdManager::SetServerTime(std::int64_t seconds)
{
    // Kept in 32 bits; the difference is taken without overflow whatever the server sends.
    const std::uint64_t offset =
        static_cast<std::uint64_t>(seconds) - static_cast<std::uint64_t>(pf::Clock::Get().WallSeconds());
    // A server 50 s behind the device gives 2^64 - 50, whose low 32 bits read as signed are -50.
    // Offsets of up to about 68 years either way fit.
    m_iServerTimeOffset = static_cast<std::int32_t>(static_cast<std::uint32_t>(offset));
}

std::int64_t AdManager::GetServerTime() const
{
    return pf::Clock::Get().WallSeconds() + m_iServerTimeOffset;
}

// ---- Limits ----

bool AdManager::IsAvailableAds() const
{
    return ADX::REWARDED::IsLoaded();
}

bool AdManager::IsAvailableTime() const
{
    // One second less with a strict comparison means "at least 600 s": after a view at 1,000 the
    // test is 1,599 < now, true from 1,600 on. A base time near the end of the range saturates,
    // and the ad stays refused.
    return After(Slot(AD_SLOT_LOBBY).llNextTime, kLobbySpacing - 1) < GetServerTime();
}

bool AdManager::IsAvailableInitCycle() const
{
    return Day(Slot(AD_SLOT_LOBBY).llNextTime) < Day(GetServerTime());
}

bool AdManager::IsAvailableCount() const
{
    return Slot(AD_SLOT_LOBBY).btCount < kLobbyDailyLimit;
}

bool AdManager::IsAvailableTimeBattleRoyal() const
{
    return After(Slot(AD_SLOT_BATTLE_ROYAL).llNextTime, kBattleRoyalSpacing - 1) < GetServerTime();
}

bool AdManager::IsAvailableInitCycleBattleRoyal() const
{
    return Day(Slot(AD_SLOT_BATTLE_ROYAL).llNextTime) < Day(GetServerTime());
}

bool AdManager::IsAvailableCountBattleRoyal() const
{
    return Slot(AD_SLOT_BATTLE_ROYAL).btCount < kBattleRoyalDailyLimit;
}

bool AdManager::IsAvailableShopADTime(std::uint8_t kind) const
{
    eAdSlot slot;
    if (!ShopSlot(kind, slot))
        return false;
    const std::int64_t spacing = kind == AD_KIND_SHOP_DIAMOND ? kShopDiamondSpacing : 0;
    return GetServerTime() >= After(Slot(slot).llNextTime, spacing);
}

bool AdManager::IsAvailableShopADCount(std::uint8_t kind) const
{
    eAdSlot slot;
    // In the shop slots btCount is the number of views left, while the lobby slot counts views
    // used. The order of the tests matters, as slot has no value unless ShopSlot succeeded.
    return ShopSlot(kind, slot) && Slot(slot).btCount != 0;
}

bool AdManager::IsAvailable() const
{
    if (m_fnAnswer || !IsAvailableAds())
        return false;
    // A new day lifts only the daily limit. The spacing still holds across midnight, so a view
    // just before it delays the next one.
    return IsAvailableTime() && (IsAvailableCount() || IsAvailableInitCycle());
}

bool AdManager::IsEventSection() const
{
    if (IsAvailableInitCycle())
        return false;
    // The count is of views already used, so case 2 is the day's third view and case 19 the
    // twentieth, the last within the limit.
    switch (Slot(AD_SLOT_LOBBY).btCount)
    {
    case 2:
    case 5:
    case 9:
    case 13:
    case 16:
    case 19:
        return true;
    default:
        return false;
    }
}

int AdManager::GetTodayLobbyCount() const
{
    return IsAvailableInitCycle() ? 0 : Slot(AD_SLOT_LOBBY).btCount;
}

// ---- Requests and verdicts ----

void AdManager::RequestAds(Callback answer)
{
    if (m_fnAnswer || !IsAvailable())
        return;
    // Stored before sending, so that the verdict finds it. An empty callback leaves m_fnAnswer
    // empty and therefore holds back no later request.
    m_fnAnswer = std::move(answer);
    SystemPacketSend::AdsRequestVideo();
}

// Checks neither loading nor limits, unlike RequestAds. Both share m_fnAnswer, so a waiting lobby
// request blocks this one and the other way round.
void AdManager::RequestAds_BattleRoyal(Callback answer)
{
    if (m_fnAnswer)
        return;
    m_fnAnswer = std::move(answer);
    SystemPacketSend::AdsRequestBattleRoyal();
}

void AdManager::RequestShopAD(std::uint8_t kind)
{
    if (kind == AD_KIND_SHOP_DIAMOND || kind == AD_KIND_SHOP_GOLD)
        SystemPacketSend::AdsRequestShopAD(kind);
}

void AdManager::RequestAds_Cancel(Callback cancel)
{
    m_fnCancel = std::move(cancel);
}

void AdManager::OnAccecptedToShowAds(bool accepted)
{
    // Taken out first, so that the callback may ask again.
    Callback answer = std::move(m_fnAnswer);
    // A moved-from std::function may still hold a target, which would make later requests look as
    // if a verdict were pending.
    m_fnAnswer = nullptr;
    if (answer)
        answer(accepted);
}

void AdManager::OnAccecptedToShowAds_BattleRoyal(bool accepted)
{
    OnAccecptedToShowAds(accepted);
}

// ---- Showing, completion, cancel and end ----

bool AdManager::ShowAds(std::uint32_t rewardValue, pf::SceneNode* node, std::uint8_t kind)
{
    m_pNode = node;
    // Must come before Show, which raises the flag again when the ad starts.
    m_bPlayingAd = false;
    m_uRewardValue = rewardValue;
    if (!ADX::REWARDED::Show())
    {
        // The screen that registered it gets no cancel for an ad that never showed.
        m_fnCancel = nullptr;
        return false;
    }
    m_bFinishedAds = false;
    m_btAdKind = kind;
    SystemPacketSend::SetSkipAliveFlag(true);
    return true;
}

// From here OnFinishAds ignores further completions until ShowAds, OnRewarded or OnCanceledAds
// lowers the flag. With the cancel callback dropped, a late cancel no longer reaches the screen's
// callback.
void AdManager::MarkFinished()
{
    m_bFinishedAds = true;
    m_pNode = nullptr;
    m_fnCancel = nullptr;
}

void AdManager::PlayParkMusicOutsideBattleRoyal()
{
    if (!UtilModeCommon::IsBattleRoyal())
        GameSoundMgr::s_inst.PlayBGM(kParkMusic, true);
}

void AdManager::SendDelayedReward()
{
    SystemPacketSend::AdsRequestReward(m_uRewardValue);
    MarkFinished();
    PlayParkMusicOutsideBattleRoyal();
}

void AdManager::OnFinishAds()
{
    if (m_bFinishedAds)
        return;
    SystemPacketSend::SetSkipAliveFlag(false);
    switch (m_btAdKind)
    {
    case AD_KIND_LOBBY:
    case AD_KIND_BATTLE_ROYAL:
        // Kept by the manager rather than the showing node: a node that goes within the delay must
        // not take the reward request with it. The key makes a doubled completion one request.
        pf::Scheduler::Get().scheduleOnce(
            this, kRewardStepKey, [this](float) { SendDelayedReward(); }, kRewardRequestDelay, false);
        break;
    case AD_KIND_NORMAL_MATCH:
        SystemPacketSend::AdsRequestNormalMatch();
        MarkFinished();
        break;
    case AD_KIND_DAILY_BONUS:
        SystemPacketSend::SendReqDailyBonus(2);
        MarkFinished();
        break;
    case AD_KIND_SHOP_DIAMOND:
    case AD_KIND_SHOP_GOLD:
        SystemPacketSend::AdsRequestShopADReward(m_btAdKind);
        MarkFinished();
        break;
    default:
        break;
    }
    // This covers the delay of kinds 0 and 2, during which the finished flag is still down: a
    // second completion meets kind 6 and sends no reward request.
    m_btAdKind = AD_KIND_NONE;
}

CommonScene* AdManager::LiveLobby()
{
    // Only addresses are compared, so a stale pointer is not followed. PeekLobbyScene is used
    // because GetLobbyScene would write an assertion line once the title screen is gone.
    if (s_pLobby != nullptr && s_pLobby == Common::PeekLobbyScene())
        return s_pLobby;
    return nullptr;
}

void AdManager::OnCanceledAds()
{
    if (Cloud::NetData::GetTCPSocketManager() != nullptr)
        SystemPacketSend::SetSkipAliveFlag(false);
    Callback cancel = std::move(m_fnCancel);
    m_fnCancel = nullptr;
    if (cancel)
        cancel(true);
    m_fnAnswer = nullptr;
    m_bFinishedAds = false;
    PlayParkMusicOutsideBattleRoyal();
    if (CommonScene* lobby = LiveLobby())
        lobby->CloseLoadingPopup();
}

void AdManager::CheckNeedToReloadAd()
{
    ADX::REWARDED::CheckNeedToReloadAd();
}

void AdManager::CancelADX()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
    // Also in a battle: the screen that showed the ad waits for its cancel callback.
    OnCanceledAds();
}

void AdManager::EndAd()
{
    m_bPlayingAd = false;
    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        town->CloseLoadingPopup();
        GameSoundMgr::s_inst.StopBGM();
        GameSoundMgr::s_inst.PlayBGM(kParkMusic, true);
    }
}

void AdManager::SetADXRewardInfo(std::uint8_t currency, std::uint32_t amount)
{
    m_pRewardInfo->btCurrency = currency;
    m_pRewardInfo->uAmount = amount;
}

// ---- Day change and texts ----

void AdManager::UpdateADsInitCycle(Callback onNewDay)
{
    // On a new day the given callback is dropped and the one held from an earlier call runs; with
    // none held, nothing does. On the same day the newest callback replaces the held one.
    if (!IsAvailableInitCycle())
    {
        m_fnInitCycle = std::move(onNewDay);
        return;
    }
    Callback held = std::move(m_fnInitCycle);
    m_fnInitCycle = nullptr;
    if (held)
        held(true);
}

void AdManager::GetADsRemainCounString(std::string& text, std::uint8_t kind) const
{
    eAdSlot slot;
    if (kind == AD_KIND_LOBBY)
        text = Format("%d/%d", GetTodayLobbyCount() + 1, kLobbyDailyLimit);
    else if (ShopSlot(kind, slot))
        text = Format("%d/%d", Slot(slot).btCount, kShopDailyViews);
}

void AdManager::GetADsNextRemainTimeString(std::string& text, std::uint8_t kind) const
{
    std::int64_t next = 0;
    eAdSlot slot;
    if (kind == AD_KIND_LOBBY)
        next = After(Slot(AD_SLOT_LOBBY).llNextTime, kLobbySpacing);
    else if (ShopSlot(kind, slot))
        next = After(Slot(slot).llNextTime, kind == AD_KIND_SHOP_DIAMOND ? kShopDiamondSpacing : 0);
    else
        return;
    const std::int64_t now = GetServerTime();
    if (now >= next)
    {
        text.clear();
        return;
    }
    // now lies before next: their distance fits the unsigned range.
    const auto left = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(next) - static_cast<std::uint64_t>(now)) % 3600);
    // With next at 1,600 and now at 1,225, 375 s are left and the text is "06:15". The remainder
    // by 3,600 drops whole hours, so 3,725 s reads "02:05".
    text = Format("%02d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60));
}

std::int64_t AdManager::GetADsInitCycleRemainTime(std::uint8_t kind) const
{
    if (kind != AD_KIND_LOBBY)
        return 0;
    const std::int64_t intoDay = GetServerTime() % kDaySeconds;
    // At 90,000 the day is 3,600 s old and 82,800 s remain. Exactly at the start of a day the
    // result is the full 86,400, never 0.
    return kDaySeconds - (intoDay < 0 ? intoDay + kDaySeconds : intoDay);
}

std::string AdManager::GetADsInitCycleRemainTimeString(std::uint8_t kind) const
{
    // At most one day, so it fits an int.
    return Korvanta::Util::String::TimeStringFromSecondsWithHourMinSec(
        static_cast<int>(GetADsInitCycleRemainTime(kind)));
}

void AdManager::ResetForTest()
{
    // The pending step captures this manager and would otherwise send a reward request after the
    // reset.
    pf::Scheduler::Get().unschedule(this, kRewardStepKey);
    m_iServerTimeOffset = 0;
    m_uRewardValue = 0;
    m_bFinishedAds = false;
    m_fnCancel = nullptr;
    m_fnAnswer = nullptr;
    m_fnInitCycle = nullptr;
    *m_pRewardInfo = stADXRewardInfo();
    m_btAdKind = AD_KIND_NONE;
    m_bPlayingAd = false;
    m_pNode = nullptr;
    s_pLobby = nullptr;
}

// Each value ResetForTest restores: the two are edited together.
void AdManager::ListValuesForTest(Cloud::StoreValues& values, const std::string& name) const
{
    values.Add(name + ".m_iServerTimeOffset", m_iServerTimeOffset);
    values.Add(name + ".m_uRewardValue", m_uRewardValue);
    values.Add(name + ".m_bFinishedAds", m_bFinishedAds);
    values.Add(name + ".m_fnCancel set", static_cast<bool>(m_fnCancel));
    values.Add(name + ".m_fnAnswer set", static_cast<bool>(m_fnAnswer));
    values.Add(name + ".m_fnInitCycle set", static_cast<bool>(m_fnInitCycle));
    values.Add(name + ".m_pRewardInfo->btCurrency", m_pRewardInfo->btCurrency);
    values.Add(name + ".m_pRewardInfo->uAmount", m_pRewardInfo->uAmount);
    values.Add(name + ".m_btAdKind", m_btAdKind);
    values.Add(name + ".m_bPlayingAd", m_bPlayingAd);
    values.Add(name + ".m_pNode", m_pNode);
    values.Add("AdManager::s_pLobby", s_pLobby);
}

} // namespace Korvanta

// The Java side finds this function by its name alone, so extern "C" and the spelling of package,
// class and method must keep matching the host's class. Both completion functions end in the same
// OnFinishAds.
extern "C" int Java_org_sarntormo_client_KorvantaRewardedAd_RewardedAdComplete(void* /*env*/, void* /*clazz*/)
{
    Cloud::PurchaseData::GetAdManager()->OnFinishAds();
    return kCompletionAnswer;
}

extern "C" int Java_org_sarntormo_client_KorvantaVideoAds_VideoAdsComplete(void* /*env*/, void* /*clazz*/)
{
    Cloud::PurchaseData::GetAdManager()->OnFinishAds();
    return kCompletionAnswer;
}

extern "C" void Java_org_sarntormo_client_KorvantaRewardedAd_CancelADX(void* /*env*/, void* /*clazz*/)
{
    Cloud::PurchaseData::GetAdManager()->CancelADX();
}

extern "C" void Java_org_sarntormo_client_KorvantaRewardedAd_EndAd(void* /*env*/, void* /*clazz*/)
{
    Cloud::PurchaseData::GetAdManager()->EndAd();
}
