/*
 * Advances one user by one step, in battle or in town. Update first moves the clocks in UserInfor
 * on, then lets each Process function compare them with clip lengths, weapon delays or skill times
 * and start, end or report an action. State bits decide which functions act, and times of 0 often
 * mean that nothing is pending. Actions that concern others are sent as packets, and only for the
 * local user or the bots this client controls where a function tests for that. The town runs a
 * shorter chain without weapons, skills or respawn.
 */
#include "System/UpdateUserSystem.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSystem.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/SkillIron.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "System/CharStatusCalculator.h"
#include "System/Grenade.h"
#include "System/MapObjects.h"
#include "System/UserMoveSystem.h"
#include "Town/TownScene.h"
#include "UI/Game/CountdownDead.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilEffect.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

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
constexpr unsigned char kModeTutorialAssault = 8;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeRange = 12;
constexpr unsigned char kModeBomb = 15;
constexpr int kTagKillerPanel = 1008;
constexpr unsigned char kClipShot = 10;
constexpr unsigned char kClipReload = 15;
constexpr int kFootprintsPerSet = 5;
constexpr int kFootprintCycle = 10;
constexpr unsigned char kTankHero = 23;
constexpr unsigned char kReconHero = 4;
constexpr unsigned char kCloakHero = 8;
constexpr unsigned char kIronHero = 12;
constexpr unsigned char kFullOpacity = 255;
constexpr unsigned char kCloakOpacity = 100;
constexpr float kSkillEffectAhead = 3.0f;
constexpr float kFootprintLift = 0.8f;

// Null for slots from 2 up, which have no entry in pWeaponData. A weapon that is not null
// therefore proves that the slot is a valid index.
const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

float ClipLength(const UserInfor& user, unsigned char kind)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(
        kind, UtilAnimation::GetAnimTypeByWeapon(kind, WeaponInHand(user)));
    // A missing clip counts as -1 s, so the waits that compare against it are over at once and no
    // motion hangs.
    return clip ? clip->getDuration() : -1.0f;
}

// True for the local user and for bots under this client's control; pumping and barrier recharge
// are handled for these alone.
bool DrivenHere(const UserInfor& user)
{
    return UtilChar::IsMy(user) || (user.btUserType == 2 && UtilChar::IsMyControlAI(user));
}

} // namespace

void UpdateFrameTime(UserInfor& user, float step)
{
    // The previous time is kept so that PlaceFootprint can tell when a stride boundary was crossed
    // in this step.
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
    // A respawn time of 0 means none is pending.
    return user.fRespawnTime > 0.0f && Cloud::GameData::GetGameTime() >= user.fRespawnTime;
}

bool IsPumpingComplete()
{
    // Measured from the last report, because ProcessPumping moves the start time to now whenever
    // it reports.
    return Cloud::GameData::GetGameTime() - Cloud::GameData::GetPumpMotionStartTime() > kPumpReportSeconds;
}

void ProcessReservedCancelShootMotion(GameScene& scene, UserInfor& user)
{
    if (!user.bReservedShotCancel)
        return;
    float length = ClipLength(user, kClipShot);
    if (const CBuffManager* buffs = CBuffManager::m_pThis)
        length *= buffs->CalcBuffedAttackSpeed(user) * buffs->CalcMapBuffedAttackSpeed(user);
    if (Cloud::GameData::GetGameTime() >= user.fShotMotionTime + length)
    {
        user.bReservedShotCancel = false;
        scene.OffMotion(&user, kShot);
    }
}

// Acts once when the respawn time is reached; what it does depends on the mode. Battle royale and
// bomb mode never respawn from here.
void ProcessReSpawn(GameScene& scene, UserInfor& user)
{
    if (UtilModeCommon::IsBattleRoyal())
        return;
    if (Cloud::GameData::GetIsTutorial())
    {
        // The tutorial has its own respawn and is held back only while a skill is in use.
        if (!UtilChar::IsUsingSkill(user, false))
            TutorialSystem::ReSpawn(user, scene);
        return;
    }
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeBomb || !IsReSpawn(user))
        return;
    // Cleared before anything is sent, so that one expired timer leads to one request and not to
    // one per step.
    user.fRespawnTime = 0.0f;
    if (mode == kModeRange)
    {
        SystemPacketSend::Respawn();
        return;
    }
    // In freeze mode the timer of a frozen user ends the ice instead of a death.
    if (mode == kModeFreeze && UtilChar::IsInState(user, kFrozen))
    {
        SystemPacketSend::TimeOverIceOnIceBangMode(user);
        return;
    }
    if (UtilChar::IsMy(user))
    {
        // The killer panel and its countdown belong to the local user's screen, so bots skip all
        // of this.
        if (pf::SceneNode* killer = scene.getChildByTag(kTagKillerPanel))
        {
            if (pf::SceneNode* first = killer->getChildByTag(0))
                first->setVisible(false);
            UI::CountdownDead::Remove(scene);
        }
        scene.ShowContinueBtn(true);
        if (mode != kModeFreeze && UtilChar::IsInState(user, kDead) && user.sHP != -1)
            SystemPacketSend::TimeOverRespawnWaiting(user);
    }
    else if (user.btUserType == 2 && UtilChar::IsMyControlAI(user))
    {
        SystemPacketSend::RespawnFromAiUser(user);
    }
}

// Reports the progress of pumping at fixed intervals. Each case moves the start time to now as it
// reports, which begins the next interval; without that it would report on every step.
void ProcessPumping(GameScene& scene, UserInfor& user)
{
    if (!DrivenHere(user))
        return;
    const unsigned char mode = Cloud::MapData::GetMode();
    // Bomb mode goes on without the flag because it asks CanPump itself.
    if (!user.bPumping && mode != kModeBomb)
        return;
    if (UtilModeCommon::IsBattleRoyal())
    {
        scene.EndCheckCorpsePump(&user);
        return;
    }
    const float now = Cloud::GameData::GetGameTime();
    Mode::Assault* assault = Mode::Mgr::GetAssault();
    switch (mode)
    {
    case kModeTutorialAssault:
        // The tutorial counts the point here and refreshes the bottle and score itself, where the
        // other two modes send a packet.
        if (g_TutorialMgr.m_bPumping && IsPumpingComplete())
        {
            Cloud::GameData::SetPumpMotionStartTime(now);
            if (assault && assault->TutorialProcess())
                Cloud::GameData::SetSarnPoint(
                    static_cast<unsigned char>(Cloud::GameData::GetSarnPoint() + 1));
            if (assault)
            {
                assault->UpdateSarnBottlUI(&scene);
                assault->UpdateSarnInBottle(&scene, mode);
            }
            scene.UpdateScoreUI();
        }
        break;
    case kModeBomb:
    {
        const Mode::Bomb* bomb = Mode::Mgr::GetBomb();
        if (bomb && bomb->m_btStep == Mode::Bomb::kStepCombat && bomb->CanPump(user) && IsPumpingComplete())
        {
            Cloud::GameData::SetPumpMotionStartTime(now);
            SystemPacketSend::BOMB::IncompleteFillOnBombMode();
        }
        break;
    }
    case kModeAssault:
        // Nothing is filled while the other team is in the bottle too.
        if (assault && !assault->IsAnotherTeamInBottle(user) && IsPumpingComplete())
        {
            Cloud::GameData::SetPumpMotionStartTime(now);
            SystemPacketSend::IncompleteFillBottleOnAssaultMode(user);
        }
        break;
    default:
        break;
    }
}

// Advances the time in the air, which stands still during a skill except for the six heroes
// listed.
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
        // The dead and the frozen get air time even without the jump bit, and no skill stops it.
        user.fAirTime += step;
    }
}

void ProcessJumpTime(TownScene&, UserInfor& user, float step)
{
    // No skill can hold the clock in the town, so one test covers all the states.
    if (UtilChar::IsInState(user, kJump | kDeadOrFrozen))
        user.fAirTime += step;
}

// Handles one thing per step in a fixed order: a shot, else a reload, else giving back the zoom. A
// user in the shot state therefore never finishes a reload in the same step.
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
        // A last shot time of 0 means that this slot has not fired yet, so the first shot needs no
        // wait.
        if (user.fLastShotTime[slot] == 0.0f || now > user.fLastShotTime[slot] + delay)
            scene.Shoot(&user);
        return;
    }
    if (UtilChar::IsInState(user, kReload))
    {
        if (!weapon)
            return;
        // Other users in the tutorial reload after a fixed time and get their bullets directly,
        // without a request.
        if (Cloud::GameData::GetIsTutorial() && !UtilChar::IsMy(user))
        {
            if (user.fMotionTime > kTutorialBotReloadSeconds)
            {
                scene.Reload(&user, slot, user.btReloadAmount);
                scene.OffMotion(&user, kReload);
            }
            return;
        }
        // A clip of 2.0 s at a reload rate of 1.25 ends after 1.6 s.
        if (user.fMotionTime >=
            ClipLength(user, kClipReload) / CharStatusCalculator::GetReloadSpeedRate(user))
        {
            scene.ReqReload(&user);
            scene.OffMotion(&user, kReload);
        }
        return;
    }
    // Restores the zoom after a reload for weapons that allow it, once the delay of the last shot
    // has also passed.
    if (UtilChar::IsMy(user) && Cloud::InputData::GetIsReloadZoom() && !Cloud::InputData::GetIsZoom() &&
        weapon && weapon->m_byZoom != 0 && weapon->m_byReZoomAfterReload != 0 && slot < 2 &&
        now > user.fLastShotTime[slot] + delay)
    {
        // The wish is cleared first, so the zoom is called only once.
        Cloud::InputData::SetIsReloadZoom(false);
        scene.CallZoom(!Cloud::InputData::GetIsZoom());
    }
}

void ProcessThrowMotion(GameScene& scene, UserInfor& user)
{
    if (!UtilChar::IsInState(user, kThrow))
        return;
    // A throw that belongs to a skill releases no grenade here; it only runs out.
    if (user.bSkillThrow)
    {
        if (user.fMotionTime > kThrowEndSeconds)
        {
            user.bSkillThrow = false;
            scene.OffMotion(&user, kThrow);
        }
        return;
    }
    // Only the kinds 1 to 9 are handled, here and in ProcessThrow.
    if (user.btThrow < 1 || user.btThrow > 9)
        return;
    pf::SceneNode* grenade = scene.getUserCurrentGrenadeSpr3d(&user);
    // A hidden grenade that has not exploded is taken as still in the hand. Once it is visible,
    // ProcessThrow moves it on.
    if (grenade && !grenade->isVisible() && !user.bGrenadeExploded &&
        user.fMotionTime >= kGrenadeReleaseSeconds)
        scene.Throw(&user);
    if (user.fMotionTime > kThrowEndSeconds)
        scene.OffMotion(&user, kThrow);
}

namespace
{

// Hero 8's held skill: its start time is set and its hold has not run out.
bool CloakHeld(const UserInfor& user, float now)
{
    // The same rule is used in reverse by ProcessSkillEffect to end the cloak.
    return user.fSkillHoldStart != 0.0f &&
           now < user.fSkillHoldStart + CharStatusCalculator::GetSkillHoldingTime(user);
}

// Every hero-8 user whose model shows (show false) or hides (show true) while its cloak holds, the other
// way round: the recon skill reveals them and its end hides them again.
void SetCloakedShown(bool show)
{
    UserInfoManager* users = Manager::User();
    if (!users)
        return;
    const float now = Cloud::GameData::GetGameTime();
    users->ForEach(
        [show, now](UserInfor& other)
        {
            if (other.btChar != kCloakHero || !other.pCharModel || other.pCharModel->isVisible() == show ||
                !CloakHeld(other, now))
                return;
            other.pCharModel->setVisible(show);
        });
}

void SetOpacity(pf::SceneNode* node, unsigned char opacity)
{
    if (node)
        node->setOpacity(opacity);
}

// One footprint step, shared by the battle and the town.
void PlaceFootprint(UserInfor& user, float range)
{
    // Only a step that enters a new stride leaves a print. If a stride took 0.3 s, going from 0.29
    // to 0.32 would pass from stride 0 to 1, while 0.32 to 0.35 would do nothing.
    if (std::floor(user.fMotionTime / kStrideSeconds) == std::floor(user.fPrevMotionTime / kStrideSeconds))
        return;
    const pf::Float3 at = user.pCharModel->getPosition3D();
    const bool tank = user.btChar == kTankHero && UtilChar::IsInState(user, kSkill);
    GameSoundMgr::s_inst.Play(tank ? "skill_effect23_tank.ogg" : "footstep.ogg", at, range);
    const int index = user.iFootprintCount;
    // Counts 0 to 9 alternate between the two sets: 0 is [1][0], 1 is [0][0], 2 is [1][1] and 9 is
    // [0][4]. After that the oldest print is moved again.
    pf::SceneNode* print = user.pFootprint[index % 2 == 1 ? 0 : 1][(index / 2) % kFootprintsPerSet];
    // Moves on even if the print is missing, so one empty entry does not block the others.
    user.iFootprintCount = (index + 1) % kFootprintCycle;
    if (!print)
        return;
    print->setPosition3D(at);
    print->setVisible(true);
    // Flat on the ground along the walk: x the model's right, y its forward, z up, lifted a little.
    const pf::Matrix4 world = user.pCharModel->getNodeToWorldTransform();
    const pf::Float3 forward = world.forward();
    const pf::Float3 right = forward.cross(pf::Float3{0.0f, 1.0f, 0.0f});
    print->setAdditionalTransform(
        pf::Matrix4({right.x, right.y, right.z, 0.0f, forward.x, forward.y, forward.z, 0.0f, 0.0f, 1.0f, 0.0f,
                     0.0f, 0.0f, kFootprintLift, 0.0f, 1.0f}));
}

bool Walking(const UserInfor& user)
{
    // Includes the model test on purpose: PlaceFootprint uses pCharModel without checking it.
    return !UtilChar::IsInState(user, kJump) && UtilChar::IsInState(user, kMove) && user.pCharModel;
}

pf::Float3 Flat(const pf::Float3& v)
{
    // Drops the height and normalises the rest. A vector without a horizontal part comes back as
    // zero, which avoids a division by zero.
    const pf::Float3 flat{v.x, 0.0f, v.z};
    return flat.length() > 0.0f ? flat.normalized() : flat;
}

} // namespace

// Runs the skill of a user in the skill state, then ends the held skill of hero 4 when its time is
// up and undoes what ProcessSkillEffect revealed.
void ProcessSkill(GameScene& scene, UserInfor& user)
{
    if (UtilChar::IsInState(user, kSkill))
    {
        if (Cloud::CameraData::GetCamera())
            scene.UpdateMyCharSkill(&user);
        scene.UpdateCharSkill(&user);
    }
    if (user.btChar != kReconHero || !UtilChar::IsUsingSkill(user, true))
        return;
    const float now = Cloud::GameData::GetGameTime();
    // A start time of 0 counts as expired, so a skill without a valid start is ended as well.
    if (user.fSkillHoldStart != 0.0f &&
        now <= user.fSkillHoldStart + CharStatusCalculator::GetSkillHoldingTime(user))
        return;
    // Must be cleared before ProcessSkillEffect runs later in the same step, or that would reveal
    // the cloaked users again.
    user.bHeroSkill = false;
    if (UtilChar::IsMy(user))
    {
        MapObjects::ReserveTransparentProcess();
        if (Mode::Spray* spray = Mode::Mgr::GetSpray())
            spray->TransparentProcessCurtain(false);
    }
    // Only the skill of a user on the local client's team changed what is shown here, so only that
    // is taken back.
    if (UtilTeam::IsSameTeam(&user, UserInfoManager::MyClient))
        SetCloakedShown(false);
    g_EntityObjectManager.SetInvisibleObjectByRecon(&user, false);
    // The models are stored by hero number less one.
    if (pf::SceneNode* prop = user.pHeroModel[kReconHero - 1])
        prop->setVisible(false);
}

void ProcessThrow(GameScene& scene, UserInfor& user, float step)
{
    if (user.btThrow < 1 || user.btThrow > 9)
        return;
    pf::SceneNode* grenade = scene.getUserCurrentGrenadeSpr3d(&user);
    if (grenade && grenade->isVisible())
        scene.UpdateThrow(&user, step);
    // Tied to the local user, so the smoke time moves on once per step and not once for each
    // thrower.
    if (UtilChar::IsMy(user))
        Grenade::UpdateSmokeTime(scene, step);
}

void ProcessFootPrinting(UserInfor& user)
{
    if (!Walking(user))
        return;
    // In battle royale no steps are heard or printed while the game state is 0 or attacking is not
    // yet possible.
    if (UtilModeCommon::IsBattleRoyal() &&
        (Cloud::GameData::GetGameState() == 0 || !Cloud::CharData::GetIsPossibleAttack()))
        return;
    PlaceFootprint(user, GameSoundMgr::kRangeBattle);
}

void ProcessFootPrinting(TownScene&, UserInfor& user)
{
    if (Walking(user))
        PlaceFootprint(user, GameSoundMgr::kRangeTown);
}

// Keeps the visible side of each hero's skill in line with its state. It runs on every step, so
// the branches either may be repeated without harm or test for the change they are about to make.
void ProcessSkillEffect(GameScene&, UserInfor& user)
{
    const float now = Cloud::GameData::GetGameTime();
    const bool skill = UtilChar::IsInState(user, kSkill);
    pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kSkillEffectNode];
    switch (user.btChar)
    {
    case 1:
    {
        if (!skill || !user.pCharModel)
            return;
        // The first step only shows the effect; placing it begins on a later step, when it is
        // visible.
        if (!effect || !effect->isVisible())
        {
            UtilEffect::Skill::ShowEffect(user, pf::Float3{});
            return;
        }
        pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
        if (!camera)
            return;
        // In front of the character as the camera sees it.
        const pf::Matrix4 view = camera->getNodeToWorldTransform();
        const pf::Float3 model = user.pCharModel->getPosition3D();
        const pf::Float3 d = Flat(view.forward());
        const pf::Float3 l = Flat(model - view.translation());
        // l points from the camera to the character and d is where the camera looks, both level.
        // When the two agree the effect sits 3 units nearer to the camera: with the camera at z 0
        // and the character at z 10 it is at z 7. The further the character is off the view axis,
        // the smaller the shift.
        effect->setPosition3D(model - l * (kSkillEffectAhead * l.dot(d)));
        return;
    }
    case 3:
        if (skill && effect && effect->isVisible() && user.pCharModel)
            effect->setPosition3D(user.pCharModel->getPosition3D());
        return;
    case kReconHero:
        // Repeated while the skill lasts, so users who cloak during it are revealed too.
        if (user.bHeroSkill && UtilTeam::IsSameTeam(&user, UserInfoManager::MyClient))
        {
            SetCloakedShown(true);
            g_EntityObjectManager.SetInvisibleObjectByRecon(&user, true);
        }
        return;
    case kCloakHero:
        // The cloak's opacity is itself the mark that there is something to undo; after the reset
        // to full it no longer matches and the branch rests.
        if (user.pCharModel && user.pCharModel->getOpacity() == kCloakOpacity &&
            (user.fSkillHoldStart == 0.0f ||
             now >= user.fSkillHoldStart + CharStatusCalculator::GetSkillHoldingTime(user)))
        {
            user.pCharModel->setOpacity(kFullOpacity);
            for (pf::SceneNode* costume : user.pCostumeModel)
                SetOpacity(costume, kFullOpacity);
            SetOpacity(user.pBodyModel[0], kFullOpacity);
        }
        return;
    case kIronHero:
    {
        if (!user.bHeroSkill)
            return;
        const float t = now - user.fSkillHoldStart;
        const float hold = CharStatusCalculator::GetSkillHoldingTime(user);
        // The armour is on from the end of the delay until the hold time has followed it. With a
        // delay of 1 s and a hold of 5 s, that is after 1 s and up to 6 s. During the delay
        // neither call is made.
        if (t > kIronActivationDelay && user.fSkillHoldStart > 0.0f && t <= hold + kIronActivationDelay)
            Skill::Iron::SetActivation(user, true);
        if (t > hold + kIronActivationDelay || user.fSkillHoldStart == 0.0f)
            Skill::Iron::SetActivation(user, false);
        return;
    }
    default:
        return;
    }
}

void ProcessBarrier(GameScene&, UserInfor& user, float step)
{
    if (!DrivenHere(user) || UtilChar::IsInState(user, kDeadOrFrozen))
        return;
    const short most = CharStatusCalculator::GetMaxBarrier(user);
    // A maximum of 0 means no barrier. The clock below stands still while the barrier is full.
    if (most == 0 || user.sBarrier >= most)
        return;
    user.fBarrierClock += step;
    if (user.fBarrierClock <=
        user.fLastDamageTime + CharStatusCalculator::GetBarrierRecoverStartTime(user.btChar))
        return;
    // The first recharge after damage comes as soon as the waiting time is over, later ones by the
    // tick. With damage at 40, a wait of 5 and a tick of 1, they come just after 45 and then 46.
    if (user.fLastDamageTime > user.fLastRecharge ||
        user.fBarrierClock > user.fLastRecharge + CharStatusCalculator::GetBarrierRecoverTick(user.btChar))
    {
        SystemPacketSend::BarrierRecharge(user);
        user.fLastRecharge = user.fBarrierClock;
    }
}

void Update(GameScene& scene, UserInfor& user, float step)
{
    user.fCommMotionTime = std::max(0.0f, user.fCommMotionTime - step);
    ProcessReservedCancelShootMotion(scene, user);
    if (UtilChar::IsInState(user, kDeadOrFrozen))
    {
        // For the dead and frozen, the motion clock runs on only while a skill is still in
        // progress.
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
        // During a skill the leap is not moved from here, even if its bit is set as well.
        if (UtilChar::IsInState(user, kSkill))
            UpdateSkillTime(user, step);
        else if (UtilChar::IsInState(user, kLeap) && UtilChar::IsMy(user))
            UserMoveSystem::Move(scene, user, step);
        ProcessPumping(scene, user);
    }
    // From here on the calls are made for the living and the dead alike; each function tests the
    // states it needs.
    ProcessJumpTime(user, step);
    ProcessShootAndReloadAndZoom(scene, user);
    ProcessThrowMotion(scene, user);
    ProcessSkill(scene, user);
    ProcessThrow(scene, user, step);
    ProcessFootPrinting(user);
    UserMoveSystem::UpdatePosition(scene, user, step);
    // Comes after UpdatePosition so that effects bound to the model use this step's position.
    ProcessSkillEffect(scene, user);
    ProcessBarrier(scene, user, step);
}

void Update(TownScene& scene, UserInfor& user, float step)
{
    // The motion clock must move first, because the footprints compare its old and new values.
    UpdateFrameTime(user, step);
    ProcessJumpTime(scene, user, step);
    ProcessFootPrinting(scene, user);
    UserMoveSystem::UpdatePosition(scene, user, step);
}

} // namespace UpdateUserSystem
