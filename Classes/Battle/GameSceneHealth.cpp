// HP bars, damage numbers and the hurt flash, and whether a flash-bang blinds the local player.
#include "Battle/GameScene.h"

void GameScene::ResetHPUI(int, UserInfor*) {}

void GameScene::EffectDamageOnTheScreen(UserInfor*, unsigned char) {}

bool GameScene::isFlashEffect(UserInfor*, const pf::Float3&)
{
    return true;
}
