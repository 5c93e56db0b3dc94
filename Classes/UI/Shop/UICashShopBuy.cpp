// The cash shop's buy button: gold, boosts and clan gold for diamonds through the confirmation
// popup, the nickname change, the kill/death reset and the rewarded ads.
#include "UI/Shop/UICashShop.h"

#include "Ads/AdManager.h"
#include "Cloud/PurchaseData.h"
#include "Common/AssertLog.h"
#include "Common/MyClient.h"
#include "Network/SystemPacketSend.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UICashShopCommon.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Core.h"

#include <cstdint>
#include <limits>

using namespace cashshop;

namespace
{
// Ids of this group go to ReferenceManager::Language.GetString, so each must match an entry in the
// language table.
constexpr int kNotEnoughDiamondsText = 229;
constexpr int kClanGoldGradeText = 230;
constexpr int kBadNicknameText = 71;
constexpr int kNoAdText = 479;
// Serves both the clan gold check and the grade picture in the refusal alert, so the two cannot
// disagree.
constexpr unsigned char kClanGoldGrade = 16;
constexpr int kNicknameLength = 9;
constexpr int kNicknameZOrder = 10200;
// Equals kNicknameLength times four, the most bytes UTF-8 needs for one character: 9 * 4 = 36.
constexpr std::size_t kNicknameBytes = 36;
constexpr int kNoticeZOrder = 50000;
constexpr std::uint8_t kResetMode = 2;
constexpr eBuyCheckType kBuyCheckCash = eBuyCheckType::Cash;

// Spaces and blanks a nickname must not hold.
constexpr char32_t kForbidden[] = {0x0020, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
                                   0x2008, 0x2009, 0x200A, 0x200B, 0x2028, 0x205F, 0x2800, 0x3000, 0x3164};

// Decodes UTF-8 leniently: a broken sequence yields its lead byte, which no forbidden character is.
bool HasForbiddenCharacter(const std::string& text)
{
    // Plain char may be signed, which would turn a lead byte such as 0xE3 negative and break the
    // range tests below.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;)
    {
        char32_t c = s[i];
        std::size_t len = 1;
        // The bound on i keeps a sequence cut off at the end of the text from being read past it;
        // such a lead byte falls through with length 1. Example: E3 80 80 gives 0x3000, the
        // ideographic space, and E3 85 A4 gives 0x3164.
        if (c >= 0xE0 && c < 0xF0 && i + 2 < n)
        {
            c = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        }
        else if (c >= 0xC0 && c < 0xE0 && i + 1 < n)
        {
            c = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        }
        else if (c >= 0xF0 && i + 3 < n)
        {
            // Four-byte characters are skipped without decoding: c keeps the lead byte, 0xF0 or
            // more, which matches nothing, and the whole table lies below 0x10000.
            len = 4;
        }
        for (char32_t bad : kForbidden)
            if (c == bad)
                return true;
        // The length is at least 1, so the loop ends even on malformed text.
        i += len;
    }
    return false;
}

// May be null, so callers test the result before using it.
Korvanta::AdManager* Ads()
{
    return Cloud::PurchaseData::GetAdManager();
}

// Outside the town the alert is dropped silently, as the mediator is only touched after InTown().
void ShowAlert(const stAlert& alert)
{
    if (InTown())
        TownScene::mediator->ShowAlertPopup(alert);
}

// Position 0 is the nickname change and position 1 the reset, the same numbering buyUtility uses.
std::uint32_t UtilPrice(int position)
{
    return DiaPrice(ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, position));
}
} // namespace

void UICashShop::OnTouchBuyButton(pf::SceneNode*, TouchType type)
{
    // Acting on Ended alone makes one press count once; the touch is also ignored while a message
    // is showing.
    if (type != TouchType::Ended || !InTown() || MessageOn())
        return;
    switch (m_eChargeIndex)
    {
    case CHARGE_INDEX_DIA:
        if (IsShopADItem(CHARGE_INDEX_DIA, m_iSelectPosition))
            ShowAD(kAdKindDiamond);
        break;
    case CHARGE_INDEX_GOLD:
    case CHARGE_INDEX_BOOST:
    case CHARGE_INDEX_CLAN_GOLD:
        buyDiaItem(m_eChargeIndex);
        break;
    case CHARGE_INDEX_UTIL:
        buyUtility();
        break;
    default:
        break;
    }
}

void UICashShop::buyDiaItem(ChargeIndex tab)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town || !TownScene::mediator)
        return;
    // The ad entry is handled before any price lookup, so it needs no diamonds. The loading popup
    // opened here is closed by ShowAD on the paths that request no ad.
    if (IsShopADItem(tab, m_iSelectPosition))
    {
        town->ShowLoadingPopup();
        ShowAD(kAdKindGold);
        return;
    }
    const std::uint32_t price = DiaPrice(
        ReferenceManager::ShopTable.GetShopDiaData(static_cast<ShopCategory>(tab - 2), m_iSelectPosition));
    Sound("popup01.ogg");
    if (Short(price))
    {
        ShowNotEnoughDiamonds();
        return;
    }
    // The callback keeps the tab by value, but OnPurchaseProcessor reads m_iSelectPosition when it
    // runs, so the selection has to stay put while the popup is open. The captured window must
    // also outlive the popup.
    TownScene::mediator->ShowBuyCheckPopup(kBuyCheckCash, tab, m_iSelectPosition,
                                           [this, tab](pf::SceneNode* sender)
                                           { OnPurchaseProcessor(sender, tab); });
}

void UICashShop::ShowNotEnoughDiamonds()
{
    // The callback captures nothing and checks the town again, since it runs later, when the
    // player may have left.
    ShowAlert(stAlert(
        nullptr, nullptr, ReferenceManager::Language.GetString(kNotEnoughDiamondsText), 1,
        []
        {
            if (InTown())
                TownScene::mediator->SelectCashShopTab(CHARGE_INDEX_DIA);
        },
        "BUY"));
}

void UICashShop::OnPurchaseProcessor(pf::SceneNode*, ChargeIndex tab)
{
    // Checked again because time passes between the touch that opened the popup and its
    // confirmation.
    if (!InTown() || MessageOn())
        return;
    // The packets carry the position as one byte, so list positions must stay within 0 to 255.
    const auto position = static_cast<unsigned char>(m_iSelectPosition & 0xFF);
    switch (tab)
    {
    case CHARGE_INDEX_GOLD:
        Sound("check01.ogg");
        SystemPacketSend::BuyWithGold(position);
        break;
    case CHARGE_INDEX_BOOST:
        Sound("check01.ogg");
        SystemPacketSend::BuyBoost(position);
        break;
    case CHARGE_INDEX_CLAN_GOLD:
        // Clan gold needs the grade as well as the diamonds. A passing check sends the packet and
        // leaves the switch; otherwise only the alert with the required grade is shown and nothing
        // is sent.
        if (UtilGrade::IsCheckedAboveGradeInMyRecord(kClanGoldGrade))
        {
            Sound("check01.ogg");
            SystemPacketSend::BuyWithClanGold(position);
            break;
        }
        Sound("popup01.ogg");
        {
            pf::NineSliceImage* grade =
                pf::NineSliceImage::create("basic1_a4.pvr.ccz", UtilGUI::GetNormalGradeRect(kClanGoldGrade));
            ShowAlert(stAlert(grade, nullptr, ReferenceManager::Language.GetString(kClanGoldGradeText), 1, {},
                              "OK"));
        }
        break;
    default:
        break;
    }
}

// Position 0 opens the name input, whose result arrives in CallbackInputRename; position 1 opens
// the hero selection in reset mode once the price is covered. Other positions only play the sound.
void UICashShop::buyUtility()
{
    if (!InTown())
        return;
    Sound("popup01.ogg");
    if (m_iSelectPosition == 0)
    {
        TownScene::mediator->ShowInputNamePopup(
            UIPopupInputName::INPUT_NICKNAME, Common::GetMyClientData()->szNickname, kNicknameLength,
            [this](const std::string& name) { CallbackInputRename(name); }, {}, kNicknameZOrder);
        return;
    }
    if (m_iSelectPosition == 1)
    {
        if (Short(UtilPrice(1)))
        {
            ShowNotEnoughDiamonds();
            return;
        }
        TownScene::mediator->ShowHeroSelectPopup(kResetMode);
    }
}

void UICashShop::CallbackInputRename(const std::string& name)
{
    std::string filtered;
    // Without a filter the name stands in for the filtered text, so the checks for emptiness,
    // blanks and length still apply.
    if (CMobileStringFilter* filter = CMobileStringFilter::GetInstance())
        filter->ExecuteFilter(name, filtered, CMobileStringFilter::FILTER_NICKNAME);
    else
        filtered = name;
    // The name field holds 36 bytes and a zero: a longer name would be cut inside a character.
    const bool refused = filtered == CMobileStringFilter::kAlertMarker || HasForbiddenCharacter(name) ||
                         filtered.empty() || name.size() > kNicknameBytes;
    if (refused)
    {
        Sound("popup01.ogg");
        pf::NineSliceImage* icon = pf::NineSliceImage::create("ui13_a8.pvr.ccz", pf::Rect2(720, 0, 80, 80));
        if (icon)
            icon->setScale(0.4f);
        ShowAlert(stAlert(icon, nullptr, nullptr, ReferenceManager::Language.GetString(kBadNicknameText), 1,
                          {}, "OK"));
        return;
    }
    // Only the request goes out here; the diamonds are spent separately in UseNickNameMoney. The
    // last argument tells the server whether the free-rename flag is set.
    SystemPacketSend::ChangeNickname(1, name.c_str(), m_bFreeRename ? 1 : 0);
}

bool UICashShop::IsFreeNickChange() const
{
    return FreeNickChange() || m_bFreeRename;
}

void UICashShop::UseNickNameMoney()
{
    // Diamonds are spent only when btFreeNicknameChange is exactly 1 and the free-rename flag is
    // clear.
    if (Common::GetMyClientData()->btFreeNicknameChange != 1 || m_bFreeRename)
        return;
    const std::uint32_t price = UtilPrice(0);
    // The spend takes a signed amount: a larger price would add diamonds instead.
    if (price > static_cast<std::uint32_t>(std::numeric_limits<int>::max()))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UICashShop",
                                 "nickname price %u out of range, nothing spent", price);
        return;
    }
    Common::MyClient::SpendMoney(1, static_cast<int>(price));
}

// Requests an ad when the manager exists and both the time and the count for this kind allow it.
// If they do not, the loading popup just closes; if they do but no ad is available, a notice
// appears as well.
void UICashShop::ShowAD(std::uint8_t kind)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    Korvanta::AdManager* ads = Ads();
    if (ads && ads->IsAvailableShopADTime(kind) && ads->IsAvailableShopADCount(kind))
    {
        if (ads->IsAvailableAds())
        {
            // The loading popup stays open on this path, the only one that leaves it so.
            ads->RequestShopAD(kind);
            return;
        }
        town->CloseLoadingPopup();
        if (NotifyUI* notice = NotifyUI::openUI(town, 0, NotifyUI::kRegistZOrder))
            notice->beginNotify(kNoticeZOrder, 3.0f, ReferenceManager::Language.GetString(kNoAdText),
                                pf::Rgba8::WHITE);
        return;
    }
    town->CloseLoadingPopup();
}
