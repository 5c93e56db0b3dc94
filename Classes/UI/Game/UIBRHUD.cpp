#include "UI/Game/UIBRHUD.h"

#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"

bool UIBRHUD::Initialize()
{
    m_pUserCount = UIBattleRoyalUserCount::create();
    m_pMiniMap = UIBattleRoyalMiniMap::create();
    if (m_pUserCount == nullptr || m_pMiniMap == nullptr)
        return false;
    addChild(m_pUserCount);
    addChild(m_pMiniMap);
    m_bInitialized = true;
    return true;
}
