// The bots' way-point store: one graph per slot and mode, read from the slot's script before the slot
// is built and selected when the load has finished. Graphs live until the program ends (slot 15 clears
// the store every time it loads).
#pragma once

#include "Cloud/MapData.h"

#include "System/MapWayPoint.h"

#include <map>
#include <memory>
#include <string>

namespace KV_WAY_POINT
{

class MapWayPointMgr
{
public:
    // The store, none until made.
    static MapWayPointMgr* GetInstance() { return m_pSingleton; }
    // The store, made (and initialised) on first use.
    static MapWayPointMgr* GetOrCreate();
    // Clears and deletes the store; registered to run at program exit.
    static void Destroy();

    // Clears the store; the first call registers Destroy to run at exit.
    void Init();
    // Releases every graph, the loaded flags and the selection.
    void Clear();
    // Reads the slot's script (its file when one is named and readable, else the built-in text) and
    // stores each graph under (slot << 8) | mode unless one is stored there already.
    void LoadMapWayPointScript(unsigned char map);
    // Parses one script text for the slot; false when it does not parse or has no graph array.
    bool LoadMapWayPointScriptText(unsigned char map, const std::string& text);
    // Before a slot is built: loads its script unless loaded (slot 15 clears the store and always
    // reloads), then selects the graph of the slot and mode.
    MapWayPoint* OnPreMapLoad(unsigned char map, unsigned char mode);
    // After the slot was made current: selects the graph of the slot and mode.
    void OnFinishedMapLoad(unsigned char map, unsigned char mode);
    void OnFinishedLoadMode(unsigned char, unsigned char) {}

    // The selected graph; none when the store has none for the slot and mode.
    MapWayPoint* GetCurrentMapWayPoint() const { return m_pCurMapWayPoint; }
    // The graph stored under (slot, mode), or none.
    MapWayPoint* GetMapWayPoint(unsigned char map, unsigned char mode) const;
    // The key (slot << 8 | mode) of the last selection, -1 before any.
    int GetSelectedKey() const { return m_nSelectedKey; }
    bool IsLoaded(unsigned char map) const { return map < Cloud::MapData::kMapSlotCount && m_bLoaded[map]; }
    std::size_t GetGraphCount() const { return m_mapWayPoint.size(); }

private:
    void Select(unsigned char map, unsigned char mode);

    static MapWayPointMgr* m_pSingleton;
    MapWayPoint* m_pCurMapWayPoint = nullptr;
    std::map<int, std::unique_ptr<MapWayPoint>> m_mapWayPoint;
    unsigned char m_bLoaded[Cloud::MapData::kMapSlotCount] = {};
    int m_nSelectedKey = -1;
};

} // namespace KV_WAY_POINT
