// The cash shop's own steps: building the seven lists, tabs and cells, the wallet, opening and
// closing.
#include "UI/Shop/UICashShop.h"

#include "Common/MyClient.h"
#include "Map/Map14.h"
#include "UI/Shop/UICashShopCommon.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"

#include <cstring>

using namespace cashshop;

namespace
{
using Tag = UITag::Town;

// Ties a tab button's node name to the tab it opens. Initialize and SetSelectedTab both walk the
// table, so a button without a row gets neither a listener nor a selected state.
struct TabButton
{
    const char* name;
    ChargeIndex tab;
};
constexpr TabButton kTabButtons[] = {
    {"NewHeroPackButton", CHARGE_INDEX_HERO_PACKAGE},
    {"DiaButton", CHARGE_INDEX_DIA},
    {"GoldButton", CHARGE_INDEX_GOLD},
    {"BoostButton", CHARGE_INDEX_BOOST},
    {"ClanButton", CHARGE_INDEX_CLAN_GOLD},
    {"UtilButton", CHARGE_INDEX_UTIL},
    {"PackageButton", CHARGE_INDEX_PACKAGE},
};

// Cell frames by tab (1 and 5, 2 and 3, 4, 6).
const pf::Rect2 kFrameA(0, 0, 200, 260);
const pf::Rect2 kFrameB(200, 0, 200, 260);
const pf::Rect2 kFrameC(400, 0, 200, 260);
const pf::Rect2 kFrameD(600, 0, 200, 260);
const pf::Rect2 kFrameInsets(25, 32, 60, 50);
const pf::Rect2 kTitleStrip(0, 900, 300, 60);
const pf::Rect2 kPopularBadge(0, 960, 120, 60);
const pf::Rect2 kBestBadge(120, 960, 120, 60);

const pf::Rect2& FrameOf(ChargeIndex tab)
{
    switch (tab)
    {
    case CHARGE_INDEX_GOLD:
    case CHARGE_INDEX_BOOST:
        return kFrameB;
    case CHARGE_INDEX_CLAN_GOLD:
        return kFrameC;
    case CHARGE_INDEX_PACKAGE:
        return kFrameD;
    default:
        return kFrameA;
    }
}

// Gives the number of cells CreateListButtons makes for a tab. Hero packages fall to 0 because
// CreateHeroPackageList asks for their count itself.
int EntryCount(ChargeIndex tab)
{
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    switch (tab)
    {
    case CHARGE_INDEX_DIA:
        return shop.GetSortShopCashDataSize();
    case CHARGE_INDEX_PACKAGE:
        return shop.GetSortShopPackageDataSize();
    case CHARGE_INDEX_GOLD:
    case CHARGE_INDEX_BOOST:
    case CHARGE_INDEX_CLAN_GOLD:
    case CHARGE_INDEX_UTIL:
        // The categories run two below the tab numbers: gold is tab 2 and category 0, util is tab
        // 5 and category 3.
        return shop.GetSortShopDiaDataSize(static_cast<ShopCategory>(tab - 2));
    default:
        return 0;
    }
}

// Falls back to a system font when the font file gives no label, so callers have something to
// outline and place.
pf::Label* MakeLabel(const std::string& text, float size)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, size);
    if (!label)
        label = pf::Label::createWithSystemFont(text, kFont, size);
    label->enableOutline(pf::Rgba8(0, 0, 0, 255), 2);
    label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    return label;
}

// A picture that cannot be loaded is replaced by an empty image of the same size, so callers can
// place and measure the result without a null check.
pf::NineSliceImage* MakeImage(const char* file, const pf::Rect2& rect, float scale)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    if (!image)
        image = pf::NineSliceImage::create();
    image->setContentSize(rect.size);
    image->setScale(scale);
    image->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    return image;
}

} // namespace

// ---- Picture rules shared with the panel ----

namespace cashshop
{
// Hero package pictures by position 0-4; none past them.
Picture HeroPackagePicture(int position)
{
    static const Picture kPictures[UICashShop::kHeroPackagePictures] = {
        {kAtlas9, pf::Rect2(0, 0, 400, 250)},    {kAtlas9, pf::Rect2(400, 0, 400, 250)},
        {kAtlas12, pf::Rect2(0, 0, 400, 250)},   {kAtlas9, pf::Rect2(0, 250, 400, 250)},
        {kAtlas12, pf::Rect2(400, 0, 400, 250)},
    };
    // A result without a file makes CreateHeroPackageList build the row without an image; the row
    // can still be touched.
    if (position < 0 || position >= UICashShop::kHeroPackagePictures)
        return {};
    return kPictures[position];
}

// The picture of entry p of tabs 1-6, as the panel and the cells show it.
Picture EntryPicture(ChargeIndex tab, int p)
{
    if (p < 0)
        return {};
    switch (tab)
    {
    case CHARGE_INDEX_DIA:
    {
        // The pictures begin with entry 1 and are stacked 120 apart: entry 1 is cut at y 0, entry
        // 3 at y 240. Entry 0 has none here.
        const int n = p - 1;
        if (n < 0 || n >= kDiamondPictureCount)
            return {};
        return {kAtlas7, pf::Rect2(900, 120.0f * n, 120, 120)};
    }
    case CHARGE_INDEX_GOLD:
        // Three to a row: entry 5 is column 2, row 1, cut at (600, 200).
        return {kAtlas7, pf::Rect2(300.0f * (p % 3), 200.0f * (p / 3), 300, 200)};
    case CHARGE_INDEX_BOOST:
        if (ReferenceManager::ShopTable.GetRewardType(tab, p) == SHOP_PRODUCT_EXP_BOOST)
            return {kAtlas8, pf::Rect2(0, 200, 300, 200)};
        return {kAtlas7, pf::Rect2(600, 400, 300, 200)};
    case CHARGE_INDEX_CLAN_GOLD:
        // The + 2 puts entry 0 in the third column, at (600, 600), and entry 1 at the start of the
        // next row, at (0, 800).
        return {kAtlas7, pf::Rect2(300.0f * ((p + 2) % 3), 600.0f + 200.0f * ((p + 2) / 3), 300, 200)};
    case CHARGE_INDEX_UTIL:
        return {kAtlas8, pf::Rect2(300.0f + 300.0f * p, 0, 300, 200)};
    case CHARGE_INDEX_PACKAGE:
        return {kAtlas12, pf::Rect2(390.0f * (p % 2), 200.0f + 250.0f * (p / 2), 390, 250)};
    default:
        return {};
    }
}
} // namespace cashshop

// The product code decides, not the position in the list. Tabs other than diamonds and gold give
// false, which keeps the tab - 1 index into the ad arrays at 0 or 1.
bool UICashShop::IsShopADItem(ChargeIndex tab, int position)
{
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    if (tab == CHARGE_INDEX_DIA)
    {
        const StShopCashData* product = shop.GetShopCashData(position);
        // The field's size bounds the comparison, so a code that fills the field without a
        // terminator is not read past its end.
        return product && std::strncmp(product->m_szCode, "AD_DIA", sizeof product->m_szCode) == 0;
    }
    if (tab == CHARGE_INDEX_GOLD)
    {
        const StShopDiaData* entry = shop.GetShopDiaData(SHOP_CATEGORY_GOLD, position);
        return entry && std::strncmp(entry->m_szCode, "AD_GOLD", sizeof entry->m_szCode) == 0;
    }
    return false;
}

// ---- Building ----

bool UICashShop::Initialize()
{
    // Running twice would add the listeners and the lists a second time.
    if (m_bInitialized)
        return false;
    const pf::Stage& stage = pf::Stage::Get();
    setContentSize(stage.getVisibleSize());
    setPosition(stage.getVisibleOrigin());
    setTouchEnabled(true);
    SetUIPositions();
    SetUICapInsets();

    for (const TabButton& row : kTabButtons)
        if (auto* button = Get<pf::Button>(row.name))
        {
            // The listener outlives the loop, so it captures its own copy of the tab.
            const ChargeIndex tab = row.tab;
            button->addTouchEventListener([this, tab](pf::SceneNode*, TouchType type)
                                          { OnTouchTabButton(tab, type); });
        }
    // The plus buttons of the wallet act as further tab buttons for diamonds and gold, with the
    // same sound and the same reset of the selection.
    if (auto* plus = Get<pf::Button>("DiaPlusButton"))
        plus->addTouchEventListener([this](pf::SceneNode*, TouchType type)
                                    { OnTouchTabButton(CHARGE_INDEX_DIA, type); });
    if (auto* plus = Get<pf::Button>("GoldPlusButton"))
        plus->addTouchEventListener([this](pf::SceneNode*, TouchType type)
                                    { OnTouchTabButton(CHARGE_INDEX_GOLD, type); });
    if (auto* equip = Get<pf::Button>("EquipButton"))
        equip->addTouchEventListener([this](pf::SceneNode*, TouchType type) { OnTouchEquipButton(type); });
    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode*) { OnClickExitButton(); });
    if (auto* buy = Get<pf::Button>("ItemPriceButton"))
        buy->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                   { OnTouchBuyButton(sender, type); });

    // Read before the lists: a free change shows as free on its card.
    m_bFreeRename = EventAvailable(kFreeRenameEvent);
    CreateHeroPackageList();
    // An enum has no built-in increment, so the loop counts in a byte and casts back.
    for (std::uint8_t tab = CHARGE_INDEX_DIA; tab <= CHARGE_INDEX_PACKAGE; ++tab)
        if (pf::ListView* list = CreateListView(static_cast<ChargeIndex>(tab)))
            CreateListButtons(list, static_cast<ChargeIndex>(tab));
    CreatePackageComponentList();

    // SubEventIcon is settled here, while SetSelectedTab changes EventBackSprite again with the
    // tab when the event is on.
    const bool eventCurrency = EventAvailable(kEventCurrency);
    SetVisible("EventBackSprite", eventCurrency);
    SetVisible("SubEventIcon", eventCurrency);
    m_bInitialized = true;
    return true;
}

// Lines the description panel up with the tab bar's x and the list background's y. If one of the
// three nodes is missing, the panel stays where it was.
void UICashShop::SetUIPositions()
{
    auto* desc = Get<pf::SceneNode>("ItemDescBack");
    auto* tabBack = Get<pf::SceneNode>("ItemTabBack");
    auto* listBack = Get<pf::SceneNode>("ListViewBackGround");
    if (desc && tabBack && listBack)
        desc->setPosition(pf::Float2(tabBack->getPosition().x, listBack->getPosition().y));
}

void UICashShop::SetUICapInsets()
{
    auto insets = [this](const char* name, const pf::Rect2& rect)
    {
        if (auto* image = Get<pf::NineSliceImage>(name))
        {
            // The size is read first and written back last, so the image keeps it even if setting
            // the insets changes it.
            const pf::Extent2 size = image->getContentSize();
            image->setCapInsets(rect);
            image->setContentSize(size);
        }
    };
    insets("ItemTabBack", pf::Rect2(33, 33, 94, 94));
    insets("ItemDescBack", pf::Rect2(33, 33, 94, 94));
    for (const char* name : {"GoldBackSprite", "DiaBackSprite", "EventBackSprite"})
        insets(name, pf::Rect2(30, 30, 20, 20));
}

// The new list belongs to the background node through addChild. Without that node the result is
// null, and both callers then skip filling the tab.
pf::ListView* UICashShop::CreateListView(ChargeIndex tab)
{
    auto* frame = Get<pf::SceneNode>("ListViewBackGround");
    if (!frame)
        return nullptr;
    const pf::Extent2 size = frame->getContentSize();
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setItemsMargin(2.0f);
    list->setBounceEnabled(tab == CHARGE_INDEX_HERO_PACKAGE);
    // In a frame 500 high the list is 420 high and centred at y 235, so it covers 25 to 445 and
    // leaves more room above than below.
    list->setContentSize(pf::Extent2(size.width, size.height - 80.0f));
    list->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    list->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f - 15.0f));
    // ShowSelectedTabList compares this tag with the chosen tab to decide which list is visible.
    list->setTag(tab);
    frame->addChild(list);
    return list;
}

void UICashShop::CreateHeroPackageList()
{
    pf::ListView* list = CreateListView(CHARGE_INDEX_HERO_PACKAGE);
    if (!list)
        return;
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    const int n = shop.GetShopHeroPackageOriginalDataSize();
    const float width = list->getContentSize().width;
    // The records are numbered from 1, while tags and pictures count from 0, hence the k - 1
    // below.
    for (int k = 1; k <= n; ++k)
    {
        // A gap in the records gets no row, but later rows keep their own numbers, so a tag still
        // leads to the right record.
        if (!shop.GetShopHeroPackageOriginalData(k))
            continue;
        pf::Panel* row = pf::Panel::create();
        row->setContentSize(pf::Extent2(width, 205));
        pf::Button* button = UtilGUI::GenerateDownScaleButton();
        button->setContentSize(pf::Extent2(width, 205));
        button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        button->setPosition(pf::Float2(width * 0.5f, 102.5f));
        button->setTag(k - 1);
        button->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                      { OnTouchItemButton(CHARGE_INDEX_HERO_PACKAGE, sender, type); });
        const Picture picture = HeroPackagePicture(k - 1);
        if (picture.file)
        {
            pf::NineSliceImage* image = MakeImage(picture.file, picture.rect, 1.15f);
            image->setPosition(pf::Float2(width * 0.5f, 102.5f));
            button->addChild(image);
        }
        row->addChild(button);
        list->pushBackCustomItem(row);
    }
}

// A row enters the list once its last cell is in place. With 7 entries the rows hold 3, 3 and 1
// cells and go in at list positions 1, 2 and 3. A tab without entries gets just the empty first
// panel.
void UICashShop::CreateListButtons(pf::ListView* list, ChargeIndex tab)
{
    const int n = EntryCount(tab);
    const pf::Extent2 size = list->getContentSize();
    // Half the height less the margin of 2 fits two rows into view: a list 600 wide and 400 high
    // gives cells of 185 by 198.
    const float h = size.height * 0.5f - 2.0f;
    const float w = size.width * 0.325f - 10.0f;
    // The empty panel takes position 0, which is why the rows are inserted from position 1 on.
    pf::Panel* first = pf::Panel::create();
    list->pushBackCustomItem(first);
    pf::Panel* row = nullptr;
    for (int g = 0; g < n; ++g)
    {
        if (g % 3 == 0)
        {
            row = pf::Panel::create();
            row->setContentSize(pf::Extent2(size.width, h));
            row->setTag(g);
        }
        pf::Button* cell = UtilGUI::GenerateDownScaleButton();
        cell->setContentSize(pf::Extent2(w, h));
        cell->setColor(pf::Rgb8(255, 255, 255));
        // The tag is the entry's position in its tab, and OnTouchItemButton reads it back as the
        // selection.
        cell->setTag(g);
        cell->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        // With cells 185 wide the three centres lie at 109.5, 299.5 and 489.5.
        cell->setPosition(pf::Float2((w + 5.0f) * static_cast<float>(g % 3) + w * 0.5f + 17.0f, h * 0.5f));
        cell->addTouchEventListener([this, tab](pf::SceneNode* sender, TouchType type)
                                    { OnTouchItemButton(tab, sender, type); });
        FillCell(cell, tab, g, n);
        row->addChild(cell);
        // The second test catches a last row with fewer than three cells, which would otherwise
        // not be added.
        if (g % 3 == 2 || g == n - 1)
            list->insertCustomItem(row, g / 3 + 1);
    }
}

// Builds one cell from back to front: frame and title strip first, then picture, texts and price,
// with the badges given a higher order so they stay on top. The count is needed to recognise the
// tab's last entry.
void UICashShop::FillCell(pf::Button* cell, ChargeIndex tab, int g, int count)
{
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    const pf::Extent2 size = cell->getContentSize();
    const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
    const bool ad = IsShopADItem(tab, g);
    const StShopDiaData* entry = shop.GetShopDiaData(tab, g);
    // Cash and package records are looked up for their own tab and stay null elsewhere, so the
    // badge and bonus tests below check the pointers first.
    const StShopCashData* cash = tab == CHARGE_INDEX_DIA ? shop.GetShopCashData(g) : nullptr;
    const StShopPackageData* package = tab == CHARGE_INDEX_PACKAGE ? shop.GetShopPackageData(g) : nullptr;

    pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas6, FrameOf(tab), kFrameInsets);
    if (!frame)
        frame = pf::NineSliceImage::create();
    frame->setContentSize(size);
    frame->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    frame->setPosition(middle);
    cell->addChild(frame);

    pf::NineSliceImage* strip = MakeImage(kAtlas8, kTitleStrip, 0.5f);
    strip->setPosition(pf::Float2(middle.x + 2.0f, middle.y + 15.0f));
    cell->addChild(strip);

    const int amount = shop.GetProductPurchaseReward(tab, g);
    Picture picture = EntryPicture(tab, g);
    // Replaced before the file is tested, so an ad cell has a picture even where EntryPicture
    // gives none, as for diamond entry 0.
    if (ad)
        picture = {kAtlas6, kAdReady};
    pf::NineSliceImage* image = nullptr;
    if (picture.file)
    {
        // Pictures with an amount shrink to 0.9 and packages to 0.8, but the last entry of the
        // diamond, gold and clan tabs is full size: of 6 gold entries, entry 5 gets 1.0.
        float scale = amount != 0 ? 0.9f : 1.0f;
        if (tab == CHARGE_INDEX_PACKAGE)
            scale = 0.8f;
        else if ((tab == CHARGE_INDEX_DIA || tab == CHARGE_INDEX_GOLD || tab == CHARGE_INDEX_CLAN_GOLD) &&
                 g == count - 1)
            scale = 1.0f;
        image = MakeImage(picture.file, picture.rect, scale);
        image->setPosition(middle);
        cell->addChild(image);
        // GetAdCellPicture hands this out later. The cell owns the image, so the pointer is good
        // as long as the cell exists.
        if (ad)
            m_pAdPicture[tab - 1] = image;
    }

    const bool amountTab =
        tab == CHARGE_INDEX_DIA || tab == CHARGE_INDEX_GOLD || tab == CHARGE_INDEX_CLAN_GOLD;
    // An ad cell gets its label even with an amount of 0, because its text is a fixed range and
    // not the amount.
    if ((amountTab && amount != 0) || ad)
    {
        std::string text = Decimal(amount);
        if (ad)
            text = tab == CHARGE_INDEX_DIA ? "3 ~ 5" : "20 ~ 50";
        pf::Label* label = MakeLabel(text, 24.0f);
        label->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        label->setPosition(pf::Float2(middle.x, size.height));
        cell->addChild(label);
    }

    if (ad)
    {
        pf::NineSliceImage* mark = MakeImage(kAtlas6, kAdMark, 0.6f);
        mark->setPosition(pf::Float2(middle.x - 50.0f, -6.0f));
        cell->addChild(mark);
        char text[16];
        std::snprintf(text, sizeof text, "%d/%d", 5, 5);
        pf::Label* views = MakeLabel(text, 20.0f);
        views->setPosition(pf::Float2(middle.x + 20.0f, 12.0f));
        cell->addChild(views);
        // The label starts at 5/5 and stays reachable through GetAdCellCount, so the count can be
        // changed without rebuilding the cell.
        m_pAdCount[tab - 1] = views;
    }
    else if (tab >= CHARGE_INDEX_GOLD && tab <= CHARGE_INDEX_UTIL)
    {
        pf::Label* price = MakeLabel(Decimal(DiaPrice(entry)), 20.0f);
        pf::Float2 at(middle.x + 15.0f, 12.0f);
        const bool nick = tab == CHARGE_INDEX_UTIL && g == 0;
        // Entry 0 of the util tab is the name change, the one price here that a free text can
        // replace.
        const bool free = nick && IsFreeNickChange();
        if (free)
        {
            price->setString(kFreeNickText);
            // Takes back the 15 added above: with the diamond hidden, the text belongs in the
            // middle of the cell.
            at.x -= 15.0f;
        }
        price->setPosition(at);
        cell->addChild(price);
        pf::NineSliceImage* dia = MakeImage(kAtlas6, kDiamondIcon, 0.2f);
        dia->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        // The price is anchored at its centre, so half its width past at.x is its right end, where
        // the diamond begins. The text must be final before it is measured here.
        dia->setPosition(pf::Float2(at.x + price->getContentSize().width * 0.5f, at.y));
        dia->setVisible(!free);
        cell->addChild(dia);
        if (nick)
        {
            // Both nodes are made in code, so they are entered under fixed names by which they can
            // be fetched later.
            Register("NickChangeLabel", price);
            Register("NickChangeDiaIcon", dia);
        }
    }

    const bool popular = (entry && entry->m_byMostPopular) || (cash && cash->m_byMostPopular) ||
                         (package && package->m_byMostPopular);
    const bool best = (entry && entry->m_byBestValue) || (cash && cash->m_byBestValue) ||
                      (package && package->m_byBestValue);
    // Package badges sit at the cell's lower left corner, those of the other tabs at the upper
    // left.
    const pf::Float2 corner(-5.0f, tab == CHARGE_INDEX_PACKAGE ? 5.0f : size.height + 5.0f);
    if (best)
    {
        pf::NineSliceImage* badge = MakeImage(kAtlas12, kBestBadge, 0.5f);
        badge->setPosition(corner);
        cell->addChild(badge, 1);
    }
    // Both badges use the same corner; when an entry has both, the order of 2 puts this one over
    // the best-value badge.
    if (popular)
    {
        pf::NineSliceImage* badge = MakeImage(kAtlas12, kPopularBadge, 0.5f);
        badge->setPosition(corner);
        cell->addChild(badge, 2);
    }

    if (image && (tab == CHARGE_INDEX_BOOST || tab == CHARGE_INDEX_UTIL))
    {
        // Measured after the picture has been scaled and placed, so the marks land on the corners
        // of the picture as shown.
        const pf::Rect2 box = image->getBoundingBox();
        // The boost mark goes by position, kExpMark for entries 0 to 2 and kGoldMark after them,
        // whereas EntryPicture asks for the reward type. Reordering the boost table therefore
        // affects the marks.
        const pf::Rect2& markRect = tab == CHARGE_INDEX_UTIL ? kUtilMark : (g <= 2 ? kExpMark : kGoldMark);
        pf::NineSliceImage* mark = MakeImage(kAtlas6, markRect, 0.8f);
        mark->setPosition(pf::Float2(box.origin.x, box.origin.y));
        cell->addChild(mark);
        if (tab == CHARGE_INDEX_BOOST)
        {
            pf::NineSliceImage* badge = MakeImage(kAtlas6, kPeriodBadge, 0.8f);
            badge->setPosition(pf::Float2(box.origin.x + box.size.width, box.origin.y));
            pf::Label* period =
                MakeLabel(Period(shop.GetProductPurchaseReward(CHARGE_INDEX_BOOST, g), 24), 27.0f);
            period->setScale(2.0f);
            // MakeImage gave the badge this rectangle's size, so half of it is the badge's middle
            // in its own coordinates.
            period->setPosition(pf::Float2(kPeriodBadge.size.width * 0.5f, kPeriodBadge.size.height * 0.5f));
            badge->addChild(period);
            cell->addChild(badge);
        }
    }

    // The bonus mark hangs on the title strip's upper left corner with its figure 20 lower. Ad
    // cells and cells without a cash record get none.
    if (tab == CHARGE_INDEX_DIA && !ad && cash && EventAvailable(kEventCurrency))
    {
        const pf::Rect2 box = strip->getBoundingBox();
        pf::NineSliceImage* mark = MakeImage(kAtlas6, kEventMark, 0.3f);
        mark->setPosition(pf::Float2(box.origin.x, box.origin.y + box.size.height));
        cell->addChild(mark);
        pf::Label* bonus = MakeLabel("+" + Decimal(cash->m_nEventBonus), 20.0f);
        bonus->setPosition(pf::Float2(box.origin.x, box.origin.y + box.size.height - 20.0f));
        cell->addChild(bonus);
    }
}

// ---- Tabs and cells ----

void UICashShop::OnTouchTabButton(ChargeIndex tab, TouchType type)
{
    if (type != TouchType::Ended && type != TouchType::Canceled)
        return;
    Sound("check01.ogg");
    // Reset before the tab is drawn, so a position chosen in the previous tab is not carried into
    // this one.
    m_iSelectPosition = 0;
    m_eChargeIndex = tab;
    ShowSelectedTabList(tab);
}

void UICashShop::OnTouchItemButton(ChargeIndex tab, pf::SceneNode* sender, TouchType type)
{
    // The start and the movement of a touch are ignored; release and cancel both select the cell.
    if (type != TouchType::Ended && type != TouchType::Canceled)
        return;
    if (!dynamic_cast<pf::Button*>(sender))
        return;
    Sound("check01.ogg");
    m_iSelectPosition = sender->getTag();
    SetSelectItem(tab);
}

void UICashShop::OnTouchEquipButton(TouchType type)
{
    if (type != TouchType::Ended || !InTown() || MessageOn())
        return;
    Sound("check01.ogg");
    // Closing this shop brings back the HUD and the map's music, and the equipment shop opens
    // after that.
    Hide();
    TownScene::mediator->Show(Tag::UIEquipShop, true);
}

void UICashShop::OnClickExitButton()
{
    if (!InTown())
        return;
    Sound("cancel01.ogg");
    TownScene::mediator->Hide(Tag::UICashShop);
}

// Switches lists, layouts, selected button and texts to one tab. It leaves m_iSelectPosition
// alone, so callers set that first, as OnTouchTabButton and Refresh do.
void UICashShop::ShowSelectedTabList(ChargeIndex tab)
{
    // A number past the last tab falls back to the hero packages.
    const ChargeIndex t = tab > CHARGE_INDEX_PACKAGE ? CHARGE_INDEX_HERO_PACKAGE : tab;
    m_eChargeIndex = t;
    if (auto* frame = Get<pf::SceneNode>("ListViewBackGround"))
        for (pf::SceneNode* child : frame->getChildren())
            if (dynamic_cast<pf::ListView*>(child))
                child->setVisible(child->getTag() == t);
    SetVisible("HeroLayOut", t == CHARGE_INDEX_HERO_PACKAGE);
    SetVisible("ItemLayOut", t >= CHARGE_INDEX_DIA && t <= CHARGE_INDEX_UTIL);
    SetVisible("PackageLayOut", t == CHARGE_INDEX_PACKAGE);
    SetVisible("ClanGoldBackSprite", t == CHARGE_INDEX_CLAN_GOLD);
    SetSelectItem(t);
    SetSelectedTab(t);
    ChangeDescLabel(t);
    ChangeTabNameLabel(t);
    RefreshPriceLabel(t);
}

// Redraws the picture, description and price for the entry at m_iSelectPosition. Hero packages
// have their own picture step; the other tabs share one.
void UICashShop::SetSelectItem(ChargeIndex tab)
{
    if (tab == CHARGE_INDEX_HERO_PACKAGE)
        ChangeHeroItemIcon();
    else
        ChangeListItemIcon(tab);
    ChangeDescLabel(tab);
    RefreshPriceLabel(tab);
}

void UICashShop::SetSelectedTab(ChargeIndex tab)
{
    for (const TabButton& row : kTabButtons)
        if (auto* button = Get<pf::Button>(row.name))
            button->setSelected(row.tab == tab);
    // Without the event nothing is changed here, and the sprite keeps the hidden state Initialize
    // gave it.
    if (EventAvailable(kEventCurrency))
        SetVisible("EventBackSprite", tab == CHARGE_INDEX_DIA);
}

// ---- Wallet ----

void UICashShop::RefreshMoney()
{
    // The diamond and gold totals are not just displayed: they are recomputed from their earned
    // and spent parts and stored back in the client data. Clan and event money are shown as they
    // stand.
    MyClientData* data = Common::GetMyClientData();
    data->iDia = Common::MyClient::SaturatedSum(data->iDiaBase, data->iDiaEarn, data->iDiaSpend);
    data->iGold = Common::MyClient::SaturatedSum(data->iGoldEarn, 0, data->iGoldSpend);
    SetText("DiaLabel", Decimal(data->iDia));
    SetText("GoldLabel", Decimal(data->iGold));
    SetText("ClanGoldLabel", Decimal(data->iGuildMoney));
    if (EventAvailable(kEventCurrency))
        SetText("EventLabel", Decimal(data->iEventMoney));
}

// ---- Life cycle ----

void UICashShop::Refresh()
{
    // Each refresh returns to the first entry of the hero package tab, whatever was selected
    // before.
    m_eChargeIndex = CHARGE_INDEX_HERO_PACKAGE;
    m_iSelectPosition = 0;
    ShowSelectedTabList(CHARGE_INDEX_HERO_PACKAGE);
    SetSelectItem(CHARGE_INDEX_HERO_PACKAGE);
    RefreshMoney();
}

void UICashShop::Show(bool refresh)
{
    // Hide undoes this through ShowHUD, so the two must stay paired.
    if (InTown())
        TownScene::mediator->Hide(Tag::UILobbyHUD);
    GameSoundMgr::s_inst.PlayBGM("BGM_Hotel01.ogg", true);
    IUserInterface::Show(refresh);
}

void UICashShop::Hide()
{
    // A shop that was not initialized skips the HUD and the music, so hiding it early does not
    // disturb the town.
    if (m_bInitialized)
    {
        if (InTown())
            TownScene::mediator->ShowHUD();
        // Ends the shop music that Show started by turning the map's own back on.
        Map14::TurnOnBGM();
    }
    IUserInterface::Hide();
}

pf::NineSliceImage* UICashShop::GetAdCellPicture(ChargeIndex tab) const
{
    // Diamonds use slot 0 and gold slot 1; other tabs give null instead of indexing past them. The
    // slot is filled only if FillCell met an ad entry with a picture.
    return tab == CHARGE_INDEX_DIA || tab == CHARGE_INDEX_GOLD ? m_pAdPicture[tab - 1] : nullptr;
}

pf::Label* UICashShop::GetAdCellCount(ChargeIndex tab) const
{
    return tab == CHARGE_INDEX_DIA || tab == CHARGE_INDEX_GOLD ? m_pAdCount[tab - 1] : nullptr;
}

void UICashShop::SetVisible(const char* name, bool visible) const
{
    // A name absent from the layout is passed over, so callers need not check for optional nodes.
    if (auto* node = Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

void UICashShop::SetText(const char* name, const std::string& text) const
{
    if (auto* label = Get<pf::Label>(name))
        label->setString(text);
}
