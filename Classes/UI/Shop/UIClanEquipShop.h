// The clan equipment shop (town tag 58): the clan items of one equipment type at a time, each unlocked
// once for the whole clan with the clan's money, a turnable preview of the selected hero, and the
// panel of the selected item. The window's own steps live in UIClanEquipShop.cpp; the grid, the
// panel and the unlock in UIClanEquipShopGrid.cpp.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "UI/Shop/ShopHeroPreview.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class GrenadeStatWidget;
class GunStatWidget;
class PreviewCharacter;
struct GuildRecord;
struct StItemData;

class UIClanEquipShop : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    using TouchType = pf::Widget::TouchEventType;

    static constexpr std::uint8_t kTabCount = 6;
    static constexpr int kGunStatTag = 11;
    static constexpr int kGrenadeStatTag = 12;
    static constexpr int kCellsPerRow = 5;
    static constexpr int kArrowTag = 1004;
    static constexpr int kLockTag = 1005;

    UIClanEquipShop();
    ~UIClanEquipShop() override;

    // ---- Window (virtual slots in this order) ----
    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIClanEquipShop.json"; }

    // ---- Tabs, hero, colour, wallet ----
    void RefreshTab(std::uint8_t type);
    void OnTabButton(pf::SceneNode* sender, TouchType type);
    void OnChangeCharacterButton(pf::SceneNode* sender, TouchType type);
    void OnChangeColorButton(pf::SceneNode* sender, TouchType type);
    void OnResetCostumeButton(pf::SceneNode* sender, TouchType type);
    void OnCharacterRotateTouch(pf::SceneNode* sender, TouchType type);
    void OnExitButton(pf::SceneNode* sender);
    void RefreshUserWallet() const;
    void RefreshTabLabel();
    void RefreshListView();
    void UpdateChar(std::uint8_t hero);
    void OnSelectBackground(std::uint8_t type);
    void OffSelectBackground(std::uint8_t type);
    void SetChangeCharState(bool changed) { m_bChangeChar = changed; }

    // ---- Grid and panel (UIClanEquipShopGrid.cpp) ----
    void RefreshWeaponItem();
    void ResetInvenStat();
    void SetVisibleStat(bool visible);
    void SetVisibleBuyButton(bool visible);
    void SetVisibleArrowIcon(pf::SceneNode* cell, bool visible);
    void OnClickItemCell(pf::SceneNode* sender);

    // ---- Unlock (UIClanEquipShopGrid.cpp) ----
    void OnBuyButton(pf::SceneNode* sender, TouchType type);
    void UnlockButtonCallback(pf::SceneNode* sender);
    virtual void SetUnlockedItem(int number, std::uint8_t type);
    virtual void ResetUIForBuy();

    // The clan record shown, looked up afresh: the manager may free it while the window is open.
    GuildRecord* GetClanRecord() const;
    // The item's unlock price in clan money after the clan sale.
    static std::uint32_t ClanPrice(const StItemData* item);
    bool IsUnlocked(const StItemData* item) const;

    // ---- State read-back ----
    std::uint8_t GetCurrentType() const { return m_byCurrentType; }
    std::uint8_t GetSelectedNumber() const { return m_bySelectedNumber; }
    const StItemData* GetSelectedItem() const { return m_pSelectedItem; }
    pf::SceneNode* GetSelectedCell() const { return m_pSelectedCell; }
    unsigned int GetClanNo() const { return m_uClanNo; }
    bool MayUnlock() const { return m_bMayUnlock; }
    std::uint8_t GetColor() const { return m_Preview.GetColor(); }
    bool GetChangeCharState() const { return m_bChangeChar; }
    PreviewCharacter* GetPreview() const { return m_Preview.GetModel(); }
    GunStatWidget* GetGunStatWidget() const { return m_pGunStat; }
    GrenadeStatWidget* GetGrenadeStatWidget() const { return m_pGrenadeStat; }

private:
    void SetUICapInsets();
    void SetUIPosition();
    void SetWidgetVisible(const std::string& name, bool visible) const;
    pf::Button* MakeCell(const StItemData* item, int index);

    std::uint8_t m_byCurrentType = 0;
    std::uint8_t m_bySelectedNumber = 0; // 0: none
    const StItemData* m_pSelectedItem = nullptr;
    pf::SceneNode* m_pSelectedCell = nullptr; // child of the grid
    // The clan shown, by id: the record itself is the clan manager's and may go at any message.
    unsigned int m_uClanNo = 0;
    bool m_bMayUnlock = false;
    // The item the last unlock answer named; the spent price floats only over that selection.
    const StItemData* m_pAnswered = nullptr;
    // Once set, every closing sends the costume reservation.
    bool m_bChangeChar = false;

    ShopHeroPreview m_Preview;
    GunStatWidget* m_pGunStat = nullptr;
    GrenadeStatWidget* m_pGrenadeStat = nullptr;
    pf::ListView* m_pItemListView = nullptr;
};
