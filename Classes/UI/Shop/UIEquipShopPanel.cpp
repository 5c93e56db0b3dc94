// The equipment shop's item panel: the selected item's picture, name, scope and stats, which of the
// buy, equip and option buttons apply, its price, and the grenade counters.
#include "UI/Shop/UIEquipShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Grenade.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace
{

constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
constexpr unsigned char kTypeGrenade = 5;
constexpr unsigned char kCurrencyPass = 5;
constexpr unsigned char kCurrencyPackage = 6;
constexpr unsigned char kSaleKindEvent2 = 2;
constexpr unsigned char kSaleKindDiscount = 3;
constexpr int kTextWorn = 503;
constexpr int kTextWear = 504;
constexpr int kTextFlash = 512;
constexpr int kTextSmoke = 513;
constexpr int kTextNumber = 12;
// Compared with the grenades already held plus those being chosen, so it caps the total and not a
// single purchase.
constexpr int kGrenadeLimit = 999;
// Top of the 8-bit m_byGrenadeUnits, which counts bundles and not single grenades.
constexpr std::uint8_t kUnitLimit = 255;

// Scope marks A, B and C, and the panel's currency pictures.
const pf::Rect2 kScopeA(0, 900, 60, 60);
const pf::Rect2 kScopeB(60, 900, 60, 60);
const pf::Rect2 kScopeC(0, 0, 60, 60);
const pf::Rect2 kPassIcon(0, 300, 130, 130);
const pf::Rect2 kPackageIcon(0, 0, 260, 260);
// Indexed directly by an item's m_byCurrency, so the order must match currency values 0 to 4.
// Values 5 and 6 have their own pictures above, cut from other atlases.
const pf::Rect2 kCurrencyIcons[5] = {
    pf::Rect2(260, 680, 130, 130), // gold
    pf::Rect2(130, 680, 130, 130), // diamonds
    pf::Rect2(650, 680, 130, 130), // clan coins
    pf::Rect2(520, 680, 130, 130), // event currency
    pf::Rect2(390, 680, 130, 130), // stars
};
const pf::Rect2 kLimitAlertIcon(0, 0, 200, 200);

bool IsGunTab(std::uint8_t tab)
{
    return tab == 0 || tab == 1;
}

bool IsCostumeTab(std::uint8_t tab)
{
    return UtilItem::CostumeSlot(tab) >= 0;
}

// Hero numbers run from 1 to 28 while the records are stored from 0, so hero 1 reads stRecord[0].
// Any other number gets a static empty record, which lets callers use the result without a check.
const GameRecord& SelectedRecord()
{
    static const GameRecord kNobody{};
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (hero < 1 || hero > 28)
        return kNobody;
    return Common::GetMyClientData()->stRecord[hero - 1];
}

// The item tables hold text in fixed char arrays that may fill up without a terminator. strnlen
// stops at the array's size, so the copy cannot run past it.
std::string TextOf(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

// Without a lobby scene this counts as no message, and the grenade buttons keep working.
bool TownMessageOn()
{
    const LobbyScene* title = Common::GetLobbyScene();
    return title != nullptr && title->IsMessageOn();
}

// The scale is passed in because the source frames differ in size: a 130 wide coin at 0.24 comes
// out at 31.2, the 260 wide package at 0.16 at 41.6.
void SetPicture(pf::ImageNode* image, const char* file, const pf::Rect2& rect, float scale)
{
    if (image == nullptr)
        return;
    image->setTexture(file);
    image->setTextureRect(rect);
    image->setScale(scale);
}

} // namespace

// Rebuilds the panel from the current tab, the selected item, its grenade data and the selected
// hero's record. It first re-marks the list cells, which happens even with nothing selected, then
// picks the buttons, and last fills in the scope, picture, name and stats. The order matters:
// several helpers switch whole groups of widgets, and later lines correct single ones.
void UIEquipShop::ResetInvenStat()
{
    const GameRecord& record = SelectedRecord();
    if (m_pItemListView != nullptr)
    {
        for (pf::SceneNode* row : m_pItemListView->getItems())
        {
            for (pf::SceneNode* child : row->getChildren())
            {
                // The list's items are rows and the cells are their children, so children of
                // another class are skipped.
                auto* cell = dynamic_cast<EquipItemWidget*>(child);
                if (cell == nullptr)
                    continue;
                const StItemData* item = cell->GetItemData();
                // A cell is marked only if it matches the panel's equipped item and the hero's
                // record agrees that it is worn. With no equipped item every cell is unmarked.
                cell->SetSelected(m_pEquippedItem != nullptr &&
                                  item->m_nItemNumber == m_pEquippedItem->m_nItemNumber &&
                                  UtilItem::CheckEquipItem(item, record));
                cell->ResetRemainTime();
            }
        }
    }
    // Hidden up front because only one branch below, a worn costume with options, shows it again.
    SetWidgetVisible("OptionButton", false);

    const std::uint8_t tab = m_byCurrentTab;
    const StItemData* item = m_pSelectedItem;
    if (item == nullptr)
    {
        // With nothing selected, only costume tabs clear the panel; on other tabs the widgets keep
        // their present state.
        if (IsCostumeTab(tab))
        {
            SetWidgetVisible("ScopeIcon", false);
            SetVisibleStat(false);
            RefreshGrenadeInfo(false);
            SetVisibleUnLimitedIcon(false);
            SetWidgetVisible("GrenadeEffectLabel", false);
        }
        return;
    }

    // This also shows both the buy and the equip button, so the branches below have to hide
    // whichever does not apply.
    SetVisibleStat(true);
    const bool owned = UtilItem::CheckHaveItem(item, record);
    const bool equipped = UtilItem::CheckEquipItem(item, record);
    auto* equip = Get<pf::Button>("ItemEquipButton");
    // On a costume tab owning the piece is enough, so the button still takes touches while it is
    // worn. Elsewhere an equipped item turns the button off.
    if (equip != nullptr)
        equip->setTouchEnabled(IsCostumeTab(tab) ? owned : owned && !equipped);
    auto* equipLabel = Get<pf::Label>("EquipLabel");
    // Holds a copy of the label pointer, which may be null, so the branches can set the text
    // without checking.
    auto setEquipText = [equipLabel](int id)
    {
        if (equipLabel != nullptr)
            equipLabel->setString(ReferenceManager::Language.GetString(id));
    };

    // The grenade tab alone is not enough: without grenade data the item goes through the ordinary
    // branch, which does not read m_pGrenadeData.
    const bool grenadeCase = tab == kTypeGrenade && m_pGrenadeData != nullptr;
    if (grenadeCase)
    {
        const int number = item->m_nItemNumber;
        const unsigned short count = UtilItem::GetGrenadeCount(record, number);
        if (number == record.btThrow)
        {
            setEquipText(kTextWorn);
            SetWidgetVisible("ShadingIcon", true);
        }
        else
        {
            setEquipText(kTextWear);
            // An unworn grenade is shaded when none are held. Number 1 is exempt because it is
            // shown as unlimited whatever its count.
            SetWidgetVisible("ShadingIcon", number != 1 && count == 0);
        }
        if (auto* effect = Get<pf::Label>("GrenadeEffectLabel"))
        {
            // Kinds 1 and 2 have a text; any other kind hides the label so that the previous
            // grenade's text does not linger.
            const unsigned char kind = m_pGrenadeData->m_byEffectKind;
            effect->setVisible(kind == 1 || kind == 2);
            if (kind == 1 || kind == 2)
                effect->setString(ReferenceManager::Language.GetString(kind == 1 ? kTextFlash : kTextSmoke));
        }
        SetWidgetVisible("ItemEquipButton", true);
        // Three cases follow. Number 1 is unlimited and cannot be bought, ordinary grenades are
        // bought in chosen amounts, and skins are bought once and have no plus or minus button.
        if (number == 1)
        {
            SetWidgetVisible("ItemBuyButton", false);
            SetVisibleUnLimitedIcon(true);
            // Hiding the counters hides GrenadeInfo with them and skips the own count, so both are
            // restored by the two calls after it.
            RefreshGrenadeInfo(false);
            RefreshOwnGrenade();
            SetWidgetVisible("GrenadeInfo", true);
        }
        else if (!Grenade::IsSkin(static_cast<unsigned char>(m_pGrenadeData->m_nGrenadeNumber)))
        {
            // Brings the own count back into view after an unlimited grenade; the next call then
            // writes its number.
            SetVisibleUnLimitedIcon(false);
            RefreshGrenadeInfo(true);
            // The button must be shown before RefreshPriceInfo, which hides it again when the
            // item's sale kind is not on sale.
            SetWidgetVisible("ItemBuyButton", true);
            RefreshPriceInfo();
        }
        else
        {
            SetWidgetVisible("ItemBuyButton", !owned);
            RefreshOwnGrenade();
            RefreshGrenadeInfo(false);
            RefreshPriceInfo();
            SetWidgetVisible("GrenadeInfo", true);
        }
    }
    else
    {
        // A selected number of 0 is shown as worn, just like an item the record has equipped.
        if (equipped || m_bySelectedNumber == 0)
        {
            SetWidgetVisible("ItemBuyButton", false);
            SetWidgetVisible("ItemEquipButton", true);
            setEquipText(kTextWorn);
            SetWidgetVisible("ShadingIcon", true);
            if (IsCostumeTab(item->m_byItemType) && item->m_byHasOptions != 0)
                SetWidgetVisible("OptionButton", true);
        }
        else if (owned)
        {
            SetWidgetVisible("ItemBuyButton", false);
            SetWidgetVisible("ItemEquipButton", true);
            setEquipText(kTextWear);
            SetWidgetVisible("ShadingIcon", false);
        }
        else
        {
            SetWidgetVisible("ItemBuyButton", true);
            SetWidgetVisible("ItemEquipButton", false);
            // Runs after the buy button is shown, since it may take the button away again.
            RefreshPriceInfo();
        }
        SetVisibleUnLimitedIcon(false);
        RefreshGrenadeInfo(false);
        SetWidgetVisible("GrenadeEffectLabel", false);
    }

    const StWeaponData* weapon = ReferenceManager::Item.Weapons().GetData(item->m_nKey);
    if (auto* scope = Get<pf::ImageNode>("ScopeIcon"))
    {
        // Only gun tabs with weapon data have a scope mark. Kinds 1 to 3 choose A, B or C, and 0
        // or anything above 3 hides the icon. Passing the icon's own scale back keeps its present
        // size.
        const unsigned char kind = IsGunTab(tab) && weapon != nullptr ? weapon->m_byZoom : 0;
        scope->setVisible(kind >= 1 && kind <= 3);
        if (kind == 1)
            SetPicture(scope, "ui_a8.pvr.ccz", kScopeA, scope->getScale());
        else if (kind == 2)
            SetPicture(scope, "ui_a8.pvr.ccz", kScopeB, scope->getScale());
        else if (kind == 3)
            SetPicture(scope, "basic25_a8.pvr.ccz", kScopeC, scope->getScale());
    }
    if (auto* icon = Get<pf::ImageNode>("ItemIcon"))
    {
        icon->setTexture(TextOf(item->m_szIconTexture, sizeof item->m_szIconTexture));
        icon->setTextureRect(UtilItem::GetItemSpriteRect(*item));
        // The angle is set for every item, because otherwise a gun's tilt would stay on the next
        // picture. It follows the item's own type, not the open tab.
        icon->setRotation(IsGunTab(item->m_byItemType) ? -30.0f : 0.0f);
    }
    if (auto* name = Get<pf::Label>("ItemNameLabel"))
        name->setString(TextOf(item->m_szName, sizeof item->m_szName));
    if (IsGunTab(tab) && m_pGunStat != nullptr)
        m_pGunStat->Set(weapon);
    else if (tab == kTypeGrenade && m_pGrenadeStat != nullptr)
        m_pGrenadeStat->Set(weapon);

    // Last pass over the counters. Number 1 and skins match neither branch on purpose of order:
    // hiding the counters here would also hide the GrenadeInfo just shown for them.
    if (m_pGrenadeData == nullptr)
    {
        RefreshGrenadeInfo(false);
    }
    else if (m_pGrenadeData->m_nGrenadeNumber != 1 &&
             !Grenade::IsSkin(static_cast<unsigned char>(m_pGrenadeData->m_nGrenadeNumber)))
    {
        RefreshGrenadeInfo(grenadeCase);
        // Has to come after RefreshPriceInfo, which wrote the price of a single purchase into the
        // same label; this replaces it with the total for the chosen units.
        if (grenadeCase)
            RefreshSelectGrenadeCount();
    }
}

// Switches both buttons without regard to ownership, so a caller that wants just one must set them
// afterwards.
void UIEquipShop::SetVisibleStat(bool visible)
{
    for (const char* name : {"BackEffect", "ItemIcon", "ItemBuyButton", "ItemEquipButton", "ItemNameLabel"})
        SetWidgetVisible(name, visible);
}

// The own count and the unlimited marks exclude each other, hence the inverted flag on the last
// line.
void UIEquipShop::SetVisibleUnLimitedIcon(bool visible)
{
    SetWidgetVisible("UnLimitedIcon", visible);
    SetWidgetVisible("UnLimitedOwnIcon", visible);
    SetWidgetVisible("OwnGrenadeCount", !visible);
}

// GrenadeInfo goes with the counters. A caller that wants it without the plus and minus buttons
// hides the group first and then shows it alone.
void UIEquipShop::RefreshGrenadeInfo(bool visible)
{
    for (const char* name : {"GrenadeCount", "GrenadePlusButton", "GrenadeMinusButton", "GrenadeInfo"})
        SetWidgetVisible(name, visible);
    if (visible)
        RefreshOwnGrenade();
}

// Ordinary grenades get only their number written here, and the label's visibility is left to
// SetVisibleUnLimitedIcon. Number 1 and owned skins swap the number for the unlimited marks, while
// a skin not yet owned shows 0.
void UIEquipShop::RefreshOwnGrenade()
{
    if (m_pSelectedItem == nullptr || m_pGrenadeData == nullptr)
        return;
    const int number = m_pSelectedItem->m_nItemNumber;
    const unsigned short count = UtilItem::GetGrenadeCount(SelectedRecord(), number);
    auto* own = Get<pf::Label>("OwnGrenadeCount");
    const bool skin = Grenade::IsSkin(static_cast<unsigned char>(m_pGrenadeData->m_nGrenadeNumber));
    if (!skin && number != 1)
    {
        if (own != nullptr)
            own->setString(std::to_string(count));
    }
    else if (count != 0 || number == 1)
    {
        SetWidgetVisible("OwnGrenadeCount", false);
        SetWidgetVisible("UnLimitedOwnIcon", true);
        SetWidgetVisible("UnLimitedIcon", true);
    }
    else
    {
        if (own != nullptr)
        {
            own->setString("0");
            own->setVisible(true);
        }
        SetWidgetVisible("UnLimitedOwnIcon", false);
    }
    if (auto* icon = Get<pf::ImageNode>("OwnGrenadeIcon"))
        icon->setTextureRect(UtilItem::GetItemSpriteRect(*m_pSelectedItem));
}

// Ends in one of three ways: a pass or package shows its picture without a price, an item not on
// sale loses both price and buy button, and the rest show price and currency. The buy button is
// hidden here but never shown, so callers show it first.
void UIEquipShop::RefreshPriceInfo()
{
    const StItemData* item = m_pSelectedItem;
    if (item == nullptr)
        return;
    auto* price = Get<pf::Label>("EquipPriceLabel");
    auto* money = Get<pf::ImageNode>("MoneyIcon");
    auto* buy = Get<pf::Button>("ItemBuyButton");
    if (item->m_byCurrency == kCurrencyPass || item->m_byCurrency == kCurrencyPackage)
    {
        if (item->m_byCurrency == kCurrencyPass)
            SetPicture(money, "ui12_a8.pvr.ccz", kPassIcon, 0.24f);
        else
            SetPicture(money, "ui9_a8.pvr.ccz", kPackageIcon, 0.16f);
        // With no number beside it, the picture is placed from the button itself instead of from
        // the price label.
        if (money != nullptr && buy != nullptr)
            money->setPosition(UtilGUI::CalcRelativeMovePos(money, buy, pf::Float2(0.5f, 0.5f),
                                                            pf::Float2::ZERO, pf::Float2(0.5f, 0.5f), false));
        if (price != nullptr)
            price->setVisible(false);
        return;
    }
    if (item->m_bySaleKind > 1)
    {
        // Kinds 0 and 1 skip this test and always sell. Kind 3 sells too, kind 2 only while the
        // item's event is open, and a kind such as 4 does not sell.
        const bool sold = item->m_bySaleKind == kSaleKindDiscount ||
                          (item->m_bySaleKind == kSaleKindEvent2 &&
                           EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(item->m_byEvent)));
        if (!sold)
        {
            if (price != nullptr)
                price->setVisible(false);
            if (buy != nullptr)
                buy->setVisible(false);
            return;
        }
    }
    if (price != nullptr)
    {
        // The price the purchase charges; yellow only when it is below the full price.
        const int shown = UtilItem::ShopPrice(item);
        price->setVisible(true);
        price->setString(std::to_string(shown));
        price->setTextColor(pf::Rgba8(shown < item->m_nPrice ? pf::Rgb8::YELLOW : pf::Rgb8::WHITE, 255));
        if (buy != nullptr)
            price->setPosition(UtilGUI::CalcRelativeMovePos(
                price, buy, pf::Float2(0.5f, 0.5f), pf::Float2(14, 2), pf::Float2(0.5f, 0.5f), false));
    }
    // The bound keeps the index inside the five pictures; a currency of 7, for example, leaves the
    // icon as it was. The icon is placed from the price label, so that label needs its text and
    // position first.
    if (money != nullptr && item->m_byCurrency <= 4)
    {
        SetPicture(money, kAtlas, kCurrencyIcons[item->m_byCurrency], 0.24f);
        if (price != nullptr)
            money->setPosition(UtilGUI::CalcRelativeMovePos(
                money, price, pf::Float2(0.0f, 0.5f), pf::Float2(-8, -2), pf::Float2(1.0f, 0.5f), false));
    }
}

// Turns the chosen units into the two labels and the stored total. With 3 units of a 5-grenade
// bundle the count reads 15, while the price is asked for 3 units.
void UIEquipShop::RefreshSelectGrenadeCount()
{
    if (m_pSelectedItem == nullptr)
        return;
    const int total = UtilItem::ShopPrice(m_pSelectedItem, m_byGrenadeUnits);
    // The stored total is unsigned, so a negative price becomes 0 instead of wrapping to a huge
    // sum.
    m_uGrenadeTotalPrice = total < 0 ? 0u : static_cast<std::uint32_t>(total);
    const unsigned bundle = m_pGrenadeData != nullptr ? m_pGrenadeData->m_byPerItemCount : 0;
    if (auto* count = Get<pf::Label>("GrenadeCount"))
        count->setString(std::to_string(m_byGrenadeUnits * bundle));
    if (auto* price = Get<pf::Label>("EquipPriceLabel"))
        price->setString(std::to_string(total));
}

void UIEquipShop::OnGrenadePlusButton(pf::SceneNode* /*sender*/, TouchType type)
{
    if (type != TouchType::Ended || TownMessageOn())
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (m_pGrenadeData == nullptr || m_pSelectedItem == nullptr)
        return;
    // An 8-bit counter: it stops at its top instead of wrapping to 0.
    if (m_byGrenadeUnits < kUnitLimit)
        ++m_byGrenadeUnits;
    // The step is taken first and undone if it goes too far. With 990 held and bundles of 5, one
    // unit gives 995 and passes, while a second gives 1000, over 999, and is taken back.
    const unsigned held = UtilItem::GetGrenadeCount(SelectedRecord(), m_pSelectedItem->m_nItemNumber);
    if (unsigned{m_byGrenadeUnits} * m_pGrenadeData->m_byPerItemCount + held > kGrenadeLimit)
    {
        // The popup needs both the mediator and the town scene; the step back below happens with
        // or without it.
        if (TownScene::mediator != nullptr && Cloud::MapData::GetTownScene() != nullptr)
        {
            pf::ImageNode* picture = pf::ImageNode::create("ui13_a8.pvr.ccz", kLimitAlertIcon);
            if (picture != nullptr)
                picture->setScale(0.4f);
            const std::string text =
                UtilLanguage::Format(ReferenceManager::Language.GetString(kTextNumber), kGrenadeLimit);
            TownScene::mediator->ShowAlertPopup(stAlert(picture, nullptr, text, 1, {}, "OK"));
        }
        if (m_byGrenadeUnits != 0)
            --m_byGrenadeUnits;
    }
    RefreshSelectGrenadeCount();
}

// Stops at 1, so this button never brings the choice down to nothing. Fewer grenades cannot break
// the upper limit, so no check against the held count is needed.
void UIEquipShop::OnGrenadeMinusButton(pf::SceneNode* /*sender*/, TouchType type)
{
    if (type != TouchType::Ended || TownMessageOn() || m_pGrenadeData == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (m_byGrenadeUnits > 1)
        --m_byGrenadeUnits;
    RefreshSelectGrenadeCount();
}
