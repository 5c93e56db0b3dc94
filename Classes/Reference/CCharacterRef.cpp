/*
 * Loads the hero table and serves single fields of a hero's record. Each lookup by hero number
 * passes through Find, which checks the range before asking the table; the getters then turn a
 * null record into a zero value or an empty name. The numeric getters are stamped out by one
 * macro, so they share this behaviour.
 */
#include "Reference/CCharacterRef.h"

#include <cstring>

namespace
{
constexpr int kHeroCount = 28;
}

bool CCharacterRef::Initialize()
{
    return m_Characters.LoadCSV("character.dat");
}

void CCharacterRef::Release()
{
    m_Characters.Clear();
}

// Null for a number outside 1-28 and for a hero without a record.
const StCharacterData* CCharacterRef::Find(std::uint8_t hero) const
{
    // One comparison covers both ends: hero 0 wraps to 255 and is refused, 28 becomes 27 and
    // passes, 29 becomes 28 and is refused. Without the cast back to a byte, 0 would become -1 and
    // pass.
    if (static_cast<std::uint8_t>(hero - 1) > kHeroCount - 1)
        return nullptr;
    return m_Characters.GetData(hero);
}

std::string CCharacterRef::GetCharName(std::uint8_t hero) const
{
    const StCharacterData* r = Find(hero);
    // The length is bounded by the field, so a name that fills it without a terminating zero is
    // still read correctly.
    return r == nullptr ? std::string() : std::string(r->m_szName, strnlen(r->m_szName, sizeof r->m_szName));
}

// Type{} is the zero of the return type. Type should match the field's own type, as a narrower one
// would convert the value silently.
#define HERO_GETTER(Type, Name, field)                                                                       \
    Type CCharacterRef::Name(std::uint8_t hero) const                                                        \
    {                                                                                                        \
        const StCharacterData* r = Find(hero);                                                               \
        return r == nullptr ? Type{} : r->field;                                                             \
    }

HERO_GETTER(std::int32_t, GetPrice, m_nPrice)
HERO_GETTER(std::uint8_t, IsOnSale, m_byOnSale)
HERO_GETTER(std::int32_t, GetMaxHP, m_nMaxHP)
HERO_GETTER(std::int32_t, GetMaxBarrier, m_nMaxBarrier)
HERO_GETTER(std::int32_t, GetBarrierRecovery, m_nBarrierRecovery)
HERO_GETTER(float, GetBarrierTime1, m_fBarrierTime1)
HERO_GETTER(float, GetBarrierTime2, m_fBarrierTime2)
HERO_GETTER(float, GetMoveSpeed, m_fMoveSpeed)
HERO_GETTER(float, GetJumpSpeed, m_fJumpSpeed)
HERO_GETTER(float, GetThrow, m_fThrow)
HERO_GETTER(std::int32_t, GetSkillDamage, m_nSkillDamage)
HERO_GETTER(float, GetSkillCoolTime, m_fSkillCoolTime)
HERO_GETTER(float, GetArg1, m_fArg1)
HERO_GETTER(float, GetArg2, m_fArg2)
HERO_GETTER(float, GetArg3, m_fArg3)
HERO_GETTER(float, GetArg4, m_fArg4)
HERO_GETTER(float, GetArg5, m_fArg5)

#undef HERO_GETTER

StCharacterData* CCharacterRef::AllocChar(std::uint64_t recordSize, std::uint64_t count,
                                          std::uint64_t dataSize)
{
    return m_Characters.Alloc(recordSize, count, dataSize);
}
