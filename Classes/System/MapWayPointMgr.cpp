#include "System/MapWayPointMgr.h"

#include "Map/UtilMap.h"

#include <memory>

namespace KV_WAY_POINT
{
namespace
{
constexpr unsigned char kTestSlot = 15;

std::unique_ptr<MapWayPointMgr>& Instance()
{
    // Destroyed at program exit with the other statics.
    static std::unique_ptr<MapWayPointMgr> instance;
    return instance;
}
} // namespace

MapWayPointMgr* MapWayPointMgr::GetInstance()
{
    return Instance().get();
}

MapWayPointMgr* MapWayPointMgr::GetOrCreate()
{
    if (!Instance())
    {
        Instance() = std::make_unique<MapWayPointMgr>();
        Instance()->Init();
    }
    return Instance().get();
}

void MapWayPointMgr::Init()
{
    m_bLoaded.fill(false);
    m_mapGraph.clear();
    m_pCurrent = nullptr;
    m_nSelectedKey = -1;
}

bool MapWayPointMgr::IsLoaded(unsigned char slot) const
{
    return slot < m_bLoaded.size() && m_bLoaded[slot];
}

void MapWayPointMgr::LoadMapWayPointScript(unsigned char slot)
{
    if (slot >= m_bLoaded.size())
        return;
    // The graphs are not read yet: a script only marks its slot loaded.
    m_bLoaded[slot] = true;
}

void MapWayPointMgr::OnPreMapLoad(unsigned char slot, unsigned char mode)
{
    if (slot == kTestSlot && slot < m_bLoaded.size())
        m_bLoaded[slot] = false;
    if (!IsLoaded(slot))
        LoadMapWayPointScript(slot);
    Select(slot, mode);
}

void MapWayPointMgr::OnFinishedMapLoad(unsigned char slot, unsigned char mode)
{
    Select(slot, mode);
}

MapWayPoint* MapWayPointMgr::AddMapWayPoint(unsigned char slot, unsigned char mode)
{
    std::unique_ptr<MapWayPoint>& graph = m_mapGraph[slot << 8 | mode];
    if (!graph)
        graph = std::make_unique<MapWayPoint>();
    return graph.get();
}

void MapWayPointMgr::Select(unsigned char slot, unsigned char mode)
{
    m_nSelectedKey = slot << 8 | mode;
    auto it = m_mapGraph.find(m_nSelectedKey);
    m_pCurrent = it == m_mapGraph.end() ? nullptr : it->second.get();
}

} // namespace KV_WAY_POINT
