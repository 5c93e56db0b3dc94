/*
 * Starts the whole application on a test rig and checks what launch, shutdown, backgrounding and
 * the Java entry points leave behind in the stage, the managers, the audio recorder and the
 * preferences. Start runs the sequence most tests begin with: rig, application, surface
 * configuration, launch, one frame. Managers, tables and network state are global, so the
 * application is destroyed before its rig, and NetData is reset before the next test.
 */
#include "App/GameApplication.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Effects/EffectMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class GameApplicationTest : public ::testing::Test
{
protected:
    // A failed launch check returns from this helper only; the calling test carries on with a
    // title screen that never started.
    void Start(const pf::test::RigOptions& options = pf::test::RigOptions())
    {
        m_rig = std::make_unique<pf::test::Rig>(options);
        m_app = std::make_unique<GameApplication>();
        m_app->onConfigureSurface();
        ASSERT_TRUE(m_app->onLaunchFinished());
        m_rig->Advance(); // the title screen starts running
    }
    void TearDown() override
    {
        // Destroying the application is what shuts it down, releasing the managers and ending the
        // audio, so the rig has to be there still.
        m_app.reset();
        m_rig.reset();
        Cloud::NetData::ResetForTest();
    }
    // Leaves the design resolution for the application to choose; view says whether the rig
    // already has a view at launch or the application must create it.
    static pf::test::RigOptions Phone(float w, float h, bool view)
    {
        pf::test::RigOptions o;
        o.frame = pf::Extent2(w, h);
        o.designResolution = false;
        o.createView = view;
        return o;
    }

    std::unique_ptr<pf::test::Rig> m_rig;
    std::unique_ptr<GameApplication> m_app;
};

// Screens at least as wide as 16:9 keep the height of 540, narrower ones keep the width of 960.
// 2400 x 1080 scales by 1080 / 540 = 2 and shows 2400 / 2 = 1200 units across; 1280 x 800 scales
// by 1280 / 960 = 4/3 and shows 800 / (4/3) = 600 units down.
TEST_F(GameApplicationTest, DesignResolutionFollowsTheScreenShape)
{
    const struct
    {
        float w, h;
        bool view;
        pf::ResolutionPolicy policy;
        pf::Extent2 visible;
    } cases[] = {
        {1920, 1080, false, pf::ResolutionPolicy::FixedHeight, {960, 540}}, // exactly 16:9
        {2400, 1080, true, pf::ResolutionPolicy::FixedHeight, {1200, 540}},
        {2048, 1536, false, pf::ResolutionPolicy::FixedWidth, {960, 720}}, // 4:3
        {1280, 800, true, pf::ResolutionPolicy::FixedWidth, {960, 600}},
    };
    for (const auto& c : cases)
    {
        Start(Phone(c.w, c.h, c.view));
        pf::Stage& stage = m_rig->Stage();
        EXPECT_TRUE(stage.hasView());
        EXPECT_EQ(stage.getViewTitle(), "SarnTormo");
        EXPECT_EQ(stage.getFrameSize(), pf::Extent2(c.w, c.h));
        EXPECT_EQ(stage.getDesignResolutionSize(), pf::Extent2(960, 540));
        EXPECT_EQ(stage.getResolutionPolicy(), c.policy) << c.w << " x " << c.h;
        EXPECT_NEAR(stage.getVisibleSize().width, c.visible.width, 1e-3f) << c.w << " x " << c.h;
        EXPECT_NEAR(stage.getVisibleSize().height, c.visible.height, 1e-3f) << c.w << " x " << c.h;
        // Each case launches anew, so it cleans up by hand; the TearDown that the framework runs
        // afterwards finds both pointers empty.
        TearDown();
    }
}

TEST_F(GameApplicationTest, AViewMadeBeforeLaunchIsKept)
{
    m_rig = std::make_unique<pf::test::Rig>(Phone(2048, 1536, false));
    // The title tells this view apart from one made during launch, which would be called
    // SarnTormo.
    m_rig->Stage().createView("glue", pf::Extent2(2048, 1536));
    m_app = std::make_unique<GameApplication>();
    m_app->onLaunchFinished();
    EXPECT_EQ(m_rig->Stage().getViewTitle(), "glue");
    EXPECT_EQ(m_rig->Stage().getResolutionPolicy(), pf::ResolutionPolicy::FixedWidth);
    EXPECT_TRUE(m_rig->Stage().isProjection2D());
}

TEST_F(GameApplicationTest, LaunchSetsThePlatformUpAndRunsTheTitleOnline)
{
    Start();
    pf::Stage& stage = m_rig->Stage();
    EXPECT_TRUE(m_rig->Kit().IsInitialized());
    EXPECT_TRUE(stage.isProjection2D());
    EXPECT_FALSE(stage.isDisplayStats());
    EXPECT_TRUE(pf::DeviceInfo::Get().KeepScreenOn());
    const pf::SurfaceConfig& surface = stage.getSurfaceConfig();
    EXPECT_EQ(surface.red + surface.green + surface.blue + surface.alpha, 32);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pf::TextureStore::Get().getArchiveKey()[i], BuildSettings::kTextureKey[i]);

    // Tables and the long-lived managers are there.
    EXPECT_GT(ReferenceManager::Item.NickNames().GetDataCount(), 0);
    ASSERT_NE(Manager::User(), nullptr);
    ASSERT_NE(Manager::Effect(), nullptr);
    EXPECT_EQ(Manager::Effect()->GetTemplateCount(), 65u);

    // The title screen, online.
    auto* host = dynamic_cast<FrameworkScene*>(stage.getRunningScene());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getSceneKind(), 3);
    // The title screen is a child of the scene the stage runs, found by tag 0, not the running
    // scene itself.
    auto* title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetSceneType(), SCENE_LOBBY);
    EXPECT_EQ(Common::GetLobbyScene(), title);
    EXPECT_EQ(Common::GetCurrentScene(), title);
    EXPECT_FALSE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(Cloud::GameData::GetCommonManagers().size(), 5u);
}

TEST_F(GameApplicationTest, ShutDownReleasesManagersThenTablesThenAudio)
{
    Start();
    m_app.reset();
    EXPECT_EQ(Manager::Effect(), nullptr);
    EXPECT_EQ(Manager::User(), nullptr);
    EXPECT_EQ(ReferenceManager::Item.NickNames().GetDataCount(), 0);
    EXPECT_TRUE(m_rig->Audio().Ended());
    ASSERT_FALSE(m_rig->Audio().Log().empty());
    // Ending the audio is the last thing recorded, so no sound call follows it during shutdown.
    EXPECT_EQ(m_rig->Audio().Log().back().op, pf::AudioRecorder::Op::End);
}

TEST_F(GameApplicationTest, BackgroundStopsTheLoopAndTheAudioUntilForeground)
{
    Start();
    pf::AudioRecorder& audio = m_rig->Audio();
    audio.PlayMusic("intro.mp3", true);
    // Looped like the music, so neither can run out by itself before the states are compared.
    const std::uint32_t id = audio.PlayEffect("button.ogg", true);
    m_rig->Prefs().SetInt("Reg", 4);

    m_rig->EnterBackground();
    // What the game stored is on disk once the application is in the background.
    m_rig->Prefs().ReloadFromDisk();
    EXPECT_EQ(m_rig->Prefs().GetInt("Reg", 0), 4);
    const auto frames = m_rig->Stage().getFrameCount();
    m_rig->AdvanceFrames(5);
    EXPECT_EQ(m_rig->Stage().getFrameCount(), frames);
    EXPECT_TRUE(audio.MusicPaused());
    EXPECT_EQ(audio.FindEffect(id)->state, pf::AudioRecorder::EffectState::Paused);

    m_rig->EnterForeground();
    m_rig->AdvanceFrames(5);
    // Counting goes on from the old value: the frames asked for in the background are not made up
    // for.
    EXPECT_EQ(m_rig->Stage().getFrameCount(), frames + 5);
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_EQ(audio.FindEffect(id)->state, pf::AudioRecorder::EffectState::Playing);
}

// Only a rig is needed here. The functions are called with a null environment and object, so they
// must work without touching either.
TEST_F(GameApplicationTest, NativeEntryPoints)
{
    m_rig = std::make_unique<pf::test::Rig>();
    Java_org_sarntormo_client_ScreenResolution_setResolution(nullptr, nullptr, 1280, 720);
    Java_org_sarntormo_client_ScreenResolution_setResolution(nullptr, nullptr, -5, 99999);
    EXPECT_EQ(ScreenResolutionWidth, -5); // the second pair, unchanged
    EXPECT_EQ(ScreenResolutionHeight, 99999);
    const auto lines = m_rig->Log().Lines(pf::LogPriority::Debug, "ScreenResolution");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "ScreenResolution w=1280, h=720");

    EXPECT_FALSE(m_rig->Stage().isEndRequested());
    Java_org_sarntormo_client_SarnTormoActivity_CloseApplicationFromJava(nullptr, nullptr);
    EXPECT_TRUE(m_rig->Stage().isEndRequested());
}

} // namespace
