// The battle's side of the entity objects: skill-object requests, state reports, the area skills' reach and
// keeping points on the map's floor.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/EntityObjectInfo.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cfloat>

namespace
{
// The world direction of the node's local +z axis, not made unit length; zero without a node.
pf::Float3 Facing(const pf::SceneNode* node)
{
    return node != nullptr ? node->getNodeToWorldTransform().transformVector(pf::Float3(0.0f, 0.0f, 1.0f))
                           : pf::Float3();
}

// Falls back to a default vector in the same way as Facing, so callers can pass a model pointer
// that may still be null.
pf::Float3 Position(const pf::SceneNode* node)
{
    return node != nullptr ? node->getPosition3D() : pf::Float3();
}

// Height is ignored and the edges count as inside, so a point exactly on max.x still lies on the
// box.
bool InsideXZ(const pf::Box3& box, const pf::Float3& point)
{
    return point.x >= box.min.x && point.x <= box.max.x && point.z >= box.min.z && point.z <= box.max.z;
}
} // namespace

// Works in two passes for the local user: the first switch derives position and direction from the
// kind, the second picks the packet that carries them. A kind that needs its own placement or its
// own extra data has to be added to the matching switch, since the defaults leave the vectors
// untouched and send the plain packet.
void GameScene::SendCreateEntityObject(EEntityObjectType kind, EntityObjectInfo* info)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    const pf::SceneNode* model = me->pCharModel;
    pf::Float3 position;
    pf::Float3 direction;
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
    case ENTITY_OBJECT_PUPU_TRAP:
    case ENTITY_OBJECT_SWINY_CARROT:
    case ENTITY_OBJECT_MAGO_TOTEM:
        position = Position(model);
        direction = Facing(model);
        break;
    case ENTITY_OBJECT_PLUG_DRONE:
        // The drone starts 12 units above the model's position, while its facing is still the
        // model's.
        position = Position(model) + pf::Float3(0.0f, 12.0f, 0.0f);
        direction = Facing(model);
        break;
    case ENTITY_OBJECT_COOKER_SKILL:
    {
        // The aim point: the map along the camera's view, from the camera's distance in front of it.
        if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        {
            const pf::Matrix4 world = camera->getNodeToWorldTransform();
            const pf::Float3 forward = world.forward();
            // The distance is subtracted along the view, so a negative value moves the ray's start
            // ahead of the camera: -30 puts it 30 units forward. Map pieces between the camera and
            // that start are then not picked as the aim point.
            const pf::Float3 origin = world.translation() - forward * Cloud::CameraData::GetCameraDistanceZ();
            float distance = FLT_MAX;
            SearchNearMapObject(pf::Ray3(origin, forward), &distance, nullptr, false);
            position = origin + forward * distance;
        }
        direction = Facing(model);
        break;
    }
    case ENTITY_OBJECT_BAVA_SKILL:
        direction = Facing(model);
        // Facing carries the node's scale, so it is made unit length here to keep the step at
        // exactly 5 units. The direction that is sent stays unscaled by this.
        position = Position(model) + direction.normalized() * 5.0f;
        break;
    case ENTITY_OBJECT_MUSH_MUSHROOM:
        // The mushroom's place comes from the request data and not from the model, so a caller
        // without info gets the default position.
        if (info != nullptr)
            position = info->GetPosition();
        direction = Facing(model);
        break;
    default:
        break;
    }

    // Training takes the same position and direction as a real match but handles the creation
    // itself, so this must stay after the first switch and return before any packet goes out.
    if (Mode::SingleTraining::IsIn(this))
    {
        Mode::SingleTraining::CreateEntityProcess(this, kind, info, position, direction);
        return;
    }
    switch (kind)
    {
    case ENTITY_OBJECT_SWINY_CARROT:
        // Missing info is replaced by a default-built block, so the packet can be sent without a
        // null test further down.
        SystemPacketSend::EntityCreateSwinyCarrot(*me, position, direction,
                                                  info != nullptr ? info->GetSwinyInfo() : STSwinyInfo());
        break;
    case ENTITY_OBJECT_MAGO_TOTEM:
        SystemPacketSend::EntityCreateMagoTotem(*me, position, direction,
                                                info != nullptr ? info->GetFirstByte() : 0);
        break;
    case ENTITY_OBJECT_COOK:
        SystemPacketSend::EntityCreateCookObject(*me, position, direction, 0);
        break;
    case ENTITY_OBJECT_MUSH_MUSHROOM:
        SystemPacketSend::EntityCreateMushMushroom(*me, position, direction, ENTITY_OBJECT_MUSH_MUSHROOM,
                                                   info != nullptr && info->GetFlag() != 0);
        break;
    default:
        // The turret, trap, drone and the cooker and Bava skills share this packet, where the kind
        // travels as a single byte.
        SystemPacketSend::EntityCreate(*me, position, direction, static_cast<unsigned char>(kind));
        break;
    }
}

void GameScene::SendChangeStateEntityObject(std::uint32_t entityId)
{
    if (UserInfoManager::MyClient == nullptr || CEntityObjectMgr::m_pThis == nullptr)
        return;
    // The object is looked up by id at the time of the call, so an id that is no longer held
    // simply sends nothing.
    if (CEntityObject* object = CEntityObjectMgr::m_pThis->FindEntityObject(entityId))
        object->SendChangeStateEntityObject();
}

// Both outputs are written only when the result is true. On false they keep whatever the caller
// had in them, so the result must be tested first.
bool GameScene::GetSkillDistance(UserInfor* user, unsigned char& damageKind, float& range)
{
    if (user == nullptr)
        return false;
    switch (user->btChar)
    {
    case 1:
    case 3:
    case 7:
    case 11:
    case 18:
    case 25:
    // The tank's blast hurts skill objects too (its damage kind 27, its rider's skill range).
    case 23:
        range = CharStatusCalculator::GetSkillRange(*user);
        damageKind = UtilChar::GetDamageType(user->btChar);
        return true;
    default:
        return false;
    }
}

// Moves a position back onto the floor when at least two corners of the 4 by 4 square around it
// hang over the edge. True means out was written; false means either that no move was needed or
// that no floor could be used, and out is untouched.
bool GameScene::SetPostionInMapBoundary(unsigned char, const pf::Float3& position, pf::Float3& out,
                                        const pf::Float3& reference)
{
    CPList* floors = Cloud::MapData::GetMapBaseObjects(Cloud::MapData::GetMapType());
    const pf::Float3 corners[4] = {
        position + pf::Float3(-2.0f, 0.0f, -2.0f), position + pf::Float3(2.0f, 0.0f, -2.0f),
        position + pf::Float3(-2.0f, 0.0f, 2.0f), position + pf::Float3(2.0f, 0.0f, 2.0f)};
    int off = 0;
    for (const pf::Float3& corner : corners)
    {
        bool onFloor = false;
        if (floors != nullptr)
        {
            for (__Position at = floors->GetHeadPosition(); at != nullptr && !onFloor;)
            {
                const auto* floor = static_cast<const MapObject*>(floors->GetNext(at));
                // Each corner may rest on a different floor piece, so a square across the seam of
                // two adjoining boxes still counts as on the floor.
                onFloor = floor != nullptr && floor->m_pSpr3d != nullptr &&
                          InsideXZ(floor->m_pSpr3d->getWorldBox(), corner);
            }
        }
        // The count rises only for a corner off the floor, and one such corner is tolerated. With
        // a floor from x 0 to 10 and a position at x 9, the corners at 11 are both off, which is
        // enough to stop.
        if (!onFloor && ++off >= 2)
            break;
    }
    // Without a floor list every corner counts as off, so the null test is what keeps the loop
    // below from using the list.
    if (off < 2 || floors == nullptr)
        return false;

    bool found = false;
    float best = 0.0f;
    pf::Float3 kept;
    for (__Position at = floors->GetHeadPosition(); at != nullptr;)
    {
        const auto* floor = static_cast<const MapObject*>(floors->GetNext(at));
        if (floor == nullptr || floor->m_pSpr3d == nullptr)
            continue;
        const pf::Box3& box = floor->m_pSpr3d->getWorldBox();
        // Each floor starts from the original position, and only x and z are clamped, so the
        // height is kept.
        pf::Float3 point = position;
        bool clamped = false;
        // On a box narrower than 4 the upper bound wins.
        auto clamp = [&clamped](float& value, bool beyond, float bound)
        {
            if (beyond)
            {
                value = bound;
                clamped = true;
            }
        };
        // The 2 unit margin matches the corner offsets above, so the whole square fits after the
        // move: on a floor from 0 to 10, x 9 becomes 8 and x -3 becomes 2.
        clamp(point.x, point.x < box.min.x + 2.0f, box.min.x + 2.0f);
        clamp(point.z, point.z < box.min.z + 2.0f, box.min.z + 2.0f);
        clamp(point.x, point.x > box.max.x - 2.0f, box.max.x - 2.0f);
        clamp(point.z, point.z > box.max.z - 2.0f, box.max.z - 2.0f);
        if (!clamped)
            continue;
        // The winner is the clamped point nearest to the reference, not to the position asked for.
        // Height adds the same amount for every floor and so does not affect the choice.
        const pf::Float3 d = point - reference;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // The strict comparison keeps the earlier floor in the list when two are equally near.
        if (!found || squared < best)
        {
            found = true;
            best = squared;
            kept = point;
        }
    }
    // Written only after the loop, so out may be the same variable as position or reference
    // without disturbing the search.
    if (found)
        out = kept;
    return found;
}
