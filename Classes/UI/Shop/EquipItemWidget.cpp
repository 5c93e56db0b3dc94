/*
 * Builds one shop cell for an item row and keeps its price, badges and marks in step with what the
 * player owns. create runs Init, which makes the child nodes once, most of them hidden.
 * ResetByItemState then decides which of them show, and ends most of its branches in
 * ResetRemainTime, which lets a running event adjust the time text and sale badge. The prices
 * shown for shop items come from UtilItem::ShopPrice, so the yellow colour and the percent follow
 * the same figure. Init must have succeeded before the other display methods run, because they use
 * its nodes without null checks.
 */
#include "UI/Shop/EquipItemWidget.h"

#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/Grenade.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace
{

constexpr const char* kLogTag = "EquipItemWidget";
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kBadgeAtlas = "ui12_a8.pvr.ccz";
constexpr const char* kMarkAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kPackageAtlas = "ui9_a8.pvr.ccz";
constexpr const char* kFont = "fonts/NotoSans-Black.ttf";

// Clan and league items have their own branches in Init and ResetByItemState. A value outside
// these three gets its slot by currency and shows no price unless ResetRemainTime turns something
// on.
constexpr unsigned char kAttributeShop = 0;
constexpr unsigned char kAttributeClan = 1;
constexpr unsigned char kAttributeLeague = 3;
constexpr unsigned char kTypeGrenade = 5;
constexpr unsigned char kCurrencyGold = 0;
constexpr unsigned char kCurrencyStar = 4;
constexpr unsigned char kCurrencyPass = 5;
constexpr unsigned char kCurrencyPackage = 6;
constexpr unsigned char kSaleKindEvent1 = 1;
constexpr unsigned char kSaleKindEvent2 = 2;
constexpr unsigned char kSaleKindDiscount = 3;

// Slot backgrounds and pictures named only by their role.
const pf::Rect2 kClanSlot(840, 240, 80, 80);
const pf::Rect2 kLeagueSlot(840, 160, 80, 80);
const pf::Rect2 kCashSlot(920, 160, 80, 80);
const pf::Rect2 kGoldSlot(920, 240, 80, 80);
const pf::Rect2 kFrame(930, 50, 95, 95);
const pf::Rect2 kClanMark(806, 566, 219, 194);
const pf::Rect2 kSelectMark(700, 0, 200, 60);
const pf::Rect2 kLockMark(620, 420, 100, 120);
const pf::Rect2 kGoldCoin(260, 680, 130, 130);
const pf::Rect2 kDiamond(130, 680, 130, 130);
const pf::Rect2 kEventCoin(520, 680, 130, 130);
const pf::Rect2 kStar(390, 680, 130, 130);
const pf::Rect2 kPassIcon(0, 300, 130, 130);
const pf::Rect2 kPackageIcon(0, 0, 260, 260);
const pf::Rect2 kFixedMedal(480, 0, 80, 80);
const pf::Rect2 kEvent2Badge(130, 300, 130, 130);
const pf::Rect2 kEvent1Badge(260, 300, 130, 130);
const pf::Rect2 kSaleBadge(390, 300, 130, 130);

const pf::Rgb8 kClanTint(230, 255, 163);
const pf::Rgb8 kLeagueTint(184, 76, 237);
const pf::Rgb8 kCashTint(1, 255, 255);
const pf::Rgb8 kGoldTint(255, 255, 1);

const pf::Float2 kMiddle(0.5f, 0.5f);

// Types 0 and 1 count as guns; Init tilts their picture.
bool IsGun(unsigned char type)
{
    return type == 0 || type == 1;
}

std::string TextOf(const char* text, std::size_t size)
{
    // The table's text is a fixed-size array that may be filled to its last byte with no
    // terminator, so the scan stops at size instead of running past it.
    return std::string(text, strnlen(text, size));
}

pf::Label* MakeLabel(float size)
{
    // A font file that does not load gives null, so the label falls back to the system font at the
    // same size and callers get the same outline either way.
    pf::Label* label = pf::Label::createWithTTF("", kFont, size);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, size);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    return label;
}

// Sets the position once from where the base is now. The base must therefore be sized and placed
// first, and the node does not follow if the base moves later.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

// Every rebuild refreshes the texts; most stay as they were.
void SetText(pf::Label* label, const std::string& text)
{
    if (label->getString() != text)
        label->setString(text);
}

// A picture that cannot be made becomes an empty node, so callers can place, hide and show the
// result without a null check and nodes placed against it still have a base.
pf::ImageNode* MakeImage(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (image == nullptr)
        image = pf::ImageNode::create();
    image->setAnchorPoint(kMiddle);
    image->setScale(scale);
    return image;
}

// Null for an item that is not a grenade, and also when the table has no row for its number; the
// caller must handle both.
const StGrenadeData* GrenadeRow(const StItemData& item)
{
    if (item.m_byItemType != kTypeGrenade)
        return nullptr;
    return ReferenceManager::Item.Grenades().GetData(item.m_nItemNumber);
}

const GameRecord* SelectedRecord()
{
    // Heroes count from 1 but records from 0, so hero 28 reads stRecord[27]. An index outside
    // 1-28, such as 0, gives null instead of reading outside the array.
    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    if (hero < 1 || hero > 28)
        return nullptr;
    return &Common::GetMyClientData()->stRecord[hero - 1];
}

} // namespace

// The star-league medal picture that a league costume asks for; kinds 1-12 and grades 0-6 exist.
pf::Rect2 EquipItemWidget::MedalRect(const StLeagueCostumeData& costume)
{
    const unsigned char kind = costume.m_byMedalRow;
    const unsigned char grade = costume.m_byMedalGrade;
    // Checked before the index is computed, so a bad row of the table ends in a log line and the
    // fixed picture, not in an index past the last medal.
    if (kind > 12 || grade > 6)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "league costume %d: medal kind %d grade %d has no picture",
                                 costume.m_nItemKey, kind, grade);
        return kFixedMedal;
    }
    // Kind 0 is a valid value that asks for the fixed picture, so it is not logged. It must leave
    // here, since kind - 1 below would be negative.
    if (kind == 0)
        return kFixedMedal;
    // Each kind takes seven places, one per grade: kind 1 grade 0 is 0, kind 3 grade 2 is 2 * 7 +
    // 2 = 16, and kind 12 grade 6 is 83, the last.
    return UtilGUI::GetStarLeagueMedalRect(static_cast<unsigned char>((kind - 1) * 7 + grade));
}

// Returns null when Init refuses the item. A finished cell is autoreleased, so the caller adds it
// to a parent and does not delete it.
EquipItemWidget* EquipItemWidget::create(const StItemData* item, const pf::Extent2& size,
                                         ClickCallback callback)
{
    auto* cell = new EquipItemWidget();
    if (!cell->init() || !cell->Init(item, size, std::move(callback)))
    {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

EquipItemWidget::~EquipItemWidget() = default;

void EquipItemWidget::onExit()
{
    pf::Panel::onExit();
}

bool EquipItemWidget::Init(const StItemData* item, const pf::Extent2& size, ClickCallback callback)
{
    // A null item is the only reason Init fails, and it is caught before any node is made, so
    // create can delete the cell at once.
    if (item == nullptr)
        return false;
    // Only the pointer is kept and later refreshes read the row through it, so the item must
    // outlive the cell.
    m_pItem = item;

    setContentSize(size);
    setAnchorPoint(kMiddle);
    setPosition(size.width * 0.5f, size.height * 0.5f);
    const pf::Float2 centre(size.width * 0.5f, size.height * 0.5f);

    m_pButton = UtilGUI::GenerateDownScaleButton();
    m_pButton->setContentSize(size);
    m_pButton->setAnchorPoint(kMiddle);
    m_pButton->setPosition(centre);
    // The item number itself is stored in the pointer value. Read it back with a cast to an
    // integer; it is not an address to follow.
    m_pButton->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(item->m_nItemNumber)));
    // The cell rides on its button, so a touch finds the item; the shop breaks this hold on release.
    m_pButton->setUserObject(this);
    if (callback)
        m_pButton->addClickEventListener(std::move(callback));
    addChild(m_pButton);

    // Clan and league are tested before currency, so a clan item priced in gold still gets the
    // clan slot. Only the remaining items are split into gold and every other currency.
    pf::Rect2 slot = kGoldSlot;
    pf::Rgb8 tint = kGoldTint;
    if (item->m_byAttribute == kAttributeClan)
    {
        slot = kClanSlot;
        tint = kClanTint;
    }
    else if (item->m_byAttribute == kAttributeLeague)
    {
        slot = kLeagueSlot;
        tint = kLeagueTint;
    }
    else if (item->m_byCurrency != kCurrencyGold)
    {
        slot = kCashSlot;
        tint = kCashTint;
    }
    // The stretchable middle starts at 30 and is 20 wide, which leaves 30 on each side of the
    // 80-wide slot (30 + 20 + 30). The corners keep their shape at any cell size.
    m_pBackground = pf::NineSliceImage::create(kAtlas, slot, pf::Rect2(30, 30, 20, 20));
    if (m_pBackground == nullptr)
        m_pBackground = pf::NineSliceImage::create();
    m_pBackground->setContentSize(size);
    m_pBackground->setAnchorPoint(kMiddle);
    m_pBackground->setPosition(centre);
    addChild(m_pBackground);

    m_pFrame = MakeImage(kAtlas, kFrame, 0.87f);
    m_pFrame->setColor(tint);
    if (item->m_byAttribute == kAttributeClan)
        m_pFrame->setOpacity(127);
    Place(m_pFrame, m_pBackground, kMiddle, pf::Float2(0, 10), kMiddle);
    addChild(m_pFrame);

    // An empty name skips the load. Both that case and a failed load end in an empty node, because
    // the bundle label is placed against this sprite further down.
    const std::string picture = TextOf(item->m_szIconTexture, sizeof item->m_szIconTexture);
    m_pItemSprite =
        picture.empty() ? nullptr : pf::ImageNode::create(picture, UtilItem::GetItemSpriteRect(*item));
    if (m_pItemSprite == nullptr)
        m_pItemSprite = pf::ImageNode::create();
    m_pItemSprite->setAnchorPoint(kMiddle);
    m_pItemSprite->setScale(0.8f);
    if (IsGun(item->m_byItemType))
        m_pItemSprite->setRotation(-30.0f);
    Place(m_pItemSprite, m_pBackground, kMiddle, pf::Float2(0, 15), kMiddle);
    addChild(m_pItemSprite);

    m_pClanMark = MakeImage(kMarkAtlas, kClanMark, 0.15f);
    Place(m_pClanMark, m_pButton, pf::Float2(0.5f, 1.0f), pf::Float2::ZERO, pf::Float2(0.5f, 1.0f));
    m_pClanMark->setVisible(false);
    addChild(m_pClanMark, 1);
    m_pSelectMark = MakeImage(kAtlas, kSelectMark, 0.5f);
    Place(m_pSelectMark, m_pButton, pf::Float2(0.5f, 1.0f), pf::Float2::ZERO, pf::Float2(0.5f, 1.0f));
    m_pSelectMark->setVisible(false);
    addChild(m_pSelectMark, 1);
    m_pLockMark = MakeImage(kAtlas, kLockMark, 0.3f);
    m_pLockMark->setPosition(centre);
    m_pLockMark->setVisible(false);
    addChild(m_pLockMark, 1);

    // Clan coins and other currencies have no icon of their own: an empty picture keeps the layout.
    const bool clan = item->m_byAttribute == kAttributeClan;
    // A clan item with currency 0-3 is turned into 255, which matches no case and falls to the
    // empty icon. With currency 5 the same clan item keeps the pass icon. Currency 2 has no case,
    // so it ends in the empty icon too.
    switch (clan && item->m_byCurrency <= 3 ? 255 : item->m_byCurrency)
    {
    case 0:
        m_pMoneyIcon = MakeImage(kAtlas, kGoldCoin, 0.2f);
        break;
    case 1:
        m_pMoneyIcon = MakeImage(kAtlas, kDiamond, 0.2f);
        break;
    case 3:
        m_pMoneyIcon = MakeImage(kAtlas, kEventCoin, 0.2f);
        break;
    case kCurrencyStar:
        m_pMoneyIcon = MakeImage(kAtlas, kStar, 0.2f);
        break;
    case kCurrencyPass:
        m_pMoneyIcon = MakeImage(kBadgeAtlas, kPassIcon, 0.2f);
        break;
    case kCurrencyPackage:
        m_pMoneyIcon = MakeImage(kPackageAtlas, kPackageIcon, 0.1f);
        break;
    default:
        break;
    }
    // The price label is placed against this icon and the time label against the price, so the
    // node must exist even when there is nothing to draw.
    if (m_pMoneyIcon == nullptr)
    {
        m_pMoneyIcon = pf::ImageNode::create();
        m_pMoneyIcon->setAnchorPoint(kMiddle);
        m_pMoneyIcon->setScale(0.2f);
    }
    Place(m_pMoneyIcon, m_pBackground, pf::Float2::ZERO, pf::Float2(10, 10), pf::Float2::ZERO);
    m_pMoneyIcon->setVisible(false);
    addChild(m_pMoneyIcon, 2);

    // The medal is made only for a star-currency costume that has a medal limit. ResetByItemState
    // does not touch it, so it stays visible whether or not the item is owned.
    if (item->m_byCurrency == kCurrencyStar)
    {
        const StLeagueCostumeData* costume = ReferenceManager::Item.LeagueCostumes().GetData(item->m_nKey);
        if (costume != nullptr && UtilItem::HaveStarLeagueMedalLimit(*costume))
        {
            m_pMedalIcon = MakeImage(kMedalAtlas, MedalRect(*costume), 0.3f);
            // The centre sits 20 below the button's top edge: with a button 100 high centred at
            // 50, that is 50 + 50 - 20 = 80.
            m_pMedalIcon->setPosition(m_pButton->getPositionX(),
                                      m_pButton->getPositionY() + m_pButton->getContentSize().height * 0.5f -
                                          20.0f);
            addChild(m_pMedalIcon, 2);
        }
    }

    m_pPriceLabel = MakeLabel(16);
    m_pPriceLabel->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
    m_pPriceLabel->setString(std::to_string(item->m_nPrice));
    m_pPriceLabel->setAnchorPoint(kMiddle);
    Place(m_pPriceLabel, m_pMoneyIcon, pf::Float2(1.0f, 0.5f), pf::Float2(5, 2), pf::Float2(0.0f, 0.5f));
    m_pPriceLabel->setVisible(false);
    addChild(m_pPriceLabel, 3);

    m_pTimeLabel = MakeLabel(12);
    m_pTimeLabel->setAnchorPoint(kMiddle);
    // Discount items are left without text here, because ResetRemainTime fills it in once it finds
    // their event open.
    if (item->m_byEvent != 0 && item->m_bySaleKind != kSaleKindDiscount)
    {
        m_pTimeLabel->setString(
            EventMgr::getInstance()->GetServiceTimeToString(static_cast<eEVENT_NAME>(item->m_byEvent)));
        m_pTimeLabel->setTextColor(pf::Rgba8(pf::Rgb8::ORANGE, 255));
    }
    Place(m_pTimeLabel, m_pPriceLabel, pf::Float2(0.5f, 1.0f), pf::Float2(-2, 7), pf::Float2(0.5f, 0.0f));
    m_pTimeLabel->setVisible(false);
    addChild(m_pTimeLabel, 4);

    m_pBundleLabel = MakeLabel(16);
    m_pBundleLabel->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    // Grenades show how many pieces one purchase gives, or 0 when the table has no row. For other
    // types the label stays empty.
    if (item->m_byItemType == kTypeGrenade)
    {
        const StGrenadeData* grenade = GrenadeRow(*item);
        m_pBundleLabel->setString(std::to_string(grenade != nullptr ? grenade->m_byPerItemCount : 0));
    }
    Place(m_pBundleLabel, m_pItemSprite, pf::Float2(1.0f, 0.0f), pf::Float2(-5, 0), pf::Float2(1.0f, 0.0f));
    m_pBundleLabel->setVisible(false);
    addChild(m_pBundleLabel, 3);

    m_pEvent2Badge = MakeImage(kBadgeAtlas, kEvent2Badge, 0.3f);
    m_pEvent1Badge = MakeImage(kBadgeAtlas, kEvent1Badge, 0.3f);
    m_pSaleBadge = MakeImage(kBadgeAtlas, kSaleBadge, 0.3f);
    // The three badges share the top left corner. The discount text is added one order higher so
    // that it stays readable over the sale badge.
    for (pf::ImageNode* badge : {m_pEvent2Badge, m_pEvent1Badge, m_pSaleBadge})
    {
        Place(badge, m_pBackground, pf::Float2(0.0f, 1.0f), pf::Float2::ZERO, pf::Float2(0.0f, 1.0f));
        badge->setVisible(false);
        addChild(badge, 2);
    }

    m_pDiscountLabel = MakeLabel(12);
    // The placeholder gives the label a height before it is placed and measured; the real percent
    // replaces it when the price is reduced.
    m_pDiscountLabel->setString("0%");
    m_pDiscountLabel->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    Place(m_pDiscountLabel, m_pSaleBadge, pf::Float2(0.5f, 0.0f), pf::Float2::ZERO, pf::Float2(0.5f, 1.0f));
    {
        // Placed by its top, then held by its middle as the other labels are.
        const pf::Float2 p = m_pDiscountLabel->getPosition();
        // Moves the position down by half the height as the anchor goes from top to middle, so the
        // text does not jump: a label 14 high with its top at 40 gets its middle at 33.
        const float h = m_pDiscountLabel->getContentSize().height * m_pDiscountLabel->getScaleY();
        m_pDiscountLabel->setAnchorPoint(kMiddle);
        m_pDiscountLabel->setPosition(p.x, p.y - h * 0.5f);
    }
    m_pDiscountLabel->setVisible(false);
    addChild(m_pDiscountLabel, 3);

    if (IsReducedPrice())
    {
        m_pDiscountLabel->setString(std::to_string(SalePercent()) + "%");
        m_pPriceLabel->setString(std::to_string(UtilItem::ShopPrice(m_pItem)));
        m_pPriceLabel->setTextColor(pf::Rgba8(pf::Rgb8::YELLOW, 255));
    }
    return true;
}

bool EquipItemWidget::IsReducedPrice() const
{
    // The comparison is strict, so a sale that leaves the price unchanged does not count as
    // reduced. The null test comes first because the price is read through the item.
    return m_pItem != nullptr && UtilItem::ShopPrice(m_pItem) < m_pItem->m_nPrice;
}

// The percent the shop's price was reduced by: the general sale's when it applies, else the item's.
int EquipItemWidget::SalePercent() const
{
    if (UtilItem::CheckDiscountEventNormalItem(m_pItem))
        return UtilItem::GeneralSalePercent();
    return UtilItem::ClampSalePercent(m_pItem->m_nDiscountPercent);
}

// One price everywhere: what the purchase charges; yellow only when it is below the full price.
void EquipItemWidget::ShowPrice()
{
    const int price = UtilItem::ShopPrice(m_pItem);
    const bool reduced = price < m_pItem->m_nPrice;
    SetText(m_pPriceLabel, std::to_string(price));
    // White is set back explicitly because the same label is reused: after a sale ends, the next
    // call must clear the yellow. The percent text is left alone then, as it matters only while
    // the sale badge shows.
    m_pPriceLabel->setTextColor(pf::Rgba8(reduced ? pf::Rgb8::YELLOW : pf::Rgb8::WHITE, 255));
    if (reduced)
        SetText(m_pDiscountLabel, std::to_string(SalePercent()) + "%");
}

// Pass and class-package items show their icon raised in place of a price.
void EquipItemWidget::RaisePassIcon()
{
    const unsigned char currency = m_pItem->m_byCurrency;
    if (currency != kCurrencyPass && currency != kCurrencyPackage)
        return;
    const float raise = currency == kCurrencyPass ? 12.0f : 7.0f;
    Place(m_pMoneyIcon, m_pBackground, pf::Float2(0.5f, 0.0f), pf::Float2(0, raise), pf::Float2(0.5f, 0.0f));
    // Callers turn the price on before calling RaisePassIcon, so this line has to come after that
    // or the price would show beside the raised icon.
    m_pPriceLabel->setVisible(false);
}

// Hides everything that depends on state first, then turns on what the item's attribute calls for,
// so an early return leaves the rest hidden and nothing lingers from the previous state. The
// selection mark is not touched. unlocked matters only for clan items.
void EquipItemWidget::ResetByItemState(bool owned, bool unlocked)
{
    const StItemData& item = *m_pItem;
    m_pTimeLabel->setVisible(false);
    m_pBundleLabel->setVisible(false);
    m_pMoneyIcon->setVisible(false);
    m_pPriceLabel->setVisible(false);
    m_pEvent2Badge->setVisible(false);
    m_pEvent1Badge->setVisible(false);
    const bool reduced = IsReducedPrice();
    m_pSaleBadge->setVisible(false);
    m_pDiscountLabel->setVisible(false);
    m_pClanMark->setVisible(false);
    m_pLockMark->setVisible(false);

    if (item.m_byAttribute == kAttributeClan)
    {
        m_pClanMark->setVisible(true);
        // Owning a clan item hides its price, except for grenades, which keep showing it.
        if (!owned || item.m_byItemType == kTypeGrenade)
        {
            m_pMoneyIcon->setVisible(true);
            m_pPriceLabel->setVisible(true);
        }
        m_pLockMark->setVisible(!unlocked);
        if (item.m_byItemType <= 1 || item.m_byItemType == kTypeGrenade)
            m_pBundleLabel->setVisible(true);
        if (!owned && item.m_bySaleKind == kSaleKindEvent1)
            m_pEvent1Badge->setVisible(true);
        ResetRemainTime();
        return;
    }
    if (item.m_byAttribute == kAttributeLeague)
    {
        // An owned league item returns with everything still hidden, the time included.
        if (owned)
            return;
        if (item.m_bySaleKind == kSaleKindEvent1)
            m_pEvent1Badge->setVisible(true);
        // Without a costume row the price stays hidden, though the event badge set just above
        // remains.
        if (ReferenceManager::Item.LeagueCostumes().GetData(item.m_nKey) == nullptr)
            return;
        m_pMoneyIcon->setVisible(true);
        m_pPriceLabel->setVisible(true);
        RaisePassIcon();
        ResetRemainTime();
        return;
    }
    if (item.m_byAttribute != kAttributeShop)
    {
        ResetRemainTime();
        return;
    }

    if (!owned && item.m_byEvent != 0)
        m_pTimeLabel->setVisible(true);
    if (item.m_byItemType == kTypeGrenade)
    {
        // Grenade number 1, once owned, shows neither count nor price. Other grenades that are not
        // skins show both even when owned.
        if (!(owned && item.m_nItemNumber == 1))
        {
            if (!Grenade::IsSkin(static_cast<unsigned char>(item.m_nItemNumber)))
            {
                m_pBundleLabel->setVisible(true);
                m_pMoneyIcon->setVisible(true);
                m_pPriceLabel->setVisible(true);
            }
            else
            {
                m_pBundleLabel->setVisible(false);
                const GameRecord* record = SelectedRecord();
                // For a skin, the selected hero's grenade count decides, not the owned flag. With
                // no valid hero the skin counts as not held, so its price shows.
                const bool held =
                    record != nullptr && UtilItem::GetGrenadeCount(*record, item.m_nItemNumber) != 0;
                m_pMoneyIcon->setVisible(!held);
                m_pPriceLabel->setVisible(!held);
            }
        }
    }
    else if (!owned)
    {
        m_pMoneyIcon->setVisible(true);
        m_pPriceLabel->setVisible(true);
        RaisePassIcon();
    }
    if (!owned)
    {
        if (item.m_bySaleKind == kSaleKindEvent2)
            m_pEvent2Badge->setVisible(true);
        else if (item.m_bySaleKind == kSaleKindEvent1)
            m_pEvent1Badge->setVisible(true);
        if (reduced)
        {
            m_pSaleBadge->setVisible(true);
            m_pDiscountLabel->setVisible(true);
        }
    }
    // Covers owned grenades, which the block above skips: they keep the sale badge and percent,
    // except number 1, which shows no price.
    if (owned && item.m_byItemType == kTypeGrenade && reduced)
    {
        m_pSaleBadge->setVisible(item.m_nItemNumber != 1);
        m_pDiscountLabel->setVisible(item.m_nItemNumber != 1);
    }
    // Changes only texts and colour, so a price hidden above stays hidden. ResetRemainTime follows
    // because for discount items it has the last word on the badge.
    ShowPrice();
    ResetRemainTime();
}

// Refreshes the event's time. Event items of the second kind get only new text, and a closed event
// leaves the old text in place. For discount items it also sets the visibility of the time, badge
// and percent, overriding what ResetByItemState chose. Other kinds are left as they are.
void EquipItemWidget::ResetRemainTime()
{
    if (m_pItem == nullptr)
        return;
    const StItemData& item = *m_pItem;
    EventMgr* events = EventMgr::getInstance();
    const auto event = static_cast<eEVENT_NAME>(item.m_byEvent);
    if (item.m_bySaleKind == kSaleKindEvent2)
    {
        if (events->IsOpen(event))
            SetText(m_pTimeLabel, events->GetServiceTimeToString(event));
        return;
    }
    if (item.m_bySaleKind != kSaleKindDiscount)
        return;
    const bool open = events->IsOpen(event);
    m_pTimeLabel->setVisible(open);
    if (open)
        SetText(m_pTimeLabel, events->GetServiceTimeToString(event));
    ShowPrice();
    // Both conditions are needed: an open event whose price still equals the full price shows the
    // time but no badge.
    const bool reduced = open && IsReducedPrice();
    m_pSaleBadge->setVisible(reduced);
    m_pDiscountLabel->setVisible(reduced);
}

void EquipItemWidget::SetSelected(bool selected)
{
    // The mark's visibility is the only record of the selection, and IsSelect reads it back.
    // Hiding the mark for any other reason would also deselect the cell.
    m_pSelectMark->setVisible(selected);
}

bool EquipItemWidget::IsSelect() const
{
    return m_pSelectMark->isVisible();
}
