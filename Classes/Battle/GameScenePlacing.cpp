// The skills that place an object or a buff, at their moments in the skill motion, and hero 20's
// totem-kind switch on the skill button.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"

void GameScene::UpdateCarogSkill(UserInfor*) {}
void GameScene::UpdateWheellegSkill(UserInfor*) {}
void GameScene::UpdateCreamySkill(UserInfor*) {}
void GameScene::UpdateMagoSkill(UserInfor*) {}
void GameScene::UpdatePlugSkill(UserInfor*) {}
void GameScene::UpdateChooChooSkill(UserInfor*) {}
void GameScene::UpdateCookerSkill(UserInfor*) {}
void GameScene::UpdateBavaSkill(UserInfor*) {}
void GameScene::UpdateMushSkill(UserInfor*) {}
void GameScene::UpdateSwitchingMagoSkill(UserInfor&, float) {}

// Also asked for by the dispatcher where a victim of hero 26 fell.
void GameScene::ReqMushSkill(UserInfor*, const pf::Float3&, bool) {}
