// The clan equipment shop's own steps: building, opening and closing, tabs, the hero and colour
// changes, the wallet and the hero preview.
#include "UI/Town/UIClanEquipShop.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Clan/GuildRecord.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Town/GrenadeStatWidget.h"
#include "UI/Town/GunStatWidget.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
using Tag = UITag::Town;

// File name handed to the assert log by UpdateChar.
constexpr const char* kSource = "jni/../../../Classes/UI/Town/UIClanEquipShop.cpp";
constexpr int kHeroCount = 28;
constexpr const char* kNameFont = "fonts/NotoSans-Black.ttf";

// Widget names and title of one tab. The row's index is the tab number, used as the button's tag
// and as m_byCurrentType.
struct TabRow
{
    const char* button;
    const char* background;
    const char* label;
};
// The order matters: other methods test the numbers directly, with 0 and 1 as guns, 2 to 4 as
// costumes and 5 as grenades. Moving a row means changing RefreshListView and OnResetCostumeButton
// too.
constexpr TabRow kTabs[UIClanEquipShop::kTabCount] = {
    {"RifleButton", "RifleBack", "WEAPON"},    {"PistolButton", "PistolBack", "SECONDARY W."},
    {"HeadButton", "HeadBack", "FACE"},        {"BodyButton", "BodyBack", "BODY"},
    {"BackCostumeButton", "BackBack", "BACK"}, {"GrenadeButton", "GrenadeBack", "GRENADE"},
};
const pf::Rgb8 kTabSelected{182, 198, 232};
const pf::Rgb8 kTabPlain{210, 222, 246};

bool IsHero(int hero)
{
    return hero >= 1 && hero <= kHeroCount;
}

std::uint8_t SelectedHero()
{
    return Cloud::GUIData::GetSelectedCharacterIndex();
}

GameRecord* HeroRecord(int hero)
{
    // Heroes count from 1 and records from 0, so hero 5 is stRecord[4]. A number outside 1 to 28
    // gives null, which callers have to expect.
    return IsHero(hero) ? &Common::GetMyClientData()->stRecord[hero - 1] : nullptr;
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

// Does nothing when either node is missing, so callers can pass widget lookups straight in.
void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    if (node && base)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

float Width(const pf::SceneNode* node)
{
    // A missing panel counts as zero width, which lets SetUIPosition share out the space among
    // those present.
    return node ? node->getBoundingBox().size.width : 0.0f;
}

void InsetsAtSize(pf::NineSliceImage* image, const pf::Rect2& insets, const pf::Extent2& size)
{
    if (!image)
        return;
    image->setCapInsets(insets);
    image->setContentSize(size);
}
} // namespace

UIClanEquipShop::UIClanEquipShop() = default;

UIClanEquipShop::~UIClanEquipShop()
{
    // The pointer is null when CreateCharacter found no panel or could not make the canvas or the
    // preview.
    if (m_pPreview)
        m_pPreview->Release();
}

// ---- Building ----

bool UIClanEquipShop::Initialize()
{
    if (m_bInitialized)
        return false;
    setContentSize(pf::Stage::Get().getVisibleSize());
    setTouchEnabled(true);
    for (const TabRow& tab : kTabs)
        if (auto* background = Get<pf::SceneNode>(tab.background))
            background->setTag(1);

    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode* sender) { OnExitButton(sender); });
    // Wraps a member function as a touch listener. A button absent from the layout is skipped
    // without an error.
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
            // OnTabButton learns which tab was tapped from this tag alone.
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

    CreateCharacter();
    SetUICapInsets();
    SetUIPosition();

    if (auto* stats = Get<pf::SceneNode>("StatLayout"))
    {
        const pf::Extent2 size = stats->getContentSize();
        const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
        // Both stat widgets are centred on the same spot. RefreshListView keeps them from showing
        // together: guns on tabs 0 and 1, grenades on tab 5, neither on the costume tabs.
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
    m_bInitialized = true;
    return true;
}

void UIClanEquipShop::SetUICapInsets()
{
    if (auto* type = Get<pf::NineSliceImage>("TypeBackground"))
    {
        InsetsAtSize(type, pf::Rect2(15.5f, 17.5f, 129.5f, 125.5f), pf::Extent2(200, 35));
        Place(Get<pf::SceneNode>("TypeLabel"), type, pf::Float2(0.5f, 0.5f), pf::Float2(0, 2),
              pf::Float2(0.5f, 0.5f));
    }
    InsetsAtSize(Get<pf::NineSliceImage>("ClanGoldBackground"), pf::Rect2(15, 15, 42, 42),
                 pf::Extent2(160, 50));
    InsetsAtSize(Get<pf::NineSliceImage>("BuyBackground"), pf::Rect2(30, 30, 20, 20), pf::Extent2(370, 105));
}

void UIClanEquipShop::SetUIPosition()
{
    auto* itemBack = Get<pf::SceneNode>("ItemBackground");
    auto* listBack = Get<pf::SceneNode>("ListBackground");
    auto* charLayout = Get<pf::SceneNode>("CharLayout");
    const float visible = pf::Stage::Get().getVisibleSize().width;
    // One twelfth of the width the three panels leave free. With 1280 visible and panels of 300,
    // 515 and 225, 240 is left and g is 20, so the item and hero panels each stand 2g, or 40, away
    // from the list. Panels wider than the screen make g negative and the gaps become overlaps.
    const float g = (visible - Width(itemBack) - Width(listBack) - Width(charLayout)) / 12.0f;
    Place(itemBack, listBack, pf::Float2(1, 1), pf::Float2(2 * g, 0), pf::Float2(0, 1));
    Place(charLayout, listBack, pf::Float2(0, 1), pf::Float2(-2 * g, 0), pf::Float2(1, 1));
    Place(Get<pf::SceneNode>("ItemBuyButton"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, 10),
          pf::Float2(0.5f, 0));
}

// ---- Opening, refreshing and closing ----

GuildRecord* UIClanEquipShop::GetClanRecord() const
{
    // The clan is kept as a number and looked up at each use, so no record pointer is held between
    // calls. Zero means no clan and skips the lookup.
    return m_uClanNo != 0 ? GuildMgr::getInstance()->findGuildRecord(m_uClanNo) : nullptr;
}

// Starts the shop over for the selected hero: colour, selection, clan and rights are read again
// and the first tab is opened. It runs again when another hero is picked, so a selection or tab
// from before does not survive that.
void UIClanEquipShop::Refresh()
{
    const std::uint8_t hero = SelectedHero();
    const UserInfor* me = UserInfoManager::MyClient;
    // Colour is 1 only if the hero's team is 1; another team, no client data or a hero out of
    // range gives 0. btCharTeam is indexed by the hero number itself, unlike stRecord, which takes
    // the number minus one.
    m_byColor = me != nullptr && IsHero(hero) && me->btCharTeam[hero] == 1 ? 1 : 0;
    m_pSelectedItem = nullptr;
    m_bySelectedNumber = 0;
    if (m_pPreview)
        m_pPreview->setRotation3D(pf::Float3(0, 0, 0));

    const GuildRecord* record = GuildMgr::getInstance()->GetCurrentGuild();
    m_uClanNo = record ? record->uGuildNo : 0;
    const MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    // True only when the clan shown is the player's own and the player's grade is 1 or 2. The
    // non-zero test matters because two unset clan numbers would otherwise match as 0 == 0.
    m_bMayUnlock = record != nullptr && record->uGuildNo != 0 && record->uGuildNo == own.uGuildNo &&
                   (own.btGrade == 2 || own.btGrade == 1);
    SetWidgetVisible("ClanGoldBackground", m_bMayUnlock);
    // Has to follow the assignment of m_uClanNo, through which the wallet finds its clan record.
    RefreshUserWallet();

    // The old tab is unpainted while m_byCurrentType still names it. Setting the type to 0 first
    // would leave the old tab highlighted beside the first one.
    OffSelectBackground(m_byCurrentType);
    m_byCurrentType = 0;
    RefreshListView();
    OnSelectBackground(0);
    RefreshTabLabel();

    // Uses m_byColor, so the colour must already have been worked out for this hero.
    UpdateChar(hero);
    RefreshWeaponItem();
    ResetInvenStat();
}

void UIClanEquipShop::Show(bool refresh)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    if (town && mediator)
    {
        // The visit is reported only while the red-dot guide is at its equip button state.
        if (Common::RedDotGuide::IsInState(Common::RedDotGuide::EQUIP_BUTTON))
            UIEvent::Notify(town, mediator, GuideEvent::EquipShopVisited, {});
        // The lobby HUD gives way to the shop here; Hide asks the mediator to show the HUD again.
        mediator->Hide(Tag::UILobbyHUD);
    }
    IUserInterface::Show(refresh);
}

void UIClanEquipShop::Hide()
{
    // When the shop is not on screen only the base runs: no costume is sent and the HUD is left
    // alone.
    if (!IsDisplayed())
    {
        IUserInterface::Hide();
        return;
    }
    // One request carries the hero, colour and costume as they stand at closing, so after several
    // colour taps the last colour is the one sent.
    if (m_bChangeChar)
    {
        MyClientData* me = Common::GetMyClientData();
        if (const GameRecord* record = HeroRecord(me->btCurrentChar))
        {
            // Sized for the record's costume array. std::copy does not check the target, so this
            // buffer must grow if btCostume does.
            unsigned char costume[5];
            std::copy(std::begin(record->btCostume), std::end(record->btCostume), costume);
            SystemPacketSend::ReserveChangeCostume(me->btCurrentChar, m_byColor, costume);
        }
    }
    if (TownScene::mediator && Cloud::MapData::GetTownScene())
        TownScene::mediator->ShowHUD();
    IUserInterface::Hide();
}

void UIClanEquipShop::OnExitButton(pf::SceneNode*)
{
    if (!Cloud::MapData::GetTownScene() || !TownScene::mediator)
        return;
    Sound("cancel01.ogg");
    // Closes by tag through the mediator instead of calling Hide directly. Without a town or
    // mediator the tap does nothing, not even a sound.
    TownScene::mediator->Hide(Tag::UIClanEquipShop);
}

// ---- Tabs ----

void UIClanEquipShop::OnTabButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    const int tab = sender->getTag();
    // Tapping the open tab again is ignored, so the selected item is kept.
    if (tab == m_byCurrentType || tab < 0 || tab >= kTabCount)
        return;
    // The arrow is cleared from the old cell before the tab and its list change.
    SetVisibleArrowIcon(m_pSelectedCell, false);
    RefreshTab(static_cast<std::uint8_t>(tab));
}

void UIClanEquipShop::RefreshTab(std::uint8_t type)
{
    if (type >= kTabCount)
        return;
    Sound("check01.ogg");
    // Same order as in Refresh: unpaint with the old number, then store the new one. The title,
    // list and item panel steps below work from m_byCurrentType or the cleared selection, so they
    // come after.
    OffSelectBackground(m_byCurrentType);
    m_byCurrentType = type;
    Cloud::GUIData::SetSelectedEquipIndex(type);
    OnSelectBackground(type);
    RefreshTabLabel();
    RefreshListView();
    m_pSelectedItem = nullptr;
    m_bySelectedNumber = 0;
    RefreshWeaponItem();
    ResetInvenStat();
    // Rebuilds the hero from the record, so an item tried on in the previous tab does not stay on
    // the preview.
    UpdateChar(SelectedHero());
}

void UIClanEquipShop::RefreshListView()
{
    auto* listBack = Get<pf::SceneNode>("ListBackground");
    auto* backLayer = Get<pf::SceneNode>("BackLayer");
    const bool costume = m_byCurrentType >= 2 && m_byCurrentType <= 4;
    if (listBack)
    {
        // Costume tabs get a panel 100 taller, with its centre 50 lower. Half the height plus the
        // offset is 195 - 70 = 125 or 145 - 20 = 125, so the top edge stays put and the panel
        // grows downwards. Changing one number means changing its partner.
        listBack->setContentSize(pf::Extent2(515, costume ? 390.0f : 290.0f));
        Place(listBack, backLayer, pf::Float2(0.5f, 0.5f), pf::Float2(0, costume ? -70.0f : -20.0f),
              pf::Float2(0.5f, 0.5f));
    }
    if (m_pItemListView)
    {
        // The list is 50 shorter than its panel in both layouts. It is placed after the panel has
        // been sized and moved, because its position is worked out from the panel.
        m_pItemListView->setContentSize(pf::Extent2(490, costume ? 340.0f : 240.0f));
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
        if (auto* background = Get<pf::SceneNode>(kTabs[type].background))
            background->setColor(kTabSelected);
}

void UIClanEquipShop::OffSelectBackground(std::uint8_t type)
{
    if (type < kTabCount)
        if (auto* background = Get<pf::SceneNode>(kTabs[type].background))
            background->setColor(kTabPlain);
}

void UIClanEquipShop::RefreshTabLabel()
{
    if (m_byCurrentType < kTabCount)
        SetText(Get<pf::Label>("TypeLabel"), kTabs[m_byCurrentType].label);
}

void UIClanEquipShop::RefreshUserWallet() const
{
    // No record reads as an empty purse.
    const GuildRecord* record = GetClanRecord();
    // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes are enough.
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
    if (type != TouchType::Ended || !TownScene::mediator)
        return;
    // The picker stores the new hero before it calls back, so Refresh already reads that hero. The
    // callback holds a plain this, so the shop has to outlive the open picker.
    TownScene::mediator->ShowCharacterChangePopup(
        [this](std::uint8_t)
        {
            Refresh();
            SetChangeCharState(true);
        },
        true);
}

void UIClanEquipShop::OnChangeColorButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    // Swaps 0 and 1. It relies on the colour being one of these, as Refresh sets it; a 2 would
    // wrap round to 255.
    m_byColor = static_cast<std::uint8_t>(1 - m_byColor);
    if (m_pPreview)
        m_pPreview->ChangeColor(m_byColor);
    SetChangeCharState(true);
}

void UIClanEquipShop::OnResetCostumeButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    Sound("check01.ogg");
    // With nothing selected there is nothing to take off, and the tap only makes its sound.
    if (!m_pSelectedItem)
        return;
    const std::uint8_t hero = SelectedHero();
    const GameRecord* record = HeroRecord(hero);
    // Finds the number the hero's record has equipped for this tab. It stays 0 when there is no
    // record or the tab has no costume slot.
    int worn = 0;
    if (record)
    {
        switch (m_byCurrentType)
        {
        case 0:
            worn = record->btWeapon1;
            break;
        case 1:
            worn = record->btWeapon2;
            break;
        case 5:
            worn = record->btThrow;
            break;
        default:
            // A negative slot means the tab has none, and it must not be used as an index.
            if (const int slot = UtilItem::CostumeSlot(m_byCurrentType); slot >= 0)
                worn = record->btCostume[slot];
            break;
        }
    }
    // If the selected item is the one already equipped, the preview is left as it is. With 3
    // equipped and 7 selected, the code goes on and UpdateChar dresses the hero from the record
    // again.
    if (m_bySelectedNumber == worn)
        return;
    ResetInvenStat();
    UpdateChar(hero);
}

// ---- Hero preview ----

void UIClanEquipShop::CreateCharacter()
{
    auto* panel = Get<pf::SceneNode>("CharLayout");
    if (!panel)
        return;
    const pf::Extent2 size = panel->getContentSize();
    const std::uint8_t hero = SelectedHero();
    // The hero is drawn into a canvas as wide as the panel and 70% of its height: a 300 by 400
    // panel gives 300 by 280.
    m_pPreviewTexture =
        pf::OffscreenCanvas::create(static_cast<int>(size.width), static_cast<int>(size.height * 0.7f),
                                    pf::PixelFormat::RGBA8888, pf::DepthStencilFormat::Depth24Stencil8);
    if (m_pPreviewTexture)
    {
        m_pPreviewTexture->setAutoDraw(true);
        m_pPreviewTexture->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        // Zero alpha leaves the area around the hero transparent, so the panel shows behind it.
        m_pPreviewTexture->setClearColor(pf::RgbaF(0, 0, 0, 0));
        m_pPreviewTexture->setClearDepth(1.0f);
        m_pPreviewTexture->setKeepMatrix(true);
        m_pPreviewTexture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        m_pPreviewTexture->setPosition(pf::Float2(size.width * 0.5f, 0.0f));
        panel->addChild(m_pPreviewTexture, 1);
        // A selected number outside 1 to 28 still gets a preview object, made with kNoHero, so a
        // later UpdateChar has something to change.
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

    // A button given no textures, laid over the panel's centre to catch drags. Only touches that
    // begin inside its 200 by 200 area turn the hero.
    pf::Button* drag = pf::Button::create();
    drag->setScale9Enabled(true);
    drag->setContentSize(pf::Extent2(200, 200));
    drag->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    drag->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    drag->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                { OnCharacterRotateTouch(sender, type); });
    panel->addChild(drag);

    if (pf::Label* name =
            pf::Label::createWithTTF(ReferenceManager::Character.GetCharName(hero), kNameFont, 24.0f))
    {
        name->enableOutline(pf::Rgba8::BLACK, 1);
        name->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        name->setPosition(pf::Float2(size.width * 0.5f, -10.0f));
        panel->addChild(name);
        // Makes the label reachable by name for UpdateChar, which asks IsRegistered first because
        // the label may not have been created.
        Register("CharacterNameLabel", name);
    }
}

void UIClanEquipShop::OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type)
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
        // Turns the hero one degree for each unit the finger moved since the last event. Starting
        // at 100, a move to 130 adds 30 and a move on to 125 takes off 5, so the hero ends 25
        // degrees round. Without storing x each time, the same distance would be added again at
        // every event.
        m_pPreview->setRotation3D(pf::Float3(0, m_pPreview->getRotation3D().y + (x - m_fDragX), 0));
        m_fDragX = x;
    }
}

void UIClanEquipShop::UpdateChar(std::uint8_t hero)
{
    // A bad number is logged and the preview, colour and name stay as they were. Past this check
    // HeroRecord cannot return null.
    if (!IsHero(hero))
    {
        AssertLog::Line(kSource, "UpdateChar", __LINE__);
        return;
    }
    if (m_pPreview)
    {
        // The body is changed first, then its colour, and the record's equipment is put on last,
        // once the new hero is in place.
        m_pPreview->ChangeCharacter(hero);
        m_pPreview->ChangeColor(m_byColor);
    }
    if (IsRegistered("CharacterNameLabel"))
        SetText(Get<pf::Label>("CharacterNameLabel"), ReferenceManager::Character.GetCharName(hero));
    if (m_pPreview)
        m_pPreview->MakeMannequinWith(HeroRecord(hero), true);
}
