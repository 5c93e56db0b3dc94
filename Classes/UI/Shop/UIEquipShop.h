// The equipment shop and inventory (town tag 57): for the hero selected in the town, eight tabs of
// item cells in an all-items or an owned-items mode, a turnable 3D preview of the hero, the panel of
// the selected item with its stats and price, and the wallet. The window's own steps live in
// UIEquipShop.cpp; the item lists, the grid and the item panel in the topic files beside it.
#pragma once

#include "Reference/CShopTableRef.h"
#include "UI/Foundation/IUserInterface.h"
#include "UI/Shop/ShopHeroPreview.h"

#include "pf/Core.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CommonScene;
class GrenadeStatWidget;
class GunStatWidget;
class PreviewCharacter;
struct StGrenadeData;
struct StItemData;
struct StLeagueCostumeData;
namespace pf
{
class OffscreenCanvas;
}

class UIEquipShop : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    using TouchType = pf::Widget::TouchEventType;
    using ItemList = std::vector<const StItemData*>;
    // Item row (by address) -> its pooled cell, an EquipItemWidget.
    using CellMap = std::map<const StItemData*, pf::Ref<pf::Panel>>;

    static constexpr std::uint8_t kTabCount = 8;
    static constexpr std::uint8_t kModeAll = 0;
    static constexpr std::uint8_t kModeOwn = 1;
    static constexpr int kModeText = 505; // + mode
    static constexpr int kGunStatTag = 11;
    static constexpr int kGrenadeStatTag = 12;
    static constexpr int kCellsPerRow = 5;
    static constexpr const char* kPoolTaskKey = "CreateWeaponItemTask";

    UIEquipShop();
    ~UIEquipShop() override;

    // ---- Window (virtual slots in this order) ----
    bool Initialize() override;
    void Refresh() override;
    // Ignored until the cell pool of all eight tabs exists.
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/EquipShop.json"; }

    // ---- Tabs, modes, hero, wallet, help ----
    void RefreshTab(std::uint8_t tab);
    void OnTabButton(pf::SceneNode* sender, TouchType type);
    void OnModeListButton(pf::SceneNode* sender, TouchType type);
    void OnModeButton(pf::SceneNode* sender, TouchType type);
    void CreateModeItems();
    void OnChangeCharacterButton(pf::SceneNode* sender, TouchType type);
    void SetChangeCharState(bool changed) { m_bChangeChar = changed; }
    // Selects the hero's worn item of the current tab.
    void GetEquipItemData();
    void OnSelectBackground(std::uint8_t tab);
    void OffSelectBackground(std::uint8_t tab);
    void RefreshTabLabel();
    virtual void RefreshUserWallet() const;
    // The player's clan unlock list has arrived: grid, panel and wallet again.
    virtual void RefreshReqClanInfo();
    void OnHelpButton(pf::SceneNode* sender, TouchType type);
    void SetUICapInsets();
    void SetUIPosition();
    void OnExitButton(pf::SceneNode* sender);

    // ---- Hero preview ----
    void CreateCharacter();
    void UpdateChar(std::uint8_t hero);
    void OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type);
    void OnChangeColorButton(pf::SceneNode* sender, TouchType type);

    // ---- Purchases and equipping (UIEquipShopBuy.cpp) ----
    void OnBuyButton(pf::SceneNode* sender, TouchType type);
    // Sends the purchase the confirmation accepted.
    void OnBuyConfirm();
    // Puts the selected item on, or takes a worn costume part off; also after a purchase.
    void OnEquipButton(pf::SceneNode* sender, TouchType type);
    void OnOptionChangeButton(pf::SceneNode* sender, TouchType type);
    // Draws a new option value unlike the one held and asks for it.
    void OnOptionConfirm();
    void OnResetCostumeButton(pf::SceneNode* sender, TouchType type);
    void OnPlusButtonTouch(pf::SceneNode* sender, TouchType type, ChargeIndex tab);
    virtual void OnBuyItemRecvedFromServer(std::uint8_t hero, std::uint8_t type, std::uint8_t number,
                                           std::uint8_t count, bool flag);
    virtual void OnBuyOptionRecvedFromServer(std::uint8_t hero, std::uint8_t part, std::uint8_t number,
                                             std::uint8_t value);

    // ---- Grid (UIEquipShopGrid.cpp) ----
    // Schedules the pool task: one tab's rows and cells a frame, ready on the ninth.
    void CreateWeaponItem();
    void ResetInvenAllItemSlot();
    void ResetInvenOwnItemSlot();
    void RefreshListScroll();
    void RefreshListView();
    void OnClickEquipItemButton(pf::SceneNode* sender);

    // ---- Item panel (UIEquipShopPanel.cpp) ----
    void ResetInvenStat();
    void SetVisibleStat(bool visible);
    void SetVisibleUnLimitedIcon(bool visible);
    void RefreshGrenadeInfo(bool visible);
    void RefreshOwnGrenade();
    void RefreshPriceInfo();
    void RefreshSelectGrenadeCount();
    void OnGrenadePlusButton(pf::SceneNode* sender, TouchType type);
    void OnGrenadeMinusButton(pf::SceneNode* sender, TouchType type);

    // ---- Item lists (UIEquipShopLists.cpp) ----
    void CollectAllItems(ItemList& cash, ItemList& gold) const;
    void SortingAllItems(ItemList& cash, ItemList& gold) const;
    void SortingAllClanItems(ItemList& clan) const;
    void CollectOwnItems(ItemList& cash, ItemList& gold) const;
    void SortingOwnItems(ItemList& cash, ItemList& gold) const;
    void CollectClanOwnItems(ItemList& clan) const;
    void SortingOwnClanItems(ItemList& clan) const;
    // League-costume rows of each mode for the current tab.
    bool IsListedLeagueCostume(const StLeagueCostumeData& row) const;
    bool IsOwnedLeagueCostume(const StLeagueCostumeData& row) const;
    // 0 may be bought or worn; 1 the player is in no clan; 2 the clan has not unlocked it.
    std::uint8_t CanBuyClanItem(const StItemData* item) const;

    // ---- State read-back ----
    std::uint8_t GetCurrentTab() const { return m_byCurrentTab; }
    std::uint8_t GetSelectedNumber() const { return m_bySelectedNumber; }
    const StItemData* GetSelectedItem() const { return m_pSelectedItem; }
    const StItemData* GetEquippedMarker() const { return m_pEquippedItem; }
    const StGrenadeData* GetGrenadeData() const { return m_pGrenadeData; }
    std::uint8_t GetGrenadeUnits() const { return m_byGrenadeUnits; }
    std::uint32_t GetGrenadeTotalPrice() const { return m_uGrenadeTotalPrice; }
    std::uint8_t GetMode() const { return m_byMode; }
    std::uint8_t GetColor() const { return m_Preview.GetColor(); }
    bool GetChangeCharState() const { return m_bChangeChar; }
    bool IsCellsReady() const { return m_bCellsReady; }
    PreviewCharacter* GetPreview() const { return m_Preview.GetModel(); }
    pf::OffscreenCanvas* GetPreviewTexture() const { return m_Preview.GetCanvas(); }
    GunStatWidget* GetGunStatWidget() const { return m_pGunStat; }
    GrenadeStatWidget* GetGrenadeStatWidget() const { return m_pGrenadeStat; }
    const std::vector<pf::Ref<pf::Panel>>& GetRowPool(std::uint8_t tab) const
    {
        return m_vecRowPool[tab % kTabCount];
    }
    const CellMap& GetGoldCells(std::uint8_t tab) const { return m_mapGoldCells[tab % kTabCount]; }
    const CellMap& GetCashCells(std::uint8_t tab) const { return m_mapCashCells[tab % kTabCount]; }

private:
    // One frame of the pool task.
    void CreateWeaponItemTask(float dt);

    // ---- Grid helpers (UIEquipShopGrid.cpp) ----
public:
    using LeagueCostumeList = std::vector<const StLeagueCostumeData*>;
    // Stops the pool task and lets every pooled row and cell go; the destructor's step.
    void ReleaseItemPool();

private:
    // Takes every row out of the list and every cell out of its row.
    void DetachGridCells();
    // League costumes, cash, gold and clan items, each group from a fresh row of the current tab.
    void PlaceGridGroups(const LeagueCostumeList& league, const ItemList& cash, const ItemList& gold,
                         const ItemList& clan);
    // Owned- or all-items rebuild, by the mode.
    void ResetInvenSlotByMode();
    void SetWidgetVisible(const std::string& name, bool visible) const;

    // ---- Purchase helpers (UIEquipShopBuy.cpp) ----
    // The alert for a balance short of a price in the currency; false when none applies.
    bool ShowShortMoneyAlert(std::uint8_t currency) const;
    // The price figure that rises from the wallet label of the currency.
    void FloatSpentFigure(int amount, std::uint8_t currency);

    std::uint8_t m_byCurrentTab = 0;
    std::uint8_t m_bySelectedNumber = 0; // 0: none
    const StItemData* m_pSelectedItem = nullptr;
    // The item whose cell carries the selection mark.
    const StItemData* m_pEquippedItem = nullptr;
    // Of the last selected grenade; kept over tab changes.
    const StGrenadeData* m_pGrenadeData = nullptr;
    std::uint8_t m_byGrenadeUnits = 1;
    std::uint32_t m_uGrenadeTotalPrice = 0;
    std::uint8_t m_byMode = kModeAll;
    // Once set, every closing sends the costume reservation.
    bool m_bChangeChar = false;
    bool m_bCellsReady = false;

    ShopHeroPreview m_Preview;           // in "CharLayout"
    GunStatWidget* m_pGunStat = nullptr; // children of "StatLayout"
    GrenadeStatWidget* m_pGrenadeStat = nullptr;
    pf::ListView* m_pItemListView = nullptr;

    // The grid's pool, per tab: rows (node tag = index) and the cells by currency.
    std::uint8_t m_byPoolTab = 0; // the pool task's tab counter
    std::vector<pf::Ref<pf::Panel>> m_vecRowPool[kTabCount];
    CellMap m_mapGoldCells[kTabCount];
    CellMap m_mapCashCells[kTabCount];
};
