// The battle-royale HUD window, built in code: it holds the alive counter and the mini-map.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class UIBattleRoyalUserCount;
class UIBattleRoyalMiniMap;

class UIBRHUD : public IUserInterface
{
public:
    static constexpr int kZOrder = 310;

    // Creates the counter and the mini-map, in that order, as children; false the second time.
    bool Initialize() override;
    void Refresh() override {}

    UIBattleRoyalUserCount* GetUserCount() const { return m_pUserCount; }
    UIBattleRoyalMiniMap* GetMiniMap() const { return m_pMiniMap; }

private:
    UIBattleRoyalUserCount* m_pUserCount = nullptr;
    UIBattleRoyalMiniMap* m_pMiniMap = nullptr;
};
