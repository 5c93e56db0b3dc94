// What the battle's life, frame loop and round resets call of the battle's other areas (input,
// combat, skills, the in-battle menus); each area fills its part where it is built.
#include "Battle/GameScene.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "System/CharStatusCalculator.h"

namespace
{
// The map on which nobody can jump.
constexpr unsigned char kMapWithoutJump = 4;
constexpr int kTagJumpButton = 65;
constexpr int kTagJumpCross = 66;
constexpr int kTagSingleRanking = 61;
constexpr unsigned char kModeFreeForAll = 5;
} // namespace

void GameScene::UIInit() {}

void GameScene::GameModeLoad(unsigned char)
{
    UpdatePossibleAttack();
}

void GameScene::ResetSimpleRankingUI()
{
    if (pf::SceneNode* ranking = getChildByTag(kTagSingleRanking))
        ranking->setVisible(Cloud::MapData::GetMode() == kModeFreeForAll);
}

void GameScene::ResetBottle(bool) {}

void GameScene::UpdatePossibleJump()
{
    const bool noJump = Cloud::MapData::GetMapType() == kMapWithoutJump;
    if (auto* jump = dynamic_cast<pf::Widget*>(getChildByTag(kTagJumpButton)))
        jump->setEnabled(!noJump);
    if (pf::SceneNode* cross = getChildByTag(kTagJumpCross))
        cross->setVisible(noJump);
}

void GameScene::UpdatePossibleAttack() {}

void GameScene::ResetFMatchInfoUI() {}

void GameScene::UpdateSettingUI() {}

void GameScene::ResetGrenadeCoolTime(bool) {}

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
