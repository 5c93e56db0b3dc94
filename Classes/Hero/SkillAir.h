// The air hero's skill (hero 16): what the effects need of it.
#pragma once

#include "pf/Math.h"

struct UserInfor;

namespace Skill
{
namespace Air
{

// Display scale of the skill start effect.
float GetEffectScale();
// How far below the model the skill start and jump effect sits.
constexpr float kEffectDropHeight = 1.0f;
// The user's model position lowered by that height; the user must have a model.
pf::Float3 GetEffectPosition(const UserInfor& user);
// Keeps the jump effect under a user in the skill jump; stops it when falling.
void UpdateEffectWhileSkillJumping(UserInfor& user);

} // namespace Air
} // namespace Skill
