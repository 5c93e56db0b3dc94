/*
 * Fills a popup with the hero's emoticons, motions and sprays, and sends a tapped one or, in the
 * town, offers to sell it. Communication supplies the lists, and a button's tag is the entry's
 * position in its list, so the buttons must be rebuilt whenever a list is reloaded. All taps meet
 * in SendOrBuy, which looks the entry up again by tag and then sends it if it is owned. An item
 * not owned leads to a shop alert, the pass window or a purchase question, depending on its
 * currency and the balance.
 */
#include "UI/Social/UIPopupCommunicationBox.h"

#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CShopTableRef.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/Animate3DExtends.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Extras.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cmath>
#include <limits>

namespace
{
// Indexed by the communication type to find the item's record in the shop data, so its order has
// to follow that type, as do the list and tab names below.
constexpr std::uint8_t kItemTypeOf[3] = {101, 102, 100};
constexpr std::uint8_t kCurrencyGold = 0;
constexpr std::uint8_t kCurrencyDia = 1;
constexpr std::uint8_t kCurrencyThird = 3;
constexpr std::uint8_t kCurrencyLeague = 4;
constexpr std::uint8_t kCurrencyPass = 5;
constexpr int kTextNoDiamonds = 229;
constexpr int kTextNoGold = 231;
constexpr unsigned int kStateDead = 16;
constexpr TAG_TOY kToySprayBlocked = static_cast<TAG_TOY>(1);
constexpr float kRowWidth = 200.0f;
// A spray is placed only if the surface is no farther than this along the ray from its starting
// point.
constexpr float kSprayReach = 15.0f;
constexpr float kSprayLift = 0.2f;
constexpr float kPictureSize = 50.0f;
constexpr float kLockSize = 25.0f;
constexpr int kMotionPreviewSize = 50;
constexpr float kMotionPreviewDrop = 20.0f;
constexpr unsigned char kClipTableMotion = 25;
constexpr const char* kLockAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kLockRect(125.0f, 290.0f, 45.0f, 55.0f);
constexpr const char* kListNames[3] = {"EmoticonListView", "MotionListView", "SprayListView"};
constexpr const char* kTabNames[3] = {"EmoticonTabButton", "MotionTabButton", "SprayTabButton"};

void ClickSound()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}

// Returns null after a log line when the picture cannot be made; the list builders then leave the
// button without one but keep it usable.
pf::ImageNode* Picture(const CommunicationSpriteInfo& info, float size)
{
    pf::ImageNode* picture = pf::ImageNode::create(info.first, info.second);
    if (picture == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIPopupCommunicationBox",
                                 "[!!WAR!!]communication picture %s missing", info.first.c_str());
        return nullptr;
    }
    picture->setContentSize(pf::Extent2(size, size));
    return picture;
}

// A list row of its items left to right, its middle-top on the list's middle-top.
pf::Panel* Row(pf::ListView* list, float width, float height)
{
    pf::Panel* row = pf::Panel::create();
    row->setContentSize(pf::Extent2(width, height));
    row->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    row->setPosition(pf::Float2(list->getContentSize().width / 2.0f, list->getContentSize().height));
    list->pushBackCustomItem(row);
    return row;
}

// The middle of a cell lies half a cell past its left edge: with size 50, column 3 is centred at
// 175 and ends at 200, the full width of a row of four.
pf::Button* ItemButton(pf::Panel* row, int column, float size, int tag)
{
    pf::Button* button = pf::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(size, size));
    button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    button->setPosition(pf::Float2(size * (static_cast<float>(column) + 0.5f), size / 2.0f));
    button->setTag(tag);
    row->addChild(button);
    return button;
}

// The parent's size is read at once, so it must be set before this call; a later resize does not
// move the child.
void Centre(pf::SceneNode* parent, pf::SceneNode* child)
{
    const pf::Extent2 size = parent->getContentSize();
    child->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    child->setPosition(pf::Float2(size.width / 2.0f, size.height / 2.0f));
    parent->addChild(child);
}

// Owned items get a lock as well, only hidden, so it can later be found by its tag and switched
// without building the button again.
void AddLock(pf::Button* button, bool owned)
{
    pf::ImageNode* lock = pf::ImageNode::create(kLockAtlas, kLockRect);
    if (lock == nullptr)
        return;
    lock->setContentSize(pf::Extent2(kLockSize, kLockSize));
    lock->setTag(UIPopupCommunicationBox::kTagLock);
    lock->setVisible(!owned);
    Centre(button, lock);
}

// The town's message box takes the buttons' taps while it shows.
bool TownMessageOn(const pf::SceneNode* box)
{
    return dynamic_cast<const TownScene*>(box->getParent()) != nullptr && TownScene::mediator != nullptr &&
           TownScene::mediator->IsMessageOn();
}

// Rejects infinities and NaN, so no broken number gets into a spray packet.
bool Finite(const float m[16])
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i]))
            return false;
    return true;
}
} // namespace

bool UIPopupCommunicationBox::Initialize()
{
    // A repeated call ends here and does not attach the tab listeners a second time.
    if (m_bInitialized)
        return false;
    if (pf::SceneNode* background = Get<pf::SceneNode>("CommunicationBG"))
        background->setVisible(true);
    for (int tab = 0; tab < 3; ++tab)
        if (pf::Button* button = Get<pf::Button>(kTabNames[tab]))
        {
            // A tab that is not selected is made transparent rather than hidden, because it must
            // still take the tap that selects it.
            button->setOpacity(0);
            button->addTouchEventListener([this, tab](pf::SceneNode*, TouchType type) { TapTab(tab, type); });
        }
    for (int tab = 0; tab < 3; ++tab)
        if (pf::ListView* list = Get<pf::ListView>(kListNames[tab]))
            list->setVisible(tab == COMMUNICATION_EMOTICON);
    // The buttons are made from whatever lists Communication holds at this moment; reloading them
    // for a hero is left to RefreshItem.
    CreateCommunicationButtons(Get<pf::ListView>(kListNames[COMMUNICATION_EMOTICON]));
    CreateMotionButtons(Get<pf::ListView>(kListNames[COMMUNICATION_MOTION]));
    CreateSprayButtons(Get<pf::ListView>(kListNames[COMMUNICATION_SPRAY]));
    setTouchEnabled(true);
    setSwallowTouches(true);
    m_bInitialized = true;
    return true;
}

void UIPopupCommunicationBox::Refresh()
{
    SetSelectedViewTab();
    // A rebuild throws away and creates every button, so it is done only when Communication
    // reports a change of hero.
    if (Communication::GetInstance()->IsChangeChar(Cloud::GUIData::GetSelectedCharacterIndex()))
        RefreshItem();
}

void UIPopupCommunicationBox::Show(bool refresh)
{
    IUserInterface::Show(refresh);
}

void UIPopupCommunicationBox::Hide()
{
    IUserInterface::Hide();
}

// Each list is reloaded before its buttons are made. The other order would leave tags that point
// into the old list, and a tap would pick a different entry from the one pictured.
void UIPopupCommunicationBox::RefreshItem()
{
    Communication* comm = Communication::GetInstance();
    const std::uint8_t hero = Cloud::GUIData::GetSelectedCharacterIndex();
    comm->SetCommunicationDataList(hero, COMMUNICATION_EMOTICON);
    CreateCommunicationButtons(GetIfAny<pf::ListView>(kListNames[COMMUNICATION_EMOTICON]));
    comm->SetCommunicationDataList(hero, COMMUNICATION_SPRAY);
    CreateSprayButtons(GetIfAny<pf::ListView>(kListNames[COMMUNICATION_SPRAY]));
    comm->SetCommunicationDataList(hero, COMMUNICATION_MOTION);
    CreateMotionButtons(GetIfAny<pf::ListView>(kListNames[COMMUNICATION_MOTION]));
}

void UIPopupCommunicationBox::SetSelectedViewTab()
{
    for (int tab = 0; tab < 3; ++tab)
    {
        if (pf::ListView* list = GetIfAny<pf::ListView>(kListNames[tab]))
            list->setVisible(false);
        if (pf::Button* button = GetIfAny<pf::Button>(kTabNames[tab]))
            button->setOpacity(0);
    }
    const int tab = Communication::GetInstance()->GetSelectedTabNum();
    // All three tabs are off by now, so a number outside 0..2 leaves no list showing.
    if (tab < 0 || tab > 2)
        return;
    if (pf::ListView* list = GetIfAny<pf::ListView>(kListNames[tab]))
        list->setVisible(true);
    if (pf::Button* button = GetIfAny<pf::Button>(kTabNames[tab]))
        button->setOpacity(255);
}

void UIPopupCommunicationBox::TapTab(int tab, TouchType type)
{
    if (type != TouchType::Ended || TownMessageOn(this))
        return;
    ClickSound();
    // The choice is stored in Communication, not in this box, and Refresh reads it back from
    // there.
    Communication::GetInstance()->SetSelectedTabNum(tab);
    SetSelectedViewTab();
}

// A touch that the box does not take closes it, and false is returned so that the box makes no
// claim on that touch.
bool UIPopupCommunicationBox::onTouchBegan(pf::Touch* touch)
{
    if (IsDisplayed() && IUserInterface::onTouchBegan(touch))
        return true;
    Hide();
    return false;
}

// ---- The three lists ----

void UIPopupCommunicationBox::CreateCommunicationButtons(pf::ListView* list)
{
    if (list == nullptr)
        return;
    // The old buttons go first, which makes the method repeatable; otherwise each refresh would
    // append the list once more.
    list->removeAllItems();
    const Communication* comm = Communication::GetInstance();
    const std::vector<CommunicationData>& entries = comm->GetCommunicationDataList(COMMUNICATION_EMOTICON);
    pf::Panel* row = nullptr;
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        // Every fourth entry opens a new row. Six entries give rows at n = 0 and n = 4, and n = 5
        // lands in column 1 of the second.
        if (n % 4 == 0)
            row = Row(list, kRowWidth, kPictureSize);
        const CommunicationData& e = entries[n];
        pf::Button* button = ItemButton(row, static_cast<int>(n % 4), kPictureSize, static_cast<int>(n));
        button->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { SendEmoticonCallBack(s, t); });
        if (pf::ImageNode* picture =
                Picture(Communication::GetEmoticonSpriteInfo(e.btCharacter, e.btNumber), kPictureSize))
            Centre(button, picture);
        AddLock(button, comm->IshaveCommunicationItem(e.btCharacter, COMMUNICATION_EMOTICON, e.btNumber));
    }
}

void UIPopupCommunicationBox::CreateMotionButtons(pf::ListView* list)
{
    if (list == nullptr)
        return;
    list->removeAllItems();
    // Two cells of 100 fill the row width of 200, hence two motions to a row.
    constexpr float kCell = 100.0f;
    const Communication* comm = Communication::GetInstance();
    const std::vector<CommunicationData>& entries = comm->GetCommunicationDataList(COMMUNICATION_MOTION);
    pf::Panel* row = nullptr;
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        if (n % 2 == 0)
            row = Row(list, kRowWidth, kCell);
        const CommunicationData& e = entries[n];
        pf::Button* button = ItemButton(row, static_cast<int>(n % 2), kCell, static_cast<int>(n));
        button->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { SendMotionCallBack(s, t); });
        if (pf::ImageNode* icon = pf::ImageNode::create("basic42_a4.pvr.ccz", pf::Rect2(0, 0, kCell, kCell)))
        {
            // The icon is chosen by the entry's position in the motion list, so n must match the
            // list Communication holds now.
            comm->GetMotionIcon(icon, static_cast<unsigned int>(n));
            Centre(button, icon);
        }
        AddLock(button, comm->IshaveCommunicationItem(e.btCharacter, COMMUNICATION_MOTION, e.btNumber));
    }
}

void UIPopupCommunicationBox::CreateSprayButtons(pf::ListView* list)
{
    if (list == nullptr)
        return;
    list->removeAllItems();
    const float width = list->getContentSize().width;
    // The cell follows the list's own width while the picture keeps its size of 50: a list 210
    // wide has cells of 70 with a margin of 10 around each picture.
    const float cell = width / 3.0f;
    const Communication* comm = Communication::GetInstance();
    const std::vector<CommunicationData>& entries = comm->GetCommunicationDataList(COMMUNICATION_SPRAY);
    pf::Panel* row = nullptr;
    for (std::size_t n = 0; n < entries.size(); ++n)
    {
        if (n % 3 == 0)
            row = Row(list, width, cell);
        const CommunicationData& e = entries[n];
        pf::Button* button = ItemButton(row, static_cast<int>(n % 3), cell, static_cast<int>(n));
        button->addTouchEventListener([this](pf::SceneNode* s, TouchType t) { SendSprayCallBack(s, t); });
        if (pf::ImageNode* picture =
                Picture(Communication::GetSpraySpriteInfo(e.btCharacter, e.btNumber), kPictureSize))
            Centre(button, picture);
        AddLock(button, comm->IshaveCommunicationItem(e.btCharacter, COMMUNICATION_SPRAY, e.btNumber));
    }
}

// ---- Sending and buying ----

void UIPopupCommunicationBox::SendEmoticonCallBack(pf::SceneNode* sender, TouchType type)
{
    if (type == TouchType::Ended)
        SendOrBuy(COMMUNICATION_EMOTICON, sender);
}

void UIPopupCommunicationBox::SendMotionCallBack(pf::SceneNode* sender, TouchType type)
{
    if (type == TouchType::Ended)
        SendOrBuy(COMMUNICATION_MOTION, sender);
}

void UIPopupCommunicationBox::SendSprayCallBack(pf::SceneNode* sender, TouchType type)
{
    if (type == TouchType::Ended)
        SendOrBuy(COMMUNICATION_SPRAY, sender);
}

// Decides what a tap on an item does. The checks run from cheap to final: usable tag, state of the
// player, entry still present, owned or not, and only then price and currency.
void UIPopupCommunicationBox::SendOrBuy(CommunicationType type, pf::SceneNode* sender)
{
    // The tag is narrowed to a byte further down, where 256 would become 0 and select the first
    // entry, so values outside 0..255 are refused here.
    if (sender == nullptr || sender->getTag() < 0 || sender->getTag() > 255 || TownMessageOn(this))
        return;
    ClickSound();
    const UserInfor* me = UserInfoManager::MyClient;
    // Emoticons skip these checks and can be sent while dead. Motions and sprays need a living
    // player, and sprays are also barred in one toy state. If there is no own user record, no such
    // check is made.
    if (type != COMMUNICATION_EMOTICON && me != nullptr)
    {
        if (me->uState == kStateDead)
            return;
        if (type == COMMUNICATION_SPRAY && UtilChar::IsToyState(*me, kToySprayBlocked))
            return;
    }
    Communication* comm = Communication::GetInstance();
    const CommunicationData* e =
        comm->GetSelectedCommunicationInfo(type, static_cast<std::uint8_t>(sender->getTag()));
    if (e == nullptr)
        return;
    // Copied by value, so nothing below depends on how long the record behind the pointer stays in
    // place.
    const CommunicationData entry = *e;
    const unsigned int own = Common::GetMyClientData()->uUserSeq;
    if (comm->IshaveCommunicationItem(entry.btCharacter, type, entry.btNumber))
    {
        if (type != COMMUNICATION_SPRAY)
        {
            Hide();
            // Emoticons and motions have no place in the world, so no matrix goes with them.
            SystemPacketSend::SendCommunication(own, type, entry.btCharacter, entry.btNumber, nullptr);
            return;
        }
        float m[16] = {};
        // MakeSprayMatrix closes the box itself. When it finds no surface to spray on, the box is
        // closed and nothing is sent.
        if (MakeSprayMatrix(m))
            SystemPacketSend::SendCommunication(own, type, entry.btCharacter, entry.btNumber, m);
        return;
    }
    // Items are sold in the town only; in any other scene a tap on a locked item just closes the
    // box.
    if (dynamic_cast<TownScene*>(getParent()) == nullptr)
    {
        Hide();
        return;
    }
    const StItemData* item = ReferenceManager::Item.GetItemByNumType(entry.btNumber, kItemTypeOf[type]);
    if (item == nullptr)
    {
        // Lists leave such numbers out; a stale button gets here only after the table changed.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIPopupCommunicationBox",
                                 "[!!WAR!!]no item record for communication %d number %d", type,
                                 entry.btNumber);
        return;
    }
    // A shortage ends the tap here. Gold and diamonds lead to an alert with a way to the shop; for
    // the other currencies nothing opens.
    if (CheckNeedCharge(item))
    {
        if (item->m_byCurrency == kCurrencyGold)
            OpenGoldBuyPopup(static_cast<unsigned int>(item->m_nPrice));
        else if (item->m_byCurrency == kCurrencyDia)
            OpenDiaBuyPopup(static_cast<unsigned int>(item->m_nPrice));
        return;
    }
    // Pass items never count as short in CheckNeedCharge and so always get here. They are not sold
    // singly: the pass window opens in place of the purchase question.
    if (item->m_byCurrency == kCurrencyPass)
    {
        Hide();
        if (TownScene::mediator != nullptr)
            TownScene::mediator->Show(UITag::Town::UISarTorPass, true);
        return;
    }
    // The question is opened before the box hides, as it takes its parent scene and its z order
    // from the box.
    OpenPurchaseConfirm(type, entry, *item);
    Hide();
}

// Builds the picture for the question by type: a sprite for emoticons and sprays, a small animated
// model for motions. Nothing is bought until the question is confirmed.
void UIPopupCommunicationBox::OpenPurchaseConfirm(CommunicationType type, const CommunicationData& entry,
                                                  const StItemData& item)
{
    auto* town = dynamic_cast<TownScene*>(getParent());
    if (town == nullptr)
        return;
    pf::SceneNode* content = nullptr;
    switch (type)
    {
    case COMMUNICATION_EMOTICON:
        content = pf::ImageNode::create(
            Communication::GetEmoticonSpriteInfo(entry.btCharacter, entry.btNumber).first,
            Communication::GetEmoticonSpriteInfo(entry.btCharacter, entry.btNumber).second);
        break;
    case COMMUNICATION_SPRAY:
        content = Picture(Communication::GetSpraySpriteInfo(entry.btCharacter, entry.btNumber), 100.0f);
        break;
    case COMMUNICATION_MOTION:
    {
        // The canvas is wrapped in a plain node, so if it cannot be created the question still
        // opens, with an empty picture.
        content = pf::SceneNode::create();
        pf::OffscreenCanvas* canvas =
            pf::OffscreenCanvas::create(kMotionPreviewSize, kMotionPreviewSize, pf::PixelFormat::RGBA8888,
                                        pf::DepthStencilFormat::Depth24Stencil8);
        if (canvas == nullptr)
            break;
        canvas->setAutoDraw(true);
        canvas->setKeepMatrix(true);
        // Clearing to zero alpha lets the popup show through around the model.
        canvas->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
        canvas->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        canvas->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        canvas->setPosition(pf::Float2(0.0f, 0.0f));
        content->addChild(canvas);
        if (pf::ModelNode* hero = UtilCharSprite::CreateDefaultBody(3.0f, true, true, false))
        {
            // The model is lowered by 20 to bring its body into the small canvas.
            hero->setPosition(pf::Float2(0.0f, -kMotionPreviewDrop));
            // Without a clip for this number the hero is still shown, only standing still.
            if (Animate3DExtends* clip =
                    UtilAnimation::CreateCharacterAnimate(kClipTableMotion, entry.btNumber))
                hero->runAction(pf::RepeatForever::create(clip));
            canvas->addChild(hero);
        }
        break;
    }
    }
    AlertPopupUI::Confirm_param param;
    param.text = "Purchase Current Item";
    param.image = content;
    // The type and number are copied because the callback runs after this call, when the
    // references to the item and the entry may no longer be valid.
    const std::uint8_t itemType = item.m_byItemType;
    const std::uint8_t number = entry.btNumber;
    param.okCallback = [this, itemType, number](pf::RefCounted*)
    { OnCommunicationItemPurchase(nullptr, itemType, number); };
    // One above the box's own z order, so the question lies over it.
    AlertPopupUI::openUI(town, param, 0, getLocalZOrder() + 1);
}

void UIPopupCommunicationBox::OnCommunicationItemPurchase(pf::SceneNode*, std::uint8_t itemType,
                                                          std::uint8_t number)
{
    // The hero is read when the purchase is confirmed, not when the question opened. One piece is
    // bought.
    SystemPacketSend::BuyItem(Cloud::GUIData::GetSelectedCharacterIndex(), itemType, number, 1);
}

// True means the balance is too small. An exact match is enough: 300 gold for a price of 300 gives
// false. A missing item also gives false, so callers must test for null themselves.
bool UIPopupCommunicationBox::CheckNeedCharge(const StItemData* item)
{
    if (item == nullptr)
        return false;
    const MyClientData* me = Common::GetMyClientData();
    const std::int64_t price = item->m_nPrice;
    switch (item->m_byCurrency)
    {
    case kCurrencyGold:
        return me->iGold < price;
    case kCurrencyDia:
        return me->iDia < price;
    case kCurrencyThird:
        return me->iThirdMoney < price;
    case kCurrencyLeague:
        // League points are kept as two totals, and the balance is their difference: 500 earned
        // and 450 spent leave 50, too few for a price of 60. Widening to 64 bits comes before the
        // subtraction so that it cannot overflow.
        return std::int64_t{me->iLeaguePointEarn} - me->iLeaguePointSpend < price;
    default:
        return false;
    }
}

namespace
{
// Both shop alerts share this. Only the tab is captured, and the town is looked up again on the
// tap because it may have been left in the meantime.
void ShowBuyAlert(int text, ChargeIndex tab)
{
    if (Cloud::MapData::GetTownScene() == nullptr || TownScene::mediator == nullptr)
        return;
    TownScene::mediator->ShowAlertPopup(stAlert(
        nullptr, nullptr, ReferenceManager::Language.GetString(text), 0,
        [tab]
        {
            if (Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr)
                TownScene::mediator->ShowCashShop(tab);
        },
        "BUY", false, pf::Float2(0.0f, 0.0f)));
}
} // namespace

void UIPopupCommunicationBox::OpenDiaBuyPopup(unsigned int)
{
    ShowBuyAlert(kTextNoDiamonds, CHARGE_INDEX_DIA);
}

void UIPopupCommunicationBox::OpenGoldBuyPopup(unsigned int)
{
    ShowBuyAlert(kTextNoGold, CHARGE_INDEX_GOLD);
}

// Casts a ray from the camera along its view and builds the spray's placement from the surface it
// hits. The array is written only on success; on false the caller's values are untouched.
bool UIPopupCommunicationBox::MakeSprayMatrix(float m[16])
{
    // The box closes first, so it is gone whether or not a surface is found.
    Hide();
    CommonScene* scene = Cloud::MapData::GetGameScene();
    if (scene == nullptr)
        scene = Cloud::MapData::GetTownScene();
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (scene == nullptr || camera == nullptr)
        return false;
    const pf::Matrix4 view = camera->getNodeToWorldTransform();
    const pf::Float3 d = view.forward();
    pf::Float3 start = camera->getPosition3D();
    // Outside zoom the start is shifted along the view by the camera distance, backwards for a
    // positive value and forwards for a negative one. The reach is then measured from the shifted
    // point, not from the camera.
    if (!Cloud::InputData::GetIsZoom())
        start = start - d * Cloud::CameraData::GetCameraDistanceZ();
    float distance = std::numeric_limits<float>::max();
    pf::Float3 normal(0.0f, 0.0f, 0.0f);
    scene->SearchNearMapObject(pf::Ray3(start, d), &distance, &normal, false);
    // If the search leaves the distance alone, it is still the largest float and fails here.
    // Writing the test as a negation also turns away NaN, which a plain greater-than would let
    // through.
    if (!(distance <= kSprayReach))
        return false;
    const pf::Float3 hit = start + d * distance;
    const pf::Float3 up = view.up();
    // On a wall with normal (0, 0, 1) and camera up (0, 1, 0) this gives (1, 0, 0) as the right
    // vector, and normal cross right gives back (0, 1, 0), so the spray stands upright as the
    // player sees it.
    const pf::Float3 across = up.cross(normal);
    // A surface facing along the camera's up vector has no right vector: the decal cannot be placed.
    if (!(across.length() > 1e-6f))
        return false;
    const pf::Float3 right = across.normalized();
    const pf::Float3 upOnSurface = normal.cross(right).normalized();
    // The first three groups of four hold one component each of right, up and normal, followed by
    // 0.2 times the normal's component; the last group is the hit point and 1. With normal (0, 0,
    // 1) the third group ends in 0.2 and the two before it in 0.
    const float out[16] = {right.x, upOnSurface.x, normal.x, kSprayLift * normal.x,
                           right.y, upOnSurface.y, normal.y, kSprayLift * normal.y,
                           right.z, upOnSurface.z, normal.z, kSprayLift * normal.z,
                           hit.x,   hit.y,         hit.z,    1.0f};
    // The check runs on the local copy, before anything is handed to the caller.
    if (!Finite(out))
        return false;
    for (int i = 0; i < 16; ++i)
        m[i] = out[i];
    return true;
}
