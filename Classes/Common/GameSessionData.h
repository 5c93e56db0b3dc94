// Results of the current battle, kept for the result screens after the battle scene has gone.
#pragma once

#include <vector>

class GameSessionData
{
public:
    // Clears the results of a new battle; the clan-match experience values stay until the next clan match.
    static void ClearSession();
    static void AddAcquiredMedal(unsigned char medal);
    static void AddAcquiredGold(int amount);

    static std::vector<unsigned char> acquiredMedal;
    static int gold;
    static int prevTotalRank;
    static int prevCharRank;
    static int prevNormalGrade;
    static unsigned short clanGold;
    static unsigned char prevLeagueGrade;
    static unsigned short prevTotalLeaguePoint;
    static short gainLeaguePoint;
    static int loseClanExp;
    static int winClanExp;
    static int clanRankingPoint;
};
