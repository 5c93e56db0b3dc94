#include "UI/Game/UIBattleRoyalUserCount.h"

#include "pf/Core.h"

UIBattleRoyalUserCount* UIBattleRoyalUserCount::create()
{
    return pf::Create<UIBattleRoyalUserCount>();
}
