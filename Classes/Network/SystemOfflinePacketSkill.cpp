// The offline server's answers on heroes' skills, the buffs they make and the objects they place. New ids
// come from the buff manager and the object registry; the readers create the buffs and objects.
#include "Network/SystemOfflinePacket.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/STSwinyInfo.h"
#include "Hero/VivellyObject.h"
#include "Network/SystemOfflinePacketWriter.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/UtilChar.h"

#include <pf/Model3D.h>

#include <cstring>

namespace SystemOfflinePacket
{

namespace
{

using namespace Out;

constexpr unsigned int kStateDead = 0x10;
constexpr unsigned int kStateFrozen = 0x2000;
// Index of the tank in a user's placed-object ids (kinds 1, 3, 4, 6, 8, 9, 10).
constexpr int kPlacedTankIndex = 5;

// Each call asks the manager for a fresh id, so it should be called once per buff. Without a
// manager the id is 1.
std::uint32_t NewBuffId()
{
    return CBuffManager::m_pThis != nullptr ? CBuffManager::m_pThis->CalculateNewBuffId() : 1;
}

std::uint32_t NewEntityId()
{
    return CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->CalculateNewEntityId() : 1;
}

CEntityObject* FindObject(std::uint32_t id)
{
    return CEntityObjectMgr::m_pThis != nullptr ? CEntityObjectMgr::m_pThis->FindEntityObject(id) : nullptr;
}

// Message 94 / 1 up to the kind's own fields.
void BuffHead(std::uint32_t firstUser, EBuffType kind)
{
    // The head leaves the message open. Each buff function appends the tail for its kind, possibly
    // none, and then has to call Send.
    U8(94);
    U8(1);
    I32(static_cast<std::int32_t>(NewBuffId()));
    U32(firstUser);
    I32(0);
    I32(kind);
}

// Message 240 up to the kind's own tail.
void EntityHead(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                unsigned char kind)
{
    // Also leaves the message open and takes a new entity id on each call. The starting HP depends
    // on the kind alone; kinds that GetEntityCurrentHp does not list go out with HP 0.
    U8(240);
    U32(owner.uUserSeq);
    U32(NewEntityId());
    U32(owner.uUserSeq);
    U8(kind);
    I16(GetEntityCurrentHp(kind));
    F3(position);
    F3(direction);
}

// For kinds whose tail is a 1 followed by one value byte. EntityCreate writes the shorter tails
// that carry no value.
void EntityCreateWithByte(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                          unsigned char kind, unsigned char value)
{
    EntityHead(owner, position, direction, kind);
    U8(1);
    U8(value);
    Send();
}

void WriteEntityDestroy(std::uint32_t ownerSeq, std::uint32_t objectId)
{
    U8(243);
    U32(ownerSeq);
    U32(objectId);
    Send();
}

} // namespace

void CreateChooChooBuff(const UserInfor& user)
{
    BuffHead(user.uUserSeq, BUFF_TYPE_STIM_PACK);
    Send();
}

void CreateMaxBarrierBuff(std::uint32_t userSeq)
{
    BuffHead(userSeq, BUFF_TYPE_COOKER_MAX_BARRIER);
    U32(userSeq);
    Send();
}

void CreateMoveSpeedBuff(std::uint32_t userSeq)
{
    BuffHead(userSeq, BUFF_TYPE_COOKER_MOVE_SPEED);
    U32(userSeq);
    Send();
}

void CreateReduceDamageBuff(std::uint32_t userSeq)
{
    BuffHead(userSeq, BUFF_TYPE_DAMAGE_REDUCTION);
    Send();
}

// The first argument goes into the head as the buff's first user and the third comes last.
// BuffHitElectric passes the attacker first and the victim last.
void CreateElectricBuff(std::uint32_t a, unsigned char b, std::uint32_t c)
{
    BuffHead(a, BUFF_TYPE_ELECTRIC_DEBUFF);
    U8(b);
    U32(c);
    Send();
}

void DeBuffSkillMagoTotem(std::uint32_t userSeq, std::uint32_t value)
{
    BuffHead(userSeq, BUFF_TYPE_TOTEM_SLOW_DEBUFF);
    U32(value);
    Send();
}

void BuffOnWheelleg(const UserInfor& user)
{
    // The number of targets is written before their ids, so they are collected first: three
    // teammates give a 3 followed by three ids. The user is not excluded and counts as a target
    // when registered and neither dead nor frozen.
    std::vector<std::uint32_t> targets;
    if (const UserInfoManager* users = Users("BuffOnWheelleg"))
        users->ForEach(
            [&](UserInfor& other)
            {
                if (other.btTeam == user.btTeam && !UtilChar::IsInState(other, kStateDead | kStateFrozen))
                    targets.push_back(other.uUserSeq);
            });
    // With no one to speed up, nothing is sent and no buff id is used.
    if (targets.empty())
        return;
    BuffHead(user.uUserSeq, BUFF_TYPE_WHEELLEG_SPEED_UP);
    I32(static_cast<std::int32_t>(targets.size()));
    for (std::uint32_t seq : targets)
        U32(seq);
    Send();
}

// Heals every listed target that is registered and alive. A missing target is skipped, while a
// missing owner refuses the whole call, because each heal names the owner as healer.
void BuffSkillMagoTotem(std::uint32_t ownerSeq, const std::vector<std::uint32_t>& targets)
{
    const UserInfoManager* users = Users("BuffSkillMagoTotem");
    const UserInfor* owner = users != nullptr ? users->GetUserByUserSeq(ownerSeq) : nullptr;
    if (owner == nullptr)
    {
        Refuse("BuffSkillMagoTotem", "totem owner not registered");
        return;
    }
    for (std::uint32_t seq : targets)
    {
        // Each answer may change the registry through its readers: look the target up again every time.
        const UserInfor* target = users->GetUserByUserSeq(seq);
        if (target == nullptr || target->sHP <= 0)
            continue;
        ProcessMagoHeal(*owner, *target);
        // The heal's readers may have changed the target's HP, so the message below takes it from
        // the record found after the heal, not before.
        target = users->GetUserByUserSeq(seq);
        if (target == nullptr)
            continue;
        U8(126);
        U32(ownerSeq);
        U32(seq);
        I16(target->sHP);
        I16(CharStatusCalculator::GetSkillDamage(20));
        Send();
    }
}

void SkillOn(const UserInfor& user)
{
    U8(102);
    U32(user.uUserSeq);
    U8(1);
    // Hero 23's skill puts the user in a tank, so the message also carries the tank's object id
    // and its maximum HP. The id is read from the user, so it must be stored there before this
    // call.
    if (user.btChar == 23)
    {
        U32(user.uPlacedObjectId[kPlacedTankIndex]);
        I16(CharStatusCalculator::GetSkillObjectMaxHP(23));
    }
    Send();
}

void SkillOff(const UserInfor& user)
{
    U8(102);
    U32(user.uUserSeq);
    U8(0);
    Send();
}

// Position and move target come from the given user, but the launch velocity, air time and launch
// value come from the local player. That is why the call is refused without one, whoever uses the
// skill.
void SkillAir(const UserInfor& user, const pf::Float3& facing)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
    {
        Refuse("SkillAir", "no local player");
        return;
    }
    U8(52);
    U32(user.uUserSeq);
    F3(user.vPosition);
    F3(facing);
    F3(user.vMoveTarget);
    F3(me->vLaunchVelocity);
    F32(me->fAirTime);
    F32(me->fLaunchValue);
    Send();
}

// The same point fills both position fields, and the local player is named as the user.
void SkillGhost(const pf::Float3& point)
{
    U8(72);
    U32(UtilChar::GetSafeMyUserSequence());
    F3(point);
    F3(point);
    Send();
}

void SkillSwiny(const UserInfor& user, const pf::Float3& target)
{
    const UserInfor* me = UserInfoManager::MyClient;
    // The starting position is read from the local player's model, so both the player and the
    // model must exist. The check comes before the opcode, so a refusal writes nothing.
    if (me == nullptr || me->pCharModel == nullptr)
    {
        Refuse("SkillSwiny", "no local player model");
        return;
    }
    U8(119);
    U32(user.uUserSeq);
    F3(me->pCharModel->getPosition3D());
    F3(target);
    Send();
}

// The HP an object starts with, by kind. Most listed kinds take it from the skill table, looked up
// by hero number; the others are fixed. The values travel as 16-bit signed numbers, so even 25000
// fits below the limit of 32767.
short GetEntityCurrentHp(unsigned char kind)
{
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
        return CharStatusCalculator::GetSkillObjectMaxHP(13);
    case ENTITY_OBJECT_CHAR_DUMMY:
        return 1;
    case ENTITY_OBJECT_PUPU_TRAP:
        return CharStatusCalculator::GetSkillObjectMaxHP(15);
    case ENTITY_OBJECT_ICEBANG_SARN:
        return 25000;
    case ENTITY_OBJECT_PLUG_DRONE:
        return CharStatusCalculator::GetSkillObjectMaxHP(21);
    case ENTITY_OBJECT_VIVELLY_TANK:
        return CharStatusCalculator::GetSkillObjectMaxHP(23);
    case ENTITY_OBJECT_BEBE_ICE:
        return CharStatusCalculator::GetSkillObjectMaxHP(27);
    case ENTITY_OBJECT_COLOSSEUM_STATUE:
        return 3000;
    default:
        return 0;
    }
}

void EntityCreate(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                  unsigned char kind)
{
    EntityHead(owner, position, direction, kind);
    // The bytes after the direction depend on the kind, and the reader has to expect exactly
    // these. A kind missing from the switch is sent with no tail, so a new kind that needs one
    // must be added here or get its own function, as the carrot has.
    switch (kind)
    {
    case ENTITY_OBJECT_KAROG_TURRET:
    case ENTITY_OBJECT_PUPU_TRAP:
    case ENTITY_OBJECT_PLUG_DRONE:
        U8(1);
        break;
    case ENTITY_OBJECT_VIVELLY_TANK:
    case ENTITY_OBJECT_COOKER_SKILL:
    case ENTITY_OBJECT_COOK:
        U8(0);
        break;
    case ENTITY_OBJECT_BEBE_ICE:
        U8(1);
        I32(0);
        break;
    default:
        break;
    }
    Send();
}

// The tail is a 1, then the velocity, the start position and the heading, all as floats and in
// this order.
void EntityCreateSwinyCarrot(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                             const STSwinyInfo& carrot)
{
    EntityHead(owner, position, direction, ENTITY_OBJECT_SWINY_CARROT);
    U8(1);
    for (float v : carrot.fVelocity)
        F32(v);
    for (float v : carrot.fStartPos)
        F32(v);
    F32(carrot.fHeading);
    Send();
}

void EntityCreateMagoTotem(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                           unsigned char value)
{
    EntityCreateWithByte(owner, position, direction, ENTITY_OBJECT_MAGO_TOTEM, value);
}

void EntityCreateCookObject(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                            unsigned char value)
{
    EntityCreateWithByte(owner, position, direction, ENTITY_OBJECT_COOK, value);
}

void EntityCreateMushMushroom(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                              bool flag)
{
    EntityCreateWithByte(owner, position, direction, ENTITY_OBJECT_MUSH_MUSHROOM, flag ? 1 : 0);
}

// Nothing is sent when the id is unknown or belongs to an object of another kind, so a late update
// for a replaced object is dropped. The HP comes from the registered object, while position,
// direction and state come from the caller.
void SendEntityStatus(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                      const pf::Float3& direction, unsigned char state, unsigned char kind)
{
    const CEntityObject* object = FindObject(objectId);
    if (object == nullptr || object->GetType() != kind)
        return;
    U8(241);
    U32(ownerSeq);
    U32(objectId);
    U32(ownerSeq);
    U8(kind);
    I16(object->GetHP());
    F3(position);
    F3(direction);
    U8(state);
    Send();
}

void EntitySetStatusFromKarogTurret(std::uint32_t ownerSeq, std::uint32_t objectId,
                                    const pf::Float3& position, const pf::Float3& direction,
                                    unsigned char state)
{
    SendEntityStatus(ownerSeq, objectId, position, direction, state, ENTITY_OBJECT_KAROG_TURRET);
}

void EntitySetStatusFromPupuTrap(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                 const pf::Float3& direction, unsigned char state)
{
    SendEntityStatus(ownerSeq, objectId, position, direction, state, ENTITY_OBJECT_PUPU_TRAP);
}

void EntitySetStatusFromMagoTotem(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                  const pf::Float3& direction, unsigned char state)
{
    SendEntityStatus(ownerSeq, objectId, position, direction, state, ENTITY_OBJECT_MAGO_TOTEM);
}

void EntitySetStatusFromPlugDrone(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                  const pf::Float3& direction, unsigned char state)
{
    SendEntityStatus(ownerSeq, objectId, position, direction, state, ENTITY_OBJECT_PLUG_DRONE);
}

// Reports the HP after the damage but does not store it in the object. Unknown ids are ignored.
void EntityDamage(const UserInfor& attacker, unsigned char hitType, std::uint32_t objectId, short damage,
                  const pf::Float3& hitPoint, float hitValue)
{
    CEntityObject* object = FindObject(objectId);
    if (object == nullptr)
        return;
    // Limited at both ends because negative damage repairs: HP 90 with damage -30 gives 120, which
    // is cut to a maximum of 100. The damage field still carries the original -30.
    int hp = object->GetHP() - damage;
    if (hp < 0)
        hp = 0;
    if (hp > object->GetMaxHP())
        hp = object->GetMaxHP();

    // Only a tank takes this path, and it sends no damage message at all. Other objects at 0 HP
    // are reported through the normal message below.
    if (hp == 0 && dynamic_cast<VivellyObject*>(object) != nullptr)
    {
        // A wrecked tank leaves instead: its driver's skill ends, then the tank goes.
        const std::uint32_t ownerSeq = object->GetOwnerUserSeq();
        // Even when the owner is no longer registered the tank is still destroyed; only the
        // skill-off message is left out.
        if (const UserInfor* owner = object->GetOwnerUserInfo(Users("EntityDamage")))
            SkillOff(*owner);
        else
            Refuse("EntityDamage", "tank owner not registered; no skill-off");
        WriteEntityDestroy(ownerSeq, objectId);
        return;
    }

    U8(242);
    U32(attacker.uUserSeq);
    U8(hitType);
    U32(objectId);
    I16(damage);
    I16(static_cast<short>(hp));
    F3(hitPoint);
    if (hitType == 1 || hitType == 2)
        F32(hitValue);
    Send();
}

// Does not check that the object exists; the owner and id are sent as given.
void EntityDestroy(const UserInfor& owner, std::uint32_t objectId)
{
    WriteEntityDestroy(owner.uUserSeq, objectId);
}

void EntityDamageFromElectric(const UserInfor& owner, std::uint32_t objectId, std::uint32_t /*a*/,
                              std::uint32_t /*b*/)
{
    const CEntityObject* object = FindObject(objectId);
    if (object == nullptr)
        return;
    // Electricity destroys turrets and traps outright, whatever HP they have left. Objects of
    // other kinds are not affected, and the last two arguments play no part.
    if (object->GetType() == ENTITY_OBJECT_KAROG_TURRET || object->GetType() == ENTITY_OBJECT_PUPU_TRAP)
        EntityDestroy(owner, objectId);
}

} // namespace SystemOfflinePacket
