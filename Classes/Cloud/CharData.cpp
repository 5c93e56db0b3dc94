/*
 * Holds the local player's battle timers and switches, the choices for the next respawn, the
 * shared animation clips and the ranking lists in file-local variables that are reached without a
 * lock. Init resets the battle part, while lobby clips, respawn choices, the Mago and Blade values
 * and the rankings live on from battle to battle. Clips are borrowed pointers, except for the
 * entries of animationMap and the thanks clip, which are held through pf::Ref. The win, lose and
 * draw poses are lists: their setters append, and the getters without an index draw an entry
 * through GetRandomVectorIndex.
 */
#include "Cloud/CharData.h"

#include "Cloud/StoreValues.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <cfloat>

#include <algorithm>

namespace Cloud
{
namespace CharData
{
namespace
{
float m_fSkillTime = 0.0f;
bool m_bEnableSkill = false;
bool m_bStartSkill = false;
// Init does not touch this value; SetSkillElapsedTime and ResetForTest do.
float m_fElapsedTimeFromStartingSkill = 0.0f;
bool m_bEnableJump = true;
bool m_bIsPossibleAttack = true;
// This time and the three below hold whatever clock value the caller passes in; Init puts them
// back to 0.
float _fLastDropAreaDamageTime = 0.0f;
float fLastDamageTime = 0.0f;
float m_fStartRotationTime = 0.0f;
float m_fMoveSendTime = 0.0f;
// Held here as well, so that a clip outlives a reset of the clip cache.
std::map<std::pair<unsigned char, unsigned char>, pf::Ref<pf::Clip3D>> animationMap;
// Borrowed, like the pose lists below: storing a clip here does not keep it alive, so something
// else must hold it for as long as it is used.
pf::Clip3D* _ActionCharRifle = nullptr;
std::vector<pf::Clip3D*> _ActionCharWin;
std::vector<pf::Clip3D*> _ActionCharLose;
std::vector<pf::Clip3D*> _ActionCharDraw;
// Unlike the ranking clip next to it, this one is kept by Init, as are the lobby clips.
pf::Clip3D* _ActionCharLevelUp = nullptr;
pf::Clip3D* _ActionCharRank = nullptr;
pf::Clip3D* _ActionCharPistol = nullptr;
pf::Clip3D* _ActionLobbyCharRifle = nullptr;
pf::Clip3D* _ActionCharMove = nullptr;
// Held: the shop plays it long after the clip cache may have let go of it.
pf::Ref<pf::Clip3D> _ActionCharThanks;
pf::Clip3D* _ActionCharMace = nullptr;
pf::Clip3D* _ActionCharKnife = nullptr;
bool m_bEnableGrenade = false;
bool m_bEnableChargeSkill = true;
bool m_bChangeGrenadeBattleRoyal = false;
unsigned char m_btNextGrenade = 0;
// Init goes back to FLT_MAX as well, since 0 would look like a real time.
float m_fGrenadeTime = FLT_MAX;
// The next gun, grenade and costume choices are not part of the battle reset, so they last until
// they are set again.
unsigned char btNextGun[2] = {};
unsigned char btNextGrenade = 0;
unsigned char btNextCostume[5] = {};
unsigned char m_btPrevSelectChar = 0;
// Holds the last non-zero state, so it differs from the current one only while the current one is
// 0.
unsigned char m_PrevChangeMagoSkillState = 0;
unsigned char m_CurChangeMagoSkillState = 0;
float m_fMagoSkillElapsedTime = 0.0f;
bool g_bBladeContinuousSkillCool = false;
int g_iBladeHitCount = 0;
// The list tables have static storage, so a pointer handed out by a getter stays valid for the
// whole run, while the content behind it can change.
CPList m_TopList[kRankingListCount];
CPList m_TopList_Platform[kRankingListCount];
CPList m_TopBRList_Mix[kBattleRoyalRankingListCount];
CPList m_TopBRList_NX[kBattleRoyalRankingListCount];
// The bomb and league lists hold raw pointers; the code here neither creates nor deletes the
// entries, so whoever fills a list also sees to their release.
std::vector<TopBombInfo*> m_TopBombRank_Mix[kBombRankingListCount];
std::vector<TopBombInfo*> m_TopBombRank_NX[kBombRankingListCount];
std::list<LeagueMatch::Ranking::Data*> m_TopLeagueList;

// An index past the end gives null: with three poses, index 2 is the last clip and index 3 is
// null. An empty list gives null even for index 0.
pf::Clip3D* At(const std::vector<pf::Clip3D*>& list, unsigned int i)
{
    return i < list.size() ? list[i] : nullptr;
}

pf::Clip3D* AtRandom(const std::vector<pf::Clip3D*>& list)
{
    // This test has to come before the draw: GetRandomVectorIndex answers 0 for length 0, and
    // reading entry 0 of an empty vector is undefined.
    if (list.empty())
        return nullptr;
    return list[GetRandomVectorIndex(static_cast<unsigned int>(list.size()))];
}
} // namespace

// Resets the battle values only. The elapsed skill time, level-up and lobby clips, next gun,
// grenade and costume, Mago and Blade values, registered animations and rankings stay as they are.
void Init()
{
    m_bEnableSkill = false;
    m_bStartSkill = false;
    // A new battle's first cool time runs from its game time 0.
    m_fSkillTime = 0.0f;
    m_bEnableJump = true;
    m_bIsPossibleAttack = true;
    _fLastDropAreaDamageTime = 0.0f;
    fLastDamageTime = 0.0f;
    m_fStartRotationTime = 0.0f;
    m_fMoveSendTime = 0.0f;
    _ActionCharRifle = nullptr;
    // The pose setters append, so without these clears the old battle's poses would stay in the
    // lists and could still be drawn at random.
    _ActionCharWin.clear();
    _ActionCharLose.clear();
    _ActionCharDraw.clear();
    _ActionCharRank = nullptr;
    m_bEnableGrenade = false;
    m_bEnableChargeSkill = true;
    m_bChangeGrenadeBattleRoyal = false;
    m_btNextGrenade = 0;
    m_fGrenadeTime = FLT_MAX;
    m_btPrevSelectChar = 0;
}

float GetSkillTime()
{
    return m_fSkillTime;
}
void SetSkillTime(float time)
{
    m_fSkillTime = time;
}
bool GetEnableSkill()
{
    return m_bEnableSkill;
}
void SetEnableSkill(bool enable)
{
    m_bEnableSkill = enable;
}
bool GetStartSkill()
{
    return m_bStartSkill;
}
void SetStartSkill(bool start)
{
    m_bStartSkill = start;
}
float GetSkillElapsedTime()
{
    return m_fElapsedTimeFromStartingSkill;
}
void SetSkillElapsedTime(float time)
{
    m_fElapsedTimeFromStartingSkill = time;
}
bool GetEnableJump()
{
    return m_bEnableJump;
}
void SetEnableJump(bool enable)
{
    m_bEnableJump = enable;
}
bool GetIsPossibleAttack()
{
    return m_bIsPossibleAttack;
}
void SetIsPossibleAttack(bool possible)
{
    m_bIsPossibleAttack = possible;
}
float GetLastAreaDamageTime()
{
    return _fLastDropAreaDamageTime;
}
void SetLastAreaDamageTime(float time)
{
    _fLastDropAreaDamageTime = time;
}
float GetLastDamageTime()
{
    return fLastDamageTime;
}
void SetLastDamageTime(float time)
{
    fLastDamageTime = time;
}
float GetStartRotationTime()
{
    return m_fStartRotationTime;
}
void SetStartRotationTime(float time)
{
    m_fStartRotationTime = time;
}
float GetMoveInformationSendTime()
{
    return m_fMoveSendTime;
}
void SetMoveInformationSendTime(float time)
{
    m_fMoveSendTime = time;
}

pf::Clip3D* GetCharacterAnimation(unsigned char hero, unsigned char anim)
{
    // Uses find and not operator[], which would insert an empty entry for an unknown pair;
    // AddCharacterAnimation would then take that pair as present and never load it.
    auto found = animationMap.find({hero, anim});
    return found == animationMap.end() ? nullptr : found->second.get();
}

// A failed load leaves the pair unregistered: GetCharacterAnimation goes on answering null, and a
// later call tries to load again. Once a pair is registered, the path is ignored, even when it
// names another file.
void AddCharacterAnimation(unsigned char hero, unsigned char anim, const char* path)
{
    const auto key = std::make_pair(hero, anim);
    // Tested before the load, so that a repeated registration does not read the model file again.
    if (animationMap.count(key) != 0)
        return;
    pf::Clip3D* clip = pf::Clip3D::create(path ? path : "", "");
    if (!clip)
    {
        // The path is replaced by an empty string when null, because a null argument for %s is
        // undefined.
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "CharData",
                                 "animation of hero %d kind %d not loaded: %s", hero, anim, path ? path : "");
        return;
    }
    animationMap.emplace(key, clip);
}

// The map gives up its holds here, so a pointer got earlier from GetCharacterAnimation may be used
// afterwards only if something else holds the clip.
void ReleaseCharacterAnimations()
{
    animationMap.clear();
}

pf::Clip3D* GetRifleAnimation()
{
    return _ActionCharRifle;
}
void SetRifleAnimation(pf::Clip3D* anim)
{
    _ActionCharRifle = anim;
}
// Adds a pose and does not replace the earlier ones: three calls leave three poses to draw from.
// Call ClearWinAnimation first to start a new set. The lose and draw setters work the same way.
void SetWinAnimation(pf::Clip3D* anim)
{
    if (anim)
        _ActionCharWin.push_back(anim);
}
pf::Clip3D* GetWinAnimation(unsigned int i)
{
    return At(_ActionCharWin, i);
}
// Draws anew on each call, so keep the result when the same pose is needed twice.
pf::Clip3D* GetWinAnimation()
{
    return AtRandom(_ActionCharWin);
}
void ClearWinAnimation()
{
    _ActionCharWin.clear();
}
void SetLoseAnimation(pf::Clip3D* anim)
{
    if (anim)
        _ActionCharLose.push_back(anim);
}
pf::Clip3D* GetLoseAnimation(unsigned int i)
{
    return At(_ActionCharLose, i);
}
pf::Clip3D* GetLoseAnimation()
{
    return AtRandom(_ActionCharLose);
}
void ClearLoseAnimation()
{
    _ActionCharLose.clear();
}
void SetDrawAnimation(pf::Clip3D* anim)
{
    if (anim)
        _ActionCharDraw.push_back(anim);
}
// Draw poses have no getter by index; a caller gets one at random.
pf::Clip3D* GetDrawAnimation()
{
    return AtRandom(_ActionCharDraw);
}
void ClearDrawAnimation()
{
    _ActionCharDraw.clear();
}
pf::Clip3D* GetLevelUpAnimation()
{
    return _ActionCharLevelUp;
}
void SetLevelUpAnimation(pf::Clip3D* anim)
{
    _ActionCharLevelUp = anim;
}
pf::Clip3D* GetRankingAnimation()
{
    return _ActionCharRank;
}
void SetRankingAnimation(pf::Clip3D* anim)
{
    _ActionCharRank = anim;
}
pf::Clip3D* GetLobbyPistolAnimation()
{
    return _ActionCharPistol;
}
void SetLobbyPistolAnimation(pf::Clip3D* anim)
{
    _ActionCharPistol = anim;
}
pf::Clip3D* GetLobbyRifleAnimation()
{
    return _ActionLobbyCharRifle;
}
void SetLobbyRifleAnimation(pf::Clip3D* anim)
{
    _ActionLobbyCharRifle = anim;
}
pf::Clip3D* GetLobbyMoveAnimation()
{
    return _ActionCharMove;
}
void SetLobbyMoveAnimation(pf::Clip3D* anim)
{
    _ActionCharMove = anim;
}
pf::Clip3D* GetLobbyThanksAnimation()
{
    return _ActionCharThanks.get();
}
// Replaces the held clip, so a pointer taken from the getter before this call should not be relied
// on afterwards. Null ends the hold.
void SetLobbyThanksAnimation(pf::Clip3D* anim)
{
    _ActionCharThanks = anim;
}
pf::Clip3D* GetLobbyMaceAnimation()
{
    return _ActionCharMace;
}
void SetLobbyMaceAnimation(pf::Clip3D* anim)
{
    _ActionCharMace = anim;
}
pf::Clip3D* GetLobbyKnifeAnimation()
{
    return _ActionCharKnife;
}
void SetLobbyKnifeAnimation(pf::Clip3D* anim)
{
    _ActionCharKnife = anim;
}

bool GetIsEnableGrenade()
{
    return m_bEnableGrenade;
}
void SetIsEnableGrenade(bool enable)
{
    m_bEnableGrenade = enable;
}
bool GetIsEnableChargeSkill()
{
    return m_bEnableChargeSkill;
}
void SetIsEnableChargeSkill(bool enable)
{
    m_bEnableChargeSkill = enable;
}
bool GetIsChangeGrenadeInBattleRoyal()
{
    return m_bChangeGrenadeBattleRoyal;
}
void SetIsChangeGrenadeInBattleRoyal(bool change)
{
    m_bChangeGrenadeBattleRoyal = change;
}
unsigned char GetNextGrenadeInBattleRoyal()
{
    return m_btNextGrenade;
}
void SetNextGrenadeInBattleRoyal(unsigned char grenade)
{
    m_btNextGrenade = grenade;
}
float GetGrenadeTime()
{
    return m_fGrenadeTime;
}
void SetGrenadeTime(float time)
{
    m_fGrenadeTime = time;
}
// The slot is not checked against the two entries, so callers must pass 0 or 1; the setter needs
// the same.
unsigned char GetNextGunIndex(unsigned char slot)
{
    return btNextGun[slot];
}
void SetNextGunIndex(unsigned char slot, unsigned char gun)
{
    btNextGun[slot] = gun;
}
unsigned char GetNextGrenadeIndex()
{
    return btNextGrenade;
}
void SetNextGrenadeIndex(unsigned char grenade)
{
    btNextGrenade = grenade;
}
// The part is not checked against the five entries, so a value above 4 must not reach this getter
// or its setter.
unsigned char GetNextCostumeIndex(unsigned char part)
{
    return btNextCostume[part];
}
void SetNextCostumeIndex(unsigned char part, unsigned char costume)
{
    btNextCostume[part] = costume;
}
unsigned char GetPreviousSelectCharacterIndex()
{
    return m_btPrevSelectChar;
}
void SetPreviousSelectCharacterIndex(unsigned char hero)
{
    m_btPrevSelectChar = hero;
}
unsigned char GetPrevChangeMagoSkillState()
{
    return m_PrevChangeMagoSkillState;
}
unsigned char GetCurChangeMagoSkillState()
{
    return m_CurChangeMagoSkillState;
}
// Setting 1, then 0, leaves current 0 and previous 1, so the last active state can still be read
// while none is set. Setting 2 after that makes both 2.
void SetCurChangeMagoSkillState(unsigned char state)
{
    m_CurChangeMagoSkillState = state;
    if (state != 0)
        m_PrevChangeMagoSkillState = state;
}
float GetMagoSkillElapsedTime()
{
    return m_fMagoSkillElapsedTime;
}
void SetMagoSkillElapsedTime(float time)
{
    m_fMagoSkillElapsedTime = time;
}
bool GetBladeContinuousSkillCool()
{
    return g_bBladeContinuousSkillCool;
}
void SetBladeContinuousSkillCool(bool cool)
{
    g_bBladeContinuousSkillCool = cool;
}
int GetBladeHitCount()
{
    return g_iBladeHitCount;
}
void SetBladeHitCount(int count)
{
    g_iBladeHitCount = count;
}
// Counts up without a limit; SetBladeHitCount(0) starts a new count.
void PlusBladeHitCount()
{
    ++g_iBladeHitCount;
}

// The index is unsigned, so the upper bound is the only test needed: 28 gives the last list and 29
// gives null. Callers must test for null.
CPList* GetRankingTopUserInformations(unsigned char i)
{
    return i < kRankingListCount ? &m_TopList[i] : nullptr;
}
CPList* GetFlatformRankingTopUserInformations(unsigned char i)
{
    return i < kRankingListCount ? &m_TopList_Platform[i] : nullptr;
}
// Four lists here, so 3 is the last valid index.
CPList* GetBattleRoyalRankingTopUserInformations(unsigned char i)
{
    return i < kBattleRoyalRankingListCount ? &m_TopBRList_Mix[i] : nullptr;
}
CPList* GetSwitchPlatformBattleRoyalRankingTopUserInformations(unsigned char i)
{
    return i < kBattleRoyalRankingListCount ? &m_TopBRList_NX[i] : nullptr;
}
// Three lists here, so 2 is the last valid index.
std::vector<TopBombInfo*>* GetBombRankingTopUserInformations(unsigned char i)
{
    return i < kBombRankingListCount ? &m_TopBombRank_Mix[i] : nullptr;
}
std::vector<TopBombInfo*>* GetSwitchPlatformBombRankingTopUserInformations(unsigned char i)
{
    return i < kBombRankingListCount ? &m_TopBombRank_NX[i] : nullptr;
}
// There is one league list, so there is no index and the result is never null.
std::list<LeagueMatch::Ranking::Data*>* GetLeagueMatchRankingTopUserInformations()
{
    return &m_TopLeagueList;
}

float GetPupuTimeForSettingTrap()
{
    return 0.5f;
}
float GetKarogTimeForSettingTurret()
{
    return 1.5f;
}
float GetMagoTimeForSwitchingSkill()
{
    return 0.5f;
}
float GetPlugTimeForSettingDrone()
{
    return 1.0f;
}
float GetVivellyTimeForSettingTank()
{
    return 0.36f;
}

bool IsSkillAvailable()
{
    // Without a local player the skill counts as available. For hero 20 the bit of value 2 in
    // uState decides: state 3 contains it and gives false, state 4 does not and gives true.
    const UserInfor* me = UserInfoManager::MyClient;
    return !(me && me->btChar == 20 && (me->uState & 2u) != 0);
}

unsigned int GetRandomVectorIndex(unsigned int length)
{
    // Returning 0 here keeps the range below from becoming 0 to -1. The answer is not a valid
    // index for an empty list, so callers test for that themselves.
    if (length == 0)
        return 0;
    // Both bounds can be drawn: length 3 asks for 0 to 2.
    return static_cast<unsigned int>(pf::Random::Get().UniformInt(0, static_cast<std::int64_t>(length) - 1));
}

// The start values a new process has; the ranking lists and the held clips, which the store owns,
// keep to their own release.
void ResetForTest()
{
    // Init covers the battle part; the lines below cover what it leaves alone. A new variable
    // belongs in one of the two and in ListValuesForTest.
    Init();
    m_fElapsedTimeFromStartingSkill = 0.0f;
    _ActionCharLevelUp = nullptr;
    _ActionCharPistol = nullptr;
    _ActionLobbyCharRifle = nullptr;
    _ActionCharMove = nullptr;
    _ActionCharMace = nullptr;
    _ActionCharKnife = nullptr;
    std::fill(std::begin(btNextGun), std::end(btNextGun), 0);
    btNextGrenade = 0;
    std::fill(std::begin(btNextCostume), std::end(btNextCostume), 0);
    m_PrevChangeMagoSkillState = 0;
    m_CurChangeMagoSkillState = 0;
    m_fMagoSkillElapsedTime = 0.0f;
    g_bBladeContinuousSkillCool = false;
    g_iBladeHitCount = 0;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    // The registered animations, the thanks clip and the ranking lists are left out on purpose,
    // because ResetForTest does not restore them.
    values.Add("m_fSkillTime", m_fSkillTime);
    values.Add("m_bEnableSkill", m_bEnableSkill);
    values.Add("m_bStartSkill", m_bStartSkill);
    values.Add("m_fElapsedTimeFromStartingSkill", m_fElapsedTimeFromStartingSkill);
    values.Add("m_bEnableJump", m_bEnableJump);
    values.Add("m_bIsPossibleAttack", m_bIsPossibleAttack);
    values.Add("_fLastDropAreaDamageTime", _fLastDropAreaDamageTime);
    values.Add("fLastDamageTime", fLastDamageTime);
    values.Add("m_fStartRotationTime", m_fStartRotationTime);
    values.Add("m_fMoveSendTime", m_fMoveSendTime);
    values.Add("_ActionCharRifle", _ActionCharRifle);
    values.Add("_ActionCharWin", _ActionCharWin);
    values.Add("_ActionCharLose", _ActionCharLose);
    values.Add("_ActionCharDraw", _ActionCharDraw);
    values.Add("_ActionCharLevelUp", _ActionCharLevelUp);
    values.Add("_ActionCharRank", _ActionCharRank);
    values.Add("_ActionCharPistol", _ActionCharPistol);
    values.Add("_ActionLobbyCharRifle", _ActionLobbyCharRifle);
    values.Add("_ActionCharMove", _ActionCharMove);
    values.Add("_ActionCharMace", _ActionCharMace);
    values.Add("_ActionCharKnife", _ActionCharKnife);
    values.Add("m_bEnableGrenade", m_bEnableGrenade);
    values.Add("m_bEnableChargeSkill", m_bEnableChargeSkill);
    values.Add("m_bChangeGrenadeBattleRoyal", m_bChangeGrenadeBattleRoyal);
    values.Add("m_btNextGrenade", m_btNextGrenade);
    values.Add("m_fGrenadeTime", m_fGrenadeTime);
    values.Add("btNextGun", btNextGun);
    values.Add("btNextGrenade", btNextGrenade);
    values.Add("btNextCostume", btNextCostume);
    values.Add("m_btPrevSelectChar", m_btPrevSelectChar);
    values.Add("m_PrevChangeMagoSkillState", m_PrevChangeMagoSkillState);
    values.Add("m_CurChangeMagoSkillState", m_CurChangeMagoSkillState);
    values.Add("m_fMagoSkillElapsedTime", m_fMagoSkillElapsedTime);
    values.Add("g_bBladeContinuousSkillCool", g_bBladeContinuousSkillCool);
    values.Add("g_iBladeHitCount", g_iBladeHitCount);
}

} // namespace CharData
} // namespace Cloud
