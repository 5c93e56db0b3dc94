#include "System/CharStatusCalculator.h"

#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Reference/ReferenceManager.h"

#include <limits>

namespace
{

// Table values are 32-bit; the game keeps them as 16-bit, so out-of-range values saturate instead of
// wrapping.
short ToShort(double v)
{
    if (!(v > std::numeric_limits<short>::min()))
        return std::numeric_limits<short>::min();
    if (v > std::numeric_limits<short>::max())
        return std::numeric_limits<short>::max();
    return static_cast<short>(v);
}

} // namespace

namespace CharStatusCalculator
{

short GetMaxHP(unsigned char hero, unsigned char /*level*/)
{
    if (hero < 1 || hero > 28)
        return 1;
    int hp = ReferenceManager::Character.GetMaxHP(hero);
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
        hp += 100;
    return ToShort(hp);
}

short GetMaxHP(const UserInfor& user, unsigned char level)
{
    const float rate = CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcMapBuffedMaxHp() : 1.0f;
    return ToShort(static_cast<float>(GetMaxHP(user.btChar, level)) * rate);
}

short GetMaxBarrier(unsigned char hero)
{
    return ToShort(ReferenceManager::Character.GetMaxBarrier(hero));
}

short GetBarrierRecovery(unsigned char hero)
{
    return ToShort(ReferenceManager::Character.GetBarrierRecovery(hero));
}

short GetSkillDamage(unsigned char hero)
{
    return ToShort(ReferenceManager::Character.GetSkillDamage(hero));
}

short GetSkillObjectMaxHP(unsigned char hero)
{
    const CCharacterRef& table = ReferenceManager::Character;
    switch (hero)
    {
    case 13:
    case 15:
    case 21:
    case 27:
        return ToShort(table.GetArg1(hero));
    case 23:
        return ToShort(table.GetArg2(hero));
    case 26:
        return ToShort(table.GetArg3(hero));
    default:
        return 0;
    }
}

} // namespace CharStatusCalculator
