#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "pf/Core.h"

UIBattleRoyalMiniMap* UIBattleRoyalMiniMap::create()
{
    return pf::Create<UIBattleRoyalMiniMap>();
}

void UIBattleRoyalMiniMap::SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing)
{
    m_vTeamMemberPos = position;
    m_vTeamMemberDir = facing;
    m_bTeamMemberShown = true;
}
