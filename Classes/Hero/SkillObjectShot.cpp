/*
 * Picks the user that a skill object's shot strikes, by testing a ray against each candidate's
 * shield or model box. The caller's best distance shrinks with every hit, so later users must be
 * strictly nearer to win.
 */
#include "Hero/SkillObjectShot.h"

#include "Battle/GameScene.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Model3D.h"

namespace SkillObjectShot
{
namespace
{
constexpr unsigned int kMotionSkill = 256;
constexpr unsigned char kShieldHero = 6;
} // namespace

bool IsCandidate(GameScene& scene, UserInfor* me, UserInfor& user)
{
    // Zero health still passes; only negative health is refused.
    return user.pCharModel != nullptr && user.sHP >= 0 && scene.CanAtkWithoutVisible(me, &user);
}

UserInfor* NearestUserOnRay(GameScene& scene, UserInfor* me, UserInfoManager& users, const pf::Ray3& ray,
                            float& best, bool& onShield)
{
    UserInfor* hit = nullptr;
    onShield = false;
    users.ForEach(
        [&](UserInfor& user)
        {
            if (!IsCandidate(scene, me, user))
                return;
            if (user.btChar == kShieldHero && (user.uState & kMotionSkill) != 0)
            {
                pf::OBox3 shield;
                float d = best;
                if (UtilCollision::GetCurrentOBBInChar(
                        shield, user.pCharModel, user.obbHitBox[UtilCollision::HIT_BOX_SHIELD],
                        UtilCollision::kBoneLeftForearm, UtilCollision::kTagShieldBox) &&
                    ray.HitOBox(shield, d) && d < best)
                {
                    best = d;
                    hit = &user;
                    onShield = true;
                    // A struck shield settles this user, so the body box is not tried even if it
                    // is nearer. When the shield is missed or its box cannot be built, the body
                    // test below still runs.
                    return;
                }
            }
            float d = best;
            if (ray.HitBox(user.pCharModel->getWorldBox(), d) && d < best)
            {
                best = d;
                hit = &user;
                // Clears the mark left by a farther user's shield.
                onShield = false;
            }
        });
    return hit;
}

} // namespace SkillObjectShot
