// The clan equipment shop's own steps: building, opening and closing, tabs, the hero and colour
// changes, the wallet and the hero preview.
#include "UI/Shop/UIClanEquipShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
using Tag = UITag::Town;

// Names the source in the line UpdateChar writes through AssertLog.
constexpr const char* kSource = "jni/../../../Classes/UI/Town/UIClanEquipShop.cpp";

using ShopWindow::kTabs;
using ShopWindow::Place;
const pf::Rgb8 kTabSelected{182, 198, 232};
const pf::Rgb8 kTabPlain{210, 222, 246};

using ShopWindow::HeroRecord;
using ShopWindow::IsHero;
using ShopWindow::SelectedHero;

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

void SetText(pf::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

// A missing widget is skipped, so the window can still be built from a layout that lacks it.
void InsetsAtSize(pf::NineSliceImage* image, const pf::Rect2& insets, const pf::Extent2& size)
{
    if (!image)
        return;
    image->setCapInsets(insets);
    image->setContentSize(size);
}
} // namespace

UIClanEquipShop::UIClanEquipShop() = default;

UIClanEquipShop::~UIClanEquipShop() = default;

// ---- Building ----

bool UIClanEquipShop::Initialize()
{
    // False here means the window was already built. The guard keeps a second call from adding the
    // listeners and the preview again.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    setTouchEnabled(true);
    for (std::uint8_t type = 0; type < kTabCount; ++type)
        if (auto* background = Get<pf::SceneNode>(kTabs[type].background))
            background->setTag(1);

    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode* sender) { OnExitButton(sender); });
    // Wraps a member function as a listener and skips buttons the layout lacks. The listener keeps
    // a raw this, so the button must not outlive the window.
    auto bindTouch = [this](const char* name, void (UIClanEquipShop::*handler)(pf::SceneNode*, TouchType))
    {
        if (auto* button = Get<pf::Button>(name))
            button->addTouchEventListener([this, handler](pf::SceneNode* sender, TouchType type)
                                          { (this->*handler)(sender, type); });
    };
    bindTouch("HeroChangeButton", &UIClanEquipShop::OnChangeCharacterButton);
    bindTouch("ColorChangeButton", &UIClanEquipShop::OnChangeColorButton);
    bindTouch("ResetCostumeButton", &UIClanEquipShop::OnResetCostumeButton);
    bindTouch("ItemBuyButton", &UIClanEquipShop::OnBuyButton);
    for (std::uint8_t type = 0; type < kTabCount; ++type)
    {
        if (auto* button = Get<pf::Button>(kTabs[type].button))
        {
            // The tag carries the tab number to OnTabButton, so nothing else may retag these
            // buttons.
            button->setTag(type);
            button->addTouchEventListener([this](pf::SceneNode* sender, TouchType touch)
                                          { OnTabButton(sender, touch); });
        }
    }
    if (auto* icon = Get<pf::SceneNode>("ItemIcon"))
        icon->setRotation(-30.0f);
    m_pItemListView = Get<pf::ListView>("ItemListView");
    if (m_pItemListView)
        m_pItemListView->setScrollBarOpacity(0);

    // Refresh sets the preview's colour, rotation and hero, so the preview has to be created
    // before the first refresh.
    m_Preview.Create(*this, Get<pf::SceneNode>("CharLayout"), SelectedHero(), ShopHeroPreview::Look{});
    SetUICapInsets();
    SetUIPosition();

    ShopWindow::CreateStatWidgets(Get<pf::SceneNode>("StatLayout"), m_pGunStat, m_pGrenadeStat);
    m_bInitialized = true;
    return true;
}

void UIClanEquipShop::SetUICapInsets()
{
    ShopWindow::SetTypeTitle(*this);
    InsetsAtSize(Get<pf::NineSliceImage>("ClanGoldBackground"), pf::Rect2(15, 15, 42, 42),
                 pf::Extent2(160, 50));
    InsetsAtSize(Get<pf::NineSliceImage>("BuyBackground"), pf::Rect2(30, 30, 20, 20), pf::Extent2(370, 105));
}

void UIClanEquipShop::SetUIPosition()
{
    ShopWindow::PlacePanels(*this);
}

// ---- Opening, refreshing and closing ----

GuildRecord* UIClanEquipShop::GetClanRecord() const
{
    // Id 0 stands for no clan and skips the lookup. Callers have to expect null, as
    // RefreshUserWallet does.
    return m_uClanNo != 0 ? GuildMgr::getInstance()->findGuildRecord(m_uClanNo) : nullptr;
}

// Brings the window back to its first tab with nothing selected, for the hero and clan current at
// that moment. The hero picker's callback uses it too.
void UIClanEquipShop::Refresh()
{
    const std::uint8_t hero = SelectedHero();
    m_Preview.SetColor(ShopWindow::StoredColor(hero));
    m_pSelectedItem = nullptr;
    m_bySelectedNumber = 0;
    m_Preview.ResetRotation();

    const GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild();
    // Has to be set before RefreshUserWallet, which finds the clan's money through this id.
    m_uClanNo = record ? record->uGuildNo : 0;
    const MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    // Unlocking needs the clan on show to be the player's own and the player's grade to be 1 or 2.
    // The test for nonzero keeps two ids of 0 from counting as a match. Without the right, the
    // money display is hidden.
    m_bMayUnlock = record != nullptr && record->uGuildNo != 0 && record->uGuildNo == own.uGuildNo &&
                   (own.btGrade == 2 || own.btGrade == 1);
    SetWidgetVisible("ClanGoldBackground", m_bMayUnlock);
    RefreshUserWallet();

    // Takes the highlight off the old tab, so it must run before m_byCurrentType is overwritten.
    OffSelectBackground(m_byCurrentType);
    m_byCurrentType = 0;
    RefreshListView();
    OnSelectBackground(0);
    RefreshTabLabel();

    UpdateChar(hero);
    RefreshWeaponItem();
    ResetInvenStat();
}

void UIClanEquipShop::Show(bool refresh)
{
    ShopWindow::OnOpen();
    IUserInterface::Show(refresh);
}

void UIClanEquipShop::Hide()
{
    // OnClose gets the changed flag and the previewed colour, which is how a colour flip leaves
    // this window. The test keeps a Hide on a closed window from repeating that.
    if (IsDisplayed())
        ShopWindow::OnClose(m_bChangeChar, m_Preview.GetColor());
    IUserInterface::Hide();
}

void UIClanEquipShop::OnExitButton(pf::SceneNode*)
{
    // Closing goes through the mediator by tag, so there is nothing to do without a town scene or
    // mediator.
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    Sound("cancel01.ogg");
    TownScene::mediator->Hide(Tag::UIClanEquipShop);
}

// ---- Tabs ----

void UIClanEquipShop::OnTabButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    const int tab = sender->getTag();
    // The range is checked on the int, before the cast to eight bits: a tag of 256 would otherwise
    // turn into tab 0. Pressing the current tab does nothing, which keeps the selection.
    if (tab == m_byCurrentType || tab < 0 || tab >= kTabCount)
        return;
    // Done before the switch, while m_pSelectedCell still refers to the old tab's grid.
    SetVisibleArrowIcon(m_pSelectedCell, false);
    RefreshTab(static_cast<std::uint8_t>(tab));
}

void UIClanEquipShop::RefreshTab(std::uint8_t type)
{
    if (type >= kTabCount)
        return;
    Sound("check01.ogg");
    OffSelectBackground(m_byCurrentType);
    m_byCurrentType = type;
    Cloud::GUIData::SetSelectedEquipIndex(type);
    OnSelectBackground(type);
    RefreshTabLabel();
    RefreshListView();
    // The selection is dropped before the grid and the panel are refreshed, so that they don't
    // start with an item of the previous type. Number 0 and a null item go together.
    m_pSelectedItem = nullptr;
    m_bySelectedNumber = 0;
    RefreshWeaponItem();
    ResetInvenStat();
    UpdateChar(SelectedHero());
}

// Sizes the list for the current type and shows the matching stat widget: guns for types 0 and 1,
// grenades for 5, and neither for the costume types 2 to 4, whose list is 100 taller.
void UIClanEquipShop::RefreshListView()
{
    auto* listBack = Get<pf::SceneNode>("ListBackground");
    auto* backLayer = Get<pf::SceneNode>("BackLayer");
    const bool costume = m_byCurrentType >= 2 && m_byCurrentType <= 4;
    if (listBack)
    {
        listBack->setContentSize(pf::Extent2(515, costume ? 390.0f : 290.0f));
        // The offset makes up for the height: -20 + 290 / 2 and -70 + 390 / 2 both give 125, so
        // one edge stays put and the panel grows on the other side only. Change size and offset
        // together.
        Place(listBack, backLayer, pf::Float2(0.5f, 0.5f), pf::Float2(0, costume ? -70.0f : -20.0f),
              pf::Float2(0.5f, 0.5f));
    }
    if (m_pItemListView)
    {
        m_pItemListView->setContentSize(pf::Extent2(490, costume ? 340.0f : 240.0f));
        // Placed relative to the background, so it comes after the background has its new size.
        Place(m_pItemListView, listBack, pf::Float2(0.5f, 0), pf::Float2(0, 10), pf::Float2(0.5f, 0));
    }
    const bool gun = m_byCurrentType == 0 || m_byCurrentType == 1;
    if (m_pGunStat)
        m_pGunStat->setVisible(gun);
    if (m_pGrenadeStat)
        m_pGrenadeStat->setVisible(m_byCurrentType == 5);
}

void UIClanEquipShop::OnSelectBackground(std::uint8_t type)
{
    if (type < kTabCount)
        ShopWindow::TintTab(*this, type, kTabSelected);
}

void UIClanEquipShop::OffSelectBackground(std::uint8_t type)
{
    if (type < kTabCount)
        ShopWindow::TintTab(*this, type, kTabPlain);
}

void UIClanEquipShop::RefreshTabLabel()
{
    if (m_byCurrentType < kTabCount)
        ShopWindow::ShowTabTitle(*this, m_byCurrentType);
}

void UIClanEquipShop::RefreshUserWallet() const
{
    // No record reads as an empty purse.
    const GuildRecord* record = GetClanRecord();
    // The longest int, -2147483648, takes 11 characters and the terminator, so 16 are enough.
    char text[16];
    std::snprintf(text, sizeof text, "%d", record ? static_cast<int>(record->uMoney) : 0);
    SetText(Get<pf::Label>("ClanGoldLabel"), text);
}

void UIClanEquipShop::SetWidgetVisible(const std::string& name, bool visible) const
{
    if (auto* node = Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

// ---- Hero, colour, costume reset ----

void UIClanEquipShop::OnChangeCharacterButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // The callback keeps a raw this, so the window must still exist when the picker answers.
    // Refresh reads the newly selected hero and returns to the first tab; the flag then tells Hide
    // about the change.
    ShopWindow::OpenHeroPicker(
        [this]
        {
            Refresh();
            SetChangeCharState(true);
        });
}

void UIClanEquipShop::OnChangeColorButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    // Changes only the preview; the colour is handed on when the window closes.
    m_Preview.FlipColor();
    SetChangeCharState(true);
}

void UIClanEquipShop::OnResetCostumeButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    if (!m_pSelectedItem)
        return;
    const std::uint8_t hero = SelectedHero();
    // Compares the selection with what the hero wears in this tab's slot. If they are the same,
    // the preview has nothing to put back.
    const int worn = ShopWindow::WornNumber(HeroRecord(hero), m_byCurrentType);
    if (m_bySelectedNumber == worn)
        return;
    ResetInvenStat();
    UpdateChar(hero);
}

// ---- Hero preview ----

void UIClanEquipShop::OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type)
{
    // Passes every touch phase on, unlike the button handlers above, which act on Ended alone.
    m_Preview.OnRotateTouch(sender, type);
}

void UIClanEquipShop::UpdateChar(std::uint8_t hero)
{
    // An invalid hero number is logged and the preview keeps the hero it had.
    if (!IsHero(hero))
    {
        AssertLog::Line(kSource, "UpdateChar", __LINE__);
        return;
    }
    m_Preview.SetHero(hero);
}
