// The battle-royale HUD: holds the alive counter.
#pragma once

#include "pf/Scene.h"

class UIBattleRoyalUserCount;

class UIBRHUD : public pf::SceneNode
{
public:
    // Made with its counter as a child.
    static UIBRHUD* create();

    UIBattleRoyalUserCount* GetUserCount() const { return m_pUserCount; }

private:
    UIBattleRoyalUserCount* m_pUserCount = nullptr;
};
