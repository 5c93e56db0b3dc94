// Builders of every client message. Each builder appends its opcode, sub-opcode and fields through one
// SendWriter (SystemPacketSendWriter.h) and flushes in the same call, so one frame carries one
// message and the send buffer is empty between messages. Every builder returns whether its message
// left: to its server, or in offline play to the offline server that stands in for it.
//
// One block below per message family; each family's builders are defined in a file of their own,
// named in the block's heading. SendOpcodeMap.h says which family owns which opcode.
#pragma once

#include "Social/FriendUIType.h"

#include "pf/Math.h"

#include <cstdint>
#include <list>
#include <set>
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
    // Opcode 2: kind, then the text as str8; nothing for a text over 60 bytes or offline.
    static bool Chatting(unsigned char kind, std::string&& text);
    static bool AdsRequestNormalMatch();                    // 6 / 1
    static bool AdsRequestShopAD(unsigned char slot);       // 6 / 2
    static bool AdsRequestShopADReward(unsigned char slot); // 6 / 3
    // Opcode 12: the own country; nothing offline.
    static bool ChangeCountry();
    static bool SetSkipAliveFlag(bool skip);                           // 14
    static bool AdsRequestVideo();                                     // 16
    static bool AdsRequestReward(unsigned int value);                  // 17
    static bool FallTown();                                            // 40
    static bool SelectMedal(unsigned char index, unsigned char medal); // 45
    // Opcode 72: the nickname cut to 36 bytes in a 37-byte field.
    static bool ChangeNickname(unsigned char kind, char const* name, unsigned char value);
    // Opcode 116: kind (0 emoticon, 1 motion, 2 spray), a, b, and for a spray the 16 floats of data.
    // The user is not sent. Nothing while event 200 is open, or for a spray without data.
    static bool SendCommunication(unsigned int user, unsigned char kind, unsigned char a, unsigned char b,
                                  float* data);
    static bool AdsRequestBattleRoyal();                                                 // 236
    static bool RequestDeleteAccount();                                                  // 237
    static bool RequestCancelDeleteAccount();                                            // 238
    static bool TestDeleteAccount();                                                     // 239
    static bool EnterTown(unsigned char hero, bool fromBattleRoyal, unsigned int value); // 243
    // Opcode 244: hero, flag, value, then the owner; nothing offline.
    static bool EnterCustomTown(unsigned char hero, unsigned int owner, bool flag, unsigned int value);
    static bool BuyToyItem(unsigned int toy, unsigned char hero, int kind); // 247 / 0
    // 247 / 1: the user, on, and two vectors from the camera's view-projection matrix; nothing offline.
    static bool MoveCameraMode(UserInfor const& user, bool on);
    // 247 / 2: the local user, on, and only when on the four values. Nothing without a local user.
    static bool SendBalloonMode(bool on, int a, int b, int c, int d);
    // 247 / 3: the local user and the new state. Nothing without a local user.
    static bool SendJumpingStickMode(bool on);
    static bool RequestEventBannerURL(unsigned char category, unsigned char value); // 249
    // 252: the own user sequence and the setting.
    static bool SendAimAssistOption(bool on);

    class Interaction
    {
    public:
        // 250: the hero and the followed user.
        static bool RequestFollowNormalMatch(unsigned char hero, unsigned int user);
    };
    class GuideSystem
    {
    public:
        static bool SendGuideInfo(unsigned char step, bool done); // 251 / 1
        static bool SendReqReward(int mode);                      // 251 / 2
    };
    // ==== end of account, lobby and town

    // ==== Friends, parties and friend-match rooms (SystemPacketSendSocial.cpp)
    // Opcode 3: reporter, kind, target, reason.
    static bool ReportUser(unsigned int reporter, unsigned char kind, unsigned int target,
                           unsigned char reason);
    static bool InviteUser(unsigned int user); // 59
    // Opcode 62: hero, stage type, then one uint32 per member without a count (the party's five slots).
    static bool FriendJoinMatch(unsigned char hero, unsigned char stageType,
                                std::vector<unsigned int>&& members);
    // Opcode 65 on tag 2: hero, stage type, the member count and the members.
    static bool FriendJoinBattleRoyal(unsigned char hero, unsigned char stageType,
                                      std::vector<unsigned int>&& members);
    static bool FriendAdd(unsigned int user);    // 80
    static bool FriendDelete(unsigned int user); // 81
    // Opcode 82: the play-with type before the user.
    static bool FriendInviteMyTeam(unsigned int user, int playWithType);
    static bool PartyJoin(unsigned int leader, unsigned char hero, bool flag);                 // 83
    static bool FriendKickMyTeam(unsigned int user);                                           // 84
    static bool PartyLeave();                                                                  // 85
    static bool PartyDestroy();                                                                // 86
    static bool FMatchChangeMap(unsigned char map);                                            // 216 / 0
    static bool FMatchAddAiUserSlot(unsigned char slot);                                       // 216 / 1
    static bool FMatchClearSlot(unsigned char slot);                                           // 216 / 2
    static bool FMatchLockSlot(unsigned char slot);                                            // 216 / 3
    static bool FMatchChangeSlot(unsigned char slot);                                          // 216 / 4
    static bool FMatchStart();                                                                 // 216 / 5
    static bool FMatchKickUserSlot(unsigned char slot);                                        // 216 / 6
    static bool RequestLoginFriendInfo();                                                      // 241 / 1
    static bool FriendRequestResult(unsigned int user, unsigned char answer);                  // 241 / 2
    static bool UpdateFriendInformation(FriendUIType kind);                                    // 241 / 3
    static bool RequestCancelAddFriend(unsigned int user);                                     // 241 / 4
    static bool FriendRequestTimeOut(unsigned char list, unsigned int own, unsigned int user); // 241 / 5
    static bool FriendSlotExpand();                                                            // 241 / 121
    static bool FriendFollowTown(unsigned int user);                                           // 241 / 122
    // ==== end of friends, parties and friend-match rooms

    // ==== Shop, inventory, packages and pass (SystemPacketSendShop.cpp)
    static bool BuyItem(unsigned char hero, unsigned char tab, unsigned char item, unsigned char count); // 11
    static bool Equip(unsigned char hero, unsigned char tab, unsigned char item);                        // 13
    static bool BuyRandomOption(unsigned char hero, unsigned char tab, unsigned char item,
                                unsigned char option);      // 21
    static bool BuyCharacter(unsigned char hero);           // 46
    static bool BuyWithGold(unsigned char product);         // 74
    static bool BuyBoost(unsigned char product);            // 75
    static bool BuyWithClanGold(unsigned char product);     // 76
    static bool BuyResetKillDeathRatio(unsigned char hero); // 98
    // The pass messages (114) send nothing while event 200 is open.
    static bool SendReqUserPassData(unsigned int user); // 114 / 0
    static bool SendReqPassReward(unsigned int user, unsigned int season, unsigned char track,
                                  unsigned char hero,
                                  unsigned char step);                        // 114 / 2
    static bool SendPurchasePassTier(unsigned int user, unsigned char tiers); // 114 / 4
    static bool SendCheckPassSeason();                                        // 114 / 5, the own user
    // Opcode 245: hero, value and the hero's five costume items; nothing without them.
    static bool ReserveChangeCostume(unsigned char hero, unsigned char value, unsigned char* costume);

    class ClassPackage
    {
    public:
        // 92 / 1: hero, package, the 64-bit value, then a to d.
        static bool GetRewardInClassPackage(unsigned char hero, unsigned char package, std::uint64_t value,
                                            unsigned char a, unsigned char b, unsigned char c,
                                            unsigned char d);
        static bool GetBonusCostumeInClassPackage(unsigned char hero, int costume); // 92 / 2
    };
    // ==== end of shop, inventory, packages and pass

    // ==== Clan and clan match (SystemPacketSendClan.cpp)
    // Opcode 3: the reporter, 2, the clan, 2.
    static bool ReportClanMark(unsigned int reporter, unsigned int clan);
    static bool ClanRequestJoinList(); // 124
    // Opcode 189: the name cut to 36 bytes, the introduction cut to 256 (all zero without one), mark,
    // country.
    static bool ClanCreate(const std::string& name, unsigned char mark, unsigned char country);
    static bool ClanCreate(const std::string& name, const std::string& introduction, unsigned char mark,
                           unsigned char country);
    static bool ClanKickMember(unsigned int user);   // 190 / 1
    static bool ClanLeave();                         // 190 / 2
    static bool ClanBreakup();                       // 190 / 3
    static bool ClanInviteUser(unsigned int user);   // 191
    static bool ClanInviteAccept(unsigned int clan); // 192 / 0
    static bool ClanInviteReject(unsigned int clan); // 192 / 6
    // Opcode 193: the clan, the image's byte count and its bytes.
    static bool ClanChangeMark(unsigned int clan, std::vector<char>&& image);
    static bool ClanRequestMark(unsigned int clan);                              // 194
    static bool ClanRequestInformation(unsigned int clan);                       // 195
    static bool ClanRequestTotalMemberInformation(unsigned int clan);            // 196
    static bool ClanChangeIntroduceMessage(unsigned int clan, char const* text); // 197
    static bool ClanChangeCountry(unsigned int clan, unsigned char country);     // 198
    // Opcode 198 with the clan manager's current clan and chosen country.
    static bool ChangeClanCountry();
    static bool ClanChangeMemberGrade(unsigned int user, unsigned char grade); // 199
    static bool ClanRequestRanking(unsigned char sort);                        // 200
    static bool ClanMatchRequestTeamMemberInformation(unsigned char hero);     // 201
    static bool ClanMatchCreateTeam();                                         // 202 / 0
    static bool ClanMatchJoinTeam(unsigned char team, unsigned char slot);     // 202 / 1
    static bool ClanMatchLeaveTeam();                                          // 202 / 2
    static bool ClanMatchMoveTeam(unsigned char team, unsigned char slot);     // 202 / 3
    static bool ClanMatchStartRequest();                                       // 202 / 4
    static bool ClanMatchCancelMatching();                                     // 202 / 5
    static bool ClanMatchAcceptToNoReward(bool accept, unsigned char value);   // 202 / 12
    static bool ClanWarChatting(char const* text);                             // 202 / 13, own user first
    static bool ClanMatchReqReady();                                           // 202 / 15
    static bool ClanMatchReJoin();                                             // 203
    static bool ClanMatchEndGame(unsigned int user, unsigned char hero, unsigned int clan); // 205
    static bool ClanRequestInformationEndMatch(unsigned int clan);                          // 206
    static bool ClanUnlockItem(unsigned int clan, unsigned char item, unsigned char kind);  // 210
    static bool ClanUpgrade(unsigned int clan);                                             // 212
    static bool ClanGoldDomination(unsigned int clan, int amount);                          // 213
    static bool ClanChangeName(unsigned int clan, const std::string& name);                 // 215
    static bool ClanRequestJoinWaitingUserList(unsigned int clan);                          // 217
    static bool ClanAcceptWaitingUserToJoin(unsigned int clan, unsigned int user);          // 218, 1
    static bool ClanRejectWaitingUserToJoin(unsigned int clan, unsigned int user);          // 218, 0
    // Opcode 219: the clan chosen in the clan manager and the selected hero index.
    static bool ClanRequestJoin();
    static bool ClanSetStateToDotNotJoin(bool closed);        // 220
    static bool ClanRequestUnlockItemList(unsigned int clan); // 230
    // Opcode 231, for a player without a clan: every hero record's clan weapons and clan throwable go
    // back to the defaults in the account record, and the changed records are reported (hero, main,
    // sub, slot-5 item). Nothing when the player is in a clan or no record carried a clan item.
    static bool ClanItemLocks();
    // ==== end of clan and clan match

    // ==== Rankings, mail, missions and events (SystemPacketSendRanking.cpp)
    // Opcode 70: b, then a.
    static bool RankingRequest(unsigned char a, unsigned char b);
    static bool RankingStarLeagueRequest();          // 87
    static bool RankingHomeInfo(unsigned char kind); // 90
    static bool EventRequestDailyGift();             // 96
    // The mission messages (115) send nothing while event 200 is open.
    static bool SendMissionClear(unsigned int user, unsigned char reward, unsigned char mission,
                                 unsigned char period); // 115 / 1
    // 115 / 2: count bytes of missions follow the count; nothing without them.
    static bool SendMissionLoad(unsigned int user, unsigned char kind, unsigned char count,
                                unsigned char* missions);
    static bool SendMissionChange(unsigned int user, unsigned int a, unsigned int b); // 115 / 3
    static bool SendChangeMissionCount(unsigned int user, unsigned long mission, unsigned int id,
                                       unsigned short count); // 115 / 4
    // 115 / 5: the fixed fields, then one uint32 per mission in ascending order without a count.
    static bool SendMissionResetbyPeriod(unsigned int user, unsigned char group, unsigned char period,
                                         unsigned long value, std::set<unsigned int> const& missions);
    static bool SendReqDailyBonus(unsigned char kind);                            // 118 / 1
    static bool RankingRequestToBattleRoyal(unsigned char a, unsigned char sort); // 204
    static bool RankingRequestToBomb(unsigned char a, unsigned char sort);        // 207
    // Opcode 214: the event and the selected hero index.
    static bool EventActivate(unsigned short event, unsigned char hero);

    class MAILBOX
    {
    public:
        // 240 / 1: the receiver and the (already filtered) text cut to 512 bytes.
        static bool RequestSendMessage(char const* text, unsigned int receiver);
        static bool RequestUpdateMessageInfo(unsigned int mail, unsigned char state,
                                             unsigned char value); // 240 / 2
        // 240 / 3: the mail and the selected hero index.
        static bool RequestGetMessageItem(unsigned int mail);
        static bool RequestGetServerTime();                        // 240 / 4
        static bool RequestLoginGetMessageInfo(unsigned int last); // 240 / 5
        static bool RequestCheckRewardNX();                        // 240 / 6
        static bool RequestSendGiftEquipItem(unsigned char a, unsigned char b, unsigned char c,
                                             char const* text,
                                             unsigned int receiver); // 242 / 1
        // Has no message: sends nothing.
        static bool RequestSendGiftCharacter(unsigned char a, unsigned char b, unsigned char c,
                                             char const* text, unsigned int receiver);
    };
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
    // The probe (opcode 4) on the region's probe connection.
    static bool LeagueMatchRegionPingCheck(int tag);
    // The queue messages go to tag 2, the setting-room messages to tag 8, whatever is selected.
    static bool RequestLeagueMatchRegionList();                // 107
    static bool LeagueMatchRegionSelect(unsigned char region); // 108
    static bool BeginLeagueMatchWaiting();                     // 109
    static bool CancelLeagueMatchWaiting();                    // 110
    // 111 / 1 with 0: room, team, user, hero.
    static bool LeagueMatchSettingRoomSelectCharacter(unsigned int room, unsigned char team,
                                                      unsigned int user, unsigned char hero);
    // 111 / 1 with 1: room, team, user, main and sub weapon, slot-5 item.
    static bool LeagueMatchSettingRoomSelectWeapon(unsigned int room, unsigned char team, unsigned int user,
                                                   unsigned char main, unsigned char sub,
                                                   unsigned char extra);
    // 111 / 5: room, team, user, the chat line.
    static bool LeagueMatchSettingRoomChatting(unsigned int room, unsigned char team, unsigned int user,
                                               char const* text);
    static bool LeagueMatchRunawayAlarmOff();     // 112
    static bool RequestLeagueMatchSeasonReward(); // 113
    // ==== end of league matches

    // ==== Developer commands (SystemPacketSendDeveloper.cpp)
    // Opcode 183 and a sub-opcode; the values are the test server's.
    enum ForceEndGameType : unsigned char
    {
    };
    static bool CheatStartBattleRoyal();                                        // 0
    static bool CheatSetAreaDropOrderOnBattleRoyal(unsigned char order);        // 1
    static bool CheatEndBattleRoyal(unsigned char value);                       // 2
    static bool CheatRequestAllPacketSizeOnBattleRoyal();                       // 3
    static bool CheatSetUseGridOnBattleRoyal(bool use);                         // 4
    static bool CheatSpawnItemOnBattleRoyal(int item, pf::Float3 position);     // 5
    static bool CheatSetGold(int a, int b);                                     // 6
    static bool CheatSetBMoney(int a, int b);                                   // 7
    static bool CheatSetMoney(int a, int b);                                    // 8
    static bool CheatSetClanExp(unsigned int exp);                              // 9
    static bool CheatForceEndGame(ForceEndGameType type);                       // 10
    static bool CheatDisconnectGameServerFromDataServer(unsigned char value);   // 11
    static bool CheatSetGradeAndPoint(unsigned char grade, unsigned int point); // 12
    // 14: nothing offline.
    static bool CheatSetAllSkillCoolTimeOneSecond(bool on);
    static bool CheatSetLatency(unsigned int latency);                             // 15
    static bool CheatSetStarLeaguePoint(unsigned short point);                     // 16
    static bool CheatGetStarLeagueReward();                                        // 17
    static bool CheatGetStarLeagueMedal(unsigned char medal, unsigned long value); // 18
    static bool CheatSetStarLeagueCoin(unsigned int coin);                         // 19
    // 20: the local user's sequence first; nothing without a local user.
    static bool CheatSetPoint(unsigned char kind, unsigned int point);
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
