// The game server's greeting over real loopback TCP: the key offer, the login request built from
// the game service and the host's cookie, and the cases that send no login.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPingCheck.h"
#include "Network/TCPSocketManager.h"
#include "TitleFixture.h"
#include "support/PacketWriter.h"
#include "support/TestServers.h"
#include "ui/TownSpies.h"

#include "pf/Host.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using servercodec::Bytes;

// Drives a client socket against a test server run in the same thread, then looks at what the
// server got and what the client kept. SetUp supplies the cookie method, sign-in state, player id
// and name that a login is built from, and a test changes one of these before calling Greet. Greet
// leaves its outcome in the server's message bodies, its closed state, the title's popups and the
// account record. The socket manager is shared, so tests that greet in a loop release it after
// each round. The last tests need no server and hand messages straight to Receive.
class KeyAgreementRoadTest : public lobbytest::TitleFixture
{
protected:
    KeyAgreementRoadTest() : TitleFixture(false) {}
    void SetUp() override
    {
        TitleFixture::SetUp();
        // Echoes its argument behind a prefix, so the cookie in a login shows which key the client
        // passed on.
        pf::HostBridge::Get().Define(LobbyScene::kHostActivityClass, "getCookie",
                                     "(Ljava/lang/String;)Ljava/lang/String;",
                                     [](const std::string& key) { return "cookie-of-" + key; });
        pf::GameServiceKit& kit = pf::GameServiceKit::Get();
        kit.SetSignedIn(true);
        kit.SetPlayerId("player-1");
        kit.SetPlayerField("name", "Runner");
    }
    void TearDown() override
    {
        // The manager's receive callback captures this fixture and uses host, so the sockets go
        // before the base class is torn down.
        SystemPacketReceive::ReleaseSocketManager();
        // A greeting can set the static g_isCheckStart flag, which would otherwise carry over into
        // the next test.
        SystemPingCheck::ResetForTest();
        TitleFixture::TearDown();
    }
    // Connects tag to the server and pumps until the client has answered the offer or gone quiet.
    void Greet(testsupport::TestGameServer& server, int tag = 2)
    {
        SystemPacketReceive::CreateSocketManager();
        TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
        // Routes received data into the scene host; the client's answer to the greeting comes from
        // there.
        manager->m_fnReceive = [this](int t, const char* data, int length)
        { host->OnReceive(t, data, length); };
        manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), tag, 0.0f, 0);
        // A connection that neither answers nor closes runs all 3000 rounds, 30 seconds of client
        // time. Greet then returns without failing, so the caller has to check the outcome.
        for (int i = 0; i < 3000; ++i)
        {
            SystemPacketReceive::UpdateSocketManager(0.01f);
            server.Pump();
            // The bodies and the closed state are looked at only once one client is connected.
            if (server.ClientCount() == 1 && (!server.Bodies().empty() || server.Loopback().PeerClosed()))
                break;
        }
        // A few more rounds so that a close reaches the server.
        for (int i = 0; i < 50; ++i)
        {
            SystemPacketReceive::UpdateSocketManager(0.01f);
            server.Pump();
        }
    }
    static std::string Text(const Bytes& b, std::size_t at, std::size_t n)
    {
        // Copies the whole fixed-width field, then cuts it at its first zero byte, so a 51-byte id
        // field holding "player-1" equals the plain text. The caller must keep at + n within b.
        std::string s(b.begin() + static_cast<std::ptrdiff_t>(at),
                      b.begin() + static_cast<std::ptrdiff_t>(at + n));
        return std::string(s.c_str());
    }
};

TEST_F(KeyAgreementRoadTest, GameConnectionLogsInWithCookieIdNicknameAndPublicValue)
{
    testsupport::TestGameServer server("key-42");
    ASSERT_TRUE(server.IsListening());
    Common::GetMyClientData()->btCountry = 82;
    // Cleared right before the greeting, so that a set flag afterwards can only come from Greet.
    SystemPingCheck::ResetForTest();
    ASSERT_FALSE(SystemPingCheck::g_isCheckStart);
    Greet(server);
    EXPECT_TRUE(SystemPingCheck::g_isCheckStart) << "the key agreement starts the ping";
    ASSERT_EQ(server.Bodies().size(), 1u);
    const Bytes& login = server.Bodies()[0];
    ASSERT_GE(login.size(), 8u);
    EXPECT_EQ(login[0], 1);
    EXPECT_EQ(login[1], 1); // signed in through the service, not a guest
    EXPECT_EQ(login[2], 2);
    const std::string cookie = "cookie-of-key-42";
    EXPECT_EQ(login[3], cookie.size());
    EXPECT_EQ(Text(login, 7, cookie.size()), cookie);
    // The 16-character cookie fills bytes 7 to 22, so the id starts at 23, the nickname at 74 and
    // the country byte is at 111.
    const std::size_t id = 7 + cookie.size();
    EXPECT_EQ(Text(login, id, 51), "player-1");
    EXPECT_EQ(Text(login, id + 51, 37), "Runner");
    EXPECT_EQ(login[id + 51 + 37], 82);
    EXPECT_TRUE(server.HasKey());
    EXPECT_EQ(Common::GetMyClientData()->strLoginKey, "key-42");
    EXPECT_FALSE(server.Loopback().PeerClosed());
}

TEST_F(KeyAgreementRoadTest, OtherConnectionsKeepTheStoredNicknameAndCutTheIdTo50)
{
    std::strcpy(Common::GetMyClientData()->szNickname, "Stored");
    Common::GetMyClientData()->uUserSeq = 77;
    // Ten characters more than the 50 that are kept, so the cut shows.
    pf::GameServiceKit::Get().SetPlayerId(std::string(60, 'p'));
    testsupport::TestGameServer server("k", false);
    Greet(server, 4);
    ASSERT_EQ(server.Bodies().size(), 1u);
    const Bytes& login = server.Bodies()[0];
    EXPECT_EQ(login[0], 1);
    // On tag 2 this byte is the sign-in flag; 77 tells the two layouts apart and fits in the first
    // byte of the sequence.
    EXPECT_EQ(login[1], 77); // the user sequence, then the public value
    EXPECT_TRUE(server.HasKey());
    EXPECT_STREQ(Common::GetMyClientData()->szNickname, "Stored");
    EXPECT_EQ(std::string(Common::GetMyClientData()->szPlatformID), std::string(50, 'p'));
}

TEST_F(KeyAgreementRoadTest, StoredGuestIdSendsNoLogin)
{
    // The service is still signed in from SetUp, so the stored guest id alone stops the login.
    pf::Prefs::Get().SetString("GstI", "guest-9");
    testsupport::TestGameServer server;
    Greet(server);
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_NE(title->getChildByTag(CommonScene::kTagDisconnectPopup), nullptr);
}

TEST_F(KeyAgreementRoadTest, SignedOutServiceSendsNoLoginEvenWithAStoredNickname)
{
    std::strcpy(Common::GetMyClientData()->szNickname, "Stored");
    // Undoes the sign-in made by SetUp; the id and name stay set, so the sign-in state is what
    // decides.
    pf::GameServiceKit::Get().SetSignedIn(false);
    testsupport::TestGameServer server;
    Greet(server);
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_NE(title->getChildByTag(CommonScene::kTagDisconnectPopup), nullptr);
}

TEST_F(KeyAgreementRoadTest, RefusedOfferClosesTheConnectionWithoutLogin)
{
    using servercodec::KeyOffer;
    const KeyOffer::BigInt p = KeyOffer::Parse(KeyOffer::kPrime);
    const std::string pHex = KeyOffer::kPrime;
    const std::string two = KeyOffer::Hex(2);
    struct Row
    {
        const char* name;
        std::uint64_t generator;
        std::string modulus, serverValue;
    };
    // Each row spoils one value and keeps the others acceptable. The generator is a 64-bit number,
    // so the "g p-1" row brings its own modulus, one above the generator. For the server value B
    // the refused ones are 0, 1, p - 1 and p.
    const std::vector<Row> rows = {
        {"p 0", 2, KeyOffer::Hex(0), two},
        {"p 1", 2, KeyOffer::Hex(1), two},
        {"p 2", 2, KeyOffer::Hex(2), two},
        {"g 0", 0, pHex, two},
        {"g 1", 1, pHex, two},
        {"g p-1", 0xFFFFFFFFFFFFFF60ull, KeyOffer::Hex(0xFFFFFFFFFFFFFF61ull), two},
        {"B 0", 2, pHex, KeyOffer::Hex(0)},
        {"B 1", 2, pHex, KeyOffer::Hex(1)},
        {"B p-1", 2, pHex, KeyOffer::Hex(p - 1)},
        {"B p", 2, pHex, pHex},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::TestGameServer server;
        server.SetGenerator(row.generator);
        server.SetModulus(row.modulus);
        server.SetServerValue(row.serverValue);
        Greet(server);
        EXPECT_TRUE(server.Bodies().empty());
        EXPECT_TRUE(server.Loopback().PeerClosed());
        // Drops this row's connection and manager; the next Greet creates a new one.
        SystemPacketReceive::ReleaseSocketManager();
    }
}

// The edges of the group are still an honest offer.
TEST_F(KeyAgreementRoadTest, OfferAtTheEdgesOfTheGroupLogsIn)
{
    using servercodec::KeyOffer;
    testsupport::TestGameServer server;
    // p - 2 is the largest server value that is accepted, one below the first refused value at the
    // upper end.
    server.SetServerValue(KeyOffer::Hex(KeyOffer::Parse(KeyOffer::kPrime) - 2));
    Greet(server);
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(server.Bodies()[0][0], testsupport::TestGameServer::kLoginOpcode);
}

// A negative login key length, or one beyond the message (logged, and never taken as a size to
// allocate), sends no login and keeps the old key.
TEST_F(KeyAgreementRoadTest, LoginKeyLengthOutsideTheMessageSendsNoLogin)
{
    // "key" has three bytes, so 4 is the smallest length that runs past it, and 0x7FFFFFFF is the
    // largest a signed 32-bit length can claim.
    for (const std::int32_t claimed : {-1, 4, 0x7FFFFFFF})
    {
        SCOPED_TRACE(claimed);
        testsupport::TestGameServer server("key");
        server.SetLoginKeyLength(claimed);
        Common::GetMyClientData()->strLoginKey = "old";
        Greet(server);
        EXPECT_TRUE(server.Bodies().empty());
        EXPECT_EQ(Common::GetMyClientData()->strLoginKey, "old");
        if (claimed > 0)
        {
            EXPECT_TRUE(pf::SysLog::Get().Contains("login key cut short"));
        }
        SystemPacketReceive::ReleaseSocketManager();
    }
}

// The key is kept as exactly its bytes, a zero byte included; without the host's method the cookie
// is empty and the login still goes out.
TEST_F(KeyAgreementRoadTest, LoginKeyKeepsItsBytesAndAMissingCookieMethodSendsAnEmptyCookie)
{
    pf::HostBridge::Get().Undefine(LobbyScene::kHostActivityClass, "getCookie",
                                   "(Ljava/lang/String;)Ljava/lang/String;");
    // The explicit length is needed: built from the literal alone, the string would stop at the
    // zero byte after "ab".
    const std::string key("ab\0cd", 5);
    testsupport::TestGameServer server(key);
    Greet(server);
    ASSERT_EQ(server.Bodies().size(), 1u);
    EXPECT_EQ(Common::GetMyClientData()->strLoginKey, key);
    const Bytes& login = server.Bodies()[0];
    ASSERT_GE(login.size(), 4u);
    EXPECT_EQ(login[3], 0) << "empty cookie";
    // With no cookie bytes the id field moves up to offset 7, where the cookie would have started.
    EXPECT_EQ(Text(login, 7, 51), "player-1");
}

} // namespace

namespace
{

// In a town the connection's tag decides: a region probe's greeting goes to the region window, every
// other greeting logs in, whether the region window shows or not.
TEST_F(KeyAgreementRoadTest, InATownTheTagRoutesTheGreetingWhateverWindowShows)
{
    using Tag = UITag::Town;
    // Registered before the town is built, so that the window EnsureUI provides is the spy that
    // writes to Calls().
    TownFixture::Put<SpyRegionSelect>(Tag::LeagueMatchRegionSelect);
    TestTown* town = pf::Create<TestTown>();
    pf::Stage::Get().runWithScene(host);
    pf::Stage::Get().pushScene(FrameworkScene::createScene(town, SCENE_TYPE_TOWN));
    Cloud::MapData::SetTownScene(town);
    // Lets the pushed scene start, which the mediator checked next depends on.
    rig->Advance();
    ASSERT_NE(TownScene::mediator, nullptr);
    TownScene::mediator->EnsureUI(Tag::LeagueMatchRegionSelect);
    struct Row
    {
        int tag;
        bool regionWindowShown;
        bool logsIn;
    };
    // Tags 2 and 8 log in and tags 11, 12 and 13 go to the region window. Tag 2 appears with the
    // window hidden and shown, and tag 12 with it hidden, so visibility cannot be what decides.
    const std::vector<Row> rows = {{2, false, true},  {2, true, true},   {8, true, true},
                                   {11, true, false}, {13, true, false}, {12, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.tag) + (row.regionWindowShown ? " shown" : " hidden"));
        if (row.regionWindowShown)
            TownScene::mediator->Show(Tag::LeagueMatchRegionSelect, true);
        else
            TownScene::mediator->Hide(Tag::LeagueMatchRegionSelect);
        ASSERT_EQ(TownScene::mediator->IsDisplayed(Tag::LeagueMatchRegionSelect), row.regionWindowShown);
        Calls().clear();
        testsupport::TestGameServer server("k", row.tag == 2);
        Greet(server, row.tag);
        EXPECT_EQ(server.Bodies().size(), row.logsIn ? 1u : 0u);
        const bool told =
            std::find(Calls().begin(), Calls().end(),
                      "Region.AcceptPingCheckServer(" + std::to_string(row.tag) + ")") != Calls().end();
        // A greeting takes exactly one of the two ways: it logs in or it is told to the region
        // window.
        EXPECT_EQ(told, !row.logsIn);
        SystemPacketReceive::ReleaseSocketManager();
    }
    // The town pointer and the window table are shared state and would outlast this test.
    Cloud::MapData::SetTownScene(nullptr);
    UIMediatorTown::ResetTable();
}

TEST_F(KeyAgreementRoadTest, RegionProbeGreetingSendsNoLogin)
{
    testsupport::TestGameServer server;
    // No town is set here, so the title alone must also leave tag 11 without a login and without a
    // key.
    Greet(server, 11);
    EXPECT_TRUE(server.Bodies().empty());
    EXPECT_FALSE(server.HasKey());
}

TEST_F(KeyAgreementRoadTest, AccountReissueReplacesTheIdentityAndForgetsTheGuest)
{
    pf::Prefs::Get().SetString("GstI", "guest-9");
    testsupport::PacketWriter w;
    w.U8(116).FixedText("new-id", 51).FixedText("NewName", 37).U8(3);
    Receive(w.Bytes());
    const MyClientData& account = *Common::GetMyClientData();
    EXPECT_STREQ(account.szPlatformID, "new-id");
    EXPECT_STREQ(account.szNickname, "NewName");
    EXPECT_EQ(account.btPlatform[0], 3);
    // The default "x" would come back for a removed key, so "" shows that the entry is kept but
    // emptied.
    EXPECT_EQ(pf::Prefs::Get().GetString("GstI", "x"), "");
}

TEST_F(KeyAgreementRoadTest, CloseClientEndsTheApplication)
{
    ASSERT_FALSE(pf::Stage::Get().isEndRequested());
    Receive({117});
    EXPECT_TRUE(pf::Stage::Get().isEndRequested());
}

TEST_F(KeyAgreementRoadTest, CutReissueKeepsTheGuestAndGuestResetForgetsIt)
{
    pf::Prefs::Get().SetString("GstI", "guest-9");
    testsupport::PacketWriter w;
    // The platform byte that ends a complete reissue is left out, so the guest id has to survive.
    w.U8(116).FixedText("new-id", 51).FixedText("NewName", 37);
    Receive(w.Bytes());
    EXPECT_EQ(pf::Prefs::Get().GetString("GstI", ""), "guest-9");
    Receive({118});
    EXPECT_EQ(pf::Prefs::Get().GetString("GstI", "x"), "");
}

} // namespace
