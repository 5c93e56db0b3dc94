/*
 * Shows a gun record as nine stats, each with an icon, a value text and a gauge. Init builds them
 * into m_aStat through StatLayout and fails at the first missing icon. Set then converts the table
 * values to display units, writes each text through SetText and scales each value to a share of
 * its gauge. Range goes to SetStatGageByMinMax, which draws a section of the bar, and the other
 * stats go to SetStatGage, which fills from the left. Set rewrites all nine stats, so one widget
 * can be reused from gun to gun.
 */
#include "UI/Shop/GunStatWidget.h"

#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace
{
constexpr const char* kIconFile = "ui_a8.pvr.ccz";
constexpr const char* kReloadIconFile = "ui5_a8.pvr.ccz";
// Icons 0-7 on "ui_a8", the reload icon on "ui5_a8"; the charge picture replaces the magazine.
const pf::Rect2 kIconRects[GunStatWidget::STAT_COUNT] = {
    {0, 900, 60, 60},   {60, 900, 60, 60},  {120, 900, 60, 60}, {180, 900, 60, 60}, {240, 900, 60, 60},
    {300, 900, 60, 60}, {360, 900, 60, 60}, {420, 900, 60, 60}, {0, 960, 60, 60},
};
const pf::Rect2 kChargeIconRect(480, 900, 60, 60);
constexpr int kHelpText[GunStatWidget::STAT_COUNT] = {30102, 30011, 30012, 30013, 30014,
                                                      30015, 30016, 30017, 30164};

// The attribute sits on a separate declaration because GCC does not accept it in this place on a
// definition. It makes the compiler check the arguments against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // A text over 127 characters is cut by vsnprintf and still terminated.
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// A table value made a whole number as the game shows it: truncated, held to the int range, NaN 0.
int ToInt(double value)
{
    // NaN has to go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Only values inside the int range get here, so the cast is defined. It drops the fraction:
    // 168.75 becomes 168.
    return static_cast<int>(value);
}

// numerator / divisor, 0 for a zero divisor or a result that is not finite.
float Ratio(float numerator, float divisor)
{
    if (divisor == 0.0f)
        return 0.0f;
    // A tiny divisor can still overflow the quotient to infinity, which Finite catches.
    return StatLayout::Finite(numerator / divisor);
}
} // namespace

GunStatWidget* GunStatWidget::create(const pf::Extent2& size, int type)
{
    pf::Ref<GunStatWidget> widget(pf::Create<GunStatWidget>());
    return widget->Init(size, type) ? widget.get() : nullptr;
}

bool GunStatWidget::Init(const pf::Extent2& size, int type)
{
    setContentSize(size);
    const bool vertical = type != GUN_STAT_CUBE;
    const float firstHeight = kIconRects[0].size.height;
    for (int i = 0; i < STAT_COUNT; ++i)
    {
        // Each stat gets the height of the first icon, so that one figure sets the scale for the
        // whole panel.
        m_aStat[i] = StatLayout::MakeStat(this, i, size, i == STAT_RELOAD ? kReloadIconFile : kIconFile,
                                          kIconRects[i], firstHeight, vertical, STAT_COUNT);
        if (!m_aStat[i].pIcon)
            return false;
    }
    return true;
}

const StatDisplayInfo* GunStatWidget::GetStatDisplayInfo(int stat) const
{
    // The array holds one entry more than STAT_COUNT, and this check keeps that spare entry from
    // being handed out.
    return stat >= 0 && stat < STAT_COUNT ? &m_aStat[stat] : nullptr;
}

std::string GunStatWidget::GetStatHelpString(int stat) const
{
    if (stat < 0 || stat >= STAT_COUNT)
        return std::string();
    return ReferenceManager::Language.GetString(kHelpText[stat]);
}

// The index is not checked here, so callers must pass one of the STAT_ constants, as Set does.
void GunStatWidget::SetText(int stat, const std::string& text)
{
    if (m_aStat[stat].pValueLabel)
        m_aStat[stat].pValueLabel->setString(text);
}

void GunStatWidget::SetStatGage(int stat, float value)
{
    if (stat < 0 || stat >= STAT_COUNT)
        return;
    const float v = StatLayout::Finite(value);
    // A share v is drawn as 0.2 + 0.8v, so a zero value still shows a fifth of the bar. Damage 79
    // gives 79 / 158 = 0.5 and fills 0.6.
    const float fraction = v > 1.0f ? 1.0f : std::min(0.2f + 0.8f * v, 1.0f);
    StatLayout::ShowFraction(m_aStat[stat], fraction);
}

// Draws the part of the bar between two shares without the 0.2 offset of SetStatGage. With a full
// width of 100, shares 0.25 and 0.75 move the fill 25 to the right and cut a half-width piece from
// the picture, starting 25 in.
void GunStatWidget::SetStatGageByMinMax(int stat, float min, float max)
{
    if (stat < 0 || stat >= STAT_COUNT)
        return;
    const StatDisplayInfo& info = m_aStat[stat];
    if (!info.pFill)
        return;
    float low = StatLayout::Finite(min);
    float high = StatLayout::Finite(max);
    if (low < 0.1f)
        low = 0.0f;
    if (high > 1.0f)
        high = 1.0f;
    // Measured after the snapping above, so 0.05 to 0.5 gives 0.5 and not 0.45. A maximum below
    // the minimum gives an empty bar instead of a negative width.
    const float width = std::max(high - low, 0.0f);
    info.pFill->setPosition(
        pf::Float2(info.vFillRestPos.x + info.sizeFillFull.width * low, info.vFillRestPos.y));
    pf::Rect2 rect = StatLayout::kGaugeFillRect;
    rect.origin.x += info.sizeFillFull.width * low;
    rect.size.width *= width;
    info.pFill->setTexture(StatLayout::kGaugeFile, rect);
}

bool GunStatWidget::Set(const StWeaponData* weapon)
{
    if (!weapon || weapon->m_byItemType > 1)
        return false;
    const StWeaponData& w = *weapon;
    const bool charge = w.m_byChargeWeapon != 0;
    const float unit = kDistanceUnit;

    // Range.
    if (UtilWeapon::IsMeleeWeapon(w))
    {
        // Table distances are divided by kDistanceUnit for display: a reach of 15 prints "0.0 ~
        // 2.0". Equal shares below leave the gauge empty.
        SetText(STAT_RANGE, Format("%.1f ~ %.1f", 0.0, double(StatLayout::Finite(w.m_fMeleeReach / unit))));
        SetStatGageByMinMax(STAT_RANGE, 0.0f, 0.0f);
    }
    else
    {
        SetText(STAT_RANGE, Format("%.1f       %.1f ~ %.1f       %.1f",
                                   double(StatLayout::Finite(w.m_fLimitedRangeMin / unit)),
                                   double(StatLayout::Finite(w.m_fAttackRangeMin / unit)),
                                   double(StatLayout::Finite(w.m_fAttackRangeMax / unit)),
                                   double(StatLayout::Finite(w.m_fLimitedRangeMax / unit))));
        // When both limits are equal the span is zero, and Ratio then yields an empty gauge
        // instead of dividing by zero.
        const float span = w.m_fLimitedRangeMax - w.m_fLimitedRangeMin;
        const float min = w.m_fLimitedRangeMin / unit > 0.001f ? Ratio(w.m_fAttackRangeMin, span) : 0.0f;
        SetStatGageByMinMax(STAT_RANGE, min, Ratio(w.m_fAttackRangeMax, span));
    }

    // Damage.
    if (charge)
    {
        // Full charge multiplies the damage by the base cubed. Damage 50 with base 1.5 gives 50 *
        // 3.375 = 168.75, shown as "50 ~ 168", and the gauge gets 168 / 300 = 0.56.
        const double factor = w.m_fChargeDamageBase;
        const int charged = ToInt(w.m_nDamage * factor * factor * factor);
        SetText(STAT_DAMAGE, Format("%d ~ %d", w.m_nDamage, charged));
        SetStatGage(STAT_DAMAGE, charged / 300.0f);
    }
    else
    {
        // The record holds the damage of all pellets together. 100 with 8 pellets prints "12 x 8"
        // by integer division, while the gauge uses the full 100. Zero pellets must take the other
        // branch, as it would be a division by zero here.
        if (w.m_byPellets != 0)
            SetText(STAT_DAMAGE, Format("%d x %d", w.m_nDamage / w.m_byPellets, int(w.m_byPellets)));
        else
            SetText(STAT_DAMAGE, Format("%d", w.m_nDamage));
        SetStatGage(STAT_DAMAGE, w.m_nDamage / 158.0f);
    }

    // Head shot.
    const int headShot = ToInt(double(w.m_fHeadShotDamageRate) * 100.0);
    SetText(STAT_HEADSHOT, Format("%d%%", headShot));
    SetStatGage(STAT_HEADSHOT, headShot / 230.0f);

    // Magazine, or the charge time with the charge picture.
    if (StatDisplayInfo& magazine = m_aStat[STAT_MAGAZINE]; magazine.pIcon)
        magazine.pIcon->setTextureRect(charge ? kChargeIconRect : kIconRects[STAT_MAGAZINE]);
    // The charge time borrows the magazine's slot, so icon, text and gauge have to switch
    // together. The icon is set for both kinds, which restores the magazine picture after a charge
    // weapon.
    if (charge)
    {
        const float time = StatLayout::Finite(w.m_fFullChargeTime);
        SetText(STAT_MAGAZINE, Format("%.1f", double(time)));
        SetStatGage(STAT_MAGAZINE, time / 3.0f);
    }
    else
    {
        SetText(STAT_MAGAZINE, Format("%d", w.m_nMagazine));
        SetStatGage(STAT_MAGAZINE, w.m_nMagazine / 110.0f);
    }

    // The delay is inverted so that a faster gun has a longer bar: 0.1 prints "10.00" and gives
    // the gauge 0.5. A zero delay prints "0.00".
    const float fireRate = Ratio(1.0f, w.m_fShootDelay);
    SetText(STAT_FIRE_RATE, Format("%.2f", double(fireRate)));
    SetStatGage(STAT_FIRE_RATE, fireRate / 20.0f);

    const float accuracy = Ratio(1.0f, w.m_fSpreadStand);
    SetText(STAT_ACCURACY, Format("%.2f", double(accuracy)));
    // An accuracy of 0.5, which is a spread of 2, already fills the gauge.
    SetStatGage(STAT_ACCURACY, 2.0f * accuracy);

    const float stability = Ratio(10.0f, w.m_fAimSpreadShoot);
    SetText(STAT_STABILITY, Format("%.2f", double(stability)));
    SetStatGage(STAT_STABILITY, stability / 5.5f);

    const float move = StatLayout::Finite(w.m_fMoveSpeedRate);
    SetText(STAT_MOVE_SPEED, Format("%d%%", ToInt(double(move) * 100.0)));
    // Full at 140 percent: a rate of 1 prints "100%" and gives 100 / 140, about 0.71.
    SetStatGage(STAT_MOVE_SPEED, move * 100.0f / 140.0f);

    const float reload = StatLayout::Finite(w.m_fReloadSpeedRate);
    SetText(STAT_RELOAD, Format("%.2f", double(reload)));
    SetStatGage(STAT_RELOAD, reload * 0.5f);
    return true;
}
