// One cell of the equipment shop's grid: an item's picture on a frame tinted by the item's kind,
// with its price, sale and event badges, time left, clan marks and the selection mark.
#pragma once

#include "pf/Widgets.h"

#include <functional>

struct StItemData;
struct StLeagueCostumeData;
namespace pf
{
class ImageNode;
class Label;
class NineSliceImage;
} // namespace pf

class EquipItemWidget : public pf::Panel
{
public:
    using ClickCallback = std::function<void(pf::SceneNode* sender)>;

    // None when the cell cannot be built.
    static EquipItemWidget* create(const StItemData* item, const pf::Extent2& size, ClickCallback callback);
    static constexpr const char* kMedalAtlas = "basic23_a4.pvr.ccz";
    // The picture of kMedalAtlas of the star-league medal a league costume asks for.
    static pf::Rect2 MedalRect(const StLeagueCostumeData& costume);
    ~EquipItemWidget() override;

    bool Init(const StItemData* item, const pf::Extent2& size, ClickCallback callback);
    // Shows the children that fit the hero's ownership (and, for clan cells, the clan's unlock).
    void ResetByItemState(bool owned, bool unlocked);
    // Time and sale texts of event items.
    void ResetRemainTime();
    void SetSelected(bool selected);
    bool IsSelect() const;
    void onExit() override;

    const StItemData* GetItemData() const { return m_pItem; }
    pf::Button* GetButton() const { return m_pButton; }
    pf::NineSliceImage* GetBackground() const { return m_pBackground; }
    pf::ImageNode* GetFrame() const { return m_pFrame; }
    pf::ImageNode* GetItemSprite() const { return m_pItemSprite; }
    pf::Label* GetTimeLabel() const { return m_pTimeLabel; }
    pf::ImageNode* GetSelectMark() const { return m_pSelectMark; }
    pf::ImageNode* GetMoneyIcon() const { return m_pMoneyIcon; }
    pf::ImageNode* GetMedalIcon() const { return m_pMedalIcon; }
    pf::Label* GetPriceLabel() const { return m_pPriceLabel; }
    pf::Label* GetBundleLabel() const { return m_pBundleLabel; }
    pf::ImageNode* GetEvent2Badge() const { return m_pEvent2Badge; }
    pf::ImageNode* GetEvent1Badge() const { return m_pEvent1Badge; }
    pf::ImageNode* GetSaleBadge() const { return m_pSaleBadge; }
    pf::Label* GetDiscountLabel() const { return m_pDiscountLabel; }
    pf::ImageNode* GetClanMark() const { return m_pClanMark; }
    pf::ImageNode* GetLockMark() const { return m_pLockMark; }

private:
    // The shop's price is below the full one: only then a sale shows.
    bool IsReducedPrice() const;
    int SalePercent() const;
    void ShowPrice();
    void RaisePassIcon();

    const StItemData* m_pItem = nullptr;
    pf::Button* m_pButton = nullptr;
    pf::NineSliceImage* m_pBackground = nullptr;
    pf::ImageNode* m_pFrame = nullptr;
    pf::ImageNode* m_pItemSprite = nullptr;
    pf::Label* m_pTimeLabel = nullptr;
    pf::ImageNode* m_pSelectMark = nullptr;
    pf::ImageNode* m_pMoneyIcon = nullptr;
    pf::ImageNode* m_pMedalIcon = nullptr;
    pf::Label* m_pPriceLabel = nullptr;
    pf::Label* m_pBundleLabel = nullptr;
    pf::ImageNode* m_pEvent2Badge = nullptr;
    pf::ImageNode* m_pEvent1Badge = nullptr;
    pf::ImageNode* m_pSaleBadge = nullptr;
    pf::Label* m_pDiscountLabel = nullptr;
    pf::ImageNode* m_pClanMark = nullptr;
    pf::ImageNode* m_pLockMark = nullptr;
};
