// The clan equipment shop's grid of clan items, its item panel, and the unlock behind the buy button.
#include "UI/Shop/UIClanEquipShop.h"

#include "BuildSettings.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kFont = "fonts/NotoSans-Black.ttf";
// The attribute value that marks clan goods. OnClickItemCell and SetUnlockedItem pass it to the
// item lookup, and OnBuyButton turns away a selected item that carries another one.
constexpr std::uint8_t kClanAttribute = 1;
constexpr std::uint8_t kCurrencyClan = 2;
constexpr int kTextClanLevel = 230;
constexpr int kTextClanMoney = 231;
constexpr float kCellWidth = 98.0f;
constexpr float kCellHeight = 110.0f;
constexpr float kRowHeight = 115.0f;

const pf::Rect2 kFrameRect(544, 354, 72, 72);
const pf::Rect2 kBackdropRect(400, 0, 100, 100);
const pf::Rect2 kLockRect(620, 354, 120, 150);
const pf::Rect2 kArrowRect(740, 354, 60, 60);
const pf::Rect2 kCoinRect(650, 680, 130, 130);
const pf::Rect2 kSaleBadgeRect(0, 0, 200, 200);
const pf::Rect2 kAlertPicture(720, 0, 80, 80);
const pf::Rect2 kScopeA(0, 900, 60, 60);
const pf::Rect2 kScopeB(60, 900, 60, 60);
const pf::Rect2 kScopeC(0, 0, 60, 60);
const pf::Rgb8 kOrange{239, 157, 1};

using ShopWindow::HasTown;
using ShopWindow::MessageOn;

// Asked afresh on each call, so a price drawn in a cell shows the sale state of the moment the
// cell was built. OnBuyButton and UnlockButtonCallback work the price out again.
bool SaleOn()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(EVENT_GUILD_SALE))
        .IsState(PlayerEventState::kAvailable);
}

// Reads the percentage from the event's first parameter and clamps it. An event without info gives
// 0.
int SalePercent()
{
    const EventInfor* info =
        EventMgr::getInstance()->GetEventInfor(static_cast<eEVENT_NAME>(EVENT_GUILD_SALE));
    return info != nullptr ? UtilItem::ClampSalePercent(info->iParam[0]) : 0;
}

std::string Decimal(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Levels count from zero in the data and from one on screen: order 0 reads "LV.1" and order 4
// reads "LV.5". Widening before the addition keeps the largest int from overflowing.
std::string LevelText(int level)
{
    return "LV." + Decimal(static_cast<long long>(level) + 1);
}

// For the fixed-size character arrays of the item table. The scan stops at the given size, so a
// text that fills its whole array without a terminator is not read past its end.
std::string TextOf(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

// Types 0 and 1 share the gun treatment: the gun stat widget, the scope icon and the picture
// tilted by -30 degrees.
bool IsGun(std::uint8_t type)
{
    return type == 0 || type == 1;
}

void SoundEffect(const char* file)
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect(file, false, 1.0f, 0.0f, 1.0f);
}

pf::NineSliceImage* AlertPicture()
{
    pf::NineSliceImage* picture = pf::NineSliceImage::create("ui13_a8.pvr.ccz", kAlertPicture, pf::Rect2());
    if (picture)
        picture->setScale(0.4f);
    return picture;
}

// Takes a text number of the language table, not the text itself. Outside the town nothing appears
// and the callback is dropped without being run.
void ShowClanAlert(int text, std::function<void()> callback, const char* button)
{
    if (HasTown())
        TownScene::mediator->ShowAlertPopup(stAlert(AlertPicture(), nullptr,
                                                    ReferenceManager::Language.GetString(text), 0,
                                                    std::move(callback), button, false, pf::Float2(0, 0)));
}
} // namespace

// The one source of the price for the cells, the panel and the money checks, so what is shown and
// what is compared follow the same rule. A null item costs 0. A negative result also becomes 0,
// because cast to unsigned -1 would turn into 4294967295.
std::uint32_t UIClanEquipShop::ClanPrice(const StItemData* item)
{
    if (!item)
        return 0;
    const std::int64_t base = item->m_nClanPrice;
    const int price = SaleOn() ? UtilItem::DiscountedPrice(base, SalePercent()) : static_cast<int>(base);
    // Read as the server does: an unsigned amount of clan money.
    return price < 0 ? 0u : static_cast<std::uint32_t>(price);
}

// Answers for the clan record that GetClanRecord gives. Without a record each item counts as
// locked.
bool UIClanEquipShop::IsUnlocked(const StItemData* item) const
{
    const GuildRecord* record = GetClanRecord();
    return record != nullptr && UtilItem::CheckAlreadyUnlockedItem(item, *record);
}

// ---- Grid ----

void UIClanEquipShop::RefreshWeaponItem()
{
    if (!Cloud::MapData::GetTownScene())
        return;
    // The cells are about to leave the list, so the pointer to the selected one must go first; the
    // next click would otherwise try to hide the arrow on a removed cell. m_pSelectedItem stays,
    // so the panel keeps its item although no cell carries the arrow.
    m_pSelectedCell = nullptr;
    if (m_pItemListView)
        m_pItemListView->removeAllItems();
    if (!m_pItemListView)
        return;

    std::vector<const StItemData*> items;
    ReferenceManager::Item.GetGuildItemsByItemType(items, m_byCurrentType);
    // Equal items keep the table's order.
    std::stable_sort(items.begin(), items.end(),
                     [this](const StItemData* a, const StItemData* b)
                     {
                         // Unlocked items come first, then the lower shop order. An unlocked item
                         // of order 3 and locked ones of orders 2 and 0 end up as 3, 0, 2. The
                         // clan record must not change during the sort, or the comparison would
                         // contradict itself.
                         const bool ua = IsUnlocked(a), ub = IsUnlocked(b);
                         if (ua != ub)
                             return ua;
                         return a->m_nClanShopOrder < b->m_nClanShopOrder;
                     });

    const float width = m_pItemListView->getContentSize().width;
    pf::Panel* row = nullptr;
    for (std::size_t j = 0; j < items.size(); ++j)
    {
        const int column = static_cast<int>(j % kCellsPerRow);
        if (column == 0)
        {
            row = pf::Panel::create();
            row->init();
            row->setContentSize(pf::Extent2(width, kRowHeight));
        }
        pf::Button* cell = MakeCell(items[j], static_cast<int>(j));
        // Places the cell's centre: column 0 at x 49, column 1 at 147, column 2 at 245.
        cell->setPosition(pf::Float2(kCellWidth * column + kCellWidth * 0.5f, kRowHeight * 0.5f));
        row->addChild(cell);
        // A row enters the list when it is full or when the items run out, so a partly filled last
        // row is kept and an empty item list adds no row.
        if (column == kCellsPerRow - 1 || j + 1 == items.size())
            m_pItemListView->pushBackCustomItem(row);
    }
}

// Builds a cell from back to front: frame, backdrop, picture, level, lock, arrow, then price and
// sale badge for a locked item. Lock state, price and level colour are fixed at this point, and a
// change shows only after RefreshWeaponItem rebuilds the grid.
pf::Button* UIClanEquipShop::MakeCell(const StItemData* item, int index)
{
    pf::Button* cell = UtilGUI::GenerateDownScaleButton();
    cell->setScale9Enabled(true);
    cell->setContentSize(pf::Extent2(kCellWidth, kCellHeight));
    cell->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    cell->setTag(index);
    // The pointer value is the item number itself and must not be dereferenced. OnClickItemCell
    // casts it back to a number.
    cell->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(item->m_nItemNumber)));
    cell->addClickEventListener([this](pf::SceneNode* sender) { OnClickItemCell(sender); });

    const GuildRecord* record = GetClanRecord();
    const bool unlocked = IsUnlocked(item);
    const bool sale = SaleOn();
    const pf::Float2 middle(kCellWidth * 0.5f, kCellHeight * 0.5f);

    if (auto* frame = pf::NineSliceImage::create(kAtlas, kFrameRect, pf::Rect2(30, 30, 20, 20)))
    {
        frame->setContentSize(pf::Extent2(kCellWidth, kCellHeight));
        frame->setPosition(middle);
        cell->addChild(frame);
    }
    if (auto* backdrop = pf::ImageNode::create(kAtlas, kBackdropRect))
    {
        backdrop->setScale(0.87f);
        backdrop->setColor(pf::Rgb8{230, 255, 163});
        backdrop->setOpacity(127);
        backdrop->setPosition(pf::Float2(middle.x, middle.y + 10.0f));
        cell->addChild(backdrop);
    }
    if (auto* picture = pf::ImageNode::create(TextOf(item->m_szIconTexture, sizeof item->m_szIconTexture),
                                              UtilItem::GetItemSpriteRect(*item)))
    {
        picture->setScale(0.8f);
        picture->setPosition(pf::Float2(middle.x, middle.y + 15.0f));
        picture->setRotation(IsGun(item->m_byItemType) ? -30.0f : 0.0f);
        cell->addChild(picture);
    }
    const float levelY = kCellHeight - 12.0f;
    if (auto* level =
            pf::Label::createWithTTF(LevelText(item->m_nClanShopOrder), BuildSettings::kDefaultTtf, 16.0f))
    {
        level->enableOutline(pf::Rgba8::BLACK, 1);
        // Without a record the clan counts as below the level. An item of order 3, shown as
        // "LV.4", is orange at btLevel 2 and white from btLevel 3 on.
        const bool below = record == nullptr || int{record->btLevel} < item->m_nClanShopOrder;
        level->setTextColor(below ? pf::Rgba8(kOrange, 255) : pf::Rgba8::WHITE);
        level->setPosition(pf::Float2(middle.x + 8.0f, levelY));
        cell->addChild(level);
        // The name carries the position in the sorted grid, so once an unlock reorders the items
        // the same name can stand for a different item.
        Register("LevelCell" + Decimal(index), level);
        if (auto* badge = pf::ImageNode::create(
                "clan1_a0.pvr.ccz",
                getGuildGradeImageRect(static_cast<unsigned char>(item->m_nClanShopOrder))))
        {
            badge->setScale(0.35f);
            badge->setAnchorPoint(pf::Float2(1.0f, 0.5f));
            // Sets the badge's right edge at the label's left edge. The label sits at x 57, so
            // with a width of 40 the badge ends at 37.
            badge->setPosition(
                pf::Float2(level->getPosition().x - level->getContentSize().width * 0.5f, levelY - 1.0f));
            cell->addChild(badge);
        }
    }
    if (auto* lock = pf::ImageNode::create(kAtlas, kLockRect))
    {
        lock->setScale(0.3f);
        lock->setPosition(middle);
        lock->setVisible(!unlocked);
        cell->addChild(lock, 0, kLockTag);
    }
    if (auto* arrow = pf::ImageNode::create(kAtlas, kArrowRect))
    {
        arrow->setScale(0.5f);
        arrow->setPosition(pf::Float2(middle.x, kCellHeight));
        arrow->setVisible(false);
        cell->addChild(arrow, 0, kArrowTag);
    }
    if (!unlocked)
    {
        pf::ImageNode* coin = pf::ImageNode::create(kAtlas, kCoinRect);
        if (coin)
        {
            coin->setScale(0.2f);
            coin->setAnchorPoint(pf::Float2(0, 0));
            coin->setPosition(pf::Float2(10, 10));
            cell->addChild(coin);
        }
        if (auto* price = pf::Label::createWithTTF(Decimal(ClanPrice(item)), kFont, 16.0f))
        {
            price->enableOutline(pf::Rgba8::BLACK, 1);
            price->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
            price->setTextColor(sale ? pf::Rgba8(pf::Rgb8::YELLOW, 255) : pf::Rgba8::WHITE);
            price->setAnchorPoint(pf::Float2(0, 0));
            // The bounding box includes the scale: a coin 130 wide at 0.2 takes 26, and the price
            // starts at 10 + 26 + 5 = 41. Without a coin it starts at 15.
            const float coinWidth = coin ? coin->getBoundingBox().size.width : 0.0f;
            price->setPosition(pf::Float2(10.0f + coinWidth + 5.0f, 12.0f));
            price->setName("PriceLabel");
            cell->addChild(price);
        }
        if (sale)
        {
            if (auto* badge = pf::ImageNode::create("ui12_a8.pvr.ccz", kSaleBadgeRect))
            {
                badge->setScale(0.3f);
                badge->setAnchorPoint(pf::Float2(1.0f, 0.0f));
                badge->setPosition(pf::Float2(kCellWidth, middle.y));
                badge->setName("SaleBadge");
                cell->addChild(badge);
                if (auto* percent = pf::Label::createWithTTF(Decimal(SalePercent()) + "%", kFont, 12.0f))
                {
                    percent->enableOutline(pf::Rgba8::BLACK, 1);
                    // Centres the figure on the badge, which measures 60 by 60 after scaling and
                    // has its lower right corner at (98, 55), so the centre is (68, 85). As a
                    // child of the cell the text does not inherit the badge's scale of 0.3.
                    percent->setPosition(pf::Float2(kCellWidth - badge->getBoundingBox().size.width * 0.5f,
                                                    middle.y + badge->getBoundingBox().size.height * 0.5f));
                    percent->setName("SalePercent");
                    cell->addChild(percent);
                }
            }
        }
    }
    return cell;
}

// Moves the arrow from the old cell to the new one, then passes the item on to the panel and the
// preview. The old arrow has to be hidden before m_pSelectedCell is overwritten; clicking the
// selected cell again simply hides and shows its arrow.
void UIClanEquipShop::OnClickItemCell(pf::SceneNode* sender)
{
    if (!sender)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    SetVisibleArrowIcon(m_pSelectedCell, false);
    m_pSelectedCell = sender;
    m_bySelectedNumber = static_cast<std::uint8_t>(reinterpret_cast<std::intptr_t>(sender->getUserData()));
    // The number is looked up within m_byCurrentType, so that type must still be the one the grid
    // was filled for. If nothing is found, m_pSelectedItem becomes null and ResetInvenStat hides
    // the panel.
    m_pSelectedItem =
        ReferenceManager::Item.GetItemByNumTypeAttr(m_bySelectedNumber, m_byCurrentType, kClanAttribute);
    SetVisibleArrowIcon(sender, true);
    ResetInvenStat();
    m_Preview.Equip(m_pSelectedItem);
}

void UIClanEquipShop::SetVisibleArrowIcon(pf::SceneNode* cell, bool visible)
{
    // Null is a normal case: after each rebuild of the grid no cell is selected.
    if (cell)
        if (pf::SceneNode* arrow = cell->getChildByTag(kArrowTag))
            arrow->setVisible(visible);
}

// ---- Panel ----

void UIClanEquipShop::SetVisibleStat(bool visible)
{
    for (const char* name : {"BackEffect", "ItemIcon", "ItemBuyButton", "ItemNameLabel", "StatLayout"})
        SetWidgetVisible(name, visible);
    // These three depend on the item, so showing the panel leaves them alone and ResetInvenStat
    // decides about them. Hiding the panel has to cover them here.
    if (!visible)
    {
        if (m_pGrenadeStat)
            m_pGrenadeStat->setVisible(false);
        SetWidgetVisible("LevelLabel", false);
        SetWidgetVisible("GradeIcon", false);
    }
}

void UIClanEquipShop::SetVisibleBuyButton(bool visible)
{
    SetWidgetVisible("ItemBuyButton", visible);
}

void UIClanEquipShop::ResetInvenStat()
{
    const StItemData* item = m_pSelectedItem;
    if (!item)
    {
        SetWidgetVisible("ScopeIcon", false);
        SetVisibleStat(false);
        return;
    }
    // Has to come before SetVisibleBuyButton below, because it switches the buy button on without
    // looking at the clan.
    SetVisibleStat(true);
    const std::uint8_t type = item->m_byItemType;
    if (m_pGunStat)
        m_pGunStat->setVisible(IsGun(type));
    if (m_pGrenadeStat)
        m_pGrenadeStat->setVisible(type == 5);

    const GuildRecord* record = GetClanRecord();
    const bool unlocked = IsUnlocked(item);
    const bool reached = record != nullptr && int{record->btLevel} >= item->m_nClanShopOrder;
    // The button needs all three: the player may unlock, the clan has reached the item's level,
    // and the item is still locked.
    SetVisibleBuyButton(m_bMayUnlock && reached && !unlocked);

    SetWidgetVisible("GradeIcon", !unlocked);
    SetWidgetVisible("LevelLabel", !unlocked);
    if (!unlocked)
    {
        if (auto* grade = Get<pf::ImageNode>("GradeIcon"))
            grade->setTextureRect(getGuildGradeImageRect(static_cast<unsigned char>(item->m_nClanShopOrder)));
        if (auto* level = Get<pf::Label>("LevelLabel"))
            level->setString(LevelText(item->m_nClanShopOrder));
    }

    const StWeaponData* weapon = ReferenceManager::Item.Weapons().GetData(item->m_nKey);
    if (auto* scope = Get<pf::ImageNode>("ScopeIcon"))
    {
        // Kinds 1 to 3 have a picture. Other values, items that are not guns and guns without
        // weapon data hide the icon.
        const unsigned char kind = IsGun(type) && weapon != nullptr ? weapon->m_byZoom : 0;
        scope->setVisible(kind >= 1 && kind <= 3);
        if (kind == 1 || kind == 2)
        {
            // Kinds 1 and 2 lie in one atlas and kind 3 in another, so the texture is set along
            // with the rectangle; the node may still hold the atlas of the item shown before.
            scope->setTexture("ui_a8.pvr.ccz");
            scope->setTextureRect(kind == 1 ? kScopeA : kScopeB);
        }
        else if (kind == 3)
        {
            scope->setTexture("basic25_a8.pvr.ccz");
            scope->setTextureRect(kScopeC);
        }
    }
    if (auto* icon = Get<pf::ImageNode>("ItemIcon"))
    {
        icon->setTexture(TextOf(item->m_szIconTexture, sizeof item->m_szIconTexture));
        icon->setTextureRect(UtilItem::GetItemSpriteRect(*item));
        icon->setRotation(IsGun(type) ? -30.0f : 0.0f);
    }
    if (auto* name = Get<pf::Label>("ItemNameLabel"))
        name->setString(TextOf(item->m_szName, sizeof item->m_szName));
    if (auto* price = Get<pf::Label>("EquipPriceLabel"))
    {
        price->setString(Decimal(ClanPrice(item)));
        price->setTextColor(SaleOn() ? pf::Rgba8(pf::Rgb8::YELLOW, 255) : pf::Rgba8::WHITE);
    }
    if (IsGun(type) && m_pGunStat)
        m_pGunStat->Set(weapon);
    else if (type == 5 && m_pGrenadeStat)
        m_pGrenadeStat->Set(weapon);
}

// ---- Unlock ----

void UIClanEquipShop::OnBuyButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended || MessageOn())
        return;
    const StItemData* item = m_pSelectedItem;
    const GuildRecord* record = GetClanRecord();
    // Number 0 means that no cell has been chosen yet. These cases end without sound or message,
    // unlike the level and money refusals below.
    if (m_bySelectedNumber == 0 || !item || item->m_byAttribute != kClanAttribute || !record)
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    if (int{record->btLevel} < item->m_nClanShopOrder)
    {
        ShowClanAlert(kTextClanLevel, {}, "OK");
        return;
    }
    // Strictly greater, so a clan that holds exactly the price may buy: 500 against 500 passes,
    // 501 against 500 does not.
    if (ClanPrice(item) > record->uMoney)
    {
        // The clan-gold tab: its coins reach the clan only by donation.
        ShowClanAlert(
            kTextClanMoney,
            []
            {
                // Runs after this method has returned, when the town may be gone, hence a fresh
                // check.
                if (HasTown())
                    TownScene::mediator->ShowCashShop(static_cast<ChargeIndex>(4));
            },
            "BUY");
        return;
    }
    if (HasTown())
        TownScene::mediator->ShowBuyCheckPopup(eBuyCheckType::ClanItem, m_byCurrentType, m_bySelectedNumber,
                                               [this](pf::SceneNode* sender)
                                               { UnlockButtonCallback(sender); });
}

// Runs once the popup is confirmed and checks clan, level, grade and money again, since any of
// them may have changed while it was open. Nothing is unlocked locally here; SetUnlockedItem does
// that when the answer arrives.
void UIClanEquipShop::UnlockButtonCallback(pf::SceneNode*)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    SoundEffect("button.ogg");
    const MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    const GuildRecord* current = GuildMgr::getInstance()->GetCurrentGuild();
    // A clan number of 0 means no clan. The request goes out only while the current guild is the
    // player's own.
    if (own.uGuildNo == 0 || !current || current->uGuildNo != own.uGuildNo)
        return;
    const StItemData* item = m_pSelectedItem;
    if (!item || int{current->btLevel} < item->m_nClanShopOrder)
        return;
    if (own.btGrade != 2 && own.btGrade != 1)
        return;
    // Only items priced in clan money are held against the clan's funds. Other currencies go out
    // without a check of the amount.
    if (item->m_byCurrency == kCurrencyClan)
        if (const GuildRecord* record = GetClanRecord(); record && ClanPrice(item) > record->uMoney)
        {
            town->SetMessageOn("", 5, true, true, false);
            return;
        }
    SystemPacketSend::ClanUnlockItem(own.uGuildNo, m_bySelectedNumber, m_byCurrentType);
}

void UIClanEquipShop::SetUnlockedItem(int number, std::uint8_t type)
{
    // The answer carries no clan id and answers the player's own clan, whichever clan is shown.
    const StItemData* item = ReferenceManager::Item.GetItemByNumTypeAttr(number, type, kClanAttribute);
    // Stored even if the own clan has no record, and null for an unknown item. ResetUIForBuy
    // compares it with the selection, so SetUnlockedItem has to run before it.
    m_pAnswered = item;
    const unsigned int own = Common::GetMyClientData()->stGuild.uGuildNo;
    GuildRecord* record = own != 0 ? GuildMgr::getInstance()->findGuildRecord(own) : nullptr;
    if (item && record)
        UtilItem::SetUnlockedItem(item, *record);
}

void UIClanEquipShop::ResetUIForBuy()
{
    RefreshUserWallet();
    // The answer matches nothing sent: only the item it names shows its price spent.
    if (m_pSelectedItem && m_pSelectedItem == m_pAnswered)
    {
        if (pf::Label* figure =
                pf::Label::createWithTTF(Decimal(ClanPrice(m_pSelectedItem)), kFont, 16.0f, pf::Extent2::ZERO,
                                         pf::TextHAlignment::Center, pf::TextVAlignment::Center))
        {
            figure->setTextColor(pf::Rgba8::WHITE);
            figure->enableOutline(pf::Rgba8::BLACK, 2);
            figure->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            figure->setName("SpentFigure");
            addChild(figure);
            // The label and the figure can have different parents, so the position goes through
            // world coordinates. Without the label the figure stays at its default place.
            if (const auto* label = Get<pf::SceneNode>("ClanGoldLabel"))
                figure->setPosition(convertToNodeSpace(label->convertToWorldSpaceAR(pf::Float2::ZERO)));
            figure->runAction(pf::Sequence::create(
                {pf::MoveBy::create(1.0f, pf::Float2(0.0f, 100.0f)), pf::RemoveSelf::create()}));
        }
    }
    SoundEffect("cash_buy.ogg");
    // The grid is rebuilt first, which moves the new item among the unlocked ones and clears the
    // arrow. ResetInvenStat then takes away the buy button and the level of the item that is still
    // selected.
    RefreshWeaponItem();
    ResetInvenStat();
}
