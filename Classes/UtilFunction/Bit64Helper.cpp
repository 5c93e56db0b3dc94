/*
 * Fills the mask table, shifting a 64-bit one so the high bits survive.
 */
#include "UtilFunction/Bit64Helper.h"

const Bit64Helper Bit64Helper::m_Inst;

Bit64Helper::Bit64Helper()
{
    for (unsigned int i = 0; i < 64; ++i)
        m_ulBits[i] = std::uint64_t{1} << i;
}
