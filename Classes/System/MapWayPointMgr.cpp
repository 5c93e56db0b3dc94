/*
 * Owns the single store of way-point graphs and decides when a slot's script is read. OnPreMapLoad
 * loads a script if needed, parses it into graphs keyed by slot and mode, and selects one;
 * OnFinishedMapLoad repeats the selection without loading. The selected pointer is borrowed from
 * the store, so whatever empties the store must also drop the selection.
 */
#include "System/MapWayPointMgr.h"

#include "Map/UtilMap.h"

#include "pf/Assets.h"
#include "pf/Device.h"

#include <cstdlib>
#include <cstring>

namespace KV_WAY_POINT
{
namespace
{
constexpr const char* kLogTag = "MapWayPointMgr";
// Loading this slot clears the store every time.
constexpr unsigned char kClearingSlot = 15;
constexpr unsigned char kSplitScriptSlot = 13;
} // namespace

MapWayPointMgr* MapWayPointMgr::m_pSingleton = nullptr;

MapWayPointMgr* MapWayPointMgr::GetOrCreate()
{
    if (m_pSingleton == nullptr)
    {
        m_pSingleton = new MapWayPointMgr();
        m_pSingleton->Init();
    }
    return m_pSingleton;
}

// The null test lets the exit handler run after an earlier explicit call. A later GetOrCreate
// makes a fresh store.
void MapWayPointMgr::Destroy()
{
    if (m_pSingleton == nullptr)
        return;
    m_pSingleton->Clear();
    delete m_pSingleton;
    m_pSingleton = nullptr;
}

void MapWayPointMgr::Init()
{
    Clear();
    // A local static is initialised once per program, so stores made later do not register Destroy
    // again.
    static const bool s_bRegistered = std::atexit(&MapWayPointMgr::Destroy) == 0;
    static_cast<void>(s_bRegistered);
}

void MapWayPointMgr::Clear()
{
    m_mapWayPoint.clear();
    std::memset(m_bLoaded, 0, sizeof m_bLoaded);
    m_pCurMapWayPoint = nullptr;
    m_nSelectedKey = -1;
}

MapWayPoint* MapWayPointMgr::GetMapWayPoint(unsigned char map, unsigned char mode) const
{
    // The slot takes the bits above the mode's byte, so keys never collide: slot 13 with mode 2
    // gives 13 * 256 + 2 = 3330.
    auto it = m_mapWayPoint.find(map << 8 | mode);
    return it == m_mapWayPoint.end() ? nullptr : it->second.get();
}

bool MapWayPointMgr::LoadMapWayPointScriptText(unsigned char map, const std::string& text)
{
    rapidjson::Document doc;
    // Iterative: a deeply nested text cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "map %d: the way-point script does not parse", map);
        return false;
    }
    auto list = doc.FindMember("MAP_WAY_POINT_ARRAY");
    if (list == doc.MemberEnd() || !list->value.IsArray())
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "map %d: the way-point script has no graphs",
                                 map);
        return false;
    }
    for (const rapidjson::Value& element : list->value.GetArray())
    {
        // An element without MODE_IDX goes under mode 0.
        unsigned char mode = 0;
        if (element.IsObject())
        {
            auto index = element.FindMember("MODE_IDX");
            if (index != element.MemberEnd())
            {
                if (!index->value.IsInt() || index->value.GetInt() < 0 || index->value.GetInt() > 255)
                {
                    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                             "map %d: a graph with a bad mode is skipped", map);
                    continue;
                }
                mode = static_cast<unsigned char>(index->value.GetInt());
            }
        }
        // Indexing inserts an empty pointer for a new key, which is filled just below. A graph
        // already there is kept, so pointers to it stay valid and the first of two elements with
        // the same mode wins.
        std::unique_ptr<MapWayPoint>& graph = m_mapWayPoint[map << 8 | mode];
        if (graph)
            continue;
        graph = std::make_unique<MapWayPoint>();
        graph->Init(element, map, mode);
    }
    return true;
}

void MapWayPointMgr::LoadMapWayPointScript(unsigned char map)
{
    // Guards the write to m_bLoaded below, which has one entry per slot.
    if (map >= Cloud::MapData::kMapSlotCount)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "no map slot %d", map);
        return;
    }
    std::string text;
    bool found = false;
    if (const char* file = UtilMap::GetMapWayPointScriptFileName(map))
        if (auto read = pf::Files::Get().ReadText(file))
        {
            // Parsed as a NUL-terminated text.
            text = read->substr(0, read->find('\0'));
            found = true;
        }
    if (!found)
    {
        const char* first = UtilMap::GetMapWayPointScriptString(map);
        // Leaves the loaded flag at 0, so the next load of this slot looks for a script again.
        if (first == nullptr)
            return;
        text = first;
        // This slot's text comes in two pieces, which are joined before parsing.
        if (map == kSplitScriptSlot)
            if (const char* second = UtilMap::GetMapWayPointScriptStringSecondPiece(map))
                text += second;
    }
    LoadMapWayPointScriptText(map, text);
    // Set whatever the parse returned, so the same text is not parsed again until Clear resets the
    // flags.
    m_bLoaded[map] = 1;
}

MapWayPoint* MapWayPointMgr::OnPreMapLoad(unsigned char map, unsigned char mode)
{
    if (map == kClearingSlot)
    {
        // Drops the graphs and flags of every slot, not just this one; other slots read their
        // scripts again on their next load.
        Clear();
        LoadMapWayPointScript(map);
    }
    else if (!IsLoaded(map))
    {
        LoadMapWayPointScript(map);
    }
    Select(map, mode);
    return m_pCurMapWayPoint;
}

void MapWayPointMgr::OnFinishedMapLoad(unsigned char map, unsigned char mode)
{
    Select(map, mode);
}

void MapWayPointMgr::Select(unsigned char map, unsigned char mode)
{
    // The key is recorded even when no graph is stored under it and the pointer becomes null.
    m_nSelectedKey = map << 8 | mode;
    m_pCurMapWayPoint = GetMapWayPoint(map, mode);
}

} // namespace KV_WAY_POINT
