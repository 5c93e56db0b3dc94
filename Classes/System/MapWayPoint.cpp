#include "System/MapWayPoint.h"

namespace KV_WAY_POINT
{

const WayPoint* MapWayPoint::FindWayPointByJumpingModeName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const WayPoint& point : m_vecWayPoint)
        if (point.m_bHasJumpStand && point.m_jumpStand.m_strModelFileName == name)
            return &point;
    return nullptr;
}

} // namespace KV_WAY_POINT
