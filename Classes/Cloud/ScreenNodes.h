// The stores keep pointers to nodes that a screen made: its HUD widgets, billboards, cameras and layers.
// The nodes go with the screen, so the screen that goes takes its pointers out of the stores, and the
// next screen never reaches a freed node.
#pragma once

#include <unordered_set>

namespace pf
{
class SceneNode;
}

namespace Cloud
{

using NodeSet = std::unordered_set<const pf::SceneNode*>;

// The node and every node below it.
NodeSet CollectNodes(const pf::SceneNode* root);

// Clears every stored pointer to the node or to a node below it, and takes those nodes out of the
// stored pools and lists. Stored pointers are only compared, never followed: one left by a screen that
// is gone already does no harm.
void ForgetNodesOf(const pf::SceneNode* root);

// Nulls the slot when it points at one of the nodes (T complete where it is used).
template <class T> void ForgetIfIn(const NodeSet& nodes, T*& slot)
{
    if (slot != nullptr && nodes.count(slot) != 0)
        slot = nullptr;
}

} // namespace Cloud
