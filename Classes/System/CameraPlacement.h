// What the battle and the town camera share. Each scene type supplies its rules: whether it is the
// town, its collision grid and its camera-collision search.
#pragma once

#include "Cloud/CameraData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapObjects.h"
#include "System/Recoil.h"
#include "UtilFunction/UtilChar.h"

#include "pf/World3D.h"

#include <algorithm>
#include <cmath>

namespace CameraPlacement
{

// The battle-royale drop-in flight: the camera stays where it is.
constexpr unsigned int kStateDropFlight = 2048;
// The camera is kept above the user's position by this much.
constexpr float kUserFloorLift = 0.1f;
constexpr float kCeilingRayLift = 2.0f;
// Distances along the view are negative behind the user, so this puts the zoomed camera just
// behind him.
constexpr float kZoomDistance = -0.2f;
constexpr float kSpectatorScale = 1.25f;
constexpr float kToyZoomRange = 25.0f;
constexpr float kToyHeightRange = 10.0f;
constexpr float kPullInShare = 0.95f;
constexpr float kPullInLeast = 0.01f;
constexpr float kCameraBoxHalf = 0.1f;

inline pf::Float3 Up()
{
    return {0.0f, 1.0f, 0.0f};
}

// Rules: static bool Town(); static bool Spectating(); static GridMap* Grid();
// static bool Search(Scene&, const pf::Ray3&, float&); static bool PullInSkipped().
template <class Rules> pf::Float3 CalculateNewCameraPosition(UserInfor& user)
{
    // The kick is written into the stored angles and so stays after the recoil, while the shake
    // below is added to local copies and leaves no trace. Each call applies the kick it reads, so
    // an extra call in a frame is not free of effect.
    if (Recoil::IsUsingRecoil())
    {
        const pf::Float2 kick = Recoil::GetRecoilDelta();
        Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() + kick.x);
        Cloud::CameraData::SetCameraAngleY(Cloud::CameraData::GetCameraAngleY() + kick.y);
    }
    const pf::Float2 shake = Recoil::GetCameraShakeValue();
    const float yaw = Cloud::CameraData::GetCameraAngleX() + shake.x;
    // Limited from above only; the stored angle itself is not clamped here.
    const float pitch =
        std::min(Cloud::CameraData::GetCameraAngleY() + shake.y, Cloud::CameraData::GetMaxCameraY());

    // Zoom belongs to the local player: when the camera follows someone else, the default distance
    // holds.
    const bool zoomed = &user == UserInfoManager::MyClient && Cloud::InputData::GetIsZoom();
    float distance = zoomed ? kZoomDistance : Cloud::CameraData::GetCameraDefaultDistanceZ();
    if (Recoil::IsUsingRecoil())
        distance += Recoil::GetRecoilCameraDistZ();
    if (!Rules::Town() && Rules::Spectating())
        distance *= kSpectatorScale;
    // A toy zoom of 0.5 takes off 12.5, which moves a camera at a negative distance further back.
    if (Rules::Town() && UtilChar::IsToyState(user, TAG_TOY_CAMERA))
        distance -= kToyZoomRange * user.fCameraToyZoom;

    // The pitch splits the distance into a level part, which the yaw turns around the user, and a
    // height.
    const float flat = distance * std::cos(pitch);
    return user.vPosition + pf::Float3{flat * std::sin(yaw),
                                       Cloud::CameraData::GetCameraDistanceY() + distance * std::sin(pitch),
                                       flat * std::cos(yaw)};
}

// Slides a low camera along its line to the look-at point until it reaches the floor height, so
// the view direction is kept. With d.y = 0.5 and 1 unit missing it moves 2 units along d and rises
// by 1. The camera height must exceed kUserFloorLift: the look-at point then lies above the floor
// and d.y is positive.
inline void CheckIsUnderCharacterAndThenUpdateCamPos(pf::Float3& cameraPos, const pf::Float3& userPos)
{
    const float floor = userPos.y + kUserFloorLift;
    if (cameraPos.y > floor)
        return;
    const pf::Float3 lookAt = userPos + Up() * Cloud::CameraData::GetCameraDistanceY();
    const pf::Float3 d = (lookAt - cameraPos).normalized();
    const float below = floor - cameraPos.y;
    if (below != 0.0f)
        cameraPos = cameraPos + d * (below / d.y);
    else
        cameraPos = cameraPos + d;
}

template <class Rules, class Scene>
bool RayToCelling(float& distance, const pf::Float3& userPos, Scene& scene)
{
    // The ray starts above the user's position, so a hit distance counts from there;
    // CollisionCheckAndThenUpdatePos adds the same lift back.
    const pf::Ray3 ray(userPos + Up() * kCeilingRayLift, Up());
    return Rules::Search(scene, ray, distance);
}

template <class Rules, class Scene>
bool CollisionCheckWithMapObject(const pf::Ray3& ray, const pf::Float3& cameraPos, float& distance,
                                 Scene& scene)
{
    if (Rules::Search(scene, ray, distance))
        return true;
    // The search found nothing, so the objects in the camera's own grid cell are tested against a
    // small box around it. A hit here sets no distance of its own; the caller goes on with the
    // value the search left.
    GridMap* grid = Rules::Grid();
    const GridMap::Cell* cell = grid != nullptr ? grid->getCellByPos(cameraPos) : nullptr;
    if (cell == nullptr || cell->m_listObjects.empty())
        return false;
    const pf::Float3 half{kCameraBoxHalf, kCameraBoxHalf, kCameraBoxHalf};
    const pf::Box3 around(cameraPos - half, cameraPos + half);
    for (const MapObject* object : cell->m_listObjects)
    {
        if (object == nullptr || !object->m_bEnable || !object->m_bCamCollision ||
            object->m_pSpr3d == nullptr)
            continue;
        if (object->m_pSpr3d->getWorldBox().intersects(around))
            return true;
    }
    return false;
}

// Pulls the camera towards the look-at point when something is in the way. The ray runs from the
// look-at point to the camera, so a hit distance is the room left for the camera. A low ceiling
// first lowers the look-at point, and that stays even when nothing is hit afterwards.
template <class Rules, class Scene>
void CollisionCheckAndThenUpdatePos(pf::Float3& cameraPos, pf::Float3& lookAt, const pf::Float3& userPos,
                                    Scene& scene)
{
    if (Rules::PullInSkipped())
        return;
    pf::Ray3 ray(lookAt, (cameraPos - lookAt).normalized());
    const float height = Cloud::CameraData::GetCameraDistanceY();
    float ceiling = height;
    if (RayToCelling<Rules>(ceiling, userPos, scene))
    {
        // Ray and look-at point drop together so that they still share one start: height 5 and a
        // hit at 4 lower both by 3.
        const float drop = (height - ceiling) + kCeilingRayLift;
        ray.origin.y -= drop;
        lookAt.y -= drop;
    }
    float distance = (lookAt - cameraPos).length();
    if (CollisionCheckWithMapObject<Rules>(ray, cameraPos, distance, scene))
    {
        // Stops short of the obstacle: a hit at 10 puts the camera at 9.5. The least value keeps
        // camera and look-at point apart, as lookAt needs a direction.
        float pulled = distance * kPullInShare;
        if (!(pulled > 0.0f))
            pulled = kPullInLeast;
        cameraPos = lookAt + ray.direction * pulled;
    }
}

template <class Rules, class Scene> void SetCameraPos(Scene& scene, bool updateRayDirection)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    const UserInfor* me = UserInfoManager::MyClient;
    // The drop flight is tested on the local player, even when the camera follows another user.
    if (camera == nullptr || user == nullptr || me == nullptr ||
        UtilChar::IsInState(me->uState, kStateDropFlight))
        return;
    const bool toy = Rules::Town() && UtilChar::IsToyState(*user, TAG_TOY_CAMERA);
    const float toyLift = toy ? kToyHeightRange * user->fCameraToyHeight : 0.0f;

    pf::Float3 position = CalculateNewCameraPosition<Rules>(*user);
    position.y += toyLift;
    CheckIsUnderCharacterAndThenUpdateCamPos(position, user->vPosition);
    // Stored before the collision step, so the ray origin is not affected by a pull-in.
    Cloud::CameraData::SetCameraRayOrigin(position);
    pf::Float3 lookAt = user->vPosition + Up() * Cloud::CameraData::GetCameraDistanceY();
    lookAt.y += toyLift;
    CollisionCheckAndThenUpdatePos<Rules>(position, lookAt, user->vPosition, scene);

    camera->setPosition3D(position);
    camera->lookAt(lookAt, Up());
    // Negated to match the sign of the other camera distances.
    Cloud::CameraData::SetCameraDistanceZ(-(position - lookAt).length());
    // Read after lookAt, so the direction belongs to the new placement.
    if (updateRayDirection)
        Cloud::CameraData::SetCameraRayDirection(camera->getNodeToWorldTransform().forward());
    MapObjects::ReserveTransparentProcess();
}

} // namespace CameraPlacement
