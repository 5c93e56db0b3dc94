/*
 * Gathers a node tree into a set of addresses and has each store drop its pointers into that tree.
 * This must run while the tree is still alive, because collecting follows the child links.
 */
#include "Cloud/ScreenNodes.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/PurchaseData.h"

#include "pf/Scene.h"

#include <vector>

namespace Cloud
{

NodeSet CollectNodes(const pf::SceneNode* root)
{
    NodeSet nodes;
    std::vector<const pf::SceneNode*> open;
    // A null root gives an empty set.
    if (root != nullptr)
        open.push_back(root);
    while (!open.empty())
    {
        const pf::SceneNode* node = open.back();
        open.pop_back();
        // A node reached twice is expanded only once.
        if (!nodes.insert(node).second)
            continue;
        for (const pf::SceneNode* child : node->getChildren())
            if (child != nullptr)
                open.push_back(child);
    }
    return nodes;
}

void ForgetNodesOf(const pf::SceneNode* root)
{
    if (root == nullptr)
        return;
    // Collected once and shared, so the tree is walked a single time for all six stores.
    const NodeSet nodes = CollectNodes(root);
    GUIData::ForgetNodes(nodes);
    InputData::ForgetNodes(nodes);
    CameraData::ForgetNodes(nodes);
    GameData::ForgetNodes(nodes);
    MapData::ForgetNodes(nodes);
    PurchaseData::ForgetNodes(nodes);
}

} // namespace Cloud
