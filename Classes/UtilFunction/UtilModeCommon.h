// Questions about the current game mode and match state, and the mode limit tables.
#pragma once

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
// Lets go of the current battle-royale map's objects, areas and respawn positions.
void ReleaseBattleRoyalMapDatas();

} // namespace UtilModeCommon
