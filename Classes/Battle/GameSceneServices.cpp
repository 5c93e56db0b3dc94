// What the battle's life, frame loop and round resets call of the battle's other areas (input,
// combat, skills, the in-battle menus); each area fills its part where it is built.
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "System/CharStatusCalculator.h"

// Back alive with full health where it stands; placement by mode comes with the respawn rules.
void GameScene::ReSpawn(UserInfor& user)
{
    user.uState = 0;
    user.fSpawnTime = Cloud::GameData::GetGameTime();
    user.iMaxHP = CharStatusCalculator::GetMaxHP(user, 0);
    user.sHP = static_cast<short>(user.iMaxHP);
}

void GameScene::ProcessBattleRoyalArea(UserInfor&) {}

void GameScene::UpdateSwitchingMagoSkill(UserInfor&, float) {}

void GameScene::UpdateAimAssist(float) {}

void GameScene::UpdateDrawFilter() {}
