#include "System/GameCamera.h"

#include "Battle/GameScene.h"
#include "System/CameraPlacement.h"
#include "System/ObserverCamera.h"

namespace GameCamera
{
namespace
{
struct BattleRules
{
    static bool Town() { return false; }
    static bool Spectating() { return ObserverCamera::IsObserverCamOn(); }
    static bool PullInSkipped() { return Cloud::InputData::GetIsZoom() || ObserverCamera::IsObserverCamOn(); }
    static GridMap* Grid() { return Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType()); }
    static bool Search(GameScene& scene, const pf::Ray3& ray, float& distance)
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
    return CameraPlacement::CalculateNewCameraPosition<BattleRules>(user);
}

void CheckIsUnderCharacterAndThenUpdateCamPos(pf::Float3& cameraPos, const pf::Float3& userPos)
{
    CameraPlacement::CheckIsUnderCharacterAndThenUpdateCamPos(cameraPos, userPos);
}

bool RayToCelling(float& distance, const pf::Float3& userPos, GameScene& scene)
{
    return CameraPlacement::RayToCelling<BattleRules>(distance, userPos, scene);
}

bool CollisionCheckWithMapObject(const pf::Ray3& ray, const pf::Float3& cameraPos, float& distance,
                                 GameScene& scene)
{
    return CameraPlacement::CollisionCheckWithMapObject<BattleRules>(ray, cameraPos, distance, scene);
}

void CollisionCheckAndThenUpdatePos(pf::Float3& cameraPos, pf::Float3& lookAt, const pf::Float3& userPos,
                                    GameScene& scene)
{
    CameraPlacement::CollisionCheckAndThenUpdatePos<BattleRules>(cameraPos, lookAt, userPos, scene);
}

void SetCameraPos(GameScene& scene, bool updateRayDirection)
{
    CameraPlacement::SetCameraPos<BattleRules>(scene, updateRayDirection);
}

} // namespace GameCamera
