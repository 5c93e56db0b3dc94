#include "Mode/EscortMode.h"

namespace Mode
{

short m_sSnailHP[2] = {kSnailFullHP, kSnailFullHP};

unsigned short Escort::GetSnailHp(unsigned char snail) const
{
    return snail < 2 ? static_cast<unsigned short>(m_sSnailHP[snail]) : 0;
}

void Escort::SetSnailHp(unsigned char snail, short hp)
{
    if (snail < 2)
        m_sSnailHP[snail] = hp;
}

} // namespace Mode
