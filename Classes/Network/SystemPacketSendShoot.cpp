// Shooting, hit and damage messages.
#include "Network/SystemPacketSend.h"

#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSendWriter.h"
#include "UtilFunction/UtilChar.h"

namespace
{

// Builds and sends the combat messages: firing, reloading and charging, hits on users, damage
// dealt by mode targets and areas, and hits on mode targets and entities. Most methods first ask
// OfflineRule whether the offline server takes the event or the message is dropped, and write an
// opcode with its payload only when neither happens. Hits on users share HitRecord, which goes out
// under opcode 26, or 39 for the bot variants; hits on mode targets share TargetHit. Some user
// hits are first diverted to the tank the victim rides. The order of the writer calls is the wire
// layout, so it must not be rearranged.
constexpr unsigned char kHeroTank = 23;
constexpr unsigned int kStateDead = 0x10;
constexpr unsigned int kStateSkill = 0x100;
constexpr unsigned char kModeBomb = 15;

// These values travel in the hit or attack type byte, next to types passed in by callers, so a new
// constant must not collide with a number already used there. Type 27 also appears as a literal in
// TankTakes.
constexpr unsigned char kHitTurret = 20;
constexpr unsigned char kHitTrap = 21;
constexpr unsigned char kHitElectric = 22;
constexpr unsigned char kHitDrone = 25;
constexpr unsigned char kHitTank = 27;
constexpr unsigned char kHitThroughImmunity = 12; // the one hit the bomb mode's immunity lets through
constexpr unsigned char kHitNoDamage = 14;
constexpr unsigned char kHitChooChoo = 26;
// The area kinds fill the same leading byte as the attack types under opcodes 182 and 186, and
// that byte is what separates the payload layouts there.
constexpr unsigned char kAreaDrop = 100;
constexpr unsigned char kAreaExplosion = 101;
// Area damage is fixed here and not passed by the caller. Both amounts are written as signed
// 16-bit values, so a replacement has to stay at or below 32767.
constexpr short kDropAreaDamage = 15;
constexpr short kExplosionAreaDamage = 9999;

// Mode-target ids: the escort snails (team 0 owns -2, the other team -1) and the target mode's targets.
constexpr std::int32_t kSnailOfTeam0 = -2;
constexpr std::int32_t kSnailOfOtherTeam = -1;
constexpr std::int32_t kKillDevilTarget = -3;

// The hits of the local player that a ridden tank takes; the others are lost on it.
bool TankTakes(unsigned char hitType)
{
    // 12 and 27 are the values of kHitThroughImmunity and kHitTank. Only HitUser applies this
    // filter; trap, turret, drone and tank hits reach a ridden tank whatever their type.
    return hitType == 12 || hitType == 27 || hitType == 30;
}

bool CarriesHitValue(unsigned char type)
{
    // Types 1 and 2 are the ones with an extra float. In HitRecord the float has a fixed place and
    // is zeroed for other types, while TargetHit and EntityDamage leave it out, so changing this
    // set changes the length of those messages.
    return type == 1 || type == 2;
}

// The 56-byte record after opcodes 26 and 39.
struct HitRecord
{
    // Fields a sender does not set keep their zero defaults and are still written, so the record
    // has the same length for every kind of hit.
    unsigned char hitType = 0;
    unsigned char damageType = 0;
    short damage = 0;
    std::uint32_t victim = 0;
    // Set only by the two senders of opcode 39; records under opcode 26 leave it 0.
    std::uint32_t bot = 0;
    // The two buff numbers are filled by the electric buff hits alone.
    std::uint32_t buffA = 0;
    std::uint32_t buffB = 0;
    // Id of the placed object that dealt the hit, set by ObjectHit and 0 elsewhere.
    std::uint32_t entity = 0;
    float value = 0.0f;
    pf::Float3 hitPoint;
    pf::Float3 attackerPosition;
};

bool SendHitRecord(std::uint8_t opcode, const HitRecord& r)
{
    // The leading zero word counts towards the 56 bytes: 4 for it, 4 for the two type bytes and
    // the damage, 20 for the five ids, 4 for the value and 24 for the two points. A field added or
    // reordered here alters both opcodes at once.
    return SendWriter(opcode)
        .U32(0)
        .U8(r.hitType)
        .U8(r.damageType)
        .I16(r.damage)
        .U32(r.victim)
        .U32(r.bot)
        .U32(r.buffA)
        .U32(r.buffB)
        .U32(r.entity)
        .F32(r.value)
        .F3(r.hitPoint)
        .F3(r.attackerPosition)
        .Send();
}

HitRecord RecordOn(const UserInfor& victim, unsigned char hitType, short damage, const pf::Float3& hitPoint)
{
    HitRecord r;
    r.hitType = hitType;
    // By default the damage type comes from the victim's own data, not from the attacker.
    // ObjectHit replaces it when its caller supplies one.
    r.damageType = UtilChar::GetSecondaryDamageType(victim);
    r.damage = damage;
    r.victim = victim.uUserSeq;
    r.hitPoint = hitPoint;
    return r;
}

// The tank hero 23 rides while its skill runs, or null: a hit on the rider belongs to the tank.
CEntityObject* RiddenTank(const UserInfor& victim)
{
    // Both conditions are needed: hero 23 without the skill state is on foot and takes hits like
    // any other user.
    if (victim.btChar != kHeroTank || !UtilChar::IsState(victim, kStateSkill))
        return nullptr;
    // An id of 0 means the victim owns no entity, so the lookup is skipped and the hit stays on
    // the user.
    const std::uint32_t id = SendRoles::OwnedEntity(victim);
    if (id == 0)
        return nullptr;
    // The cast also yields null when the id is unknown to the manager or names an object of
    // another class. Callers then go on with the normal user hit, so a missing tank does not
    // swallow the damage.
    return dynamic_cast<VivellyObject*>(g_EntityObjectManager.FindEntityObject(id));
}

using OfflineObjectHit = void (*)(unsigned char, const UserInfor&, const pf::Float3&, short, std::uint32_t);

// A hit by a placed object (turret, drone, tank): to the ridden tank, else to the offline server, else
// the record with the object's id; the damage type is the caller's or the victim's.
bool ObjectHit(const UserInfor& owner, unsigned char hitType, unsigned char damageType, bool callerDamageType,
               const UserInfor& victim, const pf::Float3& hitPoint, short damage, std::uint32_t entity,
               OfflineObjectHit offline)
{
    // The tank check comes before the offline one, so a rider's hit goes to the tank in both
    // cases. The tank receives the caller's damageType even when callerDamageType is false.
    if (CEntityObject* tank = RiddenTank(victim))
        return tank->SendGetHurt(owner, damageType, damage, hitPoint, 0.0f);
    // An engaged result means the event was dealt with here, and its value becomes the method's
    // result; an empty one lets the online message go out. The lambda captures by reference, so it
    // is only valid while this call runs.
    if (auto sent = OfflineRule::HandOver([&] { offline(damageType, victim, hitPoint, damage, entity); }))
        return *sent;
    HitRecord r = RecordOn(victim, hitType, damage, hitPoint);
    // When the flag is false the type RecordOn derived from the victim stays in the record, though
    // the offline call above was still given the caller's.
    if (callerDamageType)
        r.damageType = damageType;
    r.entity = entity;
    return SendHitRecord(26, r);
}

// The mode-target hit after opcodes 184 and 185; the hit value only where the builder carries one.
SendWriter& TargetHit(SendWriter& out, unsigned char attackType, std::int32_t target, unsigned char index,
                      short amount, const pf::Float3& position, const float* value)
{
    // These fields take 20 bytes: type 1, target 4, index 1, amount 2 and position 12. With the
    // hit value the message grows to 24.
    out.U8(attackType).I32(target).U8(index).I16(amount).F3(position);
    // Both conditions must hold. Attack type 1 with a null pointer, as HealSnail passes it, stays
    // at 20 bytes, and so does type 5 with a valid pointer.
    if (value != nullptr && CarriesHitValue(attackType))
        out.F32(*value);
    return out;
}

std::int32_t OwnSnail(unsigned char team)
{
    // Any team other than 0 counts as the other team. A user of team 0 heals -2 through this and,
    // through OtherSnail, hits -1; for team 1 the two are swapped.
    return team == 0 ? kSnailOfTeam0 : kSnailOfOtherTeam;
}

std::int32_t OtherSnail(unsigned char team)
{
    return team == 0 ? kSnailOfOtherTeam : kSnailOfTeam0;
}

// A map area's damage: kind, value, victim, amount, position.
SendWriter& AreaDamage(SendWriter& out, unsigned char kind, unsigned char value, std::uint32_t victim,
                       short amount, const pf::Float3& position)
{
    // Unlike KillDevilExplosion this layout has no target id between the kind and the value byte,
    // so the two are not interchangeable although they share opcodes.
    return out.U8(kind).U8(value).U32(victim).I16(amount).F3(position);
}

SendWriter& KillDevilExplosion(SendWriter& out, const UserInfor& victim, unsigned char attackType,
                               unsigned char targetIndex, short damage)
{
    // The caller gives no position; the point (0, 5, 0) is written for every explosion. The target
    // id is always -3, and targetIndex tells the targets apart.
    return out.U8(attackType)
        .I32(kKillDevilTarget)
        .U8(targetIndex)
        .U32(victim.uUserSeq)
        .I16(damage)
        .F3(pf::Float3{0.0f, 5.0f, 0.0f});
}

} // namespace

// ---- weapons

bool SystemPacketSend::ShootStart(const pf::Float3& target, const UserInfor& user)
{
    // The offline server gets the whole user, while the online message carries only the target and
    // one byte taken from the user.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::ShootStart(target, user); }))
        return *sent;
    return SendWriter(24).U8(SendRoles::SlotBullets(user)).F3(target).Send();
}

bool SystemPacketSend::ShootEnd(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::ShootEnd(user); }))
        return *sent;
    return SendWriter(25).U8(SendRoles::SlotBullets(user)).Send();
}

bool SystemPacketSend::ChangeWeapon(const UserInfor& user)
{
    // There is no offline counterpart for a weapon change, so when OfflineRule drops the message
    // the caller simply gets false.
    if (OfflineRule::Drops())
        return false;
    return SendWriter(31).U8(user.btCurWeaponSlot).Send();
}

bool SystemPacketSend::ShootStartFromAiUser(const UserInfor& bot, const pf::Float3& target)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::ShootStartFromAiUser(bot, target); }))
        return *sent;
    // The bot variants put the bot's id in front, since the local client speaks for a user other
    // than itself. The rest matches opcode 24.
    return SendWriter(37).U32(bot.uUserSeq).U8(SendRoles::SlotBullets(bot)).F3(target).Send();
}

bool SystemPacketSend::ShootEndFromAiUser(const UserInfor& bot)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::ShootEndFromAiUser(bot); }))
        return *sent;
    return SendWriter(38).U32(bot.uUserSeq).U8(SendRoles::SlotBullets(bot)).Send();
}

bool SystemPacketSend::Reload()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(53).Send();
}

bool SystemPacketSend::ReloadFromAiUser(const UserInfor& bot)
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(54).U32(bot.uUserSeq).Send();
}

bool SystemPacketSend::ReloadRequest(const UserInfor& user)
{
    if (OfflineRule::Drops())
        return false;
    // Slot and reload amount are read from the user at the moment of the call, so the caller has
    // to update both before asking.
    return SendWriter(55).U32(user.uUserSeq).U8(user.btCurWeaponSlot).U8(user.btReloadAmount).Send();
}

bool SystemPacketSend::BarrierRecharge(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::BarrierRecharge(user); }))
        return *sent;
    return SendWriter(100).U32(user.uUserSeq).Send();
}

bool SystemPacketSend::WeaponChargeStart(const pf::Float3& target, const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::WeaponChargeStart(target, user); }))
        return *sent;
    // Only the target goes out online; user is needed for the offline call alone. The charge
    // reached is sent later by WeaponChargeEnd, from fWeaponCharge.
    return SendWriter(105).F3(target).Send();
}

bool SystemPacketSend::WeaponChargeEnd(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::WeaponChargeEnd(user); }))
        return *sent;
    return SendWriter(106).F32(user.fWeaponCharge).Send();
}

// ---- hits on users

bool SystemPacketSend::HitUser(const UserInfor& attacker, unsigned char hitType, const UserInfor& victim,
                               const pf::Float3& hitPoint, short damage, float hitValue)
{
    if (CEntityObject* tank = RiddenTank(victim))
    {
        // A hit type the tank does not take ends here with false and is not passed on to the
        // rider. With type 5, for instance, neither tank nor rider is hit; with type 12 the tank
        // gets the full damage.
        if (!TankTakes(hitType))
            return false;
        return tank->SendGetHurt(attacker, hitType, damage, hitPoint, 0.0f);
    }
    // In mode 15 a victim with state bit 0x10 set ignores every hit but type 12. This runs before
    // the offline hand-over, so it holds offline as well.
    if (Cloud::MapData::GetMode() == kModeBomb && UtilChar::IsState(victim, kStateDead) &&
        hitType != kHitThroughImmunity)
        return false;

    // Taken before the hand-over because both the offline call and the online record need it.
    const pf::Float3 attackerPosition = SendRoles::ModelPosition(attacker);
    if (auto sent = OfflineRule::HandOver(
            [&] {
                SystemOfflinePacket::HitUser(attacker, hitType, victim, hitPoint, damage, hitValue,
                                             attackerPosition);
            }))
        return *sent;

    // Type 14 is reported as a hit with zero damage, so a call with damage 40 still sends a
    // record, with 0 in it. The offline call above receives the damage as passed.
    HitRecord r = RecordOn(victim, hitType, hitType == kHitNoDamage ? short(0) : damage, hitPoint);
    r.value = CarriesHitValue(hitType) ? hitValue : 0.0f;
    r.attackerPosition = attackerPosition;
    return SendHitRecord(26, r);
}

bool SystemPacketSend::HitUserFromPuPuTrap(const UserInfor& owner, const UserInfor& victim,
                                           const pf::Float3& hitPoint, short damage)
{
    // The trap has its own path instead of ObjectHit because its offline call takes neither a
    // damage type nor an entity id. Its record leaves the entity at 0.
    if (CEntityObject* tank = RiddenTank(victim))
        return tank->SendGetHurt(owner, kHitTrap, damage, hitPoint, 0.0f);
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::HitUserFromPuPuTrap(victim, hitPoint, damage); }))
        return *sent;
    return SendHitRecord(26, RecordOn(victim, kHitTrap, damage, hitPoint));
}

bool SystemPacketSend::HitUserFromKarogTurret(const UserInfor& owner, unsigned char damageType,
                                              const UserInfor& victim, const pf::Float3& hitPoint,
                                              short damage, unsigned int entity)
{
    // The true argument makes the record carry the damageType given here rather than the one
    // derived from the victim.
    return ObjectHit(owner, kHitTurret, damageType, true, victim, hitPoint, damage, entity,
                     SystemOfflinePacket::HitUserFromKarogTurret);
}

bool SystemPacketSend::HitUserFromDrone(const UserInfor& owner, unsigned char damageType,
                                        const UserInfor& victim, const pf::Float3& hitPoint, short damage,
                                        unsigned int entity)
{
    return ObjectHit(owner, kHitDrone, damageType, true, victim, hitPoint, damage, entity,
                     SystemOfflinePacket::HitUserFromPlugDrone);
}

bool SystemPacketSend::HitUserFromTank(const UserInfor& owner, unsigned char damageType,
                                       const UserInfor& victim, const pf::Float3& hitPoint, short damage,
                                       unsigned int entity)
{
    // With false, damageType reaches only a ridden tank or the offline server; the online record
    // uses the victim's secondary damage type.
    return ObjectHit(owner, kHitTank, damageType, false, victim, hitPoint, damage, entity,
                     SystemOfflinePacket::HitUserFromVivellyTank);
}

bool SystemPacketSend::BuffHitElectric(const UserInfor& victim, unsigned int a, unsigned int b)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::BuffHitElectric(victim, a, b); }))
        return *sent;
    // An electric hit has no damage amount or hit point of its own, so both are zero and the two
    // buff numbers identify it.
    HitRecord r = RecordOn(victim, kHitElectric, 0, pf::Float3::ZERO);
    r.buffA = a;
    r.buffB = b;
    return SendHitRecord(26, r);
}

bool SystemPacketSend::HitUserFromAiUser(const UserInfor& bot, unsigned char hitType, const UserInfor& victim,
                                         const pf::Float3& hitPoint, short damage, float hitValue)
{
    if (auto sent = OfflineRule::HandOver(
            [&]
            { SystemOfflinePacket::HitUserFromAiUser(bot, hitType, victim, hitPoint, damage, hitValue); }))
        return *sent;
    HitRecord r = RecordOn(victim, hitType, damage, hitPoint);
    // The bot is the attacker here and victim stays the user being hit; opcode 39 is the form of
    // the record that names a bot.
    r.bot = bot.uUserSeq;
    r.value = CarriesHitValue(hitType) ? hitValue : 0.0f;
    return SendHitRecord(39, r);
}

bool SystemPacketSend::BuffHitElectricAIUser(const UserInfor& victim, unsigned int a, unsigned int b)
{
    // Offline there is no separate bot version: the same call serves this method and
    // BuffHitElectric.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::BuffHitElectric(victim, a, b); }))
        return *sent;
    HitRecord r = RecordOn(victim, kHitElectric, 0, pf::Float3::ZERO);
    // b is written twice, once as the bot id and once as the second buff number, so it has to be a
    // user id for the record to make sense.
    r.bot = b;
    r.buffA = a;
    r.buffB = b;
    return SendHitRecord(39, r);
}

// ---- damage from mode targets and map areas

bool SystemPacketSend::HitAiUserFromKillDevilTarget(const UserInfor& bot, unsigned char attackType,
                                                    unsigned char targetIndex, short damage)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::HitUserFromKillDevilTarget(bot, attackType, targetIndex, damage); }))
        return *sent;
    // The bot's id appears twice under opcode 182: once as the prefix and once as the victim
    // inside the shared explosion layout. Opcode 186 carries the same layout without the prefix.
    SendWriter out(182);
    out.U32(bot.uUserSeq);
    return KillDevilExplosion(out, bot, attackType, targetIndex, damage).Send();
}

bool SystemPacketSend::AIUserDamageFromExplosionAreaOnBattleRoyalMode(const UserInfor& bot,
                                                                      unsigned char value,
                                                                      const pf::Float3& position)
{
    // The area methods write their message without consulting OfflineRule, unlike the mode-target
    // ones. The payload again repeats the bot's id, as prefix and as victim.
    SendWriter out(182);
    out.U32(bot.uUserSeq);
    return AreaDamage(out, kAreaExplosion, value, bot.uUserSeq, kExplosionAreaDamage, position).Send();
}

bool SystemPacketSend::AIUserDamageFromDropAreaOnBattleRoyalMode(const UserInfor& bot, unsigned char value,
                                                                 const pf::Float3& position)
{
    SendWriter out(182);
    out.U32(bot.uUserSeq);
    return AreaDamage(out, kAreaDrop, value, bot.uUserSeq, kDropAreaDamage, position).Send();
}

bool SystemPacketSend::HitUserFromKillDevilTarget(const UserInfor& victim, unsigned char attackType,
                                                  unsigned char targetIndex, short damage)
{
    if (auto sent = OfflineRule::HandOver(
            [&]
            { SystemOfflinePacket::HitUserFromKillDevilTarget(victim, attackType, targetIndex, damage); }))
        return *sent;
    SendWriter out(186);
    return KillDevilExplosion(out, victim, attackType, targetIndex, damage).Send();
}

bool SystemPacketSend::TakeDamageFromChooChooBuff(const UserInfor& user, unsigned short damage,
                                                  const pf::Float3& position)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::TakeDamageFromChooChooBuff(user, damage, position); }))
        return *sent;
    // This layout has four bytes of zero where KillDevilExplosion has its index, and it names the
    // user on both sides, as source and as victim. The damage is unsigned here, so it is written
    // with U16; 40000 would turn negative as a signed 16-bit number.
    return SendWriter(186)
        .U8(kHitChooChoo)
        .U32(user.uUserSeq)
        .I32(0)
        .U32(user.uUserSeq)
        .U16(damage)
        .F3(position)
        .Send();
}

bool SystemPacketSend::UserDamageFromDropAreaOnBattleRoyalMode(const UserInfor& user, unsigned char value,
                                                               const pf::Float3& position)
{
    SendWriter out(186);
    return AreaDamage(out, kAreaDrop, value, user.uUserSeq, kDropAreaDamage, position).Send();
}

bool SystemPacketSend::UserDamageFromExplosionAreaOnBattleRoyalMode(const UserInfor& user,
                                                                    unsigned char value,
                                                                    const pf::Float3& position)
{
    SendWriter out(186);
    return AreaDamage(out, kAreaExplosion, value, user.uUserSeq, kExplosionAreaDamage, position).Send();
}

// ---- hits on mode targets

bool SystemPacketSend::HealSnail(const UserInfor& user, unsigned char attackType, const pf::Float3& position,
                                 short amount, float /*value*/)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::HealSnail(user, attackType, position, amount); }))
        return *sent;
    SendWriter out(184);
    // The amount is written as a positive number just like damage; what marks a heal is that the
    // target is the user's own snail. The null pointer keeps the hit value out for every attack
    // type.
    return TargetHit(out, attackType, OwnSnail(user.btTeam), 0, amount, position, nullptr).Send();
}

bool SystemPacketSend::HitSnail(const UserInfor& user, unsigned char attackType, const pf::Float3& position,
                                short damage, float value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::HitSnail(user, attackType, position, damage, value); }))
        return *sent;
    // The target index is 0 for snails because the id alone, -1 or -2, names the one meant.
    SendWriter out(184);
    return TargetHit(out, attackType, OtherSnail(user.btTeam), 0, damage, position, &value).Send();
}

bool SystemPacketSend::HitSnailFromPuPuTrap(unsigned char team, const pf::Float3& position, short damage)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::HitSnailFromPuPuTrap(team, position, damage); }))
        return *sent;
    // The trap knows only its team, not a user, and a team is all that OtherSnail needs to pick
    // the opposing snail.
    SendWriter out(184);
    return TargetHit(out, kHitTrap, OtherSnail(team), 0, damage, position, nullptr).Send();
}

bool SystemPacketSend::HitKillDevilTarget(const UserInfor& user, unsigned char attackType,
                                          unsigned char targetIndex, const pf::Float3& position, short damage,
                                          float value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] {
                SystemOfflinePacket::HitKillDevilTarget(user, attackType, targetIndex, position, damage,
                                                        value);
            }))
        return *sent;
    SendWriter out(184);
    return TargetHit(out, attackType, kKillDevilTarget, targetIndex, damage, position, &value).Send();
}

bool SystemPacketSend::HitSnailFromAiUser(const UserInfor& bot, unsigned char attackType,
                                          const pf::Float3& position, short damage, float value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::HitSnailFromAiUser(bot, attackType, position, damage, value); }))
        return *sent;
    // Opcode 185 is the layout of 184 with the bot's id in front, and the snail is chosen by the
    // bot's team rather than the local player's.
    SendWriter out(185);
    out.U32(bot.uUserSeq);
    return TargetHit(out, attackType, OtherSnail(bot.btTeam), 0, damage, position, &value).Send();
}

bool SystemPacketSend::HitKillDevilTargetFromAiUser(const UserInfor& bot, unsigned char attackType,
                                                    unsigned char targetIndex, const pf::Float3& position,
                                                    short damage, float value)
{
    if (auto sent = OfflineRule::HandOver(
            [&]
            {
                SystemOfflinePacket::HitKillDevilTargetFromAiUser(bot, attackType, targetIndex, position,
                                                                  damage, value);
            }))
        return *sent;
    SendWriter out(185);
    out.U32(bot.uUserSeq);
    return TargetHit(out, attackType, kKillDevilTarget, targetIndex, damage, position, &value).Send();
}

// ---- hits on entity objects

bool SystemPacketSend::EntityDamage(const UserInfor& attacker, unsigned char attackType, unsigned int entity,
                                    short damage, const pf::Float3& position, float value)
{
    if (auto sent = OfflineRule::HandOver(
            [&]
            { SystemOfflinePacket::EntityDamage(attacker, attackType, entity, damage, position, value); }))
        return *sent;
    SendWriter out(234);
    out.U32(attacker.uUserSeq).U8(attackType).U32(entity).I16(damage).F3(position);
    // The optional float makes the message 27 bytes instead of 23, so a reader has to look at the
    // attack type before it can know the length.
    if (CarriesHitValue(attackType))
        out.F32(value);
    return out.Send();
}

bool SystemPacketSend::EntityDamageFromElectric(const UserInfor& user, unsigned int a, unsigned int b,
                                                unsigned int c)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::EntityDamageFromElectric(user, a, b, c); }))
        return *sent;
    // Shares opcode 234 with EntityDamage, but after type 22 come three plain 32-bit numbers in
    // place of entity, damage and position. The type byte is therefore what tells the two layouts
    // apart.
    return SendWriter(234).U32(user.uUserSeq).U8(kHitElectric).U32(a).U32(b).U32(c).Send();
}
