#include "System/InteractionSystem.h"

namespace InteractionSystem
{
namespace
{
std::uint32_t s_uReservedPartyUserSeq = 0;
} // namespace

std::uint32_t GetReservedPartyUserSeq()
{
    return s_uReservedPartyUserSeq;
}

void SetReservedPartyUserSeq(std::uint32_t userSeq)
{
    s_uReservedPartyUserSeq = userSeq;
}

void ClearPartyUserSeq()
{
    s_uReservedPartyUserSeq = 0;
}

} // namespace InteractionSystem
