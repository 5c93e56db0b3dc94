// The equipment shop's own steps: building, opening and closing, tabs and modes, the hero change,
// the wallet, the help overlays and the hero preview.
#include "UI/Town/UIEquipShop.h"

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
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Town/GrenadeShopHelpPopupUI.h"
#include "UI/Town/GrenadeStatWidget.h"
#include "UI/Town/GunShopHelpPopupUI.h"
#include "UI/Town/GunStatWidget.h"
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
// Hero numbers start at 1, so 1 to 28 are valid, while 0 and 29 both fail IsHero.
constexpr int kHeroCount = 28;

struct TabRow
{
    const char* button;
    const char* background;
    const char* label;
};
// The row index is the tab number used everywhere else: as the button's tag, as the item type
// passed to GetItemByNumType, and in the switch of GetEquipItemData, where 0 and 1 are the two
// weapons and 5 is the grenade. Reordering the rows would therefore pair buttons with the wrong
// items.
constexpr TabRow kTabs[UIEquipShop::kTabCount] = {
    {"RifleButton", "RifleBack", "WEAPON"},    {"PistolButton", "PistolBack", "SECONDARY W."},
    {"HeadButton", "HeadBack", "FACE"},        {"BodyButton", "BodyBack", "BODY"},
    {"BackCostumeButton", "BackBack", "BACK"}, {"GrenadeButton", "GrenadeBack", "GRENADE"},
    {"HelmetButton", "HelmetBack", "HELMET"},  {"HairButton", "HairBack", "WIG"},
};
const pf::Rgb8 kTabHighlight{255, 214, 64};
const pf::Rgb8 kTabNormal{255, 255, 255};

// The mode entries' plate.
constexpr const char* kPlateFile = "ui6_a8.pvr.ccz";
const pf::Rect2 kPlateRect(544, 354, 72, 72);
// Leaves a border of 15 on each side of the 72 by 72 plate: 15 + 42 = 57, and 72 - 57 = 15.
const pf::Rect2 kPlateInsets(15, 15, 42, 42);

constexpr const char* kNameFont = "fonts/NotoSans-Black.ttf";

bool IsHero(int hero)
{
    return hero >= 1 && hero <= kHeroCount;
}

std::uint8_t SelectedHero()
{
    return Cloud::GUIData::GetSelectedCharacterIndex();
}

// The local player's record of a hero; none outside 1-28.
GameRecord* HeroRecord(int hero)
{
    // Records are stored from index 0 while heroes count from 1, so hero 1 reads stRecord[0] and
    // hero 28 reads stRecord[27]. Callers must handle the null returned for any other number.
    return IsHero(hero) ? &Common::GetMyClientData()->stRecord[hero - 1] : nullptr;
}

bool EventCurrencyOn()
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(kEventCurrencyEvent)
        .IsState(PlayerEventState::kAvailable);
}

// The title beneath the town asks the town's message box too; without a title, the town alone.
bool MessageOn()
{
    if (const LobbyScene* title = Common::GetLobbyScene())
        return title->IsMessageOn();
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr &&
           TownScene::mediator->IsMessageOn();
}

void Sound(const char* file)
{
    GameSoundMgr::s_inst.Play2D(file);
}

void SetText(pf::Label* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

std::string Decimal(long long value)
{
    // The longest value, the lowest 64-bit number, takes 20 characters with its sign plus the
    // terminator, so 32 bytes are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Puts node's nodeAnchor on base's baseAnchor plus offset; both hang in the same parent.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    // The position is worked out from where base stands now, so a base that is itself moved must
    // be placed before the nodes that hang on it. A missing node or base leaves the layout as it
    // was.
    if (node && base)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

float Width(const pf::SceneNode* node)
{
    return node ? node->getBoundingBox().size.width : 0.0f;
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
    // The size is given in unscaled units: 296 by 84 ends up covering 148 by 42. Halving the scale
    // also halves the drawn border, which is why the size passed in is twice the wanted one.
    image->setContentSize(size);
    image->setScale(0.5f);
}

template <class Overlay> Overlay* FindOverlay(TownScene* town)
{
    // The cast turns a child that has the same tag but another type into null, so callers treat it
    // like a missing overlay.
    return town ? dynamic_cast<Overlay*>(town->getChildByTag(Overlay::kRegistTag)) : nullptr;
}

// Creates the overlay hidden and already tied to the shop; OnHelpButton makes it visible later.
// The town must not be null, and null comes back if creation fails.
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
} // namespace

UIEquipShop::UIEquipShop() = default;

UIEquipShop::~UIEquipShop()
{
    if (m_pPreview)
        m_pPreview->Release();
    ReleaseItemPool();
    // The overlays live in the town scene and may outlast the shop.
    TownScene* town = Cloud::MapData::GetTownScene();
    // An overlay may by now serve a different shop, so the link is cleared only where it still
    // points at this one. Without the clearing, the overlay would keep a pointer to a destroyed
    // window.
    if (auto* gun = FindOverlay<GunShopHelpPopupUI>(town); gun && gun->GetShop() == this)
        gun->InitWith(nullptr);
    if (auto* grenade = FindOverlay<GrenadeShopHelpPopupUI>(town); grenade && grenade->GetShop() == this)
        grenade->InitWith(nullptr);
}

// ---- Building ----

bool UIEquipShop::Initialize()
{
    // A repeated call would add second listeners, mode entries and stat widgets, so it stops here.
    // False thus also means that the window was already built.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    setTouchEnabled(true);

    // Ties a named button to a member function, passing on every touch phase, so each handler has
    // to filter for Ended itself. A name the layout lacks is skipped without an error.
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
    // Both plus buttons share one handler, and the captured tab tells it which currency was
    // touched.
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
        if (auto* button = Get<pf::Button>(kTabs[tab].button))
        {
            // OnTabButton reads the tab number back from this tag, which lets one listener body
            // serve every row of kTabs.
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

    CreateCharacter();
    CreateWeaponItem();
    CreateModeItems();
    SetUICapInsets();
    SetUIPosition();

    if (auto* stats = Get<pf::SceneNode>("StatLayout"))
    {
        const pf::Extent2 size = stats->getContentSize();
        // Both stat widgets are centred on the same spot with the same order, so they cover each
        // other whenever both are visible. Their tags tell them apart among the panel's children.
        const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
        m_pGunStat = GunStatWidget::create(size, GunStatWidget::GUN_STAT_CUBE);
        if (m_pGunStat)
        {
            m_pGunStat->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            m_pGunStat->setPosition(middle);
            stats->addChild(m_pGunStat, 100, kGunStatTag);
        }
        m_pGrenadeStat = GrenadeStatWidget::create(size);
        if (m_pGrenadeStat)
        {
            m_pGrenadeStat->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            m_pGrenadeStat->setPosition(middle);
            stats->addChild(m_pGrenadeStat, 100, kGrenadeStatTag);
        }
    }

    if (TownScene* town = Cloud::MapData::GetTownScene())
    {
        if (!FindOverlay<GunShopHelpPopupUI>(town))
            AddOverlay<GunShopHelpPopupUI>(town, this);
        if (!FindOverlay<GrenadeShopHelpPopupUI>(town))
            AddOverlay<GrenadeShopHelpPopupUI>(town, this);
    }
    m_bInitialized = true;
    return true;
}

void UIEquipShop::CreateModeItems()
{
    auto* list = Get<pf::ListView>("ModeList");
    auto* background = Get<pf::SceneNode>("ModeBackground");
    if (!list || !background)
        return;
    const pf::Extent2 full = background->getContentSize();
    const pf::Extent2 size(full.width * 0.5f, full.height * 0.5f);
    // The loop relies on kModeAll and kModeOwn being consecutive numbers. Each mode doubles as the
    // button's tag, checked in OnModeButton, and as the offset from kModeText that picks its
    // caption.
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
            // The plate is built at twice the entry's size and then halved: for an entry of 100 by
            // 40 it is 200 by 80 and covers 100 by 40 again, with its 15-unit border drawn as 7.5.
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
                // The label inherits the plate's scale of 0.5, so 2.0 brings it back to its
                // nominal size. For the same reason its position is given in the plate's unscaled
                // units, where an offset of 2 shows as 1.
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
    if (auto* type = Get<pf::NineSliceImage>("TypeBackground"))
    {
        type->setCapInsets(pf::Rect2(15.5f, 17.5f, 129.5f, 125.5f));
        type->setContentSize(pf::Extent2(200, 35));
        Place(Get<pf::SceneNode>("TypeLabel"), type, pf::Float2(0.5f, 0.5f), pf::Float2(0, 2),
              pf::Float2(0.5f, 0.5f));
    }
    const pf::Rect2 equip(12, 12, 56, 56);
    InsetsAtHalf(Get<pf::NineSliceImage>("EquipBackground"), equip, pf::Extent2(296, 84));
    InsetsAtHalf(Get<pf::NineSliceImage>("ShadingIcon"), equip, pf::Extent2(296, 84));
    InsetsAtHalf(Get<pf::NineSliceImage>("OptionBackground"), pf::Rect2(15, 15, 70, 70),
                 pf::Extent2(240, 80));
}

void UIEquipShop::SetUIPosition()
{
    auto* itemBack = Get<pf::SceneNode>("ItemBackground");
    auto* listBack = Get<pf::SceneNode>("ListBackground");
    auto* charLayout = Get<pf::SceneNode>("CharLayout");
    const float visible = pf::Stage::Get().getVisibleSize().width;
    // The width left over by the three panels is split into twelve shares, and each gap beside the
    // list takes two. With 1280 visible and panels totalling 1040, g is 240 / 12 = 20 and each gap
    // is 40. If the panels are wider than the screen, g turns negative and they overlap.
    const float g = (visible - Width(itemBack) - Width(listBack) - Width(charLayout)) / 12.0f;
    // The list panel is the fixed point: the item panel goes to its right and the hero panel to
    // its left, with top edges level. Both must be in place before the widgets below, which are
    // positioned from them.
    Place(itemBack, listBack, pf::Float2(1, 1), pf::Float2(2 * g, 0), pf::Float2(0, 1));
    Place(charLayout, listBack, pf::Float2(0, 1), pf::Float2(-2 * g, 0), pf::Float2(1, 1));
    Place(Get<pf::SceneNode>("GrenadeInfo"), charLayout, pf::Float2(0.5f, 0), pf::Float2(0, -40),
          pf::Float2(0.5f, 1));
    Place(Get<pf::SceneNode>("GrenadeBackground"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, -10),
          pf::Float2(0.5f, 1));
    auto* buy = Get<pf::SceneNode>("ItemBuyButton");
    // The buy and equip buttons get the same anchor on the item panel and so share one place. The
    // option button, grenade count and unlimited icon are then stacked on the buy button, so it
    // has to be placed first.
    Place(buy, itemBack, pf::Float2(0.5f, 0), pf::Float2(0, 10), pf::Float2(0.5f, 0));
    Place(Get<pf::SceneNode>("ItemEquipButton"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, 10),
          pf::Float2(0.5f, 0));
    Place(Get<pf::SceneNode>("OptionButton"), buy, pf::Float2(0.5f, 1), pf::Float2(0, 5),
          pf::Float2(0.5f, 0));
    auto* count = Get<pf::SceneNode>("GrenadeCount");
    Place(count, buy, pf::Float2(0.5f, 1), pf::Float2(0, 8), pf::Float2(0.5f, 0));
    Place(Get<pf::SceneNode>("UnLimitedIcon"), buy, pf::Float2(0.5f, 1), pf::Float2::ZERO,
          pf::Float2(0.5f, 0));
    // Minus and plus flank the count, 20 away from its left and right edges, and therefore follow
    // the count's own placement.
    Place(Get<pf::SceneNode>("GrenadeMinusButton"), count, pf::Float2(0, 0.5f), pf::Float2(-20, 0),
          pf::Float2(1, 0.5f));
    Place(Get<pf::SceneNode>("GrenadePlusButton"), count, pf::Float2(1, 0.5f), pf::Float2(20, 0),
          pf::Float2(0, 0.5f));
}

// ---- Opening, refreshing and closing ----

void UIEquipShop::Refresh()
{
    // Opening always starts from the first tab with the hero's recorded main weapon selected,
    // whatever was being looked at before. The steps up to the clan check need only local data.
    const std::uint8_t hero = SelectedHero();
    // Without the local player's record the preview starts in the first team's colours.
    const UserInfor* me = UserInfoManager::MyClient;
    m_byColor = me != nullptr && IsHero(hero) && me->btCharTeam[hero] == 1 ? 1 : 0;

    // Must run before the tab is reset, because it needs the old number to take the highlight off
    // the right background.
    OffSelectBackground(m_byCurrentTab);
    m_byCurrentTab = 0;
    m_byGrenadeUnits = 1;
    RefreshListView();

    const GameRecord* record = HeroRecord(hero);
    m_bySelectedNumber = record ? record->btWeapon1 : 0;
    // The 0 is the item type of the first tab, matching the tab set above. A hero without a record
    // looks up number 0.
    m_pSelectedItem = ReferenceManager::Item.GetItemByNumType(m_bySelectedNumber, 0);
    m_pEquippedItem = m_pSelectedItem;

    OnSelectBackground(0);
    RefreshTabLabel();
    UpdateChar(hero);
    if (m_pPreview)
        m_pPreview->setRotation3D(pf::Float3(0, 0, 0));
    SetWidgetVisible("ModeList", false);

    const unsigned int clan = Common::GetMyClientData()->stGuild.uGuildNo;
    if (clan != 0)
    {
        // The rest waits for the clan's unlock list (RefreshReqClanInfo).
        if (TownScene* town = Cloud::MapData::GetTownScene())
            town->ShowLoadingPopup();
        SystemPacketSend::ClanRequestUnlockItemList(clan);
        return;
    }
    // A player without a clan has no unlock list to request, so the slots, stats, wallet and
    // scroll position are filled at once.
    RefreshReqClanInfo();
}

void UIEquipShop::RefreshReqClanInfo()
{
    ResetInvenSlotByMode();
    ResetInvenStat();
    RefreshUserWallet();
    RefreshListScroll();
}

void UIEquipShop::Show(bool refresh)
{
    // Until the item cells are ready the call is dropped entirely: the window stays closed and the
    // lobby HUD stays as it is. Nothing here remembers the request, so the caller has to ask
    // again.
    if (!m_bCellsReady)
        return;
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    if (town && mediator)
    {
        if (Common::RedDotGuide::IsInState(Common::RedDotGuide::EQUIP_BUTTON))
            UIEvent::Notify(town, mediator, GuideEvent::EquipShopVisited, {});
        // Hide brings the HUD back through ShowHUD, so the two calls have to stay paired.
        mediator->Hide(Tag::UILobbyHUD);
    }
    IUserInterface::Show(refresh);
}

void UIEquipShop::Hide()
{
    // A window that is not on screen did not take the HUD away and has no edits to send, so it
    // goes straight to the base class.
    if (!IsDisplayed())
    {
        IUserInterface::Hide();
        return;
    }
    // Hero and colour changes are gathered while the window is open and sent as one request on
    // closing. The hero comes from btCurrentChar; a number outside 1-28 has no record, and nothing
    // is sent.
    if (m_bChangeChar)
    {
        MyClientData* me = Common::GetMyClientData();
        if (const GameRecord* record = HeroRecord(me->btCurrentChar))
        {
            // The array has room for five costume entries, so btCostume must not hold more than
            // that, or the copy would run past the end.
            unsigned char costume[5];
            std::copy(std::begin(record->btCostume), std::end(record->btCostume), costume);
            SystemPacketSend::ReserveChangeCostume(me->btCurrentChar, m_byColor, costume);
        }
    }
    if (TownScene::mediator && Cloud::MapData::GetTownScene())
        TownScene::mediator->ShowHUD();
    IUserInterface::Hide();
}

void UIEquipShop::OnExitButton(pf::SceneNode*)
{
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    Sound("cancel01.ogg");
    // Closing goes through the mediator by tag instead of calling Hide on the window directly.
    TownScene::mediator->Hide(Tag::UIEquipShop);
}

// ---- Tabs and modes ----

void UIEquipShop::RefreshTab(std::uint8_t tab)
{
    if (tab >= kTabCount)
        return;
    Sound("check01.ogg");
    // The old tab's highlight has to go before m_byCurrentTab changes, since the old number is
    // lost afterwards.
    OffSelectBackground(m_byCurrentTab);
    m_byCurrentTab = tab;
    Cloud::GUIData::SetSelectedEquipIndex(tab);
    OnSelectBackground(tab);
    RefreshTabLabel();

    // Loads the recorded item for the new tab. The equipped item, stats and preview below are all
    // derived from this selection, so it has to come first.
    GetEquipItemData();
    RefreshListView();
    m_pEquippedItem = m_pSelectedItem;

    ResetInvenSlotByMode();
    RefreshListScroll();
    ResetInvenStat();
    UpdateChar(SelectedHero());

    // OnModeListButton is a toggle, so it closes the list only if the list is open; without the
    // visibility test, changing tabs would open a closed list. It also plays its own sound.
    if (auto* modes = Get<pf::SceneNode>("ModeList"); modes && modes->isVisible())
        OnModeListButton(nullptr, TouchType::Ended);
}

void UIEquipShop::OnTabButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    const int tab = sender->getTag();
    // Touching the current tab again is ignored, which keeps the player's selection and avoids a
    // rebuild. The range test also protects the narrowing cast.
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
    const int mode = sender->getTag();
    if (mode != kModeAll && mode != kModeOwn)
        return;
    Sound("check01.ogg");
    // Goes back to the item stored in the hero's record, dropping one that was merely selected.
    // The slots and stats are then rebuilt around it in the new mode.
    GetEquipItemData();
    m_byMode = static_cast<std::uint8_t>(mode);
    ResetInvenSlotByMode();
    ResetInvenStat();
    // Number 0 means that nothing is recorded for this tab, so the preview is left as it is.
    if (m_bySelectedNumber != 0 && m_pPreview)
        m_pPreview->Equip(m_pSelectedItem);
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
    const GameRecord* record = HeroRecord(SelectedHero());
    std::uint8_t number = 0;
    if (record)
    {
        switch (m_byCurrentTab)
        {
        case 0:
            number = record->btWeapon1;
            break;
        case 1:
            number = record->btWeapon2;
            break;
        case 5:
            number = record->btThrow;
            break;
        default:
            // The remaining tabs are costume parts, and CostumeSlot translates the tab number into
            // an index of btCostume. A negative slot leaves the number at 0, the same result as
            // having no record.
            if (const int slot = UtilItem::CostumeSlot(m_byCurrentTab); slot >= 0)
                number = record->btCostume[slot];
            break;
        }
    }
    m_bySelectedNumber = number;
    m_pSelectedItem = ReferenceManager::Item.GetItemByNumType(number, m_byCurrentTab);
    // For items of another type m_pGrenadeData keeps its earlier value, so check the selected
    // item's type before relying on it.
    if (m_pSelectedItem && m_pSelectedItem->m_byItemType == 5)
        m_pGrenadeData = ReferenceManager::Item.Grenades().GetData(m_pSelectedItem->m_nItemNumber);
}

void UIEquipShop::OnSelectBackground(std::uint8_t tab)
{
    if (tab < kTabCount)
        if (auto* background = Get<pf::SceneNode>(kTabs[tab].background))
            background->setColor(kTabHighlight);
}

void UIEquipShop::OffSelectBackground(std::uint8_t tab)
{
    if (tab < kTabCount)
        if (auto* background = Get<pf::SceneNode>(kTabs[tab].background))
            background->setColor(kTabNormal);
}

void UIEquipShop::RefreshTabLabel()
{
    if (m_byCurrentTab < kTabCount)
        SetText(Get<pf::Label>("TypeLabel"), kTabs[m_byCurrentTab].label);
}

void UIEquipShop::SetWidgetVisible(const std::string& name, bool visible) const
{
    if (auto* node = Get<pf::SceneNode>(name))
        node->setVisible(visible);
}

// ---- Hero change, wallet, help ----

void UIEquipShop::OnChangeCharacterButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended || !TownScene::mediator)
        return;
    // The chosen hero passed to the callback is ignored because Refresh reads the selection from
    // GUIData itself. Refresh also returns to the first tab and rereads the colour before the
    // change is marked for Hide.
    TownScene::mediator->ShowCharacterChangePopup(
        [this](std::uint8_t)
        {
            Refresh();
            SetChangeCharState(true);
        },
        true);
}

void UIEquipShop::RefreshUserWallet() const
{
    const MyClientData* me = Common::GetMyClientData();
    SetText(Get<pf::Label>("GoldLabel"), Decimal(me->iGold));
    SetText(Get<pf::Label>("DiaLabel"), Decimal(me->iDia));
    // Stars are not stored as a balance but as earned minus spent: 500 earned and 120 spent shows
    // 380. Widening before the subtraction keeps the difference from overflowing the narrower
    // type.
    SetText(Get<pf::Label>("StarLabel"),
            Decimal(static_cast<long long>(me->iLeaguePointEarn) - me->iLeaguePointSpend));
    // Uses the same test that decides in Initialize whether the event background is visible, so
    // the label is filled while the currency's event is available.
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
    // Help exists for the two weapon tabs and the grenade tab; on the others the overlay stays
    // null and the button does nothing. An overlay the town does not have yet is created on
    // demand.
    if (m_byCurrentTab == 0 || m_byCurrentTab == 1)
    {
        overlay = FindOverlay<GunShopHelpPopupUI>(town);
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
        overlay->openUISelf(town, -1, kHelpZOrder);
    }
}

// ---- Hero preview ----

void UIEquipShop::CreateCharacter()
{
    auto* panel = Get<pf::SceneNode>("CharLayout");
    if (!panel)
        return;
    const pf::Extent2 size = panel->getContentSize();
    m_pPreviewTexture =
        pf::OffscreenCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height * 0.7f),
                                    pf::PixelFormat::RGBA8888, pf::DepthStencilFormat::Depth24Stencil8);
    // Without the canvas there is no preview and m_pPreview stays unset, yet the drag area and
    // name label are still added. That is why the other methods test m_pPreview before using it.
    if (m_pPreviewTexture)
    {
        m_pPreviewTexture->setAutoDraw(true);
        m_pPreviewTexture->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        m_pPreviewTexture->setClearColor(pf::RgbaF(0, 0, 0, 0));
        m_pPreviewTexture->setClearDepth(1.0f);
        m_pPreviewTexture->setKeepMatrix(true);
        m_pPreviewTexture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        m_pPreviewTexture->setPosition(pf::Float2(size.width * 0.5f, 0.0f));
        panel->addChild(m_pPreviewTexture, 1);

        const std::uint8_t hero = SelectedHero();
        // With no valid selection the preview is still created, using kNoHero, so that UpdateChar
        // can switch it to a hero later.
        m_pPreview = PreviewCharacter::create(IsHero(hero) ? hero : PreviewCharacter::kNoHero);
        if (m_pPreview)
        {
            m_pPreview->setScale(10.0f);
            m_pPreview->setRotation3D(pf::Float3(0, 0, 0));
            m_pPreviewTexture->addChild(m_pPreview);
            m_pPreview->MakeMannequinWith(HeroRecord(hero), true);
        }
        m_pPreviewTexture->setCameraMask(1, true);
    }

    // This button is given no image; it is a 200 by 200 touch area in the middle of the panel that
    // feeds drags to OnCharacterRotateTouch.
    pf::Button* drag = pf::Button::create();
    drag->setScale9Enabled(true);
    drag->setContentSize(pf::Extent2(200, 200));
    drag->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    drag->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    drag->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                { OnCharacterRotateTouch(sender, type); });
    panel->addChild(drag);

    const std::uint8_t hero = SelectedHero();
    if (pf::Label* name =
            pf::Label::createWithTTF(ReferenceManager::Character.GetCharName(hero), kNameFont, 24.0f))
    {
        name->enableOutline(pf::Rgba8::BLACK, 1);
        name->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
        name->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        name->setPosition(pf::Float2(size.width * 0.5f, -10.0f));
        panel->addChild(name);
        // Registering the label under a name lets UpdateChar find it through Get and change the
        // text when the hero changes.
        Register("CharacterNameLabel", name);
    }
}

void UIEquipShop::OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type)
{
    auto* widget = dynamic_cast<pf::Widget*>(sender);
    if (!widget)
        return;
    if (type == TouchType::Began)
    {
        m_fDragX = widget->getTouchBeganPosition().x;
    }
    else if (type == TouchType::Moved && m_pPreview)
    {
        const float x = widget->getTouchMovePosition().x;
        // Adds the finger's travel since the last event to the turn around y. Starting at 100 and
        // moving to 130 adds 30; a further move to 135 adds 5, because m_fDragX was advanced to
        // 130. Without that update the whole distance would be added again on each move.
        m_pPreview->setRotation3D(pf::Float3(0, m_pPreview->getRotation3D().y + (x - m_fDragX), 0));
        m_fDragX = x;
    }
}

void UIEquipShop::UpdateChar(std::uint8_t hero)
{
    // A number outside 1-28 is logged and leaves preview and name untouched, so the previous hero
    // stays on view.
    if (!IsHero(hero))
    {
        AssertLog::Line(kSource, "UpdateChar", __LINE__);
        return;
    }
    if (m_pPreview)
    {
        m_pPreview->ChangeCharacter(hero);
        m_pPreview->ChangeColor(m_byColor);
    }
    if (IsRegistered("CharacterNameLabel"))
        SetText(Get<pf::Label>("CharacterNameLabel"), ReferenceManager::Character.GetCharName(hero));
    if (!m_pPreview)
        return;
    // The recorded outfit goes on first and the selected item is put over it at the end, so an
    // item being tried out shows in place of the recorded one.
    m_pPreview->MakeMannequinWith(HeroRecord(hero), true);
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(m_bySelectedNumber, m_byCurrentTab);
    if (!item)
        return;
    // A league costume made for another hero stays off this one.
    const StLeagueCostumeData* league = ReferenceManager::Item.LeagueCostumes().GetData(item->m_nKey);
    // Items that have no league entry pass this test and are worn by any hero; a league entry must
    // name this hero.
    if (league && league->GetHero() != hero)
        return;
    m_pPreview->Equip(item);
}

void UIEquipShop::OnChangeColorButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    // Flips between the two colours: 1 - 0 gives 1 and 1 - 1 gives 0, so m_byColor must hold
    // nothing but 0 or 1.
    m_byColor = static_cast<std::uint8_t>(1 - m_byColor);
    if (m_pPreview)
        m_pPreview->ChangeColor(m_byColor);
    // The new colour shows in the preview at once but is not sent from here; Hide sends m_byColor
    // along with the costume.
    SetChangeCharState(true);
}
