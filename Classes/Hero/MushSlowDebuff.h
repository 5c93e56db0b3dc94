// Hero 26's mushroom slow (type 8) on a target user. With the ramp flag (the user who set the mushroom
// off) the rate moves from the table's second argument to its first over one second.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

class MushSlowDebuff : public CBuff
{
public:
    // Null when the allocation fails.
    static MushSlowDebuff* Create();

    ~MushSlowDebuff() override;

    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    float GetMoveSpeedRate() const override;

    // With a scene: the mark over the target's model.
    void Setup(pf::ModelNode* targetModel);

    bool GetRamp() const { return m_bRamp; }
    void SetRamp(bool ramp) { m_bRamp = ramp; }
    float GetRampTime() const { return m_fRampTime; }
    pf::Billboard* GetMark() const { return m_pBillEffect.get(); }
    pf::ModelNode* GetTargetModel() const { return m_pTargetModel.get(); }

private:
    float m_fMoveSpeedRate = 1.0f;
    float m_fStartRate = 1.0f;
    float m_fRampTime = 0.0f;
    bool m_bRamp = false;
    pf::Ref<pf::Billboard> m_pBillEffect;
    pf::Ref<pf::ModelNode> m_pTargetModel;
};
