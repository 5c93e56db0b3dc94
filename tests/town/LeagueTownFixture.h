// A running town beneath a title layer, whose connection manager reaches a loopback game server:
// town messages go in through the title's receiver, and what the client sends on the game
// connection is read back. League region probes run on loopback servers of their own.
#pragma once

#include "ui/TownFixture.h"

#include "Cloud/NetData.h"
#include "Network/TCPSocketManager.h"
#include "Title/LobbyScene.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"
#include "support/ServerCodec.h"

#include "pf/Core.h"

#include <cstdint>
#include <memory>
#include <vector>

class LeagueTownFixture : public TownFixture
{
public:
    using Bytes = std::vector<std::uint8_t>;

    void SetUp() override
    {
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_NE(titleHost.get(), nullptr);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        Build();
        ASSERT_TRUE(sent.Open(2));
        Cloud::NetData::SetSelectedNetTag(2);
        manager = Cloud::NetData::GetTCPSocketManager();
        manager->m_fnReceive = [this](int tag, const char* data, int length)
        { title->OnReceive(tag, data, length); };
        sent.Take();
    }
    void TearDown() override
    {
        if (manager)
            manager->m_fnReceive = nullptr;
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::NetData::SetLobbyMessageMode(0);
    }

    // A town message straight into the title's receiver, as the frame pump hands it over.
    void Receive(const Bytes& body, int tag = 2)
    {
        title->OnReceive(tag, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()));
    }
    // Opcodes of what the client sent on the game connection since the last call.
    std::vector<std::uint8_t> SentOpcodes()
    {
        std::vector<std::uint8_t> opcodes;
        for (const Bytes& body : sent.Take())
            if (!body.empty())
                opcodes.push_back(body[0]);
        return opcodes;
    }
    bool LoadingShown() const { return town->GetLoadingPopup() != nullptr; }

    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
    testsupport::SentMessages sent;
    TCPSocketManager* manager = nullptr;
};
