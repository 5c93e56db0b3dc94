// Questions about the current game mode and match state, and the mode limit tables.
#pragma once

class UserInfoManager;

namespace UtilModeCommon
{

bool IsFreeForAll();
bool IsBattleRoyalSolo();
bool IsBattleRoyalDuo();
bool IsBattleRoyal();
// Battle royale before attacking is possible (the waiting room), and after.
bool IsBattleRoyalWaitingRoom();
bool IsBattleRoyalInGame();

// Winning score of a mode (0-16); 20 on map type 13 whatever the mode.
unsigned char GetGameEndPoint(unsigned char mapType, unsigned char mode);
// Time limit of a mode in seconds.
float GetGameEndTime(unsigned char mapType, unsigned char mode);
// The current match has reached its time limit.
bool IsTimeOver();
bool IsInEndGameStates();
bool IsInFriendMatchStartState();
// In the battle-royale waiting room the waited time runs once users holds enough players (2, or 4
// in duo). users is the player registry.
void UpdateBattleRoyalWaitingTime(float dt, const UserInfoManager* users);
// Lets go of the current battle-royale map's objects, areas and respawn positions.
void ReleaseBattleRoyalMapDatas();

} // namespace UtilModeCommon
