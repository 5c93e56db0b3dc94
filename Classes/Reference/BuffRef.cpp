/*
 * Loads the buff table and answers lookups by buff id. The value getters share Find and turn a
 * missing record into 0.0, so a caller cannot tell an absent buff from one whose value is 0.
 */
#include "Reference/BuffRef.h"

bool BuffRef::Initialize()
{
    return m_Buffs.LoadCSV("buff.dat");
}

void BuffRef::Release()
{
    m_Buffs.Clear();
}

const StBuffData* BuffRef::Find(std::uint32_t buffId) const
{
    // The table is keyed by signed numbers, hence the cast.
    return m_Buffs.GetData(static_cast<std::int32_t>(buffId));
}

float BuffRef::GetfBuffDuration(std::uint32_t buffId) const
{
    const StBuffData* r = Find(buffId);
    return r == nullptr ? 0.0f : r->m_fDuration;
}

float BuffRef::GetfArg1(std::uint32_t buffId) const
{
    const StBuffData* r = Find(buffId);
    return r == nullptr ? 0.0f : r->m_fArg1;
}

float BuffRef::GetfArg2(std::uint32_t buffId) const
{
    const StBuffData* r = Find(buffId);
    return r == nullptr ? 0.0f : r->m_fArg2;
}

StBuffData* BuffRef::AllocBuffData(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
{
    return m_Buffs.Alloc(recordSize, count, dataSize);
}
