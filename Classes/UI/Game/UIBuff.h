// The buff-icon row of the battle HUD (not a node itself).
#pragma once

#include <vector>

class CommonScene;

class UIBuff
{
public:
    explicit UIBuff(CommonScene* scene);

    // Every slot hidden and the list of shown buffs emptied.
    void Init();
    void AddBuff(int kind);
    const std::vector<int>& GetShownBuffs() const { return m_vecShown; }

private:
    CommonScene* m_pScene = nullptr;
    std::vector<int> m_vecShown;
};
