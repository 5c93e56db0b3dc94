#include "System/MapWayPoint.h"

namespace KV_WAY_POINT
{

const WayPoint* WayPoint::GetNextWayPointByDest(unsigned char dest) const
{
    auto it = m_mapNextByDest.find(dest);
    return it != m_mapNextByDest.end() && m_pGraph ? m_pGraph->GetWayPoint(it->second) : nullptr;
}

void MapWayPoint::AddWayPoint(const WayPoint& point)
{
    m_vecWayPoint.push_back(point);
    WayPoint& added = m_vecWayPoint.back();
    added.m_byIndex = static_cast<unsigned char>(m_vecWayPoint.size() - 1);
    added.m_pGraph = this;
}

void MapWayPoint::SetRouteWayPoint(unsigned char team, unsigned char route, unsigned char step, bool patrol,
                                   unsigned char index)
{
    m_mapRoute[RouteKey(team, route, step, patrol)] = index;
}

const WayPoint* MapWayPoint::GetRouteWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                              bool patrol) const
{
    auto it = m_mapRoute.find(RouteKey(team, route, step, patrol));
    return it == m_mapRoute.end() ? nullptr : GetWayPoint(it->second);
}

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
