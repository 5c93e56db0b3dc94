#include "UI/Game/UIBRHUD.h"

#include "UI/Game/UIBattleRoyalUserCount.h"

#include "pf/Core.h"

UIBRHUD* UIBRHUD::create()
{
    auto* hud = pf::Create<UIBRHUD>();
    hud->m_pUserCount = UIBattleRoyalUserCount::create();
    hud->addChild(hud->m_pUserCount);
    return hud;
}
