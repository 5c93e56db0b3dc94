// The heroes' full-screen skill pictures and hero 10's cartridges that the skill motion calls; each
// hero's area fills its own here.
#include "Battle/GameScene.h"

void GameScene::PlayBladeSkillEffect() {}
void GameScene::PlayMagoSkillEffect() {}
void GameScene::PlayVivellySkillEffect() {}
void GameScene::PlayCookerSkillEffect() {}
