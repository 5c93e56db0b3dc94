#include "System/UpdateUserSystem.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "System/UserMoveSystem.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <cmath>

namespace UpdateUserSystem
{

namespace
{

constexpr unsigned int kMove = 1, kJump = 2, kShot = 8, kDead = 16, kReload = 64, kThrow = 128, kSkill = 256,
                       kFrozen = 8192, kLeap = 131072;
constexpr unsigned int kDeadOrFrozen = kDead | kFrozen;
constexpr unsigned char kModeAssault = 0;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeRange = 12;
constexpr unsigned char kModeBomb = 15;
constexpr int kTagKillerPanel = 1008;
constexpr unsigned char kClipShot = 10;
constexpr unsigned char kClipReload = 15;
constexpr int kFootprintsPerSet = 5;
constexpr int kFootprintCycle = 10;
constexpr unsigned char kTankHero = 23;

const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

float ClipLength(const UserInfor& user, unsigned char kind)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(
        kind, UtilAnimation::GetAnimTypeByWeapon(kind, WeaponInHand(user)));
    return clip ? clip->getDuration() : -1.0f;
}

bool DrivenHere(const UserInfor& user)
{
    return UtilChar::IsMy(user) || (user.btUserType == 2 && UtilChar::IsMyControlAI(user));
}

} // namespace

void UpdateFrameTime(UserInfor& user, float step)
{
    user.fPrevMotionTime = user.fMotionTime;
    user.fMotionTime += step;
}

void UpdateSkillTime(UserInfor& user, float step)
{
    user.fPrevSkillTime = user.fSkillTime;
    user.fSkillTime += step;
}

bool IsReSpawn(const UserInfor& user)
{
    return user.fRespawnTime > 0.0f && Cloud::GameData::GetGameTime() >= user.fRespawnTime;
}

bool IsPumpingComplete()
{
    return Cloud::GameData::GetGameTime() - Cloud::GameData::GetPumpMotionStartTime() > kPumpReportSeconds;
}

void ProcessReservedCancelShootMotion(GameScene& scene, UserInfor& user)
{
    if (!user.bReservedShotCancel)
        return;
    // The attack-speed factors of the buffs join this length with the buff rules.
    if (Cloud::GameData::GetGameTime() >= user.fShotMotionTime + ClipLength(user, kClipShot))
    {
        user.bReservedShotCancel = false;
        scene.OffMotion(&user, kShot);
    }
}

void ProcessReSpawn(GameScene& scene, UserInfor& user)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    // The tutorial respawns by its own script.
    if (UtilModeCommon::IsBattleRoyal() || Cloud::GameData::GetIsTutorial() || mode == kModeBomb)
        return;
    if (!IsReSpawn(user))
        return;
    user.fRespawnTime = 0.0f;
    if (mode == kModeRange)
    {
        SystemPacketSend::Respawn();
        return;
    }
    if (mode == kModeFreeze && UtilChar::IsInState(user, kFrozen))
    {
        SystemPacketSend::TimeOverIceOnIceBangMode(user);
        return;
    }
    if (UtilChar::IsMy(user))
    {
        if (pf::SceneNode* killer = scene.getChildByTag(kTagKillerPanel))
            if (pf::SceneNode* first = killer->getChildByTag(0))
                first->setVisible(false);
        if (mode != kModeFreeze && UtilChar::IsInState(user, kDead) && user.sHP != -1)
            SystemPacketSend::TimeOverRespawnWaiting(user);
    }
    else if (user.btUserType == 2 && UtilChar::IsMyControlAI(user))
    {
        SystemPacketSend::RespawnFromAiUser(user);
    }
}

void ProcessPumping(GameScene&, UserInfor& user)
{
    if (!DrivenHere(user) || !user.bPumping)
        return;
    // The other modes' pump rules come with their modes; assault reports the bottle fill.
    if (Cloud::MapData::GetMode() == kModeAssault && IsPumpingComplete())
    {
        Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
        SystemPacketSend::IncompleteFillBottleOnAssaultMode(user);
    }
}

void ProcessJumpTime(UserInfor& user, float step)
{
    if (UtilChar::IsInState(user, kJump))
    {
        const unsigned char hero = user.btChar;
        const bool skillStops = UtilChar::IsUsingSkill(user, false) && hero != 1 && hero != 3 && hero != 4 &&
                                hero != 6 && hero != 11 && hero != 23;
        if (!skillStops)
            user.fAirTime += step;
    }
    else if (UtilChar::IsInState(user, kDeadOrFrozen))
    {
        user.fAirTime += step;
    }
}

void ProcessShootAndReloadAndZoom(GameScene& scene, UserInfor& user)
{
    const float now = Cloud::GameData::GetGameTime();
    const unsigned char slot = user.btCurWeaponSlot;
    const StWeaponData* weapon = WeaponInHand(user);
    const float delay = weapon && user.btUserType == 2 ? weapon->m_fShootDelay * kBotShotDelayFactor
                                                       : CharStatusCalculator::GetShootDelay(user);
    // Without a weapon in hand there is no shot, no reload end and no zoom to give back.
    if (UtilChar::IsInState(user, kShot))
    {
        if (!weapon)
            return;
        if (user.fLastShotTime[slot] == 0.0f || now > user.fLastShotTime[slot] + delay)
            scene.Shoot(&user);
        return;
    }
    if (UtilChar::IsInState(user, kReload))
    {
        if (!weapon)
            return;
        if (Cloud::GameData::GetIsTutorial() && !UtilChar::IsMy(user))
        {
            if (user.fMotionTime > kTutorialBotReloadSeconds)
            {
                scene.Reload(&user, slot, user.btReloadAmount);
                scene.OffMotion(&user, kReload);
            }
            return;
        }
        if (user.fMotionTime >=
            ClipLength(user, kClipReload) / CharStatusCalculator::GetReloadSpeedRate(user))
        {
            scene.ReqReload(&user);
            scene.OffMotion(&user, kReload);
        }
        return;
    }
    if (UtilChar::IsMy(user) && Cloud::InputData::GetIsReloadZoom() && !Cloud::InputData::GetIsZoom() &&
        weapon && weapon->m_byZoom != 0 && weapon->m_byReZoomAfterReload != 0 && slot < 2 &&
        now > user.fLastShotTime[slot] + delay)
    {
        Cloud::InputData::SetIsReloadZoom(false);
        scene.CallZoom(!Cloud::InputData::GetIsZoom());
    }
}

void ProcessThrowMotion(GameScene& scene, UserInfor& user)
{
    if (!UtilChar::IsInState(user, kThrow))
        return;
    if (user.bSkillThrow)
    {
        if (user.fMotionTime > kThrowEndSeconds)
        {
            user.bSkillThrow = false;
            scene.OffMotion(&user, kThrow);
        }
        return;
    }
    if (user.btThrow < 1 || user.btThrow > 9)
        return;
    pf::SceneNode* grenade = scene.getUserCurrentGrenadeSpr3d(&user);
    if (grenade && !grenade->isVisible() && !user.bGrenadeExploded &&
        user.fMotionTime >= kGrenadeReleaseSeconds)
        scene.Throw(&user);
    if (user.fMotionTime > kThrowEndSeconds)
        scene.OffMotion(&user, kThrow);
}

void ProcessFootPrinting(UserInfor& user)
{
    if (UtilChar::IsInState(user, kJump) || !UtilChar::IsInState(user, kMove) || !user.pCharModel)
        return;
    if (UtilModeCommon::IsBattleRoyal() &&
        (Cloud::GameData::GetGameState() == 0 || !Cloud::CharData::GetIsPossibleAttack()))
        return;
    if (std::floor(user.fMotionTime / kStrideSeconds) == std::floor(user.fPrevMotionTime / kStrideSeconds))
        return;
    const pf::Float3 at = user.pCharModel->getPosition3D();
    const bool tank = user.btChar == kTankHero && UtilChar::IsInState(user, kSkill);
    GameSoundMgr::s_inst.Play(tank ? "skill_effect23_tank.ogg" : "footstep.ogg", at,
                              GameSoundMgr::kRangeBattle);
    const int index = user.iFootprintCount;
    pf::SceneNode* print = user.pFootprint[index % 2 == 1 ? 0 : 1][(index / 2) % kFootprintsPerSet];
    user.iFootprintCount = (index + 1) % kFootprintCycle;
    if (!print)
        return;
    print->setPosition3D(at);
    print->setVisible(true);
    // Flat on the ground along the walk: x the model's right, y its forward, z up, lifted 0.8.
    const pf::Matrix4 world = user.pCharModel->getNodeToWorldTransform();
    const pf::Float3 forward = world.back().normalized();
    const pf::Float3 right = forward.cross(pf::Float3{0.0f, 1.0f, 0.0f});
    print->setAdditionalTransform(
        pf::Matrix4({right.x, right.y, right.z, 0.0f, forward.x, forward.y, forward.z, 0.0f, 0.0f, 1.0f, 0.0f,
                     0.0f, 0.0f, 0.8f, 0.0f, 1.0f}));
}

void Update(GameScene& scene, UserInfor& user, float step)
{
    user.fCommMotionTime = std::max(0.0f, user.fCommMotionTime - step);
    ProcessReservedCancelShootMotion(scene, user);
    if (UtilChar::IsInState(user, kDeadOrFrozen))
    {
        if (UtilChar::IsInState(user, kSkill))
        {
            UpdateFrameTime(user, step);
            UpdateSkillTime(user, step);
        }
        ProcessReSpawn(scene, user);
    }
    else
    {
        UpdateFrameTime(user, step);
        if (UtilChar::IsInState(user, kSkill))
            UpdateSkillTime(user, step);
        ProcessPumping(scene, user);
    }
    ProcessJumpTime(user, step);
    ProcessShootAndReloadAndZoom(scene, user);
    ProcessThrowMotion(scene, user);
    ProcessFootPrinting(user);
    if (!UtilChar::IsInState(user, kDeadOrFrozen) && !UtilChar::IsInState(user, kSkill) &&
        UtilChar::IsInState(user, kLeap) && UtilChar::IsMy(user))
        UserMoveSystem::Move(scene, user, step);
    UserMoveSystem::UpdatePosition(scene, user, step);
}

} // namespace UpdateUserSystem
