// One way-point graph of a slot and mode: its way points in script order. Only the jump stands that the
// maps read are held so far.
#pragma once

#include "pf/Math.h"

#include <map>
#include <string>
#include <vector>

namespace KV_WAY_POINT
{

// A jump pad's stand as the script gives it.
struct JumpStand
{
    pf::Float3 m_vTarget;
    float m_fJumpTime = 0.0f;
    float m_fJumpSpeed = 0.0f;
    std::string m_strModelFileName;
    pf::Float3 m_vSpriteDirection;
};

class MapWayPoint;

// 255: no way point.
constexpr unsigned char kNoWayPoint = 255;
inline bool IsInValidWayPointIndex(unsigned char index)
{
    return index == kNoWayPoint;
}

class WayPoint
{
public:
    bool m_bHasJumpStand = false;
    JumpStand m_jumpStand;
    unsigned char m_byIndex = kNoWayPoint;
    pf::Float3 m_vPosition;
    // Shortest paths: for a destination index, the neighbour to walk to first.
    std::map<unsigned char, unsigned char> m_mapNextByDest;
    const MapWayPoint* m_pGraph = nullptr;

    // The neighbour on the shortest path to the destination, or none.
    const WayPoint* GetNextWayPointByDest(unsigned char dest) const;
};

class MapWayPoint
{
public:
    MapWayPoint() = default;
    // Its points know their graph.
    MapWayPoint(const MapWayPoint&) = delete;
    MapWayPoint& operator=(const MapWayPoint&) = delete;

    // The point takes the next index and belongs to this graph from now on.
    void AddWayPoint(const WayPoint& point);
    const WayPoint* GetWayPoint(unsigned char index) const
    {
        return index < m_vecWayPoint.size() ? &m_vecWayPoint[index] : nullptr;
    }
    // The way point of a bot route's step, by team, route and patrol flag; none when the route has none.
    void SetRouteWayPoint(unsigned char team, unsigned char route, unsigned char step, bool patrol,
                          unsigned char index);
    const WayPoint* GetRouteWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                     bool patrol) const;
    // The first way point whose jump stand carries the model file name; null for none or a null name.
    const WayPoint* FindWayPointByJumpingModeName(const char* name) const;

private:
    static unsigned int RouteKey(unsigned char team, unsigned char route, unsigned char step, bool patrol)
    {
        return static_cast<unsigned int>(team) << 24 | static_cast<unsigned int>(route) << 16 |
               static_cast<unsigned int>(step) << 8 | (patrol ? 1u : 0u);
    }
    std::vector<WayPoint> m_vecWayPoint;
    std::map<unsigned int, unsigned char> m_mapRoute;
};

} // namespace KV_WAY_POINT
