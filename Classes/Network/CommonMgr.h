// Base of the packet-handling managers that the title screen's receiver offers each message to.
#pragma once

#include "Network/PacketReceiver.h"

class CommonMgr : public PacketReceiver
{
public:
    // Where a manager's short-read reports go: the current battle screen, else the title screen.
    // The screen accessors install these lookups; each returns null while its screen does not exist.
    using ScreenLookup = PacketReceiver* (*)();
    static void SetErrorTargets(ScreenLookup currentGameScene, ScreenLookup lobbyScene);
    // The title screen's lookup alone, leaving the battle screen's as it is.
    static void SetLobbyErrorTarget(ScreenLookup lobbyScene) { s_pfnLobbyScene = lobbyScene; }

    void OnError(std::uint64_t code, int opcode) override;

private:
    static ScreenLookup s_pfnGameScene;
    static ScreenLookup s_pfnLobbyScene;
};
