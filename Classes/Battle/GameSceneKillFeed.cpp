// The kill feed, its held-back rows and the killer panel.
#include "Battle/GameScene.h"

void GameScene::GameStatusMessage(UserInfor*, UserInfor*, unsigned char) {}

pf::Widget* GameScene::GetReservedGameStatus(unsigned int, unsigned char)
{
    return nullptr;
}
