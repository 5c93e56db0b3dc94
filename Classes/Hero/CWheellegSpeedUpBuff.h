// Hero 14's speed-up (type 1): one buff for the owner and every user it covers. Its move-speed rate starts
// high and falls by 0.1 each whole second, never below 1.0.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Visual2D.h"

#include <map>

class CWheellegSpeedUpBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static CWheellegSpeedUpBuff* Create();

    ~CWheellegSpeedUpBuff() override;

    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    // The user leaves the targets and its billboard hides.
    void CancelBuff(UserInfor* user) override;
    float GetMoveSpeedRate() const override { return m_fMoveSpeedRate; }

    // With a scene and a known owner: the owner's holding time and the billboard in front of the owner.
    void Setup();

    pf::Billboard* GetOwnerEffect() const { return m_pBillEffect.get(); }
    // The billboard over another target, or none before its first need.
    pf::Billboard* GetUserEffect(std::uint32_t userSeq) const;

private:
    void UpdateOwnerEffect(const UserInfor& owner);
    void UpdateUserEffect(const UserInfor& user);
    void HideEffects();

    float m_fMoveSpeedRate = 1.0f;
    std::int32_t m_nLastWholeSecond = 0;
    std::int32_t m_nWholeSecond = 0;
    pf::Ref<pf::Billboard> m_pBillEffect;
    std::map<std::uint32_t, pf::Ref<pf::Billboard>> m_mapUserEffect;
};
