// The food's move-speed buff (kind 6).
#pragma once

#include "Hero/CBuff.h"

class Cooker_MoveSpeedBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_COOKER_MOVE_SPEED;
    explicit Cooker_MoveSpeedBuff(std::uint32_t id) : CBuff(id, kType) {}
    // The effects turning round the user.
    void Setup() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
};
