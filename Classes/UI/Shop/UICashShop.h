// The cash shop (town tag 51): seven tabs of products bought with diamonds or shown for display,
// the detail panel of the selected entry and the wallet. The window's own steps live in
// UICashShop.cpp, the detail panel in UICashShopPanel.cpp, the buy button's actions in
// UICashShopBuy.cpp.
#pragma once

#include "Reference/CShopTableRef.h"
#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UICashShop : public IUserInterface
{
public:
    using TouchType = pf::Widget::TouchEventType;

    static constexpr std::uint8_t kTabCount = 7;
    static constexpr std::uint8_t kAdKindDiamond = 4;
    static constexpr std::uint8_t kAdKindGold = 5;
    static constexpr int kHeroPackagePictures = 5;
    static constexpr const char* kFreeNickText = "1 FREE!!";
    static constexpr const char* kSoldOutText = "SOLD OUT";

    // ---- Window (virtual slots in this order) ----
    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UICashShop.json"; }

    // ---- Tabs, selection and wallet ----
    virtual ChargeIndex GetChargeIndexType() const { return m_eChargeIndex; }
    // Values above 6 show tab 0; the selected position stays.
    virtual void ShowSelectedTabList(ChargeIndex tab);
    virtual void RefreshMoney();
    void SetSelectItem(ChargeIndex tab);
    void SetSelectedTab(ChargeIndex tab);
    int GetSelectedPosition() const { return m_iSelectPosition; }
    bool IsFreeRename() const { return m_bFreeRename; }
    // The next nickname change costs nothing: the first one, or any while the free-rename flag is set.
    bool IsFreeNickChange() const;
    // True for the rewarded-ad entries: "AD_DIA" on tab 1, "AD_GOLD" on tab 2.
    static bool IsShopADItem(ChargeIndex tab, int position);

    // ---- Touches ----
    void OnTouchTabButton(ChargeIndex tab, TouchType type);
    void OnTouchItemButton(ChargeIndex tab, pf::SceneNode* sender, TouchType type);
    void OnTouchEquipButton(TouchType type);
    void OnClickExitButton();

    // ---- Detail panel (UICashShopPanel.cpp) ----
    void ChangeHeroItemIcon();
    void ChangeListItemIcon(ChargeIndex tab);
    void ChangeDescLabel(ChargeIndex tab);
    void ChangeTabNameLabel(std::uint8_t tab);
    virtual void RefreshPriceLabel(std::uint8_t tab);
    virtual void RefreshFreeNickLabel();
    // True when the current tab's ad may be watched now.
    virtual bool RefreshAD();
    void SetVisibleHeroBoostIcon(bool visible, int kind);

    // ---- Purchases (UICashShopBuy.cpp) ----
    void OnTouchBuyButton(pf::SceneNode* sender, TouchType type);
    void buyDiaItem(ChargeIndex tab);
    void OnPurchaseProcessor(pf::SceneNode* sender, ChargeIndex tab);
    void buyUtility();
    void CallbackInputRename(const std::string& name);
    virtual void UseNickNameMoney();
    virtual void ShowAD(std::uint8_t kind);

    // The ad cells of tabs 1 and 2, for tests and the panel.
    pf::NineSliceImage* GetAdCellPicture(ChargeIndex tab) const;
    pf::Label* GetAdCellCount(ChargeIndex tab) const;

private:
    // ---- Building (UICashShop.cpp) ----
    void SetUIPositions();
    void SetUICapInsets();
    pf::ListView* CreateListView(ChargeIndex tab);
    void CreateHeroPackageList();
    void CreateListButtons(pf::ListView* list, ChargeIndex tab);
    void FillCell(pf::Button* cell, ChargeIndex tab, int position, int count);
    void SetVisible(const char* name, bool visible) const;
    void SetText(const char* name, const std::string& text) const;

    // ---- Panel helpers (UICashShopPanel.cpp) ----
    void ChangePackageComponents();
    void ChangePackageComponent(int row, int kind, int value);
    void CreatePackageComponentList();
    void SetAdPictureReady(pf::NineSliceImage* picture, bool ready) const;

    // ---- Purchase helpers (UICashShopBuy.cpp) ----
    void ShowNotEnoughDiamonds();

    ChargeIndex m_eChargeIndex = CHARGE_INDEX_HERO_PACKAGE;
    int m_iSelectPosition = 0;
    bool m_bFreeRename = false;
    // Ad cells, for tab 1 and for tab 2.
    pf::NineSliceImage* m_pAdPicture[2] = {};
    pf::Label* m_pAdCount[2] = {};
};
