// The thrown carrot and the teleport to where it flew.
#include "Battle/GameScene.h"

void GameScene::UpdateSwinySkill(UserInfor*) {}
