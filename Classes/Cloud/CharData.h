// The local player's skill, jump, attack and grenade state, next-respawn choices, shared 3D
// animations and the ranking lists received in the town.
#pragma once

#include <list>
#include <map>
#include <utility>
#include <vector>

namespace pf
{
class Clip3D;
}
class CPList;
struct TopBombInfo;
namespace LeagueMatch
{
namespace Ranking
{
struct Data;
}
} // namespace LeagueMatch

namespace Cloud
{
class StoreValues;

namespace CharData
{

constexpr int kRankingListCount = 29;
constexpr int kBattleRoyalRankingListCount = 4;
constexpr int kBombRankingListCount = 3;

// Battle reset of the skill, jump, attack and grenade state and of the result poses.
void Init();

float GetSkillTime();
void SetSkillTime(float time);
bool GetEnableSkill();
void SetEnableSkill(bool enable);
bool GetStartSkill();
void SetStartSkill(bool start);
float GetSkillElapsedTime();
void SetSkillElapsedTime(float time);
bool GetEnableJump();
void SetEnableJump(bool enable);
bool GetIsPossibleAttack();
void SetIsPossibleAttack(bool possible);
float GetLastAreaDamageTime();
void SetLastAreaDamageTime(float time);
float GetLastDamageTime();
void SetLastDamageTime(float time);
float GetStartRotationTime();
void SetStartRotationTime(float time);
float GetMoveInformationSendTime();
void SetMoveInformationSendTime(float time);

// The animation registered under (hero, animation), or null.
pf::Clip3D* GetCharacterAnimation(unsigned char hero, unsigned char anim);
// Loads the default clip of the model file; a pair already present keeps its first animation.
void AddCharacterAnimation(unsigned char hero, unsigned char anim, const char* path);
// Lets go of every registered animation.
void ReleaseCharacterAnimations();

pf::Clip3D* GetRifleAnimation();
void SetRifleAnimation(pf::Clip3D* anim);
// Null is ignored.
void SetWinAnimation(pf::Clip3D* anim);
// Entry i, or null past the end.
pf::Clip3D* GetWinAnimation(unsigned int i);
// An entry drawn at random, or null for an empty list.
pf::Clip3D* GetWinAnimation();
void ClearWinAnimation();
void SetLoseAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLoseAnimation(unsigned int i);
pf::Clip3D* GetLoseAnimation();
void ClearLoseAnimation();
void SetDrawAnimation(pf::Clip3D* anim);
pf::Clip3D* GetDrawAnimation();
void ClearDrawAnimation();
pf::Clip3D* GetLevelUpAnimation();
void SetLevelUpAnimation(pf::Clip3D* anim);
pf::Clip3D* GetRankingAnimation();
void SetRankingAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyPistolAnimation();
void SetLobbyPistolAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyRifleAnimation();
void SetLobbyRifleAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyMoveAnimation();
void SetLobbyMoveAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyThanksAnimation();
void SetLobbyThanksAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyMaceAnimation();
void SetLobbyMaceAnimation(pf::Clip3D* anim);
pf::Clip3D* GetLobbyKnifeAnimation();
void SetLobbyKnifeAnimation(pf::Clip3D* anim);

bool GetIsEnableGrenade();
void SetIsEnableGrenade(bool enable);
bool GetIsEnableChargeSkill();
void SetIsEnableChargeSkill(bool enable);
bool GetIsChangeGrenadeInBattleRoyal();
void SetIsChangeGrenadeInBattleRoyal(bool change);
unsigned char GetNextGrenadeInBattleRoyal();
void SetNextGrenadeInBattleRoyal(unsigned char grenade);
// The largest float while no grenade cool time runs.
float GetGrenadeTime();
void SetGrenadeTime(float time);
// Weapon slot 0-1.
unsigned char GetNextGunIndex(unsigned char slot);
void SetNextGunIndex(unsigned char slot, unsigned char gun);
unsigned char GetNextGrenadeIndex();
void SetNextGrenadeIndex(unsigned char grenade);
// Costume part 0-4.
unsigned char GetNextCostumeIndex(unsigned char part);
void SetNextCostumeIndex(unsigned char part, unsigned char costume);
unsigned char GetPreviousSelectCharacterIndex();
void SetPreviousSelectCharacterIndex(unsigned char hero);
unsigned char GetPrevChangeMagoSkillState();
unsigned char GetCurChangeMagoSkillState();
// A non-zero state is also kept as the previous state.
void SetCurChangeMagoSkillState(unsigned char state);
float GetMagoSkillElapsedTime();
void SetMagoSkillElapsedTime(float time);
bool GetBladeContinuousSkillCool();
void SetBladeContinuousSkillCool(bool cool);
int GetBladeHitCount();
void SetBladeHitCount(int count);
void PlusBladeHitCount();

// Ranking lists; null for an index outside the list table.
CPList* GetRankingTopUserInformations(unsigned char i);
CPList* GetFlatformRankingTopUserInformations(unsigned char i);
CPList* GetBattleRoyalRankingTopUserInformations(unsigned char i);
CPList* GetSwitchPlatformBattleRoyalRankingTopUserInformations(unsigned char i);
std::vector<TopBombInfo*>* GetBombRankingTopUserInformations(unsigned char i);
std::vector<TopBombInfo*>* GetSwitchPlatformBombRankingTopUserInformations(unsigned char i);
std::list<LeagueMatch::Ranking::Data*>* GetLeagueMatchRankingTopUserInformations();

// Hold times after which these heroes' skills place their object or switch, in seconds.
float GetPupuTimeForSettingTrap();
float GetKarogTimeForSettingTurret();
float GetMagoTimeForSwitchingSkill();
float GetPlugTimeForSettingDrone();
float GetVivellyTimeForSettingTank();

// False exactly while the local player plays hero 20 in a jump.
bool IsSkillAvailable();
// Uniform in 0 .. length - 1 from the shared generator.
unsigned int GetRandomVectorIndex(unsigned int length);

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace CharData
} // namespace Cloud
