#include "Hero/SkillAir.h"

#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Map/LayoutConstants.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

namespace Skill
{
namespace Air
{

namespace
{
constexpr unsigned char kAirHero = 16;
constexpr unsigned int kJumpState = 2;

// Going down under its own weight: past the rise and its hang, and carried by no jump spot or skill
// flight.
bool Falling(const UserInfor& user)
{
    return !user.bLaunch && user.fAirTime >= 0.0f && user.fLaunchValue <= 0.0f;
}
} // namespace

float GetEffectScale()
{
    return 0.09f;
}

pf::Float3 GetEffectPosition(const UserInfor& user)
{
    return user.pCharModel->getPosition3D() -
           pf::Float3{0.0f, LayoutConstants::SkillEffect::kAirDropHeight, 0.0f};
}

void UpdateEffectWhileSkillJumping(UserInfor& user)
{
    pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kSkillEffectNode];
    if (user.btChar != kAirHero || !UtilChar::IsInState(user, kJumpState) || !effect || !effect->isVisible())
        return;
    if (Falling(user))
        EffectManager::StopEffect(effect);
    else if (user.pCharModel)
        effect->setPosition3D(GetEffectPosition(user));
}

} // namespace Air
} // namespace Skill
