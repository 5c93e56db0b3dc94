#include "Hero/SkillAimed.h"

// The aimed skills have no effect yet.
namespace Skill
{
namespace Medic
{
void CheckAndThenOn(const pf::Ray3&, pf::ViewCamera*, GameScene&) {}
void CheckAndThenOn(unsigned char, float, GameScene&, bool) {}
} // namespace Medic
namespace Hook
{
void CheckAndThenOn(unsigned char, float, GameScene&) {}
} // namespace Hook
namespace Electric
{
void CheckAndThenOn(unsigned char, float, GameScene&) {}
} // namespace Electric
namespace Swiny
{
void CheckAndThenOn(unsigned char, float, GameScene&, bool) {}
} // namespace Swiny
} // namespace Skill
