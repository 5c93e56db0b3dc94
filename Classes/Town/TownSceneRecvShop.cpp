// The town purchase and wallet messages: the server's answers to the shop windows' requests. Each
// writes the account's totals as the server sends them and recomputes the balances from them.
#include "Town/TownScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownPacketReader.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace
{

using Reader = TownPacketReader;
using Tag = UITag::Town;

constexpr const char* kLogTag = "TownScene";

// Account records are indexed by hero minus one, so heroes 1 to 28 use slots 0 to 27. Raising this
// needs a record array that is large enough.
constexpr unsigned char kLastHero = 28;
constexpr int kNicknameRefusedText = 71;
const pf::Rect2 kNicknameRefusedIcon{452, 273, 52, 52};
constexpr int kNicknameChangedText = 528;
constexpr int kNoDiamondsText = 229;
constexpr int kNoGoldText = 231;
constexpr int kNoStarsText = 333;
const pf::Rect2 kStarIcon{0, 810, 130, 130};
constexpr float kStarIconScale = 0.5f;
// The class-package error code is added to this to find its text: code 5 shows string 5005.
constexpr int kClassPackageErrorBase = 5000;

// These values are compared with an item's m_byCurrency, and the diamond one is also passed to
// SpendMoney for the KDA reset.
constexpr unsigned char kCurrencyGold = 0;
constexpr unsigned char kCurrencyDiamonds = 1;
constexpr unsigned char kCurrencyStars = 4;

// Equipment item types, and the communication items (spray, emoticon, motion).
constexpr unsigned char kLastEquipType = 7;
// In a bought-item reply, types 8 to 99 and those above 102 match neither range and are ignored.
constexpr unsigned char kFirstCommunicationType = 100;
constexpr unsigned char kLastCommunicationType = 102;

// Booster kinds 0 to 2 update the exp booster; higher kinds update the gold one.
constexpr unsigned char kLastExpBooster = 2;
// Product indexes of the gold, booster and clan gold offers start at these reward-notice titles.
constexpr int kGoldTitleBase = 6;
// Title is base plus index and the bases lie six apart, so indexes 0 to 5 stay within their own
// block. A gold product 6 would already give 12, the first booster title.
constexpr int kBoosterTitleBase = 12;
constexpr int kClanGoldTitleBase = 18;

// The clan's unlock words in the order the message carries them.
constexpr int kClanUnlockWords[] = {0, 1, 2, 7, 3, 8, 4, 9, 12};

// Call this before using hero - 1 as an index: hero 0 would point in front of the first record.
bool IsHero(unsigned char hero)
{
    return hero >= 1 && hero <= kLastHero;
}

// Base plus earned minus spent: 100, 50 and 30 give 120. The new totals must be stored in the
// account first, because the balance is worked out from the fields as they stand.
int DiamondBalance(const MyClientData& account)
{
    return Common::MyClient::SaturatedSum(account.iDiaBase, account.iDiaEarn, account.iDiaSpend);
}

// Returns a reference, so handlers that read message fields straight into it change the live
// account. The account data must already exist.
MyClientData& Account()
{
    return *Common::GetMyClientData();
}

// The notice of what a purchase with diamonds brought.
void NotifyReward(UIMediatorTown* mediator, int title, std::uint32_t amount)
{
    if (mediator)
        mediator->ShowRewardNotify(1, static_cast<std::uint8_t>(title), amount, 0, {});
}

// The two class-package reward sets of a hero (1-28).
void StoreClassPackageSets(unsigned char hero, std::uint64_t set0, std::uint64_t set1)
{
    // The hero must have passed IsHero: hero 1 becomes index 0, while 0 would wrap to 255.
    const auto index = static_cast<unsigned char>(hero - 1);
    Common::ClassPackage::SetGetCPackageRewardForEachChar(0, index, set0);
    Common::ClassPackage::SetGetCPackageRewardForEachChar(1, index, set1);
}

// The opcode is a literal given by each handler, so the log line tells which message carried the
// bad hero number.
void LogBadHero(int opcode, unsigned char hero)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "opcode %d for hero %d: nothing applied", opcode,
                             hero);
}

} // namespace

// Result 0 is a refusal and ends with an alert. Any other result is followed by the new name,
// which is stored before the mediator is tested, so the account is right even when there is no UI
// to tell.
void TownScene::RecvChangeNicknameResult(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t result = 0, freeFlag = 0;
    if (!in(result) || !in(freeFlag))
        return;
    if (result == 0)
    {
        if (AlertPopupUI* alert =
                AlertPopupUI::OpenAlertPopup(this, ReferenceManager::Language.GetString(kNicknameRefusedText),
                                             AlertPopupUI::Callback(), 0))
            alert->SetIconRect(kNicknameRefusedIcon);
        return;
    }
    char nickname[37] = {};
    if (!in.Text(nickname))
        return;
    MyClientData& account = Account();
    // All 37 bytes are copied, so both destinations must be at least that long. The first party
    // slot keeps its own copy of the player's name and has to change along with the account's.
    std::memcpy(account.szNickname, nickname, sizeof(nickname));
    std::memcpy(account.stParty[0].szNickname, nickname, sizeof(nickname));
    if (!mediator)
        return;
    // Raised while the account still holds the old free-change flag; the flag from the message is
    // stored next, ahead of the two events that follow.
    UIEvent::Notify(this, mediator, CashShopUIEvent::NickNameMoneyUsed, {});
    account.btFreeNicknameChange = freeFlag;
    UIEvent::Notify(this, mediator, TownHUDEvent::NickNameChanged, {});
    UIEvent::Notify(this, mediator, CashShopUIEvent::FreeNickNameUsed, {});
    GameSoundMgr::s_inst.Play2D("popup01.ogg", 1.0f, false, 1.0f, 0.0f);
    mediator->ShowAlertPopup(
        stAlert(nullptr, nullptr, ReferenceManager::Language.GetString(kNicknameChangedText), 1, {}, "OK"));
}

// Splits by item type. Equipment goes to the open equipment shop or straight into the inventory,
// while communication items are added and paid for here. The hero is checked first, since both
// routes need a valid one.
void TownScene::RecvGetItemResult(const char* data, int length, int position)
{
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    bool success = false;
    std::uint8_t hero = 0, type = 0, number = 0, extra = 0;
    if (!in(success) || !in(hero) || !in(type) || !in(number) || !in(extra))
        return;
    // The inventory, the communication items and the price all belong to a hero record.
    if (!IsHero(hero))
    {
        LogBadHero(24, hero);
        return;
    }
    // Number 0 leaves the last item number as it was.
    if (success && number != 0)
        Account().iLastItemNumber = number;
    if (type <= kLastEquipType)
    {
        // With the equipment shop on screen, the purchase is handed over as an event, together
        // with the success flag, and this handler does not touch the inventory itself.
        if (mediator && mediator->IsDisplayed(Tag::UIEquipShop))
            UIEvent::Notify(this, mediator, EquipUIEvent::EquipItemBought,
                            {pf::Variant(hero), pf::Variant(type), pf::Variant(number), pf::Variant(extra),
                             pf::Variant(success)});
        else
            Common::MyClient::AddItemToInventory(hero, static_cast<int>(number), type, 0);
        return;
    }
    if (type < kFirstCommunicationType || type > kLastCommunicationType)
        return;
    Communication::GetInstance()->AddUserCommunicationItem(hero, type, number);
    // The message carries no price or wallet totals, so the cost comes from the item table. An
    // item missing from the table is added without a charge.
    if (const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type))
        Common::MyClient::SpendMoney(item->m_byCurrency, item->m_nPrice);
    // The cast gives null when no such box is open, and then there is nothing to refresh.
    if (auto* box = dynamic_cast<UIPopupCommunicationBox*>(getChildByTag(UIPopupCommunicationBox::kTownTag)))
        box->RefreshItem();
}

// Only result 0 leads to an alert. The message names the item, not the currency, so the item table
// decides which shortage is shown; an unknown item shows none.
void TownScene::RecvBuyFailedMoney(const char* data, int length, int position)
{
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    std::uint8_t result = 0, type = 0, number = 0;
    if (!in(result) || !in(type) || !in(number) || result != 0 || !mediator)
        return;
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(number, type);
    if (!item)
        return;
    // Builds the callback for the alert's button. It runs later, when the town may have been left,
    // so it captures only the tab and tests the scene and the static mediator again at that
    // moment.
    const auto openShop = [](ChargeIndex tab)
    {
        return [tab]
        {
            if (Cloud::MapData::GetTownScene() && TownScene::mediator)
                TownScene::mediator->ShowCashShop(tab);
        };
    };
    // Diamonds and gold offer a button to the matching shop tab. Stars get a plain OK without a
    // callback, and other currencies show nothing.
    switch (item->m_byCurrency)
    {
    case kCurrencyDiamonds:
        mediator->ShowAlertPopup(stAlert(nullptr, nullptr,
                                         ReferenceManager::Language.GetString(kNoDiamondsText), 1,
                                         openShop(CHARGE_INDEX_DIA), "BUY"));
        break;
    case kCurrencyGold:
        mediator->ShowAlertPopup(stAlert(nullptr, nullptr, ReferenceManager::Language.GetString(kNoGoldText),
                                         1, openShop(CHARGE_INDEX_GOLD), "BUY"));
        break;
    case kCurrencyStars:
    {
        // The alert copies the picture; the sprite itself goes with the frame.
        pf::ImageNode* star = pf::ImageNode::create("ui6_a8.pvr.ccz", kStarIcon);
        if (star)
            star->setScale(kStarIconScale);
        mediator->ShowAlertPopup(
            stAlert(star, nullptr, ReferenceManager::Language.GetString(kNoStarsText), 1, {}, "OK"));
        break;
    }
    default:
        break;
    }
}

void TownScene::RecvBuyCharacterResult(const char* data, int length, int position)
{
    // Whatever the reply holds, it answers the overlay; a cut one grants nothing.
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    std::uint8_t result = 0;
    // Only result 1 is a purchase; the hero and rank are read after it.
    if (!in(result) || result != 1)
        return;
    std::uint8_t hero = 0;
    std::uint32_t rank = 0;
    if (!in(hero) || !in(rank))
        return;
    if (!IsHero(hero))
    {
        LogBadHero(28, hero);
        return;
    }
    MyClientData& account = Account();
    GameRecord& record = account.stRecord[hero - 1];
    // btChar 0 marks an empty record, which gets the hero, its starting weapons and a place in the
    // character count. If the same reply came twice, the second would match neither branch and
    // only set the rank again, so the hero is not counted twice.
    if (record.btChar == 0)
    {
        record.btChar = hero;
        record.bBuy = 1;
        record.btWeapon1 = 1;
        record.btWeapon2 = 2;
        record.ulWeapon1[0] = 1;
        record.ulWeapon1[1] = 0;
        record.ulWeapon2 = 2;
        record.btThrow = 1;
        ++account.btCharCount;
    }
    else if (record.btChar == hero && record.bBuy == 0)
    {
        // The hero already had a record without being bought, so its weapons and the character
        // count stay as they are.
        record.bBuy = 1;
    }
    record.uCharRank = rank;
    if (mediator && mediator->IsDisplayed(Tag::UILobbyHeroShop))
    {
        mediator->Notify(TownUIEvent::HeroBought, pf::Variant(hero));
        Cloud::GUIData::SetSelectedCharacterIndex(hero);
    }
}

// The message brings new running totals, not the amount bought. Both balances are recomputed
// before the events go out, so listeners read the new wallet.
void TownScene::RecvBuyGoldResult(const char* data, int length, int position)
{
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    MyClientData& account = Account();
    std::uint8_t product = 0;
    if (!in(product) || !in(account.iDiaSpend) || !in(account.iGoldEarn))
        return;
    account.iDia = DiamondBalance(account);
    // Must be taken before iGold is overwritten, as the notice shows the difference. With 500 gold
    // before, 2000 earned and 700 spent, the balance becomes 1300 and the notice says 800.
    const int oldGold = account.iGold;
    account.iGold = Common::MyClient::SaturatedSum(account.iGoldEarn, 0, account.iGoldSpend);
    if (!mediator)
        return;
    UIEvent::Notify(this, mediator, CashShopUIEvent::CashShopPurchaseDone, {});
    UIEvent::Notify(this, mediator, TownUIEvent::WalletChanged, {});
    NotifyReward(mediator, product + kGoldTitleBase,
                 static_cast<std::uint32_t>(Common::MyClient::SaturatedSum(account.iGold, 0, oldGold)));
}

void TownScene::RecvBuyBoosterResult(const char* data, int length, int position)
{
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    MyClientData& account = Account();
    std::uint8_t kind = 0;
    std::uint16_t days = 0, hours = 0, minutes = 0;
    if (!in(kind) || !in(account.iDiaSpend) || !in(days) || !in(hours) || !in(minutes))
        return;
    // Both arrays share one layout: days, hours, minutes.
    unsigned short* booster = kind <= kLastExpBooster ? account.usExpBooster : account.usGoldBooster;
    // The gain is measured against the old time, so it has to be computed before the array is
    // overwritten. Going from 3 to 10 days gives 7. If the days are equal, the hours are compared
    // instead: 0 days 2 hours to 0 days 5 hours gives 3.
    auto gain = static_cast<std::uint16_t>(days - booster[0]);
    if (gain == 0)
        gain = static_cast<std::uint16_t>(hours - booster[1]);
    booster[0] = days;
    booster[1] = hours;
    booster[2] = minutes;
    account.iDia = DiamondBalance(account);
    if (!mediator)
        return;
    UIEvent::Notify(this, mediator, CashShopUIEvent::CashShopPurchaseDone, {});
    NotifyReward(mediator, kind + kBoosterTitleBase, gain);
}

// Sub-message 1 confirms the reset and names the hero; any other value just closes the loading
// popup.
void TownScene::RecvResetKDAResult(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sub = 0;
    if (!in(sub))
        return;
    if (sub != 1)
    {
        CloseLoadingPopup();
        return;
    }
    std::uint8_t hero = 0;
    if (!in(hero))
        return;
    if (!IsHero(hero))
    {
        LogBadHero(122, hero);
        return;
    }
    // The reply holds no price, so it is looked up in the shop table and spent locally. A missing
    // product counts as price 0, and the statistics are still cleared.
    const StShopDiaData* product = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 1);
    const int price = product ? product->m_nPrice : 0;
    GameRecord& record = Account().stRecord[hero - 1];
    record.uStatistic[0] = 0;
    record.uStatistic[1] = 0;
    record.uStatistic[2] = 0;
    Common::MyClient::SpendMoney(kCurrencyDiamonds, price);
    if (mediator)
        mediator->Notify(TownUIEvent::KDAResetDone, pf::Variant(hero));
    CloseLoadingPopup();
}

// The first byte selects the layout of the rest: 2 is an item reward, 3 a costume, 4 money and 5
// an error. The three reward cases read all their fields and check the hero before storing
// anything, so a cut message changes nothing.
void TownScene::RecvClassPackage(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sub = 0;
    if (!in(sub))
        return;
    switch (sub)
    {
    case 2:
    {
        std::uint8_t hero = 0, type = 0, number = 0, count = 0;
        std::uint64_t set0 = 0, set1 = 0;
        if (!in(hero) || !in(set0) || !in(set1) || !in(type) || !in(number) || !in(count))
            return;
        if (!IsHero(hero))
        {
            LogBadHero(146, hero);
            return;
        }
        // The reward sets come whole from the server and replace the stored pair for this hero.
        StoreClassPackageSets(hero, set0, set1);
        Common::MyClient::AddItemToInventory(hero, static_cast<int>(number), type, count);
        if (mediator)
            UIEvent::Notify(this, mediator, TownUIEvent::ClassPackageReward,
                            {pf::Variant(type), pf::Variant(number), pf::Variant(count)});
        break;
    }
    case 3:
    {
        std::uint8_t hero = 0;
        std::int32_t key = 0;
        if (!in(hero) || !in(key))
            return;
        if (!IsHero(hero))
        {
            LogBadHero(146, hero);
            return;
        }
        // The message gives only the item table's key; number and type come from the table row. An
        // unknown key adds nothing, yet the event is still sent.
        if (const StItemData* item = ReferenceManager::Item.Items().GetData(key))
            Common::MyClient::AddItemToInventory(hero, item->m_nItemNumber, item->m_byItemType, 0);
        if (mediator)
            UIEvent::Notify(this, mediator, TownUIEvent::ClassPackageCostume,
                            {pf::Variant(hero), pf::Variant(key)});
        break;
    }
    case 4:
    {
        std::uint8_t hero = 0, currency = 0;
        std::uint64_t set0 = 0, set1 = 0;
        std::int32_t amount = 0;
        if (!in(hero) || !in(set0) || !in(set1) || !in(currency) || !in(amount))
            return;
        if (!IsHero(hero))
        {
            LogBadHero(146, hero);
            return;
        }
        StoreClassPackageSets(hero, set0, set1);
        // Here the amount is a gain to add, unlike the shop replies, which send totals.
        Common::MyClient::AddMoney(currency, amount);
        if (mediator)
            UIEvent::Notify(this, mediator, TownUIEvent::ClassPackageMoney,
                            {pf::Variant(currency), pf::Variant(amount)});
        break;
    }
    case 5:
    {
        std::uint8_t code = 0;
        if (!in(code) || code == 0)
            return;
        CloseLoadingPopup();
        AlertPopupUI::OpenAlertPopup(this, UtilLanguage::GetErrorCodeString(kClassPackageErrorBase + code),
                                     AlertPopupUI::Callback(), 3);
        break;
    }
    default:
        break;
    }
}

// Works like the gold purchase, but the message renews the base total of the clan money, while its
// earned and spent parts come from the account.
void TownScene::RecvBuyClanGoldResult(const char* data, int length, int position)
{
    CloseLoadingPopup();
    Reader in(*this, data, length, position);
    MyClientData& account = Account();
    std::uint8_t product = 0;
    if (!in(product) || !in(account.iDiaSpend) || !in(account.iGuildMoneyBase))
        return;
    account.iDia = DiamondBalance(account);
    // Kept for the notice. With 400 before, and base 900, earned 200 and spent 100, the balance
    // becomes 1000 and the notice says 600.
    const int oldClanGold = account.iGuildMoney;
    account.iGuildMoney = Common::MyClient::SaturatedSum(account.iGuildMoneyBase, account.iGuildMoneyEarn,
                                                         account.iGuildMoneySpend);
    if (!mediator)
        return;
    UIEvent::Notify(this, mediator, CashShopUIEvent::CashShopPurchaseDone, {});
    NotifyReward(
        mediator, product + kClanGoldTitleBase,
        static_cast<std::uint32_t>(Common::MyClient::SaturatedSum(account.iGuildMoney, 0, oldClanGold)));
}

// Without a clan (number 0) the message is not read, but the event and the closing of the loading
// popup still follow.
void TownScene::RecvClanUnlockItems(const char* data, int length, int position)
{
    MyGuildInfor& clan = Account().stGuild;
    if (clan.uGuildNo != 0)
    {
        // All words or none: a cut list keeps the unlocks the shop had.
        Reader in(*this, data, length, position);
        // Starts as a copy of the current unlocks because the message fills just nine words; 5, 6,
        // 10 and 11 are not among them and must keep their values. The array needs at least 13
        // entries, as the highest index is 12.
        decltype(clan.ulUnlock) words{};
        std::copy(std::begin(clan.ulUnlock), std::end(clan.ulUnlock), std::begin(words));
        bool whole = true;
        // After the first failed read, the && skips the remaining reads, and whole stays false.
        for (const int word : kClanUnlockWords)
            whole = whole && in(words[word]);
        if (whole)
            std::copy(std::begin(words), std::end(words), std::begin(clan.ulUnlock));
    }
    // Also sent after a cut list, in which case the shop sees the unlocks it had before.
    if (mediator)
        UIEvent::Notify(this, mediator, EquipUIEvent::ClanDataForEquipShop, {});
    CloseLoadingPopup();
}
