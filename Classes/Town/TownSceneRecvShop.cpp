// The town purchase and wallet messages.
#include "Town/TownScene.h"

void TownScene::RecvChangeNicknameResult(const char*, int, int) {}
void TownScene::RecvGetItemResult(const char*, int, int) {}
void TownScene::RecvBuyFailedMoney(const char*, int, int) {}
void TownScene::RecvBuyCharacterResult(const char*, int, int) {}
void TownScene::RecvBuyGoldResult(const char*, int, int) {}
void TownScene::RecvBuyBoosterResult(const char*, int, int) {}
void TownScene::RecvResetKDAResult(const char*, int, int) {}
void TownScene::RecvClassPackage(const char*, int, int) {}
void TownScene::RecvBuyClanGoldResult(const char*, int, int) {}
void TownScene::RecvClanUnlockItems(const char*, int, int) {}
