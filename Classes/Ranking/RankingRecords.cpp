// Emptying the ranking top lists: their containers hold the records without owning them.
#include "Ranking/RankingRecords.h"

#include "Cloud/CharData.h"
#include "Common/CPList.h"

namespace RankingRecords
{
namespace
{
// T must be the type the records were created as: the list gives back untyped pointers, and delete
// relies on the cast.
template <class T> void ClearList(CPList& list)
{
    // GetNext returns the current record and moves the position on, so the loop has no step of its
    // own.
    for (__Position at = list.GetHeadPosition(); at != nullptr;)
        delete static_cast<T*>(list.GetNext(at));
    // The nodes still hold the freed pointers until this call; without it a second clear would
    // delete them again.
    list.RemoveAll();
}
} // namespace

void ClearHeroList(CPList& list)
{
    ClearList<TopInfor>(list);
}

void ClearBattleRoyalList(CPList& list)
{
    ClearList<TopBRInfor>(list);
}

void ClearBombList(std::vector<TopBombInfo*>& list)
{
    for (TopBombInfo* record : list)
        delete record;
    list.clear();
}

void ClearLeagueList(std::list<LeagueMatch::Ranking::Data*>& list)
{
    for (LeagueMatch::Ranking::Data* record : list)
        delete record;
    list.clear();
}

// The getters' results are dereferenced unchecked, so each list must exist for every index below
// its count.
void ClearAll()
{
    using namespace Cloud::CharData;
    // Each index has two lists of the same record type, and both are emptied.
    for (int i = 0; i < kRankingListCount; ++i)
    {
        ClearHeroList(*GetRankingTopUserInformations(static_cast<unsigned char>(i)));
        ClearHeroList(*GetFlatformRankingTopUserInformations(static_cast<unsigned char>(i)));
    }
    for (int i = 0; i < kBattleRoyalRankingListCount; ++i)
    {
        ClearBattleRoyalList(*GetBattleRoyalRankingTopUserInformations(static_cast<unsigned char>(i)));
        ClearBattleRoyalList(
            *GetSwitchPlatformBattleRoyalRankingTopUserInformations(static_cast<unsigned char>(i)));
    }
    for (int i = 0; i < kBombRankingListCount; ++i)
    {
        ClearBombList(*GetBombRankingTopUserInformations(static_cast<unsigned char>(i)));
        ClearBombList(*GetSwitchPlatformBombRankingTopUserInformations(static_cast<unsigned char>(i)));
    }
    ClearLeagueList(*GetLeagueMatchRankingTopUserInformations());
}
} // namespace RankingRecords
