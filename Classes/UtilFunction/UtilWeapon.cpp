/*
 * Works out what a weapon does at a given charge time and which weapon a user has in hand. The
 * charge level is the common step: ranges and damage rate are both derived from it, and weapons
 * without the charge flag bypass it with a factor of 1. The functions on a user read the current
 * slot, of which only 0 and 1 carry weapon records, and check it before indexing.
 */
#include "UtilFunction/UtilWeapon.h"

#include "Cloud/WeaponData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"

#include <cmath>

namespace UtilWeapon
{
namespace
{

constexpr unsigned char kMeleeWeaponType = 6;
constexpr int kNoShadowModel = 115;

// The user's item number of an item type, or -1 when the record keeps none for it.
int ItemNumberOfType(const UserInfor& u, unsigned char type)
{
    switch (type)
    {
    case 0:
        return u.btWeapon1;
    case 1:
        return u.btWeapon2;
    case 2:
        return u.btCostume[0];
    case 3:
        return u.btCostume[1];
    case 4:
        return u.btCostume[2];
    // Throw items sit between the costume entries, so from type 6 on the costume index is the type
    // minus 3.
    case 5:
        return u.btThrow;
    case 6:
        return u.btCostume[3];
    case 7:
        return u.btCostume[4];
    default:
        return -1;
    }
}

} // namespace

// With a full time of 3, t = 0.9 gives level 0, 1 gives 1, 2 gives 2 and 3 gives 3; a boundary
// belongs to the higher level.
unsigned char GetChargedLevelOfWeapon(const StWeaponData& w, float t)
{
    if (w.m_byChargeWeapon == 0)
        return 0;
    const float full = w.m_fFullChargeTime;
    if (t < full / 3.0f)
        return 0;
    if (t < full * 2.0f / 3.0f)
        return 1;
    if (t < full)
        return 2;
    return 3;
}

void GetCalculatedRangeInfo(float& limitedRangeMin, float& limitedRangeMax, float& attackRangeMin,
                            float& attackRangeMax, float& outRangeDamageRateMin, float& outRangeDamageRateMax,
                            const StWeaponData& w, float t)
{
    float scale = 1.0f;
    // An uncharged shot keeps a quarter of the range and a full charge all of it: at level 1 a
    // range of 40 becomes 20.
    if (w.m_byChargeWeapon != 0)
        scale = static_cast<float>(GetChargedLevelOfWeapon(w, t) + 1) * 0.25f;
    limitedRangeMin = w.m_fLimitedRangeMin * scale;
    limitedRangeMax = w.m_fLimitedRangeMax * scale;
    attackRangeMin = w.m_fAttackRangeMin * scale;
    attackRangeMax = w.m_fAttackRangeMax * scale;
    outRangeDamageRateMin = w.m_fOutRangeDamageRateMin;
    outRangeDamageRateMax = w.m_fOutRangeDamageRateMax;
}

float GetDamageRateByChargedTime(const StWeaponData& w, float t)
{
    if (w.m_byChargeWeapon == 0)
        return 1.0f;
    const unsigned char level = GetChargedLevelOfWeapon(w, t);
    if (level == 0)
        return 1.0f;
    // A base of 1.5 at level 2 gives 2.25.
    return std::pow(w.m_fChargeDamageBase, static_cast<float>(level));
}

bool IsMeleeWeapon(const StWeaponData& w)
{
    return w.m_byWeaponType == kMeleeWeaponType;
}

bool IsNoReloadingWeapon(const StWeaponData& w)
{
    return IsMeleeWeapon(w) || w.m_byChargeWeapon != 0;
}

bool CheckRemainedBullet(const UserInfor& u)
{
    const unsigned char slot = u.btCurWeaponSlot;
    if (slot > 1)
        return false;
    const StWeaponData* w = u.pWeaponData[slot];
    if (w == nullptr)
        return false;
    // Tested before the count, so the shot count and magazine size are ignored for these weapons.
    if (IsNoReloadingWeapon(*w))
        return true;
    // The count is of shots used: with a magazine of 30, a count of 29 leaves one and 30 leaves
    // none.
    return static_cast<int>(u.btShotCount[slot]) < w->m_nMagazine;
}

bool IsValidWeapon(const UserInfor& u, unsigned char type)
{
    const int number = ItemNumberOfType(u, type);
    // An item type without a number in the user record ends here, before the item table is asked.
    if (number < 0)
        return false;
    return ReferenceManager::Item.GetWeaponByNumType(number, type) != nullptr;
}

bool IsShadow(int model)
{
    return model != kNoShadowModel;
}

const StWeaponData* GetEquipped(const UserInfor& u)
{
    const unsigned char slot = u.btCurWeaponSlot;
    // An empty slot yields the default record here, while CheckRemainedBullet answers false for
    // it.
    if (slot > 1 || u.pWeaponData[slot] == nullptr)
        return Cloud::WeaponData::GetDefaultWeaponData();
    return u.pWeaponData[slot];
}

const StWeaponData* GetEquipped(const UserInfor* u)
{
    if (u == nullptr)
        return Cloud::WeaponData::GetDefaultWeaponData();
    return GetEquipped(*u);
}

} // namespace UtilWeapon
