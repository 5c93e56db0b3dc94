// Messages from outside through the title screen's receiver, as the network pump hands them over:
// every opcode's reader, the managers before them, the server's hero and weapon tables (opcode 200,
// whose new records are then looked up) and the key offer with its hexadecimal numbers (opcode 90)
// on connections that exist (fake sockets, no real one). Each input gets a fresh platform, title
// screen and account record.
//
// Input: a list of messages, each a tag byte (its value % 4 picks game, version, clan-match or a
// region probe connection), a 16-bit little-endian body length and the body; a length beyond the
// input takes what is left. After the messages one frame runs. Seeds: fuzz/seeds/MakeContentSeeds.cpp.
#include "App/FrameworkScene.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Net.h"
#include "pf/test/Rig.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr std::uint64_t kAddress = 0x7F000001;
constexpr int kTags[] = {SystemPacketReceive::kGameServerTag, SystemPacketReceive::kVersionServerTag, 4, 11};
constexpr std::uint8_t kOpGameTables = 200;

// A peer that takes everything and never says anything.
int g_error = 0;
int* FakeErrno()
{
    return &g_error;
}
int FakeSocket(int, int, int)
{
    return 1000;
}
int FakeFcntl(int, int, int)
{
    return 0;
}
int FakeConnect(int, const sockaddr*, socklen_t)
{
    return 0;
}
int FakeSetsockopt(int, int, int, const void*, socklen_t)
{
    return 0;
}
int FakeShutdown(int, int)
{
    return 0;
}
int FakeClose(int)
{
    return 0;
}
ssize_t FakeSend(int, const void*, size_t len, int)
{
    return static_cast<ssize_t>(len);
}
ssize_t FakeRecv(int, void*, size_t, int)
{
    g_error = EAGAIN;
    return -1;
}

// The fastest-server test's echo gets nowhere, at once.
ssize_t FakeSendTo(int, const void*, size_t, int, const sockaddr*, socklen_t)
{
    g_error = ENETUNREACH;
    return -1;
}
int FakeSelect(int, fd_set*, fd_set*, fd_set*, timeval*)
{
    return 0;
}

void InstallFakeSockets()
{
    pf::SockApi& api = pf::SockApi::Get();
    api.socket = &FakeSocket;
    api.fcntl = &FakeFcntl;
    api.connect = &FakeConnect;
    api.setsockopt = &FakeSetsockopt;
    api.shutdown = &FakeShutdown;
    api.close = &FakeClose;
    api.send = &FakeSend;
    api.recv = &FakeRecv;
    api.sendto = &FakeSendTo;
    api.select = &FakeSelect;
    api.errno_location = &FakeErrno;
}

// What callers ask of the server's tables once they stand.
void AskGameTables()
{
    const CCharacterRef& heroes = ReferenceManager::Character;
    for (int h = 0; h < 256; ++h)
    {
        const auto n = static_cast<std::uint8_t>(h);
        (void)heroes.GetCharName(n);
        (void)heroes.GetMaxHP(n);
        (void)heroes.GetMoveSpeed(n);
        (void)heroes.GetSkillCoolTime(n);
        (void)heroes.GetArg5(n);
    }
    const CItemRef& items = ReferenceManager::Item;
    for (const auto& entry : items.Weapons().GetMap())
    {
        const StWeaponData* weapon = items.Weapons().GetData(entry.first);
        if (weapon != nullptr)
        {
            (void)items.GetWeaponCartridgeType(weapon);
            (void)items.GetWeaponShotPoint(weapon);
        }
    }
    for (std::int64_t i = -1; i <= items.Weapons().GetDataCount(); ++i)
        (void)items.Weapons().GetDataByIndex(i);
}

void Run(const std::uint8_t* data, std::size_t size)
{
    auto rig = std::make_unique<pf::test::Rig>();
    InstallFakeSockets();
    pf::HostBridge::Get().Define(LobbyScene::kHostActivityClass, "getCookie",
                                 "(Ljava/lang/String;)Ljava/lang/String;",
                                 [](const std::string& key) { return key; });
    pf::GameServiceKit::Get().SetSignedIn(true);
    pf::GameServiceKit::Get().SetPlayerId("fuzz");
    *Common::GetMyClientData() = MyClientData();

    FrameworkScene* host = LobbyScene::createScene(false);
    auto* title = host != nullptr ? dynamic_cast<LobbyScene*>(host->getChildByTag(0)) : nullptr;
    if (title != nullptr)
    {
        SystemPacketReceive::CreateSocketManager();
        TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
        for (int tag : kTags)
            sockets->createSocket(kAddress, 17001, tag, 0.0f, 0);
        SystemPacketReceive::UpdateSocketManager(0.0f); // connects

        std::size_t at = 0;
        while (at + 3 <= size)
        {
            const int tag = kTags[data[at] % 4];
            std::size_t length = data[at + 1] | (static_cast<std::size_t>(data[at + 2]) << 8);
            at += 3;
            if (length > size - at)
                length = size - at;
            // The body in a buffer of its own, so that a read past it is seen.
            const std::unique_ptr<char[]> body(new char[length > 0 ? length : 1]);
            std::memcpy(body.get(), data + at, length);
            at += length;
            title->OnReceive(tag, body.get(), static_cast<int>(length));
            if (length > 0 && static_cast<std::uint8_t>(body[0]) == kOpGameTables)
                AskGameTables();
            // A message may take the title down (a return to a fresh title, the end of the application).
            if (Cloud::NetData::GetTCPSocketManager() == nullptr)
                break;
        }
        rig->Advance();
    }
    SystemPacketReceive::ReleaseSocketManager();
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    Cloud::NetData::ResetForTest();
    ReferenceManager::Release();
    ReferenceManager::Character.Release();
    rig.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    Run(data, size);
    return 0;
}
