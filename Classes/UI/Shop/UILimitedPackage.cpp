/*
 * Fills the popup for one shop package, picked by a key that the opener sets before Show. Show
 * writes the amounts, name and picture from the package record first and only then lets the base
 * class display the popup, while UpdateRemainTime rewrites just the countdown label. Both paths
 * look the record up afresh through SelectedPackage and leave the labels as they are when it is
 * null. The diamond label's layout position is shared by all instances, because one look shifts
 * that label.
 */
#include "UI/Shop/UILimitedPackage.h"

#include "App/GameSoundMgr.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilTime.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <optional>

namespace
{
constexpr int kTextName = 491;
constexpr int kTextRemain = 492;
constexpr int kFirstPackage = 7;
constexpr int kLastPackage = 9;
constexpr const char* kAtlas = "ui6_a8.pvr.ccz";

// Pictures and back lights; the sample atlas holds them side by side.
const pf::Rect2 kItemFrameA(0, 820, 200, 200);
const pf::Rect2 kItemFrameB(200, 820, 200, 200);
const pf::Rect2 kBackLightC(400, 820, 200, 200);
const pf::Rect2 kBackLightD(600, 820, 200, 200);

struct PackageLook
{
    pf::Rgb8 colour;
    const pf::Rect2* item;
    float itemScale;
    const pf::Rect2* backLight; // none: hidden
    float backLightScale;
    float diamondShift;
};

// Indexed by key minus kFirstPackage, so the rows must stay in key order and match the range 7-9.
const PackageLook kLooks[3] = {
    {pf::Rgb8(255, 255, 255), &kItemFrameA, 0.7f, nullptr, 1.0f, 0.0f},
    {pf::Rgb8(255, 246, 0), &kItemFrameA, 0.8f, &kBackLightC, 1.0f, 0.0f},
    {pf::Rgb8(0, 255, 246), &kItemFrameB, 0.9f, &kBackLightD, 1.2f, 7.0f},
};

// Where "diaAmountLabel" stands in the layout, remembered by the first popup built.
std::optional<pf::Float2> s_diamondPosition;
} // namespace

void UILimitedPackage::FillDefaultPopupInfo()
{
    m_iSceneKind = 5;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UILimitedPackage::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* title = Get<pf::NineSliceImage>("TitleSprite"))
    {
        // Read before the insets change and written back after, so the title keeps its layout
        // size.
        const pf::Extent2 size = title->getContentSize();
        title->setCapInsets(pf::Rect2(63, 63, 5, 5));
        title->setContentSize(size);
    }
    if (auto* close = Get<pf::Button>("CloseButton"))
        close->addClickEventListener(
            [this](pf::SceneNode*)
            {
                GameSoundMgr::s_inst.Play2D("cancel01.ogg");
                Hide();
            });
    // Taken before SetPackageInfo can shift the label, so the stored point is the unshifted one.
    if (auto* diamonds = Get<pf::SceneNode>("diaAmountLabel"); diamonds && !s_diamondPosition)
        s_diamondPosition = diamonds->getPosition();
    // The flag takes the base class's result, so a failed base leaves the popup uninitialized and
    // false is returned.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

const StShopPackageData* UILimitedPackage::SelectedPackage() const
{
    return ReferenceManager::ShopTable.GetShopPackageOriginalData(m_iSelectedKey);
}

void UILimitedPackage::Show(bool refresh)
{
    SetPackageInfo();
    IUIPopupBase::Show(refresh);
}

void UILimitedPackage::SetPackageInfo()
{
    const StShopPackageData* package = SelectedPackage();
    if (package == nullptr)
        return;
    auto* diamonds = Get<pf::Label>("diaAmountLabel");
    if (diamonds)
    {
        // Back to the layout position first. Key 9 moves the label 7 to the right below, and
        // without this reset every Show would add another 7 and a later key 7 would keep the
        // shift.
        if (s_diamondPosition)
            diamonds->setPosition(*s_diamondPosition);
        // Copies: the packed record's fields cannot bind to references.
        const int amount = package->m_nDiaAmount;
        diamonds->setString(UtilLanguage::Format("x%d", amount));
    }
    if (auto* gold = Get<pf::Label>("goldAmountLabel"))
    {
        const int amount = package->m_nGoldAmount;
        gold->setString(UtilLanguage::Format("x%d", amount));
    }
    // Other keys still get their amounts above but have no look, and this return keeps the index
    // into kLooks within 0-2.
    if (m_iSelectedKey < kFirstPackage || m_iSelectedKey > kLastPackage)
        return;
    const PackageLook& look = kLooks[m_iSelectedKey - kFirstPackage];
    if (auto* name = Get<pf::Label>("itemNameLabel"))
    {
        // The number shown counts from 1: key 7 gives 1 and key 9 gives 3.
        name->setString(UtilLanguage::Format(ReferenceManager::Language.GetString(kTextName),
                                             m_iSelectedKey - (kFirstPackage - 1)));
        name->setColor(look.colour);
    }
    if (auto* item = Get<pf::ImageNode>("itemSprite"))
    {
        item->setTexture(kAtlas);
        item->setTextureRect(*look.item);
        item->setScale(look.itemScale);
    }
    if (auto* light = Get<pf::ImageNode>("BackLightSprite"))
    {
        // The first look has no back light, so the node is hidden and its null rectangle is never
        // read.
        light->setVisible(look.backLight != nullptr);
        if (look.backLight)
        {
            light->setTexture(kAtlas);
            light->setTextureRect(*look.backLight);
        }
        light->setScale(look.backLightScale);
    }
    if (diamonds && look.diamondShift != 0.0f)
        diamonds->setPosition(diamonds->getPosition() + pf::Float2(look.diamondShift, 0.0f));
}

UILimitedPackage::RemainTime UILimitedPackage::SplitRemainTime(std::int64_t seconds)
{
    RemainTime time;
    if (seconds <= 0)
        return time;
    // For example 93784 seconds give 1 day with 7384 left, then 2 hours with 184 left, then 3
    // minutes; the last 4 seconds are dropped. Below one minute all three are zero.
    time.days = seconds / 86400;
    const std::int64_t rest = seconds - time.days * 86400;
    time.hours = rest / 3600;
    time.minutes = (rest - time.hours * 3600) / 60;
    return time;
}

void UILimitedPackage::UpdateRemainTime()
{
    const StShopPackageData* package = SelectedPackage();
    if (package == nullptr)
        return;
    // Computed anew from the end date, the sale hours and the current time on each call, so a
    // skipped tick causes no drift.
    const RemainTime time =
        SplitRemainTime(UtilTime::RemainSeconds(GuideSystem::GetGuideInfo().llEndDate, package->m_nSaleHours,
                                                EventMgr::getInstance()->GetServerTime()));
    if (auto* label = Get<pf::Label>("remainTimeLabel"))
        label->setString(UtilLanguage::Format(ReferenceManager::Language.GetString(kTextRemain), time.days,
                                              time.hours, time.minutes));
}
