// Account updates the server pushes while the player is signed in: item options, party, toy state,
// server tables, season pass and missions.
#include "LobbyScene.h"

bool LobbyScene::HandleAccountPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}
