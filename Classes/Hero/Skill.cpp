/*
 * Holds one shared charge count for the local player and looks up the cool time; the count moves
 * by one between 0 and the maximum of the hero passed in, 3 for hero 26 and 1 for others.
 */
#include "Hero/Skill.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/CharStatusCalculator.h"

#include <cfloat>

namespace Skill
{
namespace
{
constexpr unsigned char kHeroMush = 26;
unsigned char skillCount = 0;
} // namespace

float GetMySkillCoolTime()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr ? CharStatusCalculator::GetSkillCoolTime(*me) : FLT_MAX;
}

void ResetSkillData()
{
    skillCount = 0;
}

bool IsSkillManyTimes(unsigned char hero)
{
    return hero == kHeroMush;
}

unsigned char GetMaxSkillCount(unsigned char hero)
{
    return IsSkillManyTimes(hero) ? Mush::GetMaxCount() : 1;
}

unsigned char GetCurSkillCount()
{
    return skillCount;
}

void IncreaseSkillCount(unsigned char hero)
{
    // The limit is tested before the step, so a fourth charge for hero 26 is ignored.
    if (skillCount < GetMaxSkillCount(hero))
        ++skillCount;
}

void DecreaseSkillCount()
{
    if (skillCount > 0)
        --skillCount;
}

namespace Mush
{
unsigned char GetMaxCount()
{
    return 3;
}
} // namespace Mush
} // namespace Skill
