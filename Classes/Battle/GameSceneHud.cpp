// The battle's heads-up display: its nodes by tag and z-order, the effect pools, and the score panel
// and user operations that drive them.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"

void GameScene::InitScoreUI() {}

void GameScene::InitSingleRankingUI() {}

void GameScene::InitControlUI() {}

void GameScene::InitEffectPools() {}

void GameScene::InitZoomSliderUI() {}

void GameScene::RegisterTutorialNodes() {}

void GameScene::InitCommunicationBox() {}

void GameScene::InitUnderwaterUI() {}

void GameScene::ResetScoreUI() {}

void GameScene::ResetFillBottle() {}

void GameScene::CloseIngamePopup() {}

void GameScene::ReleaseUser(UserInfor&) {}
