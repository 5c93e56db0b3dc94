/*
 * Runs the battle side of the tutorial: early respawns, the automatic camera turn, the pump area
 * and the attacking bots. It takes its orders from flags that the tutorial steps set on
 * TutorialMgr and from tutorial fields on each user, and keeps no changing state of its own.
 * AutoAttackRotate and PumpMotion check for themselves that a tutorial is running; ReSpawn and
 * UpdateAI do not, so their callers decide when they apply.
 */
#include "Guide/TutorialSystem.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSeq.h"
#include "Mode/AssaultMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "System/GameCamera.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

namespace TutorialSystem
{

namespace
{

constexpr unsigned int kMove = 1;
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kReload = 64;
constexpr unsigned char kTutorialMode = 8;
// How long before the planned fRespawnTime a respawn may already happen: a player due at 30
// returns from game time 28, a bot from 25.
constexpr float kPlayerEarlySeconds = 2.0f;
constexpr float kBotEarlySeconds = 5.0f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kAutoTurnDegrees = 15.0f;
constexpr float kPulseMinInterval = 0.2f;

void Respawn(GameScene& scene, UserInfor& user, bool walk)
{
    scene.ReSpawn(&user, user.btChar, 0, 1, true, false, false);
    if (walk)
        scene.OnMotion(&user, static_cast<int>(kMove));
}

bool HasModel(const UserInfor& user)
{
    return user.pCharModel != nullptr;
}

// Needs a user with a model; callers test HasModel first.
pf::Float3 ModelPos(const UserInfor& user)
{
    return user.pCharModel->getPosition3D();
}

} // namespace

bool IsReSpawnSequence(int slot)
{
    return slot >= 1 && slot <= 6;
}

void ReSpawn(UserInfor& user, GameScene& scene)
{
    TutorialMgr* mgr = TutorialMgr::m_pThis;
    const float now = Cloud::GameData::GetGameTime();
    if (UtilChar::IsMy(user))
    {
        // A time of 0 means no respawn is pending. It is cleared before respawning so that a later
        // call does not repeat it.
        if (user.fRespawnTime > 0.0f && user.fRespawnTime - now <= kPlayerEarlySeconds)
        {
            user.fRespawnTime = 0.0f;
            Respawn(scene, user, false);
        }
        return;
    }
    const int slot = user.btSpawnIndex;
    // These two bots return as a pair, once both are dead and the script has allowed it. Their
    // respawn time is not consulted, and a call for either one revives both.
    if (slot == 4 || slot == 5)
    {
        if (mgr == nullptr)
            return;
        UserInfor* first = mgr->GetUserInforFromMap("bot_04");
        UserInfor* second = mgr->GetUserInforFromMap("bot_05");
        if (first == nullptr || second == nullptr || !mgr->m_bEnemyRespawn)
            return;
        if (!UtilChar::IsState(*first, kDead) || !UtilChar::IsState(*second, kDead))
            return;
        Respawn(scene, *first, true);
        Respawn(scene, *second, true);
        return;
    }
    // With 4 and 5 handled above, slots 1, 2, 3 and 6 go on to the timed respawn.
    if (!IsReSpawnSequence(slot))
        return;
    if (user.fRespawnTime > 0.0f && user.fRespawnTime - now <= kBotEarlySeconds)
    {
        user.fRespawnTime = 0.0f;
        Respawn(scene, user, true);
    }
}

void AutoAttackRotate(GameScene& scene, float dt)
{
    if (!Cloud::GameData::GetIsTutorial())
        return;
    TutorialMgr* mgr = TutorialMgr::m_pThis;
    if (mgr == nullptr || !mgr->m_bAutoAttackRotate)
        return;
    // Turns 15 degrees per second times the camera speed, in radians: a dt of 0.1 at speed 2 adds
    // 3 degrees, about 0.052.
    Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() +
                                       dt * kDegToRad * Cloud::CameraData::GetCameraSpeed() *
                                           kAutoTurnDegrees);
    float pitch = Cloud::CameraData::GetCameraAngleY();
    if (pitch >= kAutoPitchMax)
        pitch = kAutoPitchMax;
    if (pitch <= kAutoPitchMin)
        pitch = kAutoPitchMin;
    Cloud::CameraData::SetCameraAngleY(pitch);
    // Must follow both angle changes, since the character is then turned to the forward direction
    // of the camera placed here.
    GameCamera::SetCameraPos(scene, true);
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera != nullptr && UserInfoManager::MyClient != nullptr)
        UtilCharSprite::ApplyRotation(UserInfoManager::MyClient, camera->getNodeToWorldTransform().forward());
}

void PumpMotion(GameScene& scene, UserInfor& user, const pf::Float3& p)
{
    if (!Cloud::GameData::GetIsTutorial() || Cloud::MapData::GetMode() != kTutorialMode ||
        UtilChar::IsState(user, kDead))
        return;
    // The borders themselves count as outside, and height is ignored. The result is passed on even
    // when false, so leaving the area is reported too.
    const bool inArea = kPumpMinX < p.x && p.x < kPumpMaxX && kPumpMinZ < p.z && p.z < kPumpMaxZ;
    if (Mode::Assault* assault = Mode::Mgr::GetAssault())
        assault->PumpMotion(&scene, inArea, &user);
}

void UpdateAI(GameScene& scene, UserInfor& bot)
{
    // Checked before the slot is used as an index into fLastShotTime.
    if (bot.uTutorialKind != StTutorialCharacterSeq::CHARACTER_ATTACK || bot.btCurWeaponSlot > 1)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const float lastShot = bot.fLastShotTime[bot.btCurWeaponSlot];
    // Holds the bot back until the weapon's delay has passed: a shot at 10 with a delay of 0.5
    // blocks until after 10.5. Delays under 0.2, or no shot so far, do not block.
    if (const StWeaponData* weapon = UtilWeapon::GetEquipped(bot))
        if (lastShot > 0.0f && weapon->m_fShootDelay >= kPulseMinInterval &&
            lastShot + weapon->m_fShootDelay >= now)
            return;
    // A shooting bot is stopped here and can start again on a later call, so its fire comes in
    // pulses.
    if (UtilChar::IsState(bot, kShot))
    {
        scene.OffMotion(&bot, static_cast<int>(kShot));
        return;
    }
    if (UtilChar::IsState(bot, kDead) || UtilChar::IsState(bot, kReload))
        return;
    // Only bots that may drop targets search for one; others need pTutorialTarget set beforehand.
    // Candidates must be on another team, have a model and be within range, and are not compared
    // by distance.
    if (bot.bTutorialDropTarget && bot.pTutorialTarget == nullptr && HasModel(bot))
        if (const UserInfoManager* users = Manager::User())
            users->ForEachIf(
                [&bot](UserInfor& other)
                {
                    if (other.btTeam == bot.btTeam || !HasModel(other) ||
                        ModelPos(other).distance(ModelPos(bot)) > bot.fTutorialRange)
                        return true;
                    bot.pTutorialTarget = &other;
                    return false;
                });
    UserInfor* target = bot.pTutorialTarget;
    if (target == nullptr)
        return;
    if (UtilChar::IsState(*target, kDead) && HasModel(*target) && target->pCharModel->isVisible())
    {
        // A bot that may not drop its target keeps it here, and can resume fire when the target is
        // alive again.
        if (bot.bTutorialDropTarget)
            bot.pTutorialTarget = nullptr;
        return;
    }
    if (HasModel(bot) && HasModel(*target) && ModelPos(*target).distance(ModelPos(bot)) < bot.fTutorialRange)
    {
        pf::Float3 facing = ModelPos(*target) - ModelPos(bot);
        // Keeps the bot upright by turning it level: an offset of (3, 2, 4) becomes (0.6, 0, 0.8).
        facing.y = 0.0f;
        facing = facing.normalized();
        bot.vRotation = facing;
        UtilCharSprite::ApplyRotation(&bot, facing);
        scene.OnMotion(&bot, static_cast<int>(kShot));
        return;
    }
    // The target is out of range or a model is missing, so it is released and a later call can
    // search anew.
    if (bot.bTutorialDropTarget)
        bot.pTutorialTarget = nullptr;
    if (UtilChar::IsState(bot, kShot))
        scene.OffMotion(&bot, static_cast<int>(kShot));
}

} // namespace TutorialSystem
