// Hero 8's volley of ten shots shared among the enemies in view.
#include "Battle/GameScene.h"

void GameScene::UpdateDesperadoSkill(UserInfor*) {}
void GameScene::ShowDesperadoSkillEffect(UserInfor*) {}
