// An online bomb match played by the host against a loopback game server: the login road, the town,
// the match start in the bomb stage, the hero and weapon picks, the bomb claim and the team chat by
// touch and typing, the face-off, three rounds with a planted bomb, the score and the match end. What
// the player sees is read from the overlay and from the frame's drawing, what the client sends from
// the server's side, byte for byte.
#include "HeadlessHost.h"
#include "HostOptions.h"
#include "Snapshot.h"

#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketReceive.h"
#include "Town/TownScene.h"
#include "UI/Game/UIBombMode.h"
#include "pf/Draw.h"
#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/TempDir.h"
#include "support/TestBombServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestBombServer;
using Bytes = std::vector<std::uint8_t>;

// The teammate whose hero pick and chat line the server is told to send; the overlay writes that
// chat line under the name Lumo.
constexpr std::uint32_t kMate = 4712;

// Null while nothing runs or the running scene is not a FrameworkScene, since a dynamic_cast of a
// null pointer is null as well. The first stage asks this frame after frame before the town
// exists.
CommonScene* RunningLayer()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? host->GetLayer() : nullptr;
}

// The game scene known to MapData counts only when it is also the layer on the stage, so a battle
// that is created but not yet running, or no longer running, gives null.
GameScene* RunningBattle()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    return battle != nullptr && RunningLayer() == battle ? battle : nullptr;
}

// Null until the battle runs. Named passes that null on, but HeroButton and WeaponButton use the
// result directly, so call those two only after the "ready" stage has found the overlay.
UIBombMode* Overlay()
{
    GameScene* battle = RunningBattle();
    return battle != nullptr ? battle->GetUIBombMode() : nullptr;
}

// Shown on the screen: the node and every node above it visible.
bool Shown(const pf::SceneNode* node)
{
    // A missing node counts as not shown, so a lookup that may fail can be handed straight in.
    if (node == nullptr)
        return false;
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// The name is checked before Get, so an unknown name gives null here just as a missing overlay
// does.
pf::SceneNode* Named(const char* name)
{
    UIBombMode* overlay = Overlay();
    return overlay != nullptr && overlay->IsRegistered(name) ? overlay->Get<pf::SceneNode>(name) : nullptr;
}

// A missing node or one of another type gives the placeholder text, so a comparison fails with
// something readable in its message instead of a crash.
std::string LabelText(const pf::SceneNode* node)
{
    const auto* label = dynamic_cast<const pf::Label*>(node);
    return label != nullptr ? label->getString() : std::string("<no label>");
}

// A finger down and up at the middle of the node, through the touch router.
void Tap(const pf::SceneNode* node)
{
    // The assertion leaves only this function, not the stage that called it. The frame hook sees
    // the fatal failure and ends the run after that stage's action.
    ASSERT_NE(node, nullptr);
    const pf::Extent2& size = node->getContentSize();
    // The middle is worked out in the node's own space and then converted, so the touch follows
    // wherever the parents put the node. A node of 100 by 40 is touched at its local point (50,
    // 20).
    const pf::Float2 at = node->convertToWorldSpace(pf::Float2{size.width * 0.5f, size.height * 0.5f});
    pf::EventRouter& router = pf::EventRouter::Get();
    // Both phases carry touch 0 at the same point, so the release belongs to this press and no
    // drag lies between them.
    router.handleTouches(pf::TouchPhase::Began, {pf::EventRouter::TouchPoint{0, at}});
    router.handleTouches(pf::TouchPhase::Ended, {pf::EventRouter::TouchPoint{0, at}});
}

// Searches the overlay's pairs of hero number and button; null when the number has no button,
// which Tap reports as a fatal failure.
pf::Button* HeroButton(unsigned char hero)
{
    for (const auto& [number, button] : Overlay()->GetHeroButtons())
        if (number == hero)
            return button;
    return nullptr;
}

// The button sits as a child of a list cell and carries the item number as its tag. The number
// only means something within the tab now shown: item 2 is a primary under the first tab and a
// grenade under the third, so choose the tab before asking.
pf::Button* WeaponButton(int item)
{
    pf::ListView* list = Overlay()->GetWeaponListView();
    for (pf::SceneNode* cell : list->getItems())
        for (pf::SceneNode* child : cell->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child); button != nullptr && child->getTag() == item)
                return button;
    return nullptr;
}

// The node counts as within itself. A null ancestor never matches, because the loop ends before it
// would compare a null node.
bool Within(const pf::SceneNode* node, const pf::SceneNode* ancestor)
{
    for (; node != nullptr; node = node->getParent())
        if (node == ancestor)
            return true;
    return false;
}

// The overlay's items drawn in the last frame whose text contains the words.
std::size_t Drawn(const std::string& words)
{
    // Counts draw items, not nodes, and leaves out the same words drawn outside the overlay. A
    // name shown in a member row and again in a chat line therefore counts as two.
    std::size_t n = 0;
    for (const pf::DrawItem& item : pf::DrawPass::Get().log().LastFrame().items)
        if (Within(item.node, Overlay()) && item.text.find(words) != std::string::npos)
            ++n;
    return n;
}

// Won rounds the score image shows: 0, 1, or 2 for two and more.
int Score(const pf::ImageNode* image)
{
    // The figures lie side by side in one texture, 40 apart from x = 540, so the part cut out
    // tells the score: x = 580 gives (580 - 540) / 40 = 1, and x = 620 gives 2.
    return static_cast<int>((image->getTextureRect().origin.x - 540.0f) / 40.0f);
}

// The round number the result band shows.
int BandRound(const pf::ColorLayer* band)
{
    const auto* number = dynamic_cast<const pf::ImageNode*>(band->getChildByTag(UIBombMode::kTagResultRound));
    // Round 1 starts at x = 180 and each further round 60 to the right, hence the added one: x =
    // 300 gives 120 / 60 + 1 = 3.
    return static_cast<int>((number->getTextureRect().origin.x - 180.0f) / 60.0f) + 1;
}

pf::Rect2 DrawnBox(const pf::SceneNode* node)
{
    for (const pf::DrawItem& item : pf::DrawPass::Get().log().LastFrame().items)
        if (item.node == node)
            return item.box;
    // A node that was not drawn gets a huge box, so a check that it is smaller than some size
    // fails instead of passing on an empty box.
    return pf::Rect2(0, 0, 1e9f, 1e9f);
}

// Asks the frame's draw log, where Shown asks only the visibility flags; a node may be visible and
// still not have been drawn.
bool DrewNode(const pf::SceneNode* node)
{
    return node != nullptr && pf::DrawPass::Get().log().LastFrame().drew(node);
}

// The chat message as the client sends it: three leading bytes, then a text field of fixed length
// padded with zeros. "hello team" fills 10 of the 61 bytes and 51 zeros follow, 64 bytes in all; a
// longer text would be cut at 61.
Bytes Chat(const std::string& text)
{
    Bytes b{246, 9, 0};
    b.insert(b.end(), text.begin(), text.end());
    b.resize(3 + 61, 0);
    return b;
}

// One step of the match: when the condition holds after a frame, the action runs (checks, touches,
// the server's next messages) and the next step waits.
struct Stage
{
    // Printed when the run ends before this stage was reached, to tell where the match got stuck.
    std::string name;
    // Asked once a frame until it holds, and only after all earlier stages have acted, so it may
    // rely on what they set up.
    std::function<bool()> due;
    // Runs once, in the same frame in which the condition first held.
    std::function<void()> act;
};

// Holds the game server, the application and the log of what the client sent. A stage's condition
// calls Sent, which fetches new messages into the log, and its action then calls
// ExpectSentSinceLastLook, which checks them and moves the mark. The second does not fetch by
// itself, so it has to follow the first.
class OnlineBombMatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        ASSERT_TRUE(m_server.IsListening());
        // The file gives the client only the address; the port comes from the test server, which
        // must be listening by then.
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nVersionServerIP = 127.0.0.1\n"));
        SystemPacketReceive::SetVersionPortForTest(m_server.VersionPort());
    }
    void TearDown() override
    {
        SystemPacketReceive::SetVersionPortForTest(0);
        // The application goes first, while the runtime is still there. Left to the fixture's
        // destructor it would outlive TearDown and so the runtime's reset below.
        m_app.reset();
        // These settings are static and would otherwise carry over into the next test of the same
        // process.
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }
    HostOptions Options() const
    {
        // The options pass through the host's own command-line parser. The input script covers the
        // login; from the town on, the stages of the test drive the client.
        const std::vector<std::string> args = {"--online",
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
                                               "20000",
                                               "--seed",
                                               "7"};
        HostOptions options;
        // A parse error is only an EXPECT here, because a fatal assertion returns without a value
        // and cannot stand in a function that returns one.
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        return options;
    }
    // The client's bomb messages since the last look are kept; true once this one came.
    bool Sent(const Bytes& message)
    {
        // Messages are moved from the server into the log, so a condition that does not hold yet
        // loses nothing: they stay there for the next frame's look.
        for (Bytes& body : m_server.TakeBombMessages())
            m_sent.push_back(std::move(body));
        // The search starts at the mark, not at the beginning. The {246, 1} of the first match
        // lies before it by the time the last stage waits for the same bytes, so only a new one
        // satisfies that stage.
        return std::find(m_sent.begin() + static_cast<std::ptrdiff_t>(m_seen), m_sent.end(), message) !=
               m_sent.end();
    }
    // What the client sent since the last look is exactly this, in order; then it has been looked at.
    void ExpectSentSinceLastLook(const std::vector<Bytes>& expected)
    {
        // The whole rest of the log is compared, so a message sent twice, an extra one or a
        // swapped pair fails even though Sent found what it looked for.
        EXPECT_EQ(std::vector<Bytes>(m_sent.begin() + static_cast<std::ptrdiff_t>(m_seen), m_sent.end()),
                  expected);
        // The mark moves even after a mismatch, so one wrong message is not reported again by each
        // later stage.
        m_seen = m_sent.size();
    }
    // Gives the path back whether or not a picture could be written; whoever reads the file must
    // ask Snapshot::Available() too.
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

    testsupport::TempDir m_dir{"pfbomb"};
    // Members are built in the order they are declared, so the runtime is fresh before the
    // application further down is created.
    testsupport::FreshRuntime m_runtime;
    TestBombServer m_server;
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
    // All bomb messages fetched so far, in the order they came; nothing is removed.
    std::vector<Bytes> m_sent;
    // How many messages at the front of m_sent were already checked; the rest is what Sent
    // searches.
    std::size_t m_seen = 0;
};

// Assumes the bomb mode exists, so use it only from the "ready" stage on.
const Mode::Bomb& Bomb()
{
    return *Mode::Mgr::GetBomb();
}

// Looks in both teams because the sides change between rounds: the local player is in team 0 in
// round 1 and in team 1 in round 2.
const Mode::ClientData* Member(std::uint32_t seq)
{
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    const Mode::ClientData* member = bomb->FindMemberData(0, seq);
    return member != nullptr ? member : bomb->FindMemberData(1, seq);
}

// An unknown member gives -1, so a condition waiting for a hero number just stays false until the
// member is there.
int Hero(std::uint32_t seq)
{
    const Mode::ClientData* member = Member(seq);
    return member != nullptr ? member->m_btHero : -1;
}

// Unlike Hero, this and Grenade need the local player to be in a team already.
int Primary()
{
    return Member(TestBombServer::kMe)->m_btPrimary;
}

int Grenade()
{
    return Member(TestBombServer::kMe)->m_btGrenade;
}

// The match is a list of stages walked by the frame hook. Each waits for what the server or the
// client did last, checks it and sets off the next thing, so no stage depends on a frame number.
// After the run the host's own lines are compared with the rounds played.
TEST_F(OnlineBombMatchTest, APlayerPicksFightsThreeRoundsAndSeesTheMatchEnd)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);

    // Set in the "ready" stage and captured by reference, so the later stages see it although the
    // lambdas are made while it is still null.
    UIBombMode* overlay = nullptr;
    // Looks the layer up anew at each call; when it is missing, the null makes Shown answer false.
    const auto prepare = [](int tag)
    {
        pf::SceneNode* layer = Named("PrepareLayer");
        return layer != nullptr ? layer->getChildByTag(tag) : nullptr;
    };
    // Step numbers repeat in each round, so the round is compared too: step 6 of round 1 must not
    // pass for step 6 of round 2.
    const auto step = [](unsigned char round, unsigned char step)
    { return Bomb().m_btRound == round && Bomb().m_btStep == step; };
    std::string pickPicture, roundPicture;

    const std::vector<Stage> stages = {
        {"town",
         [this]
         {
             // The null check is needed because a missing layer would equal a town scene that does
             // not exist yet, and the stage would start the match too early.
             return m_server.SentTownEntry() && RunningLayer() != nullptr &&
                    RunningLayer() == Cloud::MapData::GetTownScene();
         },
         [this] { EXPECT_TRUE(m_server.StartMatch()); }},
        // The battle shows the waiting screen and says it is ready.
        {"ready",
         [this] {
             return Overlay() != nullptr && Sent({246, 1});
         },
         [&]
         {
             ExpectSentSinceLastLook({{246, 1}});
             overlay = Overlay();
             EXPECT_EQ(Cloud::MapData::GetMode(), TestBombServer::kMode);
             EXPECT_EQ(Cloud::MapData::GetMapType(), TestBombServer::kMap);
             EXPECT_TRUE(overlay->IsDisplayed());
             EXPECT_TRUE(Shown(Named("PrepareLayer")));
             EXPECT_FALSE(Shown(Named("MembersLayer")));
             EXPECT_TRUE(Shown(Named("MessageLayer")));
             EXPECT_EQ(Bomb().m_btMyRow, 0);
             // Opens the hero pick with 20 seconds; the next stage finds the same number on the
             // timer label.
             m_server.Step(1, 20);
         }},
        // The hero pick: the list, the guide, the rows; a touch on hero 5 asks for it.
        {"hero pick", [&] { return step(1, 1); },
         [&]
         {
             EXPECT_TRUE(Shown(prepare(UIBombMode::kTagHeroList)));
             EXPECT_FALSE(Shown(prepare(UIBombMode::kTagWeaponStrip)));
             EXPECT_TRUE(Shown(prepare(UIBombMode::kTagGuideHero)));
             EXPECT_TRUE(Shown(Named("MembersLayer")));
             EXPECT_EQ(LabelText(Named("TimerLabel")), "20");
             EXPECT_EQ(LabelText(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowName)), "Tester");
             EXPECT_EQ(LabelText(overlay->GetMemberRow(1)->getChildByTag(UIBombMode::kTagRowClan)),
                       "[Drips]");
             EXPECT_TRUE(Shown(overlay->GetBombButton())) << "the attacking side may claim the bomb";
             Tap(HeroButton(5));
         }},
        {"hero sent",
         [this] {
             // The last byte is the number of the hero touched.
             return Sent({246, 2, 0, 5});
         },
         [this]
         {
             ExpectSentSinceLastLook({{246, 2, 0, 5}});
             // The mate picks a different hero, so the next stage can tell the player's own taken
             // hero from one taken by somebody else.
             m_server.Pick(kMate, 7);
         }},
        // The server's answers mark both picks; the player types a line and claims the bomb.
        {"heroes taken", [] { return Hero(TestBombServer::kMe) == 5 && Hero(kMate) == 7; },
         [&]
         {
             EXPECT_TRUE(Shown(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowPortrait)));
             EXPECT_FALSE(HeroButton(5)->isEnabled());
             EXPECT_TRUE(HeroButton(5)->getChildByTag(UIBombMode::kTagTakenMark)->isVisible());
             EXPECT_FALSE(HeroButton(7)->isEnabled()) << "taken by a mate";
             // The counterpart to the two checks above: a hero nobody took must stay open to
             // touches.
             EXPECT_TRUE(HeroButton(3)->isEnabled());
             Tap(Named("ChatButton"));
             pf::TextInput* box = overlay->GetChatInput();
             EXPECT_TRUE(Shown(box)) << "the button opens the input";
             box->keyboardTyped("hello team");
             box->keyboardReturn();
             m_server.Chat(kMate, "go B");
         }},
        {"chat sent", [&] { return Sent(Chat("hello team")) && overlay->GetChatLines().size() == 2; },
         [&]
         {
             ExpectSentSinceLastLook({Chat("hello team")});
             EXPECT_EQ(overlay->GetChatLines(),
                       (std::vector<std::string>{"Tester : hello team", "Lumo : go B"}));
             EXPECT_FALSE(Shown(overlay->GetChatInput()));
             Tap(overlay->GetBombButton());
         }},
        {"bomb claimed",
         [this] {
             // The message alone is not enough: the claim counts once the mode's state names the
             // player as the bomb's owner.
             return Sent({246, 7, 0}) && Bomb().m_uBombOwner == TestBombServer::kMe;
         },
         [&]
         {
             ExpectSentSinceLastLook({{246, 7, 0}});
             EXPECT_TRUE(Shown(overlay->GetBombButton()->getChildByTag(UIBombMode::kTagClaimedMark)));
             EXPECT_EQ(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowBomb)->getOpacity(), 255);
             // The picture and the drawing checks below all read the same last frame, so a failed
             // check can be compared with the picture.
             pickPicture = Picture("pick.png");
             EXPECT_TRUE(DrewNode(Named("MapImage")));
             EXPECT_TRUE(DrewNode(Named("TimerLabel")));
             EXPECT_TRUE(DrewNode(HeroButton(5)));
             EXPECT_TRUE(DrewNode(overlay->GetMemberRow(2)));
             EXPECT_TRUE(DrewNode(overlay->GetBombButton()));
             EXPECT_EQ(Drawn("Tester : hello team"), 1u);
             EXPECT_EQ(Drawn("Lumo"), 2u) << "the row and the chat line";
             m_server.Step(2, 15);
         }},
        // The weapon pick: a second primary from the first tab, a second grenade from the third.
        {"weapon pick", [&] { return step(1, 2) && WeaponButton(2) != nullptr; },
         [&]
         {
             EXPECT_FALSE(Shown(prepare(UIBombMode::kTagHeroList)));
             EXPECT_TRUE(Shown(prepare(UIBombMode::kTagWeaponStrip)));
             EXPECT_TRUE(Shown(prepare(UIBombMode::kTagGuideWeapon)));
             EXPECT_EQ(LabelText(Named("TimerLabel")), "15");
             // Touching this one would change nothing, so the test takes item 2 to get a message.
             EXPECT_FALSE(WeaponButton(1)->isEnabled()) << "the current primary";
             Tap(WeaponButton(2));
             Tap(overlay->GetWeaponTabs().at(2));
             EXPECT_EQ(overlay->GetCurrentWeaponSlot(), 2);
             // Searched again after the change of tab: the same number now finds the grenade, not
             // the primary touched before.
             Tap(WeaponButton(2));
         }},
        {"weapons sent",
         [this] {
             // Both messages end in the item touched, 2, and differ in one byte: 0 for the choice
             // from the first tab, 5 for the one from the third. The grenade was touched last, so
             // once its answer has arrived the primary can be checked as well.
             return Sent({246, 3, 0, 5, 0, 0, 0, 0, 2}) && Sent({246, 3, 0, 5, 5, 0, 0, 0, 2}) &&
                    Grenade() == 2;
         },
         [this]
         {
             ExpectSentSinceLastLook({{246, 3, 0, 5, 0, 0, 0, 0, 2}, {246, 3, 0, 5, 5, 0, 0, 0, 2}});
             EXPECT_EQ(Primary(), 2);
             // The other team must be known before the face-off opens, as its rows are checked in
             // the next stage.
             m_server.OtherTeam();
             m_server.Step(3, 5);
         }},
        // The face-off: three rows a column, the local team on the left.
        {"face-off", [&] { return step(1, 3); },
         [&]
         {
             EXPECT_TRUE(Shown(prepare(UIBombMode::kTagFaceOff)));
             // Each team has three members here, so rows 0 to 2 must show and the rows after them
             // must stay hidden.
             for (int team = 0; team < 2; ++team)
                 for (int row = 0; row < UIBombMode::kRows; ++row)
                     EXPECT_EQ(Shown(overlay->GetFaceOffRow(team, row)), row < 3) << team << " " << row;
             EXPECT_EQ(LabelText(overlay->GetFaceOffRow(0, 0)->getChildByTag(UIBombMode::kTagRowName)),
                       "Tester");
             EXPECT_EQ(LabelText(overlay->GetFaceOffRow(1, 0)->getChildByTag(UIBombMode::kTagRowClan)),
                       "[Dry]");
             // Both steps go out together and only step 5 is waited for; the expected lines after
             // the run likewise go from step 3 to step 5.
             m_server.Step(4, 0);
             m_server.Step(5, 90);
         }},
        // The round: the state panel, then a bomb planted at site B.
        {"combat", [&] { return step(1, 5); },
         [&]
         {
             EXPECT_FALSE(Shown(Named("PrepareLayer")));
             EXPECT_TRUE(Shown(Named("PlayerState")));
             for (int row = 0; row < 3; ++row)
             {
                 EXPECT_TRUE(Shown(
                     overlay->GetStatePortrait(true, row)->getChildByTag(UIBombMode::kTagStatePortrait)));
                 EXPECT_TRUE(Shown(
                     overlay->GetStatePortrait(false, row)->getChildByTag(UIBombMode::kTagStatePortrait)));
             }
             // Row 0 is the local player, who claimed the bomb during the hero pick.
             EXPECT_TRUE(
                 Shown(overlay->GetStatePortrait(true, 0)->getChildByTag(UIBombMode::kTagStateCarrier)));
             // Site 1 appears as "B" on the panel, and 40 seconds become "00:39" with the first
             // second counted.
             m_server.Planted(1, 40);
         }},
        // The countdown counts its first second at once.
        {"planted",
         []
         {
             pf::SceneNode* panel = Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel);
             return Bomb().m_bPlanted &&
                    LabelText(panel->getChildByTag(UIBombMode::kTagBombCountdown)) == "00:39";
         },
         [&]
         {
             pf::SceneNode* panel = Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel);
             EXPECT_TRUE(Shown(panel));
             EXPECT_EQ(LabelText(panel->getChildByTag(UIBombMode::kTagBombSite)), "B");
             EXPECT_EQ(Bomb().m_btRemainSeconds, 39);
             roundPicture = Picture("round.png");
             EXPECT_FALSE(DrewNode(Named("MapImage"))) << "the battle shows, not the map's picture";
             EXPECT_EQ(Drawn("The bomb has been planted at site B!"), 1u);
             EXPECT_TRUE(DrewNode(panel));
             EXPECT_TRUE(DrewNode(overlay->GetStatePortrait(false, 2)));
             // Ten small portraits in two rows, not buttons the size of the screen.
             for (const bool own : {true, false})
                 EXPECT_LT(DrawnBox(overlay->GetStatePortrait(own, 4)).size.width, 60.0f);
             EXPECT_TRUE(DrewNode(overlay->GetScoreImage(true)));
             EXPECT_EQ(Drawn("00:39"), 1u);
             // Gives the round to team 0, which makes the score 1 : 0, before step 6 brings up the
             // result.
             m_server.RoundWon(0, 4);
             m_server.Step(6, 0);
         }},
        // The bomb went off: the band comes after the explosion's three seconds.
        {"round 1 band", [&] { return step(1, 6) && Shown(overlay->GetRoundResultLayer()); },
         [&]
         {
             EXPECT_FALSE(Shown(Named("PlayerState")));
             EXPECT_FALSE(Shown(Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel)));
             EXPECT_EQ(Score(overlay->GetScoreImage(true)), 1);
             EXPECT_EQ(Score(overlay->GetScoreImage(false)), 0);
             EXPECT_EQ(BandRound(overlay->GetRoundResultLayer()), 1);
             // The new round is announced before its first step, so that step 1 counts for round
             // 2.
             m_server.Round(2);
             m_server.Step(1, 20);
         }},
        // Round 2: the sides changed, so the local team defends and claims no bomb.
        {"round 2 pick", [&] { return step(2, 1); },
         [&]
         {
             EXPECT_EQ(Bomb().m_btMyTeam, 1);
             EXPECT_FALSE(Shown(overlay->GetBombButton()));
             EXPECT_FALSE(Shown(overlay->GetRoundResultLayer()));
             // The middle of this round is sent in one go without checks; the next stage waits
             // only for step 6 and the band.
             for (const std::uint8_t next : {2, 3, 4, 5})
                 m_server.Step(next, 10);
             m_server.RoundWon(1, 1);
             m_server.Step(6, 0);
         }},
        {"round 2 band", [&] { return step(2, 6) && Shown(overlay->GetRoundResultLayer()); },
         [&]
         {
             m_server.Round(3);
             for (const std::uint8_t next : {1, 2, 3, 4, 5})
                 m_server.Step(next, 10);
             // The winners sent over the match are 0, 1 and 0, so the score runs 1 : 0, 1 : 1 and
             // 2 : 1.
             m_server.RoundWon(0, 2);
             m_server.Step(6, 0);
         }},
        {"round 3 band", [&] { return step(3, 6) && Shown(overlay->GetRoundResultLayer()); },
         [&]
         {
             EXPECT_EQ(Score(overlay->GetScoreImage(true)), 2);
             EXPECT_EQ(Score(overlay->GetScoreImage(false)), 1);
             EXPECT_EQ(BandRound(overlay->GetRoundResultLayer()), 3);
             // The 3 becomes the game state that the next stage waits for, and it stands in the
             // host's end line as well.
             m_server.MatchEnd(3);
         }},
        // The end hides the overlay; the next match of the room starts at its waiting screen again.
        {"end", [] { return Cloud::GameData::GetGameState() == 3; },
         [&]
         {
             EXPECT_FALSE(overlay->IsDisplayed());
             EXPECT_EQ(Bomb().m_btStep, 0);
         }},
        {"next match ready",
         [this] {
             return Sent({246, 1});
         },
         [&]
         {
             ExpectSentSinceLastLook({{246, 1}});
             EXPECT_TRUE(overlay->IsDisplayed());
             EXPECT_TRUE(Shown(Named("PrepareLayer")));
         }},
    };

    // The index of the stage being waited for, and so also the number of stages done.
    std::size_t at = 0;
    long long lastFrame = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            lastFrame = frame;
            // The server is served before the condition is asked, so the stage can already see
            // what arrived by this frame.
            m_server.Pump();
            // At most one stage acts per frame, which gives the client at least one more frame to
            // answer before the next condition is asked.
            if (at < stages.size() && stages[at].due())
            {
                stages[at].act();
                ++at;
            }
            // False ends the run: all stages are done, or a fatal failure such as a touch on a
            // missing node occurred. A failed EXPECT lets the match go on.
            return at < stages.size() && !::testing::Test::HasFatalFailure();
        });
    const auto s = host.Run();
    // Stops here if a stage was never reached, since the pictures and lines checked below would
    // not be complete.
    ASSERT_EQ(at, stages.size()) << "stopped before " << (at < stages.size() ? stages[at].name : "")
                                 << " at frame " << lastFrame << "\n"
                                 << HeadlessHost::Describe(s);

    // The host's lines follow each step, round and score (team 0's won rounds first), and the next
    // match of the room starts from its first round.
    const std::vector<std::string> expected = {
        "bomb: round 1, step 0, 0 : 0", "bomb: round 1, step 1, 0 : 0",
        "bomb: round 1, step 2, 0 : 0", "bomb: round 1, step 3, 0 : 0",
        "bomb: round 1, step 5, 0 : 0", "bomb: round 1, step 6, 1 : 0",
        "bomb: round 2, step 1, 1 : 0", "bomb: round 2, step 6, 1 : 1",
        "bomb: round 3, step 6, 2 : 1", "end: state 3 (Sarn won), Sarn 0, Tormo 0",
        "bomb: round 1, step 0, 0 : 0"};
    auto line = s.match.begin();
    for (const std::string& want : expected)
    {
        // Each search starts where the last one ended, so other lines may stand between the
        // expected ones but their order must hold.
        line = std::find_if(line, s.match.end(),
                            [&want](const std::string& l) {
                                // Only the end of a line is compared, whatever stands before it.
                                // The length check comes first because the subtraction is unsigned
                                // and would wrap to a huge position for a line shorter than the
                                // wanted text.
                                return l.size() >= want.size() &&
                                       l.compare(l.size() - want.size(), want.size(), want) == 0;
                            });
        ASSERT_NE(line, s.match.end()) << "missing or out of order: " << want;
        // Steps past the line just found so it cannot serve twice: the first and the last expected
        // text are the same and need two separate lines.
        ++line;
    }
    // Without snapshots the paths are set but no files exist, and file_size throws for a missing
    // file.
    if (headless::Snapshot::Available())
    {
        for (const std::string& file : {pickPicture, roundPicture})
            EXPECT_GT(std::filesystem::file_size(file), 0u) << file;
    }
}

} // namespace
