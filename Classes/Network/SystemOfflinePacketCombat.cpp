// The offline server's combat rules: damage after barrier and hero modifiers, and the answers to shots,
// hits, falls, heals, barrier recharges and respawns.
#include "Network/SystemOfflinePacket.h"

#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemOfflinePacketWriter.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"

#include <algorithm>

namespace SystemOfflinePacket
{

namespace
{

using namespace Out;

constexpr unsigned int kStateDead = 0x10;
constexpr unsigned int kStateFrozen = 0x2000;
constexpr unsigned char kFreezeMode = 9;
constexpr unsigned char kHealingGun = 12;
constexpr unsigned char kElectricHit = 22;
// Each max HP lookup in these combat rules uses this level, so the heal cap, the thaw threshold
// and the clamp in ProcessDamage are all taken at the same level.
constexpr unsigned char kMaxHpLevel = 17;

bool InFreezeMode()
{
    return Cloud::MapData::GetMode() == kFreezeMode;
}

bool IsFrozen(const UserInfor& user)
{
    return UtilChar::IsState(user, kStateFrozen);
}

// Only hit types 1 and 2 carry the extra float, so the field's presence depends on the type byte
// already written in the head. Reader and writer must agree on this pair.
bool HasHitValue(unsigned char hitType)
{
    return hitType == 1 || hitType == 2;
}

// Opcode 44 up to the fields that depend on the hit.
void UserHitHead(unsigned char hitType, unsigned char damageType, std::uint32_t victim,
                 std::uint32_t attacker)
{
    U8(44);
    U8(hitType);
    U8(damageType);
    U32(victim);
    U32(attacker);
    I32(0);
}

// The flag is also true for -1, the HP that ProcessDamage gives to a victim already at 0. HitUser
// computes its own flag instead and leaves -1 out, so the two are not interchangeable.
void HpChange(short newHP, short before, short newBarrier)
{
    Bool(newHP <= 0);
    I16(newHP);
    I16(before);
    I16(newBarrier);
}

// The hits of placed objects and traps, always in the local player's name.
void ObjectHit(unsigned char hitType, unsigned char damageType, const UserInfor& victim,
               const pf::Float3& hitPoint, short damage, short barrier, bool withObjectId,
               std::uint32_t objectId)
{
    short hp = 0;
    short newBarrier = 0;
    // The damage arrives here already modified by the caller. Freeze-mode conversion and the thaw
    // and revive checks belong to HitUser and do not run for object hits.
    ProcessDamage(victim, damage, barrier, hp, newBarrier);
    UserHitHead(hitType, damageType, victim.uUserSeq, UtilChar::GetSafeMyUserSequence());
    HpChange(hp, victim.sHP, newBarrier);
    F3(hitPoint);
    if (withObjectId)
        U32(objectId);
    Send();
}

// Opcode 253 has no attacker field and no previous HP, so it suits damage a user takes from a buff
// or a target rather than from another user.
void DamageWithoutAttacker(std::uint32_t userSeq, unsigned char hitType, short hp, short barrier,
                           const pf::Float3& point)
{
    U8(253);
    U32(userSeq);
    U8(hitType);
    I16(hp);
    I16(barrier);
    F3(point);
    Send();
}

// Used for ordinary respawns of players and bots. The revivals do not come through here: they pass
// their own kinds, 6 for a thaw and 2 for the healing gun.
unsigned char RespawnKind()
{
    return InFreezeMode() ? 7 : 1;
}

void SecondCounts(const UserInfor& user)
{
    U32(user.uKill2);
    U32(user.uDeath2);
    U32(user.uAssist2);
}

void Counts(const UserInfor& user)
{
    U32(user.uKill);
    U32(user.uDeath);
    U32(user.uAssist);
}

// The reference to an array of exactly nine fixes the field count at compile time, so the message
// cannot grow or shrink with the caller's data.
void Throwables(unsigned char throwable, const unsigned short (&counters)[9])
{
    U8(throwable);
    for (unsigned short counter : counters)
        U16(counter);
}

// The revival respawns (thaw, healing gun): the user's own hero, and for a player its counts and weapons.
void RevivalRespawn(const UserInfor& user, unsigned char kind)
{
    U8(49);
    U8(kind);
    U32(user.uUserSeq);
    U8(0);
    U8(0);
    U8(user.btChar);
    // For users of another type the message ends after the hero byte, the same layout that
    // RespawnFromAiUser writes.
    if (user.btUserType == 1)
    {
        SecondCounts(user);
        Counts(user);
        U8(user.btWeapon1);
        U8(user.btWeapon2);
        Throwables(user.btThrow, user.usThrowCount);
    }
    Send();
}

// The amount is subtracted, so a healing amount is negative. With HP 190, amount -30 and max HP
// 200, the message carries HP 200 and still the full -30. At full HP nothing is sent and the
// result is false.
bool Heal(unsigned char opcode, const UserInfor& healer, const UserInfor& target, short amount)
{
    const short maxHP = CharStatusCalculator::GetMaxHP(target, kMaxHpLevel);
    if (target.sHP >= maxHP)
        return false;
    U8(opcode);
    U32(healer.uUserSeq);
    U32(target.uUserSeq);
    I16(static_cast<short>(std::min<int>(target.sHP - amount, maxHP)));
    I16(amount);
    Send();
    return true;
}

// Heroes count from 1 while the records count from 0, so hero 1 is record 0 and hero 28 is record
// 27. The range check keeps hero 0 from indexing before the array; callers must handle the null
// result.
GameRecord* RecordOfHero(unsigned char hero, const char* function)
{
    if (hero < 1 || hero > 28)
    {
        Refuse(function, "hero outside 1-28");
        return nullptr;
    }
    return &Common::GetMyClientData()->stRecord[hero - 1];
}

} // namespace

// For these two hit types the barrier counts as 0, so the whole damage reaches the HP. The new
// barrier reported after ProcessDamage is then 0 as well.
short CalculateBarrier(unsigned char hitType, short barrier)
{
    return hitType == kElectricHit || hitType == 27 ? 0 : barrier;
}

// Applies the victim's damage type to the raw damage. Negative values, which mean healing, survive
// only for hit types 12 and 28; for the others the minimum below turns them into 1.
short CalculateDamage(unsigned char hitType, unsigned char damageType, short damage)
{
    short d = damage;
    if (hitType != kHealingGun && hitType != 28 && hitType != kElectricHit)
    {
        if (damageType == 19)
            d = UtilMath::TruncToShort(d * static_cast<double>(ReferenceManager::Character.GetArg2(12)));
        else if (damageType == 11)
            d = UtilMath::TruncToShort(d * static_cast<double>(ReferenceManager::Character.GetArg1(1)));
        // A scaled hit still does at least 1 damage: with a factor of 0.1, a hit of 5 truncates to
        // 0 and becomes 1. Type 14's immunity is decided after this step, otherwise its 0 would be
        // raised to 1.
        if (d <= 0)
            d = 1;
    }
    if (hitType == 20 || hitType == 25)
        return damageType == 14 ? 0 : d;
    // The damage passed in is ignored here; the value comes from the skill table.
    if (hitType == kElectricHit)
        return CharStatusCalculator::GetSkillDamage(17);
    return d;
}

// Only a frozen victim on the attacker's own team is treated differently: positive damage changes
// sign and so becomes healing in ProcessDamage, for example 40 becomes -40.
short CalculateDamageOnIceMode(const UserInfor& attacker, const UserInfor& victim, unsigned char hitType,
                               short damage)
{
    if (attacker.btTeam != victim.btTeam || !IsFrozen(victim))
        return damage;
    if (damage > 0)
        return static_cast<short>(-damage);
    // Gives the missing HP as a negative amount, so one healing-gun hit fills the victim up: HP 40
    // of 200 gives -160, and ProcessDamage computes 40 + 160 = 200. That meets the full-HP
    // condition in ProcessRespawnOnIceMode.
    if (hitType == kHealingGun)
        return UtilMath::TruncToShort(victim.sHP - CharStatusCalculator::GetMaxHP(victim, kMaxHpLevel));
    return damage;
}

// Works out the result without touching the victim; callers put both outputs into a message.
// Negative damage heals up to max HP and leaves the barrier alone. Positive damage uses up the
// barrier first and only the remainder reaches the HP.
void ProcessDamage(const UserInfor& victim, short damage, short barrier, short& newHP, short& newBarrier)
{
    // HP -1 marks a hit on someone already at 0, so HitUser can tell it from the killing hit,
    // which gives exactly 0.
    if (damage > 0 && victim.sHP == 0)
    {
        newHP = -1;
        newBarrier = 0;
        return;
    }
    if (damage < 0)
    {
        newHP = static_cast<short>(
            std::min<int>(victim.sHP - damage, CharStatusCalculator::GetMaxHP(victim.btChar, kMaxHpLevel)));
        newBarrier = barrier;
        return;
    }
    // With HP 100 and barrier 30, damage 20 leaves rest 10: HP stays 100 and the barrier becomes
    // 10. Damage 50 leaves rest -20: HP becomes 80 and the barrier 0.
    const int rest = barrier - damage;
    if (rest >= 0)
    {
        newHP = victim.sHP;
        newBarrier = static_cast<short>(rest);
        return;
    }
    newHP = static_cast<short>(std::max(victim.sHP + rest, 0));
    newBarrier = 0;
}

void ShootStart(const pf::Float3& target, const UserInfor& user)
{
    U8(42);
    U32(user.uUserSeq);
    F3(target);
    Send();
}

void ShootStartFromAiUser(const UserInfor& bot, const pf::Float3& target)
{
    ShootStart(target, bot);
}

void ShootEnd(const UserInfor& user)
{
    // The slot indexes the shot counters, so it is checked before the opcode is written; a refused
    // call leaves no half-written message.
    if (user.btCurWeaponSlot >= 2)
    {
        Refuse("ShootEnd", "weapon slot outside 0-1");
        return;
    }
    U8(43);
    U32(user.uUserSeq);
    U8(user.btShotCount[user.btCurWeaponSlot]);
    Send();
}

void ShootEndFromAiUser(const UserInfor& bot)
{
    ShootEnd(bot);
}

// Computes everything first, sends any respawn or heal that follows from the hit, and writes the
// hit message last. Damage passes through CalculateDamage, then the freeze rules, then
// ProcessDamage, and each step relies on the sign left by the one before.
void HitUser(const UserInfor& attacker, unsigned char hitType, const UserInfor& victim,
             const pf::Float3& hitPoint, short damage, float hitValue, const pf::Float3& push)
{
    // Already reported dead: nothing more to tell.
    if (UtilChar::IsState(victim, kStateDead) && victim.sHP == -1)
        return;
    const unsigned char damageType = UtilChar::GetSecondaryDamageType(victim);
    const short barrier = CalculateBarrier(hitType, victim.sBarrier);
    short d = CalculateDamage(hitType, damageType, damage);
    if (InFreezeMode())
        d = CalculateDamageOnIceMode(attacker, victim, hitType, d);
    short hp = 0;
    short newBarrier = 0;
    ProcessDamage(victim, d, barrier, hp, newBarrier);
    // True only for the hit that brings the HP to 0; the -1 of a repeated hit does not count as
    // another death.
    const bool dead = hp <= 0 && hp != -1;

    // These calls send complete messages of their own, so they must finish before UserHitHead
    // starts the next one. A thaw takes precedence: when it happens, the shooter's self-heal and
    // the medic revival are skipped.
    if (!ProcessRespawnOnIceMode(victim, hp) && hitType == kHealingGun)
    {
        ProcessMedicSelfHeal(attacker);
        ProcessMedicRevive(victim, hp);
    }

    UserHitHead(hitType, damageType, victim.uUserSeq, attacker.uUserSeq);
    // Type 14 leaves out the death flag, both HP values and the barrier, so the hit point directly
    // follows the head.
    if (hitType != 14)
    {
        Bool(dead);
        I16(hp);
        I16(victim.sHP);
        I16(newBarrier);
    }
    F3(hitPoint);
    if (HasHitValue(hitType))
        F32(hitValue);
    if (hitType == 16)
        F3(push);
    Send();
}

void HitUserFromAiUser(const UserInfor& bot, unsigned char hitType, const UserInfor& victim,
                       const pf::Float3& hitPoint, short damage, float hitValue)
{
    HitUser(bot, hitType, victim, hitPoint, damage, hitValue, pf::Float3());
}

void HitUserFromKarogTurret(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                            short damage, std::uint32_t objectId)
{
    ObjectHit(20, damageType, victim, hitPoint, CalculateDamage(20, damageType, damage), victim.sBarrier,
              true, objectId);
}

void HitUserFromPlugDrone(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                          short damage, std::uint32_t objectId)
{
    ObjectHit(25, damageType, victim, hitPoint, CalculateDamage(25, damageType, damage), victim.sBarrier,
              true, objectId);
}

void HitUserFromVivellyTank(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                            short damage, std::uint32_t objectId)
{
    // Passes barrier 0, which matches the rule for hit type 27 in CalculateBarrier.
    ObjectHit(27, damageType, victim, hitPoint, CalculateDamage(27, damageType, damage), 0, true, objectId);
}

// The trap's damage does not go through CalculateDamage, so it is neither scaled by damage type
// nor raised to 1. The message carries no object id.
void HitUserFromPuPuTrap(const UserInfor& victim, const pf::Float3& hitPoint, short damage)
{
    ObjectHit(21, UtilChar::GetSecondaryDamageType(victim), victim, hitPoint, damage, victim.sBarrier, false,
              0);
}

void BuffHitElectric(const UserInfor& victim, std::uint32_t a, std::uint32_t b)
{
    short hp = 0;
    short newBarrier = 0;
    ProcessDamage(victim, CharStatusCalculator::GetSkillDamage(17), 0, hp, newBarrier);
    // Sends the buff as a complete message, so it has to come before the head of the hit message.
    // The user b is both the buff's first user and the hit's attacker.
    CreateElectricBuff(b, 0, victim.uUserSeq);
    UserHitHead(kElectricHit, UtilChar::GetSecondaryDamageType(victim), victim.uUserSeq, b);
    HpChange(hp, victim.sHP, newBarrier);
    U32(a);
    Send();
}

void TakeDamageFromChooChooBuff(const UserInfor& user, unsigned short damage, const pf::Float3& point)
{
    constexpr unsigned char kStimPackHit = 26;
    const short barrier = CalculateBarrier(kStimPackHit, user.sBarrier);
    short d =
        CalculateDamage(kStimPackHit, UtilChar::GetSecondaryDamageType(user), static_cast<short>(damage));
    // The user stands in as attacker and victim, so the team test always passes and only the
    // frozen state decides whether the damage turns into healing.
    if (InFreezeMode())
        d = CalculateDamageOnIceMode(user, user, kStimPackHit, d);
    short hp = 0;
    short newBarrier = 0;
    ProcessDamage(user, d, barrier, hp, newBarrier);
    DamageWithoutAttacker(user.uUserSeq, kStimPackHit, hp, newBarrier, point);
}

void HitUserFromKillDevilTarget(const UserInfor& victim, unsigned char hitType, unsigned char /*targetIndex*/,
                                short damage)
{
    const pf::Float3 push(0, 5, 0);
    short hp = 0;
    short newBarrier = 0;
    ProcessDamage(victim, damage, CalculateBarrier(hitType, victim.sBarrier), hp, newBarrier);
    DamageWithoutAttacker(victim.uUserSeq, hitType, hp, newBarrier, push);
    // A killing hit is followed by a second message with HP -1, the value that HitUser's opening
    // check looks for in a dead victim.
    if (hp <= 0)
        DamageWithoutAttacker(victim.uUserSeq, hitType, -1, 0, push);
}

void WeaponChargeStart(const pf::Float3& target, const UserInfor& user)
{
    U8(127);
    U32(user.uUserSeq);
    F3(target);
    Send();
}

void WeaponChargeEnd(const UserInfor& user)
{
    U8(128);
    U32(user.uUserSeq);
    F32(user.fWeaponCharge);
    Send();
}

void Fall(const UserInfor& user)
{
    U8(39);
    U8(7);
    U32(user.uUserSeq);
    U8(1);
    Send();
}

void FallFromAiUser(const UserInfor& bot)
{
    Fall(bot);
}

void SendKnockback(std::uint32_t userSeq, const pf::Float3& push)
{
    U8(189);
    U32(userSeq);
    F3(push);
    Send();
}

bool ProcessMedicSelfHeal(const UserInfor& user)
{
    const short amount = UtilMath::TruncToShort(ReferenceManager::Character.GetArg1(2));
    return Heal(123, user, user, amount);
}

bool ProcessMagoHeal(const UserInfor& healer, const UserInfor& target)
{
    return Heal(126, healer, target, CharStatusCalculator::GetSkillDamage(20));
}

void BarrierRecharge(const UserInfor& user)
{
    // The sum is made as int and capped before narrowing: barrier 90 plus recovery 15 with a
    // maximum of 100 sends 100.
    const int recharged = user.sBarrier + CharStatusCalculator::GetBarrierRecovery(user.btChar);
    U8(98);
    U32(user.uUserSeq);
    I16(static_cast<short>(std::min<int>(CharStatusCalculator::GetMaxBarrier(user.btChar), recharged)));
    Send();
}

// The respawn message's previous hero carries its counts only up to this hero.
constexpr unsigned char kLastHeroWithCounts = 27;

// The account's selected hero decides what the user comes back as, while user.btChar still holds
// the hero played until now. Comparing them picks between the short and the long layout.
// RespawnChangeCharacter and RespawnChangeEquip set the selection beforehand.
void Respawn(const UserInfor& user)
{
    MyClientData* account = Common::GetMyClientData();
    const unsigned char selected = account->btCurrentChar;
    const GameRecord* record = RecordOfHero(selected, "Respawn");
    if (record == nullptr)
        return;
    // The max barrier buff is removed before the respawn is announced, so it does not carry over
    // into the new life.
    if (CBuffManager* buffs = CBuffManager::m_pThis)
        buffs->DestroyBuff(buffs->FindBuffFromUserBuffList(user, BUFF_TYPE_COOKER_MAX_BARRIER));

    const bool changed = selected != user.btChar;
    U8(49);
    U8(RespawnKind());
    U32(user.uUserSeq);
    U8(0);
    if (!changed)
    {
        U8(0);
        U8(selected);
    }
    else
    {
        // A changed hero adds its experience, a byte from its record and ten zero bytes here, and
        // the previous hero's fields after the counts. Weapons and throwables come from the
        // selected hero's record in both layouts.
        U8(1);
        U8(selected);
        U32(record->uExp);
        U8(record->btCharByte);
        for (int i = 0; i < 10; ++i)
            U8(0);
    }
    SecondCounts(user);
    Counts(user);
    if (changed)
    {
        U8(user.btChar);
        // The reader takes the previous hero's counts only up to hero 27; written for hero 28 they
        // would be read as the guns.
        if (user.btChar <= kLastHeroWithCounts)
            SecondCounts(user);
    }
    U8(record->btWeapon1);
    U8(record->btWeapon2);
    Throwables(record->btThrow, record->usThrowCount);
    Send();
}

void RespawnFromAiUser(const UserInfor& bot)
{
    U8(49);
    U8(RespawnKind());
    U32(bot.uUserSeq);
    U8(0);
    U8(0);
    U8(bot.btChar);
    Send();
}

bool ProcessRespawnOnIceMode(const UserInfor& user, short newHP)
{
    // A frozen user thaws only at full HP: with max HP 200, a result of 199 leaves the user frozen
    // and returns false.
    if (!InFreezeMode() || !IsFrozen(user) || newHP < CharStatusCalculator::GetMaxHP(user, kMaxHpLevel))
        return false;
    RevivalRespawn(user, 6);
    return true;
}

bool ProcessMedicRevive(const UserInfor& user, short newHP)
{
    // Revives only on the step from 0 or below to above 0. A victim at HP 0 healed by 50
    // qualifies; one healed from 10 to 60 does not.
    if (newHP <= 0 || user.sHP > 0)
        return false;
    RevivalRespawn(user, 2);
    return true;
}

void RespawnChangeCharacter(unsigned char hero)
{
    if (RecordOfHero(hero, "RespawnChangeCharacter") != nullptr)
        Common::GetMyClientData()->btCurrentChar = hero;
}

// Selects the hero as well as changing its record, whatever the slot kind. Kinds other than 0, 1
// and 5 change no item. Nothing is sent; the next Respawn picks up the new values.
void RespawnChangeEquip(unsigned char hero, unsigned char slotKind, unsigned char item)
{
    GameRecord* record = RecordOfHero(hero, "RespawnChangeEquip");
    if (record == nullptr)
        return;
    Common::GetMyClientData()->btCurrentChar = hero;
    if (slotKind == 0)
        record->btWeapon1 = item;
    else if (slotKind == 1)
        record->btWeapon2 = item;
    else if (slotKind == 5)
        record->btThrow = item;
}

} // namespace SystemOfflinePacket
