// Heroes, damage types, bot identities, nickname limits, the local player's heroes and weapons,
// state and bot-action bit tests, kill ratios and town-toy bits.
#pragma once

#include "UtilFunction/GameTypes.h"

#include <string>

struct GameRecord;
struct MyClientData;
struct StItemData;
struct UserInfor;

namespace UtilChar
{

unsigned char GetDamageType(unsigned char hero);
unsigned char GetCharTypeByDamageType(unsigned char damageType);

// Bot identities, drawn from the shared generator.
unsigned char GetRandomCountry();
// A fixed wide text of at most 36 characters; names may repeat.
const wchar_t* GetRandomNickname();
Char GetRandomType();

// The first 9 UTF-16 units of a UTF-8 name, as UTF-8.
std::string GetNicknameWithMaxLength(std::string text);
// Writes "no name" into an empty 37-byte nickname buffer.
bool CheckEmptyAndThenInsertDefaultNickname(char* nickname);

void InitGameTeamInfo();
void InitMyCharacterInfo();
// The loadout every hero starts with: weapons 1 and 2 chosen and owned (bit sets 1, 0 and 2), grenade 1.
void SetDefaultLoadout(GameRecord& record);

bool IsPurchasedCharacter(Char hero);
bool IsUsableCharacter(Char hero);
// The first hero (1-27) with a resettable record; 27 when there is none.
Char IsValidResetKdaCharacter();
bool IsCheckedAboveCharacterCount(unsigned char n);
bool IsUsableClanWeapon(const StItemData& item);
bool IsUsableWeapon(Char hero, const StItemData& item);
bool IsEquipmentWeapon(Char hero, const StItemData& item);

// The local player's user sequence, 0 when there is no local player.
unsigned int GetSafeMyUserSequence();
bool IsMy(const UserInfor& user);
bool IsMyControlAI(const UserInfor& user);

// Every bit of mask set.
inline bool IsState(unsigned int state, unsigned int mask)
{
    return (state & mask) == mask;
}
bool IsState(const UserInfor& user, unsigned int mask);
// Some bit of mask set.
inline bool IsInState(unsigned int state, unsigned int mask)
{
    return (state & mask) != 0;
}
bool IsInState(const UserInfor& user, unsigned int mask);
inline bool IsAIAction(unsigned int action, unsigned int mask)
{
    return (action & mask) == mask;
}
bool IsAIAction(const UserInfor& user, unsigned int mask);
inline bool IsInAIAction(unsigned int action, unsigned int mask)
{
    return (action & mask) != 0;
}
bool IsInAIAction(const UserInfor& user, unsigned int mask);

bool IfSameCharacterTypeAndThenIsUsingSkill(unsigned char hero, const UserInfor& user);
unsigned char GetSecondaryDamageType(const UserInfor& user);
void UpdateKDA(UserInfor& user);

bool IsToyState(const UserInfor& user, TAG_TOY toy);
// Some toy other than the camera toy.
bool IsToyState(const UserInfor& user);
void SetToyState(UserInfor& user, TAG_TOY toy);
void ResetToyState(UserInfor& user, TAG_TOY toy);

bool IsAllCharacter(const MyClientData& data);
Char GetHighestGradeCharacter();
bool IsUsingSkill(const UserInfor& user, bool heroSkill);
bool IsChargingSkill(const UserInfor& user);

} // namespace UtilChar
