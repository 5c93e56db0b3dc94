// The mail box and friend messages.
#include "LobbyScene.h"

bool LobbyScene::HandleMailFriendPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}
