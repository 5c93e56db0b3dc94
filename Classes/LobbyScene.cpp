#include "LobbyScene.h"

void LobbyScene::StartGame_Offline() {}
