// The host's match line of the battle-royale drop selection: the local player's area, once per choice.
#include "MatchWatch.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "support/BattleStatics.h"

#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Plays area choices on a battle-royale mini map and checks the lines the match watch gives for
// them. The set-up stands a mode 6 scene with three map tiles and a HUD, Choose selects a tile on
// the map, and DropLines polls the watch. One watch serves the whole test, so what a poll returns
// depends on the polls before it.
class BRScene : public GameScene
{
public:
    void SetHud(UIBRHUD* hud) { m_pUIBRHUD = hud; }
};

class BRDropWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        scene = pf::Ref<BRScene>(pf::Create<BRScene>());
        Cloud::MapData::SetGameScene(scene.get());
        Cloud::MapData::SetMode(6);
        UIBattleRoyalMiniMap::InitExceptArea();
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = 3;
        // The size, the record count and the bound of the loop below describe the same three rows
        // and have to change together.
        header.m_nDataSize = 3 * sizeof(Table_Tile_Map);
        const int data = MapDataRef::DataIndexOfMapSlot(9);
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(data, header), nullptr);
        for (int i = 0; i < 3; ++i)
        {
            Table_Tile_Map row;
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            row.m_nID = i;
            // Ids count from 0 and zones from 1: the rows are zone 1 at x 0, zone 2 at x 1000 and
            // zone 3 at x 2000.
            row.m_byZone = static_cast<std::uint8_t>(i + 1);
            row.m_fPosX = 1000.0f * static_cast<float>(i);
            ReferenceManager::Map.InsertTileMapData(data, i, row);
        }
        Cloud::MapData::SetMapType(9);
        UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
        scene->SetHud(hud);
        map = hud->GetMiniMap();
        map->SetMap(9);
        map->Show(true);
    }
    void TearDown() override
    {
        // The HUD and scene pointers are cleared before the scene reference is dropped, so neither
        // outlives it.
        scene->SetHud(nullptr);
        testsupport::BattleStatics::Reset();
        ReferenceManager::Map.Release();
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetMode(0);
        scene.reset();
        Manager::Finalize();
    }

    void Choose(unsigned char area)
    {
        const pf::Button* tile = map->GetAreaButton(area);
        ASSERT_NE(tile, nullptr);
        // A node's position is relative to its parent, so the parent converts it to world space.
        map->SelectAreaButton(tile, tile->getParent()->convertToWorldSpace(tile->getPosition()));
    }

    // Lines without the drop area text are left out, so other reports of the same frame cannot
    // fail the test.
    std::vector<std::string> DropLines(long long frame)
    {
        std::vector<std::string> lines, drops;
        watch.Look(frame, lines);
        for (const std::string& line : lines)
            if (line.find("drop area") != std::string::npos)
                drops.push_back(line);
        return drops;
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::Ref<BRScene> scene;
    UIBattleRoyalMiniMap* map = nullptr;
    headless::MatchWatch watch;
};

TEST_F(BRDropWatchTest, TheChosenDropAreaIsPrintedOncePerChoice)
{
    EXPECT_TRUE(DropLines(1).empty()) << "nothing chosen yet";
    Choose(2);
    EXPECT_EQ(DropLines(2), std::vector<std::string>{"frame 2: drop area 2"});
    EXPECT_TRUE(DropLines(3).empty());
    Choose(3);
    EXPECT_EQ(DropLines(4), std::vector<std::string>{"frame 4: drop area 3"});
    map->StartGame();
    EXPECT_TRUE(DropLines(5).empty()) << "the end of the selection prints nothing";
}

} // namespace
