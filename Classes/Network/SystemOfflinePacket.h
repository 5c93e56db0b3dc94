#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

struct UserInfor;
struct STSwinyInfo;

// The local stand-in for the game server in offline play: each function builds the answer the
// server would send, in its exact layout, and delivers it through the same receive path. It keeps no
// match state: it reads the shared records when it builds a message and leaves every change to the readers.
namespace SystemOfflinePacket
{

using ReceiveFunction = std::function<bool(int, char*, int)>;

// User sequences of offline play: the local player, then the bots from kFirstBotUserSeq in list order.
constexpr std::uint32_t kLocalPlayerUserSeq = 4000000000u;
constexpr std::uint32_t kFirstBotUserSeq = 4000000001u;

// The message being built; empty between messages.
extern std::vector<char> g_offlineBuffer;
// Where answers go: the title screen's hosting scene binds its receive entry here.
extern ReceiveFunction g_receiveFn;

void SetReceiveFunction(ReceiveFunction fn);

// Hands the buffer on as one message body (no frame header) and empties it first, so a reader
// that triggers the next offline message builds it in an empty buffer.
bool SendOfflinePacket(int32_t tag);

// ---- entering the field, the user list, the map's objects and the end of the match

// SendMoveFieldOK, SendLastFieldUserList, then EntityAllObjectsSend with the current mode.
void JoinMatch();
void SendMoveFieldOK();
// One entry (the shooting range) or ten, five per team; also makes the account's user sequence the local
// player's.
void SendLastFieldUserList();
// Appends one user entry; no delivery.
void SendUserInformation(const UserInfor& user);
// Mode 1 on map 29: the statues; mode 9: the two ice objects; other modes nothing.
void EntityAllObjectsSend(unsigned char mode);
void SendColosseumStatueObject();
void SendSarnObjectInformationOnIceBang();
// False when nothing went out (no selected-hero record, no receiver).
bool EndGame(unsigned char result, unsigned char nextMap, unsigned char nextMode);
// A target point 0-29 not in the set, added to it; 255 (and a log line) when the set already holds all 30.
unsigned char RandomGenerateTargetSpawnPoint(std::set<unsigned char>& points);

// ---- combat, healing and respawn

// 0 for the hit types that ignore the barrier (22, 27), else the barrier.
short CalculateBarrier(unsigned char hitType, short barrier);
short CalculateDamage(unsigned char hitType, unsigned char damageType, short damage);
// Freeze mode: a teammate's hit thaws a frozen user; a healing-gun hit heals it to full.
short CalculateDamageOnIceMode(const UserInfor& attacker, const UserInfor& victim, unsigned char hitType,
                               short damage);
// The victim's HP and barrier after damage (negative heals) against barrier: barrier first; a hit on a user
// at HP 0 gives -1, the mark of a death already reported.
void ProcessDamage(const UserInfor& victim, short damage, short barrier, short& newHP, short& newBarrier);

void ShootStart(const pf::Float3& target, const UserInfor& user);
void ShootStartFromAiUser(const UserInfor& bot, const pf::Float3& target);
void ShootEnd(const UserInfor& user);
void ShootEndFromAiUser(const UserInfor& bot);
void HitUser(const UserInfor& attacker, unsigned char hitType, const UserInfor& victim,
             const pf::Float3& hitPoint, short damage, float hitValue, const pf::Float3& push);
void HitUserFromAiUser(const UserInfor& bot, unsigned char hitType, const UserInfor& victim,
                       const pf::Float3& hitPoint, short damage, float hitValue);
void HitUserFromKarogTurret(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                            short damage, std::uint32_t objectId);
void HitUserFromPlugDrone(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                          short damage, std::uint32_t objectId);
void HitUserFromVivellyTank(unsigned char damageType, const UserInfor& victim, const pf::Float3& hitPoint,
                            short damage, std::uint32_t objectId);
void HitUserFromPuPuTrap(const UserInfor& victim, const pf::Float3& hitPoint, short damage);
void BuffHitElectric(const UserInfor& victim, std::uint32_t a, std::uint32_t b);
void TakeDamageFromChooChooBuff(const UserInfor& user, unsigned short damage, const pf::Float3& point);
void HitUserFromKillDevilTarget(const UserInfor& victim, unsigned char hitType, unsigned char targetIndex,
                                short damage);
void WeaponChargeStart(const pf::Float3& target, const UserInfor& user);
void WeaponChargeEnd(const UserInfor& user);
void Fall(const UserInfor& user);
void FallFromAiUser(const UserInfor& bot);
void SendKnockback(std::uint32_t userSeq, const pf::Float3& push);
// Each sends its heal and answers true, or answers false with nothing sent when the user is at full HP.
bool ProcessMedicSelfHeal(const UserInfor& user);
bool ProcessMagoHeal(const UserInfor& healer, const UserInfor& target);
void BarrierRecharge(const UserInfor& user);
void Respawn(const UserInfor& user);
void RespawnFromAiUser(const UserInfor& bot);
bool ProcessRespawnOnIceMode(const UserInfor& user, short newHP);
bool ProcessMedicRevive(const UserInfor& user, short newHP);
// The account's choices for the local player's next respawn; no message.
void RespawnChangeCharacter(unsigned char hero);
void RespawnChangeEquip(unsigned char hero, unsigned char slotKind, unsigned char item);

// ---- buffs, skills and placed objects

void CreateChooChooBuff(const UserInfor& user);
void CreateMaxBarrierBuff(std::uint32_t userSeq);
void CreateMoveSpeedBuff(std::uint32_t userSeq);
void CreateReduceDamageBuff(std::uint32_t userSeq);
void CreateElectricBuff(std::uint32_t a, unsigned char b, std::uint32_t c);
void DeBuffSkillMagoTotem(std::uint32_t userSeq, std::uint32_t value);
// Speeds up the living, unfrozen users of the caster's team; nothing when there are none.
void BuffOnWheelleg(const UserInfor& user);
void BuffSkillMagoTotem(std::uint32_t ownerSeq, const std::vector<std::uint32_t>& targets);
void SkillOn(const UserInfor& user);
void SkillOff(const UserInfor& user);
void SkillAir(const UserInfor& user, const pf::Float3& facing);
void SkillGhost(const pf::Float3& point);
void SkillSwiny(const UserInfor& user, const pf::Float3& target);
// The HP a new object of that kind starts with.
short GetEntityCurrentHp(unsigned char kind);
void EntityCreate(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                  unsigned char kind);
void EntityCreateSwinyCarrot(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                             const STSwinyInfo& carrot);
void EntityCreateMagoTotem(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                           unsigned char value);
void EntityCreateCookObject(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                            unsigned char value);
void EntityCreateMushMushroom(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                              bool flag);
// Nothing unless the object exists and is of that kind.
void SendEntityStatus(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                      const pf::Float3& direction, unsigned char state, unsigned char kind);
void EntitySetStatusFromKarogTurret(std::uint32_t ownerSeq, std::uint32_t objectId,
                                    const pf::Float3& position, const pf::Float3& direction,
                                    unsigned char state);
void EntitySetStatusFromPupuTrap(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                 const pf::Float3& direction, unsigned char state);
void EntitySetStatusFromMagoTotem(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                  const pf::Float3& direction, unsigned char state);
void EntitySetStatusFromPlugDrone(std::uint32_t ownerSeq, std::uint32_t objectId, const pf::Float3& position,
                                  const pf::Float3& direction, unsigned char state);
// A tank brought to 0 is removed (skill off, then destroyed) instead of damaged.
void EntityDamage(const UserInfor& attacker, unsigned char hitType, std::uint32_t objectId, short damage,
                  const pf::Float3& hitPoint, float hitValue);
void EntityDestroy(const UserInfor& owner, std::uint32_t objectId);
// An electric hit destroys turrets and traps; the last two values are not used.
void EntityDamageFromElectric(const UserInfor& owner, std::uint32_t objectId, std::uint32_t a,
                              std::uint32_t b);

// ---- game-mode events

// For the user's own team, whether any user of it pumps; for another team the mode's at-bottle flag.
unsigned char IsInBottleCheckTeamUsers(unsigned char team, const UserInfor& user);
void IsTouchedBottleOnAssaultMode(const UserInfor& user);
void ItTouchedBottleOnAssaultModeFromAiUser(const UserInfor& bot);
void IncompleteFillBottleOnAssaultMode(const UserInfor& user);
void IsHasSarnCanOnCaptureTheSarnMode(const UserInfor& user, unsigned char value);
void IsHasSarnCanOnCaptureTheSarnModeFromAiUser(const UserInfor& bot, unsigned char value);
void SnailReStartOnEscortMode();
void SnailArriveOnEscortMode(int a, int b);
void HitSnail(const UserInfor& attacker, unsigned char hitType, const pf::Float3& hitPoint, short damage,
              float hitValue);
void HitSnailFromAiUser(const UserInfor& bot, unsigned char hitType, const pf::Float3& hitPoint, short damage,
                        float hitValue);
// The heal arrives as a negative amount.
void HealSnail(const UserInfor& healer, unsigned char hitType, const pf::Float3& hitPoint, short amount);
void HitSnailFromPuPuTrap(unsigned char team, const pf::Float3& hitPoint, short damage);
void HitKillDevilTarget(const UserInfor& attacker, unsigned char hitType, unsigned char targetIndex,
                        const pf::Float3& hitPoint, short damage, float hitValue);
void HitKillDevilTargetFromAiUser(const UserInfor& bot, unsigned char hitType, unsigned char targetIndex,
                                  const pf::Float3& hitPoint, short damage, float hitValue);
void KillDevilTargetActiveOnKillDevilMode(unsigned char targetIndex);
void KillDevilTargetActiveEndOnKillDevilMode(unsigned char targetIndex);
// Appends one target record (kind, a new point from the set, HP 200); no delivery.
void SendTargetInformationOnKillDevilMode(unsigned char kind, std::set<unsigned char>& points);
void TimeOverIceOnIceBangMode(const UserInfor& user);

} // namespace SystemOfflinePacket
