#include "Hero/SkillIron.h"

#include "Common/UserInfor.h"

namespace Skill
{
namespace Iron
{

void SetActivation(UserInfor& user, bool on)
{
    user.bHeroSkill = on;
}

bool IsActivated(const UserInfor& user)
{
    return user.bHeroSkill;
}

} // namespace Iron
} // namespace Skill
