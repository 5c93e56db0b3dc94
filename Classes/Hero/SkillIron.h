// Hero 12's lasting skill: its effect on or off.
#pragma once

struct UserInfor;

namespace Skill
{
namespace Iron
{

// The effect and the local player's jump lock come with the hero's skill; until then only the
// switch is kept per user.
void SetActivation(UserInfor& user, bool on);
bool IsActivated(const UserInfor& user);
// Forgets every switch (battle end).
void Clear();

} // namespace Iron
} // namespace Skill
