// The full-screen skill pictures of the local player.
#include "Battle/GameScene.h"

void GameScene::PlayBladeKillSkillEffect() {}
