#include "Map/MapRayQuery.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"

#include "pf/World3D.h"

namespace UtilMap
{

bool SearchNearMapObject(unsigned char slot, const pf::Ray3& ray, float& distance, pf::Float3* normal,
                         const pf::ViewCamera* camera)
{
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
        return GridNearest(Cloud::MapData::GetGridMap(slot), ray, distance, normal, drawn);
    }
    auto shown = [&inView](const MapObject& object)
    { return object.m_pSpr3d->isVisible() && inView(object); };
    return ListNearest(Cloud::MapData::GetMapCollisionObjects(slot), ray, distance, normal, shown);
}

} // namespace UtilMap
