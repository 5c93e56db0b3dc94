// A map-wide attack speed buff: one rate from the buff table, held for the whole match.
#pragma once

#include "Hero/CBuff.h"

class MapAttackSpeedBuff : public CBuff
{
public:
    // Null only when the allocation fails; a failed Initialize still returns the object, kind unset.
    static MapAttackSpeedBuff* Create();

    MapAttackSpeedBuff() = default;
    ~MapAttackSpeedBuff() override = default;

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    // A map buff never counts down and never expires by itself.
    void OnUpdate(float /*step*/) override {}
    // The same rate whatever the weapon.
    float GetAttackSpeedRate(eWeaponDataType /*kind*/) const override { return m_fAttackSpeedRate; }

private:
    float m_fAttackSpeedRate = 0.0f;
};
