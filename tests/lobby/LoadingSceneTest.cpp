// The loading screen between the title screen and its targets: the build on the first frame, the
// strict 1.0 s wait, the held messages replayed in arrival order after the switch, and the halt on a
// disconnect.
#include "App/LoadingScene.h"

#include "Ads/AdManager.h"
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Events/MailBoxSystem.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include "support/SentMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// A title screen that records what its receiver is handed, and what the shared state said then.
class TitleStandIn : public CommonScene
{
public:
    // One message as it was handed over, with a snapshot of which screens were recorded at that
    // moment. The tests use the three flags to check the order of steps inside the switch.
    struct Received
    {
        int tag;
        std::string bytes;
        bool loadingRegistered;
        bool gameRecorded;
        bool townRecorded;
    };

    eSceneType GetSceneType() const override { return kind; }
    bool OnReceive(int tag, const char* data, int length) override
    {
        // The copy uses the given length because the bodies contain zero bytes. It is stored
        // before the callback runs, so the flags show the shared state as the message found it and
        // not what the callback made of it.
        received.push_back({tag, std::string(data, static_cast<std::size_t>(length)),
                            Cloud::MapData::GetLoadingScene() != nullptr,
                            Cloud::MapData::GetGameScene() != nullptr,
                            Cloud::MapData::GetTownScene() != nullptr});
        if (onReceive)
            onReceive(tag);
        return true;
    }

    // Can be changed so that the same class can pose as a screen other than the title, as the test
    // of a loading started from elsewhere does.
    eSceneType kind = SCENE_LOBBY;
    std::vector<Received> received;
    std::function<void(int)> onReceive;
};

// Each test begins with the recording title running in its own hosting scene. Start() pushes a
// loading above it, and the test then moves time by hand, usually in half-second frames.
class LoadingSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        ResetShared();
        title = pf::Create<TitleStandIn>();
        title->setTag(0);
        titleHost = FrameworkScene::createScene(title, SCENE_TYPE_LOBBY);
        pf::Stage::Get().runWithScene(titleHost);
        rig->Advance();
    }
    void TearDown() override
    {
        // The rig goes first and the shared pointers are cleared after it, so anything written to
        // them while it is torn down is cleared as well.
        rig.reset();
        ResetShared();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    static void ResetShared()
    {
        Cloud::MapData::SetLoadingScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetTownScene(nullptr);
        MailBoxSystem::SetTownExist(false);
        LobbyScene::mailMapReleaseFree = false;
    }

    // The title screen's way of starting a loading: register it and push it.
    LoadingScene* Start(eSceneType target, CommonScene* previous = nullptr)
    {
        // Without an explicit previous screen the loading comes from the fixture's title.
        // createScene may refuse and return null, which is passed on before anything is registered
        // or pushed.
        FrameworkScene* host = LoadingScene::createScene(previous ? previous : title, target);
        if (host == nullptr)
            return nullptr;
        auto* loading = dynamic_cast<LoadingScene*>(host->getChildByTag(0));
        // A loading that leads back to the title is left unregistered; the others are registered
        // before the push, so they are already known when their first frame runs.
        if (target != SCENE_LOBBY)
            Cloud::MapData::SetLoadingScene(loading);
        pf::Stage::Get().pushScene(host);
        return loading;
    }
    static void Hold(LoadingScene* loading, int tag, const std::string& bytes)
    {
        // A true result means the loading took the message into its queue. The expectation makes a
        // test fail here if the loading declines to hold it.
        EXPECT_TRUE(loading->OnReceive(tag, bytes.data(), static_cast<int>(bytes.size())));
    }
    pf::ScreenRoot* Running() const { return pf::Stage::Get().getRunningScene(); }

    std::unique_ptr<pf::test::Rig> rig;
    TitleStandIn* title = nullptr;
    FrameworkScene* titleHost = nullptr;
};
} // namespace

TEST_F(LoadingSceneTest, CreationNeedsAPreviousScreenAndAScreenKind)
{
    EXPECT_EQ(nullptr, LoadingScene::createScene(nullptr, SCENE_GAME));
    // 3 is a hosting-scene kind, not a screen kind.
    EXPECT_EQ(nullptr, LoadingScene::createScene(title, static_cast<eSceneType>(3)));
    FrameworkScene* host = LoadingScene::createScene(title, SCENE_TOWN);
    ASSERT_NE(nullptr, host);
    // The hosting scene keeps the lobby kind even though the target is a town. The target shows
    // only in the loading kind, which is derived from the previous screen and the target together.
    EXPECT_EQ(SCENE_TYPE_LOBBY, host->GetSceneType());
    auto* loading = dynamic_cast<LoadingScene*>(host->getChildByTag(0));
    ASSERT_NE(nullptr, loading);
    EXPECT_EQ(SCENE_LOADING, loading->GetSceneType());
    EXPECT_EQ(LoadingScene::LOADING_TITLE_TO_TOWN, loading->GetLoadingKind());
}

// The half-second steps are exact in binary, so the elapsed time is precisely 0.5, 1.0 and 1.5.
// That makes the second frame a true test of the boundary: 1.0 is not greater than 1.0, so the
// switch waits for the third.
TEST_F(LoadingSceneTest, BattleSwitchesOnTheThirdHalfSecondFrameAndReplaysInArrivalOrder)
{
    Cloud::MapData::SetMapType(3);
    Cloud::MapData::SetMode(1);
    // Set to true beforehand so that the false read after the switch can only come from the switch
    // itself.
    Cloud::GameData::SetIsTutorial(true);
    LoadingScene* loading = Start(SCENE_GAME);
    ASSERT_NE(nullptr, loading);

    rig->Advance(0.5f); // the battle is built
    ASSERT_EQ(loading->getParent(), Running());
    Hold(loading, 2, std::string("\x08\x01\x00\x02", 4));
    rig->Advance(0.5f); // exactly 1.0 s: still waiting
    EXPECT_EQ(nullptr, Cloud::MapData::GetGameScene());
    Hold(loading, 5, "\x0b");
    Hold(loading, 2, std::string("\x0c\x00", 2));
    EXPECT_TRUE(title->received.empty());

    rig->Advance(0.5f); // 1.5 s: the switch
    GameScene* battle = Cloud::MapData::GetGameScene();
    ASSERT_NE(nullptr, battle);
    EXPECT_EQ(nullptr, Cloud::MapData::GetLoadingScene());
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    ASSERT_EQ(3u, title->received.size());
    // Tag 5 arrives between two messages of tag 2, so a queue kept per tag would give a different
    // order. The strings with zero bytes need an explicit length, or they would end at the first
    // zero.
    const std::vector<std::pair<int, std::string>> expected = {
        {2, std::string("\x08\x01\x00\x02", 4)}, {5, "\x0b"}, {2, std::string("\x0c\x00", 2)}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].first, title->received[i].tag) << i;
        EXPECT_EQ(expected[i].second, title->received[i].bytes) << i;
        // During the replay the loading is already unregistered and the battle already recorded. A
        // replayed message thus meets the shared state of the battle and not that of the loading.
        EXPECT_FALSE(title->received[i].loadingRegistered) << i;
        EXPECT_TRUE(title->received[i].gameRecorded) << i;
    }
    // The loading is spent in the same frame as the switch, although its scene keeps running until
    // the next frame carries out the replace.
    EXPECT_EQ(LoadingScene::LOADING_NONE, loading->GetLoadingKind());
    EXPECT_TRUE(loading->GetQueuedPackets().empty());

    rig->Advance(0.5f); // the replace takes effect
    EXPECT_EQ(battle->getParent(), Running());
    EXPECT_EQ(SCENE_TYPE_GAME, static_cast<FrameworkScene*>(Running())->GetSceneType());
}

TEST_F(LoadingSceneTest, TownSwitchRecordsTheTownAndStartsItsMusic)
{
    LoadingScene* loading = Start(SCENE_TOWN);
    rig->Advance(0.5f);
    TownScene* town = Cloud::MapData::GetTownScene(); // recorded by its own initialisation
    ASSERT_NE(nullptr, town);
    Hold(loading, 2, "\x2a");
    rig->Advance(0.5f);
    EXPECT_TRUE(title->received.empty());
    rig->Advance(0.5f);
    ASSERT_EQ(1u, title->received.size());
    EXPECT_TRUE(title->received[0].townRecorded);
    EXPECT_EQ(town, Cloud::MapData::GetTownScene());
    EXPECT_EQ(nullptr, Cloud::MapData::GetLoadingScene());
    EXPECT_TRUE(MailBoxSystem::IsTownExist());
    // ResetShared() sets this and the mailbox's town flag to false before each test, so both true
    // values come from the switch.
    EXPECT_TRUE(LobbyScene::mailMapReleaseFree);
    EXPECT_EQ("BGM_Park01.ogg", pf::AudioRecorder::Get().CurrentMusic());
    rig->Advance(0.5f);
    EXPECT_EQ(town->getParent(), Running());
}

TEST_F(LoadingSceneTest, CustomTownForgetsTheOldTownFirst)
{
    // A town is recorded before the loading starts. Finding a different pointer after the build
    // frame shows that the old record gave way to the new town.
    auto* oldTown = pf::Create<TownScene>();
    Cloud::MapData::SetTownScene(oldTown);
    LoadingScene* loading = Start(SCENE_CUSTOM_TOWN);
    rig->Advance(0.5f);
    TownScene* town = Cloud::MapData::GetTownScene();
    ASSERT_NE(nullptr, town);
    EXPECT_NE(oldTown, town);
    Hold(loading, 2, "\x01");
    rig->AdvanceFrames(2, 0.5f);
    ASSERT_EQ(1u, title->received.size());
    EXPECT_EQ(LoadingScene::LOADING_NONE, loading->GetLoadingKind());
}

TEST_F(LoadingSceneTest, ADisconnectHaltsTheWaitUntilAConnect)
{
    LoadingScene* loading = Start(SCENE_GAME);
    rig->Advance(0.5f);
    loading->OnDisconnect(2);
    // Six frames add 3.0 s, far past the limit, yet the elapsed time must stay at the 0.5 s
    // reached before the disconnect.
    rig->AdvanceFrames(6, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, loading->GetLoadingElapsed());
    EXPECT_EQ(nullptr, Cloud::MapData::GetGameScene());
    EXPECT_EQ(LoadingScene::LOADING_TITLE_TO_GAME, loading->GetLoadingKind());

    // The wait goes on from 0.5 s and does not start over: the next frame reaches 1.0 s, which is
    // still not enough, and the one after it reaches 1.5 s and switches.
    loading->OnConnect(2, true);
    rig->Advance(0.5f); // 1.0 s
    EXPECT_EQ(nullptr, Cloud::MapData::GetGameScene());
    rig->Advance(0.5f);
    EXPECT_NE(nullptr, Cloud::MapData::GetGameScene());
}

TEST_F(LoadingSceneTest, BackToTheTitleHoldsNothingAndSwitchesOnItsFirstFrame)
{
    LoadingScene* loading = Start(SCENE_LOBBY);
    // A false result tells the caller that the message was not taken, in contrast to the loadings
    // that Hold() feeds.
    EXPECT_FALSE(loading->OnReceive(2, "\x01", 1));
    EXPECT_TRUE(loading->GetQueuedPackets().empty());
    // One hundredth of a second is enough, so the 1.0 s wait does not apply in this direction. The
    // second short frame lets the scene change take effect.
    rig->Advance(0.01f);
    EXPECT_EQ(LoadingScene::LOADING_NONE, loading->GetLoadingKind());
    rig->Advance(0.01f);
    // A fresh title screen alone on the stack.
    ASSERT_EQ(1u, pf::Stage::Get().getStackDepth());
    auto* host = dynamic_cast<FrameworkScene*>(Running());
    ASSERT_NE(nullptr, host);
    EXPECT_NE(nullptr, dynamic_cast<LobbyScene*>(host->GetLayer()));
}

TEST_F(LoadingSceneTest, StartedFromAnotherScreenItNeverSwitches)
{
    auto* other = pf::Create<TitleStandIn>();
    // Everything else matches an ordinary battle loading; only the kind of the previous screen
    // differs. Five frames make 2.5 s, so a missing switch cannot be blamed on the wait.
    other->kind = SCENE_TOWN;
    LoadingScene* loading = Start(SCENE_GAME, other);
    rig->AdvanceFrames(5, 0.5f);
    EXPECT_EQ(nullptr, Cloud::MapData::GetGameScene());
    EXPECT_EQ(loading->getParent(), Running());
}

TEST_F(LoadingSceneTest, ALoadingStartedByAReplayedMessageStaysRegistered)
{
    LoadingScene* first = Start(SCENE_GAME);
    LoadingScene* second = nullptr;
    // The null check starts the second loading on the first replayed message only. The first
    // loading unregisters itself before the replay; doing so afterwards would wipe out the
    // registration made here.
    title->onReceive = [&](int)
    {
        if (second == nullptr)
            second = Start(SCENE_TOWN);
    };
    rig->Advance(0.5f);
    Hold(first, 2, "\x08");
    Hold(first, 2, "\x09");
    rig->AdvanceFrames(2, 0.5f);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(second, Cloud::MapData::GetLoadingScene());
    // The second message reached the title screen with the new loading registered.
    ASSERT_EQ(2u, title->received.size());
    EXPECT_TRUE(title->received[1].loadingRegistered);
}

TEST_F(LoadingSceneTest, ALoadingDroppedBeforeItsSwitchTakesItsTargetAlong)
{
    // The first frame builds the town and records it, but only 0.5 s have passed, so the loading
    // still owns a target that was never shown. Replacing its scene must clear both records and
    // drop the held message unreplayed.
    LoadingScene* loading = Start(SCENE_TOWN);
    rig->Advance(0.5f);
    ASSERT_NE(nullptr, Cloud::MapData::GetTownScene());
    Hold(loading, 2, "\x01");
    // The title screen goes back to a fresh title screen in its place.
    pf::Stage::Get().replaceScene(FrameworkScene::createScene(pf::Create<TitleStandIn>(), SCENE_TYPE_LOBBY));
    rig->AdvanceFrames(2);
    EXPECT_EQ(nullptr, Cloud::MapData::GetTownScene());
    EXPECT_EQ(nullptr, Cloud::MapData::GetLoadingScene());
    EXPECT_TRUE(title->received.empty());
}

// After the town switch: the friend information and the mail list from the last mail number are
// asked for on the game connection, and the HUD comes up through HUD event 4.
TEST_F(LoadingSceneTest, TownSwitchAsksForFriendsAndMailFromTheLastMailAndShowsTheHUD)
{
    MailInfo mail;
    // Four different bytes make the byte order visible: the number is expected on the wire as 04
    // 03 02 01, lowest byte first.
    mail.mailNo = 0x01020304;
    MailBoxSystem::AddMailInfo(mail);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Start(SCENE_TOWN);
    rig->Advance(0.5f);
    TownScene* town = Cloud::MapData::GetTownScene();
    ASSERT_NE(nullptr, town);
    ASSERT_NE(nullptr, TownScene::mediator);
    rig->Advance(0.5f);
    EXPECT_TRUE(sent.Take().empty()) << "nothing before the switch";
    EXPECT_FALSE(TownScene::mediator->IsDisplayed(UITag::Town::UILobbyHUD));
    rig->Advance(0.5f);
    const auto bodies = sent.Take();
    // Searches the sent bodies and does not compare the whole list, so other messages sent by the
    // switch, and their order, do not matter here.
    const auto has = [&bodies](const std::vector<std::uint8_t>& body)
    { return std::find(bodies.begin(), bodies.end(), body) != bodies.end(); };
    EXPECT_TRUE(has({241, 1})) << "friend information";
    EXPECT_TRUE(has({240, 5, 0x04, 0x03, 0x02, 0x01})) << "mail list from the last mail";
    EXPECT_TRUE(TownScene::mediator->IsDisplayed(UITag::Town::UILobbyHUD));
    // The mail added above lives in shared state that ResetShared() does not empty, so it is
    // released here before the next test.
    MailBoxSystem::Release();
}

// The town's music starts before the held messages are replayed, the custom town's after them; a
// playing advertisement silences the town's music, not the custom town's.
struct MusicRow
{
    const char* name;
    eSceneType target;
    bool adPlaying;
    // Whether music plays while the held message is being replayed, as opposed to musicAfter,
    // which is read once the switch is complete. Together they place the start of the music before
    // or after the replay.
    bool musicAtReplay;
    bool musicAfter;
};

// GoogleTest finds this overload by its name and prints the row's name in failure messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const MusicRow& row, std::ostream* os)
{
    *os << row.name;
}

class LoadingMusicTest : public LoadingSceneTest, public ::testing::WithParamInterface<MusicRow>
{
};

TEST_P(LoadingMusicTest, MusicAroundTheReplayAndUnderAnAdvertisement)
{
    const MusicRow& row = GetParam();
    Cloud::PurchaseData::GetAdManager()->SetPlayingAd(row.adPlaying);
    bool musicAtReplay = false;
    title->onReceive = [&musicAtReplay](int) { musicAtReplay = pf::AudioRecorder::Get().MusicPlaying(); };
    LoadingScene* loading = Start(row.target);
    rig->Advance(0.5f);
    Hold(loading, 2, "\x2a");
    rig->AdvanceFrames(2, 0.5f);
    // The advertisement flag belongs to a shared manager, and the callback refers to a local
    // variable. Both are undone before the ASSERT below, which could otherwise leave the test
    // early with them still in place.
    Cloud::PurchaseData::GetAdManager()->SetPlayingAd(false);
    title->onReceive = nullptr;
    ASSERT_EQ(1u, title->received.size());
    EXPECT_EQ(musicAtReplay, row.musicAtReplay);
    EXPECT_EQ(pf::AudioRecorder::Get().MusicPlaying(), row.musicAfter);
}

// Under an advertisement the town still has music at the replay and loses it afterwards, so the
// silencing comes after the replay. The custom town is silent at the replay and plays afterwards
// in both rows. The last argument turns row names into test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Rows, LoadingMusicTest,
                         ::testing::Values(MusicRow{"Town", SCENE_TOWN, false, true, true},
                                           MusicRow{"TownUnderAnAd", SCENE_TOWN, true, true, false},
                                           MusicRow{"CustomTown", SCENE_CUSTOM_TOWN, false, false, true},
                                           MusicRow{"CustomTownUnderAnAd", SCENE_CUSTOM_TOWN, true, false,
                                                    true}),
                         [](const ::testing::TestParamInfo<MusicRow>& info)
                         { return std::string(info.param.name); });
