/*
 * Switches a user's lasting skill, keeping flag, effect and the local player's jumping in step.
 */
#include "Hero/SkillIron.h"

#include "Cloud/CharData.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Scene.h"

namespace Skill
{
namespace Iron
{

void SetActivation(UserInfor& user, bool on)
{
    pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kSkillEffectNode];
    if (!effect)
        return;
    if (UtilChar::IsMy(user))
        Cloud::CharData::SetEnableJump(!on);
    user.bHeroSkill = on;
    // A repeated call stops here, so an effect already showing is not played again.
    if (effect->isVisible() == on)
        return;
    if (on)
        EffectManager::PlayEffect(effect, pf::Float3{});
    else
        EffectManager::StopEffect(effect);
}

bool IsActivated(const UserInfor& user)
{
    return user.bHeroSkill;
}

} // namespace Iron
} // namespace Skill
