// One way-point graph of a slot and mode: its way points in script order. Only the jump stands that the
// maps read are held so far.
#pragma once

#include "pf/Math.h"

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

class WayPoint
{
public:
    bool m_bHasJumpStand = false;
    JumpStand m_jumpStand;
};

class MapWayPoint
{
public:
    void AddWayPoint(const WayPoint& point) { m_vecWayPoint.push_back(point); }
    // The first way point whose jump stand carries the model file name; null for none or a null name.
    const WayPoint* FindWayPointByJumpingModeName(const char* name) const;

private:
    std::vector<WayPoint> m_vecWayPoint;
};

} // namespace KV_WAY_POINT
