#include "System/CharStatusCalculator.h"

#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilMath.h"

// Table values are 32-bit; the game keeps them as 16-bit, so out-of-range values saturate instead of
// wrapping.
namespace CharStatusCalculator
{

short GetMaxHP(unsigned char hero, unsigned char /*level*/)
{
    if (hero < 1 || hero > 28)
        return 1;
    int hp = ReferenceManager::Character.GetMaxHP(hero);
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
        hp += 100;
    return UtilMath::TruncToShort(hp);
}

short GetMaxHP(const UserInfor& user, unsigned char level)
{
    const float rate = CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcMapBuffedMaxHp() : 1.0f;
    return UtilMath::TruncToShort(static_cast<float>(GetMaxHP(user.btChar, level)) * rate);
}

short GetMaxBarrier(unsigned char hero)
{
    return UtilMath::TruncToShort(ReferenceManager::Character.GetMaxBarrier(hero));
}

short GetBarrierRecovery(unsigned char hero)
{
    return UtilMath::TruncToShort(ReferenceManager::Character.GetBarrierRecovery(hero));
}

short GetSkillDamage(unsigned char hero)
{
    return UtilMath::TruncToShort(ReferenceManager::Character.GetSkillDamage(hero));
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
        return UtilMath::TruncToShort(table.GetArg1(hero));
    case 23:
        return UtilMath::TruncToShort(table.GetArg2(hero));
    case 26:
        return UtilMath::TruncToShort(table.GetArg3(hero));
    default:
        return 0;
    }
}

float GetSkillRangeRate(unsigned char hero)
{
    const CCharacterRef& table = ReferenceManager::Character;
    switch (hero)
    {
    case 1:
        return table.GetArg3(hero);
    case 11:
        return table.GetArg1(hero);
    case 18:
        return table.GetArg2(hero);
    default:
        return 1.0f;
    }
}

float GetSkillRange(unsigned char hero)
{
    const CCharacterRef& table = ReferenceManager::Character;
    switch (hero)
    {
    case 1:
    case 11:
    case 18:
        return GetSkillRangeRate(hero) * 36.0f;
    case 3:
    case 7:
    case 9:
    case 10:
    case 25:
    case 26:
        return table.GetArg1(hero);
    case 23:
        return table.GetArg4(hero);
    case 24:
        return table.GetArg2(hero);
    default:
        return 0.0f;
    }
}

float GetSkillRange(const UserInfor& user)
{
    return GetSkillRange(user.btChar);
}

float GetReloadSpeedRate(const UserInfor& user)
{
    const StWeaponData* weapon = user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
    return weapon && weapon->m_fReloadSpeedRate > 0.0f ? weapon->m_fReloadSpeedRate : 1.0f;
}

float GetShootDelay(const UserInfor& user)
{
    const StWeaponData* weapon = user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
    return weapon ? weapon->m_fShootDelay : 0.0f;
}

} // namespace CharStatusCalculator
