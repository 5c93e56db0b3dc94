/*
 * Logs a short read and passes it to one live screen: the battle screen's receiver if its lookup
 * yields one, otherwise the title screen's.
 */
#include "Network/CommonMgr.h"

#include "pf/Device.h"

CommonMgr::ScreenLookup CommonMgr::s_pfnGameScene = nullptr;
CommonMgr::ScreenLookup CommonMgr::s_pfnLobbyScene = nullptr;

void CommonMgr::SetErrorTargets(ScreenLookup currentGameScene, ScreenLookup lobbyScene)
{
    s_pfnGameScene = currentGameScene;
    s_pfnLobbyScene = lobbyScene;
}

void CommonMgr::OnError(std::uint64_t code, int opcode)
{
    // The handler stops at the cut; one line says which message it was.
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "CommonMgr", "message %d cut short (read error %llu)",
                             opcode, static_cast<unsigned long long>(code));
    // Both lookups start null, so a report made before SetErrorTargets ends at the log line.
    if (PacketReceiver* game = s_pfnGameScene ? s_pfnGameScene() : nullptr)
    {
        game->OnError(code, opcode);
        return;
    }
    if (PacketReceiver* lobby = s_pfnLobbyScene ? s_pfnLobbyScene() : nullptr)
        lobby->OnError(code, opcode);
}
