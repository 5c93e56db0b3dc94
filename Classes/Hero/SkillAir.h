// The air hero's skill (hero 16): what the effects need of it.
#pragma once

namespace Skill
{
namespace Air
{

// Display scale of the skill start effect.
float GetEffectScale();

} // namespace Air
} // namespace Skill
