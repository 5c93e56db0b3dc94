// The 64 single-bit masks of a 64-bit word, for bit-set tests by bit number.
#pragma once

#include <cstdint>

class Bit64Helper
{
public:
    Bit64Helper();

    // Word i is 1 << i; bit numbers outside 0-63 give 0.
    std::uint64_t operator[](unsigned int i) const { return i < 64 ? m_ulBits[i] : 0; }

    static const Bit64Helper m_Inst;

private:
    std::uint64_t m_ulBits[64];
};
