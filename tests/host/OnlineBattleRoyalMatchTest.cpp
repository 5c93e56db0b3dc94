// An online battle-royale match played by the host: the login road and the town, the game-mode
// window's battle-royale button, the join answered with a second server's address, the login on that
// connection, the match on the tile-built map, the drop area picked on the area map by touch, the
// drops, rivals going out, the local player put out and the result screen. What the player sees is
// read from the host's summary and from the frame's drawing, what the client sends from the servers'
// side.
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Network/SystemPacketReceive.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalGameOut.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "pf/Draw.h"
#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/TempDir.h"
#include "support/TestBattleRoyalServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestBattleRoyalServer;
using Bytes = std::vector<std::uint8_t>;

// Null when the stage runs nothing or runs a scene that is not a FrameworkScene, since the cast
// then fails; callers compare the result or test it before use.
CommonScene* RunningLayer()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? host->GetLayer() : nullptr;
}

// The battle registered in MapData counts only while it is also the layer on the stage, so a step
// can't act on a battle that is registered but not running.
GameScene* RunningBattle()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    return battle != nullptr && RunningLayer() == battle ? battle : nullptr;
}

// Null until the battle runs and both its HUD and the map exist. The battle step waits for that
// before it keeps the pointer.
UIBattleRoyalMiniMap* AreaMap()
{
    GameScene* battle = RunningBattle();
    const UIBRHUD* hud = battle != nullptr ? battle->GetUIBRHUD() : nullptr;
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

UIBattleRoyalUserCount* Counter()
{
    GameScene* battle = RunningBattle();
    const UIBRHUD* hud = battle != nullptr ? battle->GetUIBRHUD() : nullptr;
    return hud != nullptr ? hud->GetUserCount() : nullptr;
}

// Walks from the node up to its root, because a node whose own flag is set is still hidden by one
// hidden ancestor. It reads only the visible flags: opacity and actual drawing are checked
// separately through getOpacity and DrewNode.
bool Shown(const pf::SceneNode* node)
{
    if (node == nullptr)
        return false;
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// A finger down and up at the point, through the touch router.
void TapAt(const pf::Float2& at)
{
    pf::EventRouter& router = pf::EventRouter::Get();
    // Both phases carry touch id 0 and the same point, so they read as one finger that did not
    // move. No frame runs between them.
    router.handleTouches(pf::TouchPhase::Began, {pf::EventRouter::TouchPoint{0, at}});
    router.handleTouches(pf::TouchPhase::Ended, {pf::EventRouter::TouchPoint{0, at}});
}

// A finger down and up at the middle of the node.
void Tap(const pf::SceneNode* node)
{
    // A fatal assertion here leaves only this function, not the test; the frame hook sees the
    // failure through HasFatalFailure and ends the run.
    ASSERT_NE(node, nullptr);
    const pf::Extent2& size = node->getContentSize();
    // The middle is taken in the node's own space and then converted, so the node's place under
    // its parents is accounted for: a node of 80 by 40 is touched at its local (40, 20).
    TapAt(node->convertToWorldSpace(pf::Float2{size.width * 0.5f, size.height * 0.5f}));
}

// Goes by the draw log of the last frame, so it proves more than Shown does: a node can have all
// its visible flags set and still not have been drawn.
bool DrewNode(const pf::SceneNode* node)
{
    return node != nullptr && pf::DrawPass::Get().log().LastFrame().drew(node);
}

bool Within(const pf::SceneNode* node, const pf::SceneNode* ancestor)
{
    // The walk starts at the node itself, so a node lies within itself. A null node, or a null
    // ancestor, gives false.
    for (; node != nullptr; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// The texts drawn in the last frame under the node.
std::vector<std::string> DrawnTexts(const pf::SceneNode* under)
{
    std::vector<std::string> texts;
    for (const pf::DrawItem& item : pf::DrawPass::Get().log().LastFrame().items)
        if (!item.text.empty() && Within(item.node, under))
            texts.push_back(item.text);
    return texts;
}

std::string LabelText(const pf::Label* label)
{
    // A missing label becomes a text that no expected value equals, so the comparison fails with a
    // readable message instead of reading through null.
    return label != nullptr ? label->getString() : std::string("<no label>");
}

// One step of the scripted match. The frame hook asks due once a frame until it holds, runs act
// once in that same call and moves on to the next step; the name is used to report where a run
// stopped.
struct Stage
{
    std::string name;
    std::function<bool()> due;
    std::function<void()> act;
};

// Builds the 14 bytes the client is expected to send: the opcode, the area and three 4-byte floats
// for x, y and z.
Bytes MoveField(std::uint8_t area, const pf::Float3& at)
{
    Bytes b{TestBattleRoyalServer::kOpMoveField, area};
    for (const float f : {at.x, at.y, at.z})
    {
        std::uint8_t raw[4];
        // Copies the float's bits in the host's byte order, so the comparison with a received
        // message is exact, with no tolerance.
        std::memcpy(raw, &f, 4);
        b.insert(b.end(), raw, raw + 4);
    }
    return b;
}

// A move-field message for the area whose point is one of the area's respawn points (the client picks
// one at random).
bool IsRespawnMessage(const Bytes& message, std::uint8_t area)
{
    const auto& lists = *Cloud::MapData::GetBattleRoyalRespawnPositions();
    const auto found = lists.find(area);
    // An area without an entry has no valid point, so no message can match it.
    if (found == lists.end())
        return false;
    for (const pf::Float3& point : found->second)
        if (message == MoveField(area, point))
            return true;
    return false;
}

// The map slot the server plays, the number of its drop areas and of the models its sample rows place.
struct RoyalMap
{
    std::uint8_t slot;
    unsigned char areas;
    std::uint64_t objects;
};

// The whole match runs once for each RoyalMap. The fixture owns the server and the application,
// while each test body owns its host, which is therefore gone before TearDown destroys the
// application.
class OnlineBattleRoyalMatchTest : public ::testing::TestWithParam<RoyalMap>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        // The ini file names only the host; the port comes from here, as the server's port is
        // known only once it listens.
        SystemPacketReceive::SetVersionPortForTest(m_server.VersionPort());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        // Members are destroyed only after TearDown returns, so the application is released by
        // hand here, before the runtime it runs on is reset.
        m_app.reset();
        DevConfig::SetDevConfigFilePath("");
        // The settings are static and would otherwise carry over into the next test of the
        // process.
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }
    HostOptions Options() const
    {
        // The 6000 frames are an upper limit for a step that never comes due; a good run is ended
        // earlier by the frame hook.
        const std::vector<std::string> args = {"--online",
                                               "--dev-config",
                                               m_dir.File("dev.ini"),
                                               "--writable-dir",
                                               m_dir.File("w"),
                                               "--input",
                                               std::string(BuildSettings::kBuildResourcesDir) +
                                                   "/input/online-battle-royale.txt",
                                               "--pref",
                                               "NewTTR=false",
                                               "--frames",
                                               "6000",
                                               "--seed",
                                               "7"};
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }
    // True once the client sent this on the battle-royale connection.
    bool Sent(const Bytes& message) const
    {
        const auto bodies = m_server.RoyalBodies();
        return std::find(bodies.begin(), bodies.end(), message) != bodies.end();
    }
    // Keeps the order of the server's record, so front is the first match and back the latest.
    // Empty bodies are skipped because they have no first byte to read.
    std::vector<Bytes> SentWith(std::uint8_t opcode) const
    {
        std::vector<Bytes> out;
        for (const Bytes& b : m_server.RoyalBodies())
            if (!b.empty() && b[0] == opcode)
                out.push_back(b);
        return out;
    }
    // Returns the path even when snapshots are not available and nothing was written, so callers
    // must ask Available before they open the file.
    std::string Picture(const std::string& name)
    {
        const std::string file = m_dir.File(name);
        std::string error;
        if (headless::Snapshot::Available())
        {
            EXPECT_TRUE(headless::Snapshot::Write(pf::DrawPass::Get().log().LastFrame(), file, error))
                << error;
        }
        return file;
    }

    testsupport::TempDir m_dir{"pfroyal"};
    testsupport::FreshRuntime m_runtime;
    // The parameter is already set when the fixture is constructed, so it can choose the server's
    // map slot here.
    TestBattleRoyalServer m_server{GetParam().slot};
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
};

TEST_P(OnlineBattleRoyalMatchTest, APlayerDropsSeesRivalsGoOutIsPutOutAndSeesTheResult)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);

    // Must be an area that both maps have, 9 areas on one and 15 on the other. The expected line
    // "drop area 3" below depends on it too.
    constexpr std::uint8_t kArea = 3;
    // Set by the battle step and used unchecked by the later ones, which is sound because steps
    // run strictly in order.
    UIBattleRoyalMiniMap* map = nullptr;
    std::vector<std::string> pictures;
    const std::vector<Stage> stages = {
        // The script's taps open the game-mode window and press its battle-royale button.
        {"town",
         [this]
         {
             // The running layer is tested for null first: with no layer and no town scene the two
             // pointers would compare equal and the step would come due too early.
             return m_server.SentTownEntry() && RunningLayer() != nullptr &&
                    RunningLayer() == Cloud::MapData::GetTownScene() && TownScene::mediator != nullptr &&
                    TownScene::mediator->IsDisplayed(UITag::Town::UIPopupSelectGameMode);
         },
         [] {}},
        // The join goes to the game server with the hero and the solo stage; its answer names the
        // second server, where the client logs in and is answered.
        {"join", [this] { return !m_server.JoinRequest().empty(); },
         [this]
         {
             EXPECT_EQ(m_server.JoinRequest(),
                       (Bytes{TestBattleRoyalServer::kOpJoin, testsupport::TestLoginRoad::kSelectedHero,
                              TestBattleRoyalServer::kStage}));
         }},
        {"logged in",
         [this] { return m_server.SentLoginResult() && Cloud::NetData::GetSelectedNetTag() == 5; },
         [this] { EXPECT_TRUE(m_server.StartMatch()); }},
        {"battle",
         [] { return RunningBattle() != nullptr && Manager::User()->Size() == 4 && AreaMap() != nullptr; },
         [&]
         {
             EXPECT_EQ(Cloud::MapData::GetMode(), TestBattleRoyalServer::kMode);
             EXPECT_EQ(Cloud::MapData::GetMapType(), m_server.Map());
             EXPECT_EQ(Cloud::MapData::GetMapObjects(m_server.Map())->GetCount(), GetParam().objects);
             // Slots below 9 have one more entry, the waiting room as zone 0: slot 6 gives 15 + 1
             // = 16, slot 9 gives just 9.
             EXPECT_EQ(Cloud::MapData::GetBattleRoyalAreas()->size(),
                       GetParam().areas + (GetParam().slot < 9 ? 1u : 0u));
             EXPECT_TRUE(Cloud::GameData::GetIsPlayingBattleRoyal());
             EXPECT_EQ(Cloud::GameData::GetBattleRoyalMaxUserCount(), TestBattleRoyalServer::kMaxUsers);
             map = AreaMap();
             // Play begins only after the checks above, so they see the match as it was loaded.
             EXPECT_TRUE(m_server.BeginPlay());
         }},
        // After the countdown the area map opens for the selection; a touch on a tile picks it.
        {"selection",
         [&] {
             // The map's state alone is not enough: the touch is aimed at the tile, so the map and
             // the tile must both be visible as well.
             return map->GetState() == BR_MINIMAP_SELECT_AREA && Shown(map) &&
                    Shown(map->GetAreaButton(kArea));
         },
         [&]
         {
             // Selectable areas count from 1, so 0 can stand for no choice.
             EXPECT_EQ(map->GetSelectAreaButton(), 0) << "nothing chosen before the touch";
             Tap(map->GetAreaButton(kArea));
         }},
        {"picked", [&] { return map->GetSelectAreaButton() == kArea && !SentWith(51).empty(); },
         [&]
         {
             // The choice goes out at once: the area and the touch's offset from the tile's middle.
             const Bytes choice = SentWith(51).front();
             // Fatal, because the next line indexes the message. Ten bytes are the opcode, the
             // area and eight more for the offset.
             ASSERT_EQ(choice.size(), 10u);
             EXPECT_EQ(choice[1], kArea);
             pictures.push_back(Picture("select.png"));
             // Starts at 1, so the waiting room's zone 0 is not looked for among the tiles.
             for (unsigned char area = 1; area <= GetParam().areas; ++area)
                 EXPECT_TRUE(DrewNode(map->GetAreaButton(area))) << int(area);
             const auto* ok = map->Get<pf::SceneNode>(UIBattleRoyalMiniMap::Key::OK_BUTTON);
             EXPECT_TRUE(Shown(ok));
             EXPECT_TRUE(DrewNode(ok));
             // This touch confirms the choice; the next step waits for the move-field message that
             // follows it.
             Tap(ok);
         }},
        {"confirmed", [&] { return !SentWith(TestBattleRoyalServer::kOpMoveField).empty(); },
         [&]
         {
             EXPECT_TRUE(IsRespawnMessage(SentWith(TestBattleRoyalServer::kOpMoveField).front(), kArea));
             EXPECT_TRUE(m_server.CallForDropAreas());
         }},
        // The server's call: the client answers with the chosen area again; then everyone drops.
        {"answered", [&] { return SentWith(TestBattleRoyalServer::kOpMoveField).size() == 2; },
         [&]
         {
             // The second message need not equal the first: the client picks a point at random
             // each time, so any respawn point of the area passes.
             EXPECT_TRUE(IsRespawnMessage(SentWith(TestBattleRoyalServer::kOpMoveField).back(), kArea));
             EXPECT_TRUE(m_server.Land(5201, 1, -100.0f, 20.0f, -100.0f));
             EXPECT_TRUE(m_server.Land(5202, 9, 100.0f, 20.0f, 100.0f));
             EXPECT_TRUE(m_server.Land(5203, 9, 100.0f, 20.0f, 100.0f));
             // The server lands the local player on a point from the client's own data for the
             // chosen area. The rivals use areas 1 and 9, which exist on both maps.
             const pf::Float3 at = RunningBattle()->GetBattleRoyalRespawnPos(kArea);
             EXPECT_TRUE(m_server.Land(TestBattleRoyalServer::kMe, kArea, at.x, at.y, at.z));
         }},
        {"dropped", [&] { return map->IsStarted(); },
         [&]
         {
             // Two of the four players go, so the counter has to come down to 2, which the next
             // step waits for.
             EXPECT_TRUE(m_server.Leave(5201));
             EXPECT_TRUE(m_server.Leave(5202));
         }},
        {"two out", [] { return Counter() != nullptr && LabelText(Counter()->GetCountLabel()) == "2"; },
         [&]
         {
             // Taken before the game-out is sent, so the picture shows the counter during play.
             pictures.push_back(Picture("alive.png"));
             EXPECT_TRUE(DrewNode(Counter()->GetCountLabel()));
             // The label's string was already checked; this looks for the same text among what was
             // really drawn under the counter.
             const auto texts = DrawnTexts(Counter());
             EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end());
             // With two players left, the one who goes out now takes rank 2, the rank expected on
             // both later screens.
             EXPECT_TRUE(m_server.GameOut(TestBattleRoyalServer::kMe, 2));
         }},
        {"out",
         []
         {
             return RunningBattle() != nullptr &&
                    RunningBattle()->getChildByTag(UIBattleRoyalGameOut::kRegistTag) != nullptr;
         },
         [this]
         {
             auto* out = dynamic_cast<UIBattleRoyalGameOut*>(
                 RunningBattle()->getChildByTag(UIBattleRoyalGameOut::kRegistTag));
             // The lookup by tag succeeded when the step came due, so null here means that a node
             // of another type carries the tag.
             ASSERT_NE(out, nullptr);
             EXPECT_EQ(LabelText(out->GetRankLabel()), "2");
             EXPECT_TRUE(m_server.Result(2, 1, 120, 30, 95000));
         }},
        // The result screen fades its content in after its pause; the rank shows then.
        {"result",
         []
         {
             auto* screen = RunningBattle() != nullptr
                                ? dynamic_cast<BattleRoyalGameEndUI*>(
                                      RunningBattle()->getChildByTag(BattleRoyalGameEndUI::kRegistTag))
                                : nullptr;
             const pf::SceneNode* content =
                 screen != nullptr ? screen->Element<pf::SceneNode>(BattleRoyalGameEndUI::kTagContent)
                                   : nullptr;
             // Full opacity marks the end of the fade. Requiring the rank to be drawn as well
             // keeps the picture from being taken too early.
             return content != nullptr && content->getOpacity() == 255 &&
                    DrewNode(screen->Element<pf::SceneNode>(BattleRoyalGameEndUI::kTagRank));
         },
         [&]
         {
             auto* screen = dynamic_cast<BattleRoyalGameEndUI*>(
                 RunningBattle()->getChildByTag(BattleRoyalGameEndUI::kRegistTag));
             pictures.push_back(Picture("result.png"));
             EXPECT_EQ(LabelText(screen->Element<pf::Label>(BattleRoyalGameEndUI::kTagRank)), "2");
             const auto texts = DrawnTexts(screen);
             EXPECT_NE(std::find(texts.begin(), texts.end(), "2"), texts.end()) << "the rank drawn";
         }},
    };

    std::size_t at = 0;
    long long lastFrame = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            lastFrame = frame;
            // The server is pumped before the step is checked, so due sees the traffic handled in
            // this frame.
            m_server.Pump();
            // At most one step runs in a frame, so what a step does has at least one frame to take
            // effect before the next is checked.
            if (at < stages.size() && stages[at].due())
            {
                stages[at].act();
                // The index advances even when act failed fatally, so the report after the run
                // then names the step after the failing one.
                ++at;
            }
            // Returning false ends the run, either after the last step or on a fatal failure,
            // which by itself would only leave the lambda.
            return at < stages.size() && !::testing::Test::HasFatalFailure();
        });
    const auto s = host.Run();
    ASSERT_EQ(at, stages.size()) << "stopped before " << (at < stages.size() ? stages[at].name : "")
                                 << " at frame " << lastFrame << "\n"
                                 << HeadlessHost::Describe(s);
    // The host's lines follow the drop, the count, the game-out and the result, in order.
    const std::vector<std::string> expected = {"load: map slot " + std::to_string(m_server.Map()) +
                                                   ", mode 6",
                                               "alive: 4",
                                               "drop area 3",
                                               "alive: 2",
                                               "out: rank 2 / 4",
                                               "battle royale result: rank 2 / 4"};
    auto line = s.match.begin();
    for (const std::string& want : expected)
    {
        line = std::find_if(line, s.match.end(),
                            [&want](const std::string& l) {
                                // Only the end of a line is compared, whatever precedes it. The
                                // length is tested first because the subtraction is unsigned: for
                                // "alive: 2", 8 characters, a line of 20 is compared from position
                                // 12, while a shorter line would wrap around.
                                return l.size() >= want.size() &&
                                       l.compare(l.size() - want.size(), want.size(), want) == 0;
                            });
        ASSERT_NE(line, s.match.end()) << "missing or out of order: " << want;
        // Steps past the match, so the next text is sought only in later lines and one line can't
        // serve for two. That is what enforces the order.
        ++line;
    }
    // Without snapshots no file was written, and asking for its size would throw.
    if (headless::Snapshot::Available())
    {
        for (const std::string& file : pictures)
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
    }
}

// The first tile-built map, and the second one (map B, its waiting room as zone 0) on its first slot.
INSTANTIATE_TEST_SUITE_P(TileMaps, OnlineBattleRoyalMatchTest,
                         ::testing::Values(RoyalMap{9, 9, 611}, RoyalMap{6, 15, 1196}),
                         [](const ::testing::TestParamInfo<RoyalMap>& info)
                         { return "Slot" + std::to_string(info.param.slot); });

} // namespace
