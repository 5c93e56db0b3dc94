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

struct SendCase;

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

    void ExpectSent(const std::vector<SendCase>& cases, int tag = 2);

    std::map<int, std::size_t> m_clients;
};

// Expected bytes written by hand, field by field, in the encodings of the message tables.
class Msg
{
public:
    explicit Msg(std::uint8_t opcode) { m_w.U8(opcode); }
    Msg(std::uint8_t opcode, std::uint8_t sub) { m_w.U8(opcode).U8(sub); }
    Msg& U8(std::uint8_t v) { return Put(m_w.U8(v)); }
    Msg& Bool(bool v) { return Put(m_w.U8(v ? 1 : 0)); }
    Msg& I16(std::int16_t v) { return Put(m_w.I16(v)); }
    Msg& U16(std::uint16_t v) { return Put(m_w.U16(v)); }
    Msg& I32(std::int32_t v) { return Put(m_w.I32(v)); }
    Msg& U32(std::uint32_t v) { return Put(m_w.U32(v)); }
    Msg& U64(std::uint64_t v) { return Put(m_w.U64(v)); }
    Msg& F32(float v) { return Put(m_w.F32(v)); }
    Msg& F2(float x, float y) { return F32(x).F32(y); }
    Msg& F3(float x, float y, float z) { return F32(x).F32(y).F32(z); }
    Msg& Text(const std::string& s, std::size_t width) { return Put(m_w.FixedText(s, width)); }
    Msg& Zeros(std::size_t n) { return Put(m_w.Raw(std::vector<std::uint8_t>(n, 0))); }

    const std::vector<std::uint8_t>& Bytes() const { return m_w.Bytes(); }
    std::size_t Size() const { return m_w.Size(); }

private:
    Msg& Put(testsupport::PacketWriter&) { return *this; }
    testsupport::PacketWriter m_w;
};

// One message: its builder's call and the bytes the server must receive.
struct SendCase
{
    const char* name;
    std::function<bool()> send;
    Msg expected;
};

// Each case sends exactly its bytes as one frame on the tag, and leaves the buffer empty.
inline void SendFixture::ExpectSent(const std::vector<SendCase>& cases, int tag)
{
    for (const SendCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.send());
        EXPECT_EQ(One(tag), c.expected.Bytes());
        EXPECT_TRUE(BufferEmpty());
    }
}
