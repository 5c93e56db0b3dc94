#include "Hero/SkillAir.h"

#include "Common/UserInfor.h"

#include "pf/Model3D.h"

namespace Skill
{
namespace Air
{

float GetEffectScale()
{
    return 0.09f;
}

pf::Float3 GetEffectPosition(const UserInfor& user)
{
    return user.pCharModel->getPosition3D() - pf::Float3{0.0f, kEffectDropHeight, 0.0f};
}

// The jump effect is not shown yet.
void UpdateEffectWhileSkillJumping(UserInfor&) {}

} // namespace Air
} // namespace Skill
