#include "Network/CommonMgr.h"

CommonMgr::ScreenLookup CommonMgr::s_pfnGameScene = nullptr;
CommonMgr::ScreenLookup CommonMgr::s_pfnLobbyScene = nullptr;

void CommonMgr::SetErrorTargets(ScreenLookup currentGameScene, ScreenLookup lobbyScene)
{
    s_pfnGameScene = currentGameScene;
    s_pfnLobbyScene = lobbyScene;
}

void CommonMgr::OnError(std::uint64_t code, int opcode)
{
    if (PacketReceiver* game = s_pfnGameScene ? s_pfnGameScene() : nullptr)
    {
        game->OnError(code, opcode);
        return;
    }
    if (PacketReceiver* lobby = s_pfnLobbyScene ? s_pfnLobbyScene() : nullptr)
        lobby->OnError(code, opcode);
}
