// The roads between town and battle as the server drives them: every message goes to the title's
// hosting scene, the receiver the connection manager calls, and the loading screens switch the
// screens on the stage. What a screen leaves behind on the stage, in the event router or under the
// next screen is measured against a town entered from the town.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/TestServers.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using servercodec::Bytes;
using testsupport::PacketWriter;
using testsupport::TestLoginRoad;

constexpr int kGameTag = 2;
constexpr int kClanMatchTag = 4;
// The match of the start message: map slot 3, mode 1 (a team match), already running.
constexpr std::uint8_t kMatchSlot = 3;
constexpr std::uint8_t kMatchMode = 1;
// Far more than a loading screen's second and its build take.
constexpr int kFrameBound = 600;

std::size_t CountNodes(const pf::SceneNode* node)
{
    std::size_t count = 1;
    for (const pf::SceneNode* child : node->getChildren())
        count += CountNodes(child);
    return count;
}

pf::SceneNode* Running()
{
    return pf::Stage::Get().getRunningScene();
}

// What a standing screen is made of, as the next one must find it.
struct Standing
{
    std::size_t listeners = 0;
    std::size_t depth = 0;
    std::size_t nodes = 0;
    bool operator==(const Standing& o) const
    {
        return listeners == o.listeners && depth == o.depth && nodes == o.nodes;
    }
};

std::ostream& operator<<(std::ostream& out, const Standing& s)
{
    return out << s.listeners << " listeners, stage depth " << s.depth << ", " << s.nodes << " nodes";
}

class ScreenRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        // The title would contact the version server after its picture: a port just found closed.
        testsupport::LoopbackServer probe;
        ASSERT_TRUE(probe.IsListening());
        probe.StopListening();
        SystemPacketReceive::SetVersionPortForTest(probe.Port());
        Manager::Initialize();
        *Common::GetMyClientData() = MyClientData();
        Common::GetMyClientData()->uUserSeq = TestLoginRoad::kUserSeq;
        host = LobbyScene::createScene(false);
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        rig->Advance();
    }
    void TearDown() override
    {
        // The screens go before the registry, as at the application's end.
        pf::Stage::Get().emptyStack();
        pf::Stage::Get().runWithScene(pf::ScreenRoot::create());
        rig->Advance();
        Manager::Finalize();
        ReferenceManager::Map.Release();
        GuildMgr::getInstance()->SetIsGuildMatch(false);
        SystemPacketReceive::SetVersionPortForTest(0);
        rig.reset();
        SystemPacketReceive::ReleaseSocketManager();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::MapData::SetLoadingScene(nullptr);
        Cloud::NetData::ResetForTest();
    }

    // A message from the server, handed over as the connection manager hands it.
    void Deliver(const Bytes& body, int tag = kGameTag)
    {
        host->OnReceive(tag, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()));
    }
    bool RunUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < kFrameBound; ++i)
        {
            rig->Advance();
            if (done())
                return true;
        }
        return false;
    }

    // The town of one tile, so that its slot holds objects a release would free.
    static bool OneTileTown()
    {
        ReferenceManager::Map.Release();
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(TownScene::kMapSlot);
        Table_Tile_Map row{};
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = 1;
        header.m_nDataSize = sizeof(Table_Tile_Map);
        if (ReferenceManager::Map.AllocTileMapData(dataIndex, header) == nullptr)
            return false;
        ReferenceManager::Map.InsertTileMapData(dataIndex, 0, row);
        return true;
    }
    // A clan match's start on the clan-match connection over the running town, marked as a rejoin's
    // login marks it; its loading has not run yet.
    void BeginClanMatch()
    {
        GuildMgr::getInstance()->SetIsGuildMatch(true);
        Deliver(PacketWriter().U8(219).U8(1).Bytes(), kClanMatchTag);
        DeliverMatchStart(kClanMatchTag);
    }
    // The same, true once its battle runs.
    bool StartClanMatch()
    {
        BeginClanMatch();
        return Cloud::NetData::GetSelectedNetTag() == kClanMatchTag && RunUntilBattle();
    }
    // The server's return to the town after a clan match.
    static Bytes ReturnEntry()
    {
        PacketWriter back;
        back.U8(65).U32(90000).U8(TestLoginRoad::kSelectedHero).U8(TestLoginRoad::kStage);
        back.U8(TestLoginRoad::kMap).U8(TestLoginRoad::kMode).U8(7).U32(0);
        return back.Bytes();
    }
    // The town entry and its user list; true once the town runs with the local player in it.
    bool EnterTown(const Bytes& entry = TestLoginRoad::TownEntry())
    {
        Deliver(entry);
        Deliver(TestLoginRoad::TownUsers());
        return RunUntil(
            []
            {
                TownScene* town = Cloud::MapData::GetTownScene();
                return town != nullptr && Running() == town->getParent() &&
                       Cloud::MapData::GetLoadingScene() == nullptr && UserInfoManager::MyClient != nullptr;
            });
    }
    void DeliverMatchStart(int tag)
    {
        PacketWriter start = TestLoginRoad::MatchStartHead(1, 0, kMatchSlot, kMatchMode);
        start.U8(0);
        Deliver(start.Bytes(), tag);
    }
    bool RunUntilBattle()
    {
        return RunUntil(
            []
            {
                GameScene* battle = Cloud::MapData::GetGameScene();
                return battle != nullptr && Running() == battle->getParent();
            });
    }
    // The match start; true once the battle runs.
    bool StartMatch(int tag = kGameTag)
    {
        DeliverMatchStart(tag);
        return RunUntilBattle();
    }
    static Standing Now()
    {
        return {pf::EventRouter::Get().getListenerCount(), pf::Stage::Get().getStackDepth(),
                CountNodes(Running())};
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
};

// A town entry that comes while a battle stands ends the battle as leaving it does: the town that
// follows stands alone on the title, with the shared windows, as one entered from the town does.
// Kept beneath the town, each battle would add its listeners and keep the shared windows. The first
// battle opens its notice window, a shared window that goes on with the others, so the town to
// match is one entered from the town after a first round.
TEST_F(ScreenRoadTest, ATownEntryOverABattleLeavesNothingOfTheBattle)
{
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(StartMatch());
    rig->AdvanceTime(1.0f);
    ASSERT_TRUE(EnterTown());
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the title and the town";
    ASSERT_TRUE(EnterTown()) << "a town entered from the town";
    const Standing fromTown = Now();
    EXPECT_EQ(fromTown.depth, 2u);

    for (int round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StartMatch());
        rig->AdvanceTime(1.0f);
        ASSERT_TRUE(EnterTown());
        EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
        EXPECT_EQ(Now(), fromTown);
        // Every other round the town is built once more from itself.
        if (round % 2 == 0)
        {
            ASSERT_TRUE(EnterTown());
            EXPECT_EQ(Now(), fromTown);
        }
    }
}

// A clan match runs over the town (its start does not pop the town) and is left by the leave
// confirmation: the town that stands again is the store's town in its own slot, with its map still
// built, and takes the server's messages. The server's return to the town replaces it; a match on
// the clan match's slot follows.
TEST_F(ScreenRoadTest, AfterAClanMatchTheTownStandsInItsOwnSlotAgain)
{
    ASSERT_TRUE(OneTileTown());
    ASSERT_TRUE(EnterTown());
    TownScene* town = Cloud::MapData::GetTownScene();
    const std::size_t townObjects = Cloud::MapData::GetMapCollisionObjects(TownScene::kMapSlot)->GetCount();
    ASSERT_GT(townObjects, 0u);
    // The town's sky is its slot's, and the battle's start must leave it there.
    pf::SkyBox* const townSky = Cloud::MapData::GetSkyBox(TownScene::kMapSlot);
    pf::CubeTexture* const townCube = Cloud::MapData::GetTextureCube(TownScene::kMapSlot);
    ASSERT_NE(townSky, nullptr);
    ASSERT_NE(townCube, nullptr);
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    const pf::Ref<pf::ModelNode> townModel(UserInfoManager::MyClient->pCharModel);
    ASSERT_NE(townModel.get(), nullptr);

    // The match's user list replaces the town's users: the town lets go of them at the start.
    BeginClanMatch();
    EXPECT_EQ(Manager::User()->Size(), 0u) << "the kept town's users";
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(townModel->getParent(), nullptr) << "the player's model still stands in the kept town";
    ASSERT_TRUE(RunUntilBattle());
    EXPECT_EQ(Cloud::MapData::GetSkyBox(TownScene::kMapSlot), townSky);
    EXPECT_EQ(Cloud::MapData::GetTextureCube(TownScene::kMapSlot), townCube);
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 3u) << "the title, the town and the battle";
    EXPECT_EQ(Cloud::MapData::GetMapType(), kMatchSlot);
    rig->AdvanceTime(1.0f);

    GameScene* battle = Cloud::MapData::GetGameScene();
    battle->CallMenu();
    auto* confirm = dynamic_cast<AlertPopupUI*>(battle->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(confirm, nullptr);
    rig->Tap(confirm->GetOKButton());
    // The clan-match connection it drops.
    host->OnDisconnect(kClanMatchTag);
    ASSERT_TRUE(RunUntil([town] { return Running() == town->getParent(); }));
    rig->Advance();
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetTownScene(), town);
    EXPECT_EQ(Cloud::MapData::GetMapType(), TownScene::kMapSlot);
    ASSERT_NE(Cloud::MapData::GetLayer(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLayer()->getParent(), town);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(TownScene::kMapSlot)->GetCount(), townObjects);
    EXPECT_EQ(Cloud::MapData::GetSkyBox(TownScene::kMapSlot), townSky);
    EXPECT_EQ(Cloud::MapData::GetTextureCube(TownScene::kMapSlot), townCube);
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u);

    // Its user list reaches it: the players stand in it again, behind the camera reset.
    Deliver(TestLoginRoad::TownUsers());
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    EXPECT_NE(UserInfoManager::MyClient->pCharModel, nullptr);
    rig->AdvanceTime(1.0f);

    // The server's return to the town after the clan match.
    // The new town may take the old one's address once it is freed: its loading marks the change.
    Deliver(ReturnEntry());
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr) << "the new town's loading";
    Deliver(TestLoginRoad::TownUsers());
    ASSERT_TRUE(RunUntil(
        []
        {
            TownScene* now = Cloud::MapData::GetTownScene();
            return now != nullptr && Running() == now->getParent() &&
                   Cloud::MapData::GetLoadingScene() == nullptr && UserInfoManager::MyClient != nullptr;
        }));
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the old town went";
    EXPECT_EQ(Cloud::MapData::GetMapType(), TownScene::kMapSlot);

    // A match on the clan match's slot, and the town after it.
    ASSERT_TRUE(StartMatch());
    EXPECT_FALSE(Cloud::GameData::GetIsPlayingGuildMatch());
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u);
    rig->AdvanceTime(1.0f);
    ASSERT_TRUE(EnterTown());
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(TownScene::kMapSlot)->GetCount(), townObjects);
}

// The server's return to the town while the clan match's battle still stands: the battle goes as in
// any town entry over a battle, and so does the town the match kept beneath it.
TEST_F(ScreenRoadTest, ATownEntryOverAClanMatchAlsoEndsTheTownKeptBeneath)
{
    ASSERT_TRUE(OneTileTown());
    ASSERT_TRUE(EnterTown());
    // A town entered from the town has the windows every later town has.
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(StartClanMatch());
    rig->AdvanceTime(1.0f);
    host->OnDisconnect(kClanMatchTag);
    // The new town may take the kept one's address once it is freed: its loading marks the change.
    Deliver(ReturnEntry());
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr) << "the new town's loading";
    Deliver(TestLoginRoad::TownUsers());
    ASSERT_TRUE(RunUntil(
        []
        {
            TownScene* now = Cloud::MapData::GetTownScene();
            return now != nullptr && Running() == now->getParent() &&
                   Cloud::MapData::GetLoadingScene() == nullptr && UserInfoManager::MyClient != nullptr;
        }));
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the title and the new town";
    EXPECT_EQ(Cloud::MapData::GetMapType(), TownScene::kMapSlot);
    const Standing returned = Now();
    ASSERT_TRUE(EnterTown(ReturnEntry()));
    EXPECT_EQ(Now(), returned) << "as a town entered from the town";
}

// The same return while the clan match's loading still builds its battle: the loading holds the
// entry until the battle stands and replays it then, before the stage has switched to the battle.
// The town kept beneath the loading goes as well, and one town stands on the title.
TEST_F(ScreenRoadTest, AReturnDuringAClanMatchsLoadingAlsoEndsTheTownKeptBeneath)
{
    ASSERT_TRUE(OneTileTown());
    ASSERT_TRUE(EnterTown());
    ASSERT_TRUE(EnterTown());
    BeginClanMatch();
    rig->Advance();
    ASSERT_NE(Cloud::MapData::GetLoadingScene(), nullptr) << "the clan match's loading";
    ASSERT_EQ(Cloud::MapData::GetGameScene(), nullptr) << "the battle already stands";
    host->OnDisconnect(kClanMatchTag);
    Deliver(TestLoginRoad::TownEntry());
    Deliver(TestLoginRoad::TownUsers());
    ASSERT_TRUE(RunUntil(
        []
        {
            TownScene* now = Cloud::MapData::GetTownScene();
            return now != nullptr && Running() == now->getParent() &&
                   Cloud::MapData::GetLoadingScene() == nullptr && UserInfoManager::MyClient != nullptr;
        }));
    rig->AdvanceTime(1.0f);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getStackDepth(), 2u) << "the title and the new town";
    EXPECT_EQ(Cloud::MapData::GetMapType(), TownScene::kMapSlot);
    // The battle's notice window travels on with the shared windows, so the town to match is one
    // entered from this one.
    const Standing returned = Now();
    ASSERT_TRUE(EnterTown());
    EXPECT_EQ(Now(), returned) << "as a town entered from the town";
}

} // namespace
