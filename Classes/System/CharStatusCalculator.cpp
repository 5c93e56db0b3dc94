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

float GetJumpSpeed(const UserInfor& user)
{
    return ReferenceManager::Character.GetJumpSpeed(user.btChar);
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

float GetReloadSpeedRate(const UserInfor& user)
{
    const StWeaponData* weapon = user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
    return weapon && weapon->m_fReloadSpeedRate > 0.0f ? weapon->m_fReloadSpeedRate : 1.0f;
}

float GetShootDelay(const UserInfor& user)
{
    const StWeaponData* weapon = user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
    if (!weapon)
        return 0.0f;
    const CBuffManager* buffs = CBuffManager::m_pThis;
    return buffs ? weapon->m_fShootDelay * buffs->CalcBuffedAttackSpeed(user) *
                       buffs->CalcMapBuffedAttackSpeed(user)
                 : weapon->m_fShootDelay;
}

short GetMaxBarrier(const UserInfor& user)
{
    return GetMaxBarrier(user.btChar);
}

float GetBarrierRecoverStartTime(unsigned char hero)
{
    return ReferenceManager::Character.GetBarrierTime1(hero);
}

float GetBarrierRecoverTick(unsigned char hero)
{
    return ReferenceManager::Character.GetBarrierTime2(hero);
}

float GetSkillHoldingTime(unsigned char hero)
{
    const CCharacterRef& table = ReferenceManager::Character;
    switch (hero)
    {
    case 6:
    case 12:
    case 17:
    case 19:
    case 20:
    case 22:
    case 23:
    case 24:
        return table.GetArg1(hero);
    case 4:
    case 8:
    case 14:
    case 15:
    case 26:
        return table.GetArg2(hero);
    case 1:
        return table.GetArg4(hero);
    case 27:
        return table.GetArg5(hero);
    default:
        return 0.0f;
    }
}

float GetSkillHoldingTime(const UserInfor& user)
{
    return GetSkillHoldingTime(user.btChar);
}

} // namespace CharStatusCalculator
