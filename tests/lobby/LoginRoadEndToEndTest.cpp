// The whole login road over real loopback TCP: the title connects to the version server, lists the
// game server, the player presses the channel list's select button, the game server offers a key,
// takes the login, answers with the encrypted account snapshot and the town entry, and the loading
// screen heads for the town.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/GuideSystem.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPacketSend.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "UtilFunction/UtilChar.h"
#include "support/PacketWriter.h"
#include "support/ParamNames.h"
#include "support/TestServers.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace
{

using servercodec::Bytes;
using testsupport::TestLoginRoad;

constexpr const char* kPlayer = "road-player";
constexpr const char* kNickname = "Roadie";
// Generous: the title picture runs four simulated seconds, a connection takes a few frames.
constexpr int kFrameBound = 2000;

// The user registry, as the application makes it at its start; the screens go before it, as at the
// application's end.
struct UserRegistry
{
    explicit UserRegistry(pf::test::Rig& r) : rig(r) { Manager::Initialize(); }
    ~UserRegistry()
    {
        pf::Stage::Get().emptyStack();
        pf::Stage::Get().runWithScene(pf::ScreenRoot::create());
        rig.Advance();
        Manager::Finalize();
    }
    UserRegistry(const UserRegistry&) = delete;
    UserRegistry& operator=(const UserRegistry&) = delete;
    pf::test::Rig& rig;
};

class LoginRoadEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(road.IsListening());
        rig = std::make_unique<pf::test::Rig>();
        ServerListMgr::ResetServerList();
        *Common::GetMyClientData() = MyClientData();
        pf::DeviceInfo::Get().SetPlatform(pf::DevicePlatform::Android);
        // A returning player, signed in to the game service on the phone.
        rig->Prefs().SetBool("NewTTR", false);
        pf::GameServiceKit& kit = rig->Kit();
        kit.SetSignedIn(true);
        kit.SetPlayerId(kPlayer);
        kit.SetPlayerField("name", kNickname);
        rig->Host().Define(LobbyScene::kHostActivityClass, "getCookie",
                           "(Ljava/lang/String;)Ljava/lang/String;",
                           [](const std::string& key) { return key; });
        SystemPacketReceive::SetVersionPortForTest(road.VersionPort());
        host = LobbyScene::createScene(false);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        pf::Stage::Get().runWithScene(host);
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        ServerListMgr::ResetServerList();
        Cloud::MapData::SetLoadingScene(nullptr);
        Cloud::NetData::ResetForTest();
    }
    // Frames with the servers pumped after each, until done or the bound.
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < kFrameBound; ++i)
        {
            rig->Advance();
            road.Pump();
            if (done())
                return true;
        }
        return false;
    }
    bool ChannelListShown() const
    {
        return title->GetChannelListPopup() != nullptr && title->GetChannelListPopup()->isVisible();
    }
    // From the channel list's select button to the town with its users.
    bool LogInToTheTown()
    {
        if (!RunUntil([this] { return ChannelListShown(); }))
            return false;
        auto* select =
            dynamic_cast<pf::Button*>(rig->FindByName(title->GetChannelListPopup(), "SelectButton"));
        if (select == nullptr)
            return false;
        rig->Click(select);
        return RunUntil([] { return TownStands(); });
    }
    // From the town into the road's normal match, two seconds into its battle.
    bool JoinABattle()
    {
        if (!SystemPacketSend::JoinMatch(TestLoginRoad::kSelectedHero, 0, 0, false) ||
            !RunUntil(
                []
                {
                    const GameScene* battle = Cloud::MapData::GetGameScene();
                    return battle != nullptr && pf::Stage::Get().getRunningScene() == battle->getParent();
                }))
            return false;
        rig->AdvanceTime(2.0f);
        road.Pump();
        return true;
    }
    static bool TownStands()
    {
        const TownScene* town = Cloud::MapData::GetTownScene();
        return town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
               Cloud::MapData::GetLoadingScene() == nullptr && UserInfoManager::MyClient != nullptr;
    }

    // What a span of frames showed: the loading screens and the towns that came, and the frame from
    // which the town stood for good (-1 when it did not stand at the end).
    struct TownArrival
    {
        int loadings = 0;
        int towns = 0;
        int stoodFrom = -1;
    };
    TownArrival WatchTownArrival(int frames)
    {
        TownArrival seen;
        const LoadingScene* loading = Cloud::MapData::GetLoadingScene();
        const TownScene* town = Cloud::MapData::GetTownScene();
        for (int frame = 1; frame <= frames; ++frame)
        {
            rig->Advance();
            road.Pump();
            // A new screen may take a gone one's address, but never while that one is registered.
            if (Cloud::MapData::GetLoadingScene() != loading)
            {
                loading = Cloud::MapData::GetLoadingScene();
                seen.loadings += loading != nullptr;
            }
            if (Cloud::MapData::GetTownScene() != town)
            {
                town = Cloud::MapData::GetTownScene();
                seen.towns += town != nullptr;
            }
            if (!TownStands())
                seen.stoodFrom = -1;
            else if (seen.stoodFrom < 0)
                seen.stoodFrom = frame;
        }
        return seen;
    }
    // The bodies from the client with that opcode, from the index on.
    std::size_t CountSent(std::uint8_t opcode, std::size_t from)
    {
        std::size_t count = 0;
        const auto& bodies = road.Game().Bodies();
        for (std::size_t i = from; i < bodies.size(); ++i)
            count += !bodies[i].empty() && bodies[i][0] == opcode;
        return count;
    }

    TestLoginRoad road;
    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
};

TEST_F(LoginRoadEndToEndTest, TheTitleLogsInOverLoopbackAndHeadsForTheTown)
{
    ASSERT_FALSE(ChannelListShown());
    ASSERT_TRUE(RunUntil([this] { return ChannelListShown(); })) << "no channel list";
    EXPECT_EQ(road.Version().Loopback().ClientCount(), 1u);
    ASSERT_EQ(ServerListMgr::GetServerCount(), 1u);
    EXPECT_EQ(ServerListMgr::GetServerInfo(0).wPort, road.Game().Port());

    auto* select = dynamic_cast<pf::Button*>(rig->FindByName(title->GetChannelListPopup(), "SelectButton"));
    ASSERT_NE(select, nullptr);
    rig->Click(select);
    ASSERT_TRUE(RunUntil([this] { return road.SentSuccess(); })) << "no login";

    // The login on the game connection, byte by byte, with the public value the server derived the key from.
    const Bytes& login = road.Game().Bodies().at(0);
    const std::string publicValue = testsupport::TestGameServer::PublicValueOf(login, true);
    ASSERT_FALSE(publicValue.empty());
    testsupport::PacketWriter expected;
    expected.U8(1).U8(1).U8(2).LenText("road-key", 4).FixedText(kPlayer, 51).FixedText(kNickname, 37).U8(0);
    expected.LenText(publicValue, 1);
    EXPECT_EQ(login, expected.Bytes());
    EXPECT_FALSE(road.Game().Encrypted().at(0));

    ASSERT_TRUE(RunUntil(
        [this]
        {
            const LoadingScene* loading = Cloud::MapData::GetLoadingScene();
            return road.SentTownEntry() && loading != nullptr;
        }))
        << "no town entry";
    const int enter = road.FindBody(TestLoginRoad::kEnterTownRequest);
    ASSERT_GE(enter, 0);
    const Bytes& request = road.Game().Bodies().at(static_cast<std::size_t>(enter));
    EXPECT_EQ(request, (Bytes{243, TestLoginRoad::kSelectedHero, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(road.Game().Encrypted().at(static_cast<std::size_t>(enter)));
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, TestLoginRoad::kUserSeq);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene()->GetLoadingKind(), LoadingScene::LOADING_TITLE_TO_TOWN);
    EXPECT_EQ(Cloud::MapData::GetMapType(), TestLoginRoad::kMap);
}

// On to the town: the game server lists the local player and three others right after the entry;
// the loading screen holds the list until the town stands, and then the town fills from it. Then
// the client's turn goes out, and relayed moves and figures come in.
TEST_F(LoginRoadEndToEndTest, TheTownStandsWithTheListedUsers)
{
    const UserRegistry registry(*rig);
    ASSERT_TRUE(RunUntil([this] { return ChannelListShown(); })) << "no channel list";
    auto* select = dynamic_cast<pf::Button*>(rig->FindByName(title->GetChannelListPopup(), "SelectButton"));
    ASSERT_NE(select, nullptr);
    rig->Click(select);
    ASSERT_TRUE(RunUntil(
        []
        {
            const UserInfoManager* users = Manager::User();
            return Cloud::MapData::GetTownScene() != nullptr &&
                   Cloud::MapData::GetLoadingScene() == nullptr && users != nullptr && users->Size() == 4;
        }))
        << "the town did not fill";

    UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->uUserSeq, TestLoginRoad::kUserSeq);
    ASSERT_NE(me->pCharModel, nullptr);
    // The camera step of the list: behind the local player.
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), me);
    UserInfor* balloon = Manager::User()->GetUserByUserSeq(TestLoginRoad::kBalloonRider);
    UserInfor* pogo = Manager::User()->GetUserByUserSeq(TestLoginRoad::kPogoRider);
    UserInfor* dead = Manager::User()->GetUserByUserSeq(TestLoginRoad::kDeadUser);
    ASSERT_TRUE(balloon && pogo && dead);
    EXPECT_TRUE(UtilChar::IsToyState(*balloon, static_cast<TAG_TOY>(2)));
    EXPECT_TRUE(UtilChar::IsToyState(*pogo, static_cast<TAG_TOY>(3)));
    EXPECT_TRUE(UtilChar::IsState(*dead, 16));
    EXPECT_STREQ(pogo->szNickname, "Hopper");

    // The daily bonus the town offers on entry is closed; then a drag on the view half turns the
    // player, and the turn goes to the server.
    ASSERT_NE(TownScene::mediator, nullptr);
    TownScene::mediator->CloseOpenedPopup();
    rig->Advance();
    ASSERT_FALSE(TownScene::mediator->IsPopupOpened());
    const std::size_t before = road.Game().Bodies().size();
    rig->Drag(5, pf::Float2{700.0f, 300.0f}, pf::Float2{820.0f, 300.0f});
    ASSERT_TRUE(RunUntil(
        [this, before]
        {
            const auto& bodies = road.Game().Bodies();
            for (std::size_t i = before; i < bodies.size(); ++i)
                if (!bodies[i].empty() && bodies[i][0] == 68)
                    return true;
            return false;
        }))
        << "no movement message";

    // Another user's relayed stop is eased into: the record at once, the drawn model after it.
    const pf::Float3 target{-12.0f, 0.0f, 18.0f};
    testsupport::PacketWriter move;
    move.U8(103).U32(TestLoginRoad::kPogoRider).F32(target.x).F32(target.y).F32(target.z);
    move.F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f);
    ASSERT_TRUE(road.Game().Reply(move.Bytes(), true));
    ASSERT_TRUE(RunUntil([&] { return pogo->vPosition == target; })) << "no relayed move";
    EXPECT_GT((pogo->pCharModel->getPosition3D() - target).length(), 1.0f) << "not eased";
    ASSERT_TRUE(RunUntil([&] { return (pogo->pCharModel->getPosition3D() - target).length() < 0.1f; }));

    // A user leaves for a match and a figure stands in for it, until the figure goes too.
    TownScene* town = Cloud::MapData::GetTownScene();
    testsupport::PacketWriter leave, figure, figureGone;
    leave.U8(47).U32(TestLoginRoad::kDeadUser);
    figure.U8(22).U32(TestLoginRoad::kDeadUser).FixedText("Sleeper", 37).U8(7).U8(1);
    figure.F32(10.0f).F32(0.0f).F32(-25.0f).F32(0.0f).F32(90.0f).F32(0.0f);
    for (int i = 0; i < 10; ++i)
        figure.U8(0);
    figure.U32(0).U8(82).U32(0);
    figureGone.U8(23).U32(TestLoginRoad::kDeadUser);
    ASSERT_TRUE(road.Game().Reply(leave.Bytes(), true) && road.Game().Reply(figure.Bytes(), true));
    ASSERT_TRUE(RunUntil([&] { return town->FindDummy(TestLoginRoad::kDeadUser) != nullptr; }))
        << "no figure";
    EXPECT_EQ(Manager::User()->GetUserByUserSeq(TestLoginRoad::kDeadUser), nullptr);
    EXPECT_EQ(Manager::User()->Size(), 3u);
    ASSERT_TRUE(road.Game().Reply(figureGone.Bytes(), true));
    ASSERT_TRUE(RunUntil([&] { return town->FindDummy(TestLoginRoad::kDeadUser) == nullptr; }))
        << "the figure stayed";
}

// The server ends a battle with a town entry and the town's users. That entry is the answer a town
// request would get, so the battle it ends asks for none: one loading screen and one town follow,
// as fast as a town the server sends to the town. The match is still left (61): the server may
// keep the player in its room until then.
TEST_F(LoginRoadEndToEndTest, ATownEntryOverABattleBuildsOneTown)
{
    const UserRegistry registry(*rig);
    ASSERT_TRUE(LogInToTheTown()) << "no town after the login";
    // Long enough for a loading screen's second, its build and a town request's round trip.
    constexpr int kWatch = 400;

    // A town sent to the town, unasked.
    ASSERT_TRUE(road.Game().Reply(TestLoginRoad::TownEntry(), true) &&
                road.Game().Reply(TestLoginRoad::TownUsers(), true));
    const TownArrival fromTown = WatchTownArrival(kWatch);
    ASSERT_EQ(fromTown.loadings, 1);
    ASSERT_GT(fromTown.stoodFrom, 0);

    ASSERT_TRUE(JoinABattle()) << "no battle";
    // As the match end's notice of a newly open mode marks it: the end would take the player to the
    // town by the leave road, and a later battle's end must not.
    GuideSystem::SetReturnToTown(true);
    const int townRequests = road.TownEntries();
    const std::size_t sentBefore = road.Game().Bodies().size();

    ASSERT_TRUE(road.Game().Reply(TestLoginRoad::TownEntry(), true) &&
                road.Game().Reply(TestLoginRoad::TownUsers(), true));
    const TownArrival overBattle = WatchTownArrival(kWatch);
    EXPECT_EQ(overBattle.loadings, 1);
    EXPECT_EQ(overBattle.towns, 1);
    EXPECT_EQ(CountSent(TestLoginRoad::kEnterTownRequest, sentBefore), 0u)
        << "a town request after the entry";
    EXPECT_EQ(road.TownEntries(), townRequests);
    EXPECT_EQ(CountSent(61, sentBefore), 1u) << "the match is left once";
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_FALSE(GuideSystem::GetReturnToTown());
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the title and the town";
    ASSERT_GT(overBattle.stoodFrom, 0) << "the town does not stand";
    // The battle's pop takes a frame of its own.
    EXPECT_LE(overBattle.stoodFrom, fromTown.stoodFrom + 2)
        << "a town over a battle stands from frame " << overBattle.stoodFrom << ", one sent to the town from "
        << fromTown.stoodFrom;
}

// The entries of a custom town (14 with its number, 66 the return to it after a match with the ended
// match's number), on the road's stage, map and mode.
constexpr std::uint8_t kEnterCustomTownRequest = 244;
constexpr std::uint32_t kCustomTown = 777;
Bytes CustomTownEntry()
{
    testsupport::PacketWriter w;
    w.U8(14).U32(90000).U8(TestLoginRoad::kSelectedHero).U8(TestLoginRoad::kStage).U8(TestLoginRoad::kMap);
    w.U8(TestLoginRoad::kMode).U32(kCustomTown);
    return w.Bytes();
}
Bytes CustomTownReturn()
{
    testsupport::PacketWriter w;
    w.U8(66).U32(90000).U8(TestLoginRoad::kSelectedHero).U8(TestLoginRoad::kStage).U8(TestLoginRoad::kMap);
    w.U8(TestLoginRoad::kMode).U8(7).U32(31);
    return w.Bytes();
}

struct CustomTownEntryCase
{
    const char* name;
    Bytes (*entry)();
};

void PrintTo(const CustomTownEntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoginRoadCustomTownTest : public LoginRoadEndToEndTest,
                                public ::testing::WithParamInterface<CustomTownEntryCase>
{
};

// A player in a custom town: the battle that the server's town entry ends asks for neither town, the
// custom one the account holds (244) nor the plain one (243); the entry builds the one town.
TEST_P(LoginRoadCustomTownTest, ATownEntryOverTheBattleAsksForNoTown)
{
    const UserRegistry registry(*rig);
    ASSERT_TRUE(LogInToTheTown()) << "no town after the login";
    constexpr int kWatch = 400;

    // The server takes the player into the custom town.
    ASSERT_TRUE(road.Game().Reply(CustomTownEntry(), true) &&
                road.Game().Reply(TestLoginRoad::TownUsers(), true));
    ASSERT_GT(WatchTownArrival(kWatch).stoodFrom, 0) << "no custom town";
    const MyClientData* account = Common::GetMyClientData();
    ASSERT_NE(account->btCustomTown[0], 0) << "the account holds no custom town";
    ASSERT_EQ(account->uCustomTownNo, kCustomTown);

    ASSERT_TRUE(JoinABattle()) << "no battle";
    const std::size_t sentBefore = road.Game().Bodies().size();

    ASSERT_TRUE(road.Game().Reply(GetParam().entry(), true) &&
                road.Game().Reply(TestLoginRoad::TownUsers(), true));
    const TownArrival overBattle = WatchTownArrival(kWatch);
    EXPECT_EQ(CountSent(kEnterCustomTownRequest, sentBefore), 0u) << "a custom town request after the entry";
    EXPECT_EQ(CountSent(TestLoginRoad::kEnterTownRequest, sentBefore), 0u)
        << "a town request after the entry";
    EXPECT_EQ(CountSent(61, sentBefore), 1u) << "the match is left once";
    EXPECT_EQ(overBattle.loadings, 1);
    EXPECT_EQ(overBattle.towns, 1);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the title and the town";
    EXPECT_GT(overBattle.stoodFrom, 0) << "the town does not stand";
    EXPECT_NE(account->btCustomTown[0], 0) << "the custom town is forgotten";
}

INSTANTIATE_TEST_SUITE_P(Entries, LoginRoadCustomTownTest,
                         ::testing::Values(CustomTownEntryCase{"CustomTownEntry", &CustomTownEntry},
                                           CustomTownEntryCase{"ReturnToTheCustomTown", &CustomTownReturn}),
                         testsupport::CaseName());

} // namespace
