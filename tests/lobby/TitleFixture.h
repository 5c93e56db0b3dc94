// A title screen on a fresh rig with an empty account record, for the title's message handlers.
#pragma once

#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemOfflinePacket.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lobbytest
{
class TitleFixture : public ::testing::Test
{
protected:
    explicit TitleFixture(bool offline = false) : m_offline(offline) {}
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        host = LobbyScene::createScene(m_offline);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        *Common::GetMyClientData() = MyClientData();
    }
    void TearDown() override
    {
        rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    // Hands the first length bytes (all when 0) to the title's receiver on the tag.
    void Receive(const std::vector<std::uint8_t>& body, std::size_t length = 0, int tag = 2)
    {
        title->OnReceive(tag, reinterpret_cast<const char*>(body.data()),
                         static_cast<int>(length ? length : body.size()));
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;

private:
    bool m_offline;
};
} // namespace lobbytest
