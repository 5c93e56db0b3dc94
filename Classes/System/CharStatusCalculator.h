// A hero's and a user's combat numbers, read from the hero table, the weapon rows and the buff manager.
// Which of the table's five free arguments holds a skill value depends on the hero; a hero without that
// value answers 0.
#pragma once

#include "Hero/EBuffType.h"

struct StWeaponData;
struct UserInfor;

namespace CharStatusCalculator
{

// ---- By hero number ----
// 1 for a hero outside 1-28; else the table's maximum HP, plus 100 in battle royale. The level is not used.
short GetMaxHP(unsigned char hero, unsigned char level);
short GetMaxBarrier(unsigned char hero);
short GetBarrierRecovery(unsigned char hero);
float GetMoveSpeed(unsigned char hero);
float GetJumpSpeed(unsigned char hero);
float GetThrowSpeed(unsigned char hero);
short GetSkillDamage(unsigned char hero);
short GetSkillMinDamage(unsigned char hero);
float GetSkillInvokeTime(unsigned char hero);
// Hero 18 takes its first argument while its continuous skill after a kill is on.
float GetSkillCoolTime(unsigned char hero);
float GetBarrierRecoverStartTime(unsigned char hero);
float GetBarrierRecoverTick(unsigned char hero);
float GetSkillHoldingTime(unsigned char hero);
// In the tutorial 1.4 for hero 1 and 0 for every other hero.
float GetSkillMoveSpeedRate(unsigned char hero);
// Heroes 1, 11 and 18 keep a range rate (range = rate x 36); 1 for the others.
float GetSkillRangeRate(unsigned char hero);
float GetSkillRange(unsigned char hero);
// Heroes 13, 15, 21 and 27: their first skill argument; 23 its second; 26 its third; 0 otherwise.
short GetSkillObjectMaxHP(unsigned char hero);
float GetSkillObjectDetectRange(unsigned char hero);
float GetSkillObjectAttackRange(unsigned char hero);

// ---- By user (its hero number) ----
// GetMaxHP of the user's hero times the product of the active map buffs' maximum-HP rates, truncated.
short GetMaxHP(const UserInfor& user, unsigned char level);
// The hero's maximum, raised by the food barrier while the user carries that buff.
short GetMaxBarrier(const UserInfor& user);
short GetBarrierRecovery(const UserInfor& user);
float GetJumpSpeed(const UserInfor& user);
short GetSkillDamage(const UserInfor& user);
short GetSkillMinDamage(const UserInfor& user);
float GetSkillInvokeTime(const UserInfor& user);
float GetSkillCoolTime(const UserInfor& user);
float GetSkillHoldingTime(const UserInfor& user);
float GetSkillRange(const UserInfor& user);
float GetSkillObjectAttackRange(const UserInfor& user);
// Hero 13's fourth argument, else 0.
float GetSkillObjectShootDelayTime(const UserInfor& user);
// The step-free move speed of the user (units per second) with weapon, skill, buffs and mode; in the freeze
// mode it also shows or hides the user's last-one marker.
float GetMoveSpeed(UserInfor& user);
// The shot delay of the weapon in hand, in seconds, times the attack-speed buff products.
float GetShootDelay(const UserInfor& user);
// The reload speed rate of the weapon in hand (a divisor: 1 without a weapon or a positive rate).
float GetReloadSpeedRate(const UserInfor& user);
float GetAimSpreadMoving(const UserInfor& user);
float GetAimSpreadShooting(const UserInfor& user);
float GetHeadShotDamageRate(const UserInfor& user);
float GetBodyShotDamageRate(const UserInfor& user);
unsigned char GetShotGunBullet(const UserInfor& user);
// 1 unless a cloaked hero 8 swings a melee weapon, hero 4 uses its skill with a kind-2 weapon, or hero 16
// fires a kind-2 weapon within 2.5 s of its skill's start.
float GetSkillAdditionalDamageRate(const UserInfor& user);
float GetMagoHealDelayTime(const UserInfor& user);
float GetBuffHoldingTime(const UserInfor& user, EBuffType type);
float GetCookerBuffWeight(const UserInfor& user);

// ---- By user and weapon row: the row's values unchanged ----
float GetAttackRangeMin(const UserInfor& user, const StWeaponData& weapon);
float GetAttackRangeMax(const UserInfor& user, const StWeaponData& weapon);
float GetLimitedRangeMin(const UserInfor& user, const StWeaponData& weapon);
float GetLimitedRangeMax(const UserInfor& user, const StWeaponData& weapon);
float GetOutRangeDamageRateMin(const UserInfor& user, const StWeaponData& weapon);
float GetOutRangeDamageRateMax(const UserInfor& user, const StWeaponData& weapon);

} // namespace CharStatusCalculator
