// Creates, pumps and releases the connection manager and opens the version and game connections.
#pragma once

#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"

#include <string>

class SystemPacketReceive
{
public:
    static constexpr int kVersionServerPort = 16000;
    static constexpr int kVersionServerTag = 7;
    static constexpr int kGameServerTag = 2;
    static constexpr int kDevGameServerPort = 17001;
    static constexpr float kKeepAliveInterval = 30.0f;
    static constexpr int kKeepAliveOpcode = 79;

    static void CreateSocketManager();
    static void ReleaseSocketManager();
    static void UpdateSocketManager(float dt);

    // Queues the version connection and binds the manager's callbacks to the hosting scene's
    // OnConnect, OnDisconnect, OnError and OnReceive.
    template <class Scene> static void ConnectToVersionServer(Scene* scene)
    {
        TCPSocketManager* manager = BeginVersionConnection();
        if (manager == nullptr || scene == nullptr)
            return;
        manager->m_fnConnect = [scene](int tag, bool ok) { scene->OnConnect(tag, ok); };
        manager->m_fnDisconnect = [scene](int tag) { scene->OnDisconnect(tag); };
        manager->m_fnError = [scene](std::int32_t a, std::int32_t b, const std::string& text)
        { scene->OnError(a, b, text); };
        manager->m_fnReceive = [scene](int tag, const char* data, int length)
        { scene->OnReceive(tag, data, length); };
    }

    static bool ConnectToGameServer();
    template <class Environment> static bool ConnectToGameServer(Environment /*ignored*/)
    {
        if (Cloud::NetData::GetIsOffline())
            return false;
        return ConnectToGameServer();
    }

    // In test mode every connection goes to the developer host instead of the host it was given
    // (keeping its port; the game server uses port 17001). Empty while not in test mode or when no
    // developer host is set, and then nothing is redirected.
    static std::string TestModeHost();
    // Replaces the developer host of the build settings; null restores it.
    static void SetDevHostForTest(const char* host);
    // Sends the version connection to another port than 16000; 0 restores it.
    static void SetVersionPortForTest(int port);

private:
    // The shared steps: null when nothing was queued (offline, or already connecting).
    static TCPSocketManager* BeginVersionConnection();
};
