// State of the current match and of the match flow, shared by screens, modes and the network layer.
#pragma once

#include "Cloud/ScreenNodes.h"

#include <vector>

namespace pf
{
// Forward declared because only pointers to it pass through this header; a caller that uses a
// layer's members has to include its definition.
class ColorLayer;
}
class ItemManager;
// The manager list below is handed out by non-const reference, so a caller that adds, removes or
// reorders entries changes the shared list, and with it the order packets are offered in. Changing
// it inside a loop over it can invalidate the iterators.
class CommonMgr;

namespace Cloud
{
class StoreValues;

namespace GameData
{

// Battle resets, called by the battle's initialisation.
void Init();
void InitEx();
// Forgets the stored nodes of the set (see Cloud::ForgetNodesOf).
void ForgetNodes(const NodeSet& nodes);

unsigned char GetGameState();
void SetGameState(unsigned char state);
bool GetIsReleaseGame();
void SetIsReleaseGame(bool release);
unsigned int GetLobbyGameTime();
// Whole milliseconds, so a minute and a half goes in as 90000. Being unsigned, a countdown has to
// be compared before subtracting: 500 minus 600 would wrap to 4294967196 instead of going below
// zero.
void SetLobbyGameTime(unsigned int ms);
unsigned int GetLobbySnailGameTime();
// The parameter names no unit, unlike ms above, so the two lobby times can't be assumed to be
// comparable.
void SetLobbySnailGameTime(unsigned int time);
bool GetIsLobbyNeedUpdate();
void SetIsLobbyNeedUpdate(bool need);
float GetGameTime();
void SetGameTime(float time);
float GetTownTime();
void SetTownTime(float time);
float GetAITime();
void SetAITime(float time);
float GetGameStateTime();
void SetGameStateTime(float time);
float GetSendContribPacketTime();
void SetSendContribPacketTime(float time);
float GetBattleRoyalEnteredTime();
void SetBattleRoyalEnteredTime(float time);
float GetBattleRoyalWaitedTime();
void SetBattleRoyalWaitedTime(float time);
bool GetIsTutorial();
void SetIsTutorial(bool tutorial);
bool GetIsSingle();
void SetIsSingle(bool single);
bool GetIsUseCustomTeam();
void SetIsUseCustomTeam(bool use);
unsigned int GetCustomTeamIndex();
// Unsigned, so -1 passed for no team would arrive as 4294967295.
void SetCustomTeamIndex(unsigned int seq);
pf::ColorLayer* GetBattleRoyalFireArea();
void SetBattleRoyalFireArea(pf::ColorLayer* layer);
pf::ColorLayer* GetBattleRoyalFadeInOutLayer();
void SetBattleRoyalFadeInOutLayer(pf::ColorLayer* layer);
unsigned char GetBattleRoyalFireAreaCheckIndex();
void SetBattleRoyalFireAreaCheckIndex(unsigned char index);
int GetBattleRoyalSelectAreaCount();
void SetBattleRoyalSelectAreaCount(int count);
// Team 0 or 1.
unsigned int GetMVPUserIndex(unsigned char team);
// Team comes first, and both arguments are integers, so swapped arguments still compile: a user
// number of 5000 given as the team would be cut to 136.
void SetMVPUserIndex(unsigned char team, unsigned int seq);
int GetAcquiredEventItemCount();
void SetAcquiredEventItemCount(int count);
int GetAcquiredEventGoldCount();
void SetAcquiredEventGoldCount(int count);
short GetSarnPointInAction();
void SetSarnPointInAction(short point);
short GetTormoPointInAction();
void SetTormoPointInAction(short point);
unsigned char GetSarnPoint();
// One byte wide, so 0 to 255 fit and 256 would arrive as 0. The InAction points above are signed
// shorts and can carry a negative amount, which would wrap here: -1 becomes 255.
void SetSarnPoint(unsigned char point);
unsigned char GetTormoPoint();
void SetTormoPoint(unsigned char point);
int GetSnailSarnPoint();
void SetSnailSarnPoint(int point);
int GetSnailTormoPoint();
void SetSnailTormoPoint(int point);
int GetCharDrawLimit();
void SetCharDrawLimit(int limit);
unsigned int GetBattleRoyalStartUserCount();
void SetBattleRoyalStartUserCount(unsigned int count);
int GetPumpMotionSoundIndex();
void SetPumpMotionSoundIndex(int handle);
float GetPumpMotionStartTime();
void SetPumpMotionStartTime(float time);
bool GetIsPlayingGuildMatch();
void SetIsPlayingGuildMatch(bool playing);
bool GetIsPlayingBattleRoyal();
void SetIsPlayingBattleRoyal(bool playing);
bool GetIsPlayingLeagueMatch();
void SetIsPlayingLeagueMatch(bool playing);
bool GetIsOptimizeTest();
void SetIsOptimizeTest(bool optimize);
ItemManager* GetItemManager();
void SetItemManager(ItemManager* manager);
bool GetIsForGeneralPurposeInBattleRoyal();
void SetIsForGeneralPurposeInBattleRoyal(bool flag);
bool GetIsPlayElectricSound();
void SetIsPlayElectricSound(bool playing);
bool GetIsFriendlyMode();
void SetIsFriendlyMode(bool friendly);
// The packet-handling managers in the order packets are offered to them.
std::vector<CommonMgr*>& GetCommonManagers();
// Team 0 or 1.
short GetSnailHP(unsigned char team);
// Signed, so a hit larger than what is left can be passed on as it is: 100 minus 150 arrives as
// -50.
void SetSnailHP(unsigned char team, short hp);
// Team 0-1, can holder 0-3.
unsigned int GetSarnCanHasUserIndex(unsigned char team, unsigned char can);
// Two teams by four holders give eight slots. Both selectors have the same type, so swapping them
// compiles: team 1, can 3 would turn into team 3, outside 0-1.
void SetSarnCanHasUserIndex(unsigned char team, unsigned char can, unsigned int seq);
bool GetIsVisibleSnail();
void SetIsVisibleSnail(bool visible);
// Target 0-6 of the target mode.
unsigned char GetTargetType(unsigned char target);
void SetTargetType(unsigned char target, unsigned char type);
unsigned char GetTargetCurrentPoint(unsigned char target);
void SetTargetCurrentPoint(unsigned char target, unsigned char point);
short GetTargetHP(unsigned char target);
void SetTargetHP(unsigned char target, short hp);
bool GetIsCharacterTormoBottleTouched();
void SetIsCharacterTormoBottleTouched(bool touched);
bool GetIsCharacterSarnBottleTouched();
void SetIsCharacterSarnBottleTouched(bool touched);
int GetBottleFillPoint();
void SetBottleFillPoint(int fill);
unsigned short GetBattleRoyalMaxUserCount();
// Sixteen bits here against thirty-two for the start count above: 65536 would arrive as 0.
void SetBattleRoyalMaxUserCount(unsigned short count);
bool GetIsTest();
void SetIsTest(bool test);
bool GetIsDebugFlag();
void SetIsDebugFlag(bool debug);
unsigned char GetBRSrvUseRate();
// Whole steps from 0 to 255; a fraction such as 0.75 would be cut to 0.
void SetBRSrvUseRate(unsigned char rate);
int GetChargingWeaponSoundIndex();
void SetChargingWeaponSoundIndex(unsigned int handle);
unsigned int GetPartyInviteUserSequence();
void SetPartyInviteUserSequence(unsigned int seq);
unsigned int GetPartyMasterUserSequence();
void SetPartyMasterUserSequence(unsigned int seq);
unsigned int GetFriendRoomInviteUserSequence();
void SetFriendRoomInviteUserSequence(unsigned int seq);
bool GetIsOneUpdate();
void SetIsOneUpdate(bool update);

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace GameData
} // namespace Cloud
