// The bots' way-point store: one graph per slot and mode, loaded from the slot's script before the slot
// is built and selected when the load has finished. It holds no graphs yet; maps without a graph leave
// the bots without routes.
#pragma once

#include "Cloud/MapData.h"

#include "System/MapWayPoint.h"

#include <array>
#include <map>
#include <memory>

namespace KV_WAY_POINT
{

class MapWayPointMgr
{
public:
    // The store, none until created.
    static MapWayPointMgr* GetInstance();
    // The store, created (and initialised) on first use.
    static MapWayPointMgr* GetOrCreate();

    // Forgets every graph, the selection and the per-slot loaded flags.
    void Init();
    // Reads the slot's script (a file when one is named, else the built-in text).
    void LoadMapWayPointScript(unsigned char slot);
    // Before a slot is built: loads its script unless loaded (the test slot 15 always reloads), then
    // selects the graph of the slot and mode.
    void OnPreMapLoad(unsigned char slot, unsigned char mode);
    // After a slot was made current: selects the graph of the slot and mode.
    void OnFinishedMapLoad(unsigned char slot, unsigned char mode);

    // The selected graph; none when the store has none for the slot and mode.
    MapWayPoint* GetCurrentMapWayPoint() const { return m_pCurrent; }
    // The key (slot << 8 | mode) of the last selection, -1 before any.
    int GetSelectedKey() const { return m_nSelectedKey; }
    bool IsLoaded(unsigned char slot) const;
    // The graph stored under (slot, mode), made empty when there is none yet; the script reader fills it.
    MapWayPoint* AddMapWayPoint(unsigned char slot, unsigned char mode);

private:
    void Select(unsigned char slot, unsigned char mode);

    std::array<bool, Cloud::MapData::kMapSlotCount> m_bLoaded{};
    std::map<int, std::unique_ptr<MapWayPoint>> m_mapGraph;
    MapWayPoint* m_pCurrent = nullptr;
    int m_nSelectedKey = -1;
};

} // namespace KV_WAY_POINT
