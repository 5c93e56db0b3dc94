// The hook's pull, the electric shot and the shock it leaves on a user.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"

void GameScene::UpdateHookSkill(UserInfor*) {}
void GameScene::UpdateElectricSkill(UserInfor*) {}
void GameScene::ElectricDebuffToUserSkill(UserInfor* /*user*/) {}
