/*
 * Holds match, lobby and session state for the whole process in file-private variables, which
 * other code reads and writes through plain get and set functions. Setters store what they are
 * given: they do not check ranges, delete a replaced object or update a related value. Init
 * returns one group of values to their start for a new battle, and ForgetNodes lets go of stored
 * layers that belong to a given node set. ResetForTest builds on Init to restore the remaining
 * values, and ListValuesForTest names the same set for checking. While statics are initialised,
 * the code also hands NetData a function that counts daily-bonus days. Nothing is locked, so calls
 * belong on one thread.
 */
#include "Cloud/GameData.h"

#include "Cloud/NetData.h"
#include "Cloud/StoreValues.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"

#include <cstdint>

#include <algorithm>

namespace Cloud
{
namespace GameData
{
namespace
{
// The initial values below are written a second time, in Init or in ResetForTest. Change both
// places together, or a reset will no longer match a fresh process; m_iCharDrawLimit, for
// instance, has its 15 here and in ResetForTest.
unsigned char m_btGameState = 0;
bool m_bReleaseGame = false;
// Lobby clock in whole milliseconds, reached through SetLobbyGameTime. It is independent of the
// float m_GameTime below, and setting one does not move the other.
unsigned int m_dwGameTime = 0;
unsigned int m_dwSnailGameTime = 0;
bool bNeedUpdate = false;
float m_GameTime = 0.0f;
float m_TownTime = 0.0f;
float m_fAITime = 0.0f;
float m_fGameStateTime = 0.0f;
float m_sendContribPacketTime = 0.0f;
float m_fBattleRoyalEnteredTime = 0.0f;
float m_fBattleRoyalWaitedTime = 0.0f;
bool m_bTutor = false;
bool m_bSingle = true;
bool m_bUseCustomTeam = false;
unsigned int m_uCustomTeamMemberSeq = 0;
// Raw pointers to scene nodes, with no reference held on them. They have to be cleared by
// ForgetNodes, Init or a setter before the layer is destroyed, otherwise the getter returns a
// dangling pointer.
pf::ColorLayer* _pFireAreaRedLayer = nullptr;
pf::ColorLayer* m_pBlackLayer = nullptr;
unsigned char _btCheckedFireAreaIdx = 255;
int m_iBattleRoyalSelectAreaCount = 0;
// User sequences, one per team, so the first index is 0 or 1.
unsigned int _uMVPUserSeq[2] = {0, 0};
int m_acquiredEventItemCount = 0;
int m_acquiredEventGoldCount = 0;
// Two sets of points exist for each side: these shorts go back to 0 in Init, while the unsigned
// char pair below keeps its value through Init and changes only by its setters or ResetForTest.
short m_sSarnPointInAction = 0;
short m_sTormoPointInAction = 0;
unsigned char m_btSarnPoint = 0;
unsigned char m_btTormoPoint = 0;
int m_iSnailSarnPoint = 0;
int m_iSnailTormoPoint = 0;
int m_iCharDrawLimit = 15;
unsigned int m_BattleRoyalStartUserCount = 0;
// A sound handle, in spite of the name: it is read and written through the PumpMotionSoundIndex
// functions. The start value is -1, not 0, so 0 is not mistaken for the unset state.
int m_iSoundTower = -1;
float m_fStartFillTime = 0.0f;
// Three independent flags, not one mode value. Setting one leaves the other two as they were, so
// code that switches directly from one mode to another has to clear the old flag itself.
bool m_bGuildMatchGameScene = false;
bool m_bBattleRoyalGameScene = false;
bool m_bLeagueMatchGameScene = false;
bool _bOptimizeTest = true;
ItemManager* m_pkItemManager = nullptr;
bool m_bFlagForGeneralPurposeOnBR = false;
bool m_bElectricSound = false;
bool m_bFriendlyMode = false;
std::vector<CommonMgr*> m_vecManagers;
short m_sSnailHP[2] = {0, 0};
// First index is the team (0-1), second the can (0-3); each cell holds a user sequence.
unsigned int m_uCanUserSeq[2][4] = {};
bool m_bVisibleSnail = false;
// Three parallel arrays: the same target number, 0-6, picks the type, the current point and the HP
// of one target. They are set one at a time, so a change of target may need several setter calls.
unsigned char m_btTargetType[7] = {};
unsigned char m_btTargetCurPoint[7] = {};
short m_sTargetHP[7] = {};
bool _bTormoInBottle = false;
bool _bSarnInBottle = false;
int _iFill = 0;
unsigned short MaxUserOnBattleRoyale = 100;
bool g_bTest = false;
bool g_bDebug = false;
unsigned char m_btBRSrvUseRate = 0;
int m_iChargingWeaponSoundIndex = -1;
unsigned int m_partyInviteUserSeq = 0;
unsigned int m_patryMasterUserSeq = 0;
unsigned int m_friendRoomInviteUserSeq = 0;
bool m_bOneUpdate = false;

// The daily-bonus key counts the days of the loaded day table; with none it is 0 (no bonus day).
std::uint32_t DailyBonusDayCount()
{
    // The count is read from the table on each call, so a table loaded after start-up is still
    // seen.
    return static_cast<std::uint32_t>(ReferenceManager::DailyBonus.Days().GetDataCount());
}
// The variable exists only for its initialiser: the comma expression makes the call and then
// yields true, and maybe_unused silences the warning for a constant nobody reads. The call runs
// during static initialisation, so the setter must not rely on objects of other source files that
// need a constructor to run first. Passing the function rather than a number puts off reading the
// table until NetData asks.
[[maybe_unused]] const bool s_bDailyBonusSource =
    (Cloud::NetData::SetDailyBonusRowCountSource(&DailyBonusDayCount), true);
} // namespace

// Call this before filling in the state of a new battle, because it wipes what was set earlier.
// After SetIsPlayingBattleRoyal(true) and then Init, GetIsPlayingBattleRoyal returns false. Values
// not listed here, such as the game state, m_GameTime, snail HP and target data, carry over until
// their setters are called.
void Init()
{
    m_bReleaseGame = false;
    m_fAITime = 0.0f;
    // Only the pointers are dropped here; the layers are neither released nor removed from their
    // parent.
    _pFireAreaRedLayer = nullptr;
    m_pBlackLayer = nullptr;
    _uMVPUserSeq[0] = 0;
    _uMVPUserSeq[1] = 0;
    m_acquiredEventItemCount = 0;
    m_sSarnPointInAction = 0;
    m_sTormoPointInAction = 0;
    m_BattleRoyalStartUserCount = 0;
    // This forgets the handle but does not stop the sound. Code that still wants to stop it has to
    // fetch the handle before Init.
    m_iSoundTower = -1;
    m_fStartFillTime = 0.0f;
    m_bGuildMatchGameScene = false;
    m_bBattleRoyalGameScene = false;
    m_bLeagueMatchGameScene = false;
    // The manager is not deleted here, so its lifetime is the business of the code that created
    // it.
    m_pkItemManager = nullptr;
    m_bFlagForGeneralPurposeOnBR = false;
}

void InitEx() {}

// Meant for the time when the nodes of the set are going away. A further scene-node pointer kept
// among the variables above needs its own line here.
void ForgetNodes(const NodeSet& nodes)
{
    ForgetIfIn(nodes, _pFireAreaRedLayer);
    ForgetIfIn(nodes, m_pBlackLayer);
}

unsigned char GetGameState()
{
    return m_btGameState;
}
void SetGameState(unsigned char state)
{
    m_btGameState = state;
}
bool GetIsReleaseGame()
{
    return m_bReleaseGame;
}
void SetIsReleaseGame(bool release)
{
    m_bReleaseGame = release;
}
unsigned int GetLobbyGameTime()
{
    return m_dwGameTime;
}
void SetLobbyGameTime(unsigned int ms)
{
    m_dwGameTime = ms;
}
unsigned int GetLobbySnailGameTime()
{
    return m_dwSnailGameTime;
}
void SetLobbySnailGameTime(unsigned int time)
{
    m_dwSnailGameTime = time;
}
// Reading does not clear the flag. The code that carries out the update has to call
// SetIsLobbyNeedUpdate(false), or the next reader will see the request again.
bool GetIsLobbyNeedUpdate()
{
    return bNeedUpdate;
}
void SetIsLobbyNeedUpdate(bool need)
{
    bNeedUpdate = need;
}
float GetGameTime()
{
    return m_GameTime;
}
void SetGameTime(float time)
{
    m_GameTime = time;
}
float GetTownTime()
{
    return m_TownTime;
}
void SetTownTime(float time)
{
    m_TownTime = time;
}
float GetAITime()
{
    return m_fAITime;
}
void SetAITime(float time)
{
    m_fAITime = time;
}
float GetGameStateTime()
{
    return m_fGameStateTime;
}
void SetGameStateTime(float time)
{
    m_fGameStateTime = time;
}
float GetSendContribPacketTime()
{
    return m_sendContribPacketTime;
}
void SetSendContribPacketTime(float time)
{
    m_sendContribPacketTime = time;
}
float GetBattleRoyalEnteredTime()
{
    return m_fBattleRoyalEnteredTime;
}
void SetBattleRoyalEnteredTime(float time)
{
    m_fBattleRoyalEnteredTime = time;
}
float GetBattleRoyalWaitedTime()
{
    return m_fBattleRoyalWaitedTime;
}
void SetBattleRoyalWaitedTime(float time)
{
    m_fBattleRoyalWaitedTime = time;
}
bool GetIsTutorial()
{
    return m_bTutor;
}
void SetIsTutorial(bool tutorial)
{
    m_bTutor = tutorial;
}
bool GetIsSingle()
{
    return m_bSingle;
}
void SetIsSingle(bool single)
{
    m_bSingle = single;
}
bool GetIsUseCustomTeam()
{
    return m_bUseCustomTeam;
}
void SetIsUseCustomTeam(bool use)
{
    m_bUseCustomTeam = use;
}
// Returns a member sequence, not a position, so it must not be used to index an array.
unsigned int GetCustomTeamIndex()
{
    return m_uCustomTeamMemberSeq;
}
void SetCustomTeamIndex(unsigned int seq)
{
    m_uCustomTeamMemberSeq = seq;
}
// May be null: it is so at start, after Init and once ForgetNodes has dropped the layer.
pf::ColorLayer* GetBattleRoyalFireArea()
{
    return _pFireAreaRedLayer;
}
void SetBattleRoyalFireArea(pf::ColorLayer* layer)
{
    _pFireAreaRedLayer = layer;
}
pf::ColorLayer* GetBattleRoyalFadeInOutLayer()
{
    return m_pBlackLayer;
}
void SetBattleRoyalFadeInOutLayer(pf::ColorLayer* layer)
{
    m_pBlackLayer = layer;
}
unsigned char GetBattleRoyalFireAreaCheckIndex()
{
    return _btCheckedFireAreaIdx;
}
void SetBattleRoyalFireAreaCheckIndex(unsigned char index)
{
    _btCheckedFireAreaIdx = index;
}
int GetBattleRoyalSelectAreaCount()
{
    return m_iBattleRoyalSelectAreaCount;
}
void SetBattleRoyalSelectAreaCount(int count)
{
    m_iBattleRoyalSelectAreaCount = count;
}
// The argument is the team, 0 or 1, and indexes the array directly. The result is a user sequence,
// with 0 as the value after Init.
unsigned int GetMVPUserIndex(unsigned char team)
{
    return _uMVPUserSeq[team];
}
void SetMVPUserIndex(unsigned char team, unsigned int seq)
{
    _uMVPUserSeq[team] = seq;
}
int GetAcquiredEventItemCount()
{
    return m_acquiredEventItemCount;
}
void SetAcquiredEventItemCount(int count)
{
    m_acquiredEventItemCount = count;
}
int GetAcquiredEventGoldCount()
{
    return m_acquiredEventGoldCount;
}
void SetAcquiredEventGoldCount(int count)
{
    m_acquiredEventGoldCount = count;
}
short GetSarnPointInAction()
{
    return m_sSarnPointInAction;
}
void SetSarnPointInAction(short point)
{
    m_sSarnPointInAction = point;
}
short GetTormoPointInAction()
{
    return m_sTormoPointInAction;
}
void SetTormoPointInAction(short point)
{
    m_sTormoPointInAction = point;
}
unsigned char GetSarnPoint()
{
    return m_btSarnPoint;
}
// The parameter holds 0-255, so a larger int is cut down before it gets here: 256 arrives as 0 and
// 260 as 4.
void SetSarnPoint(unsigned char point)
{
    m_btSarnPoint = point;
}
unsigned char GetTormoPoint()
{
    return m_btTormoPoint;
}
void SetTormoPoint(unsigned char point)
{
    m_btTormoPoint = point;
}
int GetSnailSarnPoint()
{
    return m_iSnailSarnPoint;
}
void SetSnailSarnPoint(int point)
{
    m_iSnailSarnPoint = point;
}
int GetSnailTormoPoint()
{
    return m_iSnailTormoPoint;
}
void SetSnailTormoPoint(int point)
{
    m_iSnailTormoPoint = point;
}
int GetCharDrawLimit()
{
    return m_iCharDrawLimit;
}
void SetCharDrawLimit(int limit)
{
    m_iCharDrawLimit = limit;
}
unsigned int GetBattleRoyalStartUserCount()
{
    return m_BattleRoyalStartUserCount;
}
void SetBattleRoyalStartUserCount(unsigned int count)
{
    m_BattleRoyalStartUserCount = count;
}
int GetPumpMotionSoundIndex()
{
    return m_iSoundTower;
}
void SetPumpMotionSoundIndex(int handle)
{
    m_iSoundTower = handle;
}
float GetPumpMotionStartTime()
{
    return m_fStartFillTime;
}
void SetPumpMotionStartTime(float time)
{
    m_fStartFillTime = time;
}
bool GetIsPlayingGuildMatch()
{
    return m_bGuildMatchGameScene;
}
void SetIsPlayingGuildMatch(bool playing)
{
    m_bGuildMatchGameScene = playing;
}
bool GetIsPlayingBattleRoyal()
{
    return m_bBattleRoyalGameScene;
}
void SetIsPlayingBattleRoyal(bool playing)
{
    m_bBattleRoyalGameScene = playing;
}
bool GetIsPlayingLeagueMatch()
{
    return m_bLeagueMatchGameScene;
}
void SetIsPlayingLeagueMatch(bool playing)
{
    m_bLeagueMatchGameScene = playing;
}
bool GetIsOptimizeTest()
{
    return _bOptimizeTest;
}
void SetIsOptimizeTest(bool optimize)
{
    _bOptimizeTest = optimize;
}
ItemManager* GetItemManager()
{
    return m_pkItemManager;
}
// Replaces the pointer without deleting the previous manager. Set it after Init, which puts it
// back to null.
void SetItemManager(ItemManager* manager)
{
    m_pkItemManager = manager;
}
bool GetIsForGeneralPurposeInBattleRoyal()
{
    return m_bFlagForGeneralPurposeOnBR;
}
void SetIsForGeneralPurposeInBattleRoyal(bool flag)
{
    m_bFlagForGeneralPurposeOnBR = flag;
}
bool GetIsPlayElectricSound()
{
    return m_bElectricSound;
}
void SetIsPlayElectricSound(bool playing)
{
    m_bElectricSound = playing;
}
bool GetIsFriendlyMode()
{
    return m_bFriendlyMode;
}
void SetIsFriendlyMode(bool friendly)
{
    m_bFriendlyMode = friendly;
}
// Returns the live list, not a copy, so callers add and remove entries directly. Adding while
// another caller is looping over it can invalidate that loop's iterators. The entries are raw
// pointers, and nothing here deletes them or empties the list.
std::vector<CommonMgr*>& GetCommonManagers()
{
    return m_vecManagers;
}
short GetSnailHP(unsigned char team)
{
    return m_sSnailHP[team];
}
// The value is stored unclamped, so a negative HP stays negative for the next reader. Team must be
// 0 or 1.
void SetSnailHP(unsigned char team, short hp)
{
    m_sSnailHP[team] = hp;
}
// Serves both teams despite its name: team is 0-1 and can is 0-3, and the result is a user
// sequence.
unsigned int GetSarnCanHasUserIndex(unsigned char team, unsigned char can)
{
    return m_uCanUserSeq[team][can];
}
void SetSarnCanHasUserIndex(unsigned char team, unsigned char can, unsigned int seq)
{
    m_uCanUserSeq[team][can] = seq;
}
bool GetIsVisibleSnail()
{
    return m_bVisibleSnail;
}
void SetIsVisibleSnail(bool visible)
{
    m_bVisibleSnail = visible;
}
// Target must be 0-6, as for the point and HP functions that follow.
unsigned char GetTargetType(unsigned char target)
{
    return m_btTargetType[target];
}
void SetTargetType(unsigned char target, unsigned char type)
{
    m_btTargetType[target] = type;
}
unsigned char GetTargetCurrentPoint(unsigned char target)
{
    return m_btTargetCurPoint[target];
}
void SetTargetCurrentPoint(unsigned char target, unsigned char point)
{
    m_btTargetCurPoint[target] = point;
}
short GetTargetHP(unsigned char target)
{
    return m_sTargetHP[target];
}
void SetTargetHP(unsigned char target, short hp)
{
    m_sTargetHP[target] = hp;
}
bool GetIsCharacterTormoBottleTouched()
{
    return _bTormoInBottle;
}
void SetIsCharacterTormoBottleTouched(bool touched)
{
    _bTormoInBottle = touched;
}
bool GetIsCharacterSarnBottleTouched()
{
    return _bSarnInBottle;
}
void SetIsCharacterSarnBottleTouched(bool touched)
{
    _bSarnInBottle = touched;
}
int GetBottleFillPoint()
{
    return _iFill;
}
void SetBottleFillPoint(int fill)
{
    _iFill = fill;
}
unsigned short GetBattleRoyalMaxUserCount()
{
    return MaxUserOnBattleRoyale;
}
void SetBattleRoyalMaxUserCount(unsigned short count)
{
    MaxUserOnBattleRoyale = count;
}
bool GetIsTest()
{
    return g_bTest;
}
void SetIsTest(bool test)
{
    g_bTest = test;
}
bool GetIsDebugFlag()
{
    return g_bDebug;
}
void SetIsDebugFlag(bool debug)
{
    g_bDebug = debug;
}
unsigned char GetBRSrvUseRate()
{
    return m_btBRSrvUseRate;
}
void SetBRSrvUseRate(unsigned char rate)
{
    m_btBRSrvUseRate = rate;
}
// Compare with -1 exactly rather than testing for a negative number: an unsigned handle of
// 2147483648 or more also reads back negative, for example 4294967294 as -2, and is not the none
// value.
int GetChargingWeaponSoundIndex()
{
    return m_iChargingWeaponSoundIndex;
}
// Sound handles arrive unsigned from the audio engine; the all-ones handle reads back as -1 (none).
void SetChargingWeaponSoundIndex(unsigned int handle)
{
    m_iChargingWeaponSoundIndex = static_cast<int>(handle);
}
unsigned int GetPartyInviteUserSequence()
{
    return m_partyInviteUserSeq;
}
void SetPartyInviteUserSequence(unsigned int seq)
{
    m_partyInviteUserSeq = seq;
}
unsigned int GetPartyMasterUserSequence()
{
    return m_patryMasterUserSeq;
}
void SetPartyMasterUserSequence(unsigned int seq)
{
    m_patryMasterUserSeq = seq;
}
unsigned int GetFriendRoomInviteUserSequence()
{
    return m_friendRoomInviteUserSeq;
}
void SetFriendRoomInviteUserSequence(unsigned int seq)
{
    m_friendRoomInviteUserSeq = seq;
}
// Stays true after being read, until SetIsOneUpdate(false) is called.
bool GetIsOneUpdate()
{
    return m_bOneUpdate;
}
void SetIsOneUpdate(bool update)
{
    m_bOneUpdate = update;
}

// The start values a new process has; the managers' list keeps to its own release.
void ResetForTest()
{
    // Init restores its own group and the lines below restore the others, with no overlap. The
    // event item count, for example, comes back through Init, while the event gold count is reset
    // below. A new variable needs a line in just one of the two.
    Init();
    m_btGameState = 0;
    m_dwGameTime = 0;
    m_dwSnailGameTime = 0;
    bNeedUpdate = false;
    m_GameTime = 0.0f;
    m_TownTime = 0.0f;
    m_fGameStateTime = 0.0f;
    m_sendContribPacketTime = 0.0f;
    m_fBattleRoyalEnteredTime = 0.0f;
    m_fBattleRoyalWaitedTime = 0.0f;
    m_bTutor = false;
    m_bSingle = true;
    m_bUseCustomTeam = false;
    m_uCustomTeamMemberSeq = 0;
    _btCheckedFireAreaIdx = 255;
    m_iBattleRoyalSelectAreaCount = 0;
    m_acquiredEventGoldCount = 0;
    m_btSarnPoint = 0;
    m_btTormoPoint = 0;
    m_iSnailSarnPoint = 0;
    m_iSnailTormoPoint = 0;
    m_iCharDrawLimit = 15;
    _bOptimizeTest = true;
    m_bElectricSound = false;
    m_bFriendlyMode = false;
    std::fill(std::begin(m_sSnailHP), std::end(m_sSnailHP), 0);
    // The reference keeps each row an array of four. Taken by value, a row would decay to a
    // pointer and std::begin would not compile.
    for (auto& team : m_uCanUserSeq)
        std::fill(std::begin(team), std::end(team), 0u);
    m_bVisibleSnail = false;
    std::fill(std::begin(m_btTargetType), std::end(m_btTargetType), 0);
    std::fill(std::begin(m_btTargetCurPoint), std::end(m_btTargetCurPoint), 0);
    std::fill(std::begin(m_sTargetHP), std::end(m_sTargetHP), 0);
    _bTormoInBottle = false;
    _bSarnInBottle = false;
    _iFill = 0;
    MaxUserOnBattleRoyale = 100;
    g_bTest = false;
    g_bDebug = false;
    m_btBRSrvUseRate = 0;
    m_iChargingWeaponSoundIndex = -1;
    m_partyInviteUserSeq = 0;
    m_patryMasterUserSeq = 0;
    m_friendRoomInviteUserSeq = 0;
    m_bOneUpdate = false;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    // Each name is spelled exactly like its variable, so a mismatch leads straight to the field.
    // Values restored through Init are listed too, and arrays are passed whole under one name.
    // m_vecManagers is absent because ResetForTest does not touch it.
    values.Add("m_btGameState", m_btGameState);
    values.Add("m_bReleaseGame", m_bReleaseGame);
    values.Add("m_dwGameTime", m_dwGameTime);
    values.Add("m_dwSnailGameTime", m_dwSnailGameTime);
    values.Add("bNeedUpdate", bNeedUpdate);
    values.Add("m_GameTime", m_GameTime);
    values.Add("m_TownTime", m_TownTime);
    values.Add("m_fAITime", m_fAITime);
    values.Add("m_fGameStateTime", m_fGameStateTime);
    values.Add("m_sendContribPacketTime", m_sendContribPacketTime);
    values.Add("m_fBattleRoyalEnteredTime", m_fBattleRoyalEnteredTime);
    values.Add("m_fBattleRoyalWaitedTime", m_fBattleRoyalWaitedTime);
    values.Add("m_bTutor", m_bTutor);
    values.Add("m_bSingle", m_bSingle);
    values.Add("m_bUseCustomTeam", m_bUseCustomTeam);
    values.Add("m_uCustomTeamMemberSeq", m_uCustomTeamMemberSeq);
    values.Add("_pFireAreaRedLayer", _pFireAreaRedLayer);
    values.Add("m_pBlackLayer", m_pBlackLayer);
    values.Add("_btCheckedFireAreaIdx", _btCheckedFireAreaIdx);
    values.Add("m_iBattleRoyalSelectAreaCount", m_iBattleRoyalSelectAreaCount);
    values.Add("_uMVPUserSeq", _uMVPUserSeq);
    values.Add("m_acquiredEventItemCount", m_acquiredEventItemCount);
    values.Add("m_acquiredEventGoldCount", m_acquiredEventGoldCount);
    values.Add("m_sSarnPointInAction", m_sSarnPointInAction);
    values.Add("m_sTormoPointInAction", m_sTormoPointInAction);
    values.Add("m_btSarnPoint", m_btSarnPoint);
    values.Add("m_btTormoPoint", m_btTormoPoint);
    values.Add("m_iSnailSarnPoint", m_iSnailSarnPoint);
    values.Add("m_iSnailTormoPoint", m_iSnailTormoPoint);
    values.Add("m_iCharDrawLimit", m_iCharDrawLimit);
    values.Add("m_BattleRoyalStartUserCount", m_BattleRoyalStartUserCount);
    values.Add("m_iSoundTower", m_iSoundTower);
    values.Add("m_fStartFillTime", m_fStartFillTime);
    values.Add("m_bGuildMatchGameScene", m_bGuildMatchGameScene);
    values.Add("m_bBattleRoyalGameScene", m_bBattleRoyalGameScene);
    values.Add("m_bLeagueMatchGameScene", m_bLeagueMatchGameScene);
    values.Add("_bOptimizeTest", _bOptimizeTest);
    values.Add("m_pkItemManager", m_pkItemManager);
    values.Add("m_bFlagForGeneralPurposeOnBR", m_bFlagForGeneralPurposeOnBR);
    values.Add("m_bElectricSound", m_bElectricSound);
    values.Add("m_bFriendlyMode", m_bFriendlyMode);
    values.Add("m_sSnailHP", m_sSnailHP);
    values.Add("m_uCanUserSeq", m_uCanUserSeq);
    values.Add("m_bVisibleSnail", m_bVisibleSnail);
    values.Add("m_btTargetType", m_btTargetType);
    values.Add("m_btTargetCurPoint", m_btTargetCurPoint);
    values.Add("m_sTargetHP", m_sTargetHP);
    values.Add("_bTormoInBottle", _bTormoInBottle);
    values.Add("_bSarnInBottle", _bSarnInBottle);
    values.Add("_iFill", _iFill);
    values.Add("MaxUserOnBattleRoyale", MaxUserOnBattleRoyale);
    values.Add("g_bTest", g_bTest);
    values.Add("g_bDebug", g_bDebug);
    values.Add("m_btBRSrvUseRate", m_btBRSrvUseRate);
    values.Add("m_iChargingWeaponSoundIndex", m_iChargingWeaponSoundIndex);
    values.Add("m_partyInviteUserSeq", m_partyInviteUserSeq);
    values.Add("m_patryMasterUserSeq", m_patryMasterUserSeq);
    values.Add("m_friendRoomInviteUserSeq", m_friendRoomInviteUserSeq);
    values.Add("m_bOneUpdate", m_bOneUpdate);
}

} // namespace GameData
} // namespace Cloud
