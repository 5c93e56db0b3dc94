// The stim pack (kind 2).
#pragma once

#include "Hero/CBuff.h"

class ChooChooStimPackBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_STIM_PACK;
    explicit ChooChooStimPackBuff(std::uint32_t id) : CBuff(id, kType) {}
    // Holding time, effects and sound; the owner pays the HP cost.
    void OnCreatedFromServer() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
};
