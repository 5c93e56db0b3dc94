// The ranking window on the host online: the town menu's ranking entry sends 90, the game server's
// answer 114 opens the window on its home page, the window asks for its lists and the server answers
// each with a sample list; the home cards show the player's places, the star-league tab its rows.
// The picture is written as --snapshot writes it.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Cloud/CharData.h"
#include "Common/CPList.h"
#include "Ranking/RankingRecords.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/UILobbyRanking.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"
#include "support/RankingLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::Press;
using testsupport::TestLoginRoad;
using Tag = UITag::Town;
namespace lists = testsupport::rankinglists;

constexpr std::uint32_t kMe = TestLoginRoad::kUserSeq;

// A player with a star-league region, to see the league's rows.
testsupport::LoginSnapshot Ranked()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(true);
    account.starRegion = 1;
    return account;
}

// The requests in order.
std::vector<std::uint8_t> Opcodes(const std::vector<servercodec::Bytes>& bodies)
{
    std::vector<std::uint8_t> out;
    // Empty bodies are skipped, as they have no first byte to read; the result can be shorter than
    // the input.
    for (const auto& b : bodies)
        if (!b.empty())
            out.push_back(b[0]);
    return out;
}

class OnlineRankingTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineRankingTest() : OnlineTownFixture("pfranking", "ranking-key", Ranked()) {}
    // The top lists live in the shared store beyond the town.
    void TearDown() override
    {
        // Lists left behind would reach the next test in this process: two stored hero rows would
        // end the wait of its Look step before its own answers had come.
        RankingRecords::ClearAll();
        OnlineTownFixture::TearDown();
    }
};

TEST_F(OnlineRankingTest, TheMenuEntryOpensTheWindowAndTheServerFillsIt)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", kRoadFrames), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("ranking.png");
    enum Step
    {
        OpenMenu,
        PressRanking,
        Answer,
        Lists,
        Look,
        Done
    } step = OpenMenu;
    // Counts the frames with the town running and is set back to 0 once, on the way to Done. It
    // times just the pause before the menu press and the one before the picture.
    int after = 0;
    // A waiting step returns wait.Open() as the hook's answer, so a false from it ends the run.
    // Restart() is called as a step is completed, which gives the next one its own wait.
    testsupport::RoadWait wait;
    std::vector<std::uint8_t> asked;
    std::vector<std::string> cards;
    std::size_t leagueRows = 0;
    int selected = -1;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return wait.Open();
            UIMediatorTown* town = TownScene::mediator;
            auto* ranking = town->GetValidUI<UILobbyRanking>(Tag::UILobbyRanking);
            ++after;
            switch (step)
            {
            case OpenMenu:
                // The press comes on the 30th frame of the running town, since the count is raised
                // before the switch.
                if (after < 30)
                    return true;
                Press(town->GetValidUI<IUserInterface>(Tag::UILobbyHUD)->Get<pf::Widget>("MenuButton"));
                step = PressRanking;
                wait.Restart();
                return true;
            case PressRanking:
                if (!town->IsDisplayed(Tag::UIPopupMenu))
                    return wait.Open();
                // Forgetting what was sent so far has to come before the press: a 90 found in the
                // next step then belongs to this press and not to the way into the town.
                m_road.Game().ForgetBodies();
                Press(town->GetValidUI<IUserInterface>(Tag::UIPopupMenu)->Get<pf::Widget>("RankingButton"));
                step = Answer;
                wait.Restart();
                return true;
            case Answer:
            {
                const auto& bodies = m_road.Game().Bodies();
                // The request is searched for among all the bodies, because the town may send
                // other messages around it.
                auto it = std::find_if(bodies.begin(), bodies.end(),
                                       [](const auto& b) { return !b.empty() && b[0] == 90; });
                if (it == bodies.end())
                    return wait.Open();
                // Cleared before the answer goes out, so that the count in the next step starts at
                // none and holds what the window asks for once it opens.
                m_road.Game().ForgetBodies();
                m_road.Game().Reply({114, TestLoginRoad::kSelectedHero}, true);
                step = Lists;
                wait.Restart();
                return true;
            }
            case Lists:
            {
                // Nine requests are due: four of 204, three of 207, one 87 and one 70. A wrong or
                // additional one among those collected shows up in the comparison after the run.
                if (Opcodes(m_road.Game().Bodies()).size() < 9)
                    return wait.Open();
                asked = Opcodes(m_road.Game().Bodies());
                // The player's 30 stands between 40 and 20 in each of the four lists, which makes
                // him second.
                for (std::uint8_t kind = 0; kind < 4; ++kind)
                    m_road.Game().Reply(lists::BattleRoyalList(kind, {{9001, 40}, {kMe, 30}, {9002, 20}}),
                                        true);
                // Here his 12 is ahead of the 8, so he is first in all three lists.
                for (std::uint8_t kind = 0; kind < 3; ++kind)
                    m_road.Game().Reply(lists::BombList(kind, {{kMe, 12}, {9003, 8}}), true);
                m_road.Game().Reply(
                    lists::LeagueList({{9001, 2400}, {9002, 2100}, {kMe, 1900}, {9004, 1500}}), true);
                // This list has to stay the last one sent and keep at least two rows. The Look
                // step waits for two stored rows of it, and as messages on one connection arrive
                // in order, the other lists are in by then.
                m_road.Game().Reply(lists::HeroList(0, {{9001, 90000}, {kMe, 50000}}), true);
                step = Look;
                wait.Restart();
                return true;
            }
            case Look:
                // The answers come over a real socket: wait for the last one to be stored.
                if (Cloud::CharData::GetRankingTopUserInformations(0)->GetCount() < 2)
                    return wait.Open();
                // The cards are read while the window is still on its home page, before the tab is
                // pressed.
                for (pf::Label* label : ranking->GetHomeCardRankLabels())
                    cards.push_back(label->getString());
                ranking->Get<pf::Button>(UILobbyRanking::StarLeagueTab)
                    ->sendTouchEvent(pf::Widget::TouchEventType::Began);
                ranking->Get<pf::Button>(UILobbyRanking::StarLeagueTab)
                    ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                // Read right after the touch in the same frame, so the tab must fill its list and
                // select the row within the touch itself.
                leagueRows = ranking->Get<pf::ListView>(UILobbyRanking::RankList)->getItemCount();
                selected = ranking->Get<pf::ListView>(UILobbyRanking::RankList)->getCurSelectedIndex();
                step = Done;
                // The count starts again so that the window has frames to draw the league tab; the
                // picture is taken on the tenth frame from here.
                after = 0;
                return true;
            case Done:
                if (after < 10)
                    return true;
                testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(step, Done) << HeadlessHost::Describe(s);
    EXPECT_EQ(asked, (std::vector<std::uint8_t>{204, 204, 204, 204, 207, 207, 207, 87, 70}));
    // The places follow from the sample lists: 3 in the star league behind 2400 and 2100, 2 in the
    // battle royal and hero lists, 1 in the bomb lists.
    EXPECT_EQ(cards, (std::vector<std::string>{"3", "2", "2", "1"}));
    EXPECT_EQ(leagueRows, 4u);
    // The index counts from 0: the league list holds 9001, 9002, the player and 9004, so his row
    // is 2 while his card says 3.
    EXPECT_EQ(selected, 2) << "the player's own row";
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
