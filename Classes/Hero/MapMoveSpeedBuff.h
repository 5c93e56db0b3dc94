// A map-wide move speed buff: one rate from the buff table, held for the whole match.
#pragma once

#include "Hero/CBuff.h"

class MapMoveSpeedBuff : public CBuff
{
public:
    // Null only when the allocation fails; a failed Initialize still returns the object, kind unset.
    static MapMoveSpeedBuff* Create();

    MapMoveSpeedBuff() = default;
    ~MapMoveSpeedBuff() override = default;

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    // A map buff never counts down and never expires by itself.
    void OnUpdate(float /*step*/) override {}
    float GetMoveSpeedRate() const override { return m_fMoveSpeedRate; }

private:
    float m_fMoveSpeedRate = 0.0f;
};
