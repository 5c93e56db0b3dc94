#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Title/LobbyScene.h"
#include "UtilFunction/UtilGfx.h"
#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#if SARNTORMO_HOST_PICTURES
#include <cairo.h>
#endif

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

class ApplicationRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        m_options.writableDir = m_dir.File("w");
    }
    void TearDown() override
    {
        m_app.reset();
        pf::Runtime::ResetForTest();
    }

    // The title picture's four seconds, then the offline battle of a settings file of that text.
    void PlayWithDevConfig(const std::string& text, HeadlessHost::Summary& summary)
    {
        ASSERT_TRUE(m_dir.Write("dev.ini", text));
        m_options.devConfigFile = m_dir.File("dev.ini");
        m_options.frames = 300;
        HeadlessHost host;
        std::string error;
        ASSERT_TRUE(host.Setup(m_options, error)) << error;
        summary = host.Run();
    }

    testsupport::TempDir m_dir{"pfapp"};
    testsupport::FreshRuntime m_runtime;
    HostOptions m_options;
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

TEST_F(ApplicationRunTest, TheTitleShowsItsPictureWithItsMusicWhileItRuns)
{
    m_options.frames = 120; // two seconds of the four the title picture runs
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    const auto s = host.Run();
    EXPECT_EQ(s.screen, "LobbyScene (kind 4, hosting scene kind 3)");
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(pf::AudioRecorder::Get().CurrentMusic(), "intro.mp3");
    EXPECT_TRUE(pf::AudioRecorder::Get().MusicLoops());
    LobbyScene* title = Common::PeekLobbyScene();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetTitleImage(), nullptr);
    EXPECT_GT(title->GetTitleImage()->getOpacity(), 0);
}

TEST_F(ApplicationRunTest, TheTitleRunsOnTheSampleContentIntoTheOfflineBattleAndShutsDownInOrder)
{
    m_options.frames = 300;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    const auto s = host.Run();
    EXPECT_EQ(s.frames, 300);
    // The title picture runs four seconds, then the offline battle starts.
    EXPECT_EQ(s.screen, "GameScene (kind 7, hosting scene kind 5)");
    EXPECT_FALSE(s.endRequested);
    // Each screen change with the frame it came in, in words and by class.
    ASSERT_GE(s.screens.size(), 2u);
    EXPECT_EQ(s.screens.front(), "frame 0: title screen (LobbyScene)");
    EXPECT_EQ(s.screens.back().rfind("frame ", 0), 0u) << s.screens.back();
    EXPECT_NE(s.screens.back().find(": battle screen (GameScene)"), std::string::npos) << s.screens.back();
    const std::string text = HeadlessHost::Describe(s);
    EXPECT_NE(text.find(s.screens.back() + "\nscreen: GameScene"), std::string::npos) << text;
    // Every sample table loads: start-up writes no warning and no error.
    EXPECT_TRUE(s.logProblems.empty()) << s.logProblems.front();
    EXPECT_NE(HeadlessHost::Describe(s).find("log warnings and errors: 0\n"), std::string::npos);
    // Without developer settings the offline start is the shooting range, and its frames have run.
    EXPECT_EQ(s.battle, "map slot 12, mode 12, 148 map objects");
    EXPECT_NE(HeadlessHost::Describe(s).find("battle: map slot 12, mode 12, 148 map objects\n"),
              std::string::npos);
    EXPECT_GT(Cloud::GameData::GetGameTime(), 0.5f);
    EXPECT_FALSE(Cloud::GameData::GetIsReleaseGame());

    m_app.reset();               // the managers, the tables, the audio engine
    pf::Runtime::ResetForTest(); // then the screens
    EXPECT_TRUE(pf::Stage::Get().getStack().empty());
    // The battle left through its destructor, and took its window registry along.
    EXPECT_TRUE(Cloud::GameData::GetIsReleaseGame());
    EXPECT_EQ(GameScene::mediator, nullptr);
}

// Start-up goes on without its tables, as the game does, but the run has failed: each missing table
// is an error line naming it.
TEST_F(ApplicationRunTest, AMissingTableIsAnErrorLineAndStartUpGoesOn)
{
    const std::string res = m_dir.File("res");
    ASSERT_TRUE(m_dir.Write("res/tables/readme.txt", "no tables here"));
    m_options.resourcesDir = res;
    m_options.frames = 5;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    auto s = host.Run();
    EXPECT_EQ(s.screen, "LobbyScene (kind 4, hosting scene kind 3)");
    ASSERT_FALSE(s.logProblems.empty());
    EXPECT_TRUE(std::any_of(s.logProblems.begin(), s.logProblems.end(),
                            [](const std::string& line)
                            { return line == "[error] Reference: [Reference]missing table item.dat"; }));
    EXPECT_TRUE(std::any_of(
        s.logProblems.begin(), s.logProblems.end(),
        [](const std::string& line)
        { return line == "[error] LanguageRef: [LanguageRef]missing table language/language_en.dat"; }));
    // Each line names its priority in words.
    for (const std::string& line : s.logProblems)
        EXPECT_TRUE(line.rfind("[warn] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
    HeadlessHost::Finish(s);
    EXPECT_EQ(HeadlessHost::ExitStatus(s), 1);
}

// One process, two runs: the second host, set up without developer settings, reads none of the
// first one's, whose file is gone by then.
TEST_F(ApplicationRunTest, AHostWithoutDeveloperSettingsReadsNoneAnEarlierHostWasGiven)
{
    {
        testsupport::TempDir first{"pfdev"};
        ASSERT_TRUE(first.Write("dev.ini", "[Default]\nOfflineStartMap = 1\nOfflineStartMapMode = 1\n"));
        m_options.devConfigFile = first.File("dev.ini");
        m_options.frames = 300;
        HeadlessHost host;
        std::string error;
        ASSERT_TRUE(host.Setup(m_options, error)) << error;
        EXPECT_EQ(host.Run().battle.rfind("map slot 1, mode 1,", 0), 0u);
    }
    m_app.reset();
    pf::Runtime::ResetForTest();
    m_app = std::make_unique<GameApplication>();
    m_options.devConfigFile.clear();
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    const auto s = host.Run();
    EXPECT_TRUE(s.logProblems.empty()) << s.logProblems.front();
    EXPECT_EQ(s.battle, "map slot 12, mode 12, 148 map objects");
}

// A developer settings file is read as the game always read it, and the host names each line the game
// could not use: "banana" plays map slot 0.
TEST_F(ApplicationRunTest, TheDeveloperSettingsLinesTheGameCannotUseAreWarnings)
{
    HeadlessHost::Summary s;
    PlayWithDevConfig("[Default]\nOfflineStartMap = banana\nOfflineStartMapMode = 1\n"
                      "this is no setting\nOfflineStartColour = red\n",
                      s);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(s.battle.rfind("map slot 0, mode 1,", 0), 0u) << s.battle;
    const std::string head = "[warn] Host: developer settings '" + m_dir.File("dev.ini") + "' line ";
    std::vector<std::string> warned;
    for (const std::string& line : s.logProblems)
        if (line.rfind("[warn] Host: ", 0) == 0)
            warned.push_back(line);
    EXPECT_EQ(warned,
              (std::vector<std::string>{
                  head + "2 \"OfflineStartMap = banana\": the value 'banana' is not a whole number; the "
                         "game reads 0",
                  head + "4 \"this is no setting\": not a setting (key = value), a [section] header or a ; "
                         "comment; skipped",
                  head + "5 \"OfflineStartColour = red\": unknown key 'OfflineStartColour'; the game reads "
                         "OfflineStartCharacter, OfflineStartMap, OfflineStartMapMode, SkipTitle, "
                         "FriendMatchTime_99Min, VersionServerIP",
              }));
    // Warnings only: the run did what it was asked.
    HeadlessHost::Finish(s);
    EXPECT_EQ(s.logErrors, 0u);
    EXPECT_EQ(HeadlessHost::ExitStatus(s), 0);
}

// A settings file means what it shows: one saved with a byte-order mark plays its match without a
// word, and a number the game cannot keep plays what the warning says the game reads.
TEST_F(ApplicationRunTest, TheDeveloperSettingsPlayWhatTheFileShows)
{
    const std::string head = "[warn] Host: developer settings '" + m_dir.File("dev.ini") + "' line ";
    const struct
    {
        const char* label;
        std::string text;
        std::string battle; // the start of the summary's battle line
        std::vector<std::string> warnings;
    } cases[] = {
        {"saved with a byte-order mark",
         "\xEF\xBB\xBF[Default]\r\nOfflineStartMap = 1\r\nOfflineStartMapMode = 1\r\n",
         "map slot 1, mode 1,",
         {}},
        {"numbers outside a byte",
         "[Default]\nOfflineStartMap = 257\nOfflineStartMapMode = 99999999999\n",
         "map slot 1, mode 0,",
         {head + "2 \"OfflineStartMap = 257\": the value '257' is outside 0 to 255; the game reads 1",
          head + "3 \"OfflineStartMapMode = 99999999999\": the value '99999999999' is outside 0 to 255; the "
                 "game reads 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        m_app.reset();
        pf::Runtime::ResetForTest();
        m_app = std::make_unique<GameApplication>();
        HeadlessHost::Summary s;
        PlayWithDevConfig(c.text, s);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(s.battle.rfind(c.battle, 0), 0u) << s.battle;
        EXPECT_EQ(s.logProblems, c.warnings);
    }
}

#if SARNTORMO_HOST_PICTURES

// Reads a picture back and finds the disconnect popup where the scene tree puts it.
TEST_F(ApplicationRunTest, APictureShowsThePopupWhereTheTreePutsIt)
{
    m_options.frames = 3;
    m_options.snapshots = {{2, m_dir.File("popup.png")}};
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    pf::Stage::Get().runFrame(0.0f);
    LobbyScene* title = Common::GetLobbyScene();
    ASSERT_NE(title, nullptr);
    title->ShowDisconnectPopup(nullptr, DISCONNECT_POPUP_NORMAL, [] {});
    auto* frame = Korvanta::Util::Gfx::GetChildByTagRecursively<pf::NineSliceImage>(
        title, CommonScene::kTagDisconnectPopup);
    ASSERT_NE(frame, nullptr);
    const auto s = host.Run();
    ASSERT_EQ(s.pictures.size(), 1u) << (s.pictureErrors.empty() ? "" : s.pictureErrors.front());

    const pf::Float2 lo = frame->convertToWorldSpace(pf::Float2(0, 0));
    const pf::Float2 hi =
        frame->convertToWorldSpace(pf::Float2(frame->getContentSize().width, frame->getContentSize().height));
    ASSERT_GT(hi.x - lo.x, 20.0f);
    ASSERT_GT(hi.y - lo.y, 20.0f);

    cairo_surface_t* png = cairo_image_surface_create_from_png(s.pictures[0].c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    auto brightness = [png](float x, float y)
    {
        const int px = std::clamp(static_cast<int>(x), 0, headless::Snapshot::kWidth - 1);
        const int py = std::clamp(headless::Snapshot::kHeight - 1 - static_cast<int>(y), 0,
                                  headless::Snapshot::kHeight - 1);
        const unsigned char* p =
            cairo_image_surface_get_data(png) + py * cairo_image_surface_get_stride(png) + px * 4;
        return p[0] + p[1] + p[2];
    };
    // Just inside each corner of the popup's picture is brighter than just outside it.
    const float in = 4.0f, out = 4.0f;
    EXPECT_GT(brightness(lo.x + in, lo.y + in), brightness(lo.x - out, lo.y - out));
    EXPECT_GT(brightness(hi.x - in, lo.y + in), brightness(hi.x + out, lo.y - out));
    EXPECT_GT(brightness(lo.x + in, hi.y - in), brightness(lo.x - out, hi.y + out));
    EXPECT_GT(brightness(hi.x - in, hi.y - in), brightness(hi.x + out, hi.y + out));
    cairo_surface_destroy(png);
}

#endif

} // namespace
