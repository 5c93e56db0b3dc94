#include "Hero/SkillAir.h"

namespace Skill
{
namespace Air
{

float GetEffectScale()
{
    return 0.09f;
}

} // namespace Air
} // namespace Skill
