// The damage the client reports for a shot or skill hit: the rate by distance, the shot damage and
// the skill damage.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilWeapon.h"

namespace
{
constexpr unsigned char kBody = 1;
constexpr unsigned char kHead = 2;
constexpr unsigned char kMeleeBody = 3;
constexpr unsigned char kMeleeHead = 4;
constexpr float kStrongRate = 1.4f;
constexpr float kFullBandBodyExtra = 1.3f;
constexpr float kFullBandHeadExtra = 1.5f;

// For these three kinds CalculateSkillDamage lowers the damage with distance; for other kinds its
// distance argument has no effect.
bool ScalesWithSkillRange(unsigned char damageKind)
{
    return damageKind == 13 || damageKind == 15 || damageKind == 27;
}
} // namespace

// The return value is the multiplier; extra is a separate output and is not part of it. For a kind
// other than 1 or 2 both outputs stay as the caller set them, so give them values first.
float GameScene::CalculateShootDamageRateByDist(UserInfor* user, unsigned char damageKind, float d,
                                                pf::Rgba8& colour, float& extra)
{
    if (damageKind != kBody && damageKind != kHead)
        return 1.0f;
    colour = damageKind == kBody ? pf::Rgba8(255, 255, 0, 255) : pf::Rgba8(251, 5, 5, 255);
    extra = 1.0f;
    if (user == nullptr)
        return 1.0f;
    float limitedMin = 0.0f, limitedMax = 0.0f, attackMin = 0.0f, attackMax = 0.0f, rateMin = 0.0f,
          rateMax = 0.0f;
    UtilWeapon::GetCalculatedRangeInfo(limitedMin, limitedMax, attackMin, attackMax, rateMin, rateMax,
                                       *UtilWeapon::GetEquipped(*user), user->fWeaponCharge);
    if (d < limitedMin)
        return rateMin;
    // The rate climbs in a straight line from rateMin at limitedMin to 1.0 at attackMin. With 10,
    // 20 and rateMin 0.4, a distance of 15 gives 0.4 + 0.5 * 0.6 = 0.7. The band test also keeps
    // the divisor above zero.
    if (d >= limitedMin && d < attackMin)
        return static_cast<float>(rateMin + static_cast<double>(d - limitedMin) /
                                                static_cast<double>(attackMin - limitedMin) *
                                                (1.0 - rateMin));
    if (d >= attackMin && d < attackMax)
    {
        colour = damageKind == kBody ? pf::Rgba8(255, 192, 0, 255) : pf::Rgba8(129, 218, 245, 255);
        extra = damageKind == kBody ? kFullBandBodyExtra : kFullBandHeadExtra;
        return 1.0f;
    }
    // Mirrors the near side, falling from 1.0 at attackMax toward rateMax at limitedMax. From
    // there on the rate drops in one step to half: with rateMax 0.6 it nears 0.6 and then becomes
    // 0.3.
    if (d >= attackMax && d < limitedMax)
        return static_cast<float>(rateMax + static_cast<double>(limitedMax - d) /
                                                static_cast<double>(limitedMax - attackMax) *
                                                (1.0 - rateMax));
    if (d >= limitedMax)
    {
        colour = pf::Rgba8(pf::Rgb8::GRAY);
        return rateMax * 0.5f;
    }
    return 1.0f; // not a number
}

short GameScene::CalculateShootDamage(UserInfor* user, unsigned char damageKind, float d)
{
    if (user == nullptr || ReferenceManager::Character.Characters().GetData(user->btChar) == nullptr)
        return 0;
    short base = 0;
    if (damageKind >= kBody && damageKind <= kMeleeHead)
    {
        const StWeaponData& weapon = *UtilWeapon::GetEquipped(*user);
        const bool head = damageKind == kHead || damageKind == kMeleeHead;
        const float factor = head ? CharStatusCalculator::GetHeadShotDamageRate(*user)
                                  : CharStatusCalculator::GetBodyShotDamageRate(*user);
        // Each step from here on truncates to a whole number, so their order changes the result.
        // 100 damage at factor 1.25 gives 125, eight pellets leave 15, a charge rate of 1.0 keeps
        // it, a skill rate of 1.5 makes 22 and a distance rate of 0.7 ends at 15.
        base = UtilMath::TruncToShort(static_cast<double>(weapon.m_nDamage) * factor);
        // Only shotguns carry pellets, and each pellet reports its own share.
        if (weapon.m_byPellets > 0)
        {
            const unsigned char pellets = CharStatusCalculator::GetShotGunBullet(*user);
            base = pellets != 0 ? static_cast<short>(base / pellets) : 0;
        }
        base = UtilMath::TruncToShort(UtilWeapon::GetDamageRateByChargedTime(weapon, user->fWeaponCharge) *
                                      base);
    }
    const short damage =
        UtilMath::TruncToShort(CharStatusCalculator::GetSkillAdditionalDamageRate(*user) * base);
    if (damageKind != kBody && damageKind != kHead)
        return damage;
    pf::Rgba8 colour;
    float extra = 1.0f;
    const float v = CalculateShootDamageRateByDist(user, damageKind, d, colour, extra) * damage;
    // A body or head shot reports at least 1, even when its base came out as 0; the kinds returned
    // earlier can report 0.
    return v > 1.0f ? UtilMath::TruncToShort(v) : 1;
}

short GameScene::CalculateSkillDamage(UserInfor* user, unsigned char damageKind, bool strong, float distance)
{
    if (user == nullptr || user->btChar < 1 || user->btChar > 28)
        return 0;
    short damage = CharStatusCalculator::GetSkillDamage(*user);
    if (ScalesWithSkillRange(damageKind))
    {
        const float range = CharStatusCalculator::GetSkillRange(*user);
        const short minimum = CharStatusCalculator::GetSkillMinDamage(*user);
        // A range of 0 or less leaves nothing to scale by: the minimum.
        if (range <= 0.0f)
            damage = minimum;
        else
        {
            // Linear loss over the range: 200 damage, range 10 and distance 4 give 200 * 6 / 10 =
            // 120. Beyond the range the product turns negative, which the check below raises to
            // the minimum.
            damage = UtilMath::TruncToShort(static_cast<double>(damage) * (range - distance) / range);
            if (damage < minimum)
                damage = minimum;
        }
    }
    // Applied after the minimum, so the minimum grows too: 33 becomes 46.
    if (damage > 0 && strong)
        damage = UtilMath::TruncToShort(damage * kStrongRate);
    return damage;
}
