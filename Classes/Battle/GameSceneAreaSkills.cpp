// The skills that hurt every enemy in a radius: heroes 1, 3, 7, 11 and 18, with the target filter they
// share with the skill objects.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"

namespace
{

constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;
constexpr unsigned char kUserKindBot = 2;
constexpr float kSpawnProtection = 5.0f;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeKillDevil = 4;

constexpr unsigned char kDamageAssault = 11;
constexpr unsigned char kDamageBomber = 13;
constexpr unsigned char kDamageLauncher = 15;
constexpr unsigned char kDamageMyocat = 18;
constexpr unsigned char kDamageBlade = 23;

// Hero 11 reaches the snail from this many times its reach (both squared).
constexpr float kMyocatSnailReach = 36.0f;
constexpr float kBomberBlast = 0.34f;
constexpr float kLauncherVoice = 0.333f;
constexpr float kLauncherLaunch = 1.333f;
constexpr float kAssaultPulses[] = {0.4f, 0.8f, 1.2f};

const pf::Float3 kLift{0.0f, 5.0f, 0.0f};

bool Crossed(const UserInfor& user, float moment)
{
    return user.fPrevMotionTime < moment && user.fMotionTime >= moment;
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : user.vPosition;
}

bool IsBot(const UserInfor& user)
{
    return user.btUserType == kUserKindBot;
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Heroes 1, 11 and 18 hit each target once per pulse (or use) and hit the snail once per use.
bool HitsOnce(unsigned char damageType)
{
    return damageType == kDamageAssault || damageType == kDamageMyocat || damageType == kDamageBlade;
}

// The hit list is read in place order and ends at the first free place.
bool InHitList(const UserInfor& attacker, unsigned int seq)
{
    for (unsigned int held : attacker.uSkillValue)
    {
        if (held == 0)
            return false;
        if (held == seq)
            return true;
    }
    return false;
}

// A full list keeps its five: the target is hit again on later steps.
void RecordHit(UserInfor& attacker, unsigned int seq)
{
    for (unsigned int& held : attacker.uSkillValue)
        if (held == 0)
        {
            held = seq;
            return;
        }
}

void EmptyHitList(UserInfor& attacker)
{
    for (unsigned int& held : attacker.uSkillValue)
        held = 0;
}

void SendUserHit(const UserInfor& attacker, unsigned char damageType, const UserInfor& target,
                 const pf::Float3& offset, short damage)
{
    if (IsBot(attacker))
        SystemPacketSend::HitUserFromAiUser(attacker, damageType, target, offset, damage, 0.0f);
    else
        SystemPacketSend::HitUser(attacker, damageType, target, offset, damage, 0.0f);
}

// One hit on a user: at once in the shooting range, else reported to the server.
void ReportHit(GameScene& scene, UserInfor& attacker, UserInfor& target, unsigned char damageType,
               const pf::Float3& offset, short damage)
{
    if (damageType == kDamageLauncher &&
        (Cloud::GameData::GetIsTutorial() || Mode::SingleTraining::IsIn(&scene)))
    {
        short hp = target.sHP;
        short barrier = target.sBarrier;
        scene.ProcessDamage(&target, damage, hp, barrier);
        pf::Float3 point = offset;
        scene.Damage(&target, hp, barrier, damageType, &point, &attacker, 0.0f, 0);
        return;
    }
    if (Mode::SingleTraining::IsIn(&scene))
    {
        const bool alive = target.sHP > 0;
        const short hp =
            Mode::SingleTraining::DamageProcess(scene, attacker, target, damage, damageType, offset);
        // A blade kill readies the skill again at once. The new health goes below 0 when the hit is
        // larger than what was left, and a target already down is no kill.
        if (damageType == kDamageBlade && alive && hp <= 0)
        {
            scene.MakeSkillAvailable();
            scene.PlayBladeKillSkillEffect();
        }
        return;
    }
    SendUserHit(attacker, damageType, target, offset, damage);
    if (damageType == kDamageBlade)
        Cloud::CharData::PlusBladeHitCount();
}

// Heroes 1, 11 and 18: around the centre, each target once while it holds a place in the hit list.
void HitAround(GameScene& scene, UserInfor& attacker, UserInfor& target, const pf::Float3& centre,
               unsigned char damageType, float range)
{
    if (!scene.CanAtkWithoutVisible(&attacker, &target) || InHitList(attacker, target.uUserSeq))
        return;
    const pf::Float3 at = ModelPosition(target);
    const float d2 = (at - centre).lengthSquared();
    if (d2 > range)
        return;
    RecordHit(attacker, target.uUserSeq);
    const pf::Float3 offset = (centre - at) * 0.5f + kLift;
    const float distance = damageType == kDamageAssault ? d2 : 0.0f;
    const short damage = scene.CalculateSkillDamage(&attacker, damageType, false, distance);
    ReportHit(scene, attacker, target, damageType, offset, damage);
}

// Heroes 3 and 7: one blast, every target in range.
void HitBlast(GameScene& scene, UserInfor& attacker, UserInfor& target, const pf::Float3& centre,
              unsigned char damageType, float range)
{
    if (!scene.CanAtkWithoutVisible(&attacker, &target))
        return;
    const float d2 = (ModelPosition(target) - centre).lengthSquared();
    if (d2 > range)
        return;
    const short damage = scene.CalculateSkillDamage(&attacker, damageType, false, d2);
    ReportHit(scene, attacker, target, damageType, kLift, damage);
}

// The escort snail of the other team: false when the strike ends here (snail hidden or missing, already
// hit this use, or hit now).
bool StrikeSnail(GameScene& scene, UserInfor& attacker, const pf::Float3& centre, unsigned char damageType,
                 float range)
{
    Mode::Escort* escort = Mode::Mgr::GetEscort();
    pf::ModelNode* snail = escort != nullptr ? escort->GetSnailSprite(attacker.btTeam == 0 ? 1 : 0) : nullptr;
    if (snail == nullptr || !snail->isVisible())
        return false;
    const bool once = HitsOnce(damageType);
    if (once && attacker.btSkillMarker != 0)
        return false;
    const pf::Float3 at = snail->getPosition3D();
    const float d2 = (at - centre).lengthSquared();
    const float reach = damageType == kDamageMyocat ? range * kMyocatSnailReach : range;
    if (d2 > reach)
        return true;
    if (once)
        attacker.btSkillMarker = 1;
    const pf::Float3 offset = once ? (centre - at) * 0.5f + kLift : kLift;
    const bool scaled =
        damageType == kDamageAssault || damageType == kDamageBomber || damageType == kDamageLauncher;
    short damage = scene.CalculateSkillDamage(&attacker, damageType, false, scaled ? d2 : 0.0f);
    if (damageType == kDamageLauncher)
        damage = UtilMath::TruncToShort(static_cast<double>(damage) * 2.0);
    if (IsBot(attacker))
        SystemPacketSend::HitSnailFromAiUser(attacker, damageType, offset, damage, 0.0f);
    else
        SystemPacketSend::HitSnail(attacker, damageType, offset, damage, 0.0f);
    return false;
}

// One blast, or one step of a pulse: users, the snail, the mode's targets, then the entity objects.
void Strike(GameScene& scene, UserInfor& attacker, const pf::Float3& centre, unsigned char damageType)
{
    const float range = CharStatusCalculator::GetSkillRange(attacker);
    if (UserInfoManager* users = Manager::User())
        users->ForEach(
            [&](UserInfor& target)
            {
                if (HitsOnce(damageType))
                    HitAround(scene, attacker, target, centre, damageType, range);
                else
                    HitBlast(scene, attacker, target, centre, damageType, range);
            });
    const unsigned char mode = Cloud::MapData::GetMode();
    if ((mode == kModeEscort || mode == kModeEscortNight) &&
        !StrikeSnail(scene, attacker, centre, damageType, range))
        return;
    if (mode == kModeKillDevil)
        scene.SkillAttackTarget(&attacker, centre);
    if (CEntityObjectMgr::m_pThis != nullptr)
        CEntityObjectMgr::m_pThis->ProcessGetHurtBySkillAttack(&attacker, centre);
}

} // namespace

bool GameScene::CanAtkWithoutVisible(UserInfor* attacker, UserInfor* target)
{
    if (attacker == nullptr || target == nullptr)
        return false;
    const bool iceLocked = UtilChar::IsState(*target, kStateIceLock);
    if (attacker == target && !iceLocked)
        return false;
    if (UtilModeCommon::IsBattleRoyal() && UtilChar::IsState(*target, kStateDead))
        return false;
    if (attacker == UserInfoManager::MyClient && (target->bDeadBodyShown || !target->bVisibleToMe))
        return false;
    if (iceLocked)
    {
        // Frozen mates are hit to free them; frozen enemies are not hit.
        if (!(target->fRespawnTime > 0.0f) || !UtilTeam::IsSameTeam(attacker, target))
            return false;
    }
    else if (UtilTeam::IsSameTeam(attacker, target))
        return false;
    return Cloud::GameData::GetGameTime() - target->fSpawnTime > kSpawnProtection;
}

void GameScene::UpdateAssaultSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    for (float pulse : kAssaultPulses)
        if (Crossed(*user, pulse))
        {
            EmptyHitList(*user);
            break;
        }
    Strike(*this, *user, ModelPosition(*user), kDamageAssault);
}

void GameScene::UpdateBomberSkill(UserInfor* user)
{
    if (user != nullptr && Crossed(*user, kBomberBlast))
        Strike(*this, *user, ModelPosition(*user), kDamageBomber);
}

void GameScene::UpdateLauncherSkill(UserInfor* user)
{
    if (user == nullptr)
        return;
    if (Crossed(*user, kLauncherVoice))
        GameSoundMgr::s_inst.PlaySkillVoice(*user, user->vPosition, GameSoundMgr::kRangeBattle);
    else if (Crossed(*user, kLauncherLaunch))
        EffectManager::PlayEffect(user->pSkillEffectNode[UserInfor::kSkillEffectNode], pf::Float3{});
    else if (Crossed(*user, CharStatusCalculator::GetSkillInvokeTime(*user)) && !IsZero(user->vSkillAimDir))
        Strike(*this, *user, user->vSkillAimDir, kDamageLauncher);
}

void GameScene::UpdateMyocatSkill(UserInfor* user)
{
    if (user != nullptr)
        Strike(*this, *user, ModelPosition(*user), kDamageMyocat);
}

void GameScene::UpdateBlade(UserInfor* user)
{
    if (user != nullptr)
        Strike(*this, *user, ModelPosition(*user), kDamageBlade);
}
