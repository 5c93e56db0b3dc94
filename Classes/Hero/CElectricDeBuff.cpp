#include "Hero/CElectricDeBuff.h"

#include "System/CharStatusCalculator.h"

#include <new>

namespace
{
constexpr unsigned char kHero = 17;
} // namespace

CElectricDeBuff* CElectricDeBuff::Create()
{
    auto* buff = new (std::nothrow) CElectricDeBuff();
    if (buff == nullptr)
        return nullptr;
    buff->Initialize();
    buff->m_eType = BUFF_TYPE_ELECTRIC_DEBUFF;
    buff->m_fRemainTime = CharStatusCalculator::GetSkillHoldingTime(kHero);
    buff->m_fExtraDelay = 0.0f;
    return buff;
}

void CElectricDeBuff::Clear()
{
    CBuff::Clear();
    m_byOwnerTeam = 0;
}
