// The town notice and title-return messages.
#include "Town/TownScene.h"

void TownScene::RecvShowNotify(const char*, int, int) {}
void TownScene::RecvWait(const char*, int, int) {}
void TownScene::RecvWaitTime(const char*, int, int) {}
void TownScene::RecvCloseLoading(const char*, int, int) {}
void TownScene::RecvEventLinks(const char*, int, int) {}
void TownScene::RecvClientState(const char*, int, int) {}
void TownScene::RecvForceLogout(const char*, int, int) {}
void TownScene::RecvNotifyToast(const char*, int, int) {}
