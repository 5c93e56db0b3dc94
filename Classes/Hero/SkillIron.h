// Hero 12's lasting skill: its effect on or off.
#pragma once

struct UserInfor;

namespace Skill
{
namespace Iron
{

// Only the switch is kept per user until the hero's skill effect is built.
void SetActivation(UserInfor& user, bool on);
bool IsActivated(const UserInfor& user);

} // namespace Iron
} // namespace Skill
