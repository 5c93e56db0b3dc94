// A hero's and a user's combat numbers, read from the hero table and the buff manager.
#pragma once

struct UserInfor;

namespace CharStatusCalculator
{

// 1 for a hero outside 1-28; else the table's maximum HP, plus 100 in battle royale. The level is not used.
short GetMaxHP(unsigned char hero, unsigned char level);
// GetMaxHP of the user's hero times the product of the active map buffs' maximum-HP rates, truncated.
short GetMaxHP(const UserInfor& user, unsigned char level);
short GetMaxBarrier(unsigned char hero);
short GetBarrierRecovery(unsigned char hero);
short GetSkillDamage(unsigned char hero);
// Heroes 13, 15, 21 and 27: their first skill argument; 23 its second; 26 its third; 0 otherwise.
short GetSkillObjectMaxHP(unsigned char hero);
// The fall acceleration of the user's hero, from the hero table.
float GetJumpSpeed(const UserInfor& user);
// The reload speed rate of the weapon in hand (1 = normal speed; 1 without a weapon or rate).
float GetReloadSpeedRate(const UserInfor& user);
// The shot delay of the weapon in hand times the buffed and the map-buffed attack-speed factors, in
// seconds; 0 without a weapon.
float GetShootDelay(const UserInfor& user);
// The hero's maximum barrier; the food buff's share comes with the buff rules.
short GetMaxBarrier(const UserInfor& user);
// The barrier starts recovering this long after the last barrier damage, then every tick.
float GetBarrierRecoverStartTime(unsigned char hero);
float GetBarrierRecoverTick(unsigned char hero);
// Seconds a held skill lasts; 0 for heroes whose skill does not hold.
float GetSkillHoldingTime(unsigned char hero);
float GetSkillHoldingTime(const UserInfor& user);

} // namespace CharStatusCalculator
