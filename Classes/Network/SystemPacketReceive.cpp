/*
 * Owns the lifetime of the single connection manager kept in Cloud::NetData and opens the version
 * and game connections through it. CreateSocketManager has to come first, since both connection
 * calls give up on a null manager, and UpdateSocketManager then pumps it with elapsed time. The
 * developer host and version port live in function-local statics, which the two ForTest setters
 * replace and later connections read.
 */
#include "Network/SystemPacketReceive.h"

#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Network/ServerListMgr.h"

#include "BuildSettings.h"
#include "pf/Prefs.h"

#include <string>

namespace
{
// Starts as the build setting; empty disables the test-mode redirect.
std::string& DevHost()
{
    static std::string host = BuildSettings::kDevHost;
    return host;
}

int& VersionPort()
{
    static int port = SystemPacketReceive::kVersionServerPort;
    return port;
}

// Not flushed here: its one caller flushes the store right after, with the region.
void EndFirstRunTutorial()
{
    if (Cloud::GameData::GetIsTutorial())
    {
        Cloud::GameData::SetIsTutorial(false);
        pf::Prefs::Get().SetBool("NewTTR", false);
    }
}
} // namespace

std::string SystemPacketReceive::TestModeHost()
{
    return Cloud::GameData::GetIsTest() ? DevHost() : std::string();
}

void SystemPacketReceive::SetDevHostForTest(const char* host)
{
    // Only null restores the build setting; an empty string is stored as given and turns the
    // redirect off.
    DevHost() = host != nullptr ? host : BuildSettings::kDevHost;
}

void SystemPacketReceive::SetVersionPortForTest(int port)
{
    VersionPort() = port != 0 ? port : kVersionServerPort;
}

void SystemPacketReceive::CreateSocketManager()
{
    // The slot holds an owning raw pointer, so without this release a second call would leak the
    // earlier manager.
    ReleaseSocketManager();
    Cloud::NetData::SetTCPSocketManager(new TCPSocketManager());
}

void SystemPacketReceive::ReleaseSocketManager()
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (manager == nullptr)
        return;
    delete manager;
    // Cleared after the delete so that the null checks elsewhere stop later calls from using a
    // dangling pointer.
    Cloud::NetData::SetTCPSocketManager(nullptr);
}

void SystemPacketReceive::UpdateSocketManager(float dt)
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (manager != nullptr && !Cloud::NetData::GetIsSkipUpdate())
        manager->update(dt);
}

TCPSocketManager* SystemPacketReceive::BeginVersionConnection()
{
    if (Cloud::NetData::GetIsOffline() || Cloud::NetData::GetIsConnect())
        return nullptr;
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (manager == nullptr)
        return nullptr;
    // Set before the socket is queued and not cleared in this class: a repeated call returns null
    // while the flag stands.
    Cloud::NetData::SetIsConnect(true);
    ServerListMgr::ResetServerList();
    const std::string host =
        DevConfig::STRING(DevConfig::kKeyVersionServerIP, DevConfig::DefaultVersionServerIP());
    manager->createSocket(host, VersionPort(), kVersionServerTag, 0.0f, 0);
    return manager;
}

bool SystemPacketReceive::ConnectToGameServer()
{
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    const ServerInfo server = ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex());
    // A refusal here leaves the tutorial flag and the stored region untouched.
    if (server.btKind != 3 || manager == nullptr)
        return false;
    // A non-empty host replaces both dwAddress and wPort, yet the region stored below still comes
    // from the selected server.
    const std::string devHost = TestModeHost();
    if (!devHost.empty())
        manager->createSocket(devHost, kDevGameServerPort, kGameServerTag, kKeepAliveInterval,
                              kKeepAliveOpcode);
    else
        manager->createSocket(static_cast<std::uint64_t>(server.dwAddress), server.wPort, kGameServerTag,
                              kKeepAliveInterval, kKeepAliveOpcode);
    EndFirstRunTutorial();
    pf::Prefs::Get().SetInt("Reg", server.btRegion);
    pf::Prefs::Get().Flush();
    return true;
}
