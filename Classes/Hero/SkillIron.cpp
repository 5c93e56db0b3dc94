#include "Hero/SkillIron.h"

#include "Common/UserInfor.h"

#include <set>

namespace Skill
{
namespace Iron
{
namespace
{
std::set<unsigned int>& Activated()
{
    static std::set<unsigned int> users;
    return users;
}
} // namespace

void SetActivation(UserInfor& user, bool on)
{
    if (on)
        Activated().insert(user.uUserSeq);
    else
        Activated().erase(user.uUserSeq);
}

bool IsActivated(const UserInfor& user)
{
    return Activated().count(user.uUserSeq) != 0;
}

void Clear()
{
    Activated().clear();
}

} // namespace Iron
} // namespace Skill
