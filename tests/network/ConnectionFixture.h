// A connection manager wired to a loopback server, with every callback recorded.
#pragma once

#include "Network/TCPSocketManager.h"
#include "support/ServerCodec.h"

#include "support/LoopbackServer.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// One delivered frame as the receive callback saw it, kept so that a test can check content, order
// and timing after the updates have run.
struct ReceivedFrame
{
    int tag;
    servercodec::Bytes body;
    int update; // which update delivered it
};

class ConnectionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        pf::Clock::Get().SetFake(true); // keep-alive timing follows the test, not the machine
        ASSERT_TRUE(server.IsListening());
        // Built after the reset and the clock switch, so the manager starts on the test's own
        // runtime state and time.
        manager.reset(new TCPSocketManager());
        // The body is copied out of the callback's pointer and length, so the record does not
        // depend on the manager's buffer afterwards.
        manager->m_fnReceive = [this](int tag, const char* body, int length) {
            received.push_back({tag, servercodec::Bytes(body, body + length), updates});
        };
        manager->m_fnConnect = [this](int tag, bool ok) { (ok ? connected : refused).push_back(tag); };
        manager->m_fnDisconnect = [this](int tag) { disconnected.push_back(tag); };
    }
    void TearDown() override
    {
        // The manager goes first, because its callbacks write into this fixture and the runtime it
        // ran on is reset next.
        manager.reset();
        pf::Runtime::ResetForTest();
    }

    void Update()
    {
        // Counted before the manager runs, so a frame delivered by the first call is recorded with
        // update 1.
        ++updates;
        manager->update(1.0f / 30.0f);
        server.Accept();
        for (std::size_t i = 0; i < server.ClientCount(); ++i)
            server.Pump(i);
    }

    template <class Pred> bool PumpUntil(Pred pred, int limit = 5000)
    {
        // The condition is tested before each update, so one that already holds costs none. The
        // last test after the loop covers the final update.
        for (int i = 0; i < limit; ++i)
        {
            if (pred())
                return true;
            Update();
        }
        return pred();
    }

    // Opens a connection with the tag and waits until the server has accepted it.
    bool Connect(int tag = 2, float interval = 0.0f, int opcode = 0)
    {
        // Waiting for the count to rise, not for a given number, also works when other clients are
        // already connected.
        const std::size_t before = server.ClientCount();
        manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), tag, interval, opcode);
        return PumpUntil([&] { return server.ClientCount() > before; });
    }

    bool Send(const servercodec::Bytes& bytes, std::size_t client = 0)
    {
        return server.Send(bytes, client, [this] { Update(); });
    }

    int RingCount(int tag = 2)
    {
        TCPSocket* s = manager->FindSocket(tag);
        // -1 means there is no socket with this tag, which keeps it apart from a ring count of 0.
        return s ? s->GetRingCount() : -1;
    }

    testsupport::LoopbackServer server;
    std::unique_ptr<TCPSocketManager> manager;
    std::vector<ReceivedFrame> received;
    std::vector<int> connected, refused, disconnected;
    int updates = 0;
};
