// The host's online road against loopback servers: the phone's signed-in player and cookie, a
// stored setting, the sample input script pressing the channel list's select button, and the
// connection steps the host reports on its way to the town.
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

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
#include "Network/SystemPacketReceive.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "pf/Draw.h"
#include "pf/Host.h"
#include "pf/Prefs.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// The returning player's account: the selected hero keeps an option on its first costume part.
testsupport::LoginSnapshot RoadAccount()
{
    testsupport::LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    // Already in town today: the daily bonus window does not stand over the road.
    account.joinToday = 1;
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = TestLoginRoad::kSelectedHero;
    hero.options[0] = {{7, 4}};
    account.heroes.push_back(hero);
    return account;
}

CommonScene* RunningLayer()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? host->GetLayer() : nullptr;
}

// The town on the stage with the server's four users.
TownScene* StandingTown()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    const UserInfoManager* users = Manager::User();
    return town != nullptr && RunningLayer() == town && users != nullptr && users->Size() == 4 ? town
                                                                                               : nullptr;
}

bool HeadsForTheTown()
{
    const LoadingScene* loading = Cloud::MapData::GetLoadingScene();
    return Cloud::MapData::GetTownScene() != nullptr ||
           (loading != nullptr && loading->GetLoadingKind() == LoadingScene::LOADING_TITLE_TO_TOWN);
}

class OnlineRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_road.IsListening());
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_road.VersionPort());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        m_app.reset();
        // The settings file goes with the folder: the next run must not look for it.
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }
    // The host's own command line, as scripts/play passes it on.
    HostOptions Options(const std::vector<std::string>& extra) const
    {
        std::vector<std::string> args = {"--online",
                                         "--dev-config",
                                         m_dir.File("dev.ini"),
                                         "--writable-dir",
                                         m_dir.File("w"),
                                         "--input",
                                         std::string(BuildSettings::kBuildResourcesDir) +
                                             "/input/online-login.txt",
                                         "--pref",
                                         "NewTTR=false",
                                         "--frames",
                                         "1200"};
        args.insert(args.end(), extra.begin(), extra.end());
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }

    testsupport::TempDir m_dir{"pfonline"};
    testsupport::FreshRuntime m_runtime;
    TestLoginRoad m_road{"host-key", RoadAccount()};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

TEST_F(OnlineRoadTest, TheSampleScriptLogsInAndHeadsForTheTown)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options({"--player-id", "host-player"}), error)) << error;
    EXPECT_FALSE(pf::Prefs::Get().GetBool("NewTTR", true)) << "the setting is stored before the start";
    // The servers answer between frames, so the frames need not wait for the wall clock; the run
    // ends once the town is on its way.
    host.SetWallClockPacing(false);
    host.SetFrameHook(
        [this](long long)
        {
            m_road.Pump();
            return !(m_road.SentTownEntry() && HeadsForTheTown());
        });
    const auto s = host.Run();
    ASSERT_TRUE(m_road.SentTownEntry()) << HeadlessHost::Describe(s);
    EXPECT_TRUE(HeadsForTheTown());
    EXPECT_LT(s.frames, 1200);
    EXPECT_FALSE(Cloud::NetData::GetIsOffline());

    // Signed in as the given player, with the login key as the cookie.
    const auto& login = m_road.Game().Bodies().at(0);
    const std::string cookie = "host-key";
    ASSERT_GT(login.size(), 7 + cookie.size() + 51);
    EXPECT_EQ(std::string(login.begin() + 7, login.begin() + 7 + static_cast<long>(cookie.size())), cookie);
    EXPECT_STREQ(reinterpret_cast<const char*>(login.data() + 7 + cookie.size()), "host-player");
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, TestLoginRoad::kUserSeq);

    // Each step when it happens: a socket made is a connection under way, not yet one made.
    const std::vector<std::string> road = {"version server connecting",
                                           "version server connected",
                                           "version answer",
                                           "server list: 1 servers",
                                           "game server connecting",
                                           "game server connected",
                                           "key offer",
                                           "login accepted",
                                           "town entry"};
    auto at = s.steps.begin();
    for (const std::string& step : road)
    {
        const auto found = std::find(at, s.steps.end(), step);
        EXPECT_NE(found, s.steps.end()) << "missing or out of order: " << step;
        if (found != s.steps.end())
            at = found + 1;
    }
    for (const std::string& step : s.steps)
        EXPECT_EQ(step.find("host-key"), std::string::npos) << "no key in the steps";
}

// On past the entry: the game server's user list fills the town, and the summary names its users.
TEST_F(OnlineRoadTest, TheTownStandsWithTheServersUsers)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options({"--frames", "2400"}), error)) << error;
    host.SetWallClockPacing(false);
    const auto townUsers = [](const HeadlessHost::Summary& s)
    {
        for (const std::string& line : s.match)
            if (line.find("town users: 4: ") != std::string::npos)
                return line;
        return std::string();
    };
    host.SetFrameHook(
        [this](long long)
        {
            m_road.Pump();
            const UserInfoManager* users = Manager::User();
            const TownScene* town = Cloud::MapData::GetTownScene();
            // Until the town runs: its host takes the stage a frame after it is made.
            return !(town != nullptr && pf::Stage::Get().getRunningScene() == town->getParent() &&
                     users != nullptr && users->Size() == 4);
        });
    const auto s = host.Run();
    ASSERT_NE(Cloud::MapData::GetTownScene(), nullptr) << HeadlessHost::Describe(s);
    const std::string line = townUsers(s);
    ASSERT_FALSE(line.empty()) << HeadlessHost::Describe(s);
    EXPECT_EQ(line.rfind("frame ", 0), 0u) << line;
    for (unsigned int seq : {TestLoginRoad::kUserSeq, TestLoginRoad::kBalloonRider, TestLoginRoad::kPogoRider,
                             TestLoginRoad::kDeadUser})
        EXPECT_NE(line.find(std::to_string(seq) + " (hero "), std::string::npos) << line;
    // The sample town: one tile of each type, and the park's track as the player enters.
    EXPECT_EQ(s.town, "map slot 18, 1226 map objects");
    EXPECT_NE(HeadlessHost::Describe(s).find("\ntown: map slot 18, 1226 map objects\n"), std::string::npos);
    const bool park = std::any_of(s.match.begin(), s.match.end(),
                                  [](const std::string& l)
                                  { return l.find(": music BGM_Park01.ogg, looped") != std::string::npos; });
    EXPECT_TRUE(park) << HeadlessHost::Describe(s);
}

// The exit button sends the player back to the intro; a town entry the server had already sent
// (here with its users) arrives in the same frame. The title that is leaving starts no town: the
// way to the intro ends on a fresh title, and the entry is logged as ignored.
TEST_F(OnlineRoadTest, LeavingForTheIntroTheTitleStartsNoTownFromALateEntry)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options({"--frames", "3000"}), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    LobbyScene* leaving = nullptr;
    bool back = false;
    long long after = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (leaving == nullptr)
            {
                TownScene* town = StandingTown();
                if (town == nullptr)
                    return true;
                leaving = Common::PeekLobbyScene();
                auto* hud = TownScene::mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD);
                hud->Get<pf::Button>("ExitButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                for (const auto& message : {TestLoginRoad::TownEntry(), TestLoginRoad::TownUsers()})
                    leaving->OnReceive(LobbyScene::kNetGame, reinterpret_cast<const char*>(message.data()),
                                       static_cast<int>(message.size()));
                return true;
            }
            // Half a second on a title made after the leaving one.
            auto* title = dynamic_cast<LobbyScene*>(RunningLayer());
            back = back || (title != nullptr && Cloud::MapData::GetLoadingScene() == nullptr);
            return !back || ++after < 30;
        });
    const auto s = host.Run();
    ASSERT_NE(leaving, nullptr) << HeadlessHost::Describe(s);
    ASSERT_TRUE(back) << HeadlessHost::Describe(s);
    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    EXPECT_NE(
        std::find_if(s.logProblems.begin(), s.logProblems.end(),
                     [](const std::string& line)
                     { return line.find("town entry while leaving for the intro") != std::string::npos; }),
        s.logProblems.end())
        << HeadlessHost::Describe(s);
}

// Before the first frame: the player signed in, the cookie answered, the settings stored by type.
TEST_F(OnlineRoadTest, ThePhoneAndTheSettingsAreReadyBeforeTheStart)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(
        Options({"--frames", "1", "--pref", "Reg=3", "--pref", "Name=abc", "--pref", "Big=3000000000"}),
        error))
        << error;
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    EXPECT_TRUE(kit.IsSignedIn());
    EXPECT_EQ(kit.PlayerId(), "headless");
    EXPECT_EQ(pf::HostBridge::Get().CallStaticString(LobbyScene::kHostActivityClass, "getCookie",
                                                     "(Ljava/lang/String;)Ljava/lang/String;", "k-1"),
              "k-1");
    pf::Prefs& prefs = pf::Prefs::Get();
    EXPECT_FALSE(prefs.GetBool("NewTTR", true));
    EXPECT_EQ(prefs.GetInt("Reg", 0), 3);
    EXPECT_EQ(prefs.GetString("Name", ""), "abc");
    EXPECT_EQ(prefs.GetString("Big", ""), "3000000000") << "too big for a number: kept as text";
    prefs.ReloadFromDisk();
    EXPECT_EQ(prefs.GetInt("Reg", 0), 3) << "written to the store's file";
}

// The main road: the sample script presses the HUD's play button and the game-mode window's normal
// match; the server starts the match, which pops the town, and ends it; the player leaves by the
// exit button and its message box; the server's town entry builds a new town around him.
TEST_F(OnlineRoadTest, FromTheTownToAMatchAndBack)
{
    // Between the play button's tap (20 s) and the card's (21 s), at 60 frames a second.
    constexpr long long kShotFrame = 1230;
    const auto Shot = [this] { return std::to_string(kShotFrame) + ":" + m_dir.File("modes.png"); };
    HeadlessHost host;
    std::string error;
    std::vector<std::string> args = {
        "--input", std::string(BuildSettings::kBuildResourcesDir) + "/input/online-play.txt", "--frames",
        "9000"};
    // A host built without pictures refuses the option.
    if (headless::Snapshot::Available())
        args.insert(args.end(), {"--snapshot", Shot()});
    ASSERT_TRUE(host.Setup(Options(args), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    enum Phase
    {
        kFirstTown,
        kChoosing,
        kJoining,
        kBattle,
        kResult,
        kLeaving,
        kBack,
    } phase = kFirstTown;
    bool windowShown = false, loadingAtJoin = false;
    std::vector<std::string> cardsDrawn;
    long long mark = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            switch (phase)
            {
            case kFirstTown:
                if (StandingTown() != nullptr)
                    phase = kChoosing;
                return true;
            case kChoosing:
                windowShown =
                    windowShown || TownScene::mediator->IsDisplayed(UITag::Town::UIPopupSelectGameMode);
                if (frame == kShotFrame && windowShown)
                {
                    const auto* modes =
                        TownScene::mediator->GetValidUI<IUserInterface>(UITag::Town::UIPopupSelectGameMode);
                    for (const char* name :
                         {"PlayRight", "BRRight", "LeagueButton", "BombRight", "FMatchRight"})
                        if (modes->IsRegistered(name) &&
                            pf::DrawPass::Get().log().LastFrame().drew(modes->Get<pf::SceneNode>(name)))
                            cardsDrawn.emplace_back(name);
                }
                if (m_road.MatchesStarted() == 1)
                {
                    // Sent, and the start not read yet: the loading popup waits for it.
                    const TownScene* town = Cloud::MapData::GetTownScene();
                    loadingAtJoin = town != nullptr && town->GetLoadingPopup() != nullptr;
                    phase = kJoining;
                }
                return true;
            case kJoining:
            {
                GameScene* battle = Cloud::MapData::GetGameScene();
                if (battle != nullptr && RunningLayer() == battle && Manager::User()->Size() == 2)
                {
                    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr) << "the match popped the town";
                    EXPECT_TRUE(m_road.EndMatch(3));
                    phase = kBattle;
                }
                return true;
            }
            case kBattle:
                if (Cloud::GameData::GetGameState() == 3)
                {
                    mark = frame;
                    phase = kResult;
                }
                return true;
            case kResult:
            {
                // A second of the result, then the exit button and the box's OK.
                if (frame - mark < 60)
                    return true;
                GameScene* battle = Cloud::MapData::GetGameScene();
                auto* exit = battle != nullptr
                                 ? dynamic_cast<pf::Widget*>(battle->getChildByTag(GameScene::kTagExitButton))
                                 : nullptr;
                EXPECT_NE(exit, nullptr);
                if (exit == nullptr)
                    return false;
                exit->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                pf::SceneNode* box = battle->getChildByTag(GameScene::kTagMessageBox);
                pf::SceneNode* frameNode =
                    box != nullptr ? box->getChildByTag(GameScene::kTagMessageFrame) : nullptr;
                auto* ok = frameNode != nullptr
                               ? dynamic_cast<pf::Widget*>(frameNode->getChildByTag(GameScene::kTagMessageOK))
                               : nullptr;
                EXPECT_NE(ok, nullptr);
                if (ok == nullptr)
                    return false;
                ok->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kLeaving;
                return true;
            }
            case kLeaving:
                if (m_road.TownEntries() == 2 && StandingTown() != nullptr)
                    phase = kBack;
                return phase != kBack;
            case kBack:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(phase, kBack) << HeadlessHost::Describe(s);
    EXPECT_TRUE(windowShown) << "the play button shows the game-mode window";
    EXPECT_EQ(cardsDrawn,
              (std::vector<std::string>{"PlayRight", "BRRight", "LeagueButton", "BombRight", "FMatchRight"}))
        << "the three rows of cards, drawn between the two taps";
    if (headless::Snapshot::Available())
    {
        EXPECT_GT(std::filesystem::file_size(m_dir.File("modes.png")), 0u);
    }
    EXPECT_TRUE(loadingAtJoin);

    // The join: the selected hero and stage type 0; after the end, the leave and the town entry.
    const auto& bodies = m_road.Game().Bodies();
    const int join = m_road.FindBody(TestLoginRoad::kJoinMatchRequest);
    ASSERT_GE(join, 0);
    EXPECT_EQ(bodies[static_cast<std::size_t>(join)],
              (std::vector<std::uint8_t>{TestLoginRoad::kJoinMatchRequest, TestLoginRoad::kSelectedHero, 0}));
    std::vector<std::uint8_t> after;
    for (std::size_t i = static_cast<std::size_t>(join) + 1; i < bodies.size(); ++i)
        if (!bodies[i].empty() && (bodies[i][0] == 61 || bodies[i][0] == TestLoginRoad::kEnterTownRequest))
            after.push_back(bodies[i][0]);
    EXPECT_EQ(after, (std::vector<std::uint8_t>{61, TestLoginRoad::kEnterTownRequest}));

    // The new town stands the local player in it again, with the costume options of the login.
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(UserInfoManager::MyClient->uUserSeq, TestLoginRoad::kUserSeq);
    const auto& options = Common::GetMyClientData()->mapCostumeOption[TestLoginRoad::kSelectedHero - 1][0];
    ASSERT_EQ(options.count(7), 1u);
    EXPECT_EQ(options.at(7), 4);

    // The summary: the town, the match to its result, then the new town and its users again.
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "town screen running"), 2)
        << HeadlessHost::Describe(s);
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "battle screen running"), 1);
    const std::string users = "town users: 4: " + std::to_string(TestLoginRoad::kUserSeq) + " (hero ";
    const std::vector<std::string> road = {users, "load: map slot 1, mode 1", "end: state 3 (Sarn won)",
                                           users};
    auto at = s.match.begin();
    for (const std::string& want : road)
    {
        at = std::find_if(at, s.match.end(),
                          [&want](const std::string& line) { return line.find(want) != std::string::npos; });
        ASSERT_NE(at, s.match.end()) << "missing or out of order: " << want << "\n"
                                     << HeadlessHost::Describe(s);
        ++at;
    }
}

// Two matches in a row on the game server: the first one's end screens go as the next match starts,
// the second one ends with its own, and the exit leads back to the town.
TEST_F(OnlineRoadTest, TwoMatchesInARowLeaveNothingOfTheFirstOnScreen)
{
    HeadlessHost host;
    std::string error;
    const std::vector<std::string> args = {
        "--input", std::string(BuildSettings::kBuildResourcesDir) + "/input/online-play.txt", "--frames",
        "12000"};
    ASSERT_TRUE(host.Setup(Options(args), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    enum Phase
    {
        kJoining,
        kFirstMatch,
        kFirstResult,
        kSecondMatch,
        kSecondResult,
        kLeaving,
        kBack,
    } phase = kJoining;
    const UITag::Game kEndWindows[] = {UITag::Game::UIGameResult, UITag::Game::UIGameEndNormal,
                                       UITag::Game::UIGameEndClan, UITag::Game::UIGameEndLeague,
                                       UITag::Game::UIGameEndPopupTrail};
    const auto shownEndWindows = [&kEndWindows]
    {
        std::vector<int> shown;
        if (GameScene::mediator != nullptr)
            for (const UITag::Game tag : kEndWindows)
                if (GameScene::mediator->IsDisplayed(tag))
                    shown.push_back(static_cast<int>(tag));
        return shown;
    };
    std::vector<int> firstEnd, atSecondStart, secondEnd;
    long long mark = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            GameScene* battle = Cloud::MapData::GetGameScene();
            switch (phase)
            {
            case kJoining:
                if (battle != nullptr && RunningLayer() == battle && Manager::User()->Size() == 2)
                {
                    EXPECT_TRUE(m_road.EndMatch(3));
                    phase = kFirstMatch;
                }
                return true;
            case kFirstMatch:
                if (Cloud::GameData::GetGameState() == 3)
                {
                    mark = frame;
                    phase = kFirstResult;
                }
                return true;
            case kFirstResult:
                if (frame - mark == 60)
                    firstEnd = shownEndWindows();
                // The end chain starts the next match on its own.
                if (Cloud::GameData::GetGameState() < 3)
                {
                    atSecondStart = shownEndWindows();
                    EXPECT_TRUE(m_road.EndMatch(3));
                    phase = kSecondMatch;
                }
                return true;
            case kSecondMatch:
                if (Cloud::GameData::GetGameState() == 3)
                {
                    mark = frame;
                    phase = kSecondResult;
                }
                return true;
            case kSecondResult:
            {
                if (frame - mark < 60)
                    return true;
                secondEnd = shownEndWindows();
                auto* exit = battle != nullptr
                                 ? dynamic_cast<pf::Widget*>(battle->getChildByTag(GameScene::kTagExitButton))
                                 : nullptr;
                EXPECT_NE(exit, nullptr);
                if (exit == nullptr)
                    return false;
                exit->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                pf::SceneNode* box = battle->getChildByTag(GameScene::kTagMessageBox);
                pf::SceneNode* frameNode =
                    box != nullptr ? box->getChildByTag(GameScene::kTagMessageFrame) : nullptr;
                auto* ok = frameNode != nullptr
                               ? dynamic_cast<pf::Widget*>(frameNode->getChildByTag(GameScene::kTagMessageOK))
                               : nullptr;
                EXPECT_NE(ok, nullptr);
                if (ok == nullptr)
                    return false;
                ok->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kLeaving;
                return true;
            }
            case kLeaving:
                if (m_road.TownEntries() == 2 && StandingTown() != nullptr)
                    phase = kBack;
                return phase != kBack;
            case kBack:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(phase, kBack) << HeadlessHost::Describe(s);
    EXPECT_FALSE(firstEnd.empty()) << "the first match shows its end";
    EXPECT_TRUE(atSecondStart.empty())
        << "shown into the second match: " << ::testing::PrintToString(atSecondStart);
    EXPECT_EQ(secondEnd, firstEnd) << "the second match ends as the first did";
    EXPECT_EQ(std::count(s.steps.begin(), s.steps.end(), "battle screen running"), 1);
}

// A friend online in the account: the server's play-with list opens the friends window, the invite
// goes out, the server's party join fills the party, and the start takes the party into a match.
TEST_F(OnlineRoadTest, PlayingWithAFriendFromTheTown)
{
    constexpr std::uint32_t kPal = 6001;
    constexpr long long kShotFrame = 1500;
    HeadlessHost host;
    std::string error;
    std::vector<std::string> args = {"--frames", "6000"};
    // A host built without pictures refuses the option.
    if (headless::Snapshot::Available())
        args.insert(args.end(), {"--snapshot", std::to_string(kShotFrame) + ":" + m_dir.File("friends.png")});
    ASSERT_TRUE(host.Setup(Options(args), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    enum Phase
    {
        kTown,
        kOpening,
        kInviting,
        kParty,
        kStarting,
        kBattle,
        kDone,
    } phase = kTown;
    const auto window = []
    { return TownScene::mediator->GetValidUI<UIPopupLobbyFriend>(UITag::Town::UIPopupLobbyFriend); };
    const auto bodiesWith = [this](std::uint8_t opcode)
    {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& body : m_road.Game().Bodies())
            if (!body.empty() && body[0] == opcode)
                out.push_back(body);
        return out;
    };
    std::size_t partyRows = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            switch (phase)
            {
            case kTown:
                if (StandingTown() == nullptr)
                    return true;
                {
                    // The server's play-with list: one online friend, then the kind of match (0).
                    testsupport::PacketWriter w;
                    w.U8(228).U8(5).U32(1).U32(kPal).U8(1).FixedText("Pal", 37).U8(9).U8(0).U8(1).U8(0);
                    EXPECT_TRUE(m_road.Game().Reply(w.Bytes(), true));
                }
                phase = kOpening;
                return true;
            case kOpening:
            {
                if (!window()->IsDisplayed())
                    return true;
                auto* friends = window()->Get<pf::ListView>("FriendListView");
                if (friends->getItemCount() != 1)
                    return true;
                friends->setCurSelectedIndex(0);
                window()
                    ->Get<pf::Button>("FriendInviteButton")
                    ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kInviting;
                return true;
            }
            case kInviting:
                if (bodiesWith(82).empty())
                    return true;
                {
                    testsupport::PacketWriter w;
                    w.U8(80).U32(kPal).FixedText("Pal", 37);
                    EXPECT_TRUE(m_road.Game().Reply(w.Bytes(), true));
                }
                phase = kParty;
                return true;
            case kParty:
                partyRows = window()->Get<pf::ListView>("TeamListView")->getItemCount();
                if (partyRows != 2 || frame <= kShotFrame)
                    return true;
                window()->Get<pf::Button>("StartButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kStarting;
                return true;
            case kStarting:
                if (bodiesWith(62).empty())
                    return true;
                EXPECT_TRUE(m_road.Game().Reply(TestLoginRoad::MatchStart(), true));
                EXPECT_TRUE(m_road.Game().Reply(TestLoginRoad::MatchUsers(), true));
                phase = kBattle;
                return true;
            case kBattle:
            {
                GameScene* battle = Cloud::MapData::GetGameScene();
                if (battle == nullptr || RunningLayer() != battle)
                    return true;
                phase = kDone;
                return false;
            }
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_EQ(partyRows, 2u);
    std::vector<std::uint8_t> invite{82, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        invite.push_back(static_cast<std::uint8_t>(kPal >> (8 * i)));
    EXPECT_EQ(bodiesWith(82), std::vector<std::vector<std::uint8_t>>{invite});
    std::vector<std::uint8_t> start{62, TestLoginRoad::kSelectedHero, 0};
    for (std::uint32_t seq : {TestLoginRoad::kUserSeq, kPal, 0u, 0u, 0u})
        for (int i = 0; i < 4; ++i)
            start.push_back(static_cast<std::uint8_t>(seq >> (8 * i)));
    EXPECT_EQ(bodiesWith(62), std::vector<std::vector<std::uint8_t>>{start});
    if (headless::Snapshot::Available())
    {
        EXPECT_GT(std::filesystem::file_size(m_dir.File("friends.png")), 0u);
    }
}

} // namespace
