// Hero 22's stim pack (type 2), a self buff: faster movement and shots by weapon kind for a price in
// health, with a pad under the owner while it lasts.
#pragma once

#include "Hero/CBuff.h"

#include <cstdint>
#include <string>

class ChooChooStimPackBuff : public CBuff
{
public:
    // Null when the allocation fails.
    static ChooChooStimPackBuff* Create();

    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    float GetMoveSpeedRate() const override { return m_fMoveSpeedRate; }
    // Kind 2 and kind 6 have their own rates, other kinds up to 7 share one, kinds above 7 get 1.0.
    float GetAttackSpeedRate(eWeaponDataType kind) const override;

    // With a scene and a known owner: the holding time, the pad, the owner's id, a pull broken off; for a
    // user of this client the sound, the screen flash, faster bullet animations and the health price.
    void OnCreatedFromServer();
    // The bullet animations of both slots at the stim rates (true) or at the normal rate (false).
    void ChangeBulletAnimationDelay(bool stimmed);
    void CreateAndPlayStartEffect();
    void CreateAndPlayPadEffect();
    void CreateAndPlayEndEffect();

    float GetHpCost() const { return m_fHpCost; }
    std::uint64_t GetStartEffectId() const { return m_qwStartEffectId; }
    std::uint64_t GetPadEffectId() const { return m_qwPadEffectId; }
    std::uint64_t GetEndEffectId() const { return m_qwEndEffectId; }

private:
    // The owner's record, looked up again so that a user who left is never touched.
    UserInfor* Owner();

    float m_fHpCost = 0.0f;
    float m_fMoveSpeedRate = 0.0f;
    float m_fAttackRateKind6 = 0.0f;
    float m_fAttackRateOther = 0.0f;
    float m_fAttackRateKind2 = 0.0f;
    std::uint64_t m_qwStartEffectId = 0;
    std::uint64_t m_qwPadEffectId = 0;
    std::uint64_t m_qwEndEffectId = 0;
    UserInfor* m_pOwner = nullptr;
    std::string m_szSound = "skill22.ogg";
};
