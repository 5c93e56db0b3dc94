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
constexpr float kPi = 3.14159265f;

constexpr float kLevelOneDrop = 50.0f;
constexpr float kLevelTwoDrop = 100.0f;

// The nearest hit of the ray among the objects of the slot's collision list that pass the filter.
template <class Filter>
bool ListNearest(CPList* objects, const pf::Ray3& ray, float& distance, pf::Float3* normal, Filter filter)
{
    if (objects == nullptr)
        return false;
    bool found = false;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (object == nullptr || object->m_pSpr3d == nullptr || !object->m_bEnable || !filter(*object))
            continue;
        if (ray.HitBox(object->m_pSpr3d->getWorldBox(), distance, normal))
            found = true;
    }
    return found;
}

// The same through the grid, cell by cell along the ray: once the nearest hit so far lies in the cell
// being walked, no later cell can hold a nearer one.
template <class Filter>
bool GridNearest(GridMap* grid, const pf::Ray3& ray, float& distance, pf::Float3* normal, Filter filter)
{
    if (grid == nullptr)
        return false;
    grid->clearCheckedFlags();
    GridMap::RayIterator walk;
    const GridMap::Cell* hitCell = nullptr;
    bool found = false;
    for (GridMap::Cell* cell = walk.begin(&ray, grid); cell != nullptr; cell = walk.moveToNext())
    {
        for (MapObject* object : cell->m_listObjects)
        {
            if (object == nullptr || grid->getCheckedFlag(object))
                continue;
            grid->setCheckedFlag(object, true);
            if (!object->m_bEnable || object->m_pSpr3d == nullptr || !filter(*object))
                continue;
            pf::Float3 point;
            bool inside = false;
            float hit = distance;
            if (!ray.HitBox(object->m_pSpr3d->getWorldBox(), hit, normal, &point, &inside))
                continue;
            if (inside)
            {
                distance = 0.0f;
                return true;
            }
            distance = hit;
            hitCell = grid->getCellByPos(point);
            found = true;
        }
        if (found && hitCell == cell)
            return true;
    }
    return found;
}

// The yaw that puts the camera behind the point it looks at along forward: as an Euler angle read
// back from the camera it lies in [-90, 270) degrees.
float YawOf(const pf::Float3& forward)
{
    float yaw = std::atan2(forward.x, forward.z);
    if (yaw < -kPi * 0.5f)
        yaw += 2.0f * kPi;
    return yaw;
}
} // namespace

void GameScene::AttachCamera(UserInfor* user, bool resetAngles, bool front)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (user == nullptr || user->pCharModel == nullptr || camera == nullptr)
        return;
    Cloud::CameraData::SetCameraUserInformation(user);

    auto* crosshair = dynamic_cast<InGameCrosshairUI*>(getChildByTag(kTagCrosshair));
    if (user == UserInfoManager::MyClient)
    {
        if (crosshair != nullptr)
            crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
    }
    else
    {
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
        d = camera->getNodeToWorldTransform().forward();
    }
    d = d.normalized();
    const pf::Float3 lift{0.0f, Cloud::CameraData::GetCameraDistanceY(), 0.0f};
    const pf::Float3 position = p + d * Cloud::CameraData::GetCameraDistanceZ() + lift;
    camera->setPosition3D(position);
    Cloud::CameraData::SetCameraRayOrigin(position);
    camera->lookAt(p + lift, pf::Float3{0.0f, 1.0f, 0.0f});
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    Cloud::CameraData::SetCameraRayDirection(forward);
    if (resetAngles)
    {
        Cloud::CameraData::SetCameraAngleX(YawOf(forward));
        Cloud::CameraData::SetCameraAngleY(0.0f);
    }
    MapObjects::ReserveTransparentProcess();
}

bool GameScene::SearchNearMapObject_CameraCollision(const pf::Ray3& ray, float& distance)
{
    const unsigned char slot = Cloud::MapData::GetMapType();
    auto stopsCamera = [](const MapObject& object) { return object.m_bCamCollision; };
    if (Cloud::GameData::GetIsOptimizeTest())
        return GridNearest(Cloud::MapData::GetGridMap(slot), ray, distance, nullptr, stopsCamera);
    return ListNearest(Cloud::MapData::GetMapCollisionObjects(slot), ray, distance, nullptr, stopsCamera);
}

bool GameScene::SearchNearMapObject(const pf::Ray3& ray, float* distance, pf::Float3* normal,
                                    bool skipFrustumTest)
{
    if (distance == nullptr)
        return false;
    const unsigned char slot = Cloud::MapData::GetMapType();
    const pf::ViewCamera* camera = skipFrustumTest ? nullptr : Cloud::CameraData::GetCamera();
    // The view is taken once per search, on the first object that needs it.
    pf::Frustum6 frustum;
    bool haveFrustum = false;
    auto inView = [camera, &frustum, &haveFrustum](const MapObject& object)
    {
        if (camera == nullptr)
            return true;
        if (!haveFrustum)
        {
            frustum = camera->getFrustum();
            haveFrustum = true;
        }
        return frustum.intersectsBox(object.m_pSpr3d->getWorldBox());
    };
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        // A model of a merge group counts though its own node is hidden: the batch draws it.
        auto drawn = [&inView](const MapObject& object)
        {
            const Sprite3DMergeExtend* model = object.m_pSpr3d;
            if (model->m_nMergeGroup == Sprite3DMergeExtend::kNoGroup && !model->isVisible())
                return false;
            return inView(object);
        };
        return GridNearest(Cloud::MapData::GetGridMap(slot), ray, *distance, normal, drawn);
    }
    auto shown = [&inView](const MapObject& object)
    { return object.m_pSpr3d->isVisible() && inView(object); };
    return ListNearest(Cloud::MapData::GetMapCollisionObjects(slot), ray, *distance, normal, shown);
}

void GameScene::UpdateMapSpriteHeightLevel()
{
    const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (user == nullptr || user->pCharModel == nullptr || slot >= Cloud::MapData::kMapSlotCount)
        return;
    CPList* sprites = Cloud::MapData::GetMapPlacedObjects(slot);
    for (CPList::__Position at = sprites->GetHeadPosition(); at != nullptr;)
    {
        auto* sprite = static_cast<pf::SceneNode*>(sprites->GetNext(at));
        if (sprite == nullptr)
            continue;
        const float drop = user->vPosition.y - sprite->getPosition3D().y;
        const std::intptr_t level = drop > kLevelTwoDrop ? 2 : (drop > kLevelOneDrop ? 1 : 0);
        // The node keeps its level in its user data as a plain integer.
        if (reinterpret_cast<std::intptr_t>(sprite->getUserData()) == level)
            continue;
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
    const float speed = static_cast<float>(slider->getPercent()) / 100.0f;
    Common::GetMyClientData()->fCameraZoomSpeed[weapon - 1] = speed;
    Cloud::CameraData::SetCameraZoomSpeed(weapon - 1, speed);
    char key[16];
    std::snprintf(key, sizeof key, "%s%d", "CZS", weapon - 1);
    pf::Prefs::Get().SetFloat(key, speed);
    pf::Prefs::Get().Flush();
}

float GameScene::angleDir(const pf::Float3& a, const pf::Float3& b, const pf::Float3& up)
{
    const float side = a.cross(b).dot(up);
    if (side > 0.0f)
        return 1.0f;
    if (side < 0.0f)
        return -1.0f;
    return 0.0f;
}
