// The ray tests of aiming: body parts, snails and everything under the crosshair.
#include "UtilFunction/UtilCollision.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cfloat>

namespace UtilCollision
{

// Kept as strings so that a frame's lookups build none.
const std::string kBoneHead = "ch02_Bip001 Head";
const std::string kBoneSpine = "ch02_Bip001 Spine";
const std::string kBoneLeftForearm = "ch02_Bip001 L Forearm";

namespace
{
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeKillDevil = 4;
constexpr unsigned char kKindSnail = 4;
constexpr unsigned char kKindBody = 2;
constexpr unsigned char kKindHead = 3;
// A kill-devil search that leaves the part at this value has hit nothing.
constexpr unsigned char kTargetPartNone = 7;
constexpr unsigned char kNoOrder = 255;
} // namespace

bool GetCurrentOBBInChar(pf::OBox3& out, pf::ModelNode* model, const pf::OBox3& box, const std::string& bone,
                         int tag)
{
    if (model == nullptr)
        return false;
    // The tagged node sits under the bone's socket, so its world transform carries the animated
    // pose; out is written only once every lookup has succeeded.
    pf::BoneSocket* socket = model->getAttachNode(bone);
    if (socket == nullptr)
        return false;
    pf::SceneNode* node = socket->getChildByTag(tag);
    if (node == nullptr)
        return false;
    out = box.transformed(node->getNodeToWorldTransform());
    return true;
}

bool GetCurrentOBBInChar(pf::OBox3& out, const UserInfor& user, CharBody part)
{
    // Picks the stored box, bone and tag that belong together; a part other than head or spine
    // gives false.
    if (part == CHAR_BODY_HEAD)
        return GetCurrentOBBInChar(out, user.pCharModel, user.obbHitBox[HIT_BOX_HEAD_BONE], kBoneHead,
                                   kTagHeadBox);
    if (part == CHAR_BODY_SPINE)
        return GetCurrentOBBInChar(out, user.pCharModel, user.obbHitBox[HIT_BOX_SPINE_BONE], kBoneSpine,
                                   kTagSpineBox);
    return false;
}

CharRayTestResult CharRayTest(const UserInfor& user, const pf::Ray3& ray)
{
    // Part 0 with the largest float means no hit, so the first box hit replaces it.
    CharRayTestResult result{0, FLT_MAX};
    pf::OBox3 box;
    if (GetCurrentOBBInChar(box, user, CHAR_BODY_SPINE))
    {
        float d = FLT_MAX;
        if (ray.HitOBox(box, d))
            result = {CHAR_BODY_SPINE, d};
    }
    if (GetCurrentOBBInChar(box, user, CHAR_BODY_HEAD))
    {
        float d = FLT_MAX;
        // The strict comparison leaves a tie with the body. A body hit at 12 and a head hit at
        // 11.8 gives the head; with both at 12 the body stays.
        if (ray.HitOBox(box, d) && d < result.fDistance)
            result = {CHAR_BODY_HEAD, d};
    }
    return result;
}

bool RayToSnail(float& distance, unsigned char team, const pf::Ray3& ray, pf::ViewCamera* camera)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    // Leaving here in other modes keeps the escort object from being touched outside the two modes
    // that use it.
    if (mode != kModeEscort && mode != kModeEscortNight)
        return false;
    const Mode::Escort* escort = Mode::Mgr::GetEscort();
    if (!escort->SnailIsVisible(camera, team))
        return false;
    return ray.HitBox(escort->GetSnailSprite(team)->getWorldBox(), distance);
}

RayTestResult ProcessRayTest(ObjectType type, const pf::Ray3& ray, GameScene& scene, pf::ViewCamera* camera)
{
    UserInfor* me = UserInfoManager::MyClient;
    // fDistance is the running nearest hit, which the tests below take over from one another. Kind
    // 0 and relation 0 stand for nothing found.
    RayTestResult result{FLT_MAX, 0, kNoOrder, nullptr};
    unsigned char relation = 0;

    // The map goes first, so its distance is already the limit for what stands behind a wall. It
    // sets no relation, hence a hit on the map alone ends with kind 0.
    scene.SearchNearMapObject(ray, &result.fDistance, nullptr, false);

    for (unsigned char team = 0; team < 2; ++team)
        if (RayToSnail(result.fDistance, team, ray, camera))
        {
            result.btKind = kKindSnail;
            // Without a local player both snails count as enemies.
            relation = me != nullptr && me->btTeam == team ? OBJECT_TYPE_ALLY : OBJECT_TYPE_ENEMY;
        }

    if (Cloud::MapData::GetMode() == kModeKillDevil)
    {
        unsigned char part = kTargetPartNone;
        unsigned char index = 0;
        pf::Float3 position;
        Mode::Mgr::GetKillDevil()->SearchRayTestHitTarget(result.fDistance, part, index, position, ray,
                                                          camera, nullptr, false);
        // Both a part and a non-zero position are required before the target counts as an enemy.
        if (part != kTargetPartNone && position != pf::Float3{})
            relation = OBJECT_TYPE_ENEMY;
    }

    // Enemy objects are searched before ally objects with the same running distance and kind, so
    // an ally found second overrides the relation.
    if (CEntityObjectMgr* objects = CEntityObjectMgr::m_pThis; objects != nullptr && camera != nullptr)
    {
        if (objects->GetNearestEnemyEntityObject(me, camera, ray, result.fDistance, result.btKind, true,
                                                 ENTITY_OBJECT_ANY) != nullptr)
            relation = OBJECT_TYPE_ENEMY;
        if (objects->GetNearestAllyEntityObject(me, camera, ray, result.fDistance, result.btKind, true) !=
            nullptr)
            relation = OBJECT_TYPE_ALLY;
    }

    if (UserInfoManager* users = Manager::User(); users != nullptr && camera != nullptr)
    {
        // One frustum for the whole walk; users outside it are skipped before any box moves.
        const pf::Frustum6 frustum = camera->getFrustum();
        users->ForEach(
            [&](UserInfor& user)
            {
                if (user.pCharModel == nullptr)
                    return;
                if (!frustum.intersectsBox(user.pCharModel->getWorldBox()))
                    return;
                const CharRayTestResult hit = CharRayTest(user, ray);
                // A user counts only when strictly nearer than what was found before. With a wall
                // at 20, a body at 25 is dropped, while one at 15 becomes the new limit for the
                // remaining users.
                if (hit.btPart == 0 || !(hit.fDistance < result.fDistance))
                    return;
                result.btKind = hit.btPart == CHAR_BODY_HEAD ? kKindHead : kKindBody;
                result.fDistance = hit.fDistance;
                result.bySpawnIndex = user.btOrder;
                result.pUser = &user;
                // Overwrites the relation left by snails, targets or objects, as this user is now
                // the nearest hit.
                relation =
                    me != nullptr && UtilTeam::IsSameTeam(&user, me) ? OBJECT_TYPE_ALLY : OBJECT_TYPE_ENEMY;
            });
    }

    // Only the kind is cleared when the nearest hit has the wrong relation: asking for an enemy
    // with an ally in front gives kind 0, yet fDistance, bySpawnIndex and pUser still describe the
    // ally. Callers should therefore check btKind before using the user.
    if (relation != type)
        result.btKind = 0;
    return result;
}

} // namespace UtilCollision
