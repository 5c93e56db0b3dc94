// The special places and limits a battle move meets after the collision pass: jump pads, wind zones, the
// fall out of the world, the waiting-room and range walls, and the battle-royale corpse pump.
#include "System/UserMoveSystem.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Map/Map25.h"
#include "Map/Map27.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleShootingData.h"
#include "Network/SystemPacketSend.h"
#include "System/MapWayPoint.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>

namespace UserMoveSystem
{

namespace
{

// 16 and 8192 are the header's kStateDead and kStateIceLock.
constexpr unsigned int kNoPumping = 16 | 1024 | 8192;
constexpr unsigned char kUserKindBot = 2;
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kMapTypeWind = 23;
constexpr unsigned char kMapTypeRange = 12;
constexpr unsigned char kModeCorpsesOfUsers = 10;
constexpr unsigned char kModeRangeFree = 7;
constexpr float kRoomMargin = 2.0f;
constexpr float kPumpSpotAhead = 6.0f;
constexpr float kPumpSpotRadiusSq = 20.0f;
constexpr float kWindClockDivisor = 1.8f;
constexpr float kWindPull = 2.5f;

bool IsTileMap(unsigned char map)
{
    return map == 6 || map == 7 || map == 8;
}

// Gates the jump pads, the fall, the waiting room and the pump, so that this client acts only for
// its own user and the bots it controls.
bool DrivenHere(const UserInfor& user)
{
    return UtilChar::IsMy(user) || UtilChar::IsMyControlAI(user);
}

pf::Float3 ModelPosition(const UserInfor& user)
{
    return user.pCharModel != nullptr ? user.pCharModel->getPosition3D() : pf::Float3::ZERO;
}

pf::Float3 Facing(const pf::SceneNode* model)
{
    return model != nullptr ? model->getNodeToWorldTransform().back() : pf::Float3::ZERO;
}

// The point 6 units in front of a dead character, where a mate stands to pump it.
bool InPumpSpot(const pf::SceneNode* corpse, const pf::Float3& at)
{
    const pf::Float3 origin = corpse != nullptr ? corpse->getPosition3D() : pf::Float3::ZERO;
    // The spot lies against the node's back vector. For a corpse at the origin with back (0, 0, 1)
    // it is (0, 0, -6), and a user within about 4.47 units, the root of 20, is inside. Height
    // counts in that distance too.
    const pf::Float3 spot = origin - Facing(corpse) * kPumpSpotAhead;
    return (spot - at).lengthSquared() < kPumpSpotRadiusSq;
}

} // namespace

void ProcessJumpingSpot(CollisionData& collision, pf::Float3& newPos, GameScene& scene, UserInfor& user)
{
    // The dead, the ice-locked and users driven elsewhere are never launched, so no packet goes
    // out for them either.
    if (UtilChar::IsInState(user, kStateDeadOrIce) || !DrivenHere(user))
        return;
    // A bot at the jump stand of its route step moves on to the next step before the launch.
    if (UtilChar::IsMyControlAI(user) && UtilAI::GetCurrentGraph() != nullptr)
        if (const KV_WAY_POINT::WayPoint* step = UtilAI::GetAIWayPoint(
                user.btTeam, user.btAIRoute[UtilAI::kRouteNumber], user.btAIRoute[UtilAI::kRouteStep],
                user.btAIRoute[UtilAI::kRoutePatrol] != 0))
            if (step->m_pJumpInfor)
                UtilAI::SetNextAIMovePoint(scene, &user);
    // The collision pass reads this flag as rising, which is what makes it look for ceilings
    // instead of ground on the way up.
    user.bLaunch = true;
    if (!IsTileMap(Cloud::MapData::GetMapType()))
    {
        // The launch values come from the pad the collision pass recorded. On map types 6, 7 and 8
        // Map27 is given the centre of the swept box and the user instead.
        user.vLaunchVelocity = collision.m_vJumpDir;
        user.vMoveTarget = collision.m_vJumpTarget;
        user.fAirTime = collision.m_fJumpTime;
        user.fLaunchValue = collision.m_fJumpSpeed;
    }
    else
        Map27::JumpingRandom(collision.m_boxSweep.center(), user);

    if (pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        effect->setPosition3D(newPos);
        EffectManager::PlayEffect(effect, newPos);
    }
    // Read before the two motions are posted. A user already in the jump spot state, going from
    // one pad to another, makes no second jump sound.
    const bool flying = UtilChar::IsInState(user, kStateJumpSpot);
    scene.OnMotion(&user, kStateJump, false, 0.0f);
    if (!flying)
        GameSoundMgr::s_inst.Play("jump.ogg", newPos, GameSoundMgr::kRangeBattle);
    scene.OnMotion(&user, kStateJumpSpot, false, 0.0f);

    // Single training launches locally and sends nothing.
    if (Mode::SingleTraining::IsIn(&scene))
        return;
    const pf::Float3 facing = Facing(user.pCharModel);
    // The zero test keeps a user without a controller from matching an own sequence that is itself
    // 0. A bot driven here is reported with its own packet.
    if (user.uControlUserSeq != 0 && user.uControlUserSeq == UtilChar::GetSafeMyUserSequence())
        SystemPacketSend::UsedJumpStandPlacedOnTheMapFromAiUser(user, newPos, facing, collision.m_vJumpTarget,
                                                                collision.m_vJumpDir, collision.m_fJumpTime,
                                                                collision.m_fJumpSpeed);
    else
        SystemPacketSend::UsedJumpStandPlacedOnTheMap(user, newPos, facing, collision.m_vJumpTarget,
                                                      collision.m_vJumpDir, collision.m_fJumpTime,
                                                      collision.m_fJumpSpeed);
}

bool CheckEntryWindZone(pf::Float3& velocity, float fallSpeed, UserInfor& user, float dt)
{
    if (Cloud::MapData::GetMapType() != kMapTypeWind || user.pCharModel == nullptr)
        return false;
    // A model without meshes has no box; its position stands in.
    const pf::Box3& box = user.pCharModel->getWorldBox();
    // The middle of the body decides, not the feet, so a user enters a zone when half of the box
    // is in it.
    const pf::Float3 centre = box.isEmpty() ? user.pCharModel->getPosition3D() : box.center();
    for (const pf::Box3& zone : Map25::GetWindZoneVec())
    {
        if (!zone.containsPoint(centre))
            continue;
        user.bWind = true;
        // The drop grows with the air time. With fAirTime 0.9, dt 0.02 and fallSpeed 10 it is 0.9
        // / 1.8 + 0.02 * 10 = 0.7. The return after the first match keeps overlapping zones from
        // adding up.
        velocity.y -= user.fAirTime / kWindClockDivisor + dt * fallSpeed;
        return true;
    }
    // velocity and bWind are left alone here, so a bWind set earlier is not cleared by leaving the
    // zone.
    return false;
}

void ShowWindEffect(UserInfor& user)
{
    pf::Billboard* wind = user.pWindBillboard;
    if (wind == nullptr)
        return;
    wind->setVisible(true);
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    // Without a camera or a model there is no view direction to shift along, so the billboard sits
    // on the user.
    if (camera == nullptr || user.pCharModel == nullptr)
    {
        wind->setPosition3D(user.vPosition);
        return;
    }
    const pf::Matrix4 view = camera->getNodeToWorldTransform();
    const pf::Float3 toUser = (user.pCharModel->getPosition3D() - view.translation()).normalized();
    const float ahead = toUser.dot(view.forward());
    // The billboard is shifted from the user toward the camera. A user exactly along the view's
    // forward gives ahead = 1 and a shift of 2.5; at 60 degrees off it is 0.5 and 1.25.
    wind->setPosition3D(user.vPosition + toUser * (-kWindPull * ahead));
}

bool ProcessFallingDead(GameScene& scene, UserInfor& user)
{
    // The limit itself counts as fallen: -100 is handled, -99.9 is not.
    if (!DrivenHere(user) || user.vPosition.y > kFallOutHeight)
        return false;
    // A user a fall has finished stays finished.
    if (UtilChar::IsInState(user, kStateDead) && user.sHP == -1)
        return false;
    if (!Mode::SingleTraining::IsIn(&scene))
    {
        // The bot's packet names the user; the own user's packet needs no argument.
        if (user.btUserType == kUserKindBot)
            SystemPacketSend::FallFromAiUser(user);
        else
            SystemPacketSend::Fall();
    }
    // A living user takes two calls, first with 0 and then with -1. One who is already at 0 or
    // below gets only the second.
    if (user.sHP > 0)
        scene.Damage(&user, 0, 0, kDamageFall, nullptr, nullptr, 0.0f, 0);
    scene.Damage(&user, -1, 0, kDamageFall, nullptr, nullptr, 0.0f, 0);
    return true;
}

void CantEscapeBattleRoyalWaitingRoom(pf::Float3& pos, UserInfor& user)
{
    // The bots this client drives wait with its player.
    if (!DrivenHere(user) || !UtilModeCommon::IsBattleRoyalWaitingRoom())
        return;
    const auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    const auto room = areas->find(0);
    if (room == areas->end())
        return;
    const pf::Box3& box = room->second.m_aabbArea;
    // The walls stand 2 units inside the area: for x from 0 to 100 the user is held between 2 and
    // 98, so 99.5 becomes 98. Height is not limited.
    pos.x = std::min(std::max(pos.x, box.min.x + kRoomMargin), box.max.x - kRoomMargin);
    pos.z = std::min(std::max(pos.z, box.min.z + kRoomMargin), box.max.z - kRoomMargin);
    // Runs after the clamp, so on the tile maps Map27 has the last word on the position.
    if (IsTileMap(Cloud::MapData::GetMapType()))
        Map27::CantEscapeWaitingRoom(pos);
}

void CantEscapeSingleTrainingArea(pf::Float3& pos, GameScene& scene)
{
    const bool running = Cloud::GameData::GetGameState() != 0;
    // A non-zero game state is enough everywhere. Single training also applies the walls while its
    // own game is being played, even if that state is 0.
    const bool applies = Mode::SingleTraining::IsIn(&scene)
                             ? Mode::Mgr::GetSingleTraining()->IsPlayingGame(&scene) || running
                             : running;
    // The walls exist only on map type 12, and mode 7 lifts them there.
    if (!applies || Cloud::MapData::GetMapType() != kMapTypeRange ||
        Cloud::MapData::GetMode() == kModeRangeFree)
        return;
    const pf::Box3& box = Define::SingleMode::Shooting::kAreaBox;
    pos.x = std::min(std::max(pos.x, box.min.x + kRoomMargin), box.max.x - kRoomMargin);
    pos.z = std::min(std::max(pos.z, box.min.z + kRoomMargin), box.max.z - kRoomMargin);
}

void ProcessBattleRoyalCorpsePumping(const pf::Float3& /*newPos*/, GameScene& scene, UserInfor& user)
{
    if (!UtilModeCommon::IsBattleRoyal() || Cloud::MapData::GetStageType() == 1 || !DrivenHere(user) ||
        UtilChar::IsInState(user, kNoPumping))
        return;
    // The drawn model's position is compared, not the step's new one, so the spot is judged
    // between two model positions.
    const pf::Float3 at = ModelPosition(user);
    bool found = false;
    unsigned char kind = 0;
    unsigned int target = 0;
    if (Cloud::MapData::GetMode() == kModeCorpsesOfUsers && Manager::User() != nullptr)
        Manager::User()->ForEachIf(
            [&](UserInfor& other)
            {
                // Returning true passes on to the next user and false ends the search, so the
                // first match is taken, not the nearest.
                if (&other == &user || other.pCharModel == nullptr || !other.pCharModel->isVisible() ||
                    !UtilChar::IsInState(other, kStateDead) || !InPumpSpot(other.pCharModel, at))
                    return true;
                found = true;
                // The kind tells the scene what is pumped: 2 for a dead user of the same team, 3
                // for one of another team and 1 for a dummy object found below.
                kind = UtilTeam::IsSameTeam(&user, &other) ? 2 : 3;
                target = other.uUserSeq;
                return false;
            });
    // Dummies are searched only when no dead user matched, so a user's corpse takes precedence
    // where both are in reach.
    if (!found && CEntityObjectMgr::m_pThis != nullptr)
        for (const auto& entry : CEntityObjectMgr::m_pThis->GetEntityObjects())
        {
            const CEntityObject* object = entry.second;
            if (object == nullptr || object->GetType() != ENTITY_OBJECT_CHAR_DUMMY ||
                !InPumpSpot(object->GetSprite3D(), at))
                continue;
            found = true;
            kind = 1;
            target = object->GetEntityId();
            break;
        }
    if (found)
    {
        // bPumping guards both calls: staying in the spot does not begin the pump again, and
        // leaving it cancels only a pump that is running.
        if (!user.bPumping)
            scene.BeginCorpsePump(&user, kind, target);
    }
    else if (user.bPumping)
        scene.CancleCorpsePump(&user);
}

} // namespace UserMoveSystem
