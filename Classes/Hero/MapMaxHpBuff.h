// A map-wide maximum health buff: one rate from the buff table, held for the whole match.
#pragma once

#include "Hero/CBuff.h"

class MapMaxHpBuff : public CBuff
{
public:
    // Null only when the allocation fails; a failed Initialize still returns the object, kind unset.
    static MapMaxHpBuff* Create();

    MapMaxHpBuff() = default;
    ~MapMaxHpBuff() override = default;

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    // A map buff never counts down and never expires by itself.
    void OnUpdate(float /*step*/) override {}
    float GetMaxHpRate() const override { return m_fMaxHpRate; }

private:
    float m_fMaxHpRate = 0.0f;
};
