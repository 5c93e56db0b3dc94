// A battle map with an item manager on its layer, a few item and etc-item rows, the tiles of slot 9 and
// drop points, and the game connection read back, for the items lying on the map and their messages.
#pragma once

#include "MapViewFixture.h"

#include "Battle/ItemManager.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/ItemInfo.h"
#include "Reference/CItemDropRef.h"
#include "Reference/CItemRef.h"
#include "Reference/DatFile.h"
#include "Reference/ItemData.h"
#include "Reference/ItemDropData.h"
#include "Reference/ItemSideData.h"
#include "Reference/MapDataRef.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"

#include "support/SentMessages.h"

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace battletest
{

// Sets up everything an item message needs to become a model on the map: an ItemManager on the map
// layer and small reference tables filled by hand. Tests build item records with Record() or
// AtDropPoint(), pass them to the manager or its message handling, and look up the result with
// ModelOf() or the sent messages. The tables and the current item manager are program-wide, so
// TearDown releases them before the map itself goes.
class FieldItemFixture : public MapViewFixture
{
protected:
    // Item keys of the rows below.
    static constexpr int kRifle = 101;
    static constexpr int kPistol = 108;
    static constexpr int kGrenade = 151;
    static constexpr int kNoWeapon = 199; // item number 0
    static constexpr int kHealKit = 1;
    static constexpr int kHelmet = 3;
    static constexpr int kArmour = 4;
    static constexpr int kToy = 34;
    static constexpr int kOtherToy = 35;
    static constexpr int kHelmet28 = 40;
    static constexpr int kArmour4 = 41;
    static constexpr int kHealKit3 = 42;
    static constexpr unsigned char kTileSlot = 9;
    // Equal to the map drop's number below, but the two are looked up in separate tables.
    static constexpr int kTileDrop = 1;
    static constexpr int kMapDrop = 1;

    void SetUp() override
    {
        MapViewFixture::SetUp();
        // Made after the base SetUp, because it is given the layer created there.
        items = std::make_unique<ItemManager>();
        // The global holds a plain pointer while this fixture owns the manager, so TearDown has to
        // clear it before the manager is destroyed.
        Cloud::GameData::SetItemManager(items.get());
        items->SetGameLayer(m_layer);
        Cloud::NetData::SetIsOffline(false);
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open());

        // In order: key, item number, item type and model name.
        const std::vector<std::tuple<int, int, unsigned char, const char*>> rows = {
            {kRifle, 1, 0, "wp_splash_rifle"},
            {kPistol, 1, 1, "wp_squirt_pistol"},
            {kGrenade, 3, 5, "gr_mist"},
            {kNoWeapon, 0, 0, "wp_none"},
        };
        // Record size, number of records and total bytes. The room must be allocated before the
        // rows are inserted.
        ReferenceManager::Item.AllocItem(sizeof(StItemData), rows.size(), rows.size() * sizeof(StItemData));
        int index = 0;
        for (const auto& [key, number, type, model] : rows)
        {
            StItemData row;
            // Clears the fields that are not set below, and gives the model name its closing zero,
            // since the copy stops one byte short of the end.
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            row.m_nKey = key;
            row.m_nItemNumber = number;
            row.m_byItemType = type;
            std::strncpy(row.m_szModelName, model, sizeof row.m_szModelName - 1);
            // The first argument is the place in the table, not the key: the rifle with key 101
            // goes to place 0.
            ReferenceManager::Item.InsertItem(index++, row);
        }
        // In order: key, etc type, kind and model name. The kind is stored in m_byLevel, so the
        // helmets share type 11 and differ by 27 and 28 there.
        const std::vector<std::tuple<int, unsigned char, unsigned char, const char*>> etcs = {
            {kHealKit, 14, 1, "br_heal_small"}, {kHelmet, 11, 27, "br_helmet_27"},
            {kArmour, 12, 3, "br_armor_3"},     {kToy, 15, 1, "br_toy_1"},
            {kOtherToy, 15, 0, "br_toy_2"},     {kHelmet28, 11, 28, "br_helmet_28"},
            {kArmour4, 12, 4, "br_armor_4"},    {kHealKit3, 14, 3, "br_heal_3"},
        };
        ReferenceManager::Item.AllocItemEtc(sizeof(Table_Item_Etc), etcs.size(),
                                            etcs.size() * sizeof(Table_Item_Etc));
        // Starts again at 0 because the etc items are a table of their own, although the insert
        // call has the same name.
        index = 0;
        for (const auto& [key, type, kind, model] : etcs)
        {
            Table_Item_Etc row;
            std::memset(static_cast<void*>(&row), 0, sizeof row);
            row.m_nKey = key;
            row.m_byEtcType = type;
            row.m_byLevel = kind;
            std::strncpy(row.m_szModelName, model, sizeof row.m_szModelName - 1);
            ReferenceManager::Item.InsertItem(index++, row);
        }

        // One tile in zone 1 at x 100, z -100 and one in zone 2 at x -100, z 0. Fields not set
        // stay zero.
        Table_Tile_Map tiles[2];
        std::memset(static_cast<void*>(tiles), 0, sizeof tiles);
        tiles[0].m_nID = 1;
        tiles[0].m_byZone = 1;
        tiles[0].m_fPosX = 100.0f;
        tiles[0].m_fPosZ = -100.0f;
        tiles[1].m_nID = 2;
        tiles[1].m_byZone = 2;
        tiles[1].m_fPosX = -100.0f;
        // The tile tables are addressed by data index, not by map slot, so slot 9 is translated
        // once and the result used for all three calls.
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(kTileSlot);
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = 2;
        header.m_nDataSize = sizeof tiles;
        ReferenceManager::Map.AllocTileMapData(dataIndex, header);
        ReferenceManager::Map.InsertTileMapData(dataIndex, 0, tiles[0]);
        ReferenceManager::Map.InsertTileMapData(dataIndex, 1, tiles[1]);

        Table_ItemField_Tile tileDrop;
        std::memset(static_cast<void*>(&tileDrop), 0, sizeof tileDrop);
        tileDrop.m_nID = kTileDrop;
        tileDrop.m_fOffsetX = 1.0f;
        tileDrop.m_fOffsetY = 0.5f;
        tileDrop.m_fOffsetZ = 2.0f;
        // The header is used again for the next table, so its sizes and count must be replaced
        // before each allocation.
        header.m_nRecordSize = sizeof tileDrop;
        header.m_nRecordCount = 1;
        header.m_nDataSize = sizeof tileDrop;
        ReferenceManager::ItemDrop.AllocItemFieldData_For_Tile(header);
        ReferenceManager::ItemDrop.InsertItemFieldData_For_Tile(0, tileDrop);
        Table_ItemField_Map mapDrop;
        std::memset(static_cast<void*>(&mapDrop), 0, sizeof mapDrop);
        mapDrop.m_nID = kMapDrop;
        mapDrop.m_fPosX = 12.0f;
        mapDrop.m_fPosY = 1.0f;
        mapDrop.m_fPosZ = -4.5f;
        // Only the sizes change here; the count of 1 still holds from the tile drop.
        header.m_nRecordSize = sizeof mapDrop;
        header.m_nDataSize = sizeof mapDrop;
        ReferenceManager::ItemDrop.AllocItemFieldData_For_Map(header);
        ReferenceManager::ItemDrop.InsertItemFieldData_For_Map(0, mapDrop);
    }

    void TearDown() override
    {
        Cloud::GameData::SetItemManager(nullptr);
        // Destroyed while the map layer still exists, as the base TearDown comes last.
        items.reset();
        ReferenceManager::Item.Release();
        ReferenceManager::Map.Release();
        ReferenceManager::ItemDrop.Release();
        Cloud::MapData::SetMode(0);
        Cloud::GameData::SetGameState(0);
        // Back to the setting other tests expect, in case a test has switched it off.
        Cloud::GameData::SetIsOptimizeTest(true);
        MapViewFixture::TearDown();
    }

    // By default a single item at the origin with a second count of 0, so a test names only what
    // matters to it.
    static ITEM::ItemInfo Record(unsigned short seq, unsigned char type, int key, const pf::Float3& at = {},
                                 unsigned char count1 = 1, unsigned char count2 = 0)
    {
        ITEM::ItemInfo info;
        info.usSeq = seq;
        info.btType = type;
        info.iIndex = key;
        info.btCount1 = count1;
        info.btCount2 = count2;
        ITEM::SetPosition(info, at);
        return info;
    }

    static ITEM::ItemInfo AtDropPoint(unsigned short seq, unsigned char type, int key, unsigned char zone,
                                      int dropPoint)
    {
        // Record() writes the origin as position first; zone and drop point are set afterwards so
        // that what they write stands.
        ITEM::ItemInfo info = Record(seq, type, key);
        ITEM::SetZone(info, zone);
        ITEM::SetDropPoint(info, dropPoint);
        return info;
    }

    pf::ModelNode* ModelOf(unsigned short seq) const
    {
        ITEM::Item_Base* item = items->FindItem(seq);
        // Null means either that no item has this number or that the item has no model; a test
        // that must tell them apart has to ask FindItem() itself.
        return item != nullptr ? item->GetSprite3D() : nullptr;
    }

    std::unique_ptr<ItemManager> items;
    testsupport::SentMessages sent;
};

} // namespace battletest
