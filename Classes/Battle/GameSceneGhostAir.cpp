// The ghost step through map objects and the air jump.
#include "Battle/GameScene.h"

void GameScene::UpdateGhostSkill(UserInfor*) {}
void GameScene::UpdateAirSkill(UserInfor*) {}
