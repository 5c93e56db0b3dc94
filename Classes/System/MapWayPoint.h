// One way-point graph of a slot and mode, read from a way-point script: named points with their links,
// cooked next-hop tables, jump stands, and the bots' routes and patrols per team.
#pragma once

#include "pf/Math.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KV_WAY_POINT
{

// 255: no way point.
constexpr unsigned char kNoWayPoint = 255;
// Indices are bytes and 255 means none, so a graph holds at most this many points.
constexpr unsigned int kMaxWayPoints = 255;
constexpr int kTeams = 2;
constexpr int kRoutes = 4;
constexpr int kSteps = 11;
constexpr int kPatrolRows = 4;
constexpr int kPatrolsPerTeam = 2;
// Half width of a link's corridor, across and beyond its ends.
constexpr float kCorridorHalfWidth = 5.01f;
constexpr float kCorridorHeightMargin = 2.0f;

inline bool IsInValidWayPointIndex(unsigned char index)
{
    return index == kNoWayPoint;
}

// A jump stand as the script gives it.
struct JumpInfor
{
    pf::Float3 m_vJumping;
    float m_fJumpingTime = 0.0f;
    float m_fJumpingSpeed = 0.0f;
    std::string m_strModelFileName;
    pf::Float3 m_vDirection;
};

class WayPoint;

struct LinkInfor
{
    unsigned char m_byIndex = kNoWayPoint;
    float m_fCost = 0.0f;
    const WayPoint* m_pWayPoint = nullptr;
    pf::OBox3 m_obbCorridor;
};

// The region a bot may occupy while walking from a to b.
pf::OBox3 MakeCorridor(const pf::Float3& a, const pf::Float3& b);

class WayPoint
{
public:
    unsigned char m_byIndex = kNoWayPoint;
    std::string m_strName = "Invalid";
    pf::Float3 m_vPosition;
    std::unique_ptr<JumpInfor> m_pJumpInfor;
    std::vector<LinkInfor> m_vecLinkInfor;
    // Entry d: the neighbour to walk to next on the way to way point d, 255 none.
    std::vector<unsigned char> m_vecNextIndex;

    unsigned char GetNextIndexByDest(unsigned char dest) const;
    const LinkInfor* GetLinkInforByIndex(unsigned char index) const;
    const LinkInfor* GetLinkInforByDest(unsigned char dest) const;
    const WayPoint* GetNextWayPointByDest(unsigned char dest) const;
};

// Way-point indices of a path, from the destination back to the start.
using WayPointPath = std::vector<unsigned char>;

class MapWayPoint
{
public:
    MapWayPoint();
    // Links point into the graph's own list.
    MapWayPoint(const MapWayPoint&) = delete;
    MapWayPoint& operator=(const MapWayPoint&) = delete;

    // Reads one element of "MAP_WAY_POINT_ARRAY".
    void Init(const rapidjson::Value& element, unsigned char map, unsigned char mode);

    const WayPoint* GetWayPoint(unsigned char index) const
    {
        return index < m_vecWayPoint.size() ? &m_vecWayPoint[index] : nullptr;
    }
    // The nearest way point not more than 0.1 above p; the lower index on a tie; null for none.
    const WayPoint* GetNearestWayPoint(const pf::Float3& p) const;
    // Shortest path by link costs; the path runs from dest back to start.
    bool FindWayPointPath(unsigned char start, unsigned char dest, WayPointPath* path);
    void ResetFindInfor();
    // The way point whose jump stand names that model file; null for none or a null name.
    const WayPoint* FindWayPointByJumpingModeName(const char* name) const;
    // The next-hop tables come cooked in the script.
    void CookAllPath() {}

    unsigned char m_byMapType = 0;
    unsigned char m_byMode = 0;
    unsigned char m_bUsePatrol = 0;
    std::vector<WayPoint> m_vecWayPoint;
    std::vector<const WayPoint*> m_vecJumpWayPoint;
    std::vector<std::pair<float, unsigned char>> m_vecOpen;
    std::vector<float> m_vecDistance;
    std::vector<unsigned char> m_vecPrevIndex;
    unsigned char m_byRoute[kTeams][kRoutes][kSteps];
    unsigned char m_byPatrol[kPatrolRows][kSteps];
};

} // namespace KV_WAY_POINT
