/*
 * Answers what a hero or a user is worth in numbers: health, barrier, speeds, skill values and
 * weapon rates. The functions by hero number read the character table, some through column arrays
 * that tell which free argument holds a value. The overloads by user pass on btChar, and several
 * add the equipped weapon, buffs and the mode's rules. Nothing is cached here, so each answer
 * follows the current state. GetMoveSpeed also shows or hides a billboard, so calling it is more
 * than a query.
 */
#include "System/CharStatusCalculator.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Mode/ModeMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

// Table values are 32-bit; the game keeps them as 16-bit, so out-of-range values saturate instead of
// wrapping.
namespace CharStatusCalculator
{

namespace
{

// Each state is a single bit, so GetMoveSpeed can join several in one mask.
constexpr unsigned int kStateJump = 2;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateIceLock = 8192;
constexpr unsigned char kModeIceBang = 9;
constexpr unsigned char kWeaponKindScoped = 2;
constexpr float kRangeUnit = 36.0f;
constexpr float kSkillJumpSpeed = 19.8f;
constexpr float kLastOneBonus = 0.3f;
constexpr float kHero6StandStill = 0.8f;
constexpr float kHero16DamageWindow = 2.5f;
constexpr std::uint8_t kCloakedOpacity = 100;

const CCharacterRef& Table()
{
    return ReferenceManager::Character;
}

// Which free argument (1-5) holds a value for a hero; 0 when the hero has none.
using ArgColumn = unsigned char[29];

// The same argument means different things for different heroes: for hero 3, argument 1 is the
// range, 2 the least damage and 3 the move rate. So kMinDamage[3] = 2 leads to GetArg2(3). The
// check on 28 also protects the array index; a larger number reads as 0, like a hero without the
// value.
float FromArg(const ArgColumn& column, unsigned char hero)
{
    if (hero > 28)
        return 0.0f;
    switch (column[hero])
    {
    case 1:
        return Table().GetArg1(hero);
    case 2:
        return Table().GetArg2(hero);
    case 3:
        return Table().GetArg3(hero);
    case 4:
        return Table().GetArg4(hero);
    case 5:
        return Table().GetArg5(hero);
    default:
        return 0.0f;
    }
}

// clang-format off
//                                     0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28
constexpr ArgColumn kHoldingTime = {0, 4, 0, 0, 2, 0, 1, 0, 2, 0, 0, 0, 1, 0, 2, 2, 0, 1, 0, 1, 1, 0, 1, 1, 1, 0, 2, 5, 0};
// A 0 here makes the hero stand still while in the skill state, because GetMoveSpeed multiplies by
// the rate.
constexpr ArgColumn kSkillMoveRate = {0, 2, 0, 3, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 4, 5, 0, 4, 0, 0, 0};
// Must name the same heroes as UsesRangeRate. A hero listed there but not here would get range 0;
// one listed here alone would have the entry ignored.
constexpr ArgColumn kRangeRate = {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr ArgColumn kRange = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 2, 1, 1, 0, 0};
constexpr ArgColumn kMinDamage = {0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
constexpr ArgColumn kInvokeTime = {0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr ArgColumn kObjectMaxHP = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 3, 1, 0};
constexpr ArgColumn kDetectRange = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 0};
constexpr ArgColumn kAttackRange = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 5, 0, 0};
// clang-format on

bool UsesRangeRate(unsigned char hero)
{
    return hero == 1 || hero == 11 || hero == 18;
}

// Precondition for the callers below: the user has an equipped weapon row.
const StWeaponData& Equipped(const UserInfor& user)
{
    return *UtilWeapon::GetEquipped(user);
}

float BuffedMoveSpeed(const UserInfor& user)
{
    // Without a buff manager the factor is 1, which leaves a product unchanged; Carries likewise
    // answers false.
    return CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcBuffedMoveSpeed(user) : 1.0f;
}

float MapBuffedMoveSpeed()
{
    return CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcMapBuffedMoveSpeed() : 1.0f;
}

bool Carries(const UserInfor& user, EBuffType type)
{
    return CBuffManager::m_pThis != nullptr && CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, type);
}

void ShowLastOne(UserInfor& user, bool shown)
{
    if (user.pEffectBillboard != nullptr)
        user.pEffectBillboard->setVisible(shown);
}

} // namespace

// ---- By hero number ----

short GetMaxHP(unsigned char hero, unsigned char /*level*/)
{
    // An unknown hero gets 1 rather than 0. The level has no influence.
    if (hero < 1 || hero > 28)
        return 1;
    int hp = Table().GetMaxHP(hero);
    // Added before the narrowing to 16 bits, so the sum is what saturates.
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
        hp += 100;
    return UtilMath::TruncToShort(hp);
}

short GetMaxBarrier(unsigned char hero)
{
    // The hero number goes to the table as it is, without the range check of GetMaxHP or FromArg.
    return UtilMath::TruncToShort(Table().GetMaxBarrier(hero));
}

short GetBarrierRecovery(unsigned char hero)
{
    return UtilMath::TruncToShort(Table().GetBarrierRecovery(hero));
}

float GetMoveSpeed(unsigned char hero)
{
    return Table().GetMoveSpeed(hero);
}

float GetJumpSpeed(unsigned char hero)
{
    return Table().GetJumpSpeed(hero);
}

float GetThrowSpeed(unsigned char hero)
{
    return Table().GetThrow(hero);
}

short GetSkillDamage(unsigned char hero)
{
    return UtilMath::TruncToShort(Table().GetSkillDamage(hero));
}

short GetSkillMinDamage(unsigned char hero)
{
    // 0 for a hero without an entry in the column, so 0 can mean that there is no least damage.
    return UtilMath::TruncToShort(FromArg(kMinDamage, hero));
}

float GetSkillInvokeTime(unsigned char hero)
{
    return FromArg(kInvokeTime, hero);
}

float GetSkillCoolTime(unsigned char hero)
{
    // The flag is global, not kept per user: while it is set, every hero 18 asked about gets the
    // short-cut value from argument 1.
    if (hero == 18 && Cloud::CharData::GetBladeContinuousSkillCool())
        return Table().GetArg1(hero);
    return Table().GetSkillCoolTime(hero);
}

float GetBarrierRecoverStartTime(unsigned char hero)
{
    return Table().GetBarrierTime1(hero);
}

float GetBarrierRecoverTick(unsigned char hero)
{
    return Table().GetBarrierTime2(hero);
}

float GetSkillHoldingTime(unsigned char hero)
{
    return FromArg(kHoldingTime, hero);
}

float GetSkillMoveSpeedRate(unsigned char hero)
{
    // The tutorial ignores the table: hero 1 gets 1.4 and the others 0, so they cannot move during
    // a skill.
    if (Cloud::GameData::GetIsTutorial())
        return hero == 1 ? 1.4f : 0.0f;
    return FromArg(kSkillMoveRate, hero);
}

float GetSkillRangeRate(unsigned char hero)
{
    return UsesRangeRate(hero) ? FromArg(kRangeRate, hero) : 1.0f;
}

float GetSkillRange(unsigned char hero)
{
    // For these heroes the table holds a rate, not a distance: a rate of 1.5 gives 1.5 * 36 = 54.
    if (UsesRangeRate(hero))
        return GetSkillRangeRate(hero) * kRangeUnit;
    return FromArg(kRange, hero);
}

short GetSkillObjectMaxHP(unsigned char hero)
{
    return UtilMath::TruncToShort(FromArg(kObjectMaxHP, hero));
}

float GetSkillObjectDetectRange(unsigned char hero)
{
    return FromArg(kDetectRange, hero);
}

float GetSkillObjectAttackRange(unsigned char hero)
{
    return FromArg(kAttackRange, hero);
}

// ---- By user ----

short GetMaxHP(const UserInfor& user, unsigned char level)
{
    // The map factor applies to the finished hero value, battle-royale bonus included: (200 + 100)
    // * 1.5 = 450. The product is narrowed again, as it may leave the 16-bit range.
    const float rate = CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalcMapBuffedMaxHp() : 1.0f;
    return UtilMath::TruncToShort(static_cast<float>(GetMaxHP(user.btChar, level)) * rate);
}

short GetMaxBarrier(const UserInfor& user)
{
    const short barrier = GetMaxBarrier(user.btChar);
    if (!Carries(user, BUFF_TYPE_COOKER_MAX_BARRIER))
        return barrier;
    // The food bonus is added before the weight, so the weight scales the whole barrier and not
    // just the bonus. The sum is an int and cannot overflow from two 16-bit values.
    const int food = UtilMath::TruncToShort(ReferenceManager::Buff.GetfArg1(BUFF_TYPE_COOKER_MAX_BARRIER));
    return UtilMath::TruncToShort(static_cast<float>(barrier + food) * GetCookerBuffWeight(user));
}

short GetBarrierRecovery(const UserInfor& user)
{
    return GetBarrierRecovery(user.btChar);
}

float GetJumpSpeed(const UserInfor& user)
{
    return GetJumpSpeed(user.btChar);
}

short GetSkillDamage(const UserInfor& user)
{
    return GetSkillDamage(user.btChar);
}

short GetSkillMinDamage(const UserInfor& user)
{
    return GetSkillMinDamage(user.btChar);
}

float GetSkillInvokeTime(const UserInfor& user)
{
    return GetSkillInvokeTime(user.btChar);
}

float GetSkillCoolTime(const UserInfor& user)
{
    return GetSkillCoolTime(user.btChar);
}

float GetSkillHoldingTime(const UserInfor& user)
{
    return GetSkillHoldingTime(user.btChar);
}

float GetSkillRange(const UserInfor& user)
{
    return GetSkillRange(user.btChar);
}

float GetSkillObjectAttackRange(const UserInfor& user)
{
    return GetSkillObjectAttackRange(user.btChar);
}

float GetSkillObjectShootDelayTime(const UserInfor& user)
{
    // Hero 13 keeps this in argument 4, after the health, detect range and attack range of his
    // skill object.
    return user.btChar == 13 ? Table().GetArg4(13) : 0.0f;
}

// The first case that fits decides: skill, then launch, then normal movement. The two early
// returns skip the ice-bang part, so they give no last-one bonus and leave the billboard as it
// was.
float GetMoveSpeed(UserInfor& user)
{
    const unsigned char hero = user.btChar;
    const float heroSpeed = GetMoveSpeed(hero);
    float base = heroSpeed * Equipped(user).m_fMoveSpeedRate;
    // Both doublings can apply together: hero speed 10 with weapon rate 0.9 gives 9, and then 36.
    if (Cloud::GameData::GetIsTutorial() && user.btOrder == 1)
        base *= 2.0f;
    if (Mode::Bomb::CheckTormoSpeedBuff(user))
        base *= 2.0f;
    const float buff = BuffedMoveSpeed(user);
    const float map = MapBuffedMoveSpeed();

    if (UtilChar::IsInState(user, kStateSkill))
    {
        const float rate = GetSkillMoveSpeedRate(hero);
        // Hero 6 stands still up to and including motion time 0.8. Afterwards buffs and the map
        // count for him, while the other heroes move at base * rate without them.
        if (hero == 6)
            return user.fMotionTime > kHero6StandStill ? base * rate * buff * map : 0.0f;
        return base * rate;
    }
    // A launched user gets this fixed speed, whatever his hero, weapon or buffs.
    if (user.fLaunchValue > 0.0f)
        return kSkillJumpSpeed;

    float speed = base * buff * map;
    if (Cloud::MapData::GetMode() == kModeIceBang)
    {
        if (Mode::IceBang::IsImLastOne(user))
        {
            // Taken from the plain hero speed, so weapon and buffs do not scale the bonus: with
            // hero speed 10 and a current speed of 9 the result is 12.
            speed += heroSpeed * kLastOneBonus;
            // Either buff hides the billboard; the bonus above is given all the same.
            const bool slowed =
                Carries(user, BUFF_TYPE_WHEELLEG_SPEED_UP) || Carries(user, BUFF_TYPE_TOTEM_SLOW_DEBUFF);
            ShowLastOne(user, !slowed && !UtilChar::IsInState(user, kStateJump | kStateDead | kStateIceLock));
        }
        else
            ShowLastOne(user, false);
    }
    return speed;
}

float GetShootDelay(const UserInfor& user)
{
    // A delay, so a smaller factor means faster fire: 0.5 times a buff of 0.8 gives 0.4.
    float delay = Equipped(user).m_fShootDelay;
    if (CBuffManager::m_pThis != nullptr)
        delay *= CBuffManager::m_pThis->CalcBuffedAttackSpeed(user) *
                 CBuffManager::m_pThis->CalcMapBuffedAttackSpeed(user);
    return delay;
}

float GetReloadSpeedRate(const UserInfor& user)
{
    const float rate = Equipped(user).m_fReloadSpeedRate;
    // A rate of zero or less in the row counts as normal speed.
    return rate > 0.0f ? rate : 1.0f;
}

float GetAimSpreadMoving(const UserInfor& user)
{
    return Equipped(user).m_fAimSpreadMove;
}

float GetAimSpreadShooting(const UserInfor& user)
{
    return Equipped(user).m_fAimSpreadShoot;
}

float GetHeadShotDamageRate(const UserInfor& user)
{
    return Equipped(user).m_fHeadShotDamageRate;
}

float GetBodyShotDamageRate(const UserInfor& /*user*/)
{
    return 1.0f;
}

unsigned char GetShotGunBullet(const UserInfor& user)
{
    return Equipped(user).m_byPellets;
}

// The cases exclude each other, as each asks for a different hero. For hero 16 the window is open
// at its end: a skill started at 30 still counts at 32.4 but no longer at 32.5.
float GetSkillAdditionalDamageRate(const UserInfor& user)
{
    const unsigned char kind = Equipped(user).m_byWeaponType;
    const unsigned char hero = user.btChar;
    // The opacity must match exactly, so a model that is still fading gets no bonus. The model is
    // tested for null first.
    if (kind == WEAPON_DATA_TYPE_MELEE && hero == 8 && user.pCharModel != nullptr &&
        user.pCharModel->getOpacity() == kCloakedOpacity)
        return Table().GetArg1(8);
    if (kind == kWeaponKindScoped && hero == 4 && UtilChar::IsUsingSkill(user, true))
        return Table().GetArg1(4);
    // A skill start of 0 means no skill ran, so the opening seconds of a battle give no bonus.
    if (kind == kWeaponKindScoped && hero == 16 && user.fSkillHoldStart > 0.0f &&
        Cloud::GameData::GetGameTime() - user.fSkillHoldStart < kHero16DamageWindow)
        return Table().GetArg1(16);
    return 1.0f;
}

float GetMagoHealDelayTime(const UserInfor& /*user*/)
{
    return Table().GetArg2(20);
}

// The time comes from the row of the hero tied to the buff, not from the hero of the user who
// carries it, so the user plays no part. A type without a case gets 0.
float GetBuffHoldingTime(const UserInfor& /*user*/, EBuffType type)
{
    switch (type)
    {
    case BUFF_TYPE_WHEELLEG_SPEED_UP:
        return Table().GetArg2(14);
    case BUFF_TYPE_STIM_PACK:
        return Table().GetArg1(22);
    case BUFF_TYPE_ELECTRIC_DEBUFF:
        return Table().GetArg1(17);
    case BUFF_TYPE_TOTEM_SLOW_DEBUFF:
        return Table().GetArg3(20);
    case BUFF_TYPE_DAMAGE_REDUCTION:
        return 10.0f;
    // These three have their durations in the buff table, not in a hero's free arguments.
    case BUFF_TYPE_COOKER_MOVE_SPEED:
    case BUFF_TYPE_COOKER_MAX_BARRIER:
    case BUFF_TYPE_MUSH_SLOW_DEBUFF:
        return ReferenceManager::Buff.GetfBuffDuration(static_cast<std::uint32_t>(type));
    default:
        return 0.0f;
    }
}

float GetCookerBuffWeight(const UserInfor& /*user*/)
{
    // Neutral for everyone; GetMaxBarrier multiplies by it.
    return 1.0f;
}

// ---- By user and weapon row ----

float GetAttackRangeMin(const UserInfor&, const StWeaponData& weapon)
{
    // This getter and those below read the row they are given, not the equipped one, so they can
    // answer for a weapon the user does not hold.
    return weapon.m_fAttackRangeMin;
}

float GetAttackRangeMax(const UserInfor&, const StWeaponData& weapon)
{
    return weapon.m_fAttackRangeMax;
}

float GetLimitedRangeMin(const UserInfor&, const StWeaponData& weapon)
{
    return weapon.m_fLimitedRangeMin;
}

float GetLimitedRangeMax(const UserInfor&, const StWeaponData& weapon)
{
    return weapon.m_fLimitedRangeMax;
}

float GetOutRangeDamageRateMin(const UserInfor&, const StWeaponData& weapon)
{
    return weapon.m_fOutRangeDamageRateMin;
}

float GetOutRangeDamageRateMax(const UserInfor&, const StWeaponData& weapon)
{
    return weapon.m_fOutRangeDamageRateMax;
}

} // namespace CharStatusCalculator
