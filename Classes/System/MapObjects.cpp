#include "System/MapObjects.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "System/ObserverCamera.h"
#include "UtilFunction/UtilChar.h"

#include <cmath>
#include <cstdint>

namespace MapObjects
{
namespace
{
constexpr float kPassInterval = 0.2f;
constexpr std::uint8_t kSeeThrough = 100;
constexpr std::uint8_t kOpaque = 255;
constexpr float kBoxBelow = 0.1f;
constexpr float kBoxAbove = 0.01f;
constexpr unsigned char kTownSlot = 18;
constexpr unsigned int kStateDropFlight = 2048;
// This hero's skill turns the collision objects see-through by itself.
constexpr unsigned char kSeeThroughSkillHero = 4;

bool tranparentProcessReserved = false;
float lastUpdateTime = 0.0f;

struct PassRules
{
    unsigned char slot;
    // The zoom view shows every visited model opaque.
    bool zoomForcesOpaque;
    // Camera-stopping models are left alone unless the spectator camera is on.
    bool spectatorFadesCameraStoppers;
};

void Apply(MapObject& object, bool zoomOpaque)
{
    const bool between = IsBetweenCameraAndCameraUser(object);
    object.m_pSpr3d->setOpacity(zoomOpaque ? kOpaque : (between ? kSeeThrough : kOpaque));
    object.m_pSpr3d->setTransparentDraw(between);
}

void RunPass(const PassRules& rules)
{
    const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    if (user == nullptr || user->pCharModel == nullptr || Cloud::CameraData::GetCamera() == nullptr)
        return;
    const bool zoomOpaque = rules.zoomForcesOpaque && Cloud::InputData::GetIsZoom();
    CPList* objects = Cloud::MapData::GetMapObjects(rules.slot);
    if (objects == nullptr)
        return;

    const std::map<int, Sprite3DMerged*>* merged = Cloud::MapData::GetMerge3DPtrMap(rules.slot);
    GridMap* grid = Cloud::MapData::GetGridMap(rules.slot);
    if (merged == nullptr || merged->empty() || grid == nullptr)
    {
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
        {
            auto* object = static_cast<MapObject*>(objects->GetNext(at));
            if (object != nullptr && object->m_pSpr3d != nullptr && object->m_bEnable &&
                !object->m_bSkipOpacity)
                Apply(*object, zoomOpaque);
        }
        return;
    }

    // Only the cells between the camera and the user can hold a model in the way.
    const pf::Float3 origin = Cloud::CameraData::GetCameraRay().origin;
    const pf::Float3 below{kBoxBelow, kBoxBelow, kBoxBelow};
    const pf::Float3 above{kBoxAbove, kBoxAbove, kBoxAbove};
    pf::Box3 span(origin - below, origin + above);
    span.merge(pf::Box3(user->vPosition - below, user->vPosition + above));
    // Cleared even without a range, so that the reset below never reads a previous pass's marks.
    grid->clearCheckedFlags();
    GridMap::sRangeResult range;
    if (grid->calcCellIdxRangeByAABB(span, range))
    {
        const bool fadeStoppers = rules.spectatorFadesCameraStoppers && ObserverCamera::IsObserverCamOn();
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        {
            for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
            {
                GridMap::Cell* cell = grid->getCell(row, col);
                if (cell == nullptr)
                    continue;
                for (MapObject* object : cell->m_listObjects)
                {
                    if (object == nullptr || object->m_pSpr3d == nullptr)
                        continue;
                    if (grid->getCheckedFlag(object) && object->m_bEnable)
                        continue;
                    if (!fadeStoppers && object->m_bCamCollision)
                        continue;
                    grid->setCheckedFlag(object, true);
                    if (object->m_bSkipOpacity)
                        continue;
                    Apply(*object, zoomOpaque);
                }
            }
        }
    }
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        if (object == nullptr || object->m_pSpr3d == nullptr || !object->m_bEnable ||
            object->m_bSkipOpacity || grid->getCheckedFlag(object))
            continue;
        object->m_pSpr3d->setOpacity(kOpaque);
        object->m_pSpr3d->setTransparentDraw(false);
    }
}

template <class Scene> void RunWhenDue(Scene& scene, float now)
{
    if (!tranparentProcessReserved || !(now - lastUpdateTime > kPassInterval))
        return;
    lastUpdateTime = now;
    ProcessTransparent(scene);
    tranparentProcessReserved = false;
}
} // namespace

void Clear()
{
    tranparentProcessReserved = false;
    lastUpdateTime = 0.0f;
}

void ReserveTransparentProcess()
{
    tranparentProcessReserved = true;
}

void Update(GameScene& scene)
{
    RunWhenDue(scene, Cloud::GameData::GetGameTime());
}

void Update(TownScene& scene)
{
    RunWhenDue(scene, Cloud::GameData::GetTownTime());
}

bool IsBetweenCameraAndCameraUser(const MapObject& object)
{
    const UserInfor* user = Cloud::CameraData::GetCameraUserInformation();
    if (user == nullptr || object.m_pSpr3d == nullptr)
        return false;
    const pf::Ray3& ray = Cloud::CameraData::GetCameraRay();
    const pf::Plane3 plane(ray.direction, user->vPosition);
    const pf::Box3& box = object.m_pSpr3d->getWorldBox();
    bool reachesPast = false;
    for (const pf::Float3& corner : box.corners())
    {
        if (plane.signedDistance(corner) > 0.0f)
        {
            reachesPast = true;
            break;
        }
    }
    if (!reachesPast)
        return true;
    float distance = std::fabs(Cloud::CameraData::GetCameraDefaultDistanceZ());
    return ray.HitBox(box, distance);
}

void ProcessTransparent(GameScene&)
{
    if (const UserInfor* me = UserInfoManager::MyClient)
    {
        if (UtilChar::IsInState(me->uState, kStateDropFlight))
            return;
        if (me->btChar == kSeeThroughSkillHero && UtilChar::IsUsingSkill(*me, true))
            return;
    }
    RunPass(PassRules{Cloud::MapData::GetMapType(), true, true});
}

void ProcessTransparent(TownScene&)
{
    if (const UserInfor* me = UserInfoManager::MyClient)
    {
        if (UtilChar::IsInState(me->uState, kStateDropFlight))
            return;
    }
    RunPass(PassRules{kTownSlot, false, false});
}

} // namespace MapObjects
