// The equipment shop's own steps: building, opening and closing, tabs and modes, the hero change,
// the wallet, the help overlays and the hero preview.
#include "UI/Shop/UIEquipShop.h"

#include "BuildSettings.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/GrenadeShopHelpPopupUI.h"
#include "UI/Help/GunShopHelpPopupUI.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;

constexpr const char* kSource = "jni/../../../Classes/UI/Town/UIEquipShop.cpp";
constexpr eEVENT_NAME kEventCurrencyEvent = static_cast<eEVENT_NAME>(16);
constexpr int kHelpZOrder = 1110;

using ShopWindow::kTabs;
using ShopWindow::Place;
const pf::Rgb8 kTabHighlight{255, 214, 64};
const pf::Rgb8 kTabNormal{255, 255, 255};

// The mode entries' plate.
constexpr const char* kPlateFile = "ui6_a8.pvr.ccz";
const pf::Rect2 kPlateRect(544, 354, 72, 72);
const pf::Rect2 kPlateInsets(15, 15, 42, 42);

using ShopWindow::HeroRecord;
using ShopWindow::IsHero;
using ShopWindow::SelectedHero;

// Asked live rather than cached: Initialize uses it once for the background, RefreshUserWallet
// again at each refresh for the figure.
bool EventCurrencyOn()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(kEventCurrencyEvent)
        .IsState(PlayerEventState::kAvailable);
}

using ShopWindow::MessageOn;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

void SetText(pf::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

// Takes 64 bits so that the star difference fits as well as the plain balances. The longest value,
// a minus sign and 19 digits, needs 21 bytes with its terminator, well inside the 32.
std::string Decimal(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

void Insets(pf::NineSliceImage* image, const pf::Rect2& insets)
{
    if (image)
        image->setCapInsets(insets);
}

// Insets at a fixed size, drawn at half scale.
void InsetsAtHalf(pf::NineSliceImage* image, const pf::Rect2& insets, const pf::Extent2& size)
{
    if (!image)
        return;
    image->setCapInsets(insets);
    image->setContentSize(size);
    image->setScale(0.5f);
}

// Finds the overlay by the tag its class registers. The cast turns a node of another type under
// that tag into null, the same answer as for no town or no overlay, so callers have one case to
// test.
template <class Overlay> Overlay* FindOverlay(TownScene* town)
{
    return town ? dynamic_cast<Overlay*>(town->getChildByTag(Overlay::kRegistTag)) : nullptr;
}

// Builds the overlay hidden and hands it to the town scene, which keeps it as a child; the pointer
// returned is not an owning one. The town must not be null here, unlike in FindOverlay.
template <class Overlay> Overlay* AddOverlay(TownScene* town, UIEquipShop* shop)
{
    Overlay* overlay = Overlay::create();
    if (!overlay)
        return nullptr;
    overlay->InitWith(shop);
    overlay->setVisible(false);
    town->addChild(overlay, overlay->getRegistZOrder());
    return overlay;
}

// One overlay per town: a shop built after the one it explained went away takes it over.
template <class Overlay> void AttachOverlay(TownScene* town, UIEquipShop* shop)
{
    Overlay* overlay = FindOverlay<Overlay>(town);
    if (!overlay)
        AddOverlay<Overlay>(town, shop);
    else if (!overlay->GetShop())
        overlay->InitWith(shop);
}
} // namespace

UIEquipShop::UIEquipShop() = default;

UIEquipShop::~UIEquipShop()
{
    ReleaseItemPool();
    // The overlays live in the town scene and may outlast the shop.
    TownScene* town = Cloud::MapData::GetTownScene();
    // An overlay is released only while it still points at this shop; one that already serves
    // another shop keeps it. Clearing the pointer is also what lets AttachOverlay give the overlay
    // to the next shop, since it looks for a null GetShop.
    if (auto* gun = FindOverlay<GunShopHelpPopupUI>(town); gun && gun->GetShop() == this)
        gun->InitWith(nullptr);
    if (auto* grenade = FindOverlay<GrenadeShopHelpPopupUI>(town); grenade && grenade->GetShop() == this)
        grenade->InitWith(nullptr);
}

// ---- Building ----

bool UIEquipShop::Initialize()
{
    // Everything below adds listeners, children or pool work, so a second pass would double them.
    // The false tells the caller that nothing was built this time.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    setTouchEnabled(true);

    // Binds a widget by name to a member handler and skips names the layout lacks. Touch listeners
    // hear each phase of a touch, not just the release, which is why the handlers themselves
    // return unless the type is Ended.
    auto bindTouch = [this](const char* name, void (UIEquipShop::*handler)(pf::SceneNode*, TouchType))
    {
        if (auto* button = Get<pf::Button>(name))
            button->addTouchEventListener([this, handler](pf::SceneNode* sender, TouchType type)
                                          { (this->*handler)(sender, type); });
    };
    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode* sender) { OnExitButton(sender); });
    bindTouch("HeroChangeButton", &UIEquipShop::OnChangeCharacterButton);
    bindTouch("ColorChangeButton", &UIEquipShop::OnChangeColorButton);
    bindTouch("GrenadePlusButton", &UIEquipShop::OnGrenadePlusButton);
    bindTouch("GrenadeMinusButton", &UIEquipShop::OnGrenadeMinusButton);
    bindTouch("SortingModeButton", &UIEquipShop::OnModeListButton);
    if (auto* sorting = Get<pf::Button>("SortingModeButton"))
    {
        sorting->setPressedActionEnabled(true);
        sorting->setZoomScale(-0.05f);
    }
    bindTouch("HelpButton", &UIEquipShop::OnHelpButton);
    bindTouch("ItemBuyButton", &UIEquipShop::OnBuyButton);
    bindTouch("ItemEquipButton", &UIEquipShop::OnEquipButton);
    bindTouch("OptionButton", &UIEquipShop::OnOptionChangeButton);
    bindTouch("ResetCostumeButton", &UIEquipShop::OnResetCostumeButton);
    auto bindPlus = [this](const char* name, ChargeIndex tab)
    {
        if (auto* button = Get<pf::Button>(name))
            button->addTouchEventListener([this, tab](pf::SceneNode* sender, TouchType type)
                                          { OnPlusButtonTouch(sender, type, tab); });
    };
    bindPlus("EquipDiaPlusButton", CHARGE_INDEX_DIA);
    bindPlus("EquipGoldPlusButton", CHARGE_INDEX_GOLD);
    for (std::uint8_t tab = 0; tab < kTabCount; ++tab)
    {
        // The tab index travels in the button's tag, so one handler serves the whole row;
        // OnTabButton reads it back. Changing the order of kTabs therefore changes which tab a
        // button opens.
        if (auto* button = Get<pf::Button>(kTabs[tab].button))
        {
            button->setTag(tab);
            button->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                          { OnTabButton(sender, type); });
        }
    }

    SetWidgetVisible("EventBackground", EventCurrencyOn());
    if (auto* icon = Get<pf::SceneNode>("ItemIcon"))
        icon->setRotation(-30.0f);
    if (auto* arrow = Get<pf::SceneNode>("ArrowIcon"))
        arrow->setRotation(90.0f);
    m_pItemListView = Get<pf::ListView>("ItemListView");
    if (m_pItemListView)
        m_pItemListView->setScrollBarOpacity(0);

    // CreateWeaponItem only schedules the pool, so Initialize returns before the cells exist.
    // m_bInitialized says the window is built, m_bCellsReady that it may be shown; the two must
    // not be mixed up.
    CreateCharacter();
    CreateWeaponItem();
    CreateModeItems();
    SetUICapInsets();
    SetUIPosition();

    ShopWindow::CreateStatWidgets(Get<pf::SceneNode>("StatLayout"), m_pGunStat, m_pGrenadeStat);

    // Without a town the shop still builds; OnHelpButton then creates the overlay it needs at the
    // first tap.
    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        AttachOverlay<GunShopHelpPopupUI>(town, this);
        AttachOverlay<GrenadeShopHelpPopupUI>(town, this);
    }
    m_bInitialized = true;
    return true;
}

// Adds one entry for each mode to the list, in the order of the mode numbers, each half the
// background's width and height. The mode number is the button's tag, which OnModeButton reads,
// and also the offset of its text: 505 for all items, 506 for owned ones.
void UIEquipShop::CreateModeItems()
{
    auto* list = Get<pf::ListView>("ModeList");
    auto* background = Get<pf::SceneNode>("ModeBackground");
    if (!list || !background)
        return;
    const pf::Extent2 full = background->getContentSize();
    const pf::Extent2 size(full.width * 0.5f, full.height * 0.5f);
    for (std::uint8_t mode = kModeAll; mode <= kModeOwn; ++mode)
    {
        pf::Panel* entry = pf::Panel::create();
        entry->init();
        entry->setContentSize(size);

        pf::Button* button = UtilGUI::GenerateDownScaleButton();
        button->setZoomScale(-0.05f);
        button->setContentSize(size);
        button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        button->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
        button->setTag(mode);
        button->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                      { OnModeButton(sender, type); });
        entry->addChild(button);

        if (pf::NineSliceImage* plate = pf::NineSliceImage::create(kPlateFile, kPlateRect, kPlateInsets))
        {
            // The plate is laid out at double size and drawn at half scale, so it covers the
            // button exactly while its borders come out half as thick. An entry of 100 by 40 gets
            // a plate of 200 by 80, scaled back to 100 by 40.
            plate->setContentSize(pf::Extent2(size.width * 2.0f, size.height * 2.0f));
            plate->setScale(0.5f);
            plate->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            plate->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
            button->addChild(plate);
            if (pf::Label* name = pf::Label::createWithTTF(
                    ReferenceManager::Language.GetString(kModeText + mode), BuildSettings::kDefaultTtf, 14.0f,
                    pf::Extent2::ZERO, pf::TextHAlignment::Center, pf::TextVAlignment::Center))
            {
                const pf::Extent2 plateSize = plate->getContentSize();
                name->setAnchorPoint(pf::Float2(0.5f, 0.5f));
                // The label is a child of the plate and inherits its 0.5 scale; 2.0 times 0.5
                // brings the 14 point text back to its own size. Its position is likewise in plate
                // units, so the lift of 2 shows as 1.
                name->setScale(2.0f);
                name->setPosition(pf::Float2(plateSize.width * 0.5f, plateSize.height * 0.5f + 2.0f));
                plate->addChild(name);
            }
        }
        list->pushBackCustomItem(entry);
    }
}

void UIEquipShop::SetUICapInsets()
{
    const pf::Rect2 wallet(30, 30, 20, 20);
    for (const char* name :
         {"GoldBackground", "DiaBackground", "StarBackground", "EventBackground", "OwnGrenadeBack"})
        Insets(Get<pf::NineSliceImage>(name), wallet);
    Insets(Get<pf::NineSliceImage>("ModeBackground"), pf::Rect2(15, 15, 42, 42));
    ShopWindow::SetTypeTitle(*this);
    const pf::Rect2 equip(12, 12, 56, 56);
    // The sizes given are the ones before scaling: 296 by 84 appears as 148 by 42, and the option
    // plate's 240 by 80 as 120 by 40.
    InsetsAtHalf(Get<pf::NineSliceImage>("EquipBackground"), equip, pf::Extent2(296, 84));
    InsetsAtHalf(Get<pf::NineSliceImage>("ShadingIcon"), equip, pf::Extent2(296, 84));
    InsetsAtHalf(Get<pf::NineSliceImage>("OptionBackground"), pf::Rect2(15, 15, 70, 70),
                 pf::Extent2(240, 80));
}

void UIEquipShop::SetUIPosition()
{
    ShopWindow::PlacePanels(*this);
    auto* itemBack = Get<pf::SceneNode>("ItemBackground");
    auto* charLayout = Get<pf::SceneNode>("CharLayout");
    Place(Get<pf::SceneNode>("GrenadeInfo"), charLayout, pf::Float2(0.5f, 0), pf::Float2(0, -40),
          pf::Float2(0.5f, 1));
    Place(Get<pf::SceneNode>("GrenadeBackground"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, -10),
          pf::Float2(0.5f, 1));
    auto* buy = Get<pf::SceneNode>("ItemBuyButton");
    Place(Get<pf::SceneNode>("ItemEquipButton"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, 10),
          pf::Float2(0.5f, 0));
    // The option button, the grenade count and the unlimited icon are all given the buy button's
    // top edge as their place, so which of them is visible has to be settled by the item shown.
    Place(Get<pf::SceneNode>("OptionButton"), buy, pf::Float2(0.5f, 1), pf::Float2(0, 5),
          pf::Float2(0.5f, 0));
    // The count is placed before the minus and plus buttons because they take it as their
    // reference, 20 units off its left and right edges.
    auto* count = Get<pf::SceneNode>("GrenadeCount");
    Place(count, buy, pf::Float2(0.5f, 1), pf::Float2(0, 8), pf::Float2(0.5f, 0));
    Place(Get<pf::SceneNode>("UnLimitedIcon"), buy, pf::Float2(0.5f, 1), pf::Float2::ZERO,
          pf::Float2(0.5f, 0));
    Place(Get<pf::SceneNode>("GrenadeMinusButton"), count, pf::Float2(0, 0.5f), pf::Float2(-20, 0),
          pf::Float2(1, 0.5f));
    Place(Get<pf::SceneNode>("GrenadePlusButton"), count, pf::Float2(1, 0.5f), pf::Float2(20, 0),
          pf::Float2(0, 0.5f));
}

// ---- Opening, refreshing and closing ----

void UIEquipShop::Refresh()
{
    // Resets the window for the selected hero: first tab, one grenade unit and the worn first
    // weapon as the selection. The all or owned mode is left as the player last set it. The hero
    // picker's callback runs this too, so nothing here may depend on the window having just
    // opened.
    const std::uint8_t hero = SelectedHero();
    m_Preview.SetColor(ShopWindow::StoredColor(hero));

    // The old tab loses its highlight before the index is reset; the other way round the first tab
    // would be cleared and the old one would stay lit.
    OffSelectBackground(m_byCurrentTab);
    m_byCurrentTab = 0;
    m_byGrenadeUnits = 1;
    RefreshListView();

    const GameRecord* record = HeroRecord(hero);
    m_bySelectedNumber = record ? record->btWeapon1 : 0;
    m_pSelectedItem = ReferenceManager::Item.GetItemByNumType(m_bySelectedNumber, 0);
    // The worn item starts out both selected and marked. Both pointers come from the number just
    // read, so the three fields have to change together.
    m_pEquippedItem = m_pSelectedItem;

    OnSelectBackground(0);
    RefreshTabLabel();
    UpdateChar(hero);
    m_Preview.ResetRotation();
    SetWidgetVisible("ModeList", false);

    // Guild number 0 means there is no clan and no list to wait for, so the grid is filled within
    // this call instead of after a reply.
    const unsigned int clan = Common::GetMyClientData()->stGuild.uGuildNo;
    if (clan != 0)
    {
        // The rest waits for the clan's unlock list (RefreshReqClanInfo).
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->ShowLoadingPopup();
        SystemPacketSend::ClanRequestUnlockItemList(clan);
        return;
    }
    RefreshReqClanInfo();
}

void UIEquipShop::RefreshReqClanInfo()
{
    // Second half of Refresh, run directly or when the clan's unlock list arrives. It relies on
    // the tab, mode and selection that the first half has set, and the cells are laid out again
    // before the list is scrolled.
    ResetInvenSlotByMode();
    ResetInvenStat();
    RefreshUserWallet();
    RefreshListScroll();
}

void UIEquipShop::Show(bool refresh)
{
    // The request is dropped, not queued: a caller that comes too early has to call again once
    // IsCellsReady returns true.
    if (!m_bCellsReady)
        return;
    ShopWindow::OnOpen();
    IUserInterface::Show(refresh);
}

void UIEquipShop::Hide()
{
    // Asked before the base hides the window, while the answer still tells whether it was open.
    // Hiding a closed shop thus skips the closing step, which takes the change flag and the
    // preview's colour.
    if (IsDisplayed())
        ShopWindow::OnClose(m_bChangeChar, m_Preview.GetColor());
    IUserInterface::Hide();
}

void UIEquipShop::OnExitButton(pf::SceneNode*)
{
    // Closing goes through the mediator, not straight to Hide. With no town or no mediator the tap
    // does nothing and makes no sound.
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    Sound("cancel01.ogg");
    TownScene::mediator->Hide(Tag::UIEquipShop);
}

// ---- Tabs and modes ----

void UIEquipShop::RefreshTab(std::uint8_t tab)
{
    if (tab >= kTabCount)
        return;
    Sound("check01.ogg");
    // The highlight is taken off while m_byCurrentTab still names the old tab; the next line
    // overwrites it.
    OffSelectBackground(m_byCurrentTab);
    m_byCurrentTab = tab;
    Cloud::GUIData::SetSelectedEquipIndex(tab);
    OnSelectBackground(tab);
    RefreshTabLabel();

    // GetEquipItemData reads m_byCurrentTab, so it has to follow the switch above. The worn item
    // of the new tab becomes the selection and then the marked item, and the grid, the panel and
    // the preview are rebuilt around it.
    GetEquipItemData();
    RefreshListView();
    m_pEquippedItem = m_pSelectedItem;

    ResetInvenSlotByMode();
    RefreshListScroll();
    ResetInvenStat();
    UpdateChar(SelectedHero());

    // The handler is a toggle, so it is called only while the list is open; here it can then only
    // close it.
    if (auto* modes = Get<pf::SceneNode>("ModeList"); modes && modes->isVisible())
        OnModeListButton(nullptr, TouchType::Ended);
}

void UIEquipShop::OnTabButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    // A tap on the open tab is ignored, which keeps the player's selection there. The range is
    // checked on the int, before narrowing: a tag of 256 would otherwise turn into tab 0.
    const int tab = sender->getTag();
    if (tab != m_byCurrentTab && tab >= 0 && tab < kTabCount)
        RefreshTab(static_cast<std::uint8_t>(tab));
}

void UIEquipShop::OnModeListButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    if (auto* modes = Get<pf::SceneNode>("ModeList"))
        modes->setVisible(!modes->isVisible());
}

void UIEquipShop::OnModeButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    // The tag is compared with the two known modes before anything changes, so m_byMode never
    // holds another value.
    const int mode = sender->getTag();
    if (mode != kModeAll && mode != kModeOwn)
        return;
    Sound("check01.ogg");
    // Switching the mode drops an item that was merely looked at: the selection returns to the
    // worn one, and the preview puts that on again below. With number 0 nothing is worn in this
    // tab and the preview is left as it is.
    GetEquipItemData();
    m_byMode = static_cast<std::uint8_t>(mode);
    ResetInvenSlotByMode();
    ResetInvenStat();
    if (m_bySelectedNumber != 0)
        m_Preview.Equip(m_pSelectedItem);
    SetText(Get<pf::Label>("ModeLabel"), ReferenceManager::Language.GetString(kModeText + m_byMode));
    SetWidgetVisible("ModeList", false);
    RefreshListScroll();
}

void UIEquipShop::ResetInvenSlotByMode()
{
    if (m_byMode == kModeOwn)
        ResetInvenOwnItemSlot();
    else
        ResetInvenAllItemSlot();
}

void UIEquipShop::GetEquipItemData()
{
    // Reads the hero's record for the current tab and sets number and item together. The marked
    // item is not touched, so a caller that wants the mark to follow must move it, as RefreshTab
    // does.
    const std::uint8_t number = ShopWindow::WornNumber(HeroRecord(SelectedHero()), m_byCurrentTab);
    m_bySelectedNumber = number;
    m_pSelectedItem = ReferenceManager::Item.GetItemByNumType(number, m_byCurrentTab);
    // Only a grenade replaces the grenade row. After a change to another tab the old row stays, so
    // code that uses it has to compare its number with the selected item, as OnBuyButton does.
    if (m_pSelectedItem && m_pSelectedItem->m_byItemType == 5)
        m_pGrenadeData = ReferenceManager::Item.Grenades().GetData(m_pSelectedItem->m_nItemNumber);
}

void UIEquipShop::OnSelectBackground(std::uint8_t tab)
{
    if (tab < kTabCount)
        ShopWindow::TintTab(*this, tab, kTabHighlight);
}

void UIEquipShop::OffSelectBackground(std::uint8_t tab)
{
    if (tab < kTabCount)
        ShopWindow::TintTab(*this, tab, kTabNormal);
}

void UIEquipShop::RefreshTabLabel()
{
    if (m_byCurrentTab < kTabCount)
        ShopWindow::ShowTabTitle(*this, m_byCurrentTab);
}

void UIEquipShop::SetWidgetVisible(const std::string& name, bool visible) const
{
    if (auto* node = Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

// ---- Hero change, wallet, help ----

void UIEquipShop::OnChangeCharacterButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // The callback rebuilds the window for the hero then selected and sets the change flag
    // afterwards, so that the next closing reports the change.
    ShopWindow::OpenHeroPicker(
        [this]
        {
            Refresh();
            SetChangeCharState(true);
        });
}

void UIEquipShop::RefreshUserWallet() const
{
    const MyClientData* me = Common::GetMyClientData();
    SetText(Get<pf::Label>("GoldLabel"), Decimal(me->iGold));
    // Stars have no balance field of their own: earned minus spent is the balance, so 1200 earned
    // and 450 spent shows 750. The first operand is widened so that the subtraction runs in 64
    // bits.
    SetText(Get<pf::Label>("DiaLabel"), Decimal(me->iDia));
    SetText(Get<pf::Label>("StarLabel"),
            Decimal(static_cast<long long>(me->iLeaguePointEarn) - me->iLeaguePointSpend));
    // While the event currency is off the label keeps its old text; Initialize hides its
    // background under the same condition.
    if (EventCurrencyOn())
        SetText(Get<pf::Label>("EventLabel"), Decimal(me->iThirdMoney));
}

void UIEquipShop::OnHelpButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended || MessageOn())
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (!town)
        return;
    CommonUI* overlay = nullptr;
    // The first two tabs share the gun help and tab 5 has the grenade help. For the other tabs the
    // pointer stays null and the tap has no effect.
    if (m_byCurrentTab == 0 || m_byCurrentTab == 1)
    {
        overlay = FindOverlay<GunShopHelpPopupUI>(town);
        // Covers a town that had no overlay when the shop was built, or lost it since. An overlay
        // that is found keeps the shop it already points at.
        if (!overlay)
            overlay = AddOverlay<GunShopHelpPopupUI>(town, this);
    }
    else if (m_byCurrentTab == 5)
    {
        overlay = FindOverlay<GrenadeShopHelpPopupUI>(town);
        if (!overlay)
            overlay = AddOverlay<GrenadeShopHelpPopupUI>(town, this);
    }
    if (overlay)
    {
        overlay->setVisible(true);
        overlay->openUISelf(town, overlay->getRegistTag(), kHelpZOrder);
    }
}

// ---- Hero preview ----

void UIEquipShop::CreateCharacter()
{
    ShopHeroPreview::Look look;
    look.nameShadow = true;
    m_Preview.Create(*this, Get<pf::SceneNode>("CharLayout"), SelectedHero(), look);
}

void UIEquipShop::OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type)
{
    m_Preview.OnRotateTouch(sender, type);
}

void UIEquipShop::UpdateChar(std::uint8_t hero)
{
    // An invalid hero is logged and leaves the preview as it was, since SetHero comes after the
    // check.
    if (!IsHero(hero))
    {
        AssertLog::Line(kSource, "UpdateChar", __LINE__);
        return;
    }
    m_Preview.SetHero(hero);
    PreviewCharacter* model = m_Preview.GetModel();
    if (!model)
        return;
    // Looks the item up from the number and the tab, not from m_pSelectedItem, so callers must
    // have set both before. The hero has already been switched above, so a missing item still
    // leaves the right hero on show.
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(m_bySelectedNumber, m_byCurrentTab);
    if (!item)
        return;
    // A league costume made for another hero stays off this one.
    const StLeagueCostumeData* league = ReferenceManager::Item.LeagueCostumes().GetData(item->m_nKey);
    // An item without a league row is an ordinary one and passes; with a row, its hero has to be
    // the one shown.
    if (league && league->GetHero() != hero)
        return;
    model->Equip(item);
}

void UIEquipShop::OnChangeColorButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // The new colour lives in the preview until the shop closes; Hide then hands it over together
    // with the flag set here.
    m_Preview.FlipColor();
    SetChangeCharState(true);
}
