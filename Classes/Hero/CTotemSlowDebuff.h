// Hero 20's totem slow (type 4) on a target user.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

class CTotemSlowDebuff : public CBuff
{
public:
    // Null when the allocation fails.
    static CTotemSlowDebuff* Create();

    ~CTotemSlowDebuff() override;

    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    float GetMoveSpeedRate() const override { return m_fMoveSpeedRate; }

    // With a scene: the mark over the target's model.
    void Setup(pf::ModelNode* targetModel);

    pf::Billboard* GetMark() const { return m_pBillEffect.get(); }
    pf::ModelNode* GetTargetModel() const { return m_pTargetModel.get(); }

private:
    float m_fMoveSpeedRate = 1.0f;
    pf::Ref<pf::Billboard> m_pBillEffect;
    pf::Ref<pf::ModelNode> m_pTargetModel;
};
