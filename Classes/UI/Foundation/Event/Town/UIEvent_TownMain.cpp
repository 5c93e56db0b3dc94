// General town windows: wallets, boosts, the battle-royale server, league, rewards and packages.
#include "Ads/AdManager.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/AssertLog.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Events/UIPopupDailyBonus.h"
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventAlert.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Ranking/UIPopupLobbyMedal.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_TownMain.cpp",
                                      "Notify<TownUIEvent>"};
constexpr int kLangKDAResetDone = 543;
constexpr int kLangRequestWarning = 526;
// Added to the result byte to form the code for the error popup: result 7 becomes 21007.
constexpr int kServerErrorBase = 21000;

// The server's multiplier as the reward reads it: one that is not a number, infinite or negative
// pays the plain amount.
float DailyBonusMultiplier(float multiplier)
{
    // The finite test is needed for infinity, which would pass the comparison with zero. Zero is
    // accepted and makes the reward 0, while -0.5 is replaced by 1.
    if (std::isfinite(multiplier) && multiplier >= 0.0f)
        return multiplier;
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "TownUIEvent",
                            "daily bonus multiplier " + std::to_string(multiplier) + " counts as 1");
    return 1.0f;
}

// trunc(multiplier x amount), doubled when asked; a product past the range stops at its end.
std::uint32_t DailyBonusAmount(float multiplier, std::int32_t amount, bool doubled)
{
    // A double holds 4294967295 exactly, which a float cannot, so the comparison at the end of the
    // range is exact.
    constexpr double kMax = std::numeric_limits<std::uint32_t>::max();
    // The product is formed in float and its fraction cut off before the doubling, so the order
    // matters. A multiplier of 1.5 on 101 gives 151.5, then 151, and doubled 302; doubling first
    // would give 303.
    double product = std::trunc(static_cast<double>(multiplier * static_cast<float>(amount)));
    if (doubled)
        product *= 2.0;
    // Catches zero and negative products, which come from zero or negative amounts or a zero
    // multiplier. In this negated form it would also turn NaN, which fails each comparison, into
    // 0.
    if (!(product > 0.0))
        return 0;
    // The limit is tested before the cast, because converting a double outside the target's range
    // is undefined. For example, 1.5 times 2000000000 is 3000000000, doubled 6000000000, and the
    // result is 4294967295.
    return product >= kMax ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(product);
}

// One reward-notice entry per daily-bonus item of the row that has a picture.
void AddDailyBonusRewards(UIMediatorTown* mediator, const StDailyBonusData& day, bool doubled,
                          float multiplier)
{
    // Checked once ahead of the loop, so that a bad multiplier is logged once and both rewards use
    // the same replacement.
    multiplier = DailyBonusMultiplier(multiplier);
    for (const std::int32_t key : {day.m_nFirstReward, day.m_nSecondReward})
    {
        const StDailyBonusItemData* item = ReferenceManager::DailyBonus.BonusItems().GetData(key);
        // Skips an unknown key as well as kind 0, which has no picture. The second test also
        // protects the subtraction below, where 0 would become -1.
        if (!item || item->m_byRewardKind == 0)
            continue;
        // The row counts kinds from 1 and the picture lookup from 0, so kind 3 asks for picture 2.
        const UtilGUI::RewardImageInfo info =
            UtilGUI::GetRewardImageInfo(static_cast<char>(item->m_byRewardKind - 1));
        // Without a picture file the item is left out of the notice, and the loop goes on to the
        // second reward.
        if (info.file.empty())
            continue;
        mediator->SetCustomRewardData(
            info.file, info.rect,
            UIEventValues::AmountCaption(DailyBonusAmount(multiplier, item->m_nAmount, doubled)));
    }
}

} // namespace

namespace UIEvent
{

// Each case fetches the windows it needs by itself. Some are updated only while displayed, others
// regardless, so check the case before moving a call. Several cases take their data from shared
// stores instead of the values, and those stores must be filled before the event is sent.
template <>
void Notify<TownUIEvent>(TownScene* scene, UIMediatorTown* mediator, TownUIEvent event,
                         pf::VariantList&& values)
{
    switch (event)
    {
    case TownUIEvent::WalletChanged:
        // Covers the hero shop and the equip shop but not the cash shop, which a caller has to
        // refresh separately if it needs that too.
        mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->RefreshUserWallet();
        mediator->GetValidUI<UIEquipShop>(Tag::UIEquipShop)->RefreshUserWallet();
        break;
    case TownUIEvent::ExpBoostChanged:
    {
        auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        // The remaining time is updated just in a displayed mode window, but the menu's booster
        // state is refreshed either way.
        if (modes->IsDisplayed())
            modes->UpdateExpEventTime();
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->RefreshExpBoosterEvent();
        break;
    }
    case TownUIEvent::BattleRoyalServerFull:
    {
        auto* friends = mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend);
        // The friends window hears of the failed join only while it is displayed; the mode window
        // gets its effect in both cases.
        if (friends->IsDisplayed())
            friends->JoinFailedBRSrvFull();
        mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode)
            ->ShowBattleRoyalServerFullEffect();
        break;
    }
    case TownUIEvent::BattleRoyalServerUseRate:
    {
        // Read once, so that the friends window and the mode window get the same rate. It comes
        // from the stored game data, not from the values, and so must be up to date when the event
        // arrives.
        const std::uint8_t rate = Cloud::GameData::GetBRSrvUseRate();
        auto* friends = mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend);
        if (friends->IsDisplayed())
            friends->SetBRSrvUseRate(rate);
        mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode)
            ->UpdateBattleRoyalServerUseRate(rate);
        break;
    }
    case TownUIEvent::ClanMemberEdited:
    {
        auto* clan = mediator->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
        if (clan->IsDisplayed())
            clan->UpdateMemberList();
        // The edit popup is hidden even when the clan window is closed and its list was not
        // updated.
        mediator->Hide(Tag::UIPopupClanMemberEdit);
        break;
    }
    case TownUIEvent::LeagueSeasonReceived:
    case TownUIEvent::LeagueStateReceived:
    {
        auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        if (modes->IsDisplayed())
            modes->UpdateLeagueMatchButton();
        break;
    }
    case TownUIEvent::KDAResetDone:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t hero = 0;
        // An unreadable hero number stops everything, including the wallet refresh and the
        // confirmation.
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, hero))
            return;
        // Sends the wallet event through this same function so that the hero and equip shops show
        // the new balance. It needs no values, hence the empty list; the cash shop is not part of
        // that event and follows below.
        Notify<TownUIEvent>(scene, mediator, TownUIEvent::WalletChanged, {});
        auto* heroShop = mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop);
        // The hero's figures are redrawn just in an open shop, whereas the profile on the HUD is
        // refreshed regardless.
        if (heroShop->IsDisplayed())
            heroShop->RefreshKDA(hero);
        mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD)->RefreshProfile();
        auto* shop = mediator->GetValidUI<UICashShop>(Tag::UICashShop);
        if (shop->IsDisplayed())
            shop->RefreshMoney();
        UIEventAlert::Show(mediator, nullptr, nullptr, kLangKDAResetDone);
        break;
    }
    case TownUIEvent::HeroBought:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t hero = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, hero))
            mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->OnPurchasedHero(hero, false);
        break;
    }
    // Accepted without any action in the town windows.
    case TownUIEvent::EventDataReceived:
        break;
    case TownUIEvent::RefreshOptionCountry:
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->RefreshOptionCountry();
        break;
    case TownUIEvent::ShowOptions:
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->ShowOptionPopup();
        break;
    case TownUIEvent::OpenEventLink:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t category = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, category))
            mediator->GetValidUI<UIPopupEventNotice>(Tag::UIPopupEventNotice)->OpenLinkURL(category);
        break;
    }
    case TownUIEvent::InitOptions:
        mediator->GetValidUI<UIPopupMenu>(Tag::UIPopupMenu)->InitOptionUI();
        break;
    case TownUIEvent::FriendSlotsBought:
    {
        auto* mailBox = mediator->GetValidUI<UIMailBox>(Tag::UIMailBox);
        // The mail box is refreshed before the spent diamonds are shown, so that display follows
        // the update.
        mailBox->Refresh();
        mailBox->ShowUsingFriendExpansionDia();
        break;
    }
    case TownUIEvent::ServerRequestResult:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t result = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, result))
            return;
        // Closed ahead of the branches, so whichever result arrives the player is not left behind
        // the loading popup.
        scene->CloseLoadingPopup();
        // Results 1 and 2 share one warning with a sound, and 3 gives a plain notice. The
        // remaining values, 0 included, become an error code: 4 is shown as 21004.
        if (result == 1 || result == 2)
        {
            GameSoundMgr::s_inst.Play2D("popup01.ogg", 1.0f, false, 1.0f, 0.0f);
            UIEventAlert::Show(mediator, UtilGUI::GetWarningSprite(), nullptr, kLangRequestWarning);
        }
        else if (result == 3)
        {
            mediator->ShowNotify(static_cast<UIPopupNotify::IconMode>(1));
        }
        else
        {
            mediator->ShowErrorCodePopup(kServerErrorBase + result);
        }
        break;
    }
    case TownUIEvent::AdRewardReceived:
    {
        // The reward is read from the ad manager, not from the event, so it must be stored there
        // beforehand. Its kind goes to the picture lookup as it is, without the step down by one
        // that the daily bonus needs.
        const Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager();
        const UtilGUI::RewardImageInfo info =
            UtilGUI::GetRewardImageInfo(static_cast<char>(ads->GetRewardKind()));
        mediator->SetCustomRewardData(
            info.file, info.rect,
            UIEventValues::AmountCaption(static_cast<std::uint32_t>(ads->GetRewardAmount())));
        mediator->ShowRewardNotify(1, 0, 0, 0, {});
        break;
    }
    case TownUIEvent::ShowDailyBonus:
    {
        auto* bonus = mediator->GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus);
        // Set before Show, so the popup already has the setting when it opens.
        bonus->SetSkipRewardCloseFunc(true);
        bonus->Show(true);
        break;
    }
    case TownUIEvent::DailyBonusReceived:
    {
        UIEventValues::CheckCount(values, 2, kWhere, __LINE__);
        // The flag arrives as a 32-bit integer, not as a bool, and whatever is not zero counts as
        // doubled. Reading it as another type would break the agreement with the sender.
        std::int32_t doubled = 0;
        float multiplier = 0.0f;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, doubled, multiplier))
            return;
        // The values hold just the doubling and the multiplier. Which day's row applies comes from
        // the stored key, which has to be set before this event.
        const auto key = static_cast<std::int32_t>(Cloud::NetData::GetDailyBonusDataKey());
        const StDailyBonusData* day = ReferenceManager::DailyBonus.Days().GetData(key);
        // Without a row the event ends before Close, so the bonus popup stays as it is and no
        // empty notice appears.
        if (!day)
        {
            AssertLog::Line(kWhere.source, kWhere.function, __LINE__, "no daily bonus row for the key");
            return;
        }
        // The entries are added first, then the bonus popup is closed and the notice shown last,
        // when it has its contents and the popup has been told to close.
        AddDailyBonusRewards(mediator, *day, doubled != 0, multiplier);
        mediator->GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
        mediator->ShowRewardNotify(1, 0, 0, 0, {});
        break;
    }
    case TownUIEvent::MotionReward:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::int32_t motion = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, motion))
            mediator->GetValidUI<UIRewardNotify>(Tag::UIRewardNotify)->SetMotionImage(motion);
        break;
    }
    case TownUIEvent::ClassPackageReward:
    {
        // The three bytes are passed on in the order they were sent, and nothing is passed on
        // unless all of them could be read.
        std::uint8_t b0 = 0, b1 = 0, b2 = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, b0, b1, b2))
            mediator->GetValidUI<UIClassPackage>(Tag::UIClassPackage)->SucessGetReward(b0, b1, b2);
        break;
    }
    // Both events carry a byte followed by a 32-bit integer, so they share the read; the event
    // then decides which of the two package calls gets the pair.
    case TownUIEvent::ClassPackageCostume:
    case TownUIEvent::ClassPackageMoney:
    {
        std::uint8_t b = 0;
        std::int32_t n = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, b, n))
            return;
        auto* package = mediator->GetValidUI<UIClassPackage>(Tag::UIClassPackage);
        if (event == TownUIEvent::ClassPackageCostume)
            package->SucessGetBonusCostume(b, n);
        else
            package->SucessGetRewardAsMoney(b, n);
        break;
    }
    case TownUIEvent::ClassPackageCheckGrade:
    {
        std::uint8_t hero = 0;
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, hero))
            mediator->GetValidUI<UIClassPackage>(Tag::UIClassPackage)->CheckAlreadyGetRewardInMyGrade(hero);
        break;
    }
    case TownUIEvent::PackageRedDot:
    {
        std::uint8_t on = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, on))
            return;
        pf::SceneNode* button =
            mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->Get<pf::SceneNode>("PackageButton");
        // The dot belongs on the button's first child, not on the button. The empty test must come
        // before front(), which is undefined on an empty container.
        if (!button || button->getChildren().empty())
        {
            AssertLog::Line(kWhere.source, kWhere.function, __LINE__, "no child of PackageButton");
            return;
        }
        pf::SceneNode* child = button->getChildren().front();
        // Zero removes the dot and each other value asks for one. It has to be taken from the same
        // child it was attached to, so both branches use the one pointer.
        if (on != 0)
            UtilGUI::AttachRedDotIfNotCreated(child, 0.5f);
        else
            UtilGUI::DetachRedDot(child);
        break;
    }
    case TownUIEvent::MedalHero:
    {
        std::uint8_t hero = 0;
        // Without a readable hero number the popup keeps the hero it had; the initial zero is not
        // passed on.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, hero))
            mediator->GetValidUI<UIPopupLobbyMedal>(Tag::UIPopupLobbyMedal)->SetCharNum(hero);
        break;
    }
    case TownUIEvent::HeroChanged:
    {
        std::uint8_t hero = 0;
        // Tells the hero shop of a change made elsewhere, whether or not the shop is displayed, so
        // that its selection can follow.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, hero))
            mediator->GetValidUI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->ChangeCharacterFromOtherSide(hero);
        break;
    }
    }
}

} // namespace UIEvent
