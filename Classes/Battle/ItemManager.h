// The items lying on the map of a battle and the field items waiting to be placed.
#pragma once

#include "pf/Math.h"

#include <list>

namespace pf
{
class LayerNode;
}
struct DropItemInfo;

class ItemManager
{
public:
    ItemManager() = default;
    ~ItemManager();
    ItemManager(const ItemManager&) = delete;
    ItemManager& operator=(const ItemManager&) = delete;

    void SetGameLayer(pf::LayerNode* layer) { m_pGameLayer = layer; }
    pf::LayerNode* GetGameLayer() const { return m_pGameLayer; }
    // Places the waiting items of the map and mode; the wait list is drained either way.
    void CreateItemForWaitList(unsigned char mapType, unsigned char mode);
    // Takes ownership of the record.
    void AddCreateWaitList(DropItemInfo* info);
    // Every item on the map destroyed and the wait list freed.
    void InitItem();
    // Picks up what lies near the user's position (no item pick-up rules yet).
    void CheckItemsDistance(unsigned int userSeq, const pf::Float3& position);
    // The camera-reach filter of every item model (no item models yet).
    void UpdateDrawFilterAll();

    const std::list<DropItemInfo*>& GetWaitList() const { return m_lstWait; }

private:
    void FreeWaitList();

    pf::LayerNode* m_pGameLayer = nullptr;
    std::list<DropItemInfo*> m_lstWait;
};
