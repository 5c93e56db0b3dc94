/*
 * Shows one pending purchase and hands the player's consent back to the caller that asked.
 * SetSelectItem stores mode, index, count and callback. Refresh then redraws glow, icon,
 * description and price from them, in that order, because the icon is centred on the glow and the
 * description's place depends on whether the glow is visible. A touch on the purchase button hides
 * the popup and runs the callback; the back button hides it without running the callback.
 */
#include "UI/Shop/UIBuyCheck.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Visual2D.h"

#include <string>

namespace
{
using Tag = UITag::Town;

constexpr unsigned char kGrenadeType = 5;
constexpr unsigned char kClanAttribute = 1;
constexpr eEVENT_NAME kClanSaleEvent = static_cast<eEVENT_NAME>(27);
constexpr unsigned char kExpBooster = 2;

constexpr int kTextItem = 1;
constexpr int kTextOption = 380;
constexpr int kTextOptionItem = 381;
constexpr int kTextBottle = 385;
constexpr int kTextClanItem = 530;

constexpr const char* kEffectAtlas = "ui6_a8.pvr.ccz";
const pf::Rect2 kGlowA(0, 430, 260, 260);
const pf::Rect2 kGlowB(260, 430, 260, 260);
const pf::Rect2 kGlowC(520, 430, 260, 260);
const pf::Rect2 kBottle(780, 430, 130, 130);
const pf::Rect2 kExpBoosterFrame(0, 0, 300, 200);
const pf::Rect2 kGoldBoosterFrame(0, 800, 300, 200);

// Frames of the currency icon by currency byte: gold, diamond, clan coin, event coin, star coin.
constexpr const char* kCoinAtlas = "ui6_a8.pvr.ccz";
const pf::Rect2 kCoins[5] = {
    pf::Rect2(260, 680, 130, 130), pf::Rect2(130, 680, 130, 130), pf::Rect2(650, 680, 130, 130),
    pf::Rect2(520, 680, 130, 130), pf::Rect2(390, 680, 130, 130),
};
constexpr unsigned char kCoinGold = 0;
constexpr unsigned char kCoinDia = 1;
constexpr unsigned char kCoinClan = 2;

void SetFrame(pf::ImageNode* image, const char* file, const pf::Rect2& rect)
{
    if (image == nullptr)
        return;
    // The crop follows the texture so that it applies to the new picture.
    image->setTexture(file);
    image->setTextureRect(rect);
}

void SetCoin(pf::ImageNode* icon, unsigned char currency)
{
    // A byte past the table gives a default rectangle instead of a read beyond kCoins.
    SetFrame(icon, kCoinAtlas, currency < 5 ? kCoins[currency] : pf::Rect2());
}

// The stack and option modes show only these three coins.
void SetCommonCoin(pf::ImageNode* icon, unsigned char currency)
{
    SetCoin(icon, currency == 0 || currency == 1 || currency == 3 ? currency : 0xFF);
}

void CentreOn(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& offset)
{
    if (node != nullptr && base != nullptr)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, pf::Float2(0.5f, 0.5f), offset,
                                                       pf::Float2(0.5f, 0.5f), false));
}

// Returns the event's first parameter, which ChangePriceLabel uses as the clan sale's discount, or
// 0 when the event has no record.
int EventPercent(eEVENT_NAME event)
{
    const EventInfor* info = EventMgr::getInstance()->GetEventInfor(event);
    return info != nullptr ? info->iParam[0] : 0;
}
} // namespace

void UIBuyCheck::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIBuyCheck::Initialize()
{
    // A second call after a success returns false and adds no second set of listeners.
    if (m_bInitialized)
        return false;
    if (auto* purchase = Get<pf::Button>("PurchaseButton"))
        purchase->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                        { OnPurchaseButton(sender, type); });
    if (auto* back = Get<pf::Button>("BackButton"))
        back->addClickEventListener([this](pf::SceneNode* sender) { OnBackButton(sender); });
    // The flag takes the base class's result, so a failed base call leaves the popup
    // uninitialized.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIBuyCheck::SetSelectItem(eBuyCheckType mode, std::uint8_t index, int count, const Callback& callback)
{
    m_eMode = mode;
    m_byIndex = index;
    m_iCount = count;
    m_funcCallback = callback;
}

// Must agree with ChangeDescLabel, which shows its label for the same modes. ChangeEffect asks
// here because it places the glow before the label is redrawn.
bool UIBuyCheck::IsVisibleDescLabel(eBuyCheckType mode)
{
    return mode != eBuyCheckType::Cash && mode != eBuyCheckType::Hero && mode != eBuyCheckType::None;
}

void UIBuyCheck::OnPurchaseButton(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    // Acts on release; the other touch phases, a canceled one included, start no purchase.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    // Hidden first, so a popup the callback opens stands over the town, not over this one.
    Hide();
    // Calling an empty std::function throws, so a request without a callback just closes the
    // popup.
    if (m_funcCallback)
    {
        // A copy: the callback may ask for the next purchase, which replaces the stored one.
        const Callback callback = m_funcCallback;
        callback(this);
    }
}

void UIBuyCheck::OnBackButton(pf::SceneNode*)
{
    // Without the town there is no mediator to hide the popup through, so the touch is dropped.
    if (Cloud::MapData::GetTownScene() == nullptr || TownScene::mediator == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    TownScene::mediator->Hide(Tag::UIBuyCheck);
}

// The selectors swap roles for ItemStack: index 3 with count 50 looks up number 3 of the grenade
// type, and 50 is the quantity. In the other item modes the count is the number and the index the
// type.
const StItemData* UIBuyCheck::SelectedItem() const
{
    const auto number = static_cast<std::int32_t>(m_iCount);
    switch (m_eMode)
    {
    case eBuyCheckType::Item:
    case eBuyCheckType::ItemOption:
        return ReferenceManager::Item.GetItemByNumType(number, m_byIndex);
    case eBuyCheckType::ItemStack:
        return ReferenceManager::Item.GetItemByNumType(m_byIndex, kGrenadeType);
    case eBuyCheckType::ClanItem:
        return ReferenceManager::Item.GetItemByNumTypeAttr(number, m_byIndex, kClanAttribute);
    default:
        return nullptr;
    }
}

// Sells at most four at once and stops at a total of 80: a count of 76 gives 4, 78 gives 2, and 80
// or more gives 0. Description and price both call this, so they name the same quantity.
int UIBuyCheck::BottlesOnSale() const
{
    const int bottles = PassMgr::GetInstance()->GetUserPassInfo().btClearCount;
    if (bottles <= 76)
        return 4;
    return bottles >= 80 ? 0 : 80 - bottles;
}

void UIBuyCheck::Refresh()
{
    ChangeEffect();
    ChangeIcon();
    ChangeDescLabel();
    ChangePriceLabel();
}

// Cash, Bottle and Hero show the glow. The item modes and None hide it and return before it is
// placed, and ChangeDescLabel reads that visibility when it positions its text.
void UIBuyCheck::ChangeEffect()
{
    auto* glow = Get<pf::ImageNode>("BackEffect");
    if (glow == nullptr)
        return;
    // A cash tab without a glow of its own leaves this at its default value.
    pf::Rect2 frame;
    switch (m_eMode)
    {
    case eBuyCheckType::Cash:
        if (m_byIndex == CHARGE_INDEX_GOLD || m_byIndex == CHARGE_INDEX_BOOST)
            frame = kGlowA;
        else if (m_byIndex == CHARGE_INDEX_CLAN_GOLD)
            frame = kGlowB;
        break;
    case eBuyCheckType::Bottle:
        frame = kGlowA;
        break;
    case eBuyCheckType::Hero:
        frame = kGlowC;
        break;
    case eBuyCheckType::Item:
    case eBuyCheckType::ItemStack:
    case eBuyCheckType::ItemOption:
    case eBuyCheckType::ClanItem:
    case eBuyCheckType::None:
        glow->setVisible(false);
        return;
    default:
        break;
    }
    SetFrame(glow, kEffectAtlas, frame);
    glow->setVisible(true);
    // The glow makes room for a description: Bottle has one and gets -15, while Cash and Hero have
    // none and get 10.
    CentreOn(glow, Get<pf::SceneNode>("BackGround"),
             pf::Float2(0.0f, IsVisibleDescLabel(m_eMode) ? -15.0f : 10.0f));
}

// The icon must not be null: SetFrame would accept that, but the scale at the end is set directly.
// ChangeIcon returns early on a missing icon.
void UIBuyCheck::ChangeIconCashMode(pf::ImageNode* icon)
{
    const int p = m_iCount;
    switch (m_byIndex)
    {
    case CHARGE_INDEX_GOLD:
        // Three pictures to a row: position 4 is column 1, row 1, cut at (300, 200).
        SetFrame(icon, "ui7_a8.pvr.ccz", pf::Rect2(300.0f * (p % 3), 200.0f * (p / 3), 300, 200));
        break;
    case CHARGE_INDEX_CLAN_GOLD:
        // The clan pictures begin in the third column of the row at y 600, hence the + 2: position
        // 0 is cut at (600, 600) and position 1 at (0, 800).
        SetFrame(icon, "ui7_a8.pvr.ccz",
                 pf::Rect2(300.0f * ((p + 2) % 3), 200.0f * ((p + 2) / 3) + 600.0f, 300, 200));
        break;
    case CHARGE_INDEX_BOOST:
    {
        const StShopDiaData* product =
            ReferenceManager::ShopTable.GetShopDiaData(static_cast<ChargeIndex>(m_byIndex), p);
        if (product != nullptr && product->m_byRewardType == kExpBooster)
            SetFrame(icon, "ui8_a8.pvr.ccz", kExpBoosterFrame);
        else
            SetFrame(icon, "ui7_a8.pvr.ccz", kGoldBoosterFrame);
        break;
    }
    default:
        SetFrame(icon, "ui7_a8.pvr.ccz", pf::Rect2());
        break;
    }
    icon->setScale(1.0f);
}

void UIBuyCheck::ChangeIcon()
{
    auto* icon = Get<pf::ImageNode>("ItemIcon");
    // Hidden for every mode, and before ChangeDescLabel runs, since a visible ticket would move
    // the text to its upper place.
    if (auto* ticket = Get<pf::SceneNode>("PassTicketIcon"))
        ticket->setVisible(false);
    if (icon == nullptr)
        return;
    icon->setVisible(true);
    switch (m_eMode)
    {
    case eBuyCheckType::Cash:
        ChangeIconCashMode(icon);
        break;
    case eBuyCheckType::Bottle:
        SetFrame(icon, "ui6_a8.pvr.ccz", kBottle);
        icon->setScale(1.0f);
        break;
    case eBuyCheckType::Hero:
        // The hero number is the low byte of the count, the same cut that ChangePriceLabel makes
        // for the hero's price.
        SetFrame(icon, "basic5_a8.pvr.ccz",
                 UtilGUI::GetNormalCharIconRect(static_cast<unsigned char>(m_iCount & 0xFF)));
        // One node serves successive requests, so each mode that shows the icon sets the scale
        // again; otherwise a hero's 1.5 would carry over to the next product.
        icon->setScale(1.5f);
        break;
    case eBuyCheckType::Item:
    case eBuyCheckType::ItemStack:
    case eBuyCheckType::ItemOption:
    case eBuyCheckType::ClanItem:
    case eBuyCheckType::None:
        icon->setVisible(false);
        return;
    default:
        break;
    }
    CentreOn(icon, Get<pf::SceneNode>("BackEffect"), pf::Float2::ZERO);
}

void UIBuyCheck::ChangeDescLabel()
{
    auto* label = Get<pf::Label>("BuyDescLabel");
    if (label == nullptr)
        return;
    label->setDimensions(320.0f, 0.0f);
    // Null for Cash, Bottle, Hero and None, and for an item mode whose row is missing; the item
    // cases then leave the text empty.
    const StItemData* item = SelectedItem();
    std::string text;
    bool shown = true;
    switch (m_eMode)
    {
    case eBuyCheckType::Cash:
        shown = false;
        break;
    case eBuyCheckType::Bottle:
        text = UtilLanguage::Format(ReferenceManager::Language.GetString(kTextBottle), BottlesOnSale());
        break;
    case eBuyCheckType::Item:
        if (item != nullptr)
            text =
                ReferenceManager::Language.GetString(item->m_byHasOptions != 0 ? kTextOptionItem : kTextItem);
        break;
    case eBuyCheckType::ItemStack:
        if (item != nullptr)
            text = ReferenceManager::Language.GetString(kTextItem);
        break;
    case eBuyCheckType::ItemOption:
    {
        // Two lookups in a row, first the item and then the option under the item's key; if either
        // fails, the text stays empty.
        const StItemOptionData* option =
            item != nullptr ? ReferenceManager::Item.ItemOptions().GetData(item->m_nKey) : nullptr;
        if (option != nullptr)
        {
            // The word names the currency the option is paid in, as its icon and price do.
            const char* word = option->m_byCurrency == 0   ? "Gold"
                               : option->m_byCurrency == 1 ? "Dia"
                               : option->m_byCurrency == 4 ? "StarCoin"
                                                           : "";
            text = UtilLanguage::Format(ReferenceManager::Language.GetString(kTextOption),
                                        static_cast<int>(option->m_nPrice), word);
        }
        break;
    }
    case eBuyCheckType::ClanItem:
        if (item != nullptr)
            text = ReferenceManager::Language.GetString(kTextClanItem);
        break;
    default: // Hero and None: no text and no placement
        label->setVisible(false);
        return;
    }
    label->setVisible(shown);
    label->setString(text);
    const auto* glow = Get<pf::SceneNode>("BackEffect");
    const auto* ticket = Get<pf::SceneNode>("PassTicketIcon");
    const auto* background = Get<pf::SceneNode>("BackGround");
    if (background == nullptr)
        return;
    // Bottle is the one mode that shows both a glow and a text, so its text is placed 80 from the
    // background's top edge. The item modes have no glow and put the text near the middle.
    if ((glow != nullptr && glow->isVisible()) || (ticket != nullptr && ticket->isVisible()))
        label->setPosition(UtilGUI::CalcRelativeMovePos(label, background, pf::Float2(0.5f, 1.0f),
                                                        pf::Float2(0.0f, -80.0f), pf::Float2(0.5f, 0.5f),
                                                        false));
    else
        CentreOn(label, background, pf::Float2(0.0f, 10.0f));
}

// The switch finds the coin, the amount and whether a discount applies, and clears known when a
// record is missing. The shared part after it then shows, colours and places both nodes, so a new
// mode needs to set only these values.
void UIBuyCheck::ChangePriceLabel()
{
    auto* price = Get<pf::Label>("PriceLabel");
    auto* coin = Get<pf::ImageNode>("BuyCoinIcon");
    const StItemData* item = SelectedItem();
    bool known = true;
    bool discounted = false;
    long long amount = 0;
    switch (m_eMode)
    {
    case eBuyCheckType::Cash:
    {
        SetCoin(coin, kCoinDia);
        const StShopDiaData* product =
            ReferenceManager::ShopTable.GetShopDiaData(static_cast<ChargeIndex>(m_byIndex), m_iCount);
        known = product != nullptr;
        amount = known ? product->m_nPrice : 0;
        break;
    }
    case eBuyCheckType::Bottle:
    {
        SetCoin(coin, kCoinDia);
        const StPassData* season = ReferenceManager::Pass.GetCurrentSeasonData(PASS_TYPE_BASIC);
        known = season != nullptr;
        // A bottle costs a quarter of the season's tier price and the cast drops the fraction: at
        // a tier price of 50, one bottle is 12 and four are 50.
        if (known)
            amount = static_cast<long long>(static_cast<float>(season->m_nTierPrice) * 0.25f *
                                            static_cast<float>(BottlesOnSale()));
        break;
    }
    case eBuyCheckType::Hero:
        SetCoin(coin, kCoinGold);
        amount = ReferenceManager::Character.GetPrice(static_cast<std::uint8_t>(m_iCount & 0xFF));
        break;
    case eBuyCheckType::Item:
        known = item != nullptr;
        if (known)
        {
            SetCoin(coin, item->m_byCurrency);
            amount = UtilItem::ShopPrice(item);
            // A price to pay below the listed one is what marks the item as discounted and turns
            // the label yellow.
            discounted = amount < item->m_nPrice;
        }
        break;
    case eBuyCheckType::ItemStack:
        known = item != nullptr;
        if (known)
        {
            SetCommonCoin(coin, item->m_byCurrency);
            // A negative count would become a huge unsigned quantity, so it counts as 0.
            const unsigned units = m_iCount < 0 ? 0u : static_cast<unsigned>(m_iCount);
            amount = UtilItem::ShopPrice(item, units);
            // The amount covers the whole quantity, so comparing it with m_nPrice, as Item does,
            // would not reveal a discount; the event check decides instead.
            discounted = UtilItem::CheckDiscountEventNormalItem(item);
        }
        break;
    case eBuyCheckType::ItemOption:
    {
        const StItemOptionData* option =
            item != nullptr ? ReferenceManager::Item.ItemOptions().GetData(item->m_nKey) : nullptr;
        known = option != nullptr;
        if (known)
        {
            SetCommonCoin(coin, option->m_byCurrency);
            amount = option->m_nPrice;
        }
        break;
    }
    case eBuyCheckType::ClanItem:
        known = item != nullptr;
        if (known)
        {
            SetCoin(coin, kCoinClan);
            amount = item->m_nClanPrice;
            if (UtilItem::CheckDiscountClanItem(item))
            {
                amount = UtilItem::DiscountedPrice(item->m_nClanPrice, EventPercent(kClanSaleEvent));
                discounted = true;
            }
        }
        break;
    default:
        known = false;
        break;
    }
    // A missing record shows neither a price nor a coin.
    if (coin != nullptr)
        coin->setVisible(known);
    if (price == nullptr)
        return;
    price->setVisible(known);
    price->setString(known ? std::to_string(amount) : std::string());
    price->setTextColor(pf::Rgba8(discounted ? pf::Rgb8::YELLOW : pf::Rgb8::WHITE, 255));
    if (!known)
        return;
    if (const auto* button = Get<pf::SceneNode>("PurchaseButton"))
    {
        // Each character moves the text's left end 7 further left, which keeps prices of different
        // lengths roughly centred: "5" is offset by 13, "1200" by -8.
        const float length = static_cast<float>(price->getString().size());
        price->setPosition(UtilGUI::CalcRelativeMovePos(price, button, pf::Float2(0.5f, 0.5f),
                                                        pf::Float2(20.0f - 7.0f * length, 3.0f),
                                                        pf::Float2(0.0f, 0.5f), false));
    }
    // Comes last because the coin is placed against the price's left end, which has just moved.
    if (coin != nullptr)
        coin->setPosition(UtilGUI::CalcRelativeMovePos(
            coin, price, pf::Float2(0.0f, 0.5f), pf::Float2(-12.0f, -3.0f), pf::Float2(1.0f, 0.5f), false));
}
