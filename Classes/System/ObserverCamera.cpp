#include "System/ObserverCamera.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "System/GameCamera.h"
#include "System/MapObjects.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ObserverCamera
{
namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kObserverPitch = -0.25f;
constexpr float kPitchMin = -0.8f;
constexpr float kPitchMax = 1.05f;
constexpr unsigned int kStateDead = 16;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kModeBomb = 15;

// The battle's own nodes the HUD hides: a panel whose child 8 goes with it.
constexpr int kTagHiddenPanel = 49;
constexpr int kTagHiddenPanelChild = 8;

constexpr const char* kButtonImage = "button_robby_w.pvr.ccz";
constexpr const char* kHeroIconAtlas = "basic5_a8.pvr.ccz";
constexpr const char* kUiAtlas = "ui_a8.pvr.ccz";
constexpr const char* kToggleFont = "fonts/ArchivoBlack-Regular.ttf";

const pf::Extent2 kListSize{400.0f, 90.0f};
const pf::Float2 kListCorner{10.0f, 5.0f};
constexpr float kListMargin = 2.0f;
const pf::Extent2 kItemSize{80.0f, 80.0f};
constexpr float kNameSize = 12.0f;
constexpr float kNameDrop = 2.5f;
constexpr float kIconShare = 0.8f;
constexpr float kIconLift = 2.5f;
const pf::Rect2 kShadeRect{0.0f, 70.0f, 114.0f, 35.0f};
constexpr float kShadeShare = 1.05f;
constexpr std::uint8_t kShadeOpacity = 150;
const pf::Float2 kShadeOffset{0.25f, -0.35f};

const pf::Float2 kToggleCorner{-25.0f, 25.0f};
const pf::Extent2 kToggleSize{100.0f, 100.0f};
const pf::Rect2 kToggleIconRect{170.0f, 775.0f, 50.0f, 50.0f};
constexpr float kToggleIconScale = 1.2f;
constexpr float kToggleFontSize = 16.0f;
constexpr int kToggleOutline = 2;
const pf::Float2 kToggleLabelOffset{-5.0f, 0.0f};

unsigned char s_btViewState = kViewOff;
std::vector<unsigned int> s_vecObserverUserSeq;
pf::Float3 s_vLastTargetLookAt;
pf::Float3 s_vLastTargetBack;
pf::Float3 s_vLastTargetRot;
pf::Float3 s_vNewTargetRot;

pf::Float3 Up()
{
    return {0.0f, 1.0f, 0.0f};
}

pf::Float3 LookHeight()
{
    return Up() * Cloud::CameraData::GetCameraDistanceY();
}

UserInfor* Lookup(unsigned int userSeq)
{
    UserInfoManager* users = Manager::User();
    return users != nullptr ? users->GetUserByUserSeq(userSeq) : nullptr;
}

UserInfor* FirstEntry()
{
    UserInfor* first = nullptr;
    ForEach(
        [&first](UserInfor& user)
        {
            first = &user;
            return true;
        });
    return first;
}

unsigned int LocalUserSeq()
{
    return Common::GetMyClientData()->uUserSeq;
}

bool IsDead(const UserInfor& user)
{
    return UtilChar::IsInState(user.uState, kStateDead);
}

void ShowToggleLabel(GameScene* scene)
{
    pf::SceneNode* button = scene != nullptr ? scene->getChildByTag(kTagObserverButton) : nullptr;
    auto* label =
        button != nullptr ? dynamic_cast<pf::Label*>(button->getChildByTag(kTagToggleLabel)) : nullptr;
    if (label != nullptr)
        label->setString(s_btViewState == kViewFollow ? "Off" : "On");
}

void OnToggleClicked(GameScene& scene)
{
    s_btViewState = s_btViewState == kViewFollow ? kViewFree : kViewFollow;
    ShowToggleLabel(&scene);
}

// The item names its player by its tag; only a player still listed and registered is watched.
void OnItemClicked(GameScene& scene, unsigned int userSeq)
{
    const bool listed = std::find(s_vecObserverUserSeq.begin(), s_vecObserverUserSeq.end(), userSeq) !=
                        s_vecObserverUserSeq.end();
    UserInfor* user = listed ? Lookup(userSeq) : nullptr;
    if (user == nullptr || user->pCharModel == nullptr ||
        user == Cloud::CameraData::GetCameraUserInformation())
        return;
    LookUserObserverCam(user);
    s_btViewState = kViewFollow;
    ShowToggleLabel(&scene);
}

pf::ListView* GetOrCreateList(GameScene& scene)
{
    if (auto* list = dynamic_cast<pf::ListView*>(scene.getChildByTag(kTagObserverList)))
        return list;
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setContentSize(kListSize);
    list->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    list->setPosition(pf::Stage::Get().getVisibleOrigin() + kListCorner);
    list->setItemsMargin(kListMargin);
    list->setTouchEnabled(false);
    list->setScrollBarOpacity(0);
    scene.addChild(list, kZObserverHud, kTagObserverList);
    return list;
}

void CreateToggleButton(GameScene& scene)
{
    if (scene.getChildByTag(kTagObserverButton) != nullptr)
        return;
    pf::Button* button = pf::Button::create(kButtonImage);
    button->setContentSize(kToggleSize);
    button->setClippingEnabled(true);
    button->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    button->setPosition(pf::Float2(origin.x + visible.width, origin.y) + kToggleCorner);
    button->addClickEventListener([&scene](pf::SceneNode*) { OnToggleClicked(scene); });

    if (pf::ImageNode* icon = pf::ImageNode::create(kUiAtlas, kToggleIconRect))
    {
        icon->setPosition(pf::Float2(kToggleSize.width * 0.5f, kToggleSize.height * 0.5f));
        icon->setScale(kToggleIconScale);
        button->addChild(icon);
    }
    pf::Label* label = pf::Label::createWithTTF("Off", kToggleFont, kToggleFontSize);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont("Off", pf::Label::kDefaultSystemFont, kToggleFontSize);
    label->setAlignment(pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    label->setTextColor(pf::Rgba8(pf::Rgb8::RED));
    label->enableOutline(pf::Rgba8(pf::Color3B::TORMO), kToggleOutline);
    label->setAnchorPoint(pf::Float2(1.0f, 0.0f));
    label->setPosition(pf::Float2(kToggleSize.width, 0.0f) + kToggleLabelOffset);
    button->addChild(label, 1, kTagToggleLabel);
    scene.addChild(button, kZObserverHud, kTagObserverButton);
}

pf::SceneNode* CreateItem(GameScene& scene, const UserInfor& user)
{
    pf::Panel* item = pf::Panel::create();
    item->setContentSize(kItemSize);
    item->setTag(static_cast<int>(user.uUserSeq));
    const pf::Float2 centre(kItemSize.width * 0.5f, kItemSize.height * 0.5f);

    pf::Button* button = pf::Button::create(kButtonImage);
    button->setContentSize(kItemSize);
    button->setClippingEnabled(true);
    button->setPosition(centre);
    const unsigned int userSeq = user.uUserSeq;
    button->addClickEventListener([&scene, userSeq](pf::SceneNode*) { OnItemClicked(scene, userSeq); });
    item->addChild(button, 0, kTagItemButton);
    const pf::Extent2 size = button->getContentSize();

    pf::Label* name =
        UtilGUI::CreateHighQualitySystemFont(user.szNickname, kNameSize, false, pf::Extent2::ZERO,
                                             pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    name->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    name->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    name->setPosition(pf::Float2(size.width * 0.5f, size.height - kNameDrop));
    button->addChild(name, 1);

    pf::ImageNode* icon = pf::ImageNode::create(kHeroIconAtlas, UtilGUI::GetNormalCharIconRect(user.btChar));
    if (icon == nullptr)
        icon = pf::ImageNode::create();
    icon->setContentSize(pf::Extent2(kItemSize.width * kIconShare, kItemSize.height * kIconShare));
    icon->setAnchorPoint(pf::Float2(0.5f, 0.0f));
    icon->setPosition(pf::Float2(size.width * 0.5f, kIconLift));
    button->addChild(icon, 1);

    pf::NineSliceImage* shade = pf::NineSliceImage::create(kUiAtlas, kShadeRect);
    if (shade == nullptr)
        shade = pf::NineSliceImage::create();
    shade->setContentSize(pf::Extent2(size.width * kShadeShare, size.height * kShadeShare));
    shade->setColor(pf::Rgb8::BLACK);
    shade->setOpacity(kShadeOpacity);
    shade->setPosition(button->getPosition() + kShadeOffset);
    shade->setVisible(IsDead(user));
    item->addChild(shade, 1, kTagItemDeadShade);
    return item;
}

// The normal controls go while the spectator HUD is up.
void SetControlsVisible(GameScene& scene, bool visible)
{
    auto show = [visible](pf::SceneNode* node)
    {
        if (node != nullptr)
            node->setVisible(visible);
    };
    show(scene.getChildByTag(GameScene::kTagHPPanel));
    show(Cloud::InputData::GetChattingButton());
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    if (chat != nullptr)
        show(chat->getChildByTag(GameScene::kTagCommunicationButton));
    pf::SceneNode* panel = scene.getChildByTag(kTagHiddenPanel);
    if (panel != nullptr)
        show(panel->getChildByTag(kTagHiddenPanelChild));
    show(Cloud::GUIData::GetDirectionBackgroundSprite());
    show(Cloud::GUIData::GetDirectionSprite());
    show(scene.getChildByTag(GameScene::kTagJumpButton));
    show(scene.getChildByTag(GameScene::kTagSkillButton));
    show(scene.getChildByTag(GameScene::kTagGrenadeButton));
    if (!Common::GetMyClientData()->bAutoFire)
        show(Cloud::InputData::GetShootButton());
    const StWeaponData* weapon = UtilWeapon::GetEquipped(UserInfoManager::MyClient);
    if (weapon != nullptr && weapon->m_byZoom != 0)
        show(scene.getChildByTag(GameScene::kTagZoomButton));
    show(panel);
}
} // namespace

unsigned char GetObserverViewState()
{
    return s_btViewState;
}

bool IsObserverCamOn()
{
    return s_btViewState != kViewOff;
}

void SetObserverViewState(unsigned char state)
{
    s_btViewState = state;
}

std::vector<unsigned int> GetObserverCameraUserInfo()
{
    return s_vecObserverUserSeq;
}

void SetObserverCameraUserInfo(UserInfor* user)
{
    if (user != nullptr)
        s_vecObserverUserSeq.push_back(user->uUserSeq);
}

void ClearObserverCameraUserInfo()
{
    s_vecObserverUserSeq.clear();
}

void ForEach(const std::function<bool(UserInfor&)>& fn)
{
    const std::vector<unsigned int> entries = s_vecObserverUserSeq;
    for (unsigned int userSeq : entries)
    {
        UserInfor* user = Lookup(userSeq);
        if (user != nullptr && fn(*user))
            return;
    }
}

void SetTargetLookAt(const pf::Float3& v)
{
    s_vLastTargetLookAt = v;
}
const pf::Float3& GetTargetLookAt()
{
    return s_vLastTargetLookAt;
}
void SetTargetBack(const pf::Float3& v)
{
    s_vLastTargetBack = v;
}
const pf::Float3& GetTargetBack()
{
    return s_vLastTargetBack;
}
void SetTargetRot(const pf::Float3& v)
{
    s_vLastTargetRot = v;
}
const pf::Float3& GetTargetRot()
{
    return s_vLastTargetRot;
}
void SetTargetRotNew(const pf::Float3& v)
{
    s_vNewTargetRot = v;
}
const pf::Float3& GetTargetRotNew()
{
    return s_vNewTargetRot;
}

void AttachObserverCam(GameScene&)
{
    const unsigned int mySeq = LocalUserSeq();
    const UserInfor* me = Lookup(mySeq);
    const bool teamOnly = Cloud::MapData::GetMode() == kModeBomb && me != nullptr;
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                if (user.uUserSeq == mySeq || (teamOnly && user.btTeam != me->btTeam))
                    return;
                s_vecObserverUserSeq.push_back(user.uUserSeq);
            });

    UserInfor* alive = nullptr;
    ForEach(
        [&](UserInfor& user)
        {
            if (IsDead(user) || user.uUserSeq == mySeq)
                return false;
            alive = &user;
            return true;
        });
    if (alive != nullptr && alive->pCharModel != nullptr && Cloud::CameraData::GetCamera() != nullptr)
        LookUserObserverCam(alive);
    else
        LookUserObserverCam(FirstEntry());
    s_btViewState = kViewFollow;
}

void AttachObserverCam_BR(GameScene&, UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr || Cloud::CameraData::GetCamera() == nullptr)
        return;
    LookUserObserverCam(user);
    s_btViewState = kViewFollow;
}

void LookUserObserverCam(UserInfor* user)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (user == nullptr || user->pCharModel == nullptr || camera == nullptr)
        return;
    Cloud::CameraData::SetCameraUserInformation(user);
    const pf::Float3 p = user->pCharModel->getPosition3D();

    pf::Float3 back = user->pCharModel->getNodeToWorldTransform().back();
    s_vLastTargetBack = back;
    back = back.normalized();
    Cloud::CameraData::SetCameraAngleX(std::atan2(back.x, back.z));
    Cloud::CameraData::SetCameraAngleY(kObserverPitch);

    const pf::Float3 position = p + back * Cloud::CameraData::GetCameraDistanceZ() + LookHeight();
    camera->setPosition3D(position);
    Cloud::CameraData::SetCameraRayOrigin(position);
    const pf::Float3 lookAt = p + LookHeight();
    camera->lookAt(lookAt, Up());
    s_vLastTargetLookAt = lookAt;
    Cloud::CameraData::SetCameraRayDirection(camera->getNodeToWorldTransform().forward());
    MapObjects::ReserveTransparentProcess();

    const pf::Float3 rot = user->pCharModel->getRotation3D().normalized();
    s_vLastTargetRot = rot;
    s_vNewTargetRot = rot;
}

void UpdateTargetRotation(GameScene&, float dt)
{
    const float s = dt * kTestSpeed;
    const pf::Float3 rot = (s_vLastTargetRot * (1.0f - s) + s_vNewTargetRot * s).normalized();
    s_vLastTargetRot = rot;
    UtilCharSprite::ApplyRotation(Cloud::CameraData::GetCameraUserInformation(),
                                  pf::Float3{rot.x, 0.0f, rot.z});
}

void SetObserverCameraPos(GameScene& scene, float dt)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    UserInfor* watched = Cloud::CameraData::GetCameraUserInformation();
    if (camera == nullptr || watched == nullptr || watched->pCharModel == nullptr)
        return;
    const float s = dt * kTestSpeed;
    UpdateTargetRotation(scene, dt);

    const pf::Float3 back =
        s_vLastTargetBack * (1.0f - s) + watched->pCharModel->getNodeToWorldTransform().back() * s;
    s_vLastTargetBack = back;
    const pf::Float3 n = back.normalized();
    Cloud::CameraData::SetCameraAngleX(std::atan2(n.x, n.z));
    Cloud::CameraData::SetCameraAngleY(kObserverPitch);

    pf::Float3 c =
        camera->getPosition3D() * (1.0f - s) + GameCamera::CalculateNewCameraPosition(*watched) * s;
    GameCamera::CheckIsUnderCharacterAndThenUpdateCamPos(c, watched->vPosition);
    Cloud::CameraData::SetCameraRayOrigin(c);
    pf::Float3 lookAt = s_vLastTargetLookAt * (1.0f - s) + (watched->vPosition + LookHeight()) * s;
    GameCamera::CollisionCheckAndThenUpdatePos(c, lookAt, watched->vPosition, scene);

    camera->setPosition3D(c);
    camera->lookAt(lookAt, Up());
    s_vLastTargetLookAt = lookAt;
    Cloud::CameraData::SetCameraDistanceZ(-(c - lookAt).length());
    Cloud::CameraData::SetCameraRayDirection(camera->getNodeToWorldTransform().forward());
    MapObjects::ReserveTransparentProcess();
}

void RotateObserverCam(const pf::Float2& delta)
{
    if (s_btViewState != kViewFree)
        return;
    const float speed = Cloud::CameraData::GetCameraSpeed();
    Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() - delta.x * kPi / 180.0f * speed);
    const float pitch = Cloud::CameraData::GetCameraAngleY() + delta.y * kPi / 180.0f * speed;
    Cloud::CameraData::SetCameraAngleY(std::clamp(pitch, kPitchMin, kPitchMax));
}

void OnOffObserverHud(GameScene& scene, bool on)
{
    if (Cloud::MapData::GetMode() != kModeBattleRoyalDuo)
        SetControlsVisible(scene, !on);
    if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
        chat->setVisible(true);

    pf::ListView* list = GetOrCreateList(scene);
    list->removeAllItems();
    CreateToggleButton(scene);

    auto* crosshair = dynamic_cast<InGameCrosshairUI*>(scene.getChildByTag(GameScene::kTagCrosshair));
    if (on)
        RefreshObserverHud(scene);
    else
        ClearObserverUserInfoAndViewState(false);
    if (crosshair != nullptr)
        crosshair->SetCrosshairVisible(!on);

    list->setVisible(on);
    if (pf::SceneNode* button = scene.getChildByTag(kTagObserverButton))
        button->setVisible(on);
}

void RefreshObserverHud(GameScene& scene)
{
    pf::ListView* list = GetOrCreateList(scene);
    list->removeAllItems();
    ForEach(
        [&](UserInfor& user)
        {
            list->pushBackCustomItem(CreateItem(scene, user));
            return false;
        });
}

void DisPlayLabel()
{
    ShowToggleLabel(Cloud::MapData::GetGameScene());
}

void UserDeadBlackOut(GameScene& scene, unsigned int userSeq, bool dead)
{
    auto* list = dynamic_cast<pf::ListView*>(scene.getChildByTag(kTagObserverList));
    if (list == nullptr)
        return;
    // A player listed twice has two items; both follow its state.
    for (pf::SceneNode* item : list->getItems())
    {
        if (item == nullptr || item->getTag() != static_cast<int>(userSeq))
            continue;
        if (pf::SceneNode* shade = item->getChildByTag(kTagItemDeadShade))
            shade->setVisible(dead);
    }
}

void CreateObserverCameraUserInfo(GameScene& scene, UserInfor* user)
{
    const UserInfor* me = Lookup(LocalUserSeq());
    if (user == nullptr || me == nullptr || user->uUserSeq == me->uUserSeq || user->btTeam != me->btTeam)
        return;
    s_vecObserverUserSeq.push_back(user->uUserSeq);
    RefreshObserverHud(scene);
    LookUserObserverCam(FirstEntry());
}

void RemoveObserverCameraUserInfo(GameScene* scene, unsigned int userSeq)
{
    const auto gone = std::remove(s_vecObserverUserSeq.begin(), s_vecObserverUserSeq.end(), userSeq);
    if (gone == s_vecObserverUserSeq.end())
        return;
    s_vecObserverUserSeq.erase(gone, s_vecObserverUserSeq.end());
    if (s_vecObserverUserSeq.empty())
        return;
    if (scene != nullptr)
        RefreshObserverHud(*scene);
    LookUserObserverCam(FirstEntry());
}

void ClearObserverUserInfoAndViewState(bool)
{
    s_btViewState = kViewOff;
    s_vecObserverUserSeq.clear();
}

} // namespace ObserverCamera
