// The local player's skill: its cool time from the hero table and the charges of the one hero whose
// skill holds several.
#pragma once

namespace Skill
{
// The local player's cool time in seconds; the largest float without a local player.
float GetMySkillCoolTime();
// No charges held.
void ResetSkillData();
bool IsSkillManyTimes(unsigned char hero);
// 1 for every hero but the many-times one.
unsigned char GetMaxSkillCount(unsigned char hero);
unsigned char GetCurSkillCount();
// One more while below the hero's maximum.
void IncreaseSkillCount(unsigned char hero);
// One less while above 0.
void DecreaseSkillCount();

namespace Mush
{
unsigned char GetMaxCount();
} // namespace Mush
} // namespace Skill
