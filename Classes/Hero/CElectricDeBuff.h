// The electric debuff (kind 3).
#pragma once

#include "Hero/CBuff.h"

class CElectricDeBuff : public CBuff
{
public:
    static constexpr EBuffType kType = BUFF_TYPE_ELECTRIC_DEBUFF;
    explicit CElectricDeBuff(std::uint32_t id) : CBuff(id, kType) {}
    // The spark billboard over the target.
    void Setup() { ++m_nSetups; }
    int GetSetupCount() const { return m_nSetups; }

private:
    int m_nSetups = 0;
};
