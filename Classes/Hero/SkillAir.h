// The air hero's skill (hero 16): where its jump effect sits and how it follows the jump.
#pragma once

#include "pf/Math.h"

struct UserInfor;

namespace Skill
{
namespace Air
{

// Display scale of the skill start effect.
float GetEffectScale();
// The user's model position lowered by the layout constants' drop height; the user must have a model.
pf::Float3 GetEffectPosition(const UserInfor& user);
// For hero 16 in the jump motion with its effect shown: the effect stops once the user falls by
// itself, else it stays under the user.
void UpdateEffectWhileSkillJumping(UserInfor& user);

} // namespace Air
} // namespace Skill
