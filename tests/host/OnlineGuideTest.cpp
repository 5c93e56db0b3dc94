// The host online with a beginner: a first-match login enters a town darkened around the HUD's play
// button and the arrow, and play lifts the game-mode window's play; an account with the first
// reward's games is led from the guide button to the first claim, whose answer books the hero.
#include "OnlineTownFixture.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Guide/GuideSystem.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/UIGuideStartNormalMatch.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "pf/Draw.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::TestLoginRoad;
using Tag = UITag::Town;

// Both fixtures build their account here and differ only in two arguments: (1, 0) is stage 1 with
// no game played, (2, 1) is stage 2 with one game. The end count of 10 stays above both, so
// neither account has reached it.
testsupport::LoginSnapshot Beginner(std::uint8_t stage, std::uint8_t games)
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(true);
    account.guideStage = stage;
    account.guideGames = games;
    account.guideEndGames = 10;
    return account;
}

// Gives null both for an overlay that does not exist yet and for one that is hidden, so a caller
// needs a single test. HasUI() is asked first so that the lookup is made only for a window that is
// there. The mediator is used directly, which is why both frame hooks call this only after
// TownRuns().
GuideSystem::UIGuideStartNormalMatch* Overlay()
{
    UIMediatorTown* mediator = TownScene::mediator;
    if (!mediator->HasUI(Tag::UIGuideStartNormalMatch))
        return nullptr;
    auto* overlay = mediator->GetValidUI<GuideSystem::UIGuideStartNormalMatch>(Tag::UIGuideStartNormalMatch);
    return overlay->IsDisplayed() ? overlay : nullptr;
}

// Where the node was drawn in the frame; -1 when it was not.
int DrawnAt(const pf::DrawLog::Frame& frame, const pf::SceneNode* node)
{
    // The index is the drawing order: a node found at 12 was drawn after, and so over, one found
    // at 5. The first match counts if a node was drawn more than once.
    for (std::size_t i = 0; i < frame.items.size(); ++i)
        if (frame.items[i].node == node)
            return static_cast<int>(i);
    return -1;
}

class OnlineGuideFirstMatchTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineGuideFirstMatchTest() : OnlineTownFixture("pfguidefirst", "guide-first-key", Beginner(1, 0)) {}
};

// The frame hook is a small state machine, one step for each thing waited for: 0 the overlay, 1 a
// frame drawn with it, 2 the mode window, 3 the battle's help. Returning false ends the run, so
// the step reached tells where a failed run stopped.
TEST_F(OnlineGuideFirstMatchTest, TheTownOpensDarkenedAroundPlayAndTheFirstBattleReportsStageTwo)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", 2400), error)) << error;
    // Without wall-clock pacing the waits below are counted in frames, not in seconds.
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("guide-first.png");

    int step = 0;
    int after = 0;
    int dim = -1, play = -1, arrow = -1;
    bool playRightLifted = false;
    bool helpOpened = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            // This step stands before the TownRuns() check because play leads out of the town:
            // behind that check, the hook would return early and never look for the battle.
            if (step == 3)
            {
                GameScene* battle = Cloud::MapData::GetGameScene();
                // Up to 1800 frames are granted for the battle and its help to appear. On the last
                // one the hook returns false with step still 3, and the ASSERT_EQ on step fails.
                if (battle == nullptr || battle->getChildByTag(GameScene::kTagIngameHelp) == nullptr)
                    return ++after < 1800;
                helpOpened = battle->getChildByTag(GameScene::kTagIngameHelp)->isVisible();
                step = 4;
                return false;
            }
            if (!TownRuns())
                return true;
            GuideSystem::UIGuideStartNormalMatch* overlay = Overlay();
            UIMediatorTown* mediator = TownScene::mediator;
            auto* hud = mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD);
            if (step == 0)
            {
                if (overlay == nullptr || overlay->GetDarkening() == nullptr)
                    return true;
                // Nothing is measured yet: LastFrame() holds what was already drawn, which may be
                // a frame from before the overlay came up. The next call reads a frame that
                // includes it.
                step = 1;
                return true;
            }
            if (step == 1)
            {
                // A frame drawn with the overlay up.
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                dim = DrawnAt(frame, overlay->GetDarkening());
                play = DrawnAt(frame, hud->Get<pf::SceneNode>("PlayButton"));
                arrow = DrawnAt(frame, overlay->GetArrow());
                testsupport::WritePicture(frame, picture, error);
                // The press comes after the three positions are read, since it changes what the
                // town shows.
                testsupport::Press(hud->Get<pf::Widget>("PlayButton"));
                step = 2;
                return true;
            }
            auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
            // Lifted means moved in the node tree: while it is pointed at, PlayRight is a child of
            // the overlay and no longer of its own window. This is looked at once, on the call
            // after the press; if it does not hold, the run ends at step 2.
            playRightLifted = modes->IsDisplayed() && overlay != nullptr &&
                              modes->Get<pf::SceneNode>("PlayRight")->getParent() == overlay;
            if (!playRightLifted)
                return false;
            // Play: the road starts the match.
            testsupport::Press(modes->Get<pf::Widget>("PlayRight"));
            step = 3;
            return true;
        });
    const auto s = host.Run();
    ASSERT_EQ(step, 4) << HeadlessHost::Describe(s);
    // This has to hold before the comparisons below mean anything. With dim at -1 a button drawn
    // at index 0 would count as above a darkening that was never drawn.
    ASSERT_GE(dim, 0);
    EXPECT_GT(play, dim) << "the play button is drawn above the darkening";
    EXPECT_GT(arrow, dim);
    testsupport::ExpectPictureWritten(picture);
    EXPECT_TRUE(playRightLifted);
    // The first battle's start opens its help and reports stage 2.
    EXPECT_TRUE(helpOpened);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 2);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 1);
    std::vector<std::uint8_t> stage;
    ASSERT_TRUE(testsupport::TakeBody(m_road, 251, stage));
    // The whole body is compared, so a missing or an extra byte fails too.
    EXPECT_EQ(stage, (std::vector<std::uint8_t>{251, 1, 2, 0}));
}

class OnlineGuideClaimTest : public testsupport::OnlineTownFixture
{
protected:
    // The sample's first reward comes after one game: hero 1.
    OnlineGuideClaimTest() : OnlineTownFixture("pfguideclaim", "guide-claim-key", Beginner(2, 1)) {}
};

TEST_F(OnlineGuideClaimTest, TheGuideButtonLeadsToTheFirstClaimWhoseAnswerBooksTheHero)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", 3000), error)) << error;
    host.SetWallClockPacing(false);

    int step = 0;
    // One counter serves steps 1 to 3 and is not reset between them, so the limits 600, 1200 and
    // 1800 are running totals. If step 1 used 100 frames, step 2 has about 1100 left. Step 0 does
    // not count at all.
    int after = 0;
    std::vector<std::uint8_t> claim;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            GuideSystem::UIGuideStartNormalMatch* overlay = Overlay();
            auto* modes = mediator->GetValidUI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
            auto* list = mediator->GetValidUI<GuideSystem::UIGuideUnlockMode>(Tag::UIGuideUnlockMode);
            switch (step)
            {
            case 0:
                // The town shows the mode window with its guide button lifted.
                if (overlay == nullptr || !modes->IsDisplayed() ||
                    modes->Get<pf::SceneNode>("GuideButton")->getParent() != overlay)
                    return true;
                testsupport::Press(modes->Get<pf::Widget>("GuideButton"));
                step = 1;
                return true;
            case 1:
            {
                auto* first = list->Get<pf::Widget>("FirstRewardButton");
                // The list must be shown and its button already moved to the overlay. Pressing as
                // soon as the list exists would skip the guide's pointing, which is part of what
                // is tested.
                if (!list->IsDisplayed() || first->getParent() != overlay)
                    return ++after < 600;
                testsupport::Press(first);
                step = 2;
                return true;
            }
            case 2:
                // The reply below is sent only once the client's claim has arrived, and the body
                // is kept for the comparison after the run.
                if (!testsupport::TakeBody(m_road, 251, claim))
                    return ++after < 1200;
                // The closing 2 of this answer is the value usRewardBits is expected to hold after
                // the run.
                m_road.Game().Reply(
                    testsupport::PacketWriter().U8(237).U8(1).I32(1).I32(1000).I32(5).U16(2).Bytes(), true);
                step = 3;
                return true;
            default:
                // Ends as soon as the hero is booked or the count runs out. Both ways leave step
                // at 3, so it is the bBuy check after the run that tells them apart.
                return Common::GetMyClientData()->stRecord[0].bBuy == 0 && ++after < 1800;
            }
        });
    const auto s = host.Run();
    ASSERT_GE(step, 3) << HeadlessHost::Describe(s);
    EXPECT_EQ(claim, (std::vector<std::uint8_t>{251, 2, 1, 0, 0, 0}));
    const GameRecord& hero = Common::GetMyClientData()->stRecord[0];
    EXPECT_EQ(hero.btChar, 1);
    EXPECT_EQ(hero.bBuy, 1);
    EXPECT_EQ(GuideSystem::GetGuideInfo().usRewardBits, 2);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0) << "the pointing ended";
    std::vector<std::uint8_t> reserve;
    // Only the arrival of this request is checked, not its contents.
    EXPECT_TRUE(testsupport::TakeBody(m_road, 245, reserve)) << "the selected hero's costume is booked";
}

} // namespace
