// Builders against a loopback server: the connection manager is the one the builders find in
// Cloud::NetData, and what the server received is decoded frame by frame, so each test compares
// message bodies with bytes written by hand.
#pragma once

#include "ConnectionFixture.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSend.h"

#include "support/PacketWriter.h"

#include <functional>
#include <map>

class SendFixture : public ConnectionFixture
{
protected:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override
    {
        ConnectionFixture::SetUp();
        Cloud::NetData::ResetForTest();
        Cloud::NetData::SetTCPSocketManager(manager.get());
        Cloud::GameData::SetGameTime(0.0f);
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetStageType(0);
        *Common::GetMyClientData() = MyClientData();
        SystemPacketSend::hashCheckStart = false;
        SystemPacketSend::g_sendHashCodeTime = 0;
        SystemPacketSend::ResetPacketReceiveTime();
        UserInfoManager::MyClient = nullptr;
        ASSERT_TRUE(Open(2));
    }
    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
        ConnectionFixture::TearDown();
    }

    // Opens a connection with the tag and waits until the client can send on it.
    bool Open(int tag)
    {
        const std::size_t client = server.ClientCount();
        if (!Connect(tag))
            return false;
        m_clients[tag] = client;
        return PumpUntil(
            [&]
            {
                for (int t : connected)
                    if (t == tag)
                        return true;
                return false;
            });
    }

    // Every message body the server received on the tag's connection since the last call.
    std::vector<Bytes> Sent(int tag = 2)
    {
        const std::size_t client = m_clients.at(tag);
        for (int i = 0; i < 50; ++i)
            server.Pump(client);
        auto frames = servercodec::DecodeStream(server.Received(client));
        server.ClearReceived(client);
        std::vector<Bytes> bodies;
        if (!frames)
        {
            ADD_FAILURE() << "the client's stream does not decode";
            return bodies;
        }
        for (auto& f : *frames)
            bodies.push_back(f.body);
        return bodies;
    }

    // The one message sent on the tag since the last call (empty, with a failure, when not exactly one).
    Bytes One(int tag = 2)
    {
        auto bodies = Sent(tag);
        if (bodies.size() != 1)
        {
            ADD_FAILURE() << bodies.size() << " messages where one was expected";
            return {};
        }
        return bodies[0];
    }

    bool BufferEmpty() { return manager->GetSendManager().GetLength() == 0; }

    std::map<int, std::size_t> m_clients;
};

// One message written by hand: its builder's call and the bytes the server must receive.
struct SendCase
{
    const char* name;
    std::function<bool()> send;
    testsupport::PacketWriter expected;
};
