// The town ad, daily-bonus and guide reward messages: the rewards that no shop purchase made.
#include "Town/TownScene.h"

#include "Ads/AdManager.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownPacketReader.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UICashShop.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Actions.h"
#include "pf/Device.h"

#include <cstdint>
#include <cstring>

namespace
{

using Reader = TownPacketReader;
using Tag = UITag::Town;

// Applies the ad, daily-bonus and guide reward messages to the account's money and ad slots, then
// tells the windows. Where money changes, the account is written first and UpdateMoney follows,
// before notices go out, so a window that redraws finds the new sums. RecvVideoAd, RecvDailyBonus
// and RecvGuide branch on a leading sub-code. RecvDailyBonus accepts a message of any length and
// fills the gaps with defaults, while the other handlers stop at a required field that is missing.
// The ad manager and the mediator may both be absent, so they are tested before use.
constexpr const char* kLogTag = "TownScene";

constexpr int kNoticeZOrder = 210;
constexpr int kNoticeLayerZOrder = 50000;
constexpr float kNoticeSeconds = 3.0f;
constexpr int kDailyBonusNoticeText = 480;
constexpr int kGuideNoticeText = 9513;
constexpr int kGuideLastNoticeText = 9512;

// Only this state, arriving while the stored one is 0, counts as the day's first grant in
// RecvDailyBonus.
constexpr std::uint8_t kDailyBonusGranted = 2;
constexpr float kVideoRewardDelay = 0.2f;

Korvanta::AdManager* Ads()
{
    return Cloud::PurchaseData::GetAdManager();
}

void Rewarded()
{
    if (Korvanta::AdManager* ads = Ads())
        ads->OnRewarded();
}

// A short white notice over the town.
void TownNotice(int textId)
{
    // The scene is looked up at each call; without a town, or when the notice cannot be opened,
    // nothing is shown.
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    if (NotifyUI* notice = NotifyUI::openUI(town, 0, kNoticeZOrder, nullptr))
        notice->beginNotify(kNoticeLayerZOrder, kNoticeSeconds, ReferenceManager::Language.GetString(textId),
                            pf::Rgba8::WHITE);
}

// Reads a field only when the message leaves room for it; a missing one keeps its default.
template <class T> void ReadIfThere(TownScene& town, T& out, const char* data, int& position, int length)
{
    // The sum is made in long long so that a large position cannot overflow int. A four-byte field
    // at position 10 needs a length of at least 14; at 13 it is skipped and position stays put, so
    // a smaller field after it may still be read.
    if (position >= 0 && static_cast<long long>(position) + static_cast<long long>(sizeof(T)) <= length)
        town.GetDataFromPacket(out, data, position, length);
}

} // namespace

void TownScene::RecvRewardAdResult(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    // A reference into the account data: the reads below write the next view time and the count
    // straight into the lobby slot.
    AdSlot& slot = Common::GetMyClientData()->stAd[AD_SLOT_LOBBY];
    std::uint8_t kind = 0;
    if (!in(kind) || !in(slot.llNextTime) || !in(slot.btCount))
        return;
    ShowRewardAD(static_cast<eVIDEO_ADS_REWARD>(kind));
    Rewarded();
    if (mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::AdsEventChanged, {});
}

void TownScene::RecvAdsAccept(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t accepted = 0;
    if (!in(accepted))
        return;
    // Any non-zero byte counts as acceptance.
    if (Korvanta::AdManager* ads = Ads())
        ads->OnAccecptedToShowAds(accepted != 0);
}

void TownScene::RecvGetMedal(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t medal = 0;
    if (in(medal))
        GetMedal(medal);
}

void TownScene::RecvVideoAd(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sub = 0;
    if (!in(sub))
        return;
    Korvanta::AdManager* ads = Ads();
    MyClientData& account = *Common::GetMyClientData();
    // 1 announces a reward after a delay, 2 shows an ad or drops the request, 3 pays a shop ad, 4
    // and 5 close the loading popup. Other sub-codes are ignored.
    switch (sub)
    {
    case 1:
    {
        std::uint8_t kind = 0;
        std::int32_t amount = 0;
        if (!in(kind) || !in(amount))
            return;
        // Stored at once, so the reward details are in place when the delayed notice below goes
        // out.
        if (ads)
            ads->SetADXRewardInfo(kind, static_cast<std::uint32_t>(amount));
        const auto announce = [this]
        {
            // Tested when the delayed call runs, not when it is queued, because the mediator may
            // change in between.
            if (mediator)
                UIEvent::Notify(this, mediator, TownUIEvent::AdRewardReceived, {});
            Rewarded();
            if (!UtilModeCommon::IsBattleRoyal())
                GameSoundMgr::s_inst.PlayBGM(Korvanta::AdManager::kParkMusic, true);
        };
        runAction(pf::Sequence::create({pf::Delay::create(kVideoRewardDelay), pf::Call::create(announce)}));
        break;
    }
    case 2:
    {
        std::uint8_t show = 0, place = 0;
        if (!in(show) || !in(place))
            return;
        // Zero means no ad will be shown, so only the loading popup is closed and place goes
        // unused.
        if (show == 0)
            CloseLoadingPopup();
        else if (ads)
            ads->ShowAds(0, this, place);
        break;
    }
    case 3:
    {
        std::uint8_t kind = 0, remaining = 0;
        std::int32_t amount = 0;
        std::int64_t viewTime = 0;
        // All four values go into locals first; a message cut short here changes neither money nor
        // ad slots.
        if (!in(kind) || !in(amount) || !in(viewTime) || !in(remaining))
            return;
        // These starting values hold for a kind that is neither diamond nor gold. Gold also
        // reports currency 0, so only diamonds set it to 1.
        ChargeIndex tab = CHARGE_INDEX_HERO_PACKAGE;
        std::uint8_t currency = 0;
        if (kind == Korvanta::AdManager::AD_KIND_SHOP_DIAMOND)
        {
            // The amount is a gain added to the earned total, whereas the daily-bonus and guide
            // messages send whole totals. A plain + could overflow a signed int, which is
            // undefined behaviour.
            account.iDiaEarn = Common::MyClient::SaturatedSum(account.iDiaEarn, amount);
            account.stAd[AD_SLOT_SHOP_1] = AdSlot{viewTime, remaining};
            tab = CHARGE_INDEX_DIA;
            currency = 1;
        }
        else if (kind == Korvanta::AdManager::AD_KIND_SHOP_GOLD)
        {
            account.iGoldEarn = Common::MyClient::SaturatedSum(account.iGoldEarn, amount);
            account.stAd[AD_SLOT_SHOP_2] = AdSlot{viewTime, remaining};
            tab = CHARGE_INDEX_GOLD;
        }
        else
        {
            // An unknown kind pays nothing, so the ad manager must be told 0 and not the amount
            // that was sent.
            amount = 0;
        }
        Common::MyClient::UpdateMoney();
        CloseLoadingPopup();
        if (ads)
            ads->SetADXRewardInfo(currency, static_cast<std::uint32_t>(amount));
        if (!mediator)
            return;
        // An empty function replaces any close callback the mediator still holds, and does so
        // before the reward notice goes out.
        mediator->SetRewardNotifyCloseFunc(std::function<void()>());
        UIEvent::Notify(this, mediator, TownUIEvent::AdRewardReceived, {});
        // The registry throws for a missing window; a town always has its cash shop, so say so and stop.
        if (!mediator->HasUI(Tag::UICashShop))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s (cash shop, shop ad reward)",
                                     UIMediatorTown::kInvalidUI);
            return;
        }
        auto* shop = mediator->GetValidUI<UICashShop>(Tag::UICashShop);
        shop->ShowSelectedTabList(tab);
        shop->RefreshMoney();
        Rewarded();
        break;
    }
    // Differs from sub-code 5 only in that the ad manager is told of the reward.
    case 4:
        CloseLoadingPopup();
        Rewarded();
        break;
    case 5:
        CloseLoadingPopup();
        break;
    default:
        break;
    }
}

void TownScene::RecvDailyBonus(const char* data, int length, int position)
{
    // Every field of this message is optional: each is read only when the message holds it.
    std::uint8_t sub = 0;
    // An empty message leaves sub at 0, which matches neither branch, so nothing happens.
    ReadIfThere(*this, sub, data, position, length);
    if (sub == 1)
    {
        MyClientData& account = *Common::GetMyClientData();
        // Preloaded with the present sums so that a missing field changes nothing: a message that
        // ends after two totals updates the diamond figures and leaves the gold ones as they are.
        std::uint32_t totals[4] = {
            static_cast<std::uint32_t>(account.iDiaEarn), static_cast<std::uint32_t>(account.iDiaSpend),
            static_cast<std::uint32_t>(account.iGoldEarn), static_cast<std::uint32_t>(account.iGoldSpend)};
        for (std::uint32_t& total : totals)
            ReadIfThere(*this, total, data, position, length);
        account.iDiaEarn = static_cast<int>(totals[0]);
        account.iDiaSpend = static_cast<int>(totals[1]);
        account.iGoldEarn = static_cast<int>(totals[2]);
        account.iGoldSpend = static_cast<int>(totals[3]);
        Common::MyClient::UpdateMoney();
        std::uint8_t state = 0;
        float value = 0.0f;
        ReadIfThere(*this, state, data, position, length);
        ReadIfThere(*this, value, data, position, length);
        // Must be read before the next line overwrites it, because firstToday compares the old
        // state with the new one.
        const std::uint8_t old = Cloud::NetData::GetDailyBonusState();
        Cloud::NetData::SetDailyBonusState(state);
        CloseLoadingPopup();
        // State 2 over a stored 0 gives 1; the same message sent again finds 2 stored and gives 0.
        const std::int32_t firstToday = state == kDailyBonusGranted && old == 0 ? 1 : 0;
        if (mediator)
            UIEvent::Notify(this, mediator, TownUIEvent::DailyBonusReceived,
                            {pf::Variant(firstToday), pf::Variant(value)});
        Rewarded();
    }
    else if (sub == 2)
    {
        // A message without the flag counts as 0 and so shows the notice.
        std::uint8_t flag = 0;
        ReadIfThere(*this, flag, data, position, length);
        CloseLoadingPopup();
        if (flag == 0)
            TownNotice(kDailyBonusNoticeText);
        Rewarded();
    }
}

void TownScene::RecvGuide(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sub = 0;
    // The claim's loading overlay has no time-out: a cut answer must still close it.
    auto cut = [this](const char* what)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "guide reward answer cut short (%s)", what);
        CloseLoadingPopup();
    };
    if (!in(sub))
    {
        cut("no sub-code");
        return;
    }
    if (sub == 1)
    {
        MyClientData& account = *Common::GetMyClientData();
        std::int32_t reward = 0;
        std::uint16_t bits = 0;
        // Gold comes before diamonds, and both are whole totals that replace the account's
        // figures. reward is kept apart for the guide system and the notice.
        if (!in(reward) || !in(account.iGoldEarn) || !in(account.iDiaEarn) || !in(bits))
        {
            cut("reward");
            return;
        }
        Common::MyClient::UpdateMoney();
        CloseLoadingPopup();
        GuideSystem::GetReward(reward);
        GuideSystem::SetRewardState(bits);
        // By now money and guide state are already updated; only the window notices depend on the
        // mediator.
        if (!mediator)
            return;
        mediator->Notify(GuideEvent::GuideRewardReceived, pf::Variant(reward));
        UIEvent::Notify(this, mediator, GuideEvent::RefreshGuideRedDots, {});
        mediator->Refresh(Tag::UIGuideUnlockMode);
    }
    else if (sub == 2)
    {
        // Closed before kind is read, so an answer without a kind still removes the overlay.
        CloseLoadingPopup();
        std::uint8_t kind = 0;
        if (!in(kind))
            return;
        // Kinds 0 to 2 share one text and 3 has its own; higher kinds show nothing.
        if (kind <= 2)
            TownNotice(kGuideNoticeText);
        else if (kind == 3)
            TownNotice(kGuideLastNoticeText);
    }
    else
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "guide reward answer with unknown sub-code %u", static_cast<unsigned>(sub));
        CloseLoadingPopup();
    }
}
