/*
 * Builds the town scene, drives it frame by frame and takes it down again. Setting up first resets
 * the process-wide stores a battle may have left filled, then registers the scene, loads the map
 * and creates the interface mediator. The frame update advances the shared timers, steps users and
 * entities, limits which characters are drawn and moves the camera; it stands still while a game
 * scene is registered. Because another town can be registered before this one is destroyed,
 * teardown compares the shared pointers with itself before clearing them. The rest answers ray
 * queries against the map, sorts map objects into height levels and handles keys, sound and party
 * invitations.
 */
#include "Town/TownScene.h"

#include "App/FrameworkScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/ItemManager.h"
#include "BuildSettings.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Events/EventMgr.h"
#include "Events/MailBoxSystem.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/GridMap.h"
#include "Map/Map14.h"
#include "Map/MapObject.h"
#include "Map/MapRayQuery.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Network/SystemPingCheck.h"
#include "Ranking/RankingRecords.h"
#include "System/InputManager.h"
#include "System/InteractionSystem.h"
#include "System/MapLoadSystem.h"
#include "System/MapObjects.h"
#include "System/Recoil.h"
#include "System/TownCamera.h"
#include "System/UpdateCounterSystem.h"
#include "System/UpdateUserSystem.h"
#include "Title/LobbyScene.h"
#include "Town/CCharDummy.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

// Shared by all town scenes: init replaces it with one for the new scene, and the destructor
// deletes it only if it still belongs to the scene being destroyed.
UIMediatorTown* TownScene::mediator = nullptr;
std::string TownScene::defaultFontName;

namespace
{
// Its address serves as a unique mark through kSendRequestedMark; the value itself is not used
// here.
char s_sendRequested = 0;

constexpr unsigned char kTownSlot = TownScene::kMapSlot;
constexpr unsigned char kVillageMode = 13;
constexpr int kMapLayerZ = 10;
constexpr std::size_t kDrawListRoom = 100;
// Added to a squared distance, so its effect in plain units is small: with a far plane at 100 the
// limit is 10010, or about 100.05 units.
constexpr float kDrawReachSlack = 10.0f;
// Compared with a squared distance, so the camera has to move about 4.5 units, not 20.
constexpr float kItemRefilterMove = 20.0f;
constexpr float kLevelTwoDrop = 100.0f;
constexpr float kLevelOneDrop = 50.0f;
constexpr float kCameraQueryMargin = 0.1f;
// Battle-only attachments of a town model: the status child and the billboard child.
constexpr int kTagModelStatus = 2;
constexpr int kTagModelStatusBoard = 13;

// One candidate of a single draw filter pass. The pointers are not owned and are stale once the
// pass ends. fDistance holds the squared distance, which sorts in the same order as the real one.
struct DrawEntry
{
    float fDistance = 0.0f;
    UserInfor* pUser = nullptr;
    pf::ModelNode* pModel = nullptr;
};

// Kept for the life of the program and only emptied, so a steady frame allocates nothing.
std::vector<DrawEntry>& DrawList()
{
    static std::vector<DrawEntry> list;
    return list;
}

// The camera's ground position at the last item refilter. It outlives the scene, so a later town
// goes on from the point an earlier one stored.
struct ItemFilterPoint
{
    bool bSet = false;
    float x = 0.0f;
    float z = 0.0f;
};

ItemFilterPoint& LastItemFilterPoint()
{
    static ItemFilterPoint point;
    return point;
}

float SquaredDistance(const pf::Float3& a, const pf::Float3& b)
{
    const pf::Float3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The town shows one slot; the slot last loaded may be a battle's that ran on top.
int CurrentSlot()
{
    return kTownSlot;
}

// Checked before a slot is cast to unsigned char, where -1 would turn into 255.
bool IsSlot(int slot)
{
    return slot >= 0 && slot < Cloud::MapData::kMapSlotCount;
}

void HideIfAny(pf::SceneNode* node)
{
    if (node)
        node->setVisible(false);
}

// The stores outlive any one scene, so init calls this before it builds anything. Run later, it
// would wipe the item manager, map layer and camera settings that init has just registered.
void ResetSharedState()
{
    using namespace Cloud;
    GameData::SetIsReleaseGame(false);
    GameData::SetAITime(0.0f);
    GameData::SetBattleRoyalFireArea(nullptr);
    GameData::SetBattleRoyalFadeInOutLayer(nullptr);
    GameData::SetMVPUserIndex(0, 0);
    GameData::SetMVPUserIndex(1, 0);
    GameData::SetAcquiredEventItemCount(0);
    GameData::SetSarnPointInAction(0);
    GameData::SetTormoPointInAction(0);
    GameData::SetBattleRoyalStartUserCount(0);
    GameData::SetPumpMotionSoundIndex(-1);
    GameData::SetPumpMotionStartTime(0.0f);
    GameData::SetIsPlayingGuildMatch(false);
    GameData::SetIsPlayingBattleRoyal(false);
    GameData::SetIsPlayingLeagueMatch(false);
    GameData::SetIsForGeneralPurposeInBattleRoyal(false);
    GameData::SetItemManager(nullptr);
    GameData::SetGameTime(0.0f);
    EventMgr::getInstance()->ForgetPendingActivation();

    CharData::SetEnableSkill(false);
    CharData::SetStartSkill(false);
    CharData::SetEnableJump(true);
    CharData::SetIsPossibleAttack(true);
    CharData::SetLastAreaDamageTime(0.0f);
    CharData::SetLastDamageTime(0.0f);
    CharData::SetStartRotationTime(0.0f);
    CharData::SetMoveInformationSendTime(0.0f);
    CharData::SetRifleAnimation(nullptr);
    CharData::ClearWinAnimation();
    CharData::ClearLoseAnimation();
    CharData::ClearDrawAnimation();
    CharData::SetRankingAnimation(nullptr);
    CharData::SetIsEnableGrenade(false);
    CharData::SetIsEnableChargeSkill(true);
    CharData::SetIsChangeGrenadeInBattleRoyal(false);
    CharData::SetNextGrenadeInBattleRoyal(0);
    CharData::SetGrenadeTime(std::numeric_limits<float>::max());
    CharData::SetPreviousSelectCharacterIndex(0);

    // The pools, label lists, offsets and aim sprites of the last battle.
    GUIData::Init();
    GUIData::SetIsPossibleBattleRoyalInventory(false);
    GUIData::SetLoadingScreenLayer(nullptr);
    GUIData::SetRootWidgetComposite(nullptr);
    GUIData::SetMessageWidgetComposite(nullptr);
    GUIData::SetDamageOffsetX(0.0f);
    GUIData::SetCaptainXMarkIcon(nullptr);
    GUIData::SetZoomSprite(nullptr);
    GUIData::SetZoomSlider(nullptr);
    GUIData::SetMainChattingLayer(nullptr);
    GUIData::SetChattingXSprite(nullptr);

    InputData::SetIsZoom(false);
    InputData::SetIsReloadZoom(false);
    InputData::SetIsTouchedMove(false);
    InputData::SetJoystickTouchID(-1);
    InputData::SetIsActiveTriggerButton(false);
    InputData::SetIsEnableTouch(true);
    InputData::SetChattingButton(nullptr);
    InputData::SetShootButton(nullptr);
    InputData::SetIsTempCanJump(true);
    InputData::SetIsTempCanReload(false);

    CameraData::SetCameraDistanceZ(CameraData::GetCameraDefaultDistanceZ());
    CameraData::SetCameraUserInformation(nullptr);
    CameraData::SetCamera(nullptr);
    CameraData::SetZoomCamera(nullptr);
    CameraData::SetNormalCamera(nullptr);
    CameraData::SetIsCameraReserved(false);
    CameraData::SetPreviousCameraZoom(0.0f);

    // The store holds one reference on each.
    if (pf::CubeTexture* cube = MapData::GetTextureCube(kTownSlot))
        cube->release();
    MapData::SetTextureCube(kTownSlot, nullptr);
    // The sky box leaves its parent before the store's reference is released, and the pointer is
    // cleared afterwards so that no later reader finds a released object.
    if (pf::SkyBox* sky = MapData::GetSkyBox(kTownSlot))
    {
        if (sky->getParent())
            sky->removeFromParent();
        sky->release();
    }
    MapData::SetSkyBox(kTownSlot, nullptr);
    MapData::SetLayer(nullptr);
    MapData::SetLoadMapIndex(-1);
    MapData::SetVillageGridManager(nullptr);
    MapData::SetVillageGridManager(VillageGridMgr::GetInstance());
    MapData::SetIsNeedLoadMode(kVillageMode, true);

    NetData::SetMessageMode(0);
}

} // namespace

void* const TownScene::kSendRequestedMark = &s_sendRequested;

// Room for ten figures at one per bucket, so the first ten insertions cause no rehash.
TownScene::TownScene()
{
    m_mapDummy.max_load_factor(1.0f);
    m_mapDummy.reserve(10);
}

// The new layer starts with a reference held here. On success autorelease hands that reference
// back later, once the host has the layer; on failure it is released at once.
FrameworkScene* TownScene::createScene()
{
    auto* layer = new (std::nothrow) TownScene();
    if (!layer)
        return nullptr;
    FrameworkScene* host = FrameworkScene::createScene(layer, SCENE_TYPE_TOWN);
    if (!host)
    {
        // The hosting scene let go of its child; this drops the last reference.
        layer->release();
        return nullptr;
    }
    layer->setTag(0);
    layer->autorelease();
    return host;
}

// The order matters: the current flag is worked out first, because the town pointer it depends on
// is cleared halfway through and the flag is needed again near the end. An empty store also counts
// as current, since a match's loading clears the town from it.
TownScene::~TownScene()
{
    // A newer town already registered keeps its users, map and stores.
    const bool current = Cloud::MapData::GetTownScene() == this || Cloud::MapData::GetTownScene() == nullptr;
    // Only the registries of this town: a newer town's objects stay.
    if (CEntityObjectMgr::m_pThis != nullptr && CEntityObjectMgr::m_pThis->GetTownScene() == this)
        CEntityObjectMgr::m_pThis->Release();
    if (current && CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->Release();
    for (auto& entry : m_mapFrameListeners)
        pf::EventRouter::Get().removeListener(entry.second);
    m_mapFrameListeners.clear();
    if (current)
    {
        InteractionSystem::Finalize();
        UtilMap::RemoveTownMapDatas();
        ClearUsers();
        // The costume options stay: a match pops the town, and the next login empties them.
        if (Cloud::MapData::GetTownScene() == this)
            Cloud::MapData::SetTownScene(nullptr);
        if (Cloud::MapData::GetLayer() != nullptr && Cloud::MapData::GetLayer()->getParent() == this)
            Cloud::MapData::SetLayer(nullptr);
    }
    // Only its own item manager: a battle keeps the store's pointer for the one it made.
    if (Cloud::GameData::GetItemManager() == m_pItemManager)
        Cloud::GameData::SetItemManager(nullptr);
    delete m_pItemManager;
    m_pItemManager = nullptr;
    if (mediator && mediator->GetScene() == this)
    {
        delete mediator;
        mediator = nullptr;
    }
    // Release comes before delete because the dummy's destructor does not take its marker out of
    // the layer.
    for (auto& entry : m_mapDummy)
        if (CCharDummy* dummy = entry.second)
        {
            dummy->Release();
            delete dummy;
        }
    m_mapDummy.clear();
    if (current)
    {
        // Empties the ranking list of each hero; heroes without a list are skipped.
        for (unsigned char hero = 0; hero < Cloud::CharData::kRankingListCount; ++hero)
            if (CPList* list = Cloud::CharData::GetRankingTopUserInformations(hero))
                RankingRecords::ClearHeroList(*list);
        MailBoxSystem::SetTownExist(false);
        if (LobbyScene::mailMapReleaseFree)
            MailBoxSystem::Release();
    }
}

void TownScene::onEnter()
{
    CommonScene::onEnter();
    // The match's loading cleared the town from the store and the battle made its own slot and map
    // layer current. Registered before the battle's release, the town keeps its slot through it.
    Cloud::MapData::SetTownScene(this);
    Cloud::MapData::SetMapType(kMapSlot);
    // Finds the map layer by the name init gave it. If there is none, the store keeps the layer it
    // has.
    if (auto* layer = dynamic_cast<pf::LayerNode*>(getChildByName("Layer")))
        Cloud::MapData::SetLayer(layer);
}

bool TownScene::init()
{
    if (!CommonScene::init())
        return false;
    // Has to come before the item manager is made, as the reset sets the store's item manager to
    // null.
    ResetSharedState();
    m_pItemManager = new ItemManager();
    Cloud::GameData::SetItemManager(m_pItemManager);
    defaultFontName = BuildSettings::kDefaultTtf;

    pf::SceneNode* cameraNode = pf::SceneNode::create();
    cameraNode->setName("camera");
    Cloud::CameraData::SetCameraAnimationNode(cameraNode);
    addChild(cameraNode);
    pf::LayerNode* mapLayer = pf::LayerNode::create();
    Cloud::MapData::SetLayer(mapLayer);
    addChild(mapLayer, kMapLayerZ, "Layer");

    // Registered before the map loads, so code that runs during loading can already find this town
    // and its layer in the store.
    Cloud::MapData::SetTownScene(this);
    Cloud::GameData::SetGameState(0);
    CreateInputSystem();
    InteractionSystem::Initialize();
    // The last match's slot must not be current here: what the town's build lists under the current
    // slot would stay listed there after the town has gone.
    Cloud::MapData::SetMapType(kTownSlot);
    MapLoadSystem::LoadMap(kTownSlot);
    // Hides what a battle left on the users and marks the current mode as loaded.
    GameModeLoad(Cloud::MapData::GetMode());

    auto* keys = pf::KeyListener::create();
    keys->onKeyPressed = [this](pf::KeyId key) { onKeyPressed(key); };
    keys->onKeyReleased = [this](pf::KeyId key) { onKeyReleased(key); };
    pf::EventRouter::Get().addListenerWithSceneGraphPriority(keys, this);

    // The new mediator is built while the old one still exists, and the static pointer is switched
    // right after the old one is deleted. The old one may belong to an earlier town.
    auto* next = new UIMediatorTown(this);
    delete mediator;
    mediator = next;
    InitCommunicationBox();

    UpdatePossibleJump();
    Cloud::NetData::SetIsSkipUpdate(false);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->SetTownScene(this);
    InputManager::SetCursorEnable(false);
    if (CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->Initialize();
    MapObjects::Clear();
    return true;
}

void TownScene::update(float dt)
{
    // While a game scene is registered the whole update is skipped, so the timers below stop as
    // well and go on from the same values afterwards.
    if (Cloud::MapData::GetGameScene() != nullptr)
        return;
    // The town clock runs at twice the frame time; the town's intervals are measured on it.
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + dt);
    SystemPingCheck::Update();
    SystemPacketSend::HashCodeCheckUpdate();
    Cloud::NetData::SetLobbyResetTime(Cloud::NetData::GetLobbyResetTime() + dt);
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(Cloud::NetData::GetLobbyOneSecondsUpdateTime() + dt);
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + dt);

    // Both lobby timers gain dt once per frame, unlike the town clock. The reset to zero drops the
    // remainder: with steady frames of 0.016 seconds the tick comes on the 63rd frame, at 1.008
    // seconds.
    if (Cloud::NetData::GetLobbyOneSecondsUpdateTime() > 1.0f)
    {
        if (mediator)
            UIEvent::Notify(this, mediator, TownHUDEvent::SecondTick, {});
        Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    }
    if (Cloud::NetData::GetLobbyResetTime() > 10.0f)
    {
        Cloud::NetData::SetLobbyResetTime(0.0f);
        if (mediator)
            UIEvent::Notify(this, mediator, TownHUDEvent::BoostersChanged, {});
    }
    CommonSceneUpdate(dt);
    Mode::Mgr::GameEndProcessOnOffline();

    // The game scene is looked up again because it may have been registered since the check at the
    // top. The draw filter runs only on frames where the counter system returns true.
    if (Cloud::MapData::GetGameScene() == nullptr &&
        UpdateCounterSystem::Update(dt, [this](float step, unsigned int) { UpdateUserStep(step); }))
        UpdateDrawFilter();

    // Both results are stored before they are combined; written straight into the condition, a
    // recoil movement would skip the camera's update for that frame.
    const bool recoilMoved = Recoil::Update(dt);
    const bool cameraMoved = TownCamera::Update(dt);
    if ((recoilMoved || cameraMoved) && Cloud::MapData::GetGameScene() == nullptr)
        TownCamera::SetCameraPos(*this, true);
    MapObjects::Update(*this);
    GameSoundMgr::s_inst.SetListenerPos(UserInfoManager::MyClient);

    Cloud::NetData::SetTownMailBoxUpdateTime(Cloud::NetData::GetTownMailBoxUpdateTime() + dt);
    if (Cloud::NetData::GetTownMailBoxUpdateTime() > 1.0f)
    {
        if (mediator)
            UIEvent::Notify(this, mediator, MailBoxEvent::MailBoxTick, {});
        MailBoxSystem::SetReadyToCount(1);
        Cloud::NetData::SetTownMailBoxUpdateTime(0.0f);
    }
    InteractionSystem::Update();
    Map14::UpdateBGM(dt);
}

// Users are stepped before the entities, so the entities see this step's user state. The entity
// manager is left alone until the own client exists, and also when it is registered to another
// town.
void TownScene::UpdateUserStep(float step)
{
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this, step](UserInfor& user) { UpdateUserSystem::Update(*this, user, step); });
    if (UserInfoManager::MyClient != nullptr && CEntityObjectMgr::m_pThis != nullptr &&
        CEntityObjectMgr::m_pThis->GetTownScene() == this)
        CEntityObjectMgr::m_pThis->OnUpdate(step);
}

// A Back release does one thing at a time: the common handling gets it first, then a visible
// message box is closed, and only if neither took it does the mediator see it as an escape.
void TownScene::onKeyReleased(pf::KeyId key)
{
    if (key == pf::KeyId::Back)
    {
        if (processBackKeyRelease())
            return;
        auto* box = dynamic_cast<pf::Button*>(getChildByTag(kTagMessageBox));
        if (box != nullptr && box->isVisible())
        {
            box->setVisible(false);
            return;
        }
        if (mediator)
            mediator->ProcessESC();
        return;
    }
    if (key == pf::KeyId::Enter && mediator)
        UIEvent::Notify(this, mediator, TownHUDEvent::SendChatInput, {});
}

// Users can carry battle nodes into the town, so these are hidden here rather than deleted and
// their pointers stay valid. Children found by tag are also checked for type, so another kind of
// node using the same tag is not touched.
void TownScene::GameModeLoad(unsigned char mode)
{
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [](UserInfor& user)
            {
                HideIfAny(user.pBillboard[0]);
                HideIfAny(user.pBillboard[1]);
                HideIfAny(user.pEffectBillboard);
                HideIfAny(user.pWindBillboard);
                for (auto& set : user.pFootprint)
                    for (pf::SceneNode* marker : set)
                        HideIfAny(marker);
                HideIfAny(user.pBodyModel[1]);
                if (pf::ModelNode* model = user.pCharModel)
                {
                    if (auto* status = dynamic_cast<pf::ModelNode*>(model->getChildByTag(kTagModelStatus)))
                        status->setVisible(false);
                    if (auto* board =
                            dynamic_cast<pf::Billboard*>(model->getChildByTag(kTagModelStatusBoard)))
                        board->setVisible(false);
                }
            });
    Cloud::MapData::SetIsNeedLoadMode(mode, false);
}

// Works in battle royal only. The watched user is drawn without counting towards the limit; the
// other visible models are first filtered out, and then the nearest ones in range and in view are
// let back in.
void TownScene::UpdateDrawFilter()
{
    UserInfor* watched = Cloud::CameraData::GetCameraUserInformation();
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (!UtilModeCommon::IsBattleRoyal() || watched == nullptr || camera == nullptr)
        return;
    std::vector<DrawEntry>& list = DrawList();
    if (list.capacity() < kDrawListRoom)
        list.reserve(kDrawListRoom);
    list.clear();
    const float threshold = camera->getFarPlaneSquared() + kDrawReachSlack;
    const pf::Frustum6 frustum = camera->getFrustum();
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& user)
            {
                pf::ModelNode* model = user.pCharModel;
                if (model == nullptr)
                    return;
                if (&user == watched)
                {
                    model->setDrawFiltered(false);
                    return;
                }
                // Hidden models keep whatever filter flag they had.
                if (!model->isVisible())
                    return;
                model->setDrawFiltered(true);
                if (!user.bVisible)
                    return;
                const float d2 = SquaredDistance(watched->vPosition, user.vPosition);
                if (d2 <= threshold && frustum.intersectsBox(model->getWorldBox()))
                    list.push_back({d2, &user, model});
            });

    ItemFilterPoint& last = LastItemFilterPoint();
    const pf::Float3 eye = camera->getNodeToWorldTransform().translation();
    // On the first pass the stored point becomes the camera's own position, so the movement is
    // zero and the items are not refiltered yet.
    if (!last.bSet)
        last = {true, eye.x, eye.z};
    const float dx = eye.x - last.x;
    const float dz = eye.z - last.z;
    // A move of 3 by 3 gives 18 and is ignored, while 4 by 3 gives 25 and refilters. The stored
    // point stays put until then, so many small moves add up.
    if (dx * dx + dz * dz >= kItemRefilterMove)
    {
        last = {true, eye.x, eye.z};
        if (ItemManager* items = Cloud::GameData::GetItemManager())
            items->UpdateDrawFilterAll();
    }

    std::sort(list.begin(), list.end(),
              [](const DrawEntry& a, const DrawEntry& b) { return a.fDistance < b.fDistance; });
    const int limit = Cloud::GameData::GetCharDrawLimit();
    // A limit of zero or less shows nobody but the watched user. The sign is tested before the
    // cast, where a negative number would become a huge one. With 30 candidates and a limit of 20,
    // the 20 nearest are shown.
    const std::size_t shown = limit > 0 ? std::min(list.size(), static_cast<std::size_t>(limit)) : 0;
    for (std::size_t i = 0; i < shown; ++i)
        list[i].pModel->setDrawFiltered(false);
}

// Returns false without touching the outputs when distance is null. With anyVisibility set, the
// search gets no camera.
bool TownScene::SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                                    bool anyVisibility)
{
    const int current = CurrentSlot();
    if (distance == nullptr || !IsSlot(current))
        return false;
    return UtilMap::SearchNearMapObject(static_cast<unsigned char>(current), ray, *distance, normal,
                                        anyVisibility ? nullptr : Cloud::CameraData::GetCamera());
}

// Looks for an object that stops the camera, either through the slot's collision list or through
// the grid, depending on the optimize switch. The caller must set distance beforehand, because the
// grid search takes the ray's reach from it.
bool TownScene::SearchNearMapObject_CameraCollision(const pf::Ray3& ray, float& distance)
{
    auto stopsCamera = [](const MapObject& object) { return object.m_bCamCollision; };
    if (!Cloud::GameData::GetIsOptimizeTest())
        return IsSlot(CurrentSlot()) && UtilMap::ListNearest(Cloud::MapData::GetMapCollisionObjects(
                                                                 static_cast<unsigned char>(CurrentSlot())),
                                                             ray, distance, nullptr, stopsCamera);
    GridMap* grid = Cloud::MapData::GetGridMap(kTownSlot);
    if (grid == nullptr)
        return false;
    const pf::Float3 end = ray.origin + ray.direction * distance;
    const pf::Float3 margin{kCameraQueryMargin, kCameraQueryMargin, kCameraQueryMargin};
    // The box spans both ends of the ray: from the origin along z with distance 10 it runs from
    // -0.1 to 10.1. The margin gives it width where the ray runs parallel to an axis and the box
    // would otherwise be flat.
    pf::Box3 query{ray.origin - margin, ray.origin + margin};
    query.merge(pf::Box3{end - margin, end + margin});
    GridMap::sRangeResult range;
    if (!grid->calcCellIdxRangeByAABB(query, range))
        return false;
    grid->clearCheckedFlags();
    bool found = false;
    for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        for (int column = range.iFirstCol; column <= range.iLastCol; ++column)
        {
            GridMap::Cell* cell = grid->getCell(row, column);
            if (cell == nullptr)
                continue;
            for (MapObject* object : cell->m_listObjects)
            {
                if (object == nullptr || grid->getCheckedFlag(object))
                    continue;
                // Marked before the other tests, so an object that fails them is not examined
                // again in the next cell.
                grid->setCheckedFlag(object, true);
                if (!object->m_bEnable || !object->m_bCamCollision || object->m_pSpr3d == nullptr)
                    continue;
                // The scan goes on after a hit, since the order of the cells does not tell which
                // object is nearest along the ray.
                if (ray.HitBox(object->m_pSpr3d->getWorldBox(), distance))
                    found = true;
            }
        }
    return found;
}

void TownScene::UpdateMapSpriteHeightLevel()
{
    const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    const int slot = CurrentSlot();
    if (user == nullptr || user->pCharModel == nullptr || !IsSlot(slot))
        return;
    CPList* objects = Cloud::MapData::GetMapPlacedObjects(static_cast<unsigned char>(slot));
    if (objects == nullptr)
        return;
    // GetNext moves the position forward, so the loop has no step of its own and the continue
    // statements below cannot stall it.
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<pf::SceneNode*>(objects->GetNext(at));
        if (object == nullptr)
            continue;
        const float drop = user->vPosition.y - object->getPosition3D().y;
        // The limits are exclusive: a drop of 50 gives level 0, 100 gives level 1 and 120 gives
        // level 2. An object above the user has a negative drop and gets level 0.
        const std::intptr_t level = drop > kLevelTwoDrop ? 2 : (drop > kLevelOneDrop ? 1 : 0);
        // The object keeps its level in its user data as a plain integer.
        if (reinterpret_cast<std::intptr_t>(object->getUserData()) == level)
            continue;
        // Runs only when the level changes. An object with null user data reads as level 0, so its
        // children are left as they are until it first reaches a higher level.
        for (pf::SceneNode* child : object->getChildren())
            child->setPositionZ(static_cast<float>(level));
        object->setUserData(reinterpret_cast<void*>(level));
    }
}

void TownScene::UIInit()
{
    UIEvent::Notify(this, mediator, TownUIEvent::InitOptions, {});
}

void TownScene::SoundInit()
{
    // Everything is stopped before the settings are read, so with music switched off the town
    // stays without it. When there is no client data, both music and effects count as switched on.
    GameSoundMgr::s_inst.StopAll();
    const MyClientData* data = Common::GetMyClientData();
    const bool musicOff = data != nullptr && data->bMusicOff;
    const bool effectOff = data != nullptr && data->bEffectOff;
    if (!musicOff && !pf::AudioRecorder::Get().MusicPlaying())
        GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    if (!effectOff)
        pf::AudioRecorder::Get().PreloadEffect("button.ogg");
}

void TownScene::ProcessRejectToTeamInvite()
{
    // The profile comes back only when an invitation panel was there to hide.
    if (pf::SceneNode* panel = getChildByTag(kTagPartyInvite))
    {
        panel->setVisible(false);
        if (mediator != nullptr)
            UIEvent::Notify(this, mediator, TownHUDEvent::ProfileShown, {});
    }
    // Cleared whether or not a panel was found, so the rejected inviter is not remembered.
    Cloud::GameData::SetPartyInviteUserSequence(0);
}
