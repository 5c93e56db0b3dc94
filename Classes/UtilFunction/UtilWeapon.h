// Charge levels, ranges and damage of charge weapons, and the weapon a user holds.
#pragma once

struct StWeaponData;
struct UserInfor;

namespace UtilWeapon
{

// 0-3 by thirds of the full-charge time; 0 for a weapon without the charge flag.
unsigned char GetChargedLevelOfWeapon(const StWeaponData& w, float t);
// The four ranges scaled by the charge ((level + 1) / 4, or 1 without the charge flag), then
// the two out-range damage rates as they stand.
void GetCalculatedRangeInfo(float& limitedRangeMin, float& limitedRangeMax, float& attackRangeMin,
                            float& attackRangeMax, float& outRangeDamageRateMin, float& outRangeDamageRateMax,
                            const StWeaponData& w, float t);
// The charge damage base raised to the charge level; 1 without a charge.
float GetDamageRateByChargedTime(const StWeaponData& w, float t);
bool IsMeleeWeapon(const StWeaponData& w);
// Melee and charge weapons never reload.
bool IsNoReloadingWeapon(const StWeaponData& w);
// The weapon in hand still has a shot.
bool CheckRemainedBullet(const UserInfor& u);
// The item table holds a weapon for the user's item number of that item type.
bool IsValidWeapon(const UserInfor& u, unsigned char type);
// Every weapon model but 115 casts a shadow.
bool IsShadow(int model);
// The weapon record of the current slot; the default record when none is in hand. Never null.
const StWeaponData* GetEquipped(const UserInfor& u);
const StWeaponData* GetEquipped(const UserInfor* u);

} // namespace UtilWeapon
