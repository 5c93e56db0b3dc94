/*
 * Stores one process-wide set of battle results in static members. ClearSession has to run before
 * a battle's first Add call, since medals and gold build up on top of what is already there.
 */
#include "Common/GameSessionData.h"

std::vector<unsigned char> GameSessionData::acquiredMedal;
int GameSessionData::gold = 0;
int GameSessionData::prevTotalRank = 0;
int GameSessionData::prevCharRank = 0;
int GameSessionData::prevNormalGrade = 0;
unsigned short GameSessionData::clanGold = 0;
unsigned char GameSessionData::prevLeagueGrade = 0;
unsigned short GameSessionData::prevTotalLeaguePoint = 0;
short GameSessionData::gainLeaguePoint = 0;
int GameSessionData::loseClanExp = 0;
int GameSessionData::winClanExp = 0;
int GameSessionData::clanRankingPoint = 0;

void GameSessionData::ClearSession()
{
    // loseClanExp, winClanExp and clanRankingPoint are not cleared here and keep their values.
    acquiredMedal.clear();
    gold = 0;
    prevTotalRank = 0;
    prevCharRank = 0;
    prevNormalGrade = 0;
    clanGold = 0;
    prevLeagueGrade = 0;
    prevTotalLeaguePoint = 0;
    gainLeaguePoint = 0;
}

void GameSessionData::AddAcquiredMedal(unsigned char medal)
{
    // Duplicates are kept, in the order they were added.
    acquiredMedal.push_back(medal);
}

void GameSessionData::AddAcquiredGold(int amount)
{
    gold += amount;
}
