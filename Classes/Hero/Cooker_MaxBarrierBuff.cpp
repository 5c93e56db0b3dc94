/*
 * Builds the barrier food buff and keeps its two billboards, a burst and an orbit, placed while
 * the buff runs. Create sets the type, the duration from the buff table and the speed rate; Setup
 * then hands both references to the CookerBuff helper to be filled. OnUpdate runs the base step
 * first and moves the billboards only when the helper gives back a model.
 */
#include "Hero/Cooker_MaxBarrierBuff.h"

#include "Hero/CookerBuff.h"
#include "Reference/ReferenceManager.h"

#include <new>

namespace
{
constexpr const char* kOrbitAtlas = "effect22_a8.pvr.ccz";
constexpr pf::Rect2 kOrbitRect{900, 580, 70, 80};
} // namespace

Cooker_MaxBarrierBuff* Cooker_MaxBarrierBuff::Create()
{
    auto* buff = new (std::nothrow) Cooker_MaxBarrierBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_COOKER_MAX_BARRIER;
    buff->m_fRemainTime = ReferenceManager::Buff.GetfBuffDuration(BUFF_TYPE_COOKER_MAX_BARRIER);
    buff->m_fMoveSpeedRate = 1.0f;
    return buff;
}

Cooker_MaxBarrierBuff::~Cooker_MaxBarrierBuff()
{
    // Release drops them too; doing it here covers a buff that is deleted without a Release.
    CookerBuff::Drop(m_pBillEffect, m_pBillOrbit);
}

void Cooker_MaxBarrierBuff::Setup()
{
    CookerBuff::Setup(*this, m_pBillEffect, m_pBillOrbit, kOrbitAtlas, kOrbitRect);
}

void Cooker_MaxBarrierBuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    // Nothing of this buff may be touched once the step has destroyed it.
    if (const pf::SceneNode* model = CookerBuff::Step(*this))
    {
        SetEffectPosition(model);
        RotateAroundTarget();
    }
}

void Cooker_MaxBarrierBuff::SetEffectPosition(const pf::SceneNode* model)
{
    BuffEffect::PlaceTowardCamera(m_pBillEffect.get(), model);
}

void Cooker_MaxBarrierBuff::RotateAroundTarget()
{
    BuffEffect::PlaceOnOrbit(m_pBillOrbit.get());
}

void Cooker_MaxBarrierBuff::Release()
{
    CookerBuff::Drop(m_pBillEffect, m_pBillOrbit);
    CBuff::Release();
}
