// The cash shop's detail panel: pictures, descriptions, package contents, the tab's title, the
// price on the buy button and the rewarded-ad state.
#include "UI/Shop/UICashShop.h"

#include "Ads/AdManager.h"
#include "Cloud/PurchaseData.h"
#include "UI/Shop/UICashShopCommon.h"

#include <cstdio>

using namespace cashshop;

namespace cashshop
{
// Callers pass both functions the selected list position unchanged. A Picture without a file makes
// ShowPicture hide the widget, so an entry without art doesn't keep the previous entry's picture
// on screen.
Picture HeroPackagePicture(int position);
Picture EntryPicture(ChargeIndex tab, int position);
} // namespace cashshop

namespace
{
// ChangeTabNameLabel indexes this by tab value, so the order has to follow ChargeIndex. A string
// too few would still compile and leave a null pointer at the end.
constexpr const char* kTabNames[UICashShop::kTabCount] = {
    "HEROPACK", "DIAMOND PACK", "GOLD PACK", "BOOST PACK", "CLANGOLD PACK", "CARD PACK", "PREMIUM PACK",
};
// Indexed by the position in the hero package list; ChangeDescLabel checks the range before
// reading it.
constexpr const char* kHeroContents[UICashShop::kHeroPackagePictures] = {
    "HERO + BOOST", "HERO + DIAMOND", "HERO + WEAPON + COSTUMES", "HERO + GOLD + DIAMOND", "COSTUMES",
};
constexpr int kNoProductText = 222;
constexpr int kRowCount = 4;
// The offsets keep the tags within a row apart, because the widgets are found again by tag alone.
// Row 2 has its icon at 2, its label at 2 + 5 = 7, its badge at 2 + 9 = 11 and the hours inside
// the badge at 11 + 4 = 15.
constexpr int kBadgeTag = 9;   // + row, rows 1-3
constexpr int kBadgeLabel = 4; // + badge tag
constexpr int kRowLabel = 5;   // + row

const pf::Rect2 kBoostExpForm(0, 400, 100, 100);
const pf::Rect2 kBoostGoldForm(100, 400, 100, 100);

std::string Language(std::uint32_t id)
{
    return ReferenceManager::Language.GetString(static_cast<int>(id));
}

// RefreshAD tests the result for null before it asks the manager anything.
Korvanta::AdManager* Ads()
{
    return Cloud::PurchaseData::GetAdManager();
}

// If the atlas picture can't be made, an empty image takes its place, so callers can position and
// tag the result without a null check. The size is set in atlas units and then scaled: a 64 by 64
// icon at 0.25 appears as 16 by 16.
pf::NineSliceImage* Image(const char* file, const pf::Rect2& rect, float scale)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    if (!image)
        image = pf::NineSliceImage::create();
    image->setContentSize(rect.size);
    image->setScale(scale);
    return image;
}
} // namespace

// ---- Pictures ----

void UICashShop::ChangeHeroItemIcon()
{
    const int p = m_iSelectPosition;
    ShowPicture(Get<pf::NineSliceImage>("HeroIcon"), HeroPackagePicture(p));
    // Positions 1 and 4 take glow form 0, position 3 takes form 2, and the rest take form 1.
    const int glow = (p == 1 || p == 4) ? 0 : (p == 3 ? 2 : 1);
    ShowPicture(Get<pf::NineSliceImage>("BackEffectIcon"), {kAtlas6, kGlow[glow]});

    // The list counts from 0 while this lookup takes numbers from 1, so position 0 asks for
    // package 1.
    const StShopHeroPackageData* package = ReferenceManager::ShopTable.GetShopHeroPackageOriginalData(p + 1);
    if (!package)
        return;
    // There is one boost icon, so a package with both boosts shows the exp one. The kinds 3 and 4
    // are the same numbers ChangePackageComponents gives to exp and gold hours.
    if (package->m_nExpBoostHours >= 1)
        SetVisibleHeroBoostIcon(true, 3);
    else if (package->m_nGoldBoostHours >= 1)
        SetVisibleHeroBoostIcon(true, 4);
    else
        SetVisibleHeroBoostIcon(false, 0);
    // These widgets belong to the other tabs and share the panel; without this step they would
    // stay visible after a switch to the hero packages.
    for (const char* name :
         {"PackageListView", "PackageIcon", "PackageBackEffect", "SubItemIcon", "PeriodIcon"})
        SetVisible(name, false);
    SetVisible("HeroPackDiaIcon", package->m_nDiaAmount > 0);
    SetVisible("HeroPackGoldIcon", package->m_nGoldAmount > 0);
}

// The kind counts only when the icon is shown: 3 picks the exp form, any other value the gold
// form. Hiding leaves the texture as it was.
void UICashShop::SetVisibleHeroBoostIcon(bool visible, int kind)
{
    auto* icon = Get<pf::NineSliceImage>("BoostItemIcon");
    if (!icon)
        return;
    icon->setVisible(visible);
    if (visible)
        ShowPicture(icon, {kAtlas6, kind == 3 ? kBoostExpForm : kBoostGoldForm});
}

// Sets the visibility of the tab-specific widgets first, for whatever tab comes in, so that the
// early returns below can't leave widgets of the previous tab on screen.
void UICashShop::ChangeListItemIcon(ChargeIndex tab)
{
    const int p = m_iSelectPosition;
    SetVisible("PackageListView", tab == CHARGE_INDEX_PACKAGE);
    SetVisible("PackageIcon", tab == CHARGE_INDEX_PACKAGE);
    SetVisible("PackageBackEffect", tab == CHARGE_INDEX_PACKAGE);
    SetVisible("SubItemIcon", tab == CHARGE_INDEX_BOOST || tab == CHARGE_INDEX_UTIL);
    SetVisible("PeriodIcon", tab == CHARGE_INDEX_BOOST);
    // The package tab has its own picture, glow and contents list, so it skips the glow and ad
    // steps below.
    if (tab == CHARGE_INDEX_PACKAGE)
    {
        ChangePackageComponents();
        return;
    }
    if (tab < CHARGE_INDEX_DIA || tab > CHARGE_INDEX_UTIL)
        return;

    // Diamond and util entries keep form 0. A boost's glow follows its reward type in the table,
    // exp being 1 and anything else 2.
    int glow = 0;
    if (tab == CHARGE_INDEX_GOLD)
        glow = 1;
    else if (tab == CHARGE_INDEX_CLAN_GOLD)
        glow = 2;
    else if (tab == CHARGE_INDEX_BOOST)
        glow = ReferenceManager::ShopTable.GetRewardType(tab, p) == SHOP_PRODUCT_EXP_BOOST ? 1 : 2;

    if (tab == CHARGE_INDEX_BOOST)
    {
        // The mark follows the position, 0 to 2 being exp, while the glow above follows the reward
        // type. Reordering the boost entries in the table without changing this limit would make
        // the two disagree.
        ShowPicture(Get<pf::NineSliceImage>("SubItemIcon"), {kAtlas6, p <= 2 ? kExpMark : kGoldMark});
        // The reward of a boost entry is a number of hours: 12 reads "12H", 72 reads "3D", and 36
        // reads "1D" because the division drops the rest.
        SetText("PeriodLabel", Period(ReferenceManager::ShopTable.GetProductPurchaseReward(tab, p), 24));
    }
    else if (tab == CHARGE_INDEX_UTIL)
    {
        ShowPicture(Get<pf::NineSliceImage>("SubItemIcon"), {kAtlas6, pf::Rect2(780, 555, 120, 120)});
    }

    if (IsShopADItem(tab, p))
    {
        // Besides giving the ready state for the picture, this call writes the count or waiting
        // time and shows the count label.
        const bool ready = RefreshAD();
        auto* ad = Get<pf::NineSliceImage>("AdItemIcon");
        SetAdPictureReady(ad, ready);
        ShowPicture(Get<pf::NineSliceImage>("AdItemBackEffectIcon"), {kAtlas6, kGlow[glow]});
        // The ad and the plain item have separate picture and glow widgets at hand, so each branch
        // hides the other's pair.
        SetVisible("ItemIcon", false);
        SetVisible("ItemBackEffectIcon", false);
    }
    else
    {
        ShowPicture(Get<pf::NineSliceImage>("ItemIcon"), EntryPicture(tab, p));
        ShowPicture(Get<pf::NineSliceImage>("ItemBackEffectIcon"), {kAtlas6, kGlow[glow]});
        SetVisible("AdItemIcon", false);
        SetVisible("AdItemBackEffectIcon", false);
        // RefreshAD isn't called on this branch, so the count label has to be hidden here.
        SetVisible("ADRemainCountLabel", false);
    }
    if (EventAvailable(kEventCurrency))
        SetVisible("SubEventIcon", tab == CHARGE_INDEX_DIA);
}

// ShowPicture ignores a null image, which lets RefreshAD pass a list cell's picture that doesn't
// exist.
void UICashShop::SetAdPictureReady(pf::NineSliceImage* picture, bool ready) const
{
    ShowPicture(picture, {kAtlas6, ready ? kAdReady : kAdWaiting});
}

// ---- Package contents ----

void UICashShop::CreatePackageComponentList()
{
    // Builds the rows that ChangePackageComponents later fills and shows. Rows are appended, so a
    // second call would leave eight in the list, while the filling code addresses only the first
    // four.
    auto* list = Get<pf::ListView>("PackageListView");
    auto* desc = Get<pf::SceneNode>("ItemDescBack");
    if (!list)
        return;
    list->setItemsMargin(-2.0f);
    pf::Extent2 size = list->getContentSize();
    // The list follows the description box in width, less 30: a box 300 wide gives rows 270 wide.
    // Each row takes a quarter of the list's height.
    if (desc)
        size.width = desc->getContentSize().width - 30.0f;
    list->setContentSize(size);
    list->setVisible(false);
    // Placeholder texts; ChangePackageComponent overwrites a row's label when it shows that row.
    static const char* const kInitial[kRowCount] = {"12000", "6000", "EXP + 100%", "GOLD + 100%"};
    const pf::Extent2 rowSize(size.width, size.height / kRowCount);
    for (int row = 0; row < kRowCount; ++row)
    {
        pf::Panel* layout = pf::Panel::create();
        layout->setContentSize(rowSize);
        layout->setScale(0.9f);
        // ChangePackageComponents reads this tag back to work out the tag of the row's badge.
        layout->setTag(row);
        pf::NineSliceImage* icon = Image(kAtlas6, kDiamondIcon, 0.25f);
        icon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        icon->setPosition(pf::Float2(5.0f, rowSize.height * 0.5f));
        icon->setTag(row);
        layout->addChild(icon);
        pf::Label* label = pf::Label::createWithTTF(kInitial[row], kFont, 36.0f);
        if (!label)
            label = pf::Label::createWithSystemFont(kInitial[row], kFont, 36.0f);
        label->setScale(0.5f);
        label->enableOutline(pf::Rgba8(0, 0, 0, 255), 2);
        label->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        label->setPosition(pf::Float2(rowSize.width * 0.5f - 20.0f, rowSize.height * 0.5f));
        label->setTag(row + kRowLabel);
        layout->addChild(label);
        // Row 0 has no badge. Boosts are the last kinds to be placed, so in a package with at
        // least one amount they land on row 1 or lower down, where a badge exists.
        if (row >= 1)
        {
            pf::NineSliceImage* badge = Image(kAtlas6, kPeriodBadge, 0.25f);
            badge->setAnchorPoint(pf::Float2(0.0f, 0.5f));
            // The badge starts where the scaled icon ends: 5 + 64 * 0.25 = 21.
            badge->setPosition(pf::Float2(5.0f + kDiamondIcon.size.width * 0.25f, rowSize.height * 0.5f));
            badge->setTag(row + kBadgeTag);
            pf::Label* hours = pf::Label::createWithTTF("1h", kFont, 24.0f);
            if (!hours)
                hours = pf::Label::createWithSystemFont("1h", kFont, 24.0f);
            // The label inherits the badge's scale of 0.25, so 2.0 here gives 0.5 on the row, the
            // same as the main label. Changing the badge's scale changes this text too.
            hours->setScale(2.0f);
            hours->enableOutline(pf::Rgba8(0, 0, 0, 255), 2);
            hours->setAnchorPoint(pf::Float2(0.5f, 0.0f));
            hours->setPosition(pf::Float2(kPeriodBadge.size.width * 0.5f, 15.0f));
            hours->setTag(row + kBadgeTag + kBadgeLabel);
            badge->addChild(hours);
            layout->addChild(badge);
        }
        list->pushBackCustomItem(layout);
    }
}

// Hides all rows, then packs the package's nonzero components into them from the top. A missing
// package therefore leaves the list empty.
void UICashShop::ChangePackageComponents()
{
    auto* list = Get<pf::ListView>("PackageListView");
    const int p = m_iSelectPosition;
    const StShopPackageData* package = ReferenceManager::ShopTable.GetShopPackageData(p);
    if (list)
        for (pf::SceneNode* row : list->getItems())
        {
            row->setVisible(false);
            // The badge is hidden on its own because rows are reused: a row that held a boost may
            // next hold an amount, which must not show the old hours.
            if (pf::SceneNode* badge = row->getChildByTag(row->getTag() + kBadgeTag))
                badge->setVisible(false);
        }
    if (package)
    {
        // The index in this array is the component's kind, which also selects the icon and the
        // text in ChangePackageComponent. Kinds 0 to 2 are amounts, 3 and 4 are hours.
        const int values[5] = {package->m_nDiaAmount, package->m_nGoldAmount, package->m_nThirdAmount,
                               package->m_nExpBoostHours, package->m_nGoldBoostHours};
        int row = 0;
        // The row advances only for a nonzero value. Diamonds 500, exp 24 and gold boost 24 with
        // the rest 0 fill rows 0, 1 and 2. If all five were set, the last would ask for row 4,
        // which ChangePackageComponent ignores.
        for (int kind = 0; kind < 5; ++kind)
            if (values[kind] != 0)
                ChangePackageComponent(row++, kind, values[kind]);
    }
    ShowPicture(Get<pf::NineSliceImage>("PackageIcon"), EntryPicture(CHARGE_INDEX_PACKAGE, p));
    const pf::Rect2 glow = (p == 1 || p == 2) ? pf::Rect2(780, 450, 244, 250) : pf::Rect2(780, 200, 244, 250);
    ShowPicture(Get<pf::NineSliceImage>("PackageBackEffect"), {kAtlas12, glow});
}

// The row is checked here, but kind must already be 0 to 4, since it indexes the icon table
// directly.
void UICashShop::ChangePackageComponent(int row, int kind, int value)
{
    auto* list = Get<pf::ListView>("PackageListView");
    if (!list || row < 0 || row >= kRowCount)
        return;
    pf::SceneNode* layout = list->getItem(row);
    if (!layout)
        return;
    layout->setVisible(true);
    static const pf::Rect2* const kIcons[5] = {&kDiamondIcon, &kGoldIcon, &kClanGoldIcon, &kExpMark,
                                               &kGoldMark};
    if (auto* icon = dynamic_cast<pf::NineSliceImage*>(layout->getChildByTag(row)))
        ShowPicture(icon, {kAtlas6, *kIcons[kind]});
    if (auto* label = dynamic_cast<pf::Label*>(layout->getChildByTag(row + kRowLabel)))
        label->setString(kind <= 2 ? Decimal(value) : (kind == 3 ? "EXP + 100%" : "GOLD + 100%"));
    // Amounts need no period, and their badge was already hidden by ChangePackageComponents.
    if (kind < 3)
        return;
    if (pf::SceneNode* badge = layout->getChildByTag(row + kBadgeTag))
    {
        badge->setVisible(true);
        if (auto* hours = dynamic_cast<pf::Label*>(badge->getChildByTag(row + kBadgeTag + kBadgeLabel)))
            hours->setString(Period(value, 24));
    }
}

// ---- Texts ----

void UICashShop::ChangeDescLabel(ChargeIndex tab)
{
    // Hero and premium packages write their own labels and return; the other product tabs break
    // out of the switch to the shared item labels at the end. Texts start empty, so a missing
    // table record clears the old text.
    const CShopTableRef& shop = ReferenceManager::ShopTable;
    const int p = m_iSelectPosition;
    std::string desc;
    std::string contents;
    switch (tab)
    {
    case CHARGE_INDEX_HERO_PACKAGE:
        if (const StShopHeroPackageData* package = shop.GetShopHeroPackageOriginalData(p + 1))
        {
            desc = Language(package->m_nDescTextID);
            if (p >= 0 && p < kHeroPackagePictures)
                contents = kHeroContents[p];
        }
        SetText("HeroDescLabel", desc);
        SetText("HeroComponentLabel", contents);
        return;
    case CHARGE_INDEX_PACKAGE:
        if (const StShopPackageData* package = shop.GetShopPackageData(p))
            desc = Language(package->m_nDescTextID);
        SetText("PackageDescLabel", desc);
        return;
    case CHARGE_INDEX_DIA:
        if (const StShopCashData* product = shop.GetShopCashData(p))
            desc = Language(product->m_nDescTextID);
        else
            desc = Language(kNoProductText);
        // For diamonds the contents are the amount granted, written as a plain number.
        contents = Decimal(shop.GetProductPurchaseReward(tab, p));
        break;
    case CHARGE_INDEX_GOLD:
    case CHARGE_INDEX_BOOST:
    case CHARGE_INDEX_CLAN_GOLD:
    case CHARGE_INDEX_UTIL:
        if (const StShopDiaData* entry = shop.GetShopDiaData(tab, p))
        {
            desc = Language(entry->m_nDescTextID);
            // Boosts describe their effect in words, the util tab leaves the contents empty, and
            // gold and clan gold show the amount.
            if (tab == CHARGE_INDEX_BOOST)
            {
                if (entry->m_byRewardType == SHOP_PRODUCT_EXP_BOOST)
                    contents = "EXP + 100%";
                else if (entry->m_byRewardType == SHOP_PRODUCT_GOLD_BOOST)
                    contents = "GOLD + 100%";
            }
            else if (tab != CHARGE_INDEX_UTIL)
                contents = Decimal(shop.GetProductPurchaseReward(tab, p));
        }
        break;
    default:
        return;
    }
    SetText("ItemDescLabel", desc);
    SetText("ItemComponentLabel", contents);
    SetVisible("ItemComponentLabel", !IsShopADItem(tab, p));
}

// The unsigned tab needs only an upper check. A tab outside the table hides the label and leaves
// its text alone.
void UICashShop::ChangeTabNameLabel(std::uint8_t tab)
{
    auto* label = Get<pf::Label>("ItemTabLabel");
    if (!label)
        return;
    label->setVisible(tab < kTabCount);
    if (tab < kTabCount)
        label->setString(kTabNames[tab]);
}

void UICashShop::RefreshPriceLabel(std::uint8_t tab)
{
    const ChargeIndex t = static_cast<ChargeIndex>(tab);
    const int p = m_iSelectPosition;
    const bool ad = IsShopADItem(t, p);
    // Diamond prices apply only from the gold tab to the util tab. Outside that range, and for ad
    // entries, the text stays empty and the diamond icon is hidden.
    const bool priced = tab >= CHARGE_INDEX_GOLD && tab <= CHARGE_INDEX_UTIL && !ad;
    const StShopDiaData* entry = ReferenceManager::ShopTable.GetShopDiaData(t, p);
    // The first util entry is the nickname change; while it is free, a text replaces the price and
    // the icon goes.
    const bool freeNick = tab == CHARGE_INDEX_UTIL && p == 0 && IsFreeNickChange();
    std::string text;
    if (priced && entry)
        text = freeNick ? kFreeNickText : Decimal(DiaPrice(entry));
    const bool icon = priced && !freeNick;
    SetVisible("ItemDescADIcon", ad);
    SetVisible("DiaLabelIcon", icon);
    auto* price = Get<pf::Label>("PriceLabel");
    auto* button = Get<pf::SceneNode>("ItemPriceButton");
    if (!price)
        return;
    // The text has to be set before the icon is placed, because the icon's position depends on the
    // label's width.
    price->setString(text);
    price->setVisible(!ad);
    if (button)
    {
        const pf::Rect2 box = button->getBoundingBox();
        // Centres the price on the button, 10 above the middle, and moves it right by 30 to make
        // room for the icon. With the centre at 200 the price sits at 230; if it is 80 wide, the
        // icon's right edge comes to 230 - 40 - 10 = 180.
        pf::Float2 at(box.origin.x + box.size.width * 0.5f, box.origin.y + box.size.height * 0.5f + 10.0f);
        if (icon)
            at.x += 30.0f;
        price->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        price->setPosition(at);
        if (auto* dia = Get<pf::SceneNode>("DiaLabelIcon"))
        {
            dia->setAnchorPoint(pf::Float2(1.0f, 0.5f));
            dia->setPosition(pf::Float2(at.x - price->getContentSize().width * 0.5f - 10.0f, at.y - 8.0f));
        }
    }
}

// Updates the price on the nickname entry, position 0 of the util tab, and does nothing for other
// selections or before the label is registered.
void UICashShop::RefreshFreeNickLabel()
{
    if (m_eChargeIndex != CHARGE_INDEX_UTIL || m_iSelectPosition != 0 || !IsRegistered("NickChangeLabel"))
        return;
    auto* label = Get<pf::Label>("NickChangeLabel");
    if (!label)
        return;
    const bool free = IsFreeNickChange();
    label->setString(
        free ? std::string(kFreeNickText)
             : Decimal(DiaPrice(ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 0))));
    if (pf::SceneNode* parent = label->getParent())
    {
        const pf::Extent2 size = parent->getContentSize();
        // With the icon shown the text sits 15 right of the middle, without it exactly in the
        // middle: 115 or 100 in a parent 200 wide.
        label->setPosition(pf::Float2(size.width * 0.5f + 15.0f - (free ? 15.0f : 0.0f), 12.0f));
    }
    SetVisible("NickChangeDiaIcon", !free);
}

// ---- Rewarded ads ----

bool UICashShop::RefreshAD()
{
    auto* remain = Get<pf::Label>("ADRemainCountLabel");
    // Only the diamond and gold tabs have a rewarded ad; elsewhere the count label is hidden and
    // the answer is not ready.
    if (m_eChargeIndex != CHARGE_INDEX_DIA && m_eChargeIndex != CHARGE_INDEX_GOLD)
    {
        if (remain)
            remain->setVisible(false);
        return false;
    }
    const std::uint8_t kind = m_eChargeIndex == CHARGE_INDEX_DIA ? kAdKindDiamond : kAdKindGold;
    // The cell arrays are indexed by the tab value less one; the check above limits this to the
    // two ad tabs.
    pf::NineSliceImage* cellPicture = m_pAdPicture[m_eChargeIndex - 1];
    pf::Label* cellCount = m_pAdCount[m_eChargeIndex - 1];
    const bool hasCell = cellPicture != nullptr || cellCount != nullptr;
    if (remain)
        remain->setVisible(IsShopADItem(m_eChargeIndex, m_iSelectPosition));
    const Korvanta::AdManager* ads = Ads();
    // Keeps the panel's label and the list cell's label on the same text, whichever of them exist.
    auto write = [&](const std::string& text)
    {
        if (remain)
            remain->setString(text);
        if (cellCount)
            cellCount->setString(text);
    };
    // The count is tested before the time, so a used-up allowance shows as sold out and not as a
    // wait. With a list cell present, a missing manager reads as sold out too.
    if (hasCell && (!ads || !ads->IsAvailableShopADCount(kind)))
    {
        write(kSoldOutText);
        SetAdPictureReady(cellPicture, false);
        return false;
    }
    // Still needed without a list cell, since the check above is then skipped.
    if (!ads)
        return false;
    std::string text;
    // Ready shows how many ads remain; otherwise the text is the time until the next one and the
    // picture changes to the waiting form.
    if (ads->IsAvailableShopADTime(kind))
    {
        ads->GetADsRemainCounString(text, kind);
        write(text);
        SetAdPictureReady(cellPicture, true);
        return true;
    }
    ads->GetADsNextRemainTimeString(text, kind);
    write(text);
    SetAdPictureReady(cellPicture, false);
    return false;
}
