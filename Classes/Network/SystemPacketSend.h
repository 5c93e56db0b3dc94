// Builders of every client message. Each builder appends its opcode, sub-opcode and fields through one
// SendWriter (SystemPacketSendWriter.h) and flushes in the same call, so one frame carries one
// message and the send buffer is empty between messages. Every builder returns whether its message
// left: to its server, or in offline play to the offline server that stands in for it.
//
// One block below per message family; each family's builders are defined in a file of their own,
// named in the block's heading. SendOpcodeMap.h says which family owns which opcode.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct UserInfor;
struct STSwinyInfo;

class SystemPacketSend
{
public:
    // ==== Send path (SystemPacketSend.cpp)

    // Appends one value, little-endian, to the send buffer; false when it does not fit or no
    // connection manager exists yet. Instances: unsigned char, bool, short, unsigned short, int,
    // unsigned int, float, unsigned long.
    template <class T> static bool AddPacketData(T value);
    // The buffer as one frame on the selected connection, or on the connection with the tag; false
    // when it was not sent (no connection manager, no open connection with the tag).
    static bool SendPacket();
    static bool SendPacket(int tag);

    // ==== Login and housekeeping (SystemPacketSend.cpp)

    // Opcode 1 on the given tag. On the game server (tag 2): login kind, platform code, the cookie,
    // the platform account id and nickname, the country, the public key; on any other tag the own
    // user sequence and the public key. A public key over 255 bytes cannot be sent.
    static bool RequestLogin(int tag, const std::string& cookie, const std::string& publicKey);
    // Opcode 4 on the selected connection; nothing offline.
    static bool PingCheck();
    // Opcode 15: the account id cut to 50 bytes and the nickname to 36, in zeroed fields.
    static bool GuestUpdate(const std::string& accountId, const std::string& nickname, unsigned char kind);
    // Opcode 208 on the given tag; enables the digest report.
    static bool SendCompleteGameData(int tag);
    // Opcode 209 on tag 2: the digest of the weapon and hero records. Only once enabled, online, with
    // a connection manager and a known own user sequence.
    static bool HashCodeCheck();
    // Once a frame: a digest report when more than 15 s of the real-time clock have passed since the
    // last one was due. True when a report was sent.
    static bool HashCodeCheckUpdate();
    static void UpdatePacketReceiveTime(float seconds);
    static void ResetPacketReceiveTime();
    // True while at most 2 s have been counted since the last reset.
    static bool IsNetworkStable();

    // The digest report is enabled (by the first acknowledgement of pushed game data; never cleared).
    static bool hashCheckStart;
    // Real-time clock of the last due digest report, nanoseconds.
    static std::int64_t g_sendHashCodeTime;

    // ==== end of login and housekeeping

    // ==== Account, lobby and town (SystemPacketSendLobby.cpp)
    // ==== end of account, lobby and town

    // ==== Friends, parties and friend-match rooms (SystemPacketSendSocial.cpp)
    // ==== end of friends, parties and friend-match rooms

    // ==== Shop, inventory, packages and pass (SystemPacketSendShop.cpp)
    // ==== end of shop, inventory, packages and pass

    // ==== Clan and clan match (SystemPacketSendClan.cpp)
    // ==== end of clan and clan match

    // ==== Rankings, mail, missions and events (SystemPacketSendRanking.cpp)
    // ==== end of rankings, mail, missions and events

    // ==== Match entry, respawn and movement (SystemPacketSendMatch.cpp)
    // Entry, respawn and match flow.
    static bool Respawn();
    static bool ResetGame();
    static bool ReserveChangeCharacter(unsigned char hero);
    static bool ReserveChangeEquip(unsigned char a, unsigned char b, unsigned char c);
    // The user follows for stage type 1 only, the flag for stage type 6 only.
    static bool JoinMatch(unsigned char hero, unsigned char stageType, unsigned int user, bool flag);
    static bool LeaveMatch(bool flag);
    // Both on the game server (tag 2).
    static bool JoinBattleRoyal();
    static bool JoinBattleRoyalDuo();
    static bool AssistRequestInGameRoomUsers();
    static bool ChangeTeam();
    static bool RespawnFromAiUser(const UserInfor& bot);
    static bool TimeOverRespawnWaiting(const UserInfor& user);
    static bool TimeOverIceOnIceBangMode(const UserInfor& user);

    // Movement.
    static bool Jump(const pf::Float3& direction, const UserInfor& user);
    static bool MoveFromAiUser(const UserInfor& bot, const pf::Float3& direction);
    static bool MoveDuringJumpFromAiUser(const UserInfor& bot, const pf::Float3& direction);
    // The stand's two points and two values come from the map's jump-stand record.
    static bool UsedJumpStandPlacedOnTheMap(const UserInfor& user, const pf::Float3& position,
                                            const pf::Float3& facing, const pf::Float3& point1,
                                            const pf::Float3& point2, float value1, float value2);
    static bool UsedJumpStandPlacedOnTheMapFromAiUser(const UserInfor& bot, const pf::Float3& position,
                                                      const pf::Float3& facing, const pf::Float3& point1,
                                                      const pf::Float3& point2, float value1, float value2);
    static bool Fall();
    static bool FallFromAiUser(const UserInfor& bot);
    static bool Move(const UserInfor& user);
    // On the camera toy the facing is the camera's.
    static bool MoveDuringJump(const UserInfor& user);
    // The move input follows while moving on the ground; the airborne values while airborne.
    static bool UpdatePositionOnGridCell(const UserInfor& user, unsigned short column, unsigned short row);
    static bool SendKnockBack(unsigned int user, const pf::Float3& push);
    // ==== end of match entry, respawn and movement

    // ==== Shooting, hits and damage (SystemPacketSendShoot.cpp)
    // Weapons.
    static bool ShootStart(const pf::Float3& target, const UserInfor& user);
    static bool ShootEnd(const UserInfor& user);
    static bool ChangeWeapon(const UserInfor& user);
    static bool ShootStartFromAiUser(const UserInfor& bot, const pf::Float3& target);
    static bool ShootEndFromAiUser(const UserInfor& bot);
    static bool Reload();
    static bool ReloadFromAiUser(const UserInfor& bot);
    static bool ReloadRequest(const UserInfor& user);
    static bool BarrierRecharge(const UserInfor& user);
    static bool WeaponChargeStart(const pf::Float3& target, const UserInfor& user);
    static bool WeaponChargeEnd(const UserInfor& user);

    // Hits on users: the 56-byte hit record after opcode 26 (39 for a bot's hits). A hit on hero 23
    // riding its tank goes to the tank instead; in the bomb mode a user with state bit 0x10 takes
    // only hit type 12.
    static bool HitUser(const UserInfor& attacker, unsigned char hitType, const UserInfor& victim,
                        const pf::Float3& hitPoint, short damage, float hitValue);
    static bool HitUserFromPuPuTrap(const UserInfor& owner, const UserInfor& victim,
                                    const pf::Float3& hitPoint, short damage);
    static bool HitUserFromKarogTurret(const UserInfor& owner, unsigned char damageType,
                                       const UserInfor& victim, const pf::Float3& hitPoint, short damage,
                                       unsigned int entity);
    static bool HitUserFromDrone(const UserInfor& owner, unsigned char damageType, const UserInfor& victim,
                                 const pf::Float3& hitPoint, short damage, unsigned int entity);
    static bool HitUserFromTank(const UserInfor& owner, unsigned char damageType, const UserInfor& victim,
                                const pf::Float3& hitPoint, short damage, unsigned int entity);
    static bool BuffHitElectric(const UserInfor& victim, unsigned int a, unsigned int b);
    static bool HitUserFromAiUser(const UserInfor& bot, unsigned char hitType, const UserInfor& victim,
                                  const pf::Float3& hitPoint, short damage, float hitValue);
    static bool BuffHitElectricAIUser(const UserInfor& victim, unsigned int a, unsigned int b);

    // Damage from mode targets and map areas.
    static bool HitAiUserFromKillDevilTarget(const UserInfor& bot, unsigned char attackType,
                                             unsigned char targetIndex, short damage);
    static bool AIUserDamageFromExplosionAreaOnBattleRoyalMode(const UserInfor& bot, unsigned char value,
                                                               const pf::Float3& position);
    static bool AIUserDamageFromDropAreaOnBattleRoyalMode(const UserInfor& bot, unsigned char value,
                                                          const pf::Float3& position);
    static bool HitUserFromKillDevilTarget(const UserInfor& victim, unsigned char attackType,
                                           unsigned char targetIndex, short damage);
    static bool TakeDamageFromChooChooBuff(const UserInfor& user, unsigned short damage,
                                           const pf::Float3& position);
    static bool UserDamageFromDropAreaOnBattleRoyalMode(const UserInfor& user, unsigned char value,
                                                        const pf::Float3& position);
    static bool UserDamageFromExplosionAreaOnBattleRoyalMode(const UserInfor& user, unsigned char value,
                                                             const pf::Float3& position);

    // Hits on mode targets (184, 185 for a bot): the escort snails (-1, -2) and the target mode's
    // targets (-3 with an index). The hit value follows for attack types 1 and 2 where the builder
    // carries one.
    static bool HealSnail(const UserInfor& user, unsigned char attackType, const pf::Float3& position,
                          short amount, float value);
    static bool HitSnail(const UserInfor& user, unsigned char attackType, const pf::Float3& position,
                         short damage, float value);
    static bool HitSnailFromPuPuTrap(unsigned char team, const pf::Float3& position, short damage);
    static bool HitKillDevilTarget(const UserInfor& user, unsigned char attackType, unsigned char targetIndex,
                                   const pf::Float3& position, short damage, float value);
    static bool HitSnailFromAiUser(const UserInfor& bot, unsigned char attackType, const pf::Float3& position,
                                   short damage, float value);
    static bool HitKillDevilTargetFromAiUser(const UserInfor& bot, unsigned char attackType,
                                             unsigned char targetIndex, const pf::Float3& position,
                                             short damage, float value);

    // Hits on entity objects.
    static bool EntityDamage(const UserInfor& attacker, unsigned char attackType, unsigned int entity,
                             short damage, const pf::Float3& position, float value);
    static bool EntityDamageFromElectric(const UserInfor& user, unsigned int a, unsigned int b,
                                         unsigned int c);
    // ==== end of shooting, hits and damage

    // ==== Skills, entity objects and buffs (SystemPacketSendSkill.cpp)
    // Skills.
    static bool ThrowSwiny();
    static bool SkillAir(const UserInfor& user);
    // Hero 23 adds its tank; offline that tank is removed locally.
    static bool SkillOff(const UserInfor& user);
    // Heroes 7 and 23 add their skill aim direction.
    static bool SkillOn(const UserInfor& user);
    static bool SkillVivelly(const UserInfor& user, unsigned char a, unsigned int b, const pf::Float3& first,
                             const pf::Float3& second, const pf::Float3& third);
    static bool SkillGhost(const pf::Float3& point);
    static bool SkillSwiny(const UserInfor& user, const pf::Float3& target);
    // Sent only when an item the local user wears (costume parts 0-7 but 5) has a skill animation.
    static bool SendStartTargetSkill();
    static bool SendEndTargetSkill();

    // Entity objects: 232 create, 233 state change, 235 removal.
    static bool EntityCreate(const UserInfor& owner, const pf::Float3& position, const pf::Float3& direction,
                             unsigned char kind);
    static bool EntityCreateSwinyCarrot(const UserInfor& owner, const pf::Float3& position,
                                        const pf::Float3& direction, const STSwinyInfo& carrot);
    static bool EntityCreateMagoTotem(const UserInfor& owner, const pf::Float3& position,
                                      const pf::Float3& direction, unsigned char value);
    static bool EntityCreateCookObject(const UserInfor& owner, const pf::Float3& position,
                                       const pf::Float3& direction, unsigned char value);
    static bool EntityCreateMushMushroom(const UserInfor& owner, const pf::Float3& position,
                                         const pf::Float3& direction, unsigned char kind, bool flag);
    // Position and facing are the entity model's (zero without a model), as the entity passes them.
    static bool EntitySetStatusFromKarogTurret(unsigned int owner, unsigned int entity,
                                               const pf::Float3& position, const pf::Float3& facing,
                                               unsigned char state);
    static bool EntitySetStatusFromPupuTrap(unsigned int owner, unsigned int entity,
                                            const pf::Float3& position, const pf::Float3& facing,
                                            unsigned char state);
    static bool EntitySetStatusFromMagoTotem(unsigned int owner, unsigned int entity,
                                             const pf::Float3& position, const pf::Float3& facing,
                                             unsigned char state);
    static bool EntitySetStatusFromPlugDrone(unsigned int owner, unsigned int entity,
                                             const pf::Float3& position, const pf::Float3& facing,
                                             unsigned char state);
    static bool EntitySetStatusFromCookObject(unsigned int owner, unsigned int entity,
                                              const pf::Float3& position, const pf::Float3& facing,
                                              unsigned char state, unsigned char value);
    static bool EntitySetStatusFromMushMushroom(unsigned int owner, unsigned int entity,
                                                const pf::Float3& position, const pf::Float3& facing,
                                                unsigned char state);
    static bool EntitySetStatusFromBebeIce(unsigned int owner, unsigned int entity,
                                           const pf::Float3& position, const pf::Float3& facing,
                                           unsigned char state, float value);
    static bool EntityDestroy(const UserInfor& owner, unsigned int entity);

    // Buffs: 88/1 create, 88/2 destroy, 102 the totem's buff.
    static bool BuffOnWheelleg(const UserInfor& user);
    static bool CreateChooChooBuff(const UserInfor& user);
    static bool DeBuffSkillMagoTotem(unsigned int user, unsigned int value);
    static bool CreateDamagereductionBuff(const UserInfor& user);
    static bool CreateMoveSpeedBuff(unsigned int user, unsigned int value);
    static bool CreateMaxBarrierBuff(unsigned int user, unsigned int value);
    static bool DeBuffSkillMushMushroom(unsigned int user, unsigned int value, bool flag);
    static bool SendDestroyBuff(const UserInfor& user, unsigned int buff);
    static bool BuffSkillMagoTotem(unsigned int totem, const std::list<unsigned int>& users);
    // ==== end of skills, entity objects and buffs

    // ==== Items, grenades and mode objectives (SystemPacketSendItem.cpp)
    static bool ItemDrop(const UserInfor& user, unsigned short item, const pf::Float3& a, const pf::Float3& b,
                         bool flag);
    static bool ItemUse(unsigned short item);
    static bool ItemEquip(const UserInfor& user, unsigned short item, unsigned char kind);
    static bool RequestSmokeStateInGame();
    // The position follows only with withPosition.
    static bool Throw(const pf::Float3& start, const UserInfor& user, bool withPosition);

    // Objectives; the mode byte is the current mode number.
    static bool CorpsePumpBegin();
    static bool CorpsePumpCancel();
    static bool IsTouchedBottleOnAssaultMode(const UserInfor& user);
    static bool IsHasSarnCanOnCaptureTheSarnMode(const UserInfor& user, unsigned char value);
    static bool CorpsePumpEnd(unsigned char a, unsigned int b);
    static bool IncompleteFillBottleOnAssaultMode(const UserInfor& user);
    static bool SendSmokeStateInGame(unsigned int smoke, std::vector<float>& values);
    static bool ItemUseBegin(float value);
    static bool IsTouchedBottleOnAssaultModeFromAiUser(const UserInfor& bot);
    static bool IsHasSarnCanOnCaptureTheSarnModeFromAiUser(const UserInfor& bot, unsigned char value);
    // The spray's placement matrix: 16 floats in index order.
    static bool SendSprayInModeAI(unsigned int bot, unsigned char a, unsigned char b, unsigned char c,
                                  float* matrix);
    static bool SendSprayInMode(bool flag, unsigned char a, unsigned char b, unsigned char c, float* matrix);
    static bool SendEnterSprayMode();
    static bool KillDevilTargetActiveOnKillDevilMode(unsigned char target);
    static bool KillDevilTargetActiveEndOnKillDevilMode(unsigned char target);
    // ==== end of items, grenades and mode objectives

    // ==== Battle royale and bomb mode (SystemPacketSendBattleRoyal.cpp)
    // Nothing, and false, for an empty list.
    static bool RemoveAllItemsFromAreaDropOnBattleRoyalMode(const std::vector<unsigned short>& items);
    static bool PickupItemOnBattleRoyalMode(unsigned int a, unsigned short item, int value);
    static bool MoveWaitingRoomOnBattleRoyalMode(const pf::Float3& position);
    static bool MoveFieldBattleRoyal(unsigned char zone, const pf::Float3& position);
    // The cancel sends zone 0 and the point (0, 0).
    static bool SelectZoneOnBattleRoyalMode(unsigned char zone, const pf::Float2& point);
    static bool RequestBattleRoyalReward();
    static bool VisibleSelectZoneMarkOnBattleRoyalModeDuo(const pf::Float3& position);
    static bool InvisibleSelectZoneMarkOnBattleRoyalModeDuo();

    // The bomb mode's selection room and rounds (opcode 246 with a sub-opcode). The round messages
    // and the cancel send nothing offline.
    class BOMB
    {
    public:
        static bool SendReadyToSelect();
        static bool SendSelectCharacter(unsigned char slot, unsigned char hero);
        static bool SendSelectWeapon(unsigned char a, unsigned char b, int itemType, unsigned char c);
        // The user is not sent.
        static bool TouchedBombSite(unsigned int user, unsigned char site);
        static bool OutBombSite(unsigned int user);
        static bool IncompleteFillOnBombMode();
        static bool SendSelectBomb(unsigned char slot);
        static bool PickUpBomb();
        static bool SettingRoomChatting(unsigned char slot, const char* text);
        static bool ReqCancelMatching();
    };
    // ==== end of battle royale and bomb mode

    // ==== League matches (SystemPacketSendLeague.cpp)
    // ==== end of league matches

    // ==== Developer commands (SystemPacketSendDeveloper.cpp)
    // ==== end of developer commands

private:
    static float s_fPacketReceiveTime;
};

extern template bool SystemPacketSend::AddPacketData<unsigned char>(unsigned char);
extern template bool SystemPacketSend::AddPacketData<bool>(bool);
extern template bool SystemPacketSend::AddPacketData<short>(short);
extern template bool SystemPacketSend::AddPacketData<unsigned short>(unsigned short);
extern template bool SystemPacketSend::AddPacketData<int>(int);
extern template bool SystemPacketSend::AddPacketData<unsigned int>(unsigned int);
extern template bool SystemPacketSend::AddPacketData<float>(float);
extern template bool SystemPacketSend::AddPacketData<unsigned long>(unsigned long);
