/*
 * Applies a movement slow whose strength can change over time. Create copies the duration and both
 * rates from the buff table, Setup hangs a mark on the target's model, and OnUpdate advances the
 * base timer, the mark and, with the ramp flag set, the clock that GetMoveSpeedRate reads.
 */
#include "Hero/MushSlowDebuff.h"

#include "Hero/BuffEffect.h"
#include "Reference/ReferenceManager.h"

#include <algorithm>
#include <new>

namespace
{
constexpr float kRampSeconds = 1.0f;
} // namespace

MushSlowDebuff* MushSlowDebuff::Create()
{
    auto* buff = new (std::nothrow) MushSlowDebuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_MUSH_SLOW_DEBUFF;
    buff->m_fRemainTime = ReferenceManager::Buff.GetfBuffDuration(BUFF_TYPE_MUSH_SLOW_DEBUFF);
    buff->m_fMoveSpeedRate = ReferenceManager::Buff.GetfArg1(BUFF_TYPE_MUSH_SLOW_DEBUFF);
    buff->m_fStartRate = ReferenceManager::Buff.GetfArg2(BUFF_TYPE_MUSH_SLOW_DEBUFF);
    return buff;
}

MushSlowDebuff::~MushSlowDebuff()
{
    BuffEffect::Drop(m_pBillEffect);
}

float MushSlowDebuff::GetMoveSpeedRate() const
{
    if (!m_bRamp)
        return m_fMoveSpeedRate;
    // The min holds the rate at its final value once the second is over. Starting at 0.4 and
    // ending at 0.8, half a second gives 0.4 + 0.4 * 0.5 = 0.6. The time serves as the fraction
    // undivided, which fits a ramp of exactly one second.
    return m_fStartRate + (m_fMoveSpeedRate - m_fStartRate) * std::min(m_fRampTime, kRampSeconds);
}

void MushSlowDebuff::Setup(pf::ModelNode* targetModel)
{
    if (m_pScene == nullptr || targetModel == nullptr)
        return;
    BuffEffect::Drop(m_pBillEffect);
    m_pTargetModel = targetModel;
    m_pBillEffect = BuffEffect::AttachSlowMark(targetModel);
}

void MushSlowDebuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    BuffEffect::ShowWhileActive(m_pBillEffect.get(), IsExpired());
    if (m_bRamp)
        m_fRampTime += dt;
}

void MushSlowDebuff::Release()
{
    BuffEffect::Drop(m_pBillEffect);
    CBuff::Release();
}

void MushSlowDebuff::Clear()
{
    CBuff::Clear();
    m_fMoveSpeedRate = 1.0f;
    m_fStartRate = 1.0f;
    m_fRampTime = 0.0f;
    m_bRamp = false;
    m_pTargetModel.reset();
}
