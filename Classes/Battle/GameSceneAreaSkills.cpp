// The skills that hurt every enemy in a radius: heroes 1, 3, 7, 11 and 18.
#include "Battle/GameScene.h"

void GameScene::UpdateAssaultSkill(UserInfor*) {}
void GameScene::UpdateBomberSkill(UserInfor*) {}
void GameScene::UpdateLauncherSkill(UserInfor*) {}
void GameScene::UpdateMyocatSkill(UserInfor*) {}
void GameScene::UpdateBlade(UserInfor*) {}
