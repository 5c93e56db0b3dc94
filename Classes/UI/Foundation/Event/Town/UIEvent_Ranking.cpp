// The ranking window: its home page and the pages of each ranking.
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventValues.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/UILobbyRanking.h"

namespace
{
using Tag = UITag::Town;
constexpr UIEventValues::Where kWhere{"jni/../../../Classes/UI/Foundation/Event/Town/UIEvent_Ranking.cpp",
                                      "Notify<RankingUIEvent>"};
constexpr std::uint8_t kModeHome = 0;
constexpr std::uint8_t kModeBattleRoyal = 2;
constexpr std::uint8_t kModeBomb = 4;
} // namespace

namespace UIEvent
{

// The current mode is read once before the switch. The branches that reuse it therefore see the
// mode at arrival, not one selected during the event.
template <>
void Notify<RankingUIEvent>(TownScene*, UIMediatorTown* mediator, RankingUIEvent event,
                            pf::VariantList&& values)
{
    auto* ranking = mediator->GetValidUI<UILobbyRanking>(Tag::UILobbyRanking);
    const std::uint8_t mode = ranking->getRankingMode();
    switch (event)
    {
    case RankingUIEvent::SeasonString:
        ranking->SetStarLeagueSeasonString();
        break;
    case RankingUIEvent::UpdateChar:
        // While a message is on, the update is dropped, not postponed; a later event has to bring
        // it.
        if (!mediator->IsMessageOn())
            ranking->updateChar();
        break;
    case RankingUIEvent::ShowRankingHome:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t sub = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, sub))
            return;
        // The order depends on visibility. A displayed window is shown again first and then
        // filled, including the home character; a hidden one is filled first, so that it opens
        // with the home page in place.
        if (ranking->IsDisplayed())
        {
            ranking->Show(true);
            ranking->SelectMode(kModeHome, sub);
            ranking->SetCharRankingHome();
            ranking->SetHomeInfo();
        }
        else
        {
            ranking->SelectMode(kModeHome, sub);
            ranking->SetHomeInfo();
            ranking->Show(true);
        }
        break;
    }
    case RankingUIEvent::RankingPageData:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t sub = 0;
        // Keeps the current mode and changes just the sub page.
        if (UIEventValues::ReadAll(values, kWhere, __LINE__, sub))
            ranking->SelectMode(mode, sub);
        break;
    }
    case RankingUIEvent::StarLeagueRankData:
        if (ranking->IsDisplayed())
        {
            ranking->SetMyStarLeagueRank();
            ranking->SelectMode(mode, 0);
        }
        break;
    case RankingUIEvent::BattleRoyalRankData:
    case RankingUIEvent::BombRankData:
    {
        UIEventValues::CheckCount(values, 1, kWhere, __LINE__);
        std::uint8_t sort = 0;
        if (!UIEventValues::ReadAll(values, kWhere, __LINE__, sort) || !ranking->IsDisplayed())
            return;
        // The home page comes first: it is selected again with sub page 0 and the sort value is
        // ignored. Otherwise the data must belong to the open mode. BombRankData with sort 1 in
        // mode 4 selects bomb sort 1, while the same event in mode 2 changes nothing. The cast to
        // the sort type also picks which SelectMode overload is called.
        if (mode == kModeHome)
            ranking->SelectMode(kModeHome, 0);
        else if (event == RankingUIEvent::BattleRoyalRankData && mode == kModeBattleRoyal)
            ranking->SelectMode(static_cast<UILobbyRanking::TopBRSort>(sort));
        else if (event == RankingUIEvent::BombRankData && mode == kModeBomb)
            ranking->SelectMode(static_cast<UILobbyRanking::TopBombSort>(sort));
        break;
    }
    }
}

} // namespace UIEvent
