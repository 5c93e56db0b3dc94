// Hero 24's food barrier buff (type 7) on the user who ate it: the combat values raise its maximum barrier.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Visual2D.h"

class Cooker_MaxBarrierBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static Cooker_MaxBarrierBuff* Create();

    ~Cooker_MaxBarrierBuff() override;

    void Release() override;
    void OnUpdate(float dt) override;
    // Fixed at 1.0: the barrier comes through the combat values.
    float GetMoveSpeedRate() const override { return m_fMoveSpeedRate; }

    // With a scene and a target with a model: the burst and the orbit on the target's model.
    void Setup();
    void SetEffectPosition(const pf::SceneNode* model);
    void RotateAroundTarget();

    pf::Billboard* GetBurst() const { return m_pBillEffect.get(); }
    pf::Billboard* GetOrbit() const { return m_pBillOrbit.get(); }

private:
    float m_fMoveSpeedRate = 1.0f;
    pf::Ref<pf::Billboard> m_pBillEffect;
    pf::Ref<pf::Billboard> m_pBillOrbit;
};
