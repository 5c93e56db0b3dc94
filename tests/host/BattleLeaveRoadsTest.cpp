// Every road out of a battle, played in one process on the whole application: the sample offline
// battle is joined through the host, left by one road, a second battle is started and joined after
// it, and that one is left too. Each battle has users whose heroes' skill-start effects are cached,
// the state its teardown must survive.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "App/LoadingScene.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "UtilFunction/UtilEffect.h"

#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

constexpr std::uint32_t kSeed = 3;       // heroes 1, 3 and 11 keep a cached skill-start effect
constexpr std::size_t kSampleUsers = 10; // the player and nine bots
constexpr unsigned char kSampleMap = 1;  // the sample match's map slot and mode
constexpr unsigned char kSampleMode = 1;
constexpr unsigned char kRangeMode = 12;
constexpr unsigned char kFirstTeamWon = 3;
constexpr long long kRoadFrames = 3000; // at 30 frames a second, far more than any road takes
constexpr long long kSecondBattleFrames = 60;
constexpr long long kSettleFrames = 30;

CommonScene* RunningLayer()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? host->GetLayer() : nullptr;
}

// The battle that runs with the whole sample list joined.
GameScene* JoinedBattle()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr || RunningLayer() != battle || UserInfoManager::MyClient == nullptr)
        return nullptr;
    return Manager::User()->Size() == kSampleUsers ? battle : nullptr;
}

bool AnyCachedStartEffect()
{
    bool found = false;
    Manager::User()->ForEach(
        [&found](UserInfor& user)
        {
            if (UtilEffect::Skill::IsPooled(user.pSkillEffectNode[UserInfor::kSkillEffectNode]))
                found = true;
        });
    return found;
}

FrameworkScene* TitleHost()
{
    LobbyScene* title = Common::PeekLobbyScene();
    return title != nullptr ? dynamic_cast<FrameworkScene*>(title->getParent()) : nullptr;
}

bool PressFirstButton(pf::SceneNode* node)
{
    if (node == nullptr)
        return false;
    if (auto* button = dynamic_cast<pf::Button*>(node); button != nullptr && button->isVisible())
    {
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        return true;
    }
    for (pf::SceneNode* child : node->getChildren())
        if (PressFirstButton(child))
            return true;
    return false;
}

std::size_t CountNodes(const pf::SceneNode* node)
{
    std::size_t count = 1;
    for (const pf::SceneNode* child : node->getChildren())
        count += CountNodes(child);
    return count;
}

// The range's map choice: the sample match becomes the next one, the battle resets onto it and the
// offline server answers the join.
void ChooseTheSampleMatchFromTheRange(GameScene& battle)
{
    Cloud::MapData::SetNextMapType(kSampleMap);
    Cloud::MapData::SetNextMode(kSampleMode);
    battle.ResetGame();
    SystemOfflinePacket::JoinMatch();
}

// The exit button; in a match the menu's leave and the confirmation's OK, after the result the
// battle's own message box and its OK.
void LeaveByTheExitButton(GameScene& battle)
{
    const bool ended = Cloud::GameData::GetGameState() >= kFirstTeamWon;
    auto* exit = dynamic_cast<pf::Widget*>(battle.getChildByTag(GameScene::kTagExitButton));
    ASSERT_NE(exit, nullptr);
    exit->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    if (ended)
    {
        pf::SceneNode* box = battle.getChildByTag(GameScene::kTagMessageBox);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        pf::SceneNode* frame = box->getChildByTag(GameScene::kTagMessageFrame);
        auto* ok = frame != nullptr
                       ? dynamic_cast<pf::Widget*>(frame->getChildByTag(GameScene::kTagMessageOK))
                       : nullptr;
        ASSERT_NE(ok, nullptr);
        ok->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        return;
    }
    // The menu comes with the set-up of the battle's windows (the loading screen's, or the host's
    // offline join); without it the leave confirmation that the menu's leave opens is asked for
    // directly.
    if (auto* menu = dynamic_cast<UIPopupIngameMenu*>(battle.getChildByTag(GameScene::kTagIngameMenu)))
        menu->CallbackExit();
    else
        battle.CallMenu();
    auto* confirm = dynamic_cast<AlertPopupUI*>(battle.getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(confirm->GetOKButton(), nullptr);
    confirm->GetOKButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

class BattleLeaveRoadsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // Runs the application on the sample settings; the hook steers it and ends the run.
    HeadlessHost::Summary Play(const std::string& name, const std::vector<std::string>& more,
                               HeadlessHost::FrameHook hook)
    {
        const std::string res = BuildSettings::kBuildResourcesDir;
        std::vector<std::string> args = {"--dev-config",
                                         res + "/play/dev.ini",
                                         "--offline-join",
                                         "--seed",
                                         std::to_string(kSeed),
                                         "--dt",
                                         "1/30",
                                         "--until",
                                         "frames",
                                         "--writable-dir",
                                         m_dir.File(name)};
        args.insert(args.end(), more.begin(), more.end());
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        HeadlessHost::Summary summary;
        {
            auto app = std::make_unique<GameApplication>();
            HeadlessHost host;
            host.SetEcho(false);
            std::string error;
            EXPECT_TRUE(host.Setup(options, error)) << error;
            host.SetFrameHook(std::move(hook));
            summary = host.Run();
            // Whatever still stands goes with the application.
            app.reset();
        }
        pf::Runtime::ResetForTest();
        return summary;
    }

    testsupport::TempDir m_dir{"pfroads"};
};

// How the first battle is left, and where the second one comes from.
enum class Then
{
    FreshTitle,          // a new title stands; the player picks offline play and its logo starts the battle
    PanelThenFreshTitle, // the title's disconnect panel, whose button returns to the intro
    SameTitle,           // the battle is popped back to the title, which starts the offline battle again
    Range,               // the battle turns into the shooting range, whose map choice starts the match
    SameBattle,          // the match end restarts the next match on the same battle
};

struct Road
{
    const char* name;
    bool afterResult; // the offline server ends the match first
    void (*leave)(GameScene&);
    Then then;
};

// The continue button shows as it does when the player falls; nobody touches it.
void LetTheContinueButtonTimeOut(GameScene& battle)
{
    battle.ShowContinueBtn(true);
}
void LeaveOffline(GameScene& battle)
{
    LeaveByTheExitButton(battle);
}
void LeaveOnline(GameScene& battle)
{
    // A battle played online is popped back to the screen beneath; offline it would turn into the range.
    Cloud::NetData::SetIsOffline(false);
    LeaveByTheExitButton(battle);
}
void LoseTheGameConnection(GameScene&)
{
    FrameworkScene* host = TitleHost();
    ASSERT_NE(host, nullptr);
    host->OnDisconnect(2);
}
void ReportTheLostConnection(GameScene& battle)
{
    battle.OnError(131, 0);
}
void ResetTheGuest(GameScene&)
{
    FrameworkScene* host = TitleHost();
    ASSERT_NE(host, nullptr);
    const char message[] = {118};
    host->OnReceive(2, message, 1);
}
void WaitForTheRestart(GameScene&) {}

const Road kRoads[] = {
    {"ContinueTimeOut", false, LetTheContinueButtonTimeOut, Then::FreshTitle},
    {"LeaveOffline", false, LeaveOffline, Then::Range},
    {"LeaveOnline", false, LeaveOnline, Then::SameTitle},
    {"LeaveAfterTheResult", true, LeaveOffline, Then::Range},
    {"LostConnectionMidMatch", false, LoseTheGameConnection, Then::PanelThenFreshTitle},
    {"LostConnectionAfterTheResult", true, LoseTheGameConnection, Then::PanelThenFreshTitle},
    {"ReaderReportsTheLostConnection", false, ReportTheLostConnection, Then::SameTitle},
    {"GuestReset", false, ResetTheGuest, Then::FreshTitle},
    {"GuestResetAfterTheResult", true, ResetTheGuest, Then::FreshTitle},
    {"Restart", true, WaitForTheRestart, Then::SameBattle},
};

class BattleLeaveRoadTest : public BattleLeaveRoadsTest, public ::testing::WithParamInterface<Road>
{
};

TEST_P(BattleLeaveRoadTest, EndsWithASecondBattle)
{
    const Road& road = GetParam();
    enum Phase
    {
        kJoin,
        kPlay,
        kResult,
        kGone,
        kSecond,
        kDone,
        kSecondGone,
        kFinished,
    } phase = kJoin;
    long long mark = 0;
    bool cached = false, ended = false, sawLoading = false, pressed = false, secondLoading = false;
    std::size_t secondUsers = 0;
    const auto hook = [&](long long frame)
    {
        if (dynamic_cast<LoadingScene*>(RunningLayer()) != nullptr)
            (phase < kSecondGone ? sawLoading : secondLoading) = true;
        switch (phase)
        {
        case kJoin:
            if (JoinedBattle() != nullptr)
            {
                phase = kPlay;
                mark = frame;
            }
            return frame < kRoadFrames;
        case kPlay:
            // A second of play first: what the join made has settled into the battle.
            if (frame - mark < kSettleFrames)
                return true;
            if (GameScene* battle = JoinedBattle())
            {
                cached = AnyCachedStartEffect();
                mark = frame;
                if (road.afterResult)
                {
                    SystemOfflinePacket::EndGame(kFirstTeamWon, kSampleMap, kSampleMode);
                    phase = kResult;
                    return true;
                }
                road.leave(*battle);
                phase = kGone;
                return true;
            }
            return false;
        case kResult:
            // A second of the result window, then the road.
            if (frame - mark >= kSettleFrames)
            {
                ended = Cloud::GameData::GetGameState() >= kFirstTeamWon;
                if (GameScene* battle = Cloud::MapData::GetGameScene())
                    road.leave(*battle);
                phase = kGone;
                mark = frame;
            }
            return true;
        case kGone:
            if (frame - mark > kRoadFrames)
                return false;
            switch (road.then)
            {
            case Then::PanelThenFreshTitle:
                // A frame after the loss, the player presses the title's disconnect panel.
                if (!pressed && dynamic_cast<LobbyScene*>(RunningLayer()) != nullptr)
                {
                    LobbyScene* title = Common::PeekLobbyScene();
                    pressed = PressFirstButton(title->getChildByTag(CommonScene::kTagDisconnectPopup));
                    EXPECT_TRUE(pressed) << "no disconnect panel to press";
                    if (!pressed)
                        return false;
                    break;
                }
                [[fallthrough]];
            case Then::FreshTitle:
                if (sawLoading && dynamic_cast<LobbyScene*>(RunningLayer()) != nullptr)
                {
                    // The new title would start online; the player picks offline play.
                    Cloud::NetData::SetIsOffline(true);
                    phase = kSecond;
                }
                break;
            case Then::SameTitle:
                if (auto* title = dynamic_cast<LobbyScene*>(RunningLayer()))
                {
                    EXPECT_FALSE(sawLoading);
                    Cloud::NetData::SetIsOffline(true);
                    title->StartGame_Offline();
                    phase = kSecond;
                }
                break;
            case Then::Range:
                if (GameScene* battle = Cloud::MapData::GetGameScene();
                    battle != nullptr && Cloud::MapData::GetMode() == kRangeMode)
                {
                    ChooseTheSampleMatchFromTheRange(*battle);
                    phase = kSecond;
                }
                break;
            case Then::SameBattle:
                if (Cloud::GameData::GetGameState() == 1 && JoinedBattle() != nullptr)
                    phase = kSecond;
                break;
            }
            if (phase == kSecond)
                mark = frame;
            return true;
        case kSecond:
            if (frame - mark > kRoadFrames)
                return false;
            if (JoinedBattle() != nullptr && Cloud::MapData::GetMode() == kSampleMode)
            {
                phase = kDone;
                mark = frame;
            }
            return true;
        case kDone:
            if (frame - mark < kSecondBattleFrames)
                return true;
            secondUsers = JoinedBattle() != nullptr ? Manager::User()->Size() : 0;
            // The second battle is left too, with its users, by the guest reset.
            ResetTheGuest(*Cloud::MapData::GetGameScene());
            phase = kSecondGone;
            mark = frame;
            return true;
        case kSecondGone:
            if (secondLoading && dynamic_cast<LobbyScene*>(RunningLayer()) != nullptr)
            {
                phase = kFinished;
                return false;
            }
            return frame - mark <= kRoadFrames;
        case kFinished:
        default:
            return false;
        }
    };
    const HeadlessHost::Summary s = Play(road.name, {"--frames", "20000"}, hook);
    std::string match;
    for (const std::string& line : s.match)
        match += line + "\n";
    EXPECT_TRUE(cached) << "no user kept a cached skill-start effect";
    if (road.afterResult)
    {
        EXPECT_TRUE(ended) << match;
        EXPECT_GE(s.resultFrame, 0) << match;
    }
    ASSERT_EQ(phase, kFinished) << "the road stopped at phase " << phase << "\n" << match;
    EXPECT_EQ(secondUsers, kSampleUsers) << "the second battle did not keep running with its users";
    EXPECT_EQ(sawLoading, road.then == Then::FreshTitle || road.then == Then::PanelThenFreshTitle);
    EXPECT_FALSE(s.endRequested);
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, BattleLeaveRoadTest, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info)
                         { return std::string(info.param.name); });

// Each user list replaces every user: what the old users put on the battle's layers goes with them.
TEST_F(BattleLeaveRoadsTest, RepeatedUserListsLeaveTheNodeCountAsTheFirstLeftIt)
{
    std::size_t afterFirst = 0, afterHundred = 0, users = 0;
    bool done = false;
    std::vector<char> list;
    const auto hook = [&](long long)
    {
        GameScene* battle = JoinedBattle();
        if (battle == nullptr)
            return true;
        FrameworkScene* title = TitleHost();
        FrameworkScene::SetReceiveObserver(
            [&list](int, const char* data, int length)
            {
                if (length > 0 && data[0] == 7)
                    list.assign(data, data + length);
            });
        SystemOfflinePacket::SendLastFieldUserList();
        FrameworkScene::SetReceiveObserver(nullptr);
        afterFirst = CountNodes(battle);
        // The same list again, as a rejoin (7) and as a list that follows an entry (4).
        for (int i = 0; i < 99 && title != nullptr && !list.empty(); ++i)
        {
            list[0] = i % 2 == 0 ? 7 : 4;
            title->OnReceive(2, list.data(), static_cast<int>(list.size()));
        }
        afterHundred = CountNodes(battle);
        users = Manager::User()->Size();
        done = true;
        return false;
    };
    Play("lists", {"--frames", "1000"}, hook);
    ASSERT_TRUE(done) << "the sample battle was never joined";
    EXPECT_EQ(users, kSampleUsers);
    EXPECT_GT(afterFirst, 0u);
    EXPECT_EQ(afterHundred, afterFirst);
}

// Two whole matches in one process: the sample match with the sample script to its result, left
// with the exit button as the result window shows, the match picked again from the shooting range
// and played to its result, and left for a new title.
TEST_F(BattleLeaveRoadsTest, TwoSampleMatchesArePlayedToTheirResultsOneAfterTheOther)
{
    int results = 0;
    long long lastResult = -1;
    bool left = false, chose = false, stillRunning = false, resultShown = false, reset = false,
         titleAgain = false;
    unsigned char lastState = 0;
    const GameScene* lastBattle = nullptr;
    std::string seen;
    const auto hook = [&](long long frame)
    {
        const unsigned char state = Cloud::GameData::GetGameState();
        GameScene* battle = Cloud::MapData::GetGameScene();
        if (state >= kFirstTeamWon && lastState < kFirstTeamWon && battle != nullptr &&
            Cloud::MapData::GetMode() == kSampleMode)
        {
            ++results;
            lastResult = frame;
        }
        lastState = state;
        if ((battle == nullptr) != (lastBattle == nullptr))
            seen += "frame " + std::to_string(frame) + ": battle " + (battle ? "stands" : "gone") +
                    ", state " + std::to_string(state) + ", results " + std::to_string(results) + "\n";
        lastBattle = battle;
        if (battle == nullptr)
        {
            titleAgain = reset && dynamic_cast<LobbyScene*>(RunningLayer()) != nullptr;
            return !titleAgain;
        }
        // A second after the first result: leave, which turns the offline battle into the range.
        if (results == 1 && !left && frame - lastResult >= kSettleFrames)
        {
            LeaveByTheExitButton(*battle);
            left = true;
            return true;
        }
        if (left && !chose && Cloud::MapData::GetMode() == kRangeMode)
        {
            ChooseTheSampleMatchFromTheRange(*battle);
            chose = true;
            return true;
        }
        // As the second result shows: out of the second battle, users and all, back to a new title.
        if (results == 2 && !reset)
        {
            stillRunning = JoinedBattle() != nullptr;
            resultShown =
                GameScene::mediator != nullptr && GameScene::mediator->IsDisplayed(UITag::Game::UIGameResult);
            ResetTheGuest(*battle);
            reset = true;
        }
        return true;
    };
    const std::string res = BuildSettings::kBuildResourcesDir;
    const HeadlessHost::Summary s =
        Play("two", {"--frames", "40000", "--input", res + "/input/offline-match.txt"}, hook);
    std::string match;
    for (const std::string& line : s.match)
        match += line + "\n";
    EXPECT_TRUE(left);
    EXPECT_TRUE(chose) << match;
    EXPECT_EQ(results, 2) << match;
    EXPECT_TRUE(stillRunning) << match << seen;
    EXPECT_EQ(std::count_if(s.match.begin(), s.match.end(),
                            [](const std::string& line)
                            { return line.find(": end: state ") != std::string::npos; }),
              2)
        << match;
    EXPECT_TRUE(resultShown) << "the second match's result window is not shown";
    EXPECT_TRUE(titleAgain) << "the second battle was not left for a new title";
}

// The sample match as the player plays it: the back key opens the in-battle menu, its help button
// the in-battle help over the menu's place, and the help's back button closes it again.
TEST_F(BattleLeaveRoadsTest, TheSampleMatchsMenuOpensTheInBattleHelpAndItsBackButtonClosesIt)
{
    ASSERT_TRUE(m_dir.Write("help.txt", "16 key back\n17 tap 770 275\n18 tap 72 50\n"));
    bool menuShown = false, helpOpen = false, menuHidden = false, markersShown = false, closed = false;
    const auto hook = [&](long long frame)
    {
        GameScene* battle = JoinedBattle();
        if (battle == nullptr)
            return true;
        auto* menu = dynamic_cast<UIPopupIngameMenu*>(battle->getChildByTag(GameScene::kTagIngameMenu));
        auto* help = dynamic_cast<IngameHelpPopupUI*>(battle->getChildByTag(IngameHelpPopupUI::kRegistTag));
        if (frame == 500)
            menuShown = menu != nullptr && menu->IsDisplayed();
        if (frame == 530 && help != nullptr)
        {
            helpOpen = help->isOpenedFlag();
            menuHidden = menu != nullptr && !menu->IsDisplayed();
            markersShown = !help->GetNumSprites().empty() &&
                           std::all_of(help->GetNumSprites().begin(), help->GetNumSprites().end(),
                                       [](const auto& marker) { return marker->isVisible(); });
        }
        if (frame == 560)
        {
            closed = help != nullptr && !help->isOpenedFlag();
            return false;
        }
        return true;
    };
    Play("help", {"--frames", "600", "--input", m_dir.File("help.txt")}, hook);
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(helpOpen);
    EXPECT_TRUE(menuHidden);
    EXPECT_TRUE(markersShown);
    EXPECT_TRUE(closed);
}

// The exit button as the player presses it: a tap in the middle of the button where the HUD shows it
// opens the in-battle menu.
TEST_F(BattleLeaveRoadsTest, ATapOnTheShownExitButtonOpensTheInBattleMenu)
{
    ASSERT_TRUE(m_dir.Write("exit.txt", "16 tap-tag 95\n"));
    bool shownBefore = true, exitShown = false, menuShown = false;
    const auto hook = [&](long long frame)
    {
        GameScene* battle = JoinedBattle();
        if (battle == nullptr)
            return true;
        auto* menu = dynamic_cast<UIPopupIngameMenu*>(battle->getChildByTag(GameScene::kTagIngameMenu));
        if (frame == 470)
        {
            shownBefore = menu != nullptr && menu->IsDisplayed();
            const pf::SceneNode* exit = battle->getChildByTag(GameScene::kTagExitButton);
            exitShown = exit != nullptr && exit->isVisible();
        }
        if (frame == 500)
        {
            menuShown = menu != nullptr && menu->IsDisplayed();
            return false;
        }
        return true;
    };
    const HeadlessHost::Summary s =
        Play("exit", {"--frames", "600", "--input", m_dir.File("exit.txt")}, hook);
    EXPECT_TRUE(exitShown);
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(s.inputDelivered, 2u) << "the tap found no exit button to touch";
}

} // namespace
