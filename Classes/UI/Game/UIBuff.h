// The armour row of the battle HUD (not a node itself): one icon per armour piece the local player
// wears, in buff-type order from the top down, placed by the score-map entry of the control layout.
#pragma once

#include "pf/Core.h"
#include "pf/Scene.h"

#include <cstdint>
#include <utility>
#include <vector>

// The icon kinds of the row; other values show nothing.
using BuffType = std::int32_t;

class UIBuff
{
public:
    static constexpr BuffType kBuffArmourBit1 = 0;
    static constexpr BuffType kBuffArmourBit2 = 1;
    static constexpr BuffType kBuffArmourBit4 = 2;
    static constexpr int kTagRow = 50;
    static constexpr int kZRow = 200;
    static constexpr int kTagIcon = 0;
    static constexpr const char* kAtlas = "ui2_a8.pvr.ccz";

    // Builds the row on the HUD layer.
    explicit UIBuff(pf::LayerNode* hud);
    ~UIBuff();
    UIBuff(const UIBuff&) = delete;
    UIBuff& operator=(const UIBuff&) = delete;

    void CreateUI(pf::LayerNode* hud);
    // Every listed slot hidden, the list emptied and the row hidden.
    void Init();
    // Shows the type's icon unless it is shown already.
    void AddBuff(BuffType type);
    // The slot tag of a shown type; -1 when not shown.
    int FindBuff(BuffType type) const;
    // An empty slot of the buff slot size, its icon in the middle; not yet added.
    pf::SceneNode* CreateBuffSlot();

    pf::LayerNode* GetRow() const { return m_row.get(); }
    // The shown types, in list order.
    std::vector<int> GetShownBuffs() const;

private:
    void Layout();

    // Held so that clearing at the end never reaches a row its layer already let go.
    pf::Ref<pf::LayerNode> m_row;
    std::vector<std::pair<BuffType, int>> m_vecBuffs;
};
