// Grenade throws.
#include "Battle/GameScene.h"

void GameScene::CallThrow() {}
