// The town with its equipment shop over a small item table of our own: rows are made per case, the
// shop's pool is built from them in its first frames, and the grid reads back as item numbers by row.
#pragma once

#include "common/ItemTableFixture.h"
#include "ui/TownFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Shop/EquipItemWidget.h"
#include "UI/Shop/UIEquipShop.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace equipshop
{

// One item row; the fields a case leaves out are those of a plain gold shop item.
struct Row
{
    int key = 0;
    int number = 0;
    std::uint8_t type = 0;
    std::uint8_t currency = 0;
    int price = 100;
    std::uint8_t attribute = 0;
    std::uint8_t saleKind = 0;
    std::uint8_t event = 0;
    int percent = 0;
    int clanPrice = 0;
    std::uint8_t options = 0;
};

inline StItemData MakeRow(const Row& r)
{
    StItemData item = itemtables::MakeItem(r.key, r.number, r.type);
    item.m_byCurrency = r.currency;
    item.m_nPrice = r.price;
    item.m_byAttribute = r.attribute;
    item.m_bySaleKind = r.saleKind;
    item.m_byEvent = r.event;
    item.m_nDiscountPercent = r.percent;
    item.m_nClanPrice = r.clanPrice;
    item.m_byHasOptions = r.options;
    itemtables::SetText(item.m_szName, ("item " + std::to_string(r.key)).c_str());
    itemtables::SetText(item.m_szIconTexture, "icon_item.png");
    return item;
}

inline StLeagueCostumeData League(int key, std::uint8_t hero, std::uint8_t kind = 0, std::uint8_t grade = 0)
{
    StLeagueCostumeData row{};
    row.m_nItemKey = key;
    row.m_byMedalRow = kind;
    row.m_byMedalGrade = grade;
    row.m_bySeason = hero;
    return row;
}

inline StGrenadeData Grenade(int number, std::uint8_t bundle, std::uint8_t effect = 0)
{
    StGrenadeData row{};
    row.m_nGrenadeNumber = number;
    row.m_byPerItemCount = bundle;
    row.m_byEffectKind = effect;
    return row;
}

// Events the cases open: 40-45 are items' own events.
constexpr std::uint8_t kEventA = 40;
constexpr std::uint8_t kEventB = 41;

} // namespace equipshop

class EquipShopFixture : public TownFixture
{
public:
    static constexpr unsigned char kHero = 3;
    using Tag = UITag::Town;

    EquipShopFixture()
    {
        EventMgr::getInstance()->ClearEvents();
        PassMgr::Release();
        Cloud::GUIData::SetSelectedCharacterIndex(kHero);
        Hero().btChar = kHero;
        Hero().bBuy = 1;
        ReferenceManager::Item.Release();
    }
    ~EquipShopFixture() override
    {
        UIMediatorTown::ResetTable();
        EventMgr::getInstance()->ClearEvents();
        PassMgr::Release();
        Cloud::GUIData::SetSelectedCharacterIndex(0);
    }
    void TearDown() override
    {
        // The town and its windows go before the rows they point at.
        if (town != nullptr)
        {
            if (shop != nullptr)
                shop->ReleaseItemPool();
            Cloud::MapData::SetTownScene(nullptr);
            pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
            rig.Advance();
            town = nullptr;
        }
        ReferenceManager::Item.Release();
    }

    // Before Open: the tables the shop's pool is built from.
    void Tables(const std::vector<equipshop::Row>& rows, const std::vector<StLeagueCostumeData>& league = {},
                const std::vector<StGrenadeData>& grenades = {},
                const std::vector<StWeaponData>& weapons = {})
    {
        std::vector<StItemData> items;
        for (const auto& r : rows)
            items.push_back(equipshop::MakeRow(r));
        itemtables::FillItems(items);
        itemtables::Fill(league, &CItemRef::AllocItemLeagueCostumes);
        itemtables::Fill(grenades, &CItemRef::AllocItemGrenade);
        itemtables::Fill(weapons, &CItemRef::AllocItemWeapon);
    }

    // The town, the shop's eight pool frames and the ninth that finishes the task.
    void Open()
    {
        Build();
        shop = UI<UIEquipShop>(Tag::UIEquipShop);
        rig.AdvanceFrames(9);
        ASSERT_TRUE(shop->IsCellsReady());
    }

    GameRecord& Hero() { return Common::myClientData.stRecord[kHero - 1]; }

    void Own(std::uint8_t type, int n)
    {
        GameRecord& r = Hero();
        const std::uint64_t bit = std::uint64_t{1} << ((n - 1) % 64);
        if (type == 0)
            r.ulWeapon1[(n - 1) / 64] |= bit;
        else if (type == 1)
            r.ulWeapon2 |= bit;
        else if (type == 5)
            r.usThrowCount[n - 1] = 1;
        else
            r.ulCostume[(n - 1) / 64][UtilItem::CostumeSlot(type)] |= bit;
    }

    // Open now and for an hour; with bPlayerRecord off the player may use it (state 8).
    static void OpenEvent(int id, int percent = 0)
    {
        EventInfor info;
        info.iEvent = id;
        const std::int64_t now = EventMgr::getInstance()->GetServerTime();
        info.llStartTime = now - 60;
        info.llEndTime = now + 3600;
        info.iParam[0] = percent;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    static void CloseEvent(int id)
    {
        EventInfor info;
        info.iEvent = id;
        const std::int64_t now = EventMgr::getInstance()->GetServerTime();
        info.llStartTime = now - 7200;
        info.llEndTime = now - 3600;
        EventMgr::getInstance()->SetEventInfor(info);
    }

    void Mode(std::uint8_t mode)
    {
        pf::Button* entry = pf::Button::create();
        entry->setTag(mode);
        shop->OnModeButton(entry, pf::Widget::TouchEventType::Ended);
    }

    pf::ListView* List() const { return shop->Get<pf::ListView>("ItemListView"); }

    // The grid as the player sees it: each row's cells, left to right, by item number.
    std::vector<std::vector<int>> Rows() const
    {
        std::vector<std::vector<int>> rows;
        for (pf::SceneNode* row : List()->getItems())
        {
            rows.emplace_back();
            for (pf::SceneNode* child : row->getChildren())
                if (auto* cell = dynamic_cast<EquipItemWidget*>(child))
                    rows.back().push_back(int{cell->GetItemData()->m_nItemNumber});
        }
        return rows;
    }
    std::vector<int> Flat() const
    {
        std::vector<int> all;
        for (const auto& row : Rows())
            all.insert(all.end(), row.begin(), row.end());
        return all;
    }

    EquipItemWidget* CellOf(int key) const
    {
        const StItemData* item = ReferenceManager::Item.Items().GetData(key);
        if (item == nullptr)
            return nullptr;
        const auto& map = item->m_byCurrency == 0 ? shop->GetGoldCells(item->m_byItemType)
                                                  : shop->GetCashCells(item->m_byItemType);
        const auto it = map.find(item);
        return it == map.end() ? nullptr : static_cast<EquipItemWidget*>(it->second.get());
    }

    UIEquipShop* shop = nullptr;
};
