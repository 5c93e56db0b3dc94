// The heroes' own skill routines and skill pictures that the skill motion calls; each hero's area
// fills its routine here.
#include "Battle/GameScene.h"

void GameScene::UpdateAssaultSkill(UserInfor*) {}
void GameScene::UpdateBomberSkill(UserInfor*) {}
void GameScene::UpdateGhostSkill(UserInfor*) {}
void GameScene::UpdateLauncherSkill(UserInfor*) {}
void GameScene::UpdateDesperadoSkill(UserInfor*) {}
void GameScene::UpdateMyocatSkill(UserInfor*) {}
void GameScene::UpdateCarogSkill(UserInfor*) {}
void GameScene::UpdateWheellegSkill(UserInfor*) {}
void GameScene::UpdateCreamySkill(UserInfor*) {}
void GameScene::UpdateAirSkill(UserInfor*) {}
void GameScene::UpdateBlade(UserInfor*) {}
void GameScene::UpdateSwinySkill(UserInfor*) {}
void GameScene::UpdateMagoSkill(UserInfor*) {}
void GameScene::UpdatePlugSkill(UserInfor*) {}
void GameScene::UpdateChooChooSkill(UserInfor*) {}
void GameScene::UpdateCookerSkill(UserInfor*) {}
void GameScene::UpdateBavaSkill(UserInfor*) {}
void GameScene::UpdateMushSkill(UserInfor*) {}
void GameScene::ShowDesperadoSkillEffect(UserInfor*) {}
void GameScene::PlayBladeSkillEffect() {}
void GameScene::PlayMagoSkillEffect() {}
void GameScene::PlayVivellySkillEffect() {}
void GameScene::PlayCookerSkillEffect() {}
