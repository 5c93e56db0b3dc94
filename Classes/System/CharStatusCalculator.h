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
// Heroes 1, 11 and 18 keep a skill range rate in the table (1 for every other hero); their range is 36 times
// it. Other heroes with an area skill keep the range itself; 0 for heroes without one. Callers compare it
// with squared distances.
float GetSkillRangeRate(unsigned char hero);
float GetSkillRange(unsigned char hero);
float GetSkillRange(const UserInfor& user);
// The reload speed rate of the weapon in hand (1 = normal speed; 1 without a weapon or rate).
float GetReloadSpeedRate(const UserInfor& user);
// The shot delay of the weapon in hand, in seconds; the attack-speed buffs come with the buff rules.
float GetShootDelay(const UserInfor& user);

} // namespace CharStatusCalculator
