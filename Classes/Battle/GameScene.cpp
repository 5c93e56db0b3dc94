/*
 * Carries one battle screen from setup to teardown. init resets the shared Cloud stores, then
 * builds the map, the mode, the HUD and the tutorial on top of them; the loading screen covers the
 * gap between rounds, and GameEnd, ReleaseGame and the destructor undo the battle in steps. Many
 * objects owned by the scene are also reachable through plain pointers in the stores, so the
 * teardown takes such an entry out before it deletes the object, and only if the entry is still
 * its own. A lost connection leaves the battle for the title screen.
 */
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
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
#include "Cloud/WeaponData.h"
#include "Common/CPList.h"
#include "Common/DropItemInfo.h"
#include "Common/GameSessionData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/NotiCenter.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/EffectMgr.h"
#include "Events/MailBoxSystem.h"
#include "Guide/TutorialMgr.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/Grenade.h"
#include "System/InputManager.h"
#include "System/MapLoadSystem.h"
#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "System/RayTestInfo.h"
#include "System/Recoil.h"
#include "System/Spread.h"
#include "System/SystemShotLine.h"
#include "System/UpdateCounterSystem.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIBuff.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilImage.h"

#include "pf/Model3D.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include <algorithm>

// Set as the program starts: the town's windows make labels with it before any battle runs.
std::string defaultTTFName = BuildSettings::kDefaultTtf;
// One registry is shared by all battle screens. It is null until a battle has been set up and
// again after its owner is gone, so users of it test for null first.
UIMediatorGame* GameScene::mediator = nullptr;

namespace
{
// Motion bits of a dead or frozen user.
constexpr unsigned int kStateDeadOrFrozen = 16u | 8192u;
// The freeze mode, where a leaving dead player reports its position first.
constexpr unsigned char kModeIceBang = 9;
// The inner layer of the loading screen that holds one picture per mode.
constexpr int kTagLoadingInner = 0;
// Modes 0 to 16 get a picture, and the mode number serves as the picture's tag.
constexpr unsigned char kLoadingPictureModes = 17;
constexpr float kLoadingCaptionFontSize = 50.0f;
constexpr float kLoadingCaptionDrop = 60.0f;
// The mode whose loading caption takes the first team's colour.
constexpr unsigned char kModeCaptionInSarnColour = 11;
// The tutorial's arena and mode, whatever the lobby chose.
constexpr unsigned char kTutorialMapType = 16;
constexpr unsigned char kTutorialMode = 8;
// The shooting range is built at this model scale.
constexpr float kRangeModelScale = 0.4f;
// The HUD nodes hidden at the end of the game, by tag.
constexpr int kTagsHiddenAtGameEnd[] = {53, 30, 49, 95, 62, 65, 67, 68};
constexpr unsigned char kSprayModels = 3;
// Index of the tank among the user's placed entity objects.
constexpr int kPlacedTankIndex = 5;
constexpr std::size_t kRayTestReserve = 32;

// The clips of the result screens, cached so that nothing loads during play.
constexpr const char* kRifleClip = "ch02_01_idle01.c3b";
constexpr const char* kWinClips[] = {"ch02_01_win01.c3b", "ch02_01_win02.c3b"};
constexpr const char* kLoseClips[] = {"ch02_01_lose01.c3b", "ch02_01_lose02.c3b"};
constexpr const char* kDrawClips[] = {"ch02_01_draw01.c3b", "ch02_01_draw02.c3b"};
constexpr const char* kRankingClip = "ch02_01_rank01.c3b";
constexpr const char* kLevelUpClip = "ch02_01_level01.c3b";

// A file that does not load adds nothing to the cache, and the null is passed on to the caller,
// which stores it as it is.
pf::Clip3D* LoadClip(std::vector<pf::Ref<pf::Clip3D>>& cache, const char* file)
{
    pf::Clip3D* clip = pf::Clip3D::create(file);
    if (clip != nullptr)
        cache.emplace_back(clip);
    return clip;
}

// Anything written to these stores earlier in the setup could be lost here, so init calls this
// before it stores the first value of the new battle.
void ResetCloudForBattle()
{
    Cloud::GameData::Init();
    Cloud::GameData::InitEx();
    Cloud::CharData::Init();
    Cloud::GUIData::Init();
    Cloud::GUIData::InitEx();
    Cloud::InputData::Init();
    Cloud::InputData::InitEx();
    Cloud::CameraData::Init();
    Cloud::MapData::Init();
    Cloud::NetData::SetMessageMode(0);
}

// A loading picture of a mode with its caption, hidden, under a tag of the inner layer.
void AddLoadingPicture(pf::SceneNode* inner, unsigned char mode, unsigned char mapType, int tag)
{
    pf::ImageNode* picture = UtilMap::CreateLoadingImage(mode, mapType);
    if (picture == nullptr)
        return;
    picture->setTag(tag);
    // Pictures start hidden; ShowMapLoadingScreen later makes one of them visible by its tag.
    picture->setVisible(false);
    inner->addChild(picture);
    UtilImage::RescaleImageFromAspectRatio(picture);
    const pf::Extent2 size = picture->getContentSize();
    const float screenHeight = pf::Stage::Get().getVisibleSize().height;
    // Measured from the picture's centre, so that at scale 1 the caption sits 60 units below the
    // top of the screen whatever the picture's height. A picture 600 high on a screen 540 high
    // gives 300 + 270 - 60 = 510.
    const pf::Float2 at{size.width * 0.5f, size.height * 0.5f + screenHeight * 0.5f - kLoadingCaptionDrop};
    if (pf::Label* caption = UtilMap::CreateModeTextLabel(mode, kLoadingCaptionFontSize, at))
    {
        if (mode == kModeCaptionInSarnColour)
            caption->setTextColor(pf::Rgba8(pf::Color3B::SARN));
        picture->addChild(caption);
    }
}

void HideEndWindows(bool clanEndToo)
{
    if (GameScene::mediator == nullptr)
        return;
    GameScene::mediator->Hide(UITag::Game::UIGameEndNormal);
    if (clanEndToo)
        GameScene::mediator->Hide(UITag::Game::UIGameEndClan);
}
} // namespace

GameScene::GameScene() = default;

FrameworkScene* GameScene::createScene()
{
    return createScene(new GameScene());
}

FrameworkScene* GameScene::createScene(GameScene* layer)
{
    // The layer comes with the one reference from its creation, and this method takes that over:
    // on failure it is released, on success it is left to the autorelease pool.
    if (layer == nullptr)
        return nullptr;
    FrameworkScene* host = FrameworkScene::createScene(layer, SCENE_TYPE_GAME);
    if (host == nullptr)
    {
        // The hosting scene let go of its child; this drops the last reference.
        layer->release();
        return nullptr;
    }
    // The loading screen finds the battle inside its host by this tag, so the two must stay in
    // step.
    layer->setTag(0);
    // The host holds the layer as its child by now, so the reference from new can go; from here on
    // the battle lives as long as the host keeps it.
    layer->autorelease();
    return host;
}

bool GameScene::init()
{
    if (!CommonScene::init())
        return false;
    // Tells the destructor that there is a battle to tear down. It is set before the first store
    // is touched, and stays false when the base init fails.
    m_bInitStarted = true;
    GameSessionData::ClearSession();
    ResetCloudForBattle();

    // These flags live in a store that was just reset, so they can only be written after it.
    Cloud::GameData::SetIsPlayingGuildMatch(Cloud::NetData::IsGuildServer());
    Cloud::GameData::SetIsPlayingBattleRoyal(Cloud::NetData::IsBattleRoyalServer());
    Cloud::GameData::SetIsPlayingLeagueMatch(Cloud::NetData::IsLeagueServer());

    GameSoundMgr::s_inst.Preload();
    InitEventListeners();
    defaultTTFName = BuildSettings::kDefaultTtf;

    // A grid manager that already exists is used as it is. Only one made here is remembered in
    // m_pOwnGridMgr, which is how ReleaseOwnGridManager knows what it may delete; the store gets
    // the singleton in both cases.
    if (VillageGridMgr::m_pSingleton == nullptr)
        m_pOwnGridMgr = new VillageGridMgr();
    Cloud::MapData::SetVillageGridManager(VillageGridMgr::m_pSingleton);

    auto* items = new ItemManager();
    m_pItemManager = items;
    // The store only borrows the manager. The scene owns it and deletes it in its destructor.
    Cloud::GameData::SetItemManager(items);

    pf::SceneNode* cameraNode = pf::SceneNode::create();
    cameraNode->setName("camera");
    addChild(cameraNode, 0);
    Cloud::CameraData::SetCameraAnimationNode(cameraNode);

    pf::LayerNode* mapLayer = pf::LayerNode::create();
    Cloud::MapData::SetLayer(mapLayer);
    addChild(mapLayer, kZMapLayer);

    // The manager needs its layer before it is first asked to create items.
    items->SetGameLayer(mapLayer);
    items->CreateItemForWaitList(Cloud::MapData::GetMapType(), Cloud::MapData::GetMode());

    if (Common::GetLobbyScene() != nullptr)
    {
        // Scales the lobby's value by a thousandth, so 300000 becomes 300. The skill time starts
        // from the same number.
        const float gameTime = static_cast<float>(Cloud::GameData::GetLobbyGameTime()) * 0.001f;
        Cloud::GameData::SetGameTime(gameTime);
        UpdateCounterSystem::Reset();
        Cloud::CharData::SetSkillTime(gameTime);
        const MyClientData* account = Common::GetMyClientData();
        Cloud::CameraData::SetCameraSpeed(account->fCameraSpeed);
        for (int i = 0; i < 128; ++i)
            Cloud::CameraData::SetCameraZoomSpeed(i, account->fCameraZoomSpeed[i]);
        CPList* dropped = Cloud::MapData::GetDropItemInformations();
        // Each entry is taken off the list as it is handed to the item manager, so it is passed on
        // once and the loop ends when RemoveHead finds nothing more.
        while (auto* info = static_cast<DropItemInfo*>(dropped->RemoveHead()))
            items->AddCreateWaitList(info);
        Mode::Mgr::Init();
    }

    if (pf::ColorLayer* flash = UtilEffect::ScreenEffect::CreateFlashBangEffect())
        addChild(flash, kZScreenEffect, "whiteouttest");
    if (pf::NineSliceImage* smoke = UtilEffect::ScreenEffect::CreateSmokeEffect())
        addChild(smoke, kZScreenEffect, kTagSmokeScreen);
    if (pf::ColorLayer* burning = UtilEffect::ScreenEffect::CreateBurningEffect())
    {
        addChild(burning, kZScreenEffect);
        Cloud::GameData::SetBattleRoyalFireArea(burning);
    }
    if (pf::ColorLayer* fade = UtilEffect::ScreenEffect::CreateFadeInOutEffect())
    {
        addChild(fade, 0);
        Cloud::GameData::SetBattleRoyalFadeInOutLayer(fade);
    }

    m_pWeaponUI = new UIWeapon(this, this);
    Cloud::GUIData::SetWeaponUI(m_pWeaponUI);
    m_pBuffUI = new UIBuff(this);
    Cloud::GUIData::SetBuffUI(m_pBuffUI);
    Grenade::SetInitGrenadeObject();
    auto* registry = new UIMediatorGame(this);
    // Frees the registry of an earlier battle if one is left; deleting null does nothing, so the
    // first battle needs no test. The earlier scene later sees that the registry is not its own
    // and leaves it alone.
    delete mediator;
    mediator = registry;

    InitScoreUI();
    InitSingleRankingUI();

    if (Cloud::GameData::GetIsTutorial())
    {
        // Written before the two loads below, which read the map type and the mode back from the
        // store.
        Cloud::MapData::SetMapType(kTutorialMapType);
        Cloud::MapData::SetMode(kTutorialMode);
    }
    MapLoadSystem::LoadMap(Cloud::MapData::GetMapType());
    GameModeLoad(Cloud::MapData::GetMode());
    ResetSimpleRankingUI();
    // The field items queued above wait for a map; with the map in place they are taken now.
    items->CreateItemForWaitList(Cloud::MapData::GetMapType(), Cloud::MapData::GetMode());

    LoadResultClips();
    InitControlUI();
    InitEffectPools();

    // An invitation still showing on the title screen is turned down as the battle starts. This
    // goes through the town, so without one nothing is done.
    if (LobbyScene* lobby = Common::PeekLobbyScene())
    {
        pf::SceneNode* invite = lobby->getChildByTag(kTagPartyInvite);
        TownScene* town = Cloud::MapData::GetTownScene();
        if (invite != nullptr && invite->isVisible() && town != nullptr)
            town->ProcessRejectToTeamInvite();
    }

    ResetBottle(false);
    ResetFillBottle();
    ResetScoreUI();
    UpdatePossibleJump();
    InitZoomSliderUI();
    SystemShotLine::CreateShotLineDrawNode(this);
    // Ends the music and effects of the screen before. Stopping does not ask for the mute
    // settings, so it works in either case.
    GameSoundMgr::s_inst.StopAll();
    InitCrosshair();

    if (Cloud::GameData::GetIsTutorial())
    {
        g_TutorialMgr.Initialize(this);
        const UserInfor* me = UserInfoManager::MyClient;
        // Only when one of the two gun slots is in hand are the weapon panels filled, and then
        // both of them, from the local user's data.
        if (me != nullptr && me->btCurWeaponSlot <= 1)
        {
            if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
                for (unsigned char slot = 0; slot < 2; ++slot)
                    weapons->UpdateWeapon(slot, me->pWeaponData[slot], me->btShotCount[slot],
                                          me->btSpareAmmo[slot]);
        }
    }

    Cloud::NetData::SetIsSkipUpdate(false);
    if (CBuffManager::m_pThis != nullptr)
        CBuffManager::m_pThis->SetGameScene(this);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->SetGameScene(this);
    // The vector is global and keeps its room between battles, so this allocates only while it is
    // too small. Room for 32 entries spares it from growing during play.
    if (g_vecRayTestInfos.capacity() < kRayTestReserve)
        g_vecRayTestInfos.reserve(kRayTestReserve);
    if (pf::SceneNode* sides = getChildByTag(kTagSideSelect))
        sides->setVisible(false);
    ResetFMatchInfoUI();
    Mode::SingleTraining::ResetUI(this, this);
    if (Cloud::GameData::GetIsTutorial())
        RegisterTutorialNodes();

    InputManager::SetCursorEnable(false);
    if (CEffectMgr::m_pThis != nullptr)
        CEffectMgr::m_pThis->Initialize();
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->SetGameScene(this);
    UpdateSettingUI();
    // Has to wait until the HUD is built, because it collects nodes that exist at this moment.
    SetHideUIToGameEnd();
    // Recoil, spread and map objects are kept outside the scene, so what an earlier battle left
    // there is cleared by hand.
    Recoil::Clear();
    Spread::Clear();
    MapObjects::Clear();
    InitCommunicationBox();
    InitUnderwaterUI();
    // The destructor releases the mailbox only while this is set.
    LobbyScene::mailMapReleaseFree = true;
    return true;
}

void GameScene::ReleaseOwnGridManager()
{
    // Does nothing unless this scene made the manager and it is still the one in use.
    if (m_pOwnGridMgr == nullptr || VillageGridMgr::m_pSingleton != m_pOwnGridMgr)
        return;
    const auto& managers = Cloud::GameData::GetCommonManagers();
    // A manager that also stands in the common list is left alone, since deleting it here would
    // leave the list pointing at freed memory.
    if (std::find(managers.begin(), managers.end(), m_pOwnGridMgr) != managers.end())
        return;
    // The store's pointer goes before the object does, so that nothing can fetch a manager that
    // has been deleted.
    if (Cloud::MapData::GetVillageGridManager() == m_pOwnGridMgr)
        Cloud::MapData::SetVillageGridManager(nullptr);
    delete m_pOwnGridMgr;
    m_pOwnGridMgr = nullptr;
}

// The references are kept in m_vecResultClips while Cloud::CharData gets plain pointers. The clips
// therefore live as long as the scene, and the destructor has to empty the store before they go.
void GameScene::LoadResultClips()
{
    m_vecResultClips.clear();
    Cloud::CharData::SetRifleAnimation(LoadClip(m_vecResultClips, kRifleClip));
    for (const char* file : kWinClips)
        Cloud::CharData::SetWinAnimation(LoadClip(m_vecResultClips, file));
    for (const char* file : kLoseClips)
        Cloud::CharData::SetLoseAnimation(LoadClip(m_vecResultClips, file));
    for (const char* file : kDrawClips)
        Cloud::CharData::SetDrawAnimation(LoadClip(m_vecResultClips, file));
    Cloud::CharData::SetRankingAnimation(LoadClip(m_vecResultClips, kRankingClip));
    Cloud::CharData::SetLevelUpAnimation(LoadClip(m_vecResultClips, kLevelUpClip));
}

void GameScene::InitCrosshair()
{
    InGameCrosshairUI::openUI(this);
}

// Gathers the nodes once and stores plain pointers. A tag without a node puts a null in the list,
// so its reader must test each entry.
void GameScene::SetHideUIToGameEnd()
{
    std::list<pf::SceneNode*> nodes;
    for (const int tag : kTagsHiddenAtGameEnd)
        nodes.push_back(getChildByTag(tag));
    nodes.push_back(Cloud::GUIData::GetDirectionSprite());
    nodes.push_back(Cloud::GUIData::GetDirectionBackgroundSprite());
    nodes.push_back(Cloud::InputData::GetShootButton());
    nodes.push_back(Cloud::GUIData::GetMainChattingLayer());
    Cloud::GUIData::SetHideUIToGameEnd(nodes);
}

void GameScene::onEnter()
{
    CommonScene::onEnter();
    // The shooting range is loaded when the scene comes on stage, not in init, which only resets
    // its UI.
    if (Mode::SingleTraining::IsIn(this))
    {
        Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
        range->Load(Cloud::MapData::GetLayer(), kRangeModelScale, *this);
        range->OpenSettingUI(*this, 0);
    }
}

void GameScene::onKeyPressed(pf::KeyId) {}

// ---- The loading screen between rounds ----

void GameScene::BuildMapLoadingScreen()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
    pf::ColorLayer* layer = pf::ColorLayer::create(pf::Rgba8{0, 0, 0, 255}, visible.width, visible.height);
    layer->setPosition(origin);
    Cloud::GUIData::SetLoadingScreenLayer(layer);
    addChild(layer, kZLoadingScreen, kTagLoadingScreen);

    pf::LayerNode* inner = pf::LayerNode::create();
    // Puts the inner layer's origin at the middle of the screen, so pictures added without a
    // position of their own are placed around it.
    inner->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    layer->addChild(inner, 0, kTagLoadingInner);
    for (unsigned char mode = 0; mode < kLoadingPictureModes; ++mode)
    {
        AddLoadingPicture(inner, mode, 0, mode);
        // Every mode gets its picture for map type 0. Two pairs have one of their own, map 13 in
        // mode 1 and map 17 in mode 0, under tags that cannot be the mode number because that is
        // taken. ShowMapLoadingScreen must test for the same pairs.
        if (mode == 1)
            AddLoadingPicture(inner, 1, 13, kTagLoadingPicture13Mode1);
        else if (mode == 0)
            AddLoadingPicture(inner, 0, 17, kTagLoadingPicture17Mode0);
    }
}

void GameScene::ShowMapLoadingScreen()
{
    pf::ColorLayer* layer = Cloud::GUIData::GetLoadingScreenLayer();
    // A screen that is already up stays as it is, so a second call does not change the picture
    // under the player's eyes.
    if (layer != nullptr && layer->isVisible())
        return;
    // Offline, nothing is shown while the game state is 1 or lower.
    if (Cloud::NetData::GetIsOffline() && Cloud::GameData::GetGameState() <= 1)
        return;
    // Built at the first use and only hidden afterwards, so later rounds just choose another
    // picture.
    if (layer == nullptr)
    {
        BuildMapLoadingScreen();
        layer = Cloud::GUIData::GetLoadingScreenLayer();
    }
    if (pf::SceneNode* inner = layer->getChildByTag(kTagLoadingInner))
    {
        // All pictures are hidden first because the one from the round before may still be
        // visible; then exactly one is looked up.
        for (pf::SceneNode* child : inner->getChildren())
            child->setVisible(false);
        const unsigned char nextMode = Cloud::MapData::GetNextMode();
        const unsigned char nextMap = Cloud::MapData::GetNextMapType();
        // The mode number is the usual tag: map 5 in mode 1 shows picture 1, while map 13 in mode
        // 1 shows its own.
        int tag = nextMode;
        if (nextMap == 13 && nextMode == 1)
            tag = kTagLoadingPicture13Mode1;
        else if (nextMap == 17 && nextMode == 0)
            tag = kTagLoadingPicture17Mode0;
        // A mode without a picture leaves just the black layer, which still covers the map change.
        if (pf::SceneNode* picture = inner->getChildByTag(tag))
            picture->setVisible(true);
    }
    layer->setVisible(true);
    HideEndWindows(true);
}

void GameScene::HideMapLoadingScreen()
{
    if (pf::ColorLayer* layer = Cloud::GUIData::GetLoadingScreenLayer())
        layer->setVisible(false);
}

// ---- The end of the battle ----

void GameScene::GameEnd()
{
    CloseIngamePopup();
    if (mediator != nullptr)
        mediator->Show(UITag::Game::UIGameResult, true);
    if (UserInfoManager* users = Manager::User())
    {
        // Goes over all users, not just the local one, because each holds buffs and items from
        // this round.
        users->ForEach(
            [](UserInfor& user)
            {
                user.setBuffId.clear();
                // The carried items are freed, not only forgotten.
                ClearUserRound(user);
                // An id of 0 means that nothing was placed. Any other id is looked up anew, since
                // the object may be gone by now, and the cast passes over an object of another
                // type.
                const unsigned int tankId = user.uPlacedObjectId[kPlacedTankIndex];
                if (tankId != 0 && CEntityObjectMgr::m_pThis != nullptr)
                    if (auto* tank =
                            dynamic_cast<VivellyObject*>(CEntityObjectMgr::m_pThis->FindEntityObject(tankId)))
                        tank->ShowUserWeapon();
            });
    }
}

// Leaves the match, asks for the town and releases the modes. The flag set near the end makes a
// second call return at once, so the destructor can call this again without leaving twice.
void GameScene::ReleaseGame()
{
    if (Cloud::GameData::GetIsReleaseGame())
        return;
    if (Common::PeekLobbyScene() != nullptr)
    {
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::GameData::SetIsTutorial(false);
    }
    if (Cloud::NetData::GetTCPSocketManager() != nullptr && !Cloud::GameData::GetIsTutorial() &&
        !Cloud::GameData::GetIsPlayingGuildMatch())
    {
        UserInfor* me = UserInfoManager::MyClient;
        // The position has to go out before LeaveMatch, while the player still belongs to the
        // match.
        if (me != nullptr && Cloud::GameData::GetGameState() == 1 &&
            Cloud::MapData::GetMode() == kModeIceBang && UtilChar::IsInState(*me, kStateDeadOrFrozen))
            SendMove(*me);
        SystemPacketSend::LeaveMatch(Cloud::NetData::GetMessageMode() == 8);
        const MyClientData* account = Common::GetMyClientData();
        const bool battleRoyal = Cloud::GameData::GetIsPlayingBattleRoyal();
        if (m_bTownGiven)
        {
            // The server's town entry is already here: a request would build a second town.
        }
        else if (account->btCustomTown[0] != 0)
            SystemPacketSend::EnterCustomTown(account->btCurrentChar, account->uCustomTownNo, battleRoyal, 0);
        else
        {
            // The town normally gets the account's current hero. After a battle royal it gets the
            // hero the user actually played, as long as the local user still exists.
            unsigned char hero = account->btCurrentChar;
            if (battleRoyal && me != nullptr)
                hero = me->btChar;
            SystemPacketSend::EnterTown(hero, battleRoyal, 0);
        }
    }
    // These modes are released without asking which of them was played.
    Mode::Mgr::GetAssault()->Release();
    Mode::Mgr::GetIceBang()->Release();
    Mode::Mgr::GetEscort()->Release();
    Mode::Mgr::GetCaptureSarn()->Release();
    Mode::Mgr::GetBomb()->Release();
    Mode::Mgr::GetSpray()->Release();
    ObserverCamera::ClearObserverUserInfoAndViewState(true);
    Cloud::GameData::SetIsReleaseGame(true);
    Grenade::ClearGrenadeInfo();
}

GameScene::~GameScene()
{
    // A scene whose init never got going set up nothing of a battle, so it tears nothing down: a
    // failed creation must leave the screen it was made from as it was.
    if (m_bInitStarted)
    {
        ReleaseGame();
        // The kill-feed rows still held for frozen victims belong to this battle.
        ClearReservedGameStatusAll();
        // The users go first, while everything their nodes are registered with still stands: the
        // effect manager's kill below frees the skill-start billboards the users point at, and the
        // managers below hold their buffs and effect records.
        ClearUsers();
        if (CEntityObjectMgr::m_pThis != nullptr)
            CEntityObjectMgr::m_pThis->Release();
        if (CBuffManager::m_pThis != nullptr)
            CBuffManager::m_pThis->Release();
        if (CEffectMgr::m_pThis != nullptr)
            CEffectMgr::m_pThis->Release();
        UtilMap::RemoveAllMapDatas();
        if (EffectManager* effects = Manager::Effect())
            effects->KillAllEffects();
        // The labels are reached through a shared list, so whatever this battle tied to them is
        // let go here and does not outlast it there.
        if (std::list<pf::Label*>* labels = Cloud::GUIData::GetDamageLabels())
            for (pf::Label* label : *labels)
                if (label != nullptr && label->getUserObject() != nullptr)
                    label->setUserObject(nullptr);
        SystemShotLine::Clear();
        Mode::Mgr::GetKillDevil()->DeleteAllTargets();
        // A newer battle may have registered its own weapon UI, and then the entry is left alone.
        // The scene's own object is deleted in either case; the buff UI and the item manager below
        // follow the same rule.
        if (Cloud::GUIData::GetWeaponUI() == m_pWeaponUI)
            Cloud::GUIData::SetWeaponUI(nullptr);
        delete m_pWeaponUI;
        if (Cloud::GUIData::GetBuffUI() == m_pBuffUI)
            Cloud::GUIData::SetBuffUI(nullptr);
        delete m_pBuffUI;
        if (Cloud::GameData::GetItemManager() == m_pItemManager)
            Cloud::GameData::SetItemManager(nullptr);
        delete m_pItemManager;
        for (unsigned char kind = 0; kind < Cloud::GUIData::kCartridgeTypeCount; ++kind)
        {
            Cloud::GUIData::BillBoardPool* pool = Cloud::GUIData::GetBulletMarkBillBoards(kind);
            if (pool == nullptr)
                continue;
            // Empties the pool while it cuts the ties, so that the next battle does not find marks
            // that belong to this scene.
            while (!pool->empty())
            {
                pf::Billboard* mark = pool->front();
                pool->pop_front();
                if (mark != nullptr)
                    mark->setUserObject(nullptr);
            }
        }
        Korvanta::Pattern::Singleton<Korvanta::Pattern::NotiCenter<InGameNotiInfo>>::Release();
        if (LobbyScene::mailMapReleaseFree)
            MailBoxSystem::Release();
        if (Cloud::MapData::GetGameScene() == this)
            Cloud::MapData::SetGameScene(nullptr);
        // Comes after the users have been cleared and the entity objects released, so the grid
        // goes only when they no longer need it.
        ReleaseOwnGridManager();
        // The clips go with the scene; the store must not keep pointing at them. Any clip that did
        // not load leaves its entry unset, so each stored entry is looked for among this scene's.
        const auto ours = [this](const pf::Clip3D* clip)
        {
            return clip != nullptr &&
                   std::any_of(m_vecResultClips.begin(), m_vecResultClips.end(),
                               [clip](const pf::Ref<pf::Clip3D>& c) { return c.get() == clip; });
        };
        // One match is enough to show that the stored set came from this scene. If a newer battle
        // has put its clips there, none of the three matches and its entries stay.
        if (ours(Cloud::CharData::GetRifleAnimation()) || ours(Cloud::CharData::GetRankingAnimation()) ||
            ours(Cloud::CharData::GetLevelUpAnimation()))
        {
            Cloud::CharData::SetRifleAnimation(nullptr);
            Cloud::CharData::ClearWinAnimation();
            Cloud::CharData::ClearLoseAnimation();
            Cloud::CharData::ClearDrawAnimation();
            Cloud::CharData::SetRankingAnimation(nullptr);
            Cloud::CharData::SetLevelUpAnimation(nullptr);
        }
    }
    // The tutorial's names and markers point into this scene, and the markers kept out of it hold a
    // reference each: they go with the battle rather than wait for the next tutorial.
    if (g_TutorialMgr.GetScene() == this)
        g_TutorialMgr.Clear();
    // The registry is deleted only by the scene it was made for, and the pointer is cleared so
    // that the null tests elsewhere keep working.
    if (mediator != nullptr && mediator->GetScene() == this)
    {
        delete mediator;
        mediator = nullptr;
    }
}

// ---- Network ----

void GameScene::OnError(std::uint64_t code, int opcode)
{
    CommonScene::OnError(code, opcode);
    // Code 131 is treated as a lost connection on the selected net tag; other codes end with the
    // base handling.
    if (code == 131)
        OnDisconnect(Cloud::NetData::GetSelectedNetTag());
}

void GameScene::OnDisconnect(int tag)
{
    CommonScene::OnDisconnect(tag);
    // A battle the loading screen is still building hears of the loss too; the loading screen halts and
    // stays: popping here would take it off the stage while it waits for the connection.
    if (!isRunning() && Cloud::MapData::GetGameScene() != this)
        return;
    // May be null, so the steps below that need the title test for it.
    LobbyScene* title = Common::PeekLobbyScene();
    // Without the battle in the shared store the title stops handing the lost match its messages.
    if (title != nullptr)
        Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    // With music muted only the effects stop, because PlayBGM then returns before it touches the
    // music.
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
    CommonScene::moveCommonUIAll(this, title);
    // init switched the cursor off for the battle, and the screen that follows needs it again.
    InputManager::SetCursorEnable(true);
    // The shooting range has no town to fall back to.
    if (Mode::SingleTraining::IsIn(this))
    {
        if (title != nullptr)
            title->QuitGame();
        else
            QuitGame();
    }
}
