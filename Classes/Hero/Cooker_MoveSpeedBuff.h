// Hero 24's food speed buff (type 6) on the user who ate it.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Visual2D.h"

class Cooker_MoveSpeedBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static Cooker_MoveSpeedBuff* Create();

    ~Cooker_MoveSpeedBuff() override;

    void Release() override;
    void OnUpdate(float dt) override;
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
