/*
 * Keeps a timed slow on one user: Create reads the duration and speed rate from hero 20's
 * reference data, Setup hangs the mark on the target's model, and OnUpdate shows or hides it by
 * whether the time has run out.
 */
#include "Hero/CTotemSlowDebuff.h"

#include "Hero/BuffEffect.h"
#include "Reference/ReferenceManager.h"

#include <new>

namespace
{
constexpr unsigned char kHero = 20;
} // namespace

CTotemSlowDebuff* CTotemSlowDebuff::Create()
{
    auto* buff = new (std::nothrow) CTotemSlowDebuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_TOTEM_SLOW_DEBUFF;
    // Filled in after Initialize, so that it cannot overwrite them.
    buff->m_fRemainTime = ReferenceManager::Character.GetArg3(kHero);
    buff->m_fMoveSpeedRate = ReferenceManager::Character.GetArg4(kHero);
    return buff;
}

CTotemSlowDebuff::~CTotemSlowDebuff()
{
    BuffEffect::Drop(m_pBillEffect);
}

void CTotemSlowDebuff::Setup(pf::ModelNode* targetModel)
{
    if (m_pScene == nullptr || targetModel == nullptr)
        return;
    // The old mark goes first, so a repeated Setup leaves just one.
    BuffEffect::Drop(m_pBillEffect);
    m_pTargetModel = targetModel;
    m_pBillEffect = BuffEffect::AttachSlowMark(targetModel);
}

void CTotemSlowDebuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    BuffEffect::ShowWhileActive(m_pBillEffect.get(), IsExpired());
}

void CTotemSlowDebuff::Release()
{
    BuffEffect::Drop(m_pBillEffect);
    CBuff::Release();
}

void CTotemSlowDebuff::Clear()
{
    CBuff::Clear();
    m_fMoveSpeedRate = 1.0f;
    m_pTargetModel.reset();
}
