// A battle scene with the battle-royale HUD and tile-map records of one map slot, for the area map,
// the minimap and the drop selection.
#pragma once

#include "MapViewFixture.h"

#include "Cloud/GameData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "pf/Extras.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <vector>

namespace battletest
{

// Puts a HUD with its map window into the base fixture's scene, feeds it hand-written tile records
// and gives tests short ways to reach the window's nodes. A test fills the global tile table with
// Tiles, then has the map read it with SetMap; Row does both and shows the window. Mode, areas,
// partner and excepted areas are static state, so TearDown resets them for the next test.
class BRMapFixture : public MapViewFixture
{
protected:
    // Positions are in the table's own units; the map works at 0.32 of them, so x = 1000 puts a
    // tile's centre at 320.
    struct Tile
    {
        unsigned char zone;
        unsigned char kind;
        float x;
        float z;
    };

    void SetUp() override
    {
        MapViewFixture::SetUp();
        // The solo mode; tests that need a partner or pings switch to 10 themselves.
        Cloud::MapData::SetMode(6);
        Cloud::MapData::SetGameScene(scene);
        UIBattleRoyalMiniMap::InitExceptArea();
        UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
        scene->m_pUIBRHUD = hud;
        // As the battle's HUD set-up shows it.
        hud->Show(true);
        map = hud->GetMiniMap();
        ASSERT_NE(map, nullptr);
        visible = pf::Stage::Get().getVisibleSize();
    }

    void TearDown() override
    {
        // The scene is still used here, so the base tear-down has to come last.
        scene->m_pUIBRHUD = nullptr;
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::GetBattleRoyalAreas()->clear();
        Cloud::GameData::SetCustomTeamIndex(0);
        Cloud::GameData::SetIsUseCustomTeam(false);
        UIBattleRoyalMiniMap::InitExceptArea();
        ReferenceManager::Map.Release();
        Cloud::MapData::SetMode(0);
        MapViewFixture::TearDown();
    }

    // The slot's tile-map table, records in this order.
    void Tiles(unsigned char slot, const std::vector<Tile>& tiles)
    {
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = tiles.size();
        header.m_nDataSize = tiles.size() * sizeof(Table_Tile_Map);
        const int data = MapDataRef::DataIndexOfMapSlot(slot);
        // A failed assertion leaves only this helper: the caller runs on, with the map type not
        // yet set.
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(data, header), nullptr);
        for (std::size_t i = 0; i < tiles.size(); ++i)
        {
            Table_Tile_Map row;
            // Fields that a Tile does not give read as zero instead of stack garbage.
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            // The id is the position in the list, so the order written in a test is the record
            // order.
            row.m_nID = static_cast<int>(i);
            row.m_byZone = tiles[i].zone;
            row.m_byTileType = tiles[i].kind;
            row.m_fPosX = tiles[i].x;
            row.m_fPosZ = tiles[i].z;
            ReferenceManager::Map.InsertTileMapData(data, static_cast<int>(i), row);
        }
        Cloud::MapData::SetMapType(slot);
    }

    // Three tiles in a row, areas 1-3, 1000 units apart: 960 x 320 scaled units, cells of 70.
    void Row(unsigned char slot = 9)
    {
        Tiles(slot, {{1, 1, -1000.0f, 0.0f}, {2, 2, 0.0f, 0.0f}, {3, 3, 1000.0f, 0.0f}});
        map->SetMap(slot);
        map->Show(true);
    }

    template <class T = pf::SceneNode> T* Key(UIBattleRoyalMiniMap::Key key) const
    {
        return map->Get<T>(key);
    }

    pf::SceneNode* Frame(int tag) const { return map->GetMapNode()->getChildByTag(tag); }
    pf::SceneNode* ConfirmBox() const
    {
        return map->GetPanel()->getChildByTag(UIBattleRoyalMiniMap::kTagConfirmBox);
    }
    // The tile's centre on the screen.
    pf::Float2 Screen(unsigned char area) const
    {
        // The area must have a tile, since the button is null otherwise. Its position is relative
        // to its parent, so the parent converts it.
        const pf::Button* tile = map->GetAreaButton(area);
        return tile->getParent()->convertToWorldSpace(tile->getPosition());
    }

    std::size_t Sounds(const char* file)
    {
        std::size_t n = 0;
        // Counts over the whole list of recorded effects, so tests compare running totals.
        for (const auto& effect : m_rig.Audio().Effects())
            n += effect.file == file;
        return n;
    }

    UIBattleRoyalMiniMap* map = nullptr;
    pf::Extent2 visible;
};

} // namespace battletest
