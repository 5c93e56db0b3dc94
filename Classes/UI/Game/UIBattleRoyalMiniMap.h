// The battle-royale mini-map, a child of the battle-royale HUD: so far the duo partner's marker, placed
// from the partner's world position and facing.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

#include <vector>

class UIBattleRoyalMiniMap : public pf::SceneNode
{
public:
    static UIBattleRoyalMiniMap* create();

    // Stores the partner's place and shows its marker.
    void SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing);

    // Empties the list of areas left out of the drop selection.
    void InitExceptArea() { m_vecExceptArea.clear(); }
    const std::vector<int>& GetExceptAreas() const { return m_vecExceptArea; }

    // The map's two forms; Toggle switches between them.
    static constexpr int kFormSmall = 1;
    static constexpr int kFormLarge = 2;
    void Toggle() { m_iForm = m_iForm == kFormLarge ? kFormSmall : kFormLarge; }
    int GetForm() const { return m_iForm; }

    bool IsTeamMemberShown() const { return m_bTeamMemberShown; }
    const pf::Float3& GetTeamMemberPosition() const { return m_vTeamMemberPos; }
    const pf::Float3& GetTeamMemberFacing() const { return m_vTeamMemberDir; }

private:
    pf::Float3 m_vTeamMemberPos;
    pf::Float3 m_vTeamMemberDir;
    bool m_bTeamMemberShown = false;
    int m_iForm = kFormSmall;
    std::vector<int> m_vecExceptArea;
};
