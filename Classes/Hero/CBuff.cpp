/*
 * Holds the state shared by the buff kinds: a countdown, a target list and neutral answers that a
 * kind overrides. Each rate is 1.0 here, which leaves a product unchanged.
 */
#include "Hero/CBuff.h"

#include "Common/UserInfor.h"

#include <algorithm>

CBuff::~CBuff() = default;

bool CBuff::Initialize()
{
    Clear();
    return true;
}

void CBuff::Release()
{
    Clear();
}

void CBuff::Clear()
{
    m_dwBuffId = 0;
    m_dwOwnerUserSeq = 0;
    m_dwCreateValue = 0;
    m_vecTargetUserSeqs.clear();
    m_byTargetKind = 0;
    m_dwTargetId = 0;
    m_bExpired = 0;
    m_pScene = nullptr;
    m_fRemainTime = 0.0f;
}

void CBuff::OnUpdate(float dt)
{
    if (m_bExpired != 0)
        return;
    // With 0.05 s left and dt 0.1 this gives -0.05, and the buff expires on that tick; the
    // remainder is not clamped to 0.
    m_fRemainTime -= dt;
    if (m_fRemainTime <= 0.0f)
        m_bExpired = 1;
}

void CBuff::ApplyBuff(UserInfor* /*user*/) {}

void CBuff::CancelBuff(UserInfor* user)
{
    if (user == nullptr)
        return;
    m_vecTargetUserSeqs.erase(
        std::remove(m_vecTargetUserSeqs.begin(), m_vecTargetUserSeqs.end(), user->uUserSeq),
        m_vecTargetUserSeqs.end());
}

float CBuff::GetMoveSpeedRate() const
{
    return 1.0f;
}

float CBuff::GetAttackSpeedRate(eWeaponDataType /*kind*/) const
{
    return 1.0f;
}

float CBuff::GetMaxHpRate() const
{
    return 1.0f;
}

void CBuff::AddTargetUserSeq(std::uint32_t seq)
{
    // The linear search keeps sequences unique, in order of arrival.
    if (std::find(m_vecTargetUserSeqs.begin(), m_vecTargetUserSeqs.end(), seq) == m_vecTargetUserSeqs.end())
        m_vecTargetUserSeqs.push_back(seq);
}
