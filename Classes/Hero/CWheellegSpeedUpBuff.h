// Hero 14's speed buff (kind 1).
#pragma once

#include "Hero/CBuff.h"

class CWheellegSpeedUpBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_WHEELLEG_SPEED_UP;
    explicit CWheellegSpeedUpBuff(std::uint32_t id) : CBuff(id, kType) {}
    // Holding time and the effect in front of the user.
    void Setup() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
};
