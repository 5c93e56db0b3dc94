/*
 * Builds the speed food buff, whose rate comes from the buff table, and keeps its burst and orbit
 * billboards placed while it runs. Setup has the CookerBuff helper fill both references, and
 * OnUpdate moves them after the base step, as long as the helper returns a model.
 */
#include "Hero/Cooker_MoveSpeedBuff.h"

#include "Hero/CookerBuff.h"
#include "Reference/ReferenceManager.h"

#include <new>

namespace
{
constexpr const char* kOrbitAtlas = "effect8_a4.pvr.ccz";
constexpr pf::Rect2 kOrbitRect{750, 310, 55, 55};
} // namespace

Cooker_MoveSpeedBuff* Cooker_MoveSpeedBuff::Create()
{
    auto* buff = new (std::nothrow) Cooker_MoveSpeedBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_COOKER_MOVE_SPEED;
    buff->m_fRemainTime = ReferenceManager::Buff.GetfBuffDuration(BUFF_TYPE_COOKER_MOVE_SPEED);
    // Argument 1 is used as the rate itself and read once, so a running buff keeps the value it
    // started with.
    buff->m_fMoveSpeedRate = ReferenceManager::Buff.GetfArg1(BUFF_TYPE_COOKER_MOVE_SPEED);
    return buff;
}

Cooker_MoveSpeedBuff::~Cooker_MoveSpeedBuff()
{
    // Release drops them too; this covers a buff deleted without it.
    CookerBuff::Drop(m_pBillEffect, m_pBillOrbit);
}

void Cooker_MoveSpeedBuff::Setup()
{
    CookerBuff::Setup(*this, m_pBillEffect, m_pBillOrbit, kOrbitAtlas, kOrbitRect);
}

void Cooker_MoveSpeedBuff::OnUpdate(float dt)
{
    CBuff::OnUpdate(dt);
    // Nothing of this buff may be touched once the step has destroyed it.
    if (const pf::SceneNode* model = CookerBuff::Step(*this))
    {
        SetEffectPosition(model);
        RotateAroundTarget();
    }
}

void Cooker_MoveSpeedBuff::SetEffectPosition(const pf::SceneNode* model)
{
    BuffEffect::PlaceTowardCamera(m_pBillEffect.get(), model);
}

void Cooker_MoveSpeedBuff::RotateAroundTarget()
{
    BuffEffect::PlaceOnOrbit(m_pBillOrbit.get());
}

void Cooker_MoveSpeedBuff::Release()
{
    CookerBuff::Drop(m_pBillEffect, m_pBillOrbit);
    CBuff::Release();
}
