// Skill, entity-object and buff messages.
#include "Network/SystemPacketSend.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/EBuffType.h"
#include "Hero/EEntityObjectType.h"
#include "Hero/STSwinyInfo.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSendWriter.h"
#include "UtilFunction/UtilAnimation.h"

using SendRoles::GameTime;

namespace
{

// Sends the messages for skills, placed entity objects and buffs. Most methods offer the event to
// the offline server first and write the online message only if OfflineRule lets it through; those
// without an offline counterpart just ask whether to drop it. Small helpers write the shared start
// of a message, and the method adds the fields its hero or object kind needs, so a payload's
// length depends on that kind. The order of the writer calls is the wire layout.
constexpr unsigned char kHeroLauncher = 7;
constexpr unsigned char kHeroTank = 23;
// Parts run from 0 to 7. WearsSkillAnimationItem leaves out part 5, so seven are looked at.
constexpr int kCostumeParts = 8;
constexpr int kThrowablePart = 5; // the throwable has no skill animation

using OfflineStatus = void (*)(std::uint32_t, std::uint32_t, const pf::Float3&, const pf::Float3&,
                               unsigned char);

// Lets StatusChange call its tail unconditionally: kinds without extra fields get this empty one
// by default.
struct NoTail
{
    void operator()(SendWriter&) const {}
};

// An entity's state change (233): offline to the counterpart, or nothing without one; the tail adds
// the fields some kinds carry after the state.
template <class Tail = NoTail>
bool StatusChange(OfflineStatus offline, unsigned int owner, unsigned int entity, const pf::Float3& position,
                  const pf::Float3& facing, unsigned char state, Tail tail = {})
{
    // A null function pointer must not reach HandOver's lambda, which would call through it. These
    // kinds are only asked whether the message is to be dropped.
    if (offline == nullptr)
    {
        if (OfflineRule::Drops())
            return false;
    }
    else if (auto sent = OfflineRule::HandOver([&] { offline(owner, entity, position, facing, state); }))
    {
        return *sent;
    }
    SendWriter out(233);
    // The common part is 33 bytes: two ids of 4, two vectors of 12 and the state byte. The tail
    // has to run after it, so the cook object's message ends at 34 bytes and the ice's at 37.
    out.U32(owner).U32(entity).F3(position).F3(facing).U8(state);
    tail(out);
    return out.Send();
}

SendWriter& EntityCreation(SendWriter& out, const UserInfor& owner, unsigned char kind,
                           const pf::Float3& position, const pf::Float3& direction)
{
    // Writes the 29 bytes that every creation message starts with and returns the same writer, so
    // callers can chain the fields of their own kind behind them.
    return out.U32(owner.uUserSeq).U8(kind).F3(position).F3(direction);
}

bool SendBuff(std::uint32_t user, EBuffType kind)
{
    // The buff kind goes out as a full 32-bit number. The second code 1 adds a buff;
    // SendDestroyBuff uses 2 under the same opcode.
    return SendWriter(88, 1).U32(user).U32(static_cast<std::uint32_t>(kind)).Send();
}

bool SendBuffWithValue(std::uint32_t user, EBuffType kind, std::uint32_t value)
{
    // Same start as SendBuff with one more number behind it, so the kind decides which of the two
    // a caller must use.
    return SendWriter(88, 1).U32(user).U32(static_cast<std::uint32_t>(kind)).U32(value).Send();
}

// The target-skill messages go out only while the local user wears an item with a skill animation.
bool WearsSkillAnimationItem()
{
    const UserInfor* me = UserInfoManager::MyClient;
    // Without a local user there is nothing to inspect, and the target-skill messages are held
    // back.
    if (me == nullptr)
        return false;
    for (int part = 0; part < kCostumeParts; ++part)
    {
        if (part == kThrowablePart)
            continue;
        // One matching part is enough, and the search stops there. The part index goes along with
        // the item because the test depends on both.
        if (UtilAnimation::Equip::IsSkillAnimation(SendRoles::CostumeItem(*me, part),
                                                   static_cast<unsigned char>(part)))
            return true;
    }
    return false;
}

} // namespace

// ---- skills

bool SystemPacketSend::ThrowSwiny()
{
    if (OfflineRule::Drops())
        return false;
    return SendWriter(29, 1).Send();
}

bool SystemPacketSend::SkillAir(const UserInfor& user)
{
    // The offline server takes the facing too.
    const pf::Float3 facing = SendRoles::Facing(user);
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::SkillAir(user, facing); }))
        return *sent;
    // The jump values are the local player's, as the air skill moves it.
    const UserInfor& jumper = UserInfoManager::MyClient != nullptr ? *UserInfoManager::MyClient : user;
    // State, position, facing and move target come from user, but the launch values from the local
    // client. Without a local client user supplies both, which avoids reading through a null
    // pointer.
    return SendWriter(41)
        .U32(user.uState)
        .F3(user.vPosition)
        .F3(facing)
        .F3(user.vMoveTarget)
        .F3(jumper.vLaunchVelocity)
        .F32(jumper.fAirTime)
        .F32(jumper.fLaunchValue)
        .F32(GameTime())
        .Send();
}

bool SystemPacketSend::SkillOff(const UserInfor& user)
{
    const bool tank = user.btChar == kHeroTank;
    if (auto sent = OfflineRule::HandOver(
            [&]
            {
                // Offline, ending a skill only has work to do for hero 23, whose tank must be
                // removed. For other heroes the lambda reports false and does nothing.
                if (!tank)
                    return false;
                SystemOfflinePacket::EntityDestroy(user, SendRoles::OwnedEntity(user));
                return true;
            }))
        return *sent;
    SendWriter out(58, 0);
    out.U32(user.uState);
    // Hero 23 adds the id of its entity, so the message is 8 bytes for it and 4 for the others.
    if (tank)
        out.U32(SendRoles::OwnedEntity(user));
    return out.Send();
}

bool SystemPacketSend::SkillOn(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::SkillOn(user); }))
        return *sent;
    SendWriter out(58, 1);
    out.U32(user.uState).F3(user.vPosition).F32(GameTime()).F3(user.vSkillTarget);
    // Heroes 7 and 23 need an aim direction besides the target. Their payload is 44 bytes instead
    // of 32, so both ends must agree on which heroes carry it.
    if (user.btChar == kHeroLauncher || user.btChar == kHeroTank)
        out.F3(user.vSkillAimDir);
    return out.Send();
}

bool SystemPacketSend::SkillVivelly(const UserInfor& user, unsigned char a, unsigned int b,
                                    const pf::Float3& first, const pf::Float3& second,
                                    const pf::Float3& third)
{
    if (OfflineRule::Drops())
        return false;
    // a and b come before the user's state, and the three extra vectors follow the skill target in
    // the order of the parameters.
    return SendWriter(63)
        .U8(a)
        .U32(b)
        .U32(user.uState)
        .F3(user.vPosition)
        .F32(GameTime())
        .F3(user.vSkillTarget)
        .F3(first)
        .F3(second)
        .F3(third)
        .Send();
}

bool SystemPacketSend::SkillGhost(const pf::Float3& point)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::SkillGhost(point); }))
        return *sent;
    // The message has room for two points and this skill knows one, so the same point fills both.
    // The offline call takes it once.
    return SendWriter(67).F3(point).F3(point).F32(GameTime()).Send();
}

bool SystemPacketSend::SkillSwiny(const UserInfor& user, const pf::Float3& target)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::SkillSwiny(user, target); }))
        return *sent;
    // Here the two points differ: where the user stands, then the target.
    return SendWriter(95).F3(user.vPosition).F3(target).F32(GameTime()).Send();
}

bool SystemPacketSend::SendStartTargetSkill()
{
    if (!WearsSkillAnimationItem())
        return false;
    return SendWriter(117, 0).Send();
}

bool SystemPacketSend::SendEndTargetSkill()
{
    // The wardrobe is examined again at the time of this call; nothing is remembered from
    // SendStartTargetSkill.
    if (!WearsSkillAnimationItem())
        return false;
    return SendWriter(117, 1).Send();
}

// ---- entity objects

bool SystemPacketSend::EntityCreate(const UserInfor& owner, const pf::Float3& position,
                                    const pf::Float3& direction, unsigned char kind)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::EntityCreate(owner, position, direction, kind); }))
        return *sent;
    SendWriter out(232);
    return EntityCreation(out, owner, kind, position, direction).Send();
}

bool SystemPacketSend::EntityCreateSwinyCarrot(const UserInfor& owner, const pf::Float3& position,
                                               const pf::Float3& direction, const STSwinyInfo& carrot)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::EntityCreateSwinyCarrot(owner, position, direction, carrot); }))
        return *sent;
    SendWriter out(232);
    // The kind is fixed here rather than passed in. After the common start come velocity and start
    // position, three floats each, and the heading; both carrot fields must therefore hold at
    // least three elements.
    EntityCreation(out, owner, ENTITY_OBJECT_SWINY_CARROT, position, direction)
        .Floats(carrot.fVelocity, 3)
        .Floats(carrot.fStartPos, 3)
        .F32(carrot.fHeading);
    return out.Send();
}

bool SystemPacketSend::EntityCreateMagoTotem(const UserInfor& owner, const pf::Float3& position,
                                             const pf::Float3& direction, unsigned char value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::EntityCreateMagoTotem(owner, position, direction, value); }))
        return *sent;
    SendWriter out(232);
    // The extra byte stands behind the direction, outside the common start. The cook object's
    // message has the same shape and is told apart by its kind byte.
    return EntityCreation(out, owner, ENTITY_OBJECT_MAGO_TOTEM, position, direction).U8(value).Send();
}

bool SystemPacketSend::EntityCreateCookObject(const UserInfor& owner, const pf::Float3& position,
                                              const pf::Float3& direction, unsigned char value)
{
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::EntityCreateCookObject(owner, position, direction, value); }))
        return *sent;
    SendWriter out(232);
    return EntityCreation(out, owner, ENTITY_OBJECT_COOK, position, direction).U8(value).Send();
}

bool SystemPacketSend::EntityCreateMushMushroom(const UserInfor& owner, const pf::Float3& position,
                                                const pf::Float3& direction, unsigned char kind, bool flag)
{
    // The offline call gets the flag but not the kind, while the online message takes the kind
    // from the caller instead of fixing it as the carrot, totem and cook versions do.
    if (auto sent = OfflineRule::HandOver(
            [&] { SystemOfflinePacket::EntityCreateMushMushroom(owner, position, direction, flag); }))
        return *sent;
    SendWriter out(232);
    return EntityCreation(out, owner, kind, position, direction).Bool(flag).Send();
}

bool SystemPacketSend::EntitySetStatusFromKarogTurret(unsigned int owner, unsigned int entity,
                                                      const pf::Float3& position, const pf::Float3& facing,
                                                      unsigned char state)
{
    return StatusChange(SystemOfflinePacket::EntitySetStatusFromKarogTurret, owner, entity, position, facing,
                        state);
}

bool SystemPacketSend::EntitySetStatusFromPupuTrap(unsigned int owner, unsigned int entity,
                                                   const pf::Float3& position, const pf::Float3& facing,
                                                   unsigned char state)
{
    return StatusChange(SystemOfflinePacket::EntitySetStatusFromPupuTrap, owner, entity, position, facing,
                        state);
}

bool SystemPacketSend::EntitySetStatusFromMagoTotem(unsigned int owner, unsigned int entity,
                                                    const pf::Float3& position, const pf::Float3& facing,
                                                    unsigned char state)
{
    return StatusChange(SystemOfflinePacket::EntitySetStatusFromMagoTotem, owner, entity, position, facing,
                        state);
}

bool SystemPacketSend::EntitySetStatusFromPlugDrone(unsigned int owner, unsigned int entity,
                                                    const pf::Float3& position, const pf::Float3& facing,
                                                    unsigned char state)
{
    return StatusChange(SystemOfflinePacket::EntitySetStatusFromPlugDrone, owner, entity, position, facing,
                        state);
}

// value is written only online, by the tail behind the state byte; the offline function type has
// no parameter for it.
bool SystemPacketSend::EntitySetStatusFromCookObject(unsigned int owner, unsigned int entity,
                                                     const pf::Float3& position, const pf::Float3& facing,
                                                     unsigned char state, unsigned char value)
{
    // The offline server has no cook state: it answers only for a drone of that id.
    return StatusChange(SystemOfflinePacket::EntitySetStatusFromPlugDrone, owner, entity, position, facing,
                        state, [&](SendWriter& out) { out.U8(value); });
}

bool SystemPacketSend::EntitySetStatusFromMushMushroom(unsigned int owner, unsigned int entity,
                                                       const pf::Float3& position, const pf::Float3& facing,
                                                       unsigned char state)
{
    // The null pointer says there is no offline counterpart, so a state change is either dropped
    // or sent online.
    return StatusChange(nullptr, owner, entity, position, facing, state);
}

bool SystemPacketSend::EntitySetStatusFromBebeIce(unsigned int owner, unsigned int entity,
                                                  const pf::Float3& position, const pf::Float3& facing,
                                                  unsigned char state, float value)
{
    // The lambda holds a reference to the value parameter. That works because StatusChange calls
    // the tail before it returns.
    return StatusChange(nullptr, owner, entity, position, facing, state,
                        [&](SendWriter& out) { out.F32(value); });
}

bool SystemPacketSend::EntityDestroy(const UserInfor& owner, unsigned int entity)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::EntityDestroy(owner, entity); }))
        return *sent;
    // Both the owner and the entity id are sent. Offline, SkillOff reaches the same removal
    // directly without passing through here.
    return SendWriter(235).U32(owner.uUserSeq).U32(entity).Send();
}

// ---- buffs

bool SystemPacketSend::BuffOnWheelleg(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::BuffOnWheelleg(user); }))
        return *sent;
    // Written out in full instead of through SendBuff because this buff carries the user's team as
    // one byte after the kind.
    return SendWriter(88, 1).U32(user.uUserSeq).U32(BUFF_TYPE_WHEELLEG_SPEED_UP).U8(user.btTeam).Send();
}

bool SystemPacketSend::CreateChooChooBuff(const UserInfor& user)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::CreateChooChooBuff(user); }))
        return *sent;
    return SendBuff(user.uUserSeq, BUFF_TYPE_STIM_PACK);
}

bool SystemPacketSend::DeBuffSkillMagoTotem(unsigned int user, unsigned int value)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::DeBuffSkillMagoTotem(user, value); }))
        return *sent;
    return SendBuffWithValue(user, BUFF_TYPE_TOTEM_SLOW_DEBUFF, value);
}

bool SystemPacketSend::CreateDamagereductionBuff(const UserInfor& user)
{
    if (auto sent =
            OfflineRule::HandOver([&] { SystemOfflinePacket::CreateReduceDamageBuff(user.uUserSeq); }))
        return *sent;
    return SendBuff(user.uUserSeq, BUFF_TYPE_DAMAGE_REDUCTION);
}

bool SystemPacketSend::CreateMoveSpeedBuff(unsigned int user, unsigned int value)
{
    // Offline the buff is created from the user alone; value matters only in the online message.
    // CreateMaxBarrierBuff works the same way.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::CreateMoveSpeedBuff(user); }))
        return *sent;
    return SendBuffWithValue(user, BUFF_TYPE_COOKER_MOVE_SPEED, value);
}

bool SystemPacketSend::CreateMaxBarrierBuff(unsigned int user, unsigned int value)
{
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::CreateMaxBarrierBuff(user); }))
        return *sent;
    return SendBuffWithValue(user, BUFF_TYPE_COOKER_MAX_BARRIER, value);
}

bool SystemPacketSend::DeBuffSkillMushMushroom(unsigned int user, unsigned int value, bool flag)
{
    // Offline this shares the call used for the totem's slow and leaves out the flag. Online it
    // has its own buff kind, with the flag behind the value.
    if (auto sent = OfflineRule::HandOver([&] { SystemOfflinePacket::DeBuffSkillMagoTotem(user, value); }))
        return *sent;
    return SendWriter(88, 1).U32(user).U32(BUFF_TYPE_MUSH_SLOW_DEBUFF).U32(value).Bool(flag).Send();
}

bool SystemPacketSend::SendDestroyBuff(const UserInfor& user, unsigned int buff)
{
    if (OfflineRule::Drops())
        return false;
    // Takes the buff as a plain number and not an EBuffType, so the caller is responsible for
    // passing one that matches what was created.
    return SendWriter(88, 2).U32(user.uUserSeq).U32(buff).Send();
}

bool SystemPacketSend::BuffSkillMagoTotem(unsigned int totem, const std::list<unsigned int>& users)
{
    // The offline call wants a vector, so the list is copied in its order. An empty list is not
    // filtered out: it becomes an empty vector offline, and online the message still goes out.
    if (auto sent = OfflineRule::HandOver(
            [&] {
                SystemOfflinePacket::BuffSkillMagoTotem(
                    totem, std::vector<std::uint32_t>(users.begin(), users.end()));
            }))
        return *sent;
    return SendWriter(102).U32(totem).List32U32(users).F32(GameTime()).Send();
}
