// The food's maximum-barrier buff (kind 7).
#pragma once

#include "Hero/CBuff.h"

class Cooker_MaxBarrierBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_COOKER_MAX_BARRIER;
    explicit Cooker_MaxBarrierBuff(std::uint32_t id) : CBuff(id, kType) {}
    // The effect over the user.
    void Setup() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
};
