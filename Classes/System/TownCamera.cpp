/*
 * Places the town's camera by running the shared CameraPlacement templates with the town's own
 * rules. The functions here forward their arguments and keep no state; what differs in the town is
 * answered by TownRules, which is handed over as a type.
 */
#include "System/TownCamera.h"

#include "System/CameraPlacement.h"
#include "Town/TownScene.h"

namespace TownCamera
{
namespace
{
constexpr unsigned char kTownSlot = 18;

// The town's answers for the templates. The members are static because the rules travel as a type
// and no object is ever made here.
struct TownRules
{
    static bool Town() { return true; }
    static bool Spectating() { return false; }
    // True while zoomed or while the local user is in the camera toy state; without a local user
    // only the zoom counts.
    static bool PullInSkipped()
    {
        const UserInfor* me = UserInfoManager::MyClient;
        return Cloud::InputData::GetIsZoom() || (me != nullptr && UtilChar::IsToyState(*me, TAG_TOY_CAMERA));
    }
    static GridMap* Grid() { return Cloud::MapData::GetGridMap(kTownSlot); }
    static bool Search(TownScene& scene, const pf::Ray3& ray, float& distance)
    {
        return scene.SearchNearMapObject_CameraCollision(ray, distance);
    }
};
} // namespace

bool Update(float)
{
    return false;
}

pf::Float3 CalculateNewCameraPosition(UserInfor& user)
{
    return CameraPlacement::CalculateNewCameraPosition<TownRules>(user);
}

void CheckIsUnderCharacterAndThenUpdateCamPos(pf::Float3& cameraPos, const pf::Float3& userPos)
{
    // Needs no town rule, so this is the one placement call without TownRules.
    CameraPlacement::CheckIsUnderCharacterAndThenUpdateCamPos(cameraPos, userPos);
}

bool RayToCelling(float& distance, const pf::Float3& userPos, TownScene& scene)
{
    return CameraPlacement::RayToCelling<TownRules>(distance, userPos, scene);
}

bool CollisionCheckWithMapObject(const pf::Ray3& ray, const pf::Float3& cameraPos, float& distance,
                                 TownScene& scene)
{
    return CameraPlacement::CollisionCheckWithMapObject<TownRules>(ray, cameraPos, distance, scene);
}

void CollisionCheckAndThenUpdatePos(pf::Float3& cameraPos, pf::Float3& lookAt, const pf::Float3& userPos,
                                    TownScene& scene)
{
    CameraPlacement::CollisionCheckAndThenUpdatePos<TownRules>(cameraPos, lookAt, userPos, scene);
}

void SetCameraPos(TownScene& scene, bool updateRayDirection)
{
    CameraPlacement::SetCameraPos<TownRules>(scene, updateRayDirection);
}

} // namespace TownCamera
