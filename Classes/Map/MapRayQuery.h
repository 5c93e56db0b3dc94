// Ray queries over a map slot's collision objects, shared by the battle and the town.
#pragma once

#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include "pf/Math.h"

namespace pf
{
class ViewCamera;
}

namespace UtilMap
{

// The nearest hit of the ray among the objects of a collision list that pass the filter.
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
// being walked, no later cell can hold a nearer one. An origin inside a box is a hit at 0.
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

// The nearest drawn model of the slot on the ray (through its grid when the optimisation switch is
// on, else its collision list); with a camera only models in its view count.
bool SearchNearMapObject(unsigned char slot, const pf::Ray3& ray, float& distance, pf::Float3* normal,
                         const pf::ViewCamera* camera);

} // namespace UtilMap
