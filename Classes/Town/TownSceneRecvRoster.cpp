// The town roster messages: who is in the town and what the client knows of each player.
#include "Town/TownScene.h"

void TownScene::RecvTownUserList(const char*, int, int) {}
void TownScene::RecvEnterTownUserList(const char*, int, int) {}
void TownScene::RecvTownUserEnter(const char*, int, int) {}
void TownScene::RecvAddDummy(const char*, int, int) {}
void TownScene::RecvRemoveDummy(const char*, int, int) {}
void TownScene::RecvUserNicknameChanged(const char*, int, int) {}
void TownScene::RecvUserDead(const char*, int, int) {}
void TownScene::RecvTownUserLeave(const char*, int, int) {}
void TownScene::RecvChangeSlot(const char*, int, int) {}
void TownScene::RecvUserScoreList(const char*, int, int) {}
void TownScene::RecvUserPosition(const char*, int, int) {}
void TownScene::RecvUserCheck(const char*, int, int) {}
