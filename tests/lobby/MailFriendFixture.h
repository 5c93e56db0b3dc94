// The title's receiver beside a running town whose mail box, HUD, menu, friend popup and alert are
// spies, with a loopback game server that sees what the handlers send.
#pragma once

#include "Title/LobbyScene.h"

#include "Cloud/NetData.h"
#include "Events/MailBoxSystem.h"
#include "LobbyTestNet.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Social/FriendProcess.h"
#include "System/InteractionSystem.h"
#include "UI/Town/UIAlert.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/ServerCodec.h"
#include "ui/TownSpies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lobbytest
{

// Logs the requested play type before handing it on, so SpyFriend's own handling still runs after
// the entry is recorded.
class SpyFriendList : public SpyFriend
{
public:
    void setPlayWithType(PlayWithGameType type) override
    {
        Rec("Friend.setPlayWithType(" + Str(type) + ")");
        SpyFriend::setPlayWithType(type);
    }
};

class SpyTownAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        // The icon and the callback are logged only as set or not set, while both texts go in
        // whole, so an expected entry needs no pointer or function value.
        Rec("Alert(" + alert.strText + "," + Str(alert.pMainIcon != nullptr) + "," + alert.strButtonLabel +
            "," + Str(static_cast<bool>(alert.funcCallback)) + ")");
        UIAlert::SetInfo(alert);
    }
};

// SetUp makes only the title; a test adds the town with WithTown and the connection with
// WithServer as it needs them. Send then plays the server towards the title, and Sent collects
// what the handlers answered.
class MailFriendFixture : public TownFixture
{
public:
    static constexpr std::uint32_t kMe = 100;

protected:
    void SetUp() override
    {
        // These stores are static and outlast a test, so they are cleared on the way in as well as
        // in TearDown.
        ResetStores();
        titleHost = pf::Ref<FrameworkScene>(LobbyScene::createScene(false));
        ASSERT_TRUE(titleHost);
        title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        Common::GetMyClientData()->uUserSeq = kMe;
    }
    void TearDown() override
    {
        ResetStores();
        SystemPacketReceive::ReleaseSocketManager();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        // A plain pointer to a child of titleHost, so it is cleared before the reference that
        // holds the host is dropped.
        title = nullptr;
        titleHost = nullptr;
    }
    static void ResetStores()
    {
        MailBoxSystem::Release();
        MailBoxSystem::SetTownExist(false);
        MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
        FriendProcess::SetNewFriendNotice(1, false);
        FriendProcess::SetNewFriendNotice(2, false);
        InteractionSystem::Clear();
    }
    // A town with the spy windows; the mail store knows of it.
    void WithTown()
    {
        Put<SpyHUD>(Tag::UILobbyHUD);
        Put<SpyMenu>(Tag::UIPopupMenu);
        Put<SpyMailBox>(Tag::UIMailBox);
        Put<SpyFriendList>(Tag::UIPopupLobbyFriend);
        Put<SpyTownAlert>(Tag::UIAlert);
        Build();
        // ResetStores set this to false in SetUp.
        MailBoxSystem::SetTownExist(true);
    }
    // A game connection to the loopback server, so the handlers' messages can be read back.
    void WithServer() { ASSERT_TRUE(ConnectLoopback(server, 2)); }
    std::vector<servercodec::Bytes> Sent()
    {
        std::vector<servercodec::Bytes> bodies;
        // Client and server take turns on this thread. All 50 rounds run, half a second of client
        // time in steps of 0.01, even when nothing is sent.
        for (int i = 0; i < 50; ++i)
        {
            SystemPacketReceive::UpdateSocketManager(0.01f);
            server.Pump();
        }
        const auto frames = servercodec::DecodeStream(server.Received());
        // Emptied before the decode result is checked, so the next call sees only newer bytes even
        // after a failure.
        server.ClearReceived();
        if (!frames)
        {
            ADD_FAILURE() << "the client's stream does not decode";
            return bodies;
        }
        for (const auto& frame : *frames)
            bodies.push_back(frame.body);
        return bodies;
    }
    // A cut of 0 means the whole message; any other value is the length passed on, so 5 on a
    // 12-byte message delivers its first 5 bytes. It must not exceed the message's size.
    void Send(const testsupport::PacketWriter& w, std::size_t cut = 0)
    {
        const auto& bytes = w.Bytes();
        // Handed straight to the title under tag 2, the number WithServer connects with, so no
        // connection is needed to receive.
        title->OnReceive(2, reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int>(cut ? cut : bytes.size()));
    }

    pf::Ref<FrameworkScene> titleHost;
    LobbyScene* title = nullptr;
    testsupport::LoopbackServer server;
};

} // namespace lobbytest
