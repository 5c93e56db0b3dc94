// The teleport of hero 19's second press to where its carrot flew.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/SwinyCarrot.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Model3D.h"

namespace
{
// The slot of uPlacedObjectId that holds the carrot (kinds 1, 3, 4, 6, 8, 9, 10 in that order).
constexpr int kPlacedCarrot = 2;

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}
} // namespace

// Moves the user to the carrot's target if it offers one, and uses the carrot up either way.
void GameScene::UpdateSwinySkill(UserInfor* user)
{
    if (user == nullptr || CEntityObjectMgr::m_pThis == nullptr)
        return;
    CEntityObjectMgr& registry = *CEntityObjectMgr::m_pThis;
    CEntityObject* object = registry.FindEntityObject(user->uPlacedObjectId[kPlacedCarrot]);
    // The type check is what makes the static_cast below valid.
    if (object == nullptr || object->GetType() != ENTITY_OBJECT_SWINY_CARROT)
        return;
    auto* carrot = static_cast<SwinyCarrot*>(object);
    const bool range = Mode::SingleTraining::IsIn(this);
    // Teleport or not, the carrot is used up.
    auto removeCarrot = [this, range, &registry, carrot]
    {
        // Single training resets the cooldown and destroys the carrot locally; elsewhere the
        // carrot sends its own removal.
        if (range)
        {
            ResetCoolTime(true);
            registry.DestroyEntityObject(carrot);
        }
        else
            carrot->SendDestroyEntityObject();
    };

    pf::Float3 target;
    if (!carrot->GetTeleportPos(target))
    {
        removeCarrot();
        return;
    }
    // Kept before the position is overwritten, since the packet and the second effect need the
    // starting point.
    const pf::Float3 origin = user->vPosition;
    user->vPosition = target;
    if (user->pCharModel)
        user->pCharModel->setPosition3D(target);
    // Ends a running pull, so that its leftover velocity does not drag the user away from the
    // target.
    if (!IsZero(user->vPushVelocity))
    {
        user->vPushVelocity = pf::Float3{};
        if (pf::SceneNode* pull = user->pSkillEffectNode[UserInfor::kPullEffectNode])
            pull->setVisible(false);
    }
    // Sent after the move, so the user already holds the new position and origin supplies the old
    // one.
    if (!range)
        SystemPacketSend::SkillSwiny(*user, origin);
    removeCarrot();
    UtilEffect::Skill::ShowEffect(*user, target);
    UtilEffect::Skill::ShowEffect(*user, origin);
}
