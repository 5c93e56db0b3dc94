// The camera's attachment to a user and the map searches the camera and the shots rely on.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/MapRayQuery.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/MapObjects.h"
#include "UI/Game/InGameCrosshairUI.h"

#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
// Angles in this code are in radians.
constexpr float kPi = 3.14159265f;

constexpr float kLevelOneDrop = 50.0f;
constexpr float kLevelTwoDrop = 100.0f;

// The yaw that puts the camera behind the point it looks at along forward: as an Euler angle read
// back from the camera it lies in [-90, 270) degrees.
float YawOf(const pf::Float3& forward)
{
    // atan2 gives -180 to 180 degrees, and values below -90 are moved up a full turn. A forward of
    // (-1, 0, -1) gives -135 degrees, which becomes 225.
    float yaw = std::atan2(forward.x, forward.z);
    if (yaw < -kPi * 0.5f)
        yaw += 2.0f * kPi;
    return yaw;
}
} // namespace

// Places the camera on a line through the user and turns it towards them. With resetAngles the
// line comes from the model, and front picks which side; otherwise the camera's present direction
// is kept and front is ignored. If the user, the model or the camera is missing, nothing changes.
void GameScene::AttachCamera(UserInfor* user, bool resetAngles, bool front)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (user == nullptr || user->pCharModel == nullptr || camera == nullptr)
        return;
    // UpdateMapSpriteHeightLevel measures heights from this user.
    Cloud::CameraData::SetCameraUserInformation(user);

    auto* crosshair = dynamic_cast<InGameCrosshairUI*>(getChildByTag(kTagCrosshair));
    if (user == UserInfoManager::MyClient)
    {
        if (crosshair != nullptr)
            crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
    }
    else
    {
        // The crosshair and the zoom controls belong to the local player, so they are hidden while
        // someone else is watched.
        if (crosshair != nullptr)
            crosshair->SetCrosshairVisible(false);
        if (pf::ImageNode* zoom = Cloud::GUIData::GetZoomSprite())
            zoom->setVisible(false);
        if (pf::ValueSlider* slider = Cloud::GUIData::GetZoomSlider())
            slider->setVisible(false);
    }

    const pf::Float3 p = user->pCharModel->getPosition3D();
    pf::Float3 d;
    if (resetAngles)
    {
        const pf::Matrix4 model = user->pCharModel->getNodeToWorldTransform();
        d = front ? model.forward() : model.back();
        Cloud::CameraData::SetIsCameraFrontAttached(front);
    }
    else
    {
        // Has to be read before the camera is moved and turned below.
        d = camera->getNodeToWorldTransform().forward();
    }
    d = d.normalized();
    const pf::Float3 lift{0.0f, Cloud::CameraData::GetCameraDistanceY(), 0.0f};
    // The same lift goes to the camera and to the point it looks at, so the height adds no tilt.
    // With p (10, 0, 10), d (0, 0, 1), a Z distance of -100 and a Y distance of 50, the camera
    // stands at (10, 50, -90) and looks at (10, 50, 10).
    const pf::Float3 position = p + d * Cloud::CameraData::GetCameraDistanceZ() + lift;
    camera->setPosition3D(position);
    Cloud::CameraData::SetCameraRayOrigin(position);
    camera->lookAt(p + lift, pf::Float3{0.0f, 1.0f, 0.0f});
    // Read back after lookAt, so the ray and the stored yaw match the direction the camera really
    // has.
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    Cloud::CameraData::SetCameraRayDirection(forward);
    if (resetAngles)
    {
        // The stored angles are replaced only on a reset; otherwise the view direction was kept
        // and they still stand.
        Cloud::CameraData::SetCameraAngleX(YawOf(forward));
        Cloud::CameraData::SetCameraAngleY(0.0f);
    }
    MapObjects::ReserveTransparentProcess();
}

// Finds the nearest object that blocks the camera, skipping those without m_bCamCollision. The
// optimize test setting swaps the object list for the grid map; the filter is the same for both.
bool GameScene::SearchNearMapObject_CameraCollision(const pf::Ray3& ray, float& distance)
{
    const unsigned char slot = Cloud::MapData::GetMapType();
    auto stopsCamera = [](const MapObject& object) { return object.m_bCamCollision; };
    if (Cloud::GameData::GetIsOptimizeTest())
        return UtilMap::GridNearest(Cloud::MapData::GetGridMap(slot), ray, distance, nullptr, stopsCamera);
    return UtilMap::ListNearest(Cloud::MapData::GetMapCollisionObjects(slot), ray, distance, nullptr,
                                stopsCamera);
}

bool GameScene::SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                                    bool skipFrustumTest)
{
    // The distance is dereferenced for the search, so it is required, while the normal may be
    // null.
    if (distance == nullptr)
        return false;
    // The camera is handed over only for the frustum test; null leaves that test out.
    return UtilMap::SearchNearMapObject(Cloud::MapData::GetMapType(), ray, *distance, normal,
                                        skipFrustumTest ? nullptr : Cloud::CameraData::GetCamera());
}

// Sorts the placed sprites into three levels by how far they lie below the watched user, and
// touches only those whose level has changed.
void GameScene::UpdateMapSpriteHeightLevel()
{
    const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    const unsigned char slot = Cloud::MapData::GetMapType();
    // The slot is checked before it is used to fetch the object list.
    if (user == nullptr || user->pCharModel == nullptr || slot >= Cloud::MapData::kMapSlotCount)
        return;
    CPList* sprites = Cloud::MapData::GetMapPlacedObjects(slot);
    for (CPList::__Position at = sprites->GetHeadPosition(); at != nullptr;)
    {
        // GetNext also moves the position on, so the continue statements below cannot stall the
        // loop.
        auto* sprite = static_cast<pf::SceneNode*>(sprites->GetNext(at));
        if (sprite == nullptr)
            continue;
        const float drop = user->vPosition.y - sprite->getPosition3D().y;
        // Both limits are exclusive: a drop of 80 or of exactly 100 gives level 1, 100.5 gives
        // level 2, and a sprite above the user gives level 0.
        const std::intptr_t level = drop > kLevelTwoDrop ? 2 : (drop > kLevelOneDrop ? 1 : 0);
        // The node keeps its level in its user data as a plain integer.
        if (reinterpret_cast<std::intptr_t>(sprite->getUserData()) == level)
            continue;
        // The level goes into the children's z, leaving the sprite's own position, from which the
        // drop is measured, unchanged.
        for (pf::SceneNode* child : sprite->getChildren())
            child->setPositionZ(static_cast<float>(level));
        sprite->setUserData(reinterpret_cast<void*>(level));
    }
}

void GameScene::SliderZoomEvent(pf::SceneNode* sender, int event)
{
    auto* slider = dynamic_cast<pf::ValueSlider*>(sender);
    const UserInfor* me = UserInfoManager::MyClient;
    if (slider == nullptr || me == nullptr ||
        event != static_cast<int>(pf::ValueSlider::EventType::PercentageChanged))
        return;
    // Weapon numbers come from the server; past the zoom table there is no speed to keep.
    const int weapon = me->btWeapon1;
    if (!Cloud::CameraData::HasZoomSpeed(weapon))
        return;
    // Weapon numbers start at 1 and the tables at 0. For weapon 3 at 55 percent, 0.55 goes to
    // index 2 of both the client data and the camera data, and is saved under "CZS2". All three
    // have to use the same index.
    const float speed = static_cast<float>(slider->getPercent()) / 100.0f;
    Common::GetMyClientData()->fCameraZoomSpeed[weapon - 1] = speed;
    Cloud::CameraData::SetCameraZoomSpeed(weapon - 1, speed);
    char key[16];
    std::snprintf(key, sizeof key, "%s%d", "CZS", weapon - 1);
    pf::Prefs::Get().SetFloat(key, speed);
    pf::Prefs::Get().Flush();
}

// Tells on which side of a the vector b lies, seen around up. With up (0, 1, 0), turning from (0,
// 0, 1) to (1, 0, 0) gives 1 and the reverse gives -1; parallel or opposite vectors give 0.
float GameScene::angleDir(const pf::Float3& a, const pf::Float3& b, const pf::Float3& up)
{
    const float side = a.cross(b).dot(up);
    if (side > 0.0f)
        return 1.0f;
    if (side < 0.0f)
        return -1.0f;
    return 0.0f;
}
