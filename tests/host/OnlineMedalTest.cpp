// The medal collection and the season reward on the host online: the medal script opens the popup
// from the hero shop for the hero shown, picks a medal and closes it, and the pick reaches the game
// server (message 45); a season's end from the game server (message 139) shows the reward popup
// with its amounts and books them.
#include "OnlineTownFixture.h"

#include "Common/MyClientData.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Ranking/League/LeagueMatchSeasonReward.h"
#include "UI/Ranking/UIPopupLobbyMedal.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::TestLoginRoad;

// The selected hero owns his first two medals and shows the first.
testsupport::LoginSnapshot MedalOwner()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(false);
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = TestLoginRoad::kSelectedHero;
    hero.medalBits = 0x3;
    hero.medal = 1;
    account.heroes.push_back(hero);
    account.starValue = 3;
    return account;
}

class OnlineMedalTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineMedalTest() : OnlineTownFixture("pfmedal", "medal-key", MedalOwner()) {}
};

TEST_F(OnlineMedalTest, TheMedalScriptPicksTheSecondMedalAndSendsIt)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-medal.txt"), error)) << error;
    host.SetWallClockPacing(false);
    std::vector<std::uint8_t> body;
    bool popupSeen = false;
    bool pictured = false;
    std::uint8_t popupHero = 0;
    // The frame the script's comment pictures.
    constexpr long long kPictureFrame = 1700;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* popup = TownScene::mediator->GetValidUI<UIPopupLobbyMedal>(UITag::Town::UIPopupLobbyMedal);
            if (popup->IsDisplayed() && !popupSeen)
            {
                popupSeen = true;
                popupHero = popup->GetCharNum();
            }
            if (frame == kPictureFrame)
                pictured = popup->IsDisplayed();
            return !testsupport::TakeBody(m_road, 45, body);
        });
    const auto s = host.Run();
    ASSERT_TRUE(popupSeen) << "the shop's medal button opened the popup; " << HeadlessHost::Describe(s);
    EXPECT_EQ(popupHero, TestLoginRoad::kSelectedHero);
    EXPECT_TRUE(pictured) << "the popup stands at the frame the script pictures";
    EXPECT_EQ(body, (std::vector<std::uint8_t>{45, TestLoginRoad::kSelectedHero, 2}));
    EXPECT_EQ(Common::GetMyClientData()->stRecord[TestLoginRoad::kSelectedHero - 1].btMedal, 2);
}

TEST_F(OnlineMedalTest, ASeasonEndShowsTheRewardPopupAndBooksIt)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    bool sent = false;
    int wait = 0;
    LeagueMatch::SeasonReward* popup = nullptr;
    int diamonds = 0, gold = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            TownScene* town = RunningTown();
            if (!town)
                return true;
            if (!sent)
            {
                diamonds = Common::GetMyClientData()->iDia;
                gold = Common::GetMyClientData()->iGold;
                // Final point 1800, rank 7, new point 1200; 60 diamonds, 600 gold and the season-2
                // grade medal of grades 6-10 (the player is in season 3).
                sent = m_road.Game().Reply(
                    {139, 0x08, 0x07, 7, 0xB0, 0x04, 3, 1, 2, 60, 0, 2, 2, 0x58, 0x02, 4, 2, 8, 0}, true);
                return true;
            }
            for (pf::SceneNode* child : town->getChildren())
                if (auto* found = dynamic_cast<LeagueMatch::SeasonReward*>(child))
                    popup = found;
            return !(popup && popup->IsDisplayed()) && ++wait < 600;
        });
    const auto s = host.Run();
    ASSERT_NE(popup, nullptr) << HeadlessHost::Describe(s);
    EXPECT_TRUE(popup->IsDisplayed());
    EXPECT_EQ(popup->Get<pf::Label>("DiaLabel")->getString(), "60");
    EXPECT_EQ(popup->Get<pf::Label>("GoldLabel")->getString(), "600");
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.iDia, diamonds + 60);
    EXPECT_EQ(me.iGold, gold + 600);
    EXPECT_EQ(me.ulStarLeagueMedal[0], 1ull << 8);
    EXPECT_EQ(me.usLeagueRating, 1200);
}

} // namespace
