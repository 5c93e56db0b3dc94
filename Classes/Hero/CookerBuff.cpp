/*
 * Finds the target of a food buff anew through the user manager on each call and keeps the two
 * pictures in references owned by the caller. Nothing is stored here between calls.
 */
#include "Hero/CookerBuff.h"

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemPacketSend.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

namespace CookerBuff
{

namespace
{
constexpr unsigned int kStateDead = 16;

UserInfor* Target(const CBuff& buff)
{
    UserInfoManager* users = Manager::User();
    return users != nullptr ? users->GetUserByUserSeq(buff.GetTargetId()) : nullptr;
}
} // namespace

void Setup(const CBuff& buff, pf::Ref<pf::Billboard>& burst, pf::Ref<pf::Billboard>& orbit, const char* file,
           const pf::Rect2& rect)
{
    const UserInfor* target = Target(buff);
    if (buff.GetGameScene() == nullptr || target == nullptr || target->pCharModel == nullptr)
        return;
    // Taken off first, so that a second Setup for the same buff does not leave two pairs of
    // pictures on the model.
    Drop(burst, orbit);
    burst = BuffEffect::AttachCookBurst(target->pCharModel);
    orbit = BuffEffect::AttachCookOrbit(target->pCharModel, file, rect);
}

const pf::SceneNode* Step(CBuff& buff)
{
    const UserInfor* target = Target(buff);
    if (target == nullptr)
    {
        if (CBuffManager::m_pThis != nullptr)
            CBuffManager::m_pThis->DestroyBuff(&buff);
        return nullptr;
    }
    // The buff is not destroyed here. It stays until the server answers, and the request goes out
    // again on each step while the target is dead.
    if (UtilChar::IsInState(*target, kStateDead))
    {
        // Only the eater's own client speaks for it.
        if (UtilChar::IsMy(*target))
            SystemPacketSend::SendDestroyBuff(*target, static_cast<unsigned int>(buff.GetBuffType()));
        return nullptr;
    }
    return target->pCharModel;
}

void Drop(pf::Ref<pf::Billboard>& burst, pf::Ref<pf::Billboard>& orbit)
{
    BuffEffect::Drop(burst);
    BuffEffect::Drop(orbit);
}

} // namespace CookerBuff
