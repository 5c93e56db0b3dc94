// Hero 12's lasting skill: its effect on or off.
#pragma once

struct UserInfor;

namespace Skill
{
namespace Iron
{

// Only for a user with its skill effect: the lasting flag, the effect shown or stopped to match, and
// for the local player no jumping while it is on.
void SetActivation(UserInfor& user, bool on);
bool IsActivated(const UserInfor& user);

} // namespace Iron
} // namespace Skill
