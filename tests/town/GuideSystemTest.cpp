// The beginner guide along the player's road: its rules on the record, the steps that lead through the
// town windows (the pointer overlay, the game-mode window, the unlock-mode list), the claims and their
// bookings, and the package that goes on sale when the guide ends.
#include "LeagueTownFixture.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Help/UIGuideStartNormalMatch.h"
#include "UI/Help/UIGuideUnlockMode.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilGUI.h"

#include "support/GuideState.h"
#include "support/PacketWriter.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using GuideSystem::UIGuideStartNormalMatch;
using GuideSystem::UIGuideUnlockMode;

// Each fixture's SetUp puts the server clock on this second, so end dates in the cases are written
// as a distance from it, such as kNow - 2 * kHour for a guide that ended two hours ago.
constexpr std::int64_t kNow = 1796860800;
constexpr std::int64_t kHour = 3600;

// Key 1 is no step (0 games); the steps come after 1, 3 and 5 games, the last unlocking everything.
const std::vector<StUnlockModeData> kRows = {
    {1, 0, 0, 1, 1},
    {2, 1, 1, 2, 2},
    {3, 3, 2, 3, 3},
    {4, 5, 255, 255, 4},
};
// After one game hero 6 with a weapon and costumes; after three gold only; after five gold and diamonds.
const std::vector<StUnlockModeRewardData> kRewards = {
    {1, 6, {101, 211, 231, 0}, 0, 0, {}},
    {3, 0, {}, 500, 0, {}},
    {5, 0, {}, 800, 20, {}},
};

// Stands in for a running battle: it overrides the help popup call so that a test can count the
// calls instead of opening a window. Set as the game scene, it is what ProceedStepAtBattleStart
// finds when it looks for a battle.
class SpyBattle : public GameScene
{
public:
    void ForceOpenInGameHelpPopupUI() override { ++helpOpened; }
    int helpOpened = 0;
};

// The guide's rules with no town: what they change on the record alone.
class GuideRulesTest : public ::testing::Test
{
public:
    // The guide keeps its record behind static functions, so each test must start from a reset
    // one. With the town scene null, the calls can change the record but have no town windows to
    // work on.
    void SetUp() override
    {
        Cloud::MapData::SetTownScene(nullptr);
        testsupport::ResetGuide();
        EventMgr::getInstance()->SetServerTime(kNow);
    }
    // The unlock rows, guide record, server time offset, shop table and game scene all live
    // outside the fixture, so whatever a test leaves there would reach the next one. Resetting the
    // offset also undoes the clock moves made by the tests.
    void TearDown() override
    {
        testsupport::ClearUnlockRows();
        testsupport::ResetGuide();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        ReferenceManager::ShopTable.Release();
        Cloud::MapData::SetGameScene(nullptr);
    }
    // Shop package 9 alone, on sale for that many hours after the guide ends.
    static void Package9(std::int32_t hours)
    {
        // The table is allocated from a header for exactly one record, and only then can index 0
        // be filled. The ASSERT leaves just this helper when it fails, not the test that called
        // it.
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(StShopPackageData);
        header.m_nRecordCount = 1;
        header.m_nDataSize = sizeof(StShopPackageData);
        ASSERT_NE(ReferenceManager::ShopTable.AllocShopPackageData(header), nullptr);
        StShopPackageData package{};
        package.m_nID = 9;
        package.m_nSaleHours = hours;
        ReferenceManager::ShopTable.InsertShopPackageData(0, package);
    }
};

TEST_F(GuideRulesTest, RewardBitsOfKeys)
{
    // Keys 1 to 16 map to bit key - 1, so key 2 gives 2 and key 16 gives 32768. Keys below 1 fall
    // back to the first bit, and key 17 has no room in 16 bits and gives 0.
    const struct
    {
        int key;
        std::uint16_t bit;
    } cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {16, 32768}, {17, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GuideSystem::Util::Get16BitCode(c.key), c.bit) << c.key;
}

TEST_F(GuideRulesTest, StagesInProcessAndNeedingTheGuide)
{
    // Only stages 1 and 2 count as in process, while any stage but 0 needs the guide, up to 255.
    // The two questions therefore differ from stage 3 on: the guide has ended there, yet
    // IsNeedGuide stays true.
    const struct
    {
        std::uint8_t stage;
        bool inProcess, need;
    } cases[] = {{0, false, false}, {1, true, true},  {2, true, true},
                 {3, false, true},  {4, false, true}, {255, false, true}};
    for (const auto& c : cases)
    {
        GuideSystem::SetGuideInfo(c.stage, 1, 0);
        EXPECT_EQ(GuideSystem::IsInGuideProcess(), c.inProcess) << +c.stage;
        EXPECT_EQ(GuideSystem::IsNeedGuide(), c.need) << +c.stage;
    }
}

TEST_F(GuideRulesTest, TheGameCountIsAByte)
{
    // 255 is the largest count a byte holds, so one more game wraps it to 0 instead of stopping at
    // the top.
    GuideSystem::SetGameCount(255);
    GuideSystem::IncreaseGameCount();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btGameCount, 0);
}

TEST_F(GuideRulesTest, PackageOnSaleOnlyWhileItsHoursRunAfterTheEnd)
{
    // The sale runs from the end date up to, but not including, end date plus hours. With 24
    // hours, an end 24 h ago puts the limit exactly on the present second, and the package is
    // already gone. End date 0 means the guide has not ended.
    const struct
    {
        const char* name;
        std::int64_t endDate;
        bool available;
    } cases[] = {
        {"not ended", 0, false},
        {"ended 2 h ago", kNow - 2 * kHour, true},
        {"ended exactly 24 h ago", kNow - 24 * kHour, false},
    };
    Package9(24);
    for (const auto& c : cases)
    {
        // The availability is a stored flag, so changing the end date alone is not enough:
        // SetPackageAvailable has to run before the getter can show the new answer.
        GuideSystem::SetGuideEndDate(c.endDate);
        GuideSystem::SetPackageAvailable();
        EXPECT_EQ(GuideSystem::GetPackageAvailable(), c.available) << c.name;
    }
    // Without package 9 the flag stays.
    ReferenceManager::ShopTable.Release();
    // The last case left the flag false, and it stays false here. The second half needs the flag
    // true first, so the package is put back with an end one hour ago; once the table is released,
    // even end date 0 can't turn the flag off.
    GuideSystem::SetGuideEndDate(0);
    GuideSystem::SetPackageAvailable();
    EXPECT_FALSE(GuideSystem::GetPackageAvailable());
    GuideSystem::SetGuideEndDate(kNow - kHour);
    Package9(24);
    GuideSystem::SetPackageAvailable();
    ReferenceManager::ShopTable.Release();
    GuideSystem::SetGuideEndDate(0);
    GuideSystem::SetPackageAvailable();
    EXPECT_TRUE(GuideSystem::GetPackageAvailable());
}

TEST_F(GuideRulesTest, PackageHoursBeyondThirtyTwoBitSecondsStillCount)
{
    // 600 000 h x 3600 leaves 32 bits; ended 700 000 h ago the sale is long over.
    Package9(600000);
    // 600 000 h are 2 160 000 000 s, just over the signed 32-bit limit of 2 147 483 647; a wrapped
    // product would be negative and close the sale at once. The LL suffix keeps the test's own
    // product in 64 bits.
    GuideSystem::SetGuideEndDate(kNow - 700000LL * kHour);
    GuideSystem::SetPackageAvailable();
    EXPECT_FALSE(GuideSystem::GetPackageAvailable());
    // 500 000 h are 1 800 000 000 s, more than kNow itself, so this end date lies before 1970 and
    // is negative. It still counts as an end: only 0 stands for a guide that is not over.
    GuideSystem::SetGuideEndDate(kNow - 500000LL * kHour);
    GuideSystem::SetPackageAvailable();
    EXPECT_TRUE(GuideSystem::GetPackageAvailable());
}

TEST_F(GuideRulesTest, EndingTwiceKeepsTheFirstEnd)
{
    Package9(24);
    GuideSystem::SetGuideInfo(2, 2, 0);
    // The first call moves the record to stage 3, clears the step, stamps the server time as the
    // end date and works out the package flag, which is on because no time has passed since the
    // end.
    GuideSystem::ProceedEndGuide();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 3);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0);
    EXPECT_EQ(GuideSystem::GetGuideInfo().llEndDate, kNow);
    EXPECT_TRUE(GuideSystem::GetPackageAvailable());

    // Thirty hours are past the package's 24, so a second evaluation would switch the flag off,
    // and a second stamp would restart the sale. The step is set to 2 to show that the repeated
    // call still clears it.
    EventMgr::getInstance()->SetServerTime(kNow + 30 * kHour);
    GuideSystem::SetGuideStep(2);
    GuideSystem::ProceedEndGuide();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0);
    EXPECT_EQ(GuideSystem::GetGuideInfo().llEndDate, kNow) << "the first end date stays";
    EXPECT_TRUE(GuideSystem::GetPackageAvailable()) << "not recomputed (it would be over by now)";
}

TEST_F(GuideRulesTest, UnlockWalkStopsAtTheFirstMissingKey)
{
    // Key 3 is left out on purpose. The walk goes up key by key from 1 and ends at the first gap,
    // so the row for four games exists but can't be found: counts 3 and 4 both unlock nothing.
    testsupport::SetUnlockRows({{1, 1, 0, 0, 1}, {2, 2, 0, 0, 2}, {4, 4, 0, 0, 4}});
    GuideSystem::SetGuideInfo(2, 0, 0);
    // The end count equals the games of the unreachable row. Had the walk got to it, the guide
    // would have ended, and the stage check after the loop would see 3 instead of 2.
    GuideSystem::SetEndGameCount(4);
    const struct
    {
        std::uint8_t games;
        bool unlocks;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    for (const auto& c : cases)
    {
        GuideSystem::SetGameCount(c.games);
        EXPECT_EQ(GuideSystem::CheckUnlockMode(), c.unlocks) << +c.games;
    }
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 2) << "row 4 was never reached: no end";

    // At a row reaching the end count the guide ends.
    GuideSystem::SetEndGameCount(2);
    GuideSystem::SetGameCount(2);
    EXPECT_TRUE(GuideSystem::CheckUnlockMode());
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 3);
}

TEST_F(GuideRulesTest, FirstTaskSkipsMissingKeysAndStepsWithoutGames)
{
    // Unlike the unlock walk, this search goes past gaps: key 1 has 0 games and is no task, key 2
    // is missing, and key 3 with 4 games is the answer. If no row has games, the result is 0.
    testsupport::SetUnlockRows({{1, 0, 0, 0, 1}, {3, 4, 0, 0, 3}, {4, 6, 0, 0, 4}});
    EXPECT_EQ(GuideSystem::GetFirstTaskKey(), 3);
    testsupport::SetUnlockRows({{1, 0, 0, 0, 1}});
    EXPECT_EQ(GuideSystem::GetFirstTaskKey(), 0);
}

TEST_F(GuideRulesTest, MatchGameCountsMapOntoTheRows)
{
    EXPECT_EQ(GuideSystem::Util::AdjustMatchGameCount(3), 255) << "no rows";
    testsupport::SetUnlockRows({{1, 1, 0, 0, 1}, {2, 3, 0, 0, 2}, {3, 5, 0, 0, 3}});
    // A count between two rows is rounded down to the lower one, so 4 becomes 3 when the rows
    // stand at 1, 3 and 5. Below the first row the result is 0, and past the last row it is 255,
    // the value also given when there are no rows.
    const struct
    {
        std::uint8_t games, adjusted;
    } cases[] = {{3, 3}, {4, 3}, {0, 0}, {6, 255}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GuideSystem::Util::AdjustMatchGameCount(c.games), c.adjusted) << +c.games;
}

TEST_F(GuideRulesTest, RewardsWaitOnlyForCountsWithARow)
{
    testsupport::SetUnlockRows(kRows, kRewards);
    GuideSystem::SetGuideInfo(2, 0, 0);
    EXPECT_FALSE(GuideSystem::CheckAnyRewardCanGet()) << "no game played";
    // The reward after one game (key 2, bit 1) claimed: two games played, where no row is.
    GuideSystem::SetGuideInfo(2, 0, GuideSystem::Util::Get16BitCode(2));
    GuideSystem::SetGameCount(2);
    EXPECT_FALSE(GuideSystem::CheckAvailableReward(2)) << "no row: nothing to claim";
    EXPECT_FALSE(GuideSystem::CheckAnyRewardCanGet()) << "bit 0 clear must not light the dot";
    // Three games match the row with key 3, whose reward bit, 4, is still clear, so a reward
    // waits. UpdateRewardState then marks it as claimed and the question turns false again.
    GuideSystem::SetGameCount(3);
    EXPECT_TRUE(GuideSystem::CheckAnyRewardCanGet());
    GuideSystem::UpdateRewardState(3);
    EXPECT_FALSE(GuideSystem::CheckAnyRewardCanGet());
}

TEST_F(GuideRulesTest, TheBattleStartMovesOnlyTheFirstMatchStep)
{
    testsupport::SetUnlockRows(kRows, kRewards);
    // No battle: stage 1, step 3 waits.
    GuideSystem::SetGuideInfo(1, 3, 0x00FF);
    GuideSystem::ProceedStepAtBattleStart();
    GuideSystem::ProceedStep();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 1);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 3);

    pf::Ref<SpyBattle> battle(pf::Create<SpyBattle>());
    Cloud::MapData::SetGameScene(battle.get());
    // Other rows do nothing at a battle's start, town or not.
    GuideSystem::SetGuideInfo(2, 1, 0);
    GuideSystem::SetGameCount(1);
    GuideSystem::ProceedStepAtBattleStart();
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 1);

    // With a battle present, the waiting step opens the battle's help, moves on to stage 2, step 1
    // and clears the reward bits. The record is then no longer at stage 1, step 3, so the second
    // call finds nothing to do and the help count stays at 1.
    GuideSystem::SetGuideInfo(1, 3, 0x00FF);
    GuideSystem::ProceedStepAtBattleStart();
    EXPECT_EQ(battle->helpOpened, 1);
    const GuideSystem::GuideInfo info = GuideSystem::GetGuideInfo();
    EXPECT_EQ(info.btStage, 2);
    EXPECT_EQ(info.btStep, 1);
    EXPECT_EQ(info.usRewardBits, 0);
    GuideSystem::ProceedStepAtBattleStart();
    EXPECT_EQ(battle->helpOpened, 1) << "once";
}

// A town of real windows whose guide rows and record were set before it started.
class GuideTownTest : public LeagueTownFixture
{
public:
    // The rows and the record must be in place before the base SetUp builds the town, because the
    // unlock list makes its cards from the rows at that time. GuideWithoutClaimTest relies on the
    // opposite order to get a list without cards.
    void SetUp() override
    {
        EventMgr::getInstance()->SetServerTime(kNow);
        testsupport::SetUnlockRows(kRows, kRewards);
        GuideSystem::SetGuideInfo(stage, step, 0);
        GuideSystem::SetGameCount(games);
        GuideSystem::SetEndGameCount(5);
        LeagueTownFixture::SetUp();
        // The daily bonus was seen: showing the HUD moves the guide on.
        Cloud::NetData::SetJoinToday(1);
        Cloud::GameData::SetIsTutorial(false);
        Cloud::GUIData::SetSelectedCharacterIndex(3);
    }
    // The town is taken down first, and the rows and record it was built on are cleared after it.
    void TearDown() override
    {
        LeagueTownFixture::TearDown();
        testsupport::ClearUnlockRows();
        testsupport::ResetGuide();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        Cloud::MapData::SetGameScene(nullptr);
    }

    // The overlay is made on demand, so a test may ask for it before it exists. HasUI is checked
    // first, and null means that it was not made yet, which is different from made but hidden.
    UIGuideStartNormalMatch* Overlay()
    {
        return mediator->HasUI(Tag::UIGuideStartNormalMatch)
                   ? UI<UIGuideStartNormalMatch>(Tag::UIGuideStartNormalMatch)
                   : nullptr;
    }
    UILobbyHUD* Hud() { return UI<UILobbyHUD>(Tag::UILobbyHUD); }
    UIPopupSelectGameMode* Modes() { return UI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode); }
    UIGuideUnlockMode* List() { return UI<UIGuideUnlockMode>(Tag::UIGuideUnlockMode); }
    pf::Button* Claim(int card) { return dynamic_cast<pf::Button*>(FindClaim(card)); }
    // The index counts cards from 0 and is not checked. Only direct children of the card are
    // searched, so while the overlay holds the first claim button this finds nothing; it has to be
    // fetched by its name from the list instead.
    pf::SceneNode* FindClaim(int card)
    {
        pf::SceneNode* node = List()->GetCards()[static_cast<std::size_t>(card)];
        return node->getChildByTag(UIGuideUnlockMode::kClaimButtonTag);
    }
    std::uint8_t Stage() { return GuideSystem::GetGuideInfo().btStage; }
    std::uint8_t Step() { return GuideSystem::GetGuideInfo().btStep; }
    // A node's position is in its parent's space, so the parent does the conversion, and the node
    // must have one. This makes positions comparable before and after a button moves to another
    // parent.
    static pf::Float2 World(const pf::SceneNode* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // SetUp reads these three, so a derived fixture sets them in its constructor, which runs
    // earlier. The defaults, stage 2 with step 0, are an idle record: showing the town then points
    // at nothing.
    std::uint8_t stage = 2;
    std::uint8_t step = 0;
    std::uint8_t games = 0;
};

// Starts at the very first pointing step, so the first showing of the HUD lifts its play button.
class GuideFirstMatchTest : public GuideTownTest
{
public:
    GuideFirstMatchTest() { stage = 1, step = 1; }
};

TEST_F(GuideFirstMatchTest, OverlayLeadsFromThePlayButtonToTheModeWindowsPlay)
{
    pf::Button* play = Hud()->Get<pf::Button>("PlayButton");
    pf::Button* other = Hud()->Get<pf::Button>("HeroButton");
    // Chat off keeps the chat button off: the guide must leave it so.
    Common::GetMyClientData()->iChatFilter = 1;
    Hud()->UpdateSettingUI();
    pf::Button* kept = Cloud::InputData::GetChattingButton();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(kept, nullptr);
    ASSERT_FALSE(kept->isTouchEnabled());
    // The check that the chat button sits somewhere below the HUD gives the later ones their
    // meaning: it is among the HUD's widgets when the overlay switches touch off and on again, so
    // a blanket switch-on would wrongly enable it.
    bool inHud = false;
    for (pf::SceneNode* n = kept->getParent(); n != nullptr; n = n->getParent())
        inHud = inHud || n == Hud();
    ASSERT_TRUE(inHud);
    const pf::Float2 playSeen = World(play);

    // Showing the HUD runs the guide's step: the play button becomes a child of the overlay, the
    // HUD's other button stops taking touches, and the button must stay at the same place on the
    // screen although its parent changed.
    mediator->ShowHUD();
    UIGuideStartNormalMatch* overlay = Overlay();
    ASSERT_NE(overlay, nullptr) << "made on demand";
    EXPECT_TRUE(overlay->IsDisplayed());
    EXPECT_EQ(overlay->getLocalZOrder(), 430);
    EXPECT_EQ(play->getParent(), overlay);
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_FALSE(other->isTouchEnabled());
    EXPECT_EQ(World(play).x, playSeen.x);
    EXPECT_EQ(World(play).y, playSeen.y);
    EXPECT_TRUE(overlay->GetArrow()->isVisible());
    EXPECT_GT(overlay->GetArrow()->getRunningActionCount(), 0u) << "pulsing";
    // The step is advanced as soon as the pointing is shown, not when the button is pressed. The
    // record thus names what comes next: 2 while the HUD's play is lifted, 3 while the mode
    // window's play is.
    EXPECT_EQ(Step(), 2);

    // The lifted button takes a real touch; the play handler moves on to the mode window's play.
    rig.Tap(play);
    ASSERT_TRUE(Modes()->IsDisplayed());
    pf::Button* playRight = Modes()->Get<pf::Button>("PlayRight");
    ASSERT_NE(playRight, nullptr);
    EXPECT_EQ(play->getParent(), Hud()) << "put back into the HUD";
    EXPECT_TRUE(play->isTouchEnabled()) << "put back with the touch it had";
    EXPECT_TRUE(other->isTouchEnabled());
    EXPECT_FALSE(kept->isTouchEnabled());
    EXPECT_EQ(playRight->getParent(), overlay);
    EXPECT_TRUE(playRight->isTouchEnabled());
    EXPECT_FALSE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    // The arrow stands 65 to the right of the button's position and 30 below it, as y grows
    // upwards.
    EXPECT_EQ(overlay->GetArrow()->getPosition().x, playRight->getPosition().x + 65.0f);
    EXPECT_EQ(overlay->GetArrow()->getPosition().y, playRight->getPosition().y - 30.0f);
    EXPECT_EQ(Step(), 3);

    // Play: the overlay goes, the mode window's list and buttons are as they were.
    sent.Take();
    playRight->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(overlay->IsDisplayed());
    EXPECT_FALSE(overlay->GetArrow()->isVisible());
    EXPECT_EQ(playRight->getParent(), Modes());
    EXPECT_TRUE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    EXPECT_FALSE(kept->isTouchEnabled());
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Step(), 3);
    ASSERT_FALSE(sent.Take().empty()) << "the match was asked for";

    // Back in the town before any battle: stage 1, step 3 waits for the battle.
    mediator->ShowHUD();
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Step(), 3);
    EXPECT_TRUE(SentOpcodes().empty());
}

TEST_F(GuideFirstMatchTest, ClosingTheModeWindowLeavesTheHUDAlive)
{
    mediator->ShowHUD();
    // The handler opens the mode window and moves the pointing there, so at the close the overlay
    // holds a button of that window. Closing must give it back and restore touch in both windows,
    // while the step stays at 3 to wait for the battle.
    Hud()->Get<pf::Button>("PlayButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    ASSERT_EQ(Step(), 3);
    pf::Button* other = Hud()->Get<pf::Button>("HeroButton");
    // An invitation accepted: every town window closes, the HUD comes back.
    mediator->CloseOpenedPopup();
    EXPECT_FALSE(Overlay()->IsDisplayed());
    EXPECT_TRUE(other->isTouchEnabled());
    EXPECT_TRUE(Hud()->Get<pf::Button>("PlayButton")->isTouchEnabled());
    EXPECT_TRUE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    EXPECT_EQ(Step(), 3);
}

TEST_F(GuideFirstMatchTest, TheBattleStartWithTheTownStillThereMovesOnlyTheFirstMatch)
{
    mediator->ShowHUD();
    Hud()->Get<pf::Button>("PlayButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    ASSERT_EQ(Step(), 3);
    pf::Ref<SpyBattle> battle(pf::Create<SpyBattle>());
    Cloud::MapData::SetGameScene(battle.get());
    sent.Take();
    // Going into stage 2 is reported with one message 251. Moves within a stage send none, as
    // StepsInTheTown checks. The town is still there, but with no games played the new step 1 has
    // nothing to point at and stays.
    GuideSystem::ProceedStepAtBattleStart();
    EXPECT_EQ(battle->helpOpened, 1);
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(sent.TakeOpcode(251), (std::vector<Bytes>{{251, 1, 2, 0}}));
    // Still stage 2, step 1 with no game played: nothing more.
    GuideSystem::ProceedStepAtBattleStart();
    EXPECT_EQ(Step(), 1);
}

TEST_F(GuideFirstMatchTest, ShowingInStagesWithoutPointingLiftsNothing)
{
    mediator->ShowHUD();
    UIGuideStartNormalMatch* overlay = Overlay();
    pf::Button* play = Hud()->Get<pf::Button>("PlayButton");
    ASSERT_EQ(play->getParent(), overlay);
    // Stages 0 and 3 have no pointing step. Show must still put back the button lifted under stage
    // 1, which happens in the first round; the second round shows that nothing is lifted again.
    // The step stays at 2, since nothing was pointed at.
    for (std::uint8_t s : {0, 3})
    {
        GuideSystem::SetGuideInfo(s, 2, 0);
        overlay->Show(false);
        EXPECT_EQ(play->getParent(), Hud()) << +s;
        EXPECT_TRUE(play->isTouchEnabled()) << +s;
        EXPECT_TRUE(Hud()->Get<pf::Button>("HeroButton")->isTouchEnabled()) << +s;
        EXPECT_EQ(Step(), 2) << +s;
    }
}

// The step table in a town: (stage, step, games, first reward claimed) -> what is shown, the new step.
TEST_F(GuideTownTest, StepsInTheTown)
{
    // In stage 2, step 1 needs the first reward to be reached and not yet claimed; four games will
    // do as well as one. It opens the mode window itself, while stage 1, step 2 points at that
    // window's play button without showing the window.
    const struct
    {
        const char* name;
        std::uint8_t stage, step, games;
        bool firstClaimed;
        bool overlay, modes;
        std::uint8_t newStep;
    } cases[] = {
        {"stage 1, step 1: the HUD's play", 1, 1, 0, false, true, false, 2},
        {"stage 1, step 2: the mode window's play", 1, 2, 0, false, true, false, 3},
        {"stage 1, step 3 in the town waits for the battle", 1, 3, 0, false, false, false, 3},
        {"stage 2 before the first reward's games", 2, 1, 0, false, false, false, 1},
        {"stage 2 with the first reward claimed", 2, 1, 1, true, false, false, 1},
        {"stage 2, step 1: the guide button", 2, 1, 1, false, true, true, 2},
        {"stage 2, step 1 later on", 2, 1, 4, false, true, true, 2},
        {"stage 2, step 0 stays idle", 2, 0, 1, false, false, false, 0},
        {"stage 3", 3, 1, 5, false, false, false, 1},
        {"stage 0", 0, 1, 5, false, false, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closing comes before the new record is set, so a button lifted by the previous case is
        // back in its window. The mode window is hidden as well, because some cases expect the
        // step itself to show it.
        mediator->CloseOpenedPopup();
        GuideSystem::SetGuideInfo(c.stage, c.step, c.firstClaimed ? GuideSystem::Util::Get16BitCode(2) : 0);
        GuideSystem::SetGameCount(c.games);
        mediator->Hide(Tag::UIPopupSelectGameMode);
        sent.Take();
        GuideSystem::ProceedStep();
        EXPECT_EQ(Overlay() != nullptr && Overlay()->IsDisplayed(), c.overlay);
        EXPECT_EQ(Modes()->IsDisplayed(), c.modes);
        EXPECT_EQ(Step(), c.newStep);
        EXPECT_EQ(Stage(), c.stage);
        EXPECT_TRUE(sent.TakeOpcode(251).empty());
    }
}

TEST_F(GuideTownTest, CardsOnePerStepSpacedOverTheBackground)
{
    const auto& cards = List()->GetCards();
    // There are four rows but three cards: key 1 has no games and is no step. Each card's tag is
    // its row's number of games, not its key or its index.
    ASSERT_EQ(cards.size(), 3u);
    auto* background = List()->Get<pf::NineSliceImage>("Background");
    ASSERT_EQ(background->getContentSize().width, 800.0f);
    // (800 - 3 x 160) / 4 = 80 between the cards and the edges.
    const float left[] = {80.0f, 320.0f, 560.0f};
    const int tags[] = {1, 3, 5};
    for (std::size_t i = 0; i < cards.size(); ++i)
    {
        EXPECT_EQ(cards[i]->getTag(), tags[i]);
        EXPECT_EQ(cards[i]->getParent(), background);
        // The position refers to the anchor point, so the anchor's share of the 160 width is taken
        // off to get the left edge. The second edge, for example, is 80 + 160 + 80 = 320.
        const float x = cards[i]->getPosition().x - cards[i]->getAnchorPoint().x * 160.0f;
        EXPECT_FLOAT_EQ(x, left[i]) << i;
        EXPECT_EQ(cards[i]->getContentSize().height, 300.0f);
    }
    EXPECT_EQ(List()->Get<pf::Button>("FirstRewardButton"), Claim(0)) << "the first task's claim";
    EXPECT_NE(cards[0]->getChildByTag(UIGuideUnlockMode::kPreviewTargetTag), nullptr) << "hero 6";
    EXPECT_EQ(cards[1]->getChildByTag(UIGuideUnlockMode::kPreviewTargetTag), nullptr) << "gold only";
}

TEST_F(GuideTownTest, GoldAloneAndGoldWithDiamonds)
{
    // Takes the card's label that does not contain GAME, which leaves out the one naming the
    // number of games.
    const auto descriptionOf = [](pf::SceneNode* card)
    {
        std::string text;
        for (pf::SceneNode* child : card->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child);
                label && label->getString().find("GAME") == std::string::npos)
                text = label->getString();
        return text;
    };
    // Reward pictures are told apart by where their texture rectangle starts: x is 300 for both,
    // with y 0 for gold and y 400 for diamonds.
    const auto imagesOf = [](pf::SceneNode* card, float y)
    {
        std::vector<pf::ImageNode*> found;
        for (pf::SceneNode* child : card->getChildren())
            if (auto* image = dynamic_cast<pf::ImageNode*>(child);
                image && image->getTextureRect().origin.x == 300.0f && image->getTextureRect().origin.y == y)
                found.push_back(image);
        return found;
    };
    const auto& cards = List()->GetCards();
    // The line break after the gold amount is there even when no diamonds follow.
    EXPECT_EQ(descriptionOf(cards[1]), "500 GOLD\n");
    EXPECT_EQ(descriptionOf(cards[2]), "800 GOLD\n+ 20 DIAMOND");
    ASSERT_EQ(imagesOf(cards[1], 0.0f).size(), 1u);
    ASSERT_EQ(imagesOf(cards[2], 0.0f).size(), 1u);
    ASSERT_EQ(imagesOf(cards[2], 400.0f).size(), 1u);
    EXPECT_TRUE(imagesOf(cards[1], 400.0f).empty());
    // Gold alone sits lower; with diamonds it goes up and right, the diamonds take the low place.
    const float goldAloneY = imagesOf(cards[1], 0.0f)[0]->getPosition().y;
    const pf::Float2 gold = imagesOf(cards[2], 0.0f)[0]->getPosition();
    const pf::Float2 dia = imagesOf(cards[2], 400.0f)[0]->getPosition();
    EXPECT_FLOAT_EQ(gold.y - goldAloneY, 27.0f);
    EXPECT_FLOAT_EQ(dia.y, goldAloneY);
    EXPECT_FLOAT_EQ(gold.x - dia.x, 5.0f);
}

TEST_F(GuideTownTest, CardsByReachedAndAvailable)
{
    // Picture, cover and enabled state follow the games alone; the button is visible as long as
    // the reward is unclaimed; the mark needs both reached and claimed. Hence a claimed card keeps
    // an enabled but hidden button, and a claim ahead of the games shows neither button nor mark.
    const struct
    {
        const char* name;
        std::uint8_t games;
        std::uint16_t bits;
        float rectX;
        bool cover, button, enabled, mark;
    } cases[] = {
        {"not reached", 0, 0, 0.0f, true, true, false, false},
        {"reached", 1, 0, 160.0f, false, true, true, false},
        {"claimed", 1, 2, 160.0f, false, false, true, true},
        {"claimed before reached", 0, 2, 0.0f, true, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuideSystem::SetGuideInfo(2, 0, c.bits);
        GuideSystem::SetGameCount(c.games);
        List()->Refresh();
        pf::NineSliceImage* card = List()->GetCards()[0];
        EXPECT_EQ(card->getTextureRect().origin.x, c.rectX);
        EXPECT_EQ(card->getContentSize().width, 160.0f);
        EXPECT_EQ(card->getChildByTag(UIGuideUnlockMode::kLockCoverTag)->isVisible(), c.cover);
        EXPECT_EQ(Claim(0)->isVisible(), c.button);
        EXPECT_EQ(Claim(0)->isEnabled(), c.enabled);
        EXPECT_EQ(card->getChildByTag(UIGuideUnlockMode::kClaimedMarkTag)->isVisible(), c.mark);
    }
}

TEST_F(GuideTownTest, ClaimTooEarlyShowsTheNoticeInTimeAsksTheServer)
{
    // Two games lie between the rows: enough for the first card, which needs one, but not for the
    // second, which needs three. One record thus covers both the refusal and the accepted claim.
    GuideSystem::SetGameCount(2);
    List()->Refresh();
    sent.Take();
    Claim(1)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(251).empty());
    EXPECT_FALSE(LoadingShown());
    ASSERT_NE(town->getChildByTag(23), nullptr) << "text 9512";
    EXPECT_TRUE(Claim(1)->isVisible());

    Claim(0)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(LoadingShown());
    // After the opcode and the kind 2 come the games of the claimed row as four bytes, lowest
    // first: 1, 0, 0, 0. The loading display stays up until the server answers.
    EXPECT_EQ(sent.TakeOpcode(251), (std::vector<Bytes>{{251, 2, 1, 0, 0, 0}}));

    // The grant: the card shows its mark and the dot goes.
    Receive(testsupport::PacketWriter().U8(237).U8(1).I32(1).I32(100).I32(0).U16(2).Bytes());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Claim(0)->isVisible());
    EXPECT_TRUE(List()->GetCards()[0]->getChildByTag(UIGuideUnlockMode::kClaimedMarkTag)->isVisible());
}

class GuideUnlockStageTest : public GuideTownTest
{
public:
    // One game is played and no reward claimed, so the first reward is waiting and the first
    // showing of the HUD goes straight to the guide button.
    GuideUnlockStageTest() { stage = 2, step = 1, games = 1; }
};

TEST_F(GuideUnlockStageTest, OverlayPointsAtTheGuideButtonThenTheFirstClaimAndGivesItBack)
{
    mediator->ShowHUD();
    UIGuideStartNormalMatch* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(Modes()->IsDisplayed());
    pf::Button* guide = Modes()->Get<pf::Button>("GuideButton");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getParent(), overlay);
    EXPECT_FALSE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    EXPECT_EQ(Step(), 2);
    EXPECT_NE(guide->getChildByTag(UtilGUI::kRedDotTag), nullptr) << "a reward waits";

    // The guide button opens the list, whose showing points at the first claim.
    guide->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    ASSERT_TRUE(List()->IsDisplayed());
    // The button is looked up by name because it no longer hangs on its card. The name lookup
    // still finds it while the overlay is its parent.
    pf::Button* claim = List()->Get<pf::Button>("FirstRewardButton");
    EXPECT_EQ(claim->getParent(), overlay);
    EXPECT_EQ(guide->getParent(), Modes());
    EXPECT_TRUE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    EXPECT_TRUE(claim->isTouchEnabled());
    EXPECT_EQ(Step(), 3);
    const pf::Float2 seen = World(claim);

    // The claim ends the pointing: the button goes back to its card where it was seen.
    sent.Take();
    // The press must do two things: hand the button back to its card under its old tag and place,
    // and still send the claim. Step 0 then leaves stage 2 idle, so the pointing does not come
    // back. Places are compared with a tolerance because they pass through several coordinate
    // conversions.
    claim->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    pf::SceneNode* card = List()->GetFirstCard();
    EXPECT_EQ(claim->getParent(), card);
    EXPECT_NEAR(World(claim).x, seen.x, 0.01f);
    EXPECT_NEAR(World(claim).y, seen.y, 0.01f);
    EXPECT_EQ(card->getChildByTag(UIGuideUnlockMode::kClaimButtonTag), claim);
    EXPECT_FALSE(overlay->IsDisplayed());
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(sent.TakeOpcode(251), (std::vector<Bytes>{{251, 2, 1, 0, 0, 0}}));
}

TEST_F(GuideUnlockStageTest, ARewardBooksTheHeroItsItemsAndTheSelectedHerosCostume)
{
    // The item table is shared, so it is loaded only if it is empty and released at the end only
    // if this test loaded it.
    const bool itemsLoaded = ReferenceManager::Item.Items().GetDataCount() != 0;
    ASSERT_TRUE(itemsLoaded || ReferenceManager::Item.Initialize());
    MyClientData& me = *Common::GetMyClientData();
    // Hero 2 is the selected one and its record is at index 1, as heroes count from 1. The costume
    // values 10 to 14 are distinct so that they can be recognised in the message sent after the
    // grant.
    me.btCurrentChar = 2;
    me.stRecord[1].btChar = 2;
    me.stRecord[1].bBuy = 1;
    for (int i = 0; i < 5; ++i)
        me.stRecord[1].btCostume[i] = static_cast<unsigned char>(10 + i);
    // The hero count grows only when the record held no hero before; a record that has the hero
    // but a clear owned flag just gets the flag. Heroes 0 and 28 are outside the accepted range
    // and must leave record, count and messages alone.
    const struct
    {
        const char* name;
        std::int32_t hero;
        unsigned char charBefore, buyBefore;
        unsigned char charAfter, buyAfter;
        int countGrowth;
        bool sent;
    } cases[] = {
        {"never owned", 6, 0, 0, 6, 1, 1, true},
        {"owned flag clear", 6, 6, 0, 6, 1, 0, true},
        {"hero 0", 0, 0, 0, 0, 0, 0, false},
        {"hero 28", 28, 0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Weapon 2 (key 102), the raincoat (211) and an item the table does not hold.
        testsupport::SetUnlockRows(kRows, {{1, c.hero, {102, 211, 999, 0}, 0, 0, {}}});
        // Hero 28 would be at index 27, so that record is watched for stray writes; the other
        // cases watch index 5, the place of hero 6.
        const std::size_t record = c.hero == 28 ? 27 : 5;
        me.stRecord[record] = GameRecord{};
        me.stRecord[record].btChar = c.charBefore;
        me.stRecord[record].bBuy = c.buyBefore;
        // The odd value 9 makes it visible that a newly gained hero gets its selections set anew,
        // to weapons 1 and 2.
        me.stRecord[record].btWeapon1 = 9;
        me.btCharCount = 3;
        sent.Take();
        GuideSystem::GetReward(1);
        EXPECT_EQ(me.stRecord[record].btChar, c.charAfter);
        EXPECT_EQ(me.stRecord[record].bBuy, c.buyAfter);
        EXPECT_EQ(me.btCharCount, 3 + c.countGrowth);
        if (c.countGrowth != 0)
        {
            EXPECT_EQ(me.stRecord[record].btWeapon1, 1) << "a fresh record's selections";
            EXPECT_EQ(me.stRecord[record].btWeapon2, 2);
        }
        if (c.sent)
        {
            // Owned weapons are bits counted from weapon 1, so weapon 2 is the bit with value 2.
            // Item 999 is unknown to the table and must not keep the items before it from being
            // booked.
            EXPECT_NE(me.stRecord[record].ulWeapon1[0] & 2u, 0u) << "weapon 2 owned";
            bool costume = false;
            for (const auto& group : me.stRecord[record].ulCostume)
                for (std::uint64_t bits : group)
                    costume = costume || bits != 0;
            EXPECT_TRUE(costume) << "the raincoat owned";
        }
        std::vector<Bytes> reserve = sent.TakeOpcode(245);
        if (c.sent)
        {
            // The message carries the selected hero 2 and its five costume values, not those of
            // the hero just granted.
            EXPECT_EQ(reserve, (std::vector<Bytes>{{245, 2, 0, 10, 11, 12, 13, 14}}));
            EXPECT_EQ(UILobbyHeroShop::GetShownHero(), 2) << "the hero shop comes back to the selected hero";
        }
        else
        {
            EXPECT_TRUE(reserve.empty());
        }
    }
    if (!itemsLoaded)
        ReferenceManager::Item.Release();
}

TEST_F(GuideUnlockStageTest, AGrantWithoutATownBooksAndSendsNoTownEvent)
{
    // Without a town there are no windows to update, yet the hero must still be booked in its
    // record. The town is set again at the end, so the fixture is taken down with the scene it
    // started with.
    Cloud::MapData::SetTownScene(nullptr);
    MyClientData& me = *Common::GetMyClientData();
    me.btCurrentChar = 2;
    me.stRecord[5] = GameRecord{};
    GuideSystem::GetReward(1);
    EXPECT_EQ(me.stRecord[5].btChar, 6);
    EXPECT_EQ(me.stRecord[5].bBuy, 1);
    Cloud::MapData::SetTownScene(town);
}

// A town whose unlock list was built without rows: it has no first claim to point at.
class GuideWithoutClaimTest : public GuideTownTest
{
public:
    // Calls the base fixture directly and passes over GuideTownTest's SetUp, which would set the
    // rows first. With none present while the town is built, the list gets no cards and so no
    // first claim button.
    void SetUp() override
    {
        EventMgr::getInstance()->SetServerTime(kNow);
        testsupport::ClearUnlockRows();
        LeagueTownFixture::SetUp();
        Cloud::NetData::SetJoinToday(1);
        Cloud::GameData::SetIsTutorial(false);
    }
};

TEST_F(GuideWithoutClaimTest, APointingStepWithoutItsButtonLiftsNothingAndKeepsTheStep)
{
    // The rows arrive only now: the rules can see a waiting reward, but the list already built
    // does not gain a button from them.
    testsupport::SetUnlockRows(kRows, kRewards);
    GuideSystem::SetGuideInfo(2, 1, 0);
    GuideSystem::SetGameCount(1);
    GuideSystem::ProceedStep();
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_EQ(Step(), 2);
    // The first call pointed at the guide button and set step 2; this one looks for the first
    // claim and finds none. The guide button is still given back, the step is not advanced, and a
    // single warning names the missing button.
    GuideSystem::ProceedStep();
    EXPECT_TRUE(Overlay()->IsDisplayed());
    EXPECT_EQ(Step(), 2) << "kept";
    EXPECT_EQ(Modes()->Get<pf::SceneNode>("GuideButton")->getParent(), Modes()) << "put back";
    EXPECT_TRUE(Modes()->Get<pf::ListView>("ModeList")->isTouchEnabled());
    const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "UIGuideStartNormalMatch");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("FirstRewardButton"), std::string::npos);
}

} // namespace
