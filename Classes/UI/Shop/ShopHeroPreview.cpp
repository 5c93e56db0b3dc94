// The town shops' shared hero preview and their opening and closing.
#include "UI/Shop/ShopHeroPreview.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Shop/GrenadeStatWidget.h"
#include "UI/Shop/GunStatWidget.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <iterator>

namespace
{
// Hero numbers run from 1 to this count, so 0 is not a hero.
constexpr int kHeroCount = 28;
constexpr const char* kNameFont = "fonts/NotoSans-Black.ttf";
constexpr const char* kNameKey = "CharacterNameLabel";
} // namespace

// ---- ShopHeroPreview ----

ShopHeroPreview::~ShopHeroPreview()
{
    // Gives back this object's own reference to the model. Copying is deleted in the class, so it
    // is given back once.
    if (m_pModel)
        m_pModel->Release();
}

void ShopHeroPreview::Create(IUserInterface& window, pf::SceneNode* panel, std::uint8_t hero,
                             const Look& look)
{
    // m_pDrag doubles as the mark that Create has run. It is set even when no canvas could be
    // made, so a second call cannot replace m_pModel without releasing it.
    if (!panel || m_pDrag)
        return;
    const pf::Extent2 size = panel->getContentSize();
    // The casts drop fractions: a panel height of 401 with a share of 0.7 gives 280 rows.
    m_pCanvas = pf::OffscreenCanvas::create(
        static_cast<int>(size.width), static_cast<int>(size.height * look.canvasHeight),
        pf::PixelFormat::RGBA8888, pf::DepthStencilFormat::Depth24Stencil8);
    if (m_pCanvas)
    {
        m_pCanvas->setAutoDraw(true);
        m_pCanvas->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        // Cleared to full transparency, so the panel behind the hero stays visible around the
        // model.
        m_pCanvas->setClearColor(pf::RgbaF(0, 0, 0, 0));
        m_pCanvas->setClearDepth(1.0f);
        m_pCanvas->setKeepMatrix(true);
        m_pCanvas->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        m_pCanvas->setPosition(pf::Float2(size.width * 0.5f, 0.0f));
        panel->addChild(m_pCanvas, 1);
        // The model is made only when there is a canvas to hold it, which is why the other methods
        // test m_pModel before using it.
        m_pModel = PreviewCharacter::create(ShopWindow::IsHero(hero) ? hero : PreviewCharacter::kNoHero);
        if (m_pModel)
        {
            m_pModel->setScale(look.scale);
            m_pModel->setRotation3D(pf::Float3(0, 0, 0));
            m_pCanvas->addChild(m_pModel);
            m_pModel->MakeMannequinWith(ShopWindow::HeroRecord(hero), true);
        }
        m_pCanvas->setCameraMask(1, true);
    }

    m_pDrag = pf::Button::create();
    m_pDrag->setScale9Enabled(true);
    // A fixed size, whatever the panel measures: only touches that begin in this square at the
    // panel's centre turn the hero.
    m_pDrag->setContentSize(pf::Extent2(200, 200));
    m_pDrag->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    m_pDrag->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    // The listener captures this while the button belongs to the panel, so this object has to live
    // for as long as the button can be touched.
    m_pDrag->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                   { OnRotateTouch(sender, type); });
    panel->addChild(m_pDrag);

    // Without withName the label stays null, and SetHero and SetVisible pass over it.
    if (look.withName)
        m_pName = pf::Label::createWithTTF(ReferenceManager::Character.GetCharName(hero), kNameFont, 24.0f);
    if (m_pName)
    {
        m_pName->enableOutline(pf::Rgba8::BLACK, 1);
        if (look.nameShadow)
            m_pName->enableShadow(pf::Rgba8::BLACK, pf::Extent2(0, -2));
        m_pName->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        m_pName->setPosition(pf::Float2(size.width * 0.5f, -10.0f));
        panel->addChild(m_pName);
        window.Register(kNameKey, m_pName);
    }
}

void ShopHeroPreview::SetHero(std::uint8_t hero)
{
    if (m_pModel)
    {
        m_pModel->ChangeCharacter(hero);
        // The team is kept in m_byColor and not taken from the new hero, so it is applied again
        // after the change. A caller that wants the hero's stored team passes StoredColor to
        // SetColor.
        m_pModel->ChangeColor(m_byColor);
    }
    if (m_pName)
        m_pName->setString(ReferenceManager::Character.GetCharName(hero));
    if (m_pModel)
        m_pModel->MakeMannequinWith(ShopWindow::HeroRecord(hero), true);
}

void ShopHeroPreview::SetColor(std::uint8_t team)
{
    // Every value but 1 becomes 0, which keeps the 1 - m_byColor in FlipColor within 0 and 1. The
    // team is stored even without a model. Create does not apply it, so a team set earlier reaches
    // the model with the next SetColor or SetHero.
    m_byColor = team == 1 ? 1 : 0;
    if (m_pModel)
        m_pModel->ChangeColor(m_byColor);
}

void ShopHeroPreview::FlipColor()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    SetColor(static_cast<std::uint8_t>(1 - m_byColor));
}

void ShopHeroPreview::Equip(const StItemData* item)
{
    if (m_pModel && item)
        m_pModel->Equip(item);
}

void ShopHeroPreview::ResetRotation()
{
    if (m_pModel)
        m_pModel->setRotation3D(pf::Float3(0, 0, 0));
}

void ShopHeroPreview::OnRotateTouch(pf::SceneNode* sender, TouchType type)
{
    auto* widget = dynamic_cast<pf::Widget*>(sender);
    if (!widget)
        return;
    if (type == TouchType::Began)
    {
        m_fDragX = widget->getTouchBeganPosition().x;
    }
    else if (type == TouchType::Moved && m_pModel)
    {
        // Each move adds only the distance since the last one, so m_fDragX has to follow the
        // finger. A drag from 100 to 130 and back to 125 adds 30, then takes away 5, and leaves
        // the model turned by 25. Without the update below, the second step would add 25 on top of
        // the 30.
        const float x = widget->getTouchMovePosition().x;
        m_pModel->setRotation3D(pf::Float3(0, m_pModel->getRotation3D().y + (x - m_fDragX), 0));
        m_fDragX = x;
    }
}

void ShopHeroPreview::SetVisible(bool visible)
{
    // The casts give the list one common element type. The model needs no entry, since it is a
    // child of the canvas.
    for (pf::SceneNode* node : {static_cast<pf::SceneNode*>(m_pCanvas), static_cast<pf::SceneNode*>(m_pDrag),
                                static_cast<pf::SceneNode*>(m_pName)})
        if (node)
            node->setVisible(visible);
}

// ---- ShopWindow ----

namespace ShopWindow
{
// The position in the table is the item type, so the order must match the types in WornNumber: 0
// and 1 for the two weapons, 5 for the grenade.
const Tab kTabs[8] = {
    {"RifleButton", "RifleBack", "WEAPON"},    {"PistolButton", "PistolBack", "SECONDARY W."},
    {"HeadButton", "HeadBack", "FACE"},        {"BodyButton", "BodyBack", "BODY"},
    {"BackCostumeButton", "BackBack", "BACK"}, {"GrenadeButton", "GrenadeBack", "GRENADE"},
    {"HelmetButton", "HelmetBack", "HELMET"},  {"HairButton", "HairBack", "WIG"},
};

void TintTab(const IUserInterface& window, std::uint8_t type, const pf::Rgb8& colour)
{
    if (type < std::size(kTabs))
        if (auto* background = window.Get<pf::SceneNode>(kTabs[type].background))
            background->setColor(colour);
}

void ShowTabTitle(const IUserInterface& window, std::uint8_t type)
{
    if (type < std::size(kTabs))
        if (auto* label = window.Get<pf::Label>("TypeLabel"))
            label->setString(kTabs[type].label);
}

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
    // Records are stored from index 0: hero 1 is stRecord[0] and hero 28 is stRecord[27].
    return IsHero(hero) ? &Common::GetMyClientData()->stRecord[hero - 1] : nullptr;
}

std::uint8_t StoredColor(std::uint8_t hero)
{
    const UserInfor* me = UserInfoManager::MyClient;
    // Unlike stRecord, btCharTeam is indexed by the hero number itself. Any stored value but 1
    // counts as team 0.
    return me != nullptr && IsHero(hero) && me->btCharTeam[hero] == 1 ? 1 : 0;
}

std::uint8_t WornNumber(const GameRecord* record, std::uint8_t type)
{
    if (!record)
        return 0;
    switch (type)
    {
    case 0:
        return record->btWeapon1;
    case 1:
        return record->btWeapon2;
    case 5:
        return record->btThrow;
    default:
        // A negative slot means the type is not a costume; it must not index btCostume and yields
        // 0, the same as nothing worn.
        if (const int slot = UtilItem::CostumeSlot(type); slot >= 0)
            return record->btCostume[slot];
        return 0;
    }
}

bool HasTown()
{
    return Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
}

bool MessageOn()
{
    // When a lobby scene exists its answer is final, and a message in the town is not looked at.
    if (const LobbyScene* title = Common::GetLobbyScene())
        return title->IsMessageOn();
    return HasTown() && TownScene::mediator->IsMessageOn();
}

void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
           const pf::Float2& offset, const pf::Float2& nodeAnchor)
{
    // A layout that lacks either node is left as it is, so callers can pass the result of Get
    // without testing it.
    if (node && base)
        node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, false));
}

void SetTypeTitle(const IUserInterface& window)
{
    auto* type = window.Get<pf::NineSliceImage>("TypeBackground");
    if (!type)
        return;
    type->setCapInsets(pf::Rect2(15.5f, 17.5f, 129.5f, 125.5f));
    type->setContentSize(pf::Extent2(200, 35));
    // Comes after the resize, because the label is centred on the background's new size.
    Place(window.Get<pf::SceneNode>("TypeLabel"), type, pf::Float2(0.5f, 0.5f), pf::Float2(0, 2),
          pf::Float2(0.5f, 0.5f));
}

void PlacePanels(const IUserInterface& window)
{
    // A panel missing from the layout counts as zero width, which leaves more space for the gaps.
    auto width = [](const pf::SceneNode* node) { return node ? node->getBoundingBox().size.width : 0.0f; };
    auto* itemBack = window.Get<pf::SceneNode>("ItemBackground");
    auto* listBack = window.Get<pf::SceneNode>("ListBackground");
    auto* charLayout = window.Get<pf::SceneNode>("CharLayout");
    const float visible = pf::Stage::Get().getVisibleSize().width;
    // With 1280 visible and panels of 400, 300 and 220, 360 is free and g is 30, so each gap
    // beside the list is 60. Panels wider than the screen make g negative and overlap the list.
    const float g = (visible - width(itemBack) - width(listBack) - width(charLayout)) / 12.0f;
    Place(itemBack, listBack, pf::Float2(1, 1), pf::Float2(2 * g, 0), pf::Float2(0, 1));
    Place(charLayout, listBack, pf::Float2(0, 1), pf::Float2(-2 * g, 0), pf::Float2(1, 1));
    // Placed last because it is positioned against the item panel, which has only just been moved.
    Place(window.Get<pf::SceneNode>("ItemBuyButton"), itemBack, pf::Float2(0.5f, 0), pf::Float2(0, 10),
          pf::Float2(0.5f, 0));
}

void OpenHeroPicker(std::function<void()> chosen)
{
    if (!TownScene::mediator)
        return;
    // chosen is moved into the callback because the pick comes after this function's own parameter
    // may be gone. An empty chosen is allowed, and the picked number is not passed on. Without a
    // mediator no popup opens and chosen does not run.
    TownScene::mediator->ShowCharacterChangePopup(
        [chosen = std::move(chosen)](std::uint8_t)
        {
            if (chosen)
                chosen();
        },
        true);
}

void OnOpen()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    if (!town || !mediator)
        return;
    // The visit is reported only while the guide is waiting at the equipment button; other
    // openings just hide the HUD.
    if (Common::RedDotGuide::IsInState(Common::RedDotGuide::EQUIP_BUTTON))
        UIEvent::Notify(town, mediator, GuideEvent::EquipShopVisited, {});
    mediator->Hide(UITag::Town::UILobbyHUD);
}

void OnClose(bool previewChanged, std::uint8_t color)
{
    if (previewChanged)
    {
        MyClientData* me = Common::GetMyClientData();
        // The costume sent is the one in the player's record, not what the preview is wearing. A
        // current hero outside 1-28 has no record, and nothing is sent.
        if (const GameRecord* record = HeroRecord(me->btCurrentChar))
        {
            // The length has to match btCostume, because the copy below takes its size from the
            // record and not from this array.
            unsigned char costume[5];
            std::copy(std::begin(record->btCostume), std::end(record->btCostume), costume);
            SystemPacketSend::ReserveChangeCostume(me->btCurrentChar, color, costume);
        }
    }
    // Runs whether or not the preview changed, as OnOpen hid the HUD in either case.
    if (TownScene::mediator && Cloud::MapData::GetTownScene())
        TownScene::mediator->ShowHUD();
}

void CreateStatWidgets(pf::SceneNode* panel, GunStatWidget*& gun, GrenadeStatWidget*& grenade)
{
    // Without a panel both pointers keep their old values, so the caller should start them at
    // null. With a panel, a widget that cannot be built comes back as null.
    if (!panel)
        return;
    constexpr int kGunTag = 11;
    constexpr int kGrenadeTag = 12;
    const pf::Extent2 size = panel->getContentSize();
    const pf::Float2 middle(size.width * 0.5f, size.height * 0.5f);
    gun = GunStatWidget::create(size, GunStatWidget::GUN_STAT_CUBE);
    if (gun)
    {
        gun->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        gun->setPosition(middle);
        panel->addChild(gun, 100, kGunTag);
    }
    // Both widgets share the same place and z order and neither is hidden here, so the caller has
    // to choose which one shows.
    grenade = GrenadeStatWidget::create(size);
    if (grenade)
    {
        grenade->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        grenade->setPosition(middle);
        panel->addChild(grenade, 100, kGrenadeTag);
    }
}
} // namespace ShopWindow
