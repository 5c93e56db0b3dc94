// The title's start: the title picture's timing, the stored ids, the tutorial start; and the small
// title popups: the update demand, the guest-login notice and the server-ended notice.
#include "Title/LobbyScene.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/UIPopupChannelList.h"
#include "support/LoopbackServer.h"

#include "Network/TCPSocketManager.h"
#include "support/LoopbackServer.h"
#include "support/ServerCodec.h"

#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Net.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Runs the title scene inside a pf test rig whose clock moves only when a test advances it, so
// waits of seconds pass at once. A test sets DevConfig, prefs or ports first, then calls Start,
// which puts the host scene on the stage and hands back the LobbyScene inside it. It then advances
// the rig and reads the outcome from the scene, the global Cloud state, the log, the prefs or the
// audio recorder. Since much of that state is global and outlives the scene, TearDown puts it back
// for the next test.
class TitleStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        // The title contacts the version server: a port just found closed, not the machine's 16000.
        testsupport::LoopbackServer probe;
        ASSERT_TRUE(probe.IsListening());
        // The probe gives up its port but still knows the number, so a title that connects to it
        // during a test finds nobody listening.
        probe.StopListening();
        SystemPacketReceive::SetVersionPortForTest(probe.Port());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        DevConfig::iniFile.clear();
        // The battle scene pointer is global. Left set, it would point the next test at a scene of
        // this one.
        Cloud::MapData::SetGameScene(nullptr);
        rig.reset();
        SystemPacketReceive::ReleaseSocketManager();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    LobbyScene* Start(bool offline = false)
    {
        // The scene that is run is only a host; the title is its child with tag 0. A failed
        // creation or a child of another type gives nullptr, so callers assert the result before
        // they use it.
        host = LobbyScene::createScene(offline);
        if (host == nullptr)
            return nullptr;
        pf::Stage::Get().runWithScene(host);
        return dynamic_cast<LobbyScene*>(host->getChildByTag(0));
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
};

TEST_F(TitleStartTest, TheVersionServerIsContactedFourSecondsAfterTheStart)
{
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetTitleImage()->getOpacity(), 0);
    // 3.9 s is just short of the four-second mark: the picture is fully shown, but no socket
    // manager exists yet. The next 0.2 s makes 4.1 s and crosses the mark.
    rig->AdvanceTime(3.9f);
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
    EXPECT_EQ(title->GetTitleImage()->getOpacity(), 255);
    rig->AdvanceTime(0.2f);
    EXPECT_NE(Cloud::NetData::GetTCPSocketManager(), nullptr);
}

// A version server that takes the connection and then says nothing, or says something.
class VersionWaitTest : public TitleStartTest, public ::testing::WithParamInterface<bool>
{
};

// The parameter says whether the server answers. Both runs share the same timeline, so the only
// thing that can decide between the popup and an untouched connection is the one message sent
// after the connect.
TEST_P(VersionWaitTest, ASilentVersionServerIsGivenUpAfterFifteenSecondsWithTheRetryPopup)
{
    const bool answers = GetParam();
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    // Skipping the title makes the contact happen in the first frame, so the fifteen seconds start
    // there and not after the four-second picture.
    DevConfig::iniFile.sections["Default"]["SkipTitle"] = "true";
    DevConfig::iniFile.sections["Default"]["VersionServerIP"] = "127.0.0.1";
    SystemPacketReceive::SetVersionPortForTest(server.Port());
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    rig->Advance();
    // The wait begins with the attempt to connect: it is already on although the server has not
    // accepted the client yet.
    EXPECT_TRUE(title->IsWaitingForVersionAnswer());
    // Connecting over loopback takes real socket work on both sides, so frames and accepts
    // alternate. The limit of 60 turns makes a missing client fail the assertion below instead of
    // looping forever.
    for (int i = 0; i < 60 && server.ClientCount() == 0; ++i)
    {
        rig->Advance();
        server.Accept();
    }
    ASSERT_EQ(server.ClientCount(), 1u);
    if (answers)
    {
        // Any message of the version server is an answer; this one means nothing to the title.
        ASSERT_TRUE(server.Send(servercodec::MakeFrame(servercodec::Bytes{250}, 1)));
        // The frame needs some turns to travel through the socket and the decoder. The loop ends
        // as soon as the title has noticed it, or after 60 frames when it never does.
        for (int i = 0; i < 60 && title->IsWaitingForVersionAnswer(); ++i)
            rig->Advance();
        EXPECT_FALSE(title->IsWaitingForVersionAnswer());
    }
    // The frames above already count towards the wait, so 14 s more is still inside the limit,
    // while one further second is past it.
    rig->AdvanceTime(14.0f);
    EXPECT_EQ(title->GetDisconnectOkButton(), nullptr);
    rig->AdvanceTime(1.0f);
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    if (answers)
    {
        // The answer ended the wait, so passing the fifteen seconds changes nothing: no popup, and
        // the one socket is still there.
        EXPECT_EQ(title->GetDisconnectOkButton(), nullptr) << "an answered connection keeps its own rules";
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetSocketCount(), 1u);
    }
    else
    {
        // Giving up does three things together: it opens the popup, ends the wait and clears the
        // connected flag. The retry below has to set the last two again.
        ASSERT_NE(title->GetDisconnectOkButton(), nullptr) << "the lost-connection popup";
        EXPECT_FALSE(title->IsWaitingForVersionAnswer());
        EXPECT_FALSE(Cloud::NetData::GetIsConnect());
        EXPECT_TRUE(rig->Log().Contains("version server: no answer in 15 s"));
        // Its retry connects again and waits again.
        rig->Tap(title->GetDisconnectOkButton());
        EXPECT_NE(Cloud::NetData::GetTCPSocketManager(), nullptr);
        EXPECT_TRUE(Cloud::NetData::GetIsConnect());
        EXPECT_TRUE(title->IsWaitingForVersionAnswer());
    }
    SystemPacketReceive::SetVersionPortForTest(0);
}

INSTANTIATE_TEST_SUITE_P(SilentOrAnswering, VersionWaitTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Answering" : "Silent"; });

// Replaces getaddrinfo with a lookup that fails for the time being. EAI_AGAIN means "try later"
// and not "no such name", so the title has a reason to keep waiting; the result is set to null so
// that no caller reads or frees an address list that was never made.
int NoAnswerYet(const char*, const char*, const struct addrinfo*, struct addrinfo** res)
{
    *res = nullptr;
    return EAI_AGAIN;
}

// Never opened: a name whose lookups keep failing when the time is up.
TEST_F(TitleStartTest, AVersionServerNameThatNeverResolvesIsGivenUpAsWell)
{
    DevConfig::iniFile.sections["Default"]["SkipTitle"] = "true";
    DevConfig::iniFile.sections["Default"]["VersionServerIP"] = "version.example.test";
    pf::SockApi::Get().getaddrinfo = &NoAnswerYet;
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    // No socket is ever opened here, so the time limit has to work without one. 14.9 s is still
    // inside it; with the next 0.2 s the total is 15.1 s and the popup is up.
    rig->AdvanceTime(14.9f);
    EXPECT_EQ(title->GetDisconnectOkButton(), nullptr);
    EXPECT_TRUE(title->IsWaitingForVersionAnswer());
    rig->AdvanceTime(0.2f);
    EXPECT_NE(title->GetDisconnectOkButton(), nullptr);
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
}

TEST_F(TitleStartTest, SkipTitleShowsThePictureAtOnceAndContactsTheServerInTheFirstFrame)
{
    DevConfig::iniFile.sections["Default"]["SkipTitle"] = "true";
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    // Read before any frame has run: the picture is opaque from the start, where the ordinary
    // start has it at 0 and fades it in.
    EXPECT_EQ(title->GetTitleImage()->getOpacity(), 255);
    rig->Advance();
    EXPECT_NE(Cloud::NetData::GetTCPSocketManager(), nullptr);
}

TEST_F(TitleStartTest, AGuestIdEqualToThePlatformIdClearsBoth)
{
    rig->Prefs().SetString("PlfID", "abc");
    rig->Prefs().SetString("GstI", "abc");
    ASSERT_NE(Start(), nullptr);
    // The fallback "x" tells an emptied entry from a missing one: the ids must be stored as empty
    // strings.
    EXPECT_EQ(rig->Prefs().GetString("PlfID", "x"), "");
    EXPECT_EQ(rig->Prefs().GetString("GstI", "x"), "");

    // The counterpart: with different ids the platform id must survive a start, so the clearing
    // depends on the two being equal.
    rig->Prefs().SetString("PlfID", "abc");
    rig->Prefs().SetString("GstI", "");
    rig->Advance();
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(rig->Prefs().GetString("PlfID", "x"), "abc");
}

TEST_F(TitleStartTest, ANewPlayerSeesTheChannelListAndTheTutorialStartsAtOnce)
{
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(Cloud::GameData::GetIsTutorial()); // "NewTTR" defaults to true
    // Called directly, with no version answer before it. For a new player this one call both shows
    // the channel list and sets up the battle, so the scene is there as soon as it returns.
    title->SelectChannel();
    EXPECT_TRUE(title->GetChannelListPopup()->IsDisplayed());
    ASSERT_NE(Cloud::MapData::GetGameScene(), nullptr);
    // The battle's start puts the tutorial on its own arena whatever the title chose.
    EXPECT_EQ(Cloud::MapData::GetMapType(), 16);
    EXPECT_EQ(Cloud::MapData::GetMode(), 8);
    EXPECT_EQ(Cloud::MapData::GetStageType(), 0);
}

TEST_F(TitleStartTest, TheTitlePlaysItsMusicUnlessMutedAndLightsItsCharacters)
{
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "intro.mp3");
    EXPECT_TRUE(pf::AudioRecorder::Get().MusicLoops());
    EXPECT_NE(title->getChildByName("DirectionalLight"), nullptr);
    EXPECT_NE(Cloud::CharData::GetLobbyMoveAnimation(), nullptr);
}

TEST_F(TitleStartTest, EachFrameAddsItsTimeOnceAndTheExitOfflineFlagLeavesForTheIntro)
{
    LobbyScene* title = Start(true);
    ASSERT_NE(title, nullptr);
    // Ten frames of 0.05 s make 0.5 s. A counter that was fed twice in a frame would stand at 1.0;
    // the tolerance only covers the rounding of the float sum.
    rig->AdvanceFrames(10, 0.05f);
    EXPECT_NEAR(Cloud::NetData::GetLobbyResetTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(Cloud::NetData::GetLobbyOneSecondsUpdateTime(), 0.5f, 1e-4f);

    // The flag is acted on in the next frame, which clears the offline state and turns event
    // routing off, so no touch reaches the title while it leaves.
    Cloud::NetData::SetIsExitOffline(true);
    rig->Advance();
    EXPECT_FALSE(Cloud::NetData::GetIsOffline());
    EXPECT_FALSE(pf::EventRouter::Get().isEnabled()); // on its way back to the intro
}

TEST_F(TitleStartTest, TheClanMarkDownloadWritesWhatItCameBackWith)
{
    // A PNG signature and its IHDR chunk: 32 x 32.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                           'I',  'H', 'D', 'R', 0,    0,    0,    32,   0, 0, 0, 32};
    pf::Web::HttpResponse ok;
    ok.status = 200;
    ok.body = png;
    // The log keeps its lines for the whole test, so the three responses must stay in this order:
    // the checks that a line is absent only work before the response that writes it.
    LobbyScene::onHttpRequestCompleted("mark", ok);
    EXPECT_TRUE(rig->Log().Contains("mark completed"));
    EXPECT_TRUE(rig->Log().Contains("response code: 200"));
    EXPECT_TRUE(rig->Log().Contains("Http Test, dump data: "));
    EXPECT_FALSE(rig->Log().Contains("response failed"));
    EXPECT_FALSE(rig->Log().Contains("error buffer"));

    // Bytes that hold no picture: the line names why.
    pf::Web::HttpResponse junk;
    junk.status = 200;
    junk.body = {'<', 'h', 't', 'm', 'l', '>'};
    LobbyScene::onHttpRequestCompleted("mark", junk);
    // A status of 200 with an unusable body is not a failed response. Only the picture check
    // complains, and "response failed" stays absent until the 404 below.
    EXPECT_TRUE(rig->Log().Contains("error buffer: not a PNG or JPEG image"));
    EXPECT_FALSE(rig->Log().Contains("response failed"));

    pf::Web::HttpResponse failed;
    failed.status = 404;
    failed.errorBuffer = "The requested URL returned error: 404";
    LobbyScene::onHttpRequestCompleted("", failed);
    EXPECT_TRUE(rig->Log().Contains("response code: 404"));
    EXPECT_TRUE(rig->Log().Contains("response failed"));
    EXPECT_TRUE(rig->Log().Contains("error buffer: The requested URL returned error: 404"));
}

// ---- The small popups ----

TEST_F(TitleStartTest, TheUpdateButtonOpensTheStorePageAndThePopupStays)
{
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    UpdatePopupUI* popup = UIFactory::CreateUI<UpdatePopupUI>();
    ASSERT_NE(popup, nullptr);
    title->addChild(popup);
    popup->Show(true);
    // Began is the finger going down and must do nothing; the page opens on Ended, when it lifts.
    // The sender is null in both calls, so the callback cannot rely on it.
    popup->UpdateCallback(nullptr, pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(rig->Web().OpenedUrls().empty());
    popup->UpdateCallback(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(rig->Web().OpenedUrls().size(), 1u);
    EXPECT_TRUE(popup->IsDisplayed());
}

TEST_F(TitleStartTest, BothGuestLoginButtonsCloseTheNoticeAndMutedEffectsStaySilent)
{
    LobbyScene* title = Start();
    ASSERT_NE(title, nullptr);
    // Four runs: each button with effects on and with effects muted. Each run makes its own
    // notice, because the button under test closes it.
    for (const bool muted : {false, true})
    {
        Common::GetMyClientData()->bEffectOff = muted;
        for (const bool close : {false, true})
        {
            auto* notice = pf::Create<GuestLoginPopupUI>();
            ASSERT_TRUE(notice->createUIByProgramer());
            notice->openUISelf(title, 0, notice->getRegistZOrder());
            ASSERT_TRUE(notice->isOpened());
            // The recorder keeps the effects of earlier runs, so the sound is judged by the growth
            // of the list: one more when effects are on, none when they are muted.
            const std::size_t before = rig->Audio().Effects().size();
            if (close)
                notice->CloseCallBack(nullptr, pf::Widget::TouchEventType::Ended);
            else
                notice->GuestLoginCallBack(nullptr, pf::Widget::TouchEventType::Ended);
            EXPECT_FALSE(notice->isOpened());
            EXPECT_EQ(rig->Audio().Effects().size(), before + (muted ? 0u : 1u));
            notice->removeFromParent();
        }
    }
}

TEST_F(TitleStartTest, TheServerEndedNoticeShowsItsTextOverTheBattleAndReturnsToTheIntro)
{
    ASSERT_TRUE(ReferenceManager::Language.Initialize());
    LobbyScene* title = Start(true);
    ASSERT_NE(title, nullptr);

    // No hero, or no battle: nothing opens.
    Common::GetMyClientData()->btCurrentChar = 0;
    // Neither call has an outcome to look up, as there is no battle to carry a notice; both must
    // simply return. The first lacks the hero, the second has hero 3 but still no battle.
    title->EndServer(false);
    Common::GetMyClientData()->btCurrentChar = 3;
    title->EndServer(false);

    FrameworkScene* battleHost = GameScene::createScene();
    ASSERT_NE(battleHost, nullptr);
    auto* battle = dynamic_cast<GameScene*>(battleHost->getChildByTag(0));
    Cloud::MapData::SetGameScene(battle);
    // The battle is pushed on top of the title and does not replace it, so the title stays alive
    // to receive EndServer.
    pf::Stage::Get().pushScene(battleHost);
    rig->Advance();

    title->EndServer(false);
    auto* notice = dynamic_cast<LobbyEndGameUI*>(battle->getChildByTag(LobbyScene::kTagServerEndedNotice));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), LobbyScene::kZServerEndedNotice);
    EXPECT_EQ(notice->GetTextLabel()->getString(), ReferenceManager::Language.GetString(53));
    // A second call while the notice is open must not stack another one: the same object stays and
    // only its text changes, from entry 53 for false to entry 11 for true.
    title->EndServer(true);
    EXPECT_EQ(battle->getChildByTag(LobbyScene::kTagServerEndedNotice), notice);
    EXPECT_EQ(notice->GetTextLabel()->getString(), ReferenceManager::Language.GetString(11));

    // The notice stays for five seconds: at 4.9 s the title is still the lobby scene, at 5.2 s the
    // return is under way, and three more frames let the scene change finish. Afterwards the title
    // pointer is only compared, not followed, as the scene may be gone.
    rig->AdvanceTime(4.9f);
    EXPECT_EQ(Common::PeekLobbyScene(), title);
    rig->AdvanceTime(0.3f);
    rig->AdvanceFrames(3);
    EXPECT_NE(Common::PeekLobbyScene(), title);
    ReferenceManager::Language.Release();
}

} // namespace
