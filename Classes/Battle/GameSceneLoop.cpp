// The battle's frame: the once-per-frame work, the fixed steps and what follows them.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/WeaponData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSystem.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/SkillAimed.h"
#include "Hero/SkillAir.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/GameCamera.h"
#include "System/Grenade.h"
#include "System/MapObjects.h"
#include "System/ObserverCamera.h"
#include "System/RayTestInfo.h"
#include "System/Recoil.h"
#include "System/Spread.h"
#include "System/SystemShotLine.h"
#include "System/UpdateAISystem.h"
#include "System/UpdateCounterSystem.h"
#include "System/UpdateUserSystem.h"
#include "UI/Game/GUI.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/World3D.h"

#include <cfloat>

namespace
{
// Runs the battle at two rates. update does the per-frame work and hands dt to
// UpdateCounterSystem, which calls UpdateStep back with a step length and an index; UpdateStep in
// turn runs UpdateUserStep for the users and then handles the local player's cooldowns, aim and
// automatic fire. The stages share their state through the Cloud data classes, chiefly the game
// time, which is moved on before any step reads it. Recoil, spread and camera follow the steps, so
// they work on what the steps left behind. Several early returns cut the frame short, so where a
// call stands decides when it runs.
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kBombCombatState = 5;
constexpr unsigned char kStageAimAssist = 6;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kHeroWithoutCoolTime = 28;
constexpr unsigned int kStateShot = 8;
constexpr unsigned int kStateFrozen = 8192;
constexpr unsigned int kStateWeaponCharge = 16384;
// A weapon kind that fires by itself only while zoomed.
constexpr unsigned char kWeaponKindZoomOnly = 2;
// The start-rotation time lapses this long after it was set.
constexpr float kStartRotationLapse = 0.1f;
// Aimed distances at or beyond this count as nothing near.
constexpr float kNearDistanceLimit = 10000.0f;

bool IsTutorial()
{
    return Cloud::GameData::GetIsTutorial();
}

constexpr unsigned char kUserKindBot = 2;

// The tutorial's cast answers to no server: each of its bots is this client's to drive, and its
// player never is, whatever step the script gave him.
bool DrivesBot(const UserInfor& user)
{
    if (IsTutorial())
        return user.btUserType == kUserKindBot && &user != UserInfoManager::MyClient;
    return UtilChar::IsMyControlAI(user);
}
} // namespace

void GameScene::update(float dt)
{
    SystemPacketSend::HashCodeCheckUpdate();
    if (Cloud::MapData::GetMode() == kModeBomb)
    {
        Mode::Bomb* bomb = Mode::Mgr::GetBomb();
        // Outside this step of the mode the frame ends here, so the game time stands still too and
        // whatever is timed by it waits.
        if (bomb->m_btStep != kBombCombatState)
            return;
        // The countdown stops once it is below zero, not at zero: 0.01 left with a dt of 0.03
        // becomes -0.02 and is then left alone.
        if (bomb->m_fSpeedBonusTime >= 0.0f)
            bomb->m_fSpeedBonusTime -= dt;
    }
    // Has to come before the steps: they all compare this one value with the AI time, so a frame
    // of several steps doesn't see the clock move between them.
    Cloud::GameData::SetGameTime(Cloud::GameData::GetGameTime() + dt);
    CommonSceneUpdate(dt);
    Mode::Mgr::GetEscort()->AddDeltaTime(dt);
    Mode::Mgr::GetKillDevil()->Update(dt);
    if (Mode::SingleTraining::IsIn(this))
        Mode::Mgr::GetSingleTraining()->Update(dt, *this);
    Mode::Mgr::GameEndProcessOnOffline();
    // In these states the steps, camera and sound listener are skipped, though the game time and
    // the common scene update have already moved on this frame.
    if (UtilModeCommon::IsInEndGameStates() || UtilModeCommon::IsInFriendMatchStartState())
        return;
    UtilModeCommon::UpdateBattleRoyalWaitingTime(dt, Manager::User());

    const bool stepped =
        UpdateCounterSystem::Update(dt, [this](float step, unsigned int index) { UpdateStep(step, index); });
    if (stepped)
        UpdateDrawFilter();
    SystemShotLine::Update(dt, *this);

    const float rotationTime = Cloud::CharData::GetStartRotationTime();
    // Zero means that no start rotation is pending. A value set at 12.0 is cleared on the first
    // frame whose game time is past 12.1.
    if (rotationTime > 0.0f && rotationTime + kStartRotationLapse < Cloud::GameData::GetGameTime())
        Cloud::CharData::SetStartRotationTime(0.0f);

    // Both results are taken before they are tested. Joined directly in the condition, a moving
    // recoil would short-circuit the camera's update away.
    const bool recoilMoved = Recoil::Update(dt);
    Spread::Update(dt, *this);
    const bool cameraMoved = GameCamera::Update(dt);
    // In observer view state 1 the camera is placed by UpdateUserStep instead, and placing it here
    // would override that.
    if ((recoilMoved || cameraMoved) && ObserverCamera::GetObserverViewState() != 1)
        GameCamera::SetCameraPos(*this, true);
    TutorialSystem::AutoAttackRotate(*this, dt);
    MapObjects::Update(*this);
    GameSoundMgr::s_inst.SetListenerPos(UserInfoManager::MyClient);
}

void GameScene::UpdateStep(float step, unsigned int index)
{
    if (IsTutorial())
        g_TutorialMgr.Update(step);

    bool botTick = false;
    const float gameTime = Cloud::GameData::GetGameTime();
    if (gameTime >= Cloud::GameData::GetAITime())
    {
        // The next tick counts from the time reached, not from the time that was due, so a late
        // tick is not made up for by extra ones.
        Cloud::GameData::SetAITime(gameTime + kBotTickSeconds);
        botTick = true;
    }
    if (UserInfoManager* users = Manager::User())
        users->ForEach([this, step, botTick](UserInfor& user) { UpdateUserStep(user, step, botTick); });

    // The users are stepped before this test, so they keep moving even when there is no local
    // player; all that follows needs one.
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    if (UtilModeCommon::IsBattleRoyal())
        ProcessBattleRoyalArea(*me);
    UpdateSwitchingMagoSkill(*me, step);
    Grenade::CheckEntrySmoke(*this, me->uUserSeq);

    // The bot tick doubles as a slower clock for cooldowns and time labels, which therefore don't
    // run on every step.
    if (botTick)
    {
        if (!Cloud::CharData::GetEnableSkill() && Cloud::CharData::GetIsEnableChargeSkill() &&
            !UtilChar::IsState(*me, kStateFrozen) && me->btChar != kHeroWithoutCoolTime)
            UpdateCoolTime();
        UpdateCoolTimeToCancelSkill();
        Grenade::CoolTimeSystem::Update(*this, *me);
        const std::pair<int, int> remain = GUI::GetRemainTime();
        GUI::RemainTimeLabelSystem::Update(*this, remain);
        GUI::BattleRoyalWaitingRemainTimeNotifySystem::Update(*this, remain);
    }

    // While the tutorial withholds attacks or waits for a touch, buffs, entities, aiming and
    // automatic fire all pause; the users and cooldowns above have already been handled.
    if (IsTutorial() && (!g_TutorialMgr.m_bEnableAttack || g_TutorialMgr.HasWaitTouchTarget()))
        return;
    if (CBuffManager::m_pThis != nullptr)
        CBuffManager::m_pThis->OnUpdate(step);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->OnUpdate(step);
    if (Cloud::MapData::GetStageType() == kStageAimAssist)
        UpdateAimAssist(step);

    // The expensive work runs once a frame, however many steps it needs.
    if (index > 1)
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeEscort || mode == kModeEscortNight)
        Mode::Mgr::GetEscort()->Update();
    Mode::Mgr::GetSpray()->ProcessSpray(*this);

    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;
    const pf::Matrix4 toWorld = camera->getNodeToWorldTransform();
    pf::Ray3 ray(camera->getPosition3D(), toWorld.forward());
    // Without zoom the ray starts further back on the same line: with direction (0, 0, 1) and a
    // distance of 5, the origin's z drops by 5 and the aim stays the same.
    if (!Cloud::InputData::GetIsZoom())
        ray.origin = ray.origin - ray.direction * Cloud::CameraData::GetCameraDistanceZ();
    // Placed ahead of the state test, so it still gets the ray in states that block the ray tests
    // below.
    Skill::Medic::CheckAndThenOn(ray, camera, *this);
    if (UtilChar::IsInState(*me, kRayTestBlockingStates))
        return;

    // The list is global and outlives the frame, so hits from the last pass must go before new
    // ones are collected.
    g_vecRayTestInfos.clear();
    CollectRayInfos(ray, *me);
    unsigned char kind = 0;
    float distance = FLT_MAX;
    ProcessRayInfos(kind, distance, *me, camera);
    // Zero stands for nothing near: 250 is stored as 250, while 10000 or an untouched FLT_MAX is
    // stored as 0.
    Cloud::WeaponData::SetNearDistance(distance < kNearDistanceLimit ? distance : 0.0f);
    UpdateCrossHairUI(kind);

    const bool autoFire = Common::GetMyClientData()->bAutoFire;
    // The near limit plays no part here: a target at 12000 is stored as distance 0 above, yet
    // still counts as aimed.
    const bool aimed = distance < FLT_MAX && kind != 0;
    // A started skill takes precedence: while it is set, automatic fire neither begins nor ends a
    // shot.
    if (Cloud::CharData::GetStartSkill())
    {
        Skill::Hook::CheckAndThenOn(kind, distance, *this);
        Skill::Electric::CheckAndThenOn(kind, distance, *this);
        Skill::Swiny::CheckAndThenOn(kind, distance, *this, autoFire);
        Skill::Medic::CheckAndThenOn(kind, distance, *this, autoFire);
    }
    else if (autoFire)
    {
        // A running shot ends only when the aim is lost; the zoom and crosshair conditions below
        // matter for starting one.
        if (UtilChar::IsState(*me, kStateShot))
        {
            if (!aimed)
                CallShootEnd();
        }
        else if (const StWeaponData* weapon = UtilWeapon::GetEquipped(*me))
        {
            const bool zoomAllows =
                weapon->m_byWeaponType != kWeaponKindZoomOnly || Cloud::InputData::GetIsZoom();
            // The aim mark counts only while its window shows.
            InGameCrosshairUI* crosshair = Crosshair();
            const bool crosshairShown = crosshair != nullptr && crosshair->isVisible() &&
                                        crosshair->GetCrossHairUI() &&
                                        crosshair->GetCrossHairUI()->IsVisible();
            if (zoomAllows && aimed && (crosshairShown || UtilWeapon::IsMeleeWeapon(*weapon)))
            {
                // A charge weapon is released, not started, from here: if it isn't in the charge
                // state, nothing happens even with a target in aim.
                if (weapon->m_byChargeWeapon == 0)
                    CallShootStart();
                else if (UtilChar::IsState(*me, kStateWeaponCharge))
                    CallWeaponChargeEnd(true);
            }
        }
    }

    if (pf::SceneNode* water = getChildByTag(kTagUnderwater))
    {
        water->setVisible(false);
        if (UtilMap::Camera::IsInWater(camera->getPosition3D()))
            water->setVisible(true);
    }
}

void GameScene::UpdateUserStep(UserInfor& user, float step, bool botTick)
{
    UpdateUserSystem::Update(*this, user, step);
    // The user is updated first, so the AI decides on fresh state. It gets the length of this
    // step, not the time since its last run.
    if (botTick && DrivesBot(user))
        UpdateAISystem::Update(*this, user, step);
    Skill::Air::UpdateEffectWhileSkillJumping(user);
    if (ObserverCamera::GetObserverViewState() == 1)
    {
        // Matched by sequence number, not by address, and done after the watched user's own update
        // so that the camera follows the new position.
        const UserInfor* watched = Cloud::CameraData::GetCameraUserInformation();
        if (watched != nullptr && watched->uUserSeq == user.uUserSeq)
            ObserverCamera::SetObserverCameraPos(*this, step);
    }
}
