// A match, the town after it, then another match on the same slot: the town stands in its own slot
// from its entry, so what its build lists (the water falls) goes with the town and the next battle on
// the last match's slot finds nothing of it.
#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/Map14.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

namespace
{

constexpr unsigned char kTown = TownScene::kMapSlot;
constexpr unsigned char kMatchSlot = 3;

class TownBetweenMatchesTest : public TownFixture
{
protected:
    void SetUp() override
    {
        UIMediatorGame::ResetTable();
        // The town of one tile of type 0, which holds both water models.
        ReferenceManager::Map.Release();
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(kTown);
        Table_Tile_Map row{};
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = 1;
        header.m_nDataSize = sizeof(Table_Tile_Map);
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(dataIndex, header), nullptr);
        ReferenceManager::Map.InsertTileMapData(dataIndex, 0, row);
        Put<SpyHUD>(Tag::UILobbyHUD);
    }

    void TearDown() override
    {
        Leave();
        ReferenceManager::Map.Release();
        UIMediatorGame::ResetTable();
    }

    // The start-game message sets slot and mode, then the loading screen builds the battle.
    GameScene* Match()
    {
        // Every screen switch empties the registry; the match's user list brings the player back.
        server.AddMe(0, 3);
        Cloud::MapData::SetMapType(kMatchSlot);
        Cloud::MapData::SetMode(1);
        FrameworkScene* host = GameScene::createScene();
        if (host == nullptr)
            return nullptr;
        pf::Stage::Get().replaceScene(host);
        rig.Advance();
        auto* battle = dynamic_cast<GameScene*>(host->getChildByTag(0));
        Cloud::MapData::SetGameScene(battle);
        return battle;
    }

    // The running screen goes: a battle frees every slot, the town its own.
    void Leave()
    {
        if (auto* battle = dynamic_cast<GameScene*>(Cloud::MapData::GetGameScene()))
            battle->ClearUsers();
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetTownScene(nullptr);
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
        town = nullptr;
    }

    static bool Lists(unsigned char slot, const pf::SceneNode* node)
    {
        return Cloud::MapData::GetMapPlacedObjects(slot)->Find(node) != nullptr;
    }

    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
};

TEST_F(TownBetweenMatchesTest, TheTownsFallsGoWithItAndTheNextMatchOnTheSlotFindsNoneOfThem)
{
    ASSERT_NE(Match(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLoadMapIndex(), kMatchSlot);
    Leave();

    // The enter-town road leaves the last match's slot as the map type.
    ASSERT_EQ(Cloud::MapData::GetMapType(), kMatchSlot);
    Build();
    EXPECT_EQ(Cloud::MapData::GetMapType(), kTown);
    for (const pf::SceneNode* fall : Map14::waterFall)
    {
        ASSERT_NE(fall, nullptr);
        EXPECT_TRUE(Lists(kTown, fall));
        EXPECT_FALSE(Lists(kMatchSlot, fall));
    }
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(kMatchSlot)->GetCount(), 0u);
    Leave();
    EXPECT_EQ(Cloud::MapData::GetMapPlacedObjects(kTown)->GetCount(), 0u);

    // The next battle on that slot: the local player's first fall gives every node listed there its
    // height level. Under the sanitizers a freed fall still listed is a use after free.
    GameScene* again = Match();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Cloud::MapData::GetLoadMapIndex(), kMatchSlot);
    UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    pf::Ref<pf::ModelNode> body(pf::ModelNode::create("ch02_01.c3b"));
    if (me->pCharModel == nullptr)
        me->pCharModel = body.get();
    me->vPosition = pf::Float3(0.0f, 200.0f, 0.0f);
    Cloud::CameraData::SetCameraUserInformation(me);
    again->UpdateMapSpriteHeightLevel();
    Cloud::CameraData::SetCameraUserInformation(nullptr);
    if (me->pCharModel == body.get())
        me->pCharModel = nullptr;
}

} // namespace
