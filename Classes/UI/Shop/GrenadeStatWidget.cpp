/*
 * Shows a grenade record as three stats, each with an icon, a value text and a gauge. Init has
 * StatLayout build the stats into m_aStat and gives up at the first one without an icon, so create
 * returns either a whole panel or none. Set then looks up the grenade row by item number, writes
 * the texts and passes each value, divided by its full-scale figure, to SetStatGage. Fills and
 * value labels may be missing and are tested before use.
 */
#include "UI/Shop/GrenadeStatWidget.h"

#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kIconFile = "ui13_a8.pvr.ccz";
const pf::Rect2 kIconRects[GrenadeStatWidget::STAT_COUNT] = {
    {0, 400, 80, 80}, {80, 400, 80, 80}, {160, 400, 80, 80}};
// The gun panel's first icon sets the scale of every stat icon.
constexpr float kFirstGunIconHeight = 60.0f;
constexpr int kHelpText[GrenadeStatWidget::STAT_COUNT] = {30011, 30169, 30170};
} // namespace

GrenadeStatWidget* GrenadeStatWidget::create(const pf::Extent2& size)
{
    pf::Ref<GrenadeStatWidget> widget(pf::Create<GrenadeStatWidget>());
    return widget->Init(size) ? widget.get() : nullptr;
}

bool GrenadeStatWidget::Init(const pf::Extent2& size)
{
    setContentSize(size);
    for (int i = 0; i < STAT_COUNT; ++i)
    {
        m_aStat[i] =
            StatLayout::MakeStat(this, i, size, kIconFile, kIconRects[i], kFirstGunIconHeight, false, 1);
        if (!m_aStat[i].pIcon)
            return false;
    }
    return true;
}

const StatDisplayInfo* GrenadeStatWidget::GetStatDisplayInfo(int stat) const
{
    return stat >= 0 && stat < STAT_COUNT ? &m_aStat[stat] : nullptr;
}

std::string GrenadeStatWidget::GetStatHelpString(int stat) const
{
    if (stat < 0 || stat >= STAT_COUNT)
        return std::string();
    return ReferenceManager::Language.GetString(kHelpText[stat]);
}

// The gauge does not start at zero: a share v from 0.1 to 1 is drawn as 0.2 + 0.8v, and a larger
// one is full. Damage 110 gives 110 / 220 = 0.5 and fills 0.6 of the bar.
void GrenadeStatWidget::SetStatGage(int stat, float value)
{
    if (stat < 0 || stat >= STAT_COUNT)
        return;
    const StatDisplayInfo& info = m_aStat[stat];
    const float v = StatLayout::Finite(value);
    if (v > 1.0f)
    {
        StatLayout::ShowFraction(info, 1.0f);
    }
    else if (v < 0.1f)
    {
        // Below 0.1 the fill is hidden, and the return keeps the setVisible(true) below from
        // undoing that.
        if (info.pFill)
            info.pFill->setVisible(false);
        return;
    }
    else
    {
        StatLayout::ShowFraction(info, std::min(0.2f + 0.8f * v, 1.0f));
    }
    if (info.pFill)
        info.pFill->setVisible(true);
}

bool GrenadeStatWidget::Set(const StWeaponData* weapon)
{
    if (!weapon || weapon->m_byItemType != 5)
        return false;
    const StGrenadeData* grenade = ReferenceManager::Item.Grenades().GetData(weapon->m_nItemNumber);
    if (!grenade)
        return false;
    char text[64];
    std::snprintf(text, sizeof text, "%d", weapon->m_nDamage);
    if (m_aStat[STAT_DAMAGE].pValueLabel)
        m_aStat[STAT_DAMAGE].pValueLabel->setString(text);
    SetStatGage(STAT_DAMAGE, weapon->m_nDamage == 1 ? 0.0f : weapon->m_nDamage / 220.0f);

    const float first = StatLayout::Finite(grenade->m_fEffectArea);
    const float second = StatLayout::Finite(grenade->m_fFuseTime);
    std::snprintf(text, sizeof text, "%.f", double(first));
    if (m_aStat[STAT_FIRST].pValueLabel)
        m_aStat[STAT_FIRST].pValueLabel->setString(text);
    SetStatGage(STAT_FIRST, first / 625.0f);
    // The text is rounded to a whole number while the gauge uses the exact value: 3.2 prints "3"
    // but fills 0.2 + 0.8 * 0.64 = 0.712.
    std::snprintf(text, sizeof text, "%.f", double(second));
    if (m_aStat[STAT_SECOND].pValueLabel)
        m_aStat[STAT_SECOND].pValueLabel->setString(text);
    SetStatGage(STAT_SECOND, second / 5.0f);
    return true;
}
