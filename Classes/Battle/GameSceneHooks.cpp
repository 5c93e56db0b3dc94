// Services of the death and HUD areas that the motions and the per-user step call.
#include "Battle/GameScene.h"

void GameScene::ResetHPUI(int, UserInfor*) {}
