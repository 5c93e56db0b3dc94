// The match-end screens along their road: the match-result and end-of-match messages store the MVPs,
// rewards, points and ranks, the banner opens the end screen of the connection after its 2.65 s, and
// the screen puts up its podium, result, MVP panel, medals and reward rows; the clan screen's hide
// leaves the battle only while it is shown.
#include "BattleHudFixture.h"

#include "Cloud/CharData.h"
#include "Cloud/PurchaseData.h"
#include "Common/GameSessionData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/GameEnd/UIGameEndClan.h"
#include "UI/Game/GameEnd/UIGameEndLeague.h"
#include "UI/Game/GameEnd/UIGameEndNormal.h"
#include "UI/Game/KDAListView.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "App/FrameworkScene.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/GuideState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
using Tag = UITag::Game;

// The sequence that makes a user the local player: Join points UserInfoManager::MyClient at the
// user with this number, and SetUp gives the account the same one. A test that leaves it out of
// its list plays without a local player.
constexpr unsigned int kMe = 7;
// The tags of the three connections. Feed hands a message over under the selected tag, and the end
// message 70 has another body on each: two ranks on the game server, points and two experience
// values on the clan server, a signed 16-bit gain on the league server. Select the tag before
// feeding, or the bytes are read in the wrong layout.
constexpr int kGameTag = 2;
constexpr int kClanTag = 4;
constexpr int kLeagueTag = 8;
// The one moment used for the device's fake wall clock, the event manager's server time and the
// windows in OpenEvent. The three have to agree, or an event meant to be open could count as
// closed.
constexpr std::int64_t kNow = 1800000000;
constexpr const char* kAdClass = "KorvantaRewardedAd";

// One line of a test's user list, filled by position in braces, so a new field in the middle would
// shift the values of the existing lists. The medal counts from 1 with 0 for none: medal 4 is
// drawn with GetMedalRect(3). Kind 1 is a player and kind 2 a bot, which matters for the clan name
// on the MVP panel.
struct Player
{
    unsigned int seq;
    unsigned char team;
    std::string name;
    unsigned int kills = 0;
    unsigned int deaths = 0;
    unsigned char kind = 1;
    unsigned int clan = 0;
    std::string clanName = std::string();
    unsigned char markVersion = 0;
    unsigned char medal = 0;
};

// The reward of one user in the match-result message.
struct Reward
{
    unsigned int seq;
    int exp = 0;
    int gold = 0;
    // The entry's two flags: gold booster first, then experience booster.
    bool goldBooster = false;
    bool expBooster = false;
};

// Records the battle's exit and friend-match reset that the exit button reaches.
class EndScene : public SpyScene
{
public:
    // Counts only the release, so one click adds one and not a second for its press. The base's
    // handler is not called; the battle therefore stays up and the same scene can serve the next
    // case of a loop.
    void menuExitCallback(pf::SceneNode*, TouchEventType type) override
    {
        if (type == TouchEventType::Ended)
            ++exits;
    }
    void menuFMatchResetCallback(pf::SceneNode*, TouchEventType type) override
    {
        if (type == TouchEventType::Ended)
            ++resets;
    }
    int exits = 0;
    int resets = 0;
};

// Sets up a running battle on a stack of two screens and drives it from outside: tests register
// users, feed server messages as bytes, move the fake time past the banner and then read the
// widgets. Much of what the battle uses lives in statics, so SetUp and TearDown both put it back,
// and tests that play several matches clear the users and the state between them.
class GameEndScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        ResetAccount();
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        // With the fake clock time moves only when the rig advances it, so the waits for the
        // banner, the falling group and the notice take exactly the seconds a test names.
        pf::Clock::Get().SetFake(true);
        pf::Clock::Get().SetWallSeconds(kNow);
        // The title screen stays beneath the battle, as over the town.
        host = LobbyScene::createScene(true);
        ASSERT_NE(host, nullptr);
        hostRef = pf::Ref<FrameworkScene>(host);
        // The server's clock as the device's, so that the events open at the times they are given;
        // an earlier login may have left another.
        EventMgr::getInstance()->SetServerTime(kNow);
        // The flag is static, and one test of this fixture switches it on. An offline match shows
        // no rewards, medals or chain, so a leftover value would empty the screens checked here.
        Cloud::NetData::SetIsOffline(false);
        // A second root under the battle's. Leaving the battle is proved by this one being the
        // running scene again, so it must be running before the battle's root is pushed on top.
        below = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        rig.Stage().runWithScene(below.get());
        rig.Advance();
        root = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        rig.Stage().pushScene(root.get());
        rig.Advance();
        scene = new EndScene();
        root->addChild(scene, 0, 0);
        // The new scene starts with the reference of its creation. Once the root has taken its
        // own, that first one is given up, and the scene then lives exactly as long as the root
        // holds it.
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, 10);
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetGameScene(scene);
        // Both ends use the same connection: Feed delivers under the selected tag, and the
        // recorder catches what the battle sends on the tag it was opened with.
        Cloud::NetData::SetSelectedNetTag(kGameTag);
        ASSERT_TRUE(sent.Open(kGameTag));

        MyClientData& account = *Common::GetMyClientData();
        account.uUserSeq = kMe;
        account.btCurrentChar = 3;
        // Records are stored by hero number minus one, so hero 3 is at index 2. Filling index 3
        // would leave the current hero without the ranks set below.
        account.stRecord[2].btChar = 3;
        // The ranks the game server's end repeats: no rank popup covers the screen.
        account.stRecord[2].uTotalRank = 120;
        account.stRecord[2].uCharRank = 7;

        win = pf::Ref<pf::Clip3D>(pf::Clip3D::create("win.c3b"));
        lose = pf::Ref<pf::Clip3D>(pf::Clip3D::create("lose.c3b"));
        draw = pf::Ref<pf::Clip3D>(pf::Clip3D::create("draw.c3b"));
        // Clears what an earlier test may have registered before this test's clips go in. The
        // podium takes its poses from these clips, and the keys they yield are 3000 for a win,
        // 4000 for a loss and 2000 for a draw.
        Cloud::CharData::ClearWinAnimation();
        Cloud::CharData::ClearLoseAnimation();
        Cloud::CharData::SetWinAnimation(win.get());
        Cloud::CharData::SetLoseAnimation(lose.get());
        Cloud::CharData::SetDrawAnimation(draw.get());
        testsupport::ResetGuide();
        GameSessionData::ClearSession();
        // The state of a running match. Tests that play several matches in a loop return to it
        // after hiding the screen, so that the next end message meets the battle as it is here.
        Cloud::GameData::SetGameState(1);
        scene->InitEventListeners();
        // Has to exist before the first end message: the banner and the three end screens are
        // looked up through it, as Normal, Clan and League do.
        GameScene::mediator = new UIMediatorGame(scene);
    }

    // Runs even when an assertion in SetUp or in the test failed, so it is the place that keeps
    // one test's statics from reaching the next. The clips are unregistered here, before the
    // fixture's own references to them go with its members.
    void TearDown() override
    {
        Cloud::CharData::ClearWinAnimation();
        Cloud::CharData::ClearLoseAnimation();
        Cloud::CharData::ClearDrawAnimation();
        GameSessionData::ClearSession();
        testsupport::ResetGuide();
        EventMgr::getInstance()->ClearEvents();
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetLayer(nullptr);
        ReferenceManager::Language.Release();
        Manager::Finalize();
        ResetAccount();
        Cloud::NetData::ResetForTest();
    }

    // The account is one shared object, so it is emptied before a test writes to it and again
    // after. Hero records, ranks, league points and guild number would otherwise be the starting
    // values of the next test.
    static void ResetAccount()
    {
        MyClientData& account = *Common::GetMyClientData();
        account = MyClientData();
        for (auto& record : account.stRecord)
            record = GameRecord();
    }

    // The users as the battle's user list left them; the first is the local player when it is kMe.
    void Join(const std::vector<Player>& players)
    {
        for (const Player& p : players)
        {
            UserInfor& user = *Manager::User()->AllocUser(p.seq);
            user.uUserSeq = p.seq;
            user.btTeam = p.team;
            user.btChar = 3;
            user.btUserType = p.kind;
            // The free-for-all order is made from these two counters, kills first and then deaths,
            // so the players of those tests get distinct or deliberately equal values here.
            user.uKill2 = p.kills;
            user.uDeath2 = p.deaths;
            user.uGuildNo = p.clan;
            user.btGuildMarkVersion = p.markVersion;
            user.btMedal = p.medal;
            std::strncpy(user.szNickname, p.name.c_str(), sizeof user.szNickname - 1);
            std::strncpy(user.szGuildName, p.clanName.c_str(), sizeof user.szGuildName - 1);
            // The local player is a pointer into the registry, not a copy. After ClearUsers it has
            // to be set anew, which happens as long as the next list contains kMe.
            if (p.seq == kMe)
                UserInfoManager::MyClient = &user;
        }
    }

    void Feed(const Bytes& message)
    {
        // Delivers one server message to the battle as if it had just arrived. The first byte is
        // the opcode and is passed both inside the data and as an argument, so the message must
        // have at least one byte.
        scene->PacketReceiveProcess(Cloud::NetData::GetSelectedNetTag(),
                                    reinterpret_cast<const char*>(message.data()),
                                    static_cast<int>(message.size()), message[0], 1);
    }
    void Result(unsigned int sarnMvp, unsigned int tormoMvp, const std::vector<Reward>& rewards = {})
    {
        // Builds message 83: the two MVPs, a one-byte count and 22 bytes for each reward. The
        // count limits a message to 255 rewards, and an empty list writes 0 and no entry. In a
        // free-for-all the two MVPs are the winner and the second, not one from each team. It must
        // be fed before the end message, whose screen shows what was stored here.
        PacketWriter w;
        w.U8(83).U32(sarnMvp).U32(tormoMvp).U8(static_cast<std::uint8_t>(rewards.size()));
        for (const Reward& r : rewards)
            w.U32(r.seq).U32(0).I32(0).I32(r.exp).I32(r.gold).U8(r.goldBooster).U8(r.expBooster);
        Feed(w.Bytes());
    }
    // Medals in message 19 count from 0, unlike the medal of a user: Medal(2) is drawn with
    // GetMedalRect(2).
    void Medal(std::uint8_t medal) { Feed(PacketWriter().U8(19).U8(medal).Bytes()); }
    // The game server's end with the state and the event items, then the banner's 2.65 s.
    void EndOnGameServer(std::uint8_t state, int eventItems = 0)
    {
        // State 3 is a win for Sarn, 4 for Tormo, 5 the end of a free-for-all and 6 a draw. The
        // last two numbers are the total rank and the hero rank, equal to what SetUp stores; a
        // test that wants a changed rank alters the account before calling this.
        Feed(PacketWriter().U8(70).U8(state).I32(eventItems).U8(0).U8(1).U32(120).U32(7).Bytes());
        rig.AdvanceTime(2.7f);
    }
    void EndOnLeagueServer(std::uint8_t state, short gain)
    {
        Cloud::NetData::SetSelectedNetTag(kLeagueTag);
        Feed(PacketWriter().U8(70).U8(state).I32(0).I16(gain).Bytes());
        rig.AdvanceTime(2.7f);
    }
    // The clan-match server's end stores the clan values; the clan manager's end message shows the
    // banner and selects the game server again right after.
    void EndClanMatch(std::uint8_t state, int points, int winExp, int loseExp, int eventItems = 0)
    {
        Cloud::NetData::SetSelectedNetTag(kClanTag);
        Feed(PacketWriter().U8(70).U8(state).I32(eventItems).I32(points).I32(winExp).I32(loseExp).Bytes());
        // The banner has to be raised while the clan tag is still selected, since it opens the
        // screen of the connection. The time is advanced only after the switch back to the game
        // server, so the tests also prove that the choice of screen was made before that switch
        // and not when the banner ends.
        scene->GameEnd();
        Cloud::NetData::SetSelectedNetTag(kGameTag);
        rig.AdvanceTime(2.7f);
    }
    void OpenEvent(int event, bool playerRecord = false)
    {
        EventInfor info;
        info.iEvent = event;
        // The window reaches from 10 seconds before the set time to 100000 seconds after it, so a
        // test that moves the clock by a few seconds stays inside it.
        info.llStartTime = kNow - 10;
        info.llEndTime = kNow + 100000;
        info.bPlayerRecord = playerRecord;
        // The event's factor: with event 25 open the clan screen writes it as "X3".
        info.iParam[0] = 3;
        EventMgr::getInstance()->AddEventList(info, true);
    }

    // Looks the screen up anew on each call. The object outlives being hidden, as the tests that
    // ask a hidden screen whether it is displayed rely on, so a pointer to it may be kept over
    // several matches of one test.
    UIGameEndNormal* Normal() const
    {
        return GameScene::mediator->GetValidUI<UIGameEndNormal>(Tag::UIGameEndNormal);
    }
    UIGameEndClan* Clan() const { return GameScene::mediator->GetValidUI<UIGameEndClan>(Tag::UIGameEndClan); }
    UIGameEndLeague* League() const
    {
        return GameScene::mediator->GetValidUI<UIGameEndLeague>(Tag::UIGameEndLeague);
    }

    static bool Shown(const IUserInterface* ui, const char* name)
    {
        return ui->Get<pf::SceneNode>(name)->isVisible();
    }
    static std::string Text(const IUserInterface* ui, const char* name)
    {
        return ui->Get<pf::Label>(name)->getString();
    }
    static pf::Rect2 RectOf(const IUserInterface* ui, const char* name)
    {
        return ui->Get<pf::ImageNode>(name)->getTextureRect();
    }
    // Nicknames are direct children of the screen, tagged with a base number plus the slot. The
    // result is null when no child has the tag or the child is no label, so check it before use.
    static const pf::Label* Nickname(const UIGameEndBase* ui, int slot)
    {
        return dynamic_cast<const pf::Label*>(ui->getChildByTag(UIGameEndBase::nickname + slot));
    }
    // The slots whose preview shows, with their user's sequence.
    static std::vector<std::pair<int, unsigned int>> Podium(const UIGameEndBase* ui)
    {
        // Walks the slots upwards, so the list is in slot order and leaves out the empty ones. Two
        // in front and one behind give slots 0, 1 and 9, with the gap in the numbers still visible
        // to the comparison.
        std::vector<std::pair<int, unsigned int>> out;
        for (int slot = 0; slot < UIGameEndBase::kSlotCount; ++slot)
            if (ui->GetPreview(slot)->isVisible())
                out.emplace_back(slot, ui->GetSlotUser(slot));
        return out;
    }
    // Lookups of widgets the layout lacks, by the name lookup's assertion lines.
    std::vector<std::string> MissingWidgets()
    {
        std::vector<std::string> out;
        for (const std::string& line : rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag))
            if (line.find("IUserInterface") != std::string::npos)
                out.push_back(line);
        return out;
    }
    // The sounds played since the fixture began.
    std::vector<std::string> Sounds()
    {
        std::vector<std::string> out;
        for (const auto& effect : rig.Audio().Effects())
            out.push_back(effect.file);
        return out;
    }
    // Searches the sounds of the whole test, not of the last match. In a test with several matches
    // a hit may stem from an earlier one, so use it where one match is played.
    bool Played(const std::string& file)
    {
        const auto sounds = Sounds();
        return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
    }
    // The reward rows of the column that take room, top to bottom.
    static std::vector<std::string> Column(const UIGameEndBase* ui)
    {
        // Collects the names in the order of the children, not by position. That this order is
        // also the order on screen is checked apart from this, by comparing the heights in the
        // reward row test.
        std::vector<std::string> out;
        for (const pf::SceneNode* row : ui->GetRewardAlignment()->getChildren())
            if (row->isVisible())
                out.push_back(row->getName());
        return out;
    }

    // Members are destroyed in reverse order, so the rig, declared first, outlives the references
    // below it. Keep it first: the scenes and clips are made while it exists and should be gone
    // before it is.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::SentMessages sent;
    FrameworkScene* host = nullptr;
    pf::Ref<FrameworkScene> hostRef;
    pf::Ref<pf::ScreenRoot> below;
    // Keeps the battle's tree alive after the stage has dropped it. The test that leaves the
    // battle through the ad still asks the scene for a child afterwards, which would otherwise
    // read freed memory.
    pf::Ref<pf::ScreenRoot> root;
    // A plain pointer that owns nothing; it stays valid because the root holds the scene.
    EndScene* scene = nullptr;
    pf::LayerNode* layer = nullptr;
    pf::Ref<pf::Clip3D> win, lose, draw;
};

// Five against five, Sarn wins: Sarn's MVP in front at slot 0 with its team beside it, Tormo's MVP at the
// back in slot 9 under the losing MVP's mark, the others counting down from 8.
TEST_F(GameEndScreenTest, TeamWinPutsTheWinnersInFrontAndTheMvpsAtTheEnds)
{
    // The teams are mixed on purpose, so the podium has to sort them. Sarn's MVP 3 takes slot 0
    // and the rest of Sarn, 7, 2, 4 and 5, follow in slots 1 to 4. Tormo's MVP 14 takes slot 9,
    // and 11, 12, 13 and 15 fill 8, 7, 6 and 5.
    Join({{kMe, 0, "Me"},
          {11, 1, "T1"},
          {2, 0, "S2"},
          {12, 1, "T2"},
          {3, 0, "S3", 0, 0, 1, 0, "", 0, 4},
          {13, 1, "T3"},
          {4, 0, "S4"},
          {14, 1, "T4"},
          {5, 0, "S5"},
          {15, 1, "T5"}});
    Result(3, 14);
    EndOnGameServer(3);

    UIGameEndNormal* screen = Normal();
    ASSERT_TRUE(screen->IsDisplayed());
    EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameResult));
    EXPECT_EQ(Podium(screen),
              (std::vector<std::pair<int, unsigned int>>{
                  {0, 3}, {1, kMe}, {2, 2}, {3, 4}, {4, 5}, {5, 15}, {6, 13}, {7, 12}, {8, 11}, {9, 14}}));
    for (int slot = 0; slot < UIGameEndBase::kSlotCount; ++slot)
    {
        const PreviewCharacter* preview = screen->GetPreview(slot);
        const bool front = slot < UIGameEndBase::kFrontRow;
        EXPECT_FLOAT_EQ(preview->getScaleX(), front ? 6.0f : 4.0f) << slot;
        const pf::Label* name = Nickname(screen, slot);
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->isVisible());
        // A front name hangs 140 above its figure, a back name 20 below. The name is placed from
        // the preview's own position, so moving a slot has to move its label too.
        EXPECT_EQ(name->getPosition(), preview->getPosition() + pf::Float2(0.0f, front ? 140.0f : -20.0f))
            << slot;
        EXPECT_EQ(preview->GetAnimationKey(), front ? 3000 : 4000) << slot;
    }
    EXPECT_EQ(Nickname(screen, 0)->getString(), "S3");
    EXPECT_EQ(Nickname(screen, 9)->getString(), "T4");
    EXPECT_TRUE(Played("win.ogg"));
    EXPECT_TRUE(Shown(screen, "TeamResult"));
    EXPECT_FALSE(Shown(screen, "SingleResult"));
    EXPECT_TRUE(Shown(screen, "TeamSprite"));
    EXPECT_EQ(RectOf(screen, "TeamSprite"), (pf::Rect2{210, 0, 170, 80}));
    // The MVP panel is Sarn's MVP with its medal 4.
    EXPECT_EQ(Text(screen, "MVPName"), "S3");
    // The user's medal 4 counts from 1 and the picture table from 0, hence index 3.
    EXPECT_EQ(screen->Get<pf::ImageNode>("MVPMedal")->getTextureRect(), UtilGUI::GetMedalRect(3));
    EXPECT_TRUE(Shown(screen, "LoseMVPMark"));
    EXPECT_FALSE(Shown(screen, "SoloSecondMVP"));
    EXPECT_EQ(screen->Get<pf::SceneNode>("LoseMVPMark")->getPosition(),
              screen->GetPreview(9)->getPosition() + pf::Float2(25.0f, 90.0f));
    EXPECT_EQ(RectOf(screen, "MVPMark"), (pf::Rect2{610, 60, 85, 75}));
    // The back row rises towards its ends.
    EXPECT_FLOAT_EQ(screen->GetPreview(5)->getPositionY() - screen->GetPreview(7)->getPositionY(), 25.0f);
    EXPECT_FLOAT_EQ(screen->GetPreview(6)->getPositionY() - screen->GetPreview(7)->getPositionY(), 6.25f);
    EXPECT_TRUE(MissingWidgets().empty());
}

// Ten in a free-for-all: the winner alone is the winning side; the second MVP stands beside it and the
// rest follow by kills, then deaths, ties in the registry's order.
TEST_F(GameEndScreenTest, FreeForAllSortsByKillsThenDeathsAndOnlyTheWinnerWins)
{
    Cloud::MapData::SetMode(5);
    // Kills decide first: 9, 8 and 7 put users 3, 9 and 10 in front. Three users have 5 kills;
    // user 5 with no death comes before 2 and 4, which have one each and keep the registry's
    // order. Then 3, 2, 1 and 0 kills give 7, 11, 6 and 8. The teams are mixed to show that they
    // play no part in it.
    Join({{kMe, 0, "Me", 3, 2},
          {2, 0, "B", 5, 1},
          {3, 1, "C", 9, 0},
          {4, 0, "D", 5, 1},
          {5, 1, "E", 5, 0},
          {6, 0, "F", 1, 9},
          {11, 1, "G", 2, 2},
          {8, 0, "H", 0, 0},
          {9, 1, "I", 8, 8},
          {10, 0, "J", 7, 1}});
    Result(3, 9);
    EndOnGameServer(5);

    UIGameEndNormal* screen = Normal();
    ASSERT_TRUE(screen->IsDisplayed());
    EXPECT_EQ(Podium(screen),
              (std::vector<std::pair<int, unsigned int>>{
                  {0, 3}, {1, 9}, {2, 10}, {3, 5}, {4, 2}, {5, 4}, {6, kMe}, {7, 11}, {8, 6}, {9, 8}}));
    // In a team match five slots are large; here only the winner's is, though the same ten slots
    // are in use.
    for (int slot = 0; slot < UIGameEndBase::kSlotCount; ++slot)
        EXPECT_FLOAT_EQ(screen->GetPreview(slot)->getScaleX(), slot == 0 ? 6.0f : 4.0f) << slot;
    // The end rewrites the teams of the match: the winner becomes team 0 and the others team 1,
    // whatever they joined with. Code that runs after this point must not read the original teams
    // from the users.
    Manager::User()->ForEach([](UserInfor& user) { EXPECT_EQ(user.btTeam, user.uUserSeq == 3 ? 0 : 1); });
    EXPECT_TRUE(Played("lose.ogg"));
    EXPECT_TRUE(Shown(screen, "SingleResult"));
    EXPECT_FALSE(Shown(screen, "TeamResult"));
    EXPECT_FALSE(Shown(screen, "TeamSprite"));
    EXPECT_EQ(RectOf(screen, "SingleResult"), (pf::Rect2{300, 910, 260, 70}));
    EXPECT_TRUE(Shown(screen, "SoloSecondMVP"));
    EXPECT_FALSE(Shown(screen, "LoseMVPMark"));
    EXPECT_EQ(RectOf(screen, "MVPMark"), (pf::Rect2{520, 920, 85, 70}));
    EXPECT_EQ(screen->Get<pf::SceneNode>("SoloSecondMVP")->getPosition(),
              screen->GetPreview(1)->getPosition() + pf::Float2(35.0f, 95.0f));
    // The list behind the podium has the same order as the slots, which matters because it is what
    // the user-list button works from.
    EXPECT_EQ(screen->GetUserSeqs(), (std::vector<unsigned int>{3, 9, 10, 5, 2, 4, kMe, 11, 6, 8}));
}

TEST_F(GameEndScreenTest, FreeForAllWinnerSeesItsOwnTitle)
{
    // The local player is the winner here, so the title is cut from the left part of the picture,
    // at 0 with width 300. A player who did not win gets the part beginning at 300.
    Cloud::MapData::SetMode(5);
    Join({{kMe, 0, "Me", 9}, {2, 1, "B"}});
    Result(kMe, 2);
    EndOnGameServer(5);
    EXPECT_EQ(RectOf(Normal(), "SingleResult"), (pf::Rect2{0, 910, 300, 70}));
    EXPECT_TRUE(Played("win.ogg"));
}

// A draw: the local player's team in front with the draw animation, the MVP of that team on the panel.
TEST_F(GameEndScreenTest, DrawPutsTheLocalTeamInFront)
{
    // The local player is on team 1, so Tormo comes in front although Sarn is named first in the
    // message: MVP 3 in slot 0, the local player beside it in slot 1, and Sarn's MVP 2 alone at
    // the back in slot 9.
    Join({{kMe, 1, "Me"}, {2, 0, "S"}, {3, 1, "T"}});
    Result(2, 3);
    EndOnGameServer(6);

    UIGameEndNormal* screen = Normal();
    EXPECT_EQ(Podium(screen), (std::vector<std::pair<int, unsigned int>>{{0, 3}, {1, kMe}, {9, 2}}));
    EXPECT_FLOAT_EQ(screen->GetPreview(0)->getScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(screen->GetPreview(9)->getScaleX(), 4.0f);
    for (int slot : {0, 1, 9})
        EXPECT_EQ(screen->GetPreview(slot)->GetAnimationKey(), 2000) << slot;
    // A draw has its own animation and title but no sound of its own; it plays the one of a loss.
    EXPECT_TRUE(Played("lose.ogg"));
    EXPECT_FALSE(Played("win.ogg"));
    EXPECT_EQ(RectOf(screen, "SingleResult"), (pf::Rect2{640, 540, 180, 80}));
    EXPECT_EQ(Text(screen, "MVPName"), "T");
}

// Twelve in a free-for-all: the ten slots show the first ten, the slot numbers past 9 show nobody.
TEST_F(GameEndScreenTest, MoreUsersThanSlotsShowOnlyTheSlotsThatExist)
{
    Cloud::MapData::SetMode(5);
    std::vector<Player> players;
    // Kills are 20 minus the sequence, so they fall from 19 to 8 without a tie. The order then
    // equals the sequence, and slot 0 must show user 1, slot 9 user 10.
    for (unsigned int seq = 1; seq <= 12; ++seq)
        players.push_back({seq, 0, "P" + std::to_string(seq), 20 - seq});
    Join(players);
    Result(1, 2);
    EndOnGameServer(5);

    const UIGameEndNormal* screen = Normal();
    const auto podium = Podium(screen);
    ASSERT_EQ(podium.size(), 10u);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(podium[static_cast<std::size_t>(slot)].second, static_cast<unsigned int>(slot + 1));
    // Only the podium is cut to ten; the list for the scoreboard still holds all twelve.
    EXPECT_EQ(screen->GetUserSeqs().size(), 12u);
}

// The panel of the winning MVP: a medal or the no-medal picture, a clan name only for a player.
TEST_F(GameEndScreenTest, MvpPanelByMedalAndClan)
{
    struct Case
    {
        const char* what;
        unsigned char kind;
        unsigned int clan;
        unsigned char medal;
        bool clanShown;
    } cases[] = {
        {"player with a clan and medal 2", 1, 55, 2, true},
        {"player without a clan or medal", 1, 0, 0, false},
        {"bot with a clan id", 2, 55, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Manager::User()->ClearUsers([](UserInfor&) {});
        // The MVP is on Sarn, which wins, while the local player is on the losing side. The panel
        // therefore has to follow the winning team and not the player's own.
        Join({{kMe, 1, "Me"}, {2, 0, "Mvp", 0, 0, c.kind, c.clan, "Clan<", 0, c.medal}});
        Result(2, kMe);
        EndOnGameServer(3);
        const UIGameEndNormal* screen = Normal();
        EXPECT_EQ(Text(screen, "MVPName"), "Mvp");
        const auto* medal = screen->Get<pf::ImageNode>("MVPMedal");
        if (c.medal != 0)
        {
            EXPECT_EQ(medal->getTexture()->getPath(), "basic6_a4.pvr.ccz");
            EXPECT_EQ(medal->getTextureRect(), UtilGUI::GetMedalRect(c.medal - 1));
        }
        else
        {
            EXPECT_EQ(medal->getTexture()->getPath(), "ui_a8.pvr.ccz");
            EXPECT_EQ(medal->getTextureRect(), (pf::Rect2{231, 0, 44, 70}));
        }
        EXPECT_EQ(Shown(screen, "MVPClanName"), c.clanShown);
        if (c.clanShown)
        {
            // Compares the text as it was set, brackets and "<" included, and not as the label may
            // display it.
            EXPECT_EQ(screen->Get<pf::Label>("MVPClanName")->getOriginalString(), "[Clan<]");
        }
        // The name moves up by 5 to make room when the clan is shown, and goes back to 0 without
        // one. Since the same screen serves the three cases, the second also proves that the move
        // is undone.
        EXPECT_EQ(screen->Get<pf::Label>("MVPName")->getPosition(),
                  pf::Float2(20.0f, c.clanShown ? 5.0f : 0.0f));
        EXPECT_EQ(screen->Get<pf::Label>("MVPName")->getStringFilter(), CommonUI::GetStringFilterImpl());
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
        Cloud::GameData::SetGameState(1);
    }
}

// The medals of a match are the ones shown; the next match in the same battle starts without them.
TEST_F(GameEndScreenTest, SecondMatchShowsOnlyItsOwnMedals)
{
    Join({{kMe, 0, "Me"}, {2, 1, "T"}});
    // Four medals are one more than a row holds. A medal is drawn at 0.6 of its size with a gap of
    // 7, so the third sits two steps to the right and the fourth starts a new row at x 0, one step
    // down.
    Medal(0);
    Medal(4);
    Medal(6);
    Medal(9);
    Result(kMe, 2);
    EndOnGameServer(3);
    const auto* group = Normal()->Get<pf::SceneNode>("MedalGroup");
    ASSERT_EQ(group->getChildrenCount(), 4u);
    const pf::SceneNode* first = group->getChildren()[0];
    const pf::SceneNode* fourth = group->getChildren()[3];
    const pf::Extent2 size = first->getContentSize();
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.6f);
    EXPECT_EQ(first->getPosition(), pf::Float2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(group->getChildren()[2]->getPositionX(), 2.0f * (size.width * 0.6f + 7.0f));
    EXPECT_FLOAT_EQ(fourth->getPositionY(), -(size.height * 0.6f + 7.0f));
    EXPECT_FLOAT_EQ(fourth->getPositionX(), 0.0f);

    // The round restart resets the battle for the next match, which wins one medal.
    Feed(PacketWriter().U8(108).Bytes());
    Medal(2);
    Result(kMe, 2);
    EndOnGameServer(3);
    // The group is the same node as in the first match, but its children have been replaced. The
    // pointers to single medals taken above belong to the first match and are not read any more.
    ASSERT_EQ(group->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<const pf::ImageNode*>(group->getChildren()[0])->getTextureRect(),
              UtilGUI::GetMedalRect(2));
}

// The podium keeps user sequences: a player who leaves after the match is freed by the registry, and
// the user-list button hands the scoreboard only those still there.
TEST_F(GameEndScreenTest, UserListSkipsPlayersWhoLeftAfterTheMatch)
{
    Join({{kMe, 0, "Me"}, {2, 0, "S"}, {3, 1, "T"}, {4, 1, "U"}});
    Result(kMe, 3);
    EndOnGameServer(3);
    // Message 6 removes user 4 from the registry while the end screen is showing. The podium's
    // list still has four sequences, so each has to be looked up again before it is used, and a
    // failed lookup skipped.
    Feed(PacketWriter().U8(6).U32(4).Bytes());
    ASSERT_EQ(Manager::User()->GetUserByUserSeq(4), nullptr);

    UIGameEndNormal* screen = Normal();
    EXPECT_EQ(screen->GetUserSeqs().size(), 4u);
    rig.Click(screen->Get<pf::Button>("UserListButton"));
    auto* board = dynamic_cast<KDAListView*>(scene->getChildByTag(KDAListView::kRegistTag));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isOpened());
    EXPECT_EQ(board->getLocalZOrder(), screen->getLocalZOrder() + 1);
    // The three remaining users are spread over the lists of both teams, so the rows are added up.
    EXPECT_EQ(board->GetListView(0)->getItems().size() + board->GetListView(1)->getItems().size(), 3u);

    // A second press closes it, a third opens it again.
    rig.Click(screen->Get<pf::Button>("UserListButton"));
    EXPECT_FALSE(board->isOpened());
    rig.Click(screen->Get<pf::Button>("UserListButton"));
    EXPECT_TRUE(board->isOpened());
}

// Without a local player nobody wins; a draw then has no winning team and no podium.
TEST_F(GameEndScreenTest, NoLocalPlayerMeansNoWinnerAndNoDrawPodium)
{
    // No user has the sequence kMe. State 6 puts the local player's team in front, and without
    // that player there is no team to choose, so the podium stays empty instead of falling back to
    // a side.
    Join({{2, 0, "S"}, {3, 1, "T"}});
    Result(2, 3);
    EndOnGameServer(6);
    const UIGameEndNormal* screen = Normal();
    ASSERT_TRUE(screen->IsDisplayed());
    EXPECT_TRUE(Podium(screen).empty());
    EXPECT_TRUE(Played("lose.ogg"));
    // The question who won is still asked and leaves an assertion line in the log; the screen
    // opens all the same and takes the answer as a loss.
    const auto asserts = rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    EXPECT_TRUE(std::any_of(asserts.begin(), asserts.end(),
                            [](const std::string& line)
                            { return line.find("IsMyClientWinner") != std::string::npos; }));
    EXPECT_TRUE(Column(screen).empty());
}

// The exit button resets a friend match and leaves any other.
TEST_F(GameEndScreenTest, ExitButtonResetsAFriendMatchAndLeavesOthers)
{
    // Stage type 0 is an ordinary match and 1 a friend match. Both counters are checked each time,
    // so that the button is seen to reach one handler and not the other.
    for (const unsigned char stage : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(stage));
        Cloud::MapData::SetStageType(stage);
        scene->exits = scene->resets = 0;
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join({{kMe, 0, "Me"}, {2, 1, "T"}});
        Result(kMe, 2);
        EndOnGameServer(3);
        rig.Click(Normal()->Get<pf::Button>("ExitButton"));
        EXPECT_EQ(scene->exits, stage == 0 ? 1 : 0);
        EXPECT_EQ(scene->resets, stage == 1 ? 1 : 0);
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
        Cloud::GameData::SetGameState(1);
    }
}

// ---- Normal screen rewards ----

struct NormalRewardCase
{
    const char* what;
    int exp;
    int gold;
    // Experience comes first here, while Reward takes the gold booster first. The call of Result
    // below names the fields in Reward's order; copying this order there would swap the two marks.
    bool expBooster;
    bool goldBooster;
    bool eventOpen;
    // Sent to the battle whether the event is open or not, so that a hidden row is the work of the
    // closed event and not of a missing amount.
    int eventItems;
    std::vector<std::string> rows;
};

TEST_F(GameEndScreenTest, NormalRewardRows)
{
    const NormalRewardCase cases[] = {
        {"nothing won", 0, 0, false, false, false, 3, {}},
        {"gold below zero counts as none", 0, -40, false, true, true, 0, {}},
        {"experience and gold", 25, 40, false, false, false, 0, {"ExpReward", "GoldReward"}},
        {"boosters", 25, 40, true, true, false, 0, {"ExpReward", "GoldReward"}},
        {"experience booster only", 25, 40, true, false, false, 0, {"ExpReward", "GoldReward"}},
        {"gold booster only", 25, 40, false, true, false, 0, {"ExpReward", "GoldReward"}},
        {"event 16 open with items, on top", 25, 0, false, false, true, 2, {"EventItemReward", "ExpReward"}},
        {"event 16 closed hides the items", 0, 10, false, false, false, 2, {"GoldReward"}},
    };
    for (const NormalRewardCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EventMgr::getInstance()->ClearEvents();
        if (c.eventOpen)
            OpenEvent(16);
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join({{kMe, 0, "Me"}, {2, 1, "T"}});
        // Drops the rewards of the case before, so a row that is expected to be missing cannot be
        // filled from them.
        GameSessionData::ClearSession();
        Result(kMe, 2, {{kMe, c.exp, c.gold, c.goldBooster, c.expBooster}});
        EndOnGameServer(3, c.eventItems);

        const UIGameEndNormal* screen = Normal();
        EXPECT_EQ(Column(screen), c.rows);
        EXPECT_FALSE(Shown(screen, "PerkReward"));
        if (c.exp != 0)
        {
            EXPECT_EQ(Text(screen, "ExpLabel"), "+" + std::to_string(c.exp));
            EXPECT_EQ(Shown(screen, "ExpBooster"), c.expBooster);
        }
        // Gold is tested for being above zero and not for being different from zero, because the
        // case with -40 must have no row at all.
        if (c.gold > 0)
        {
            EXPECT_EQ(Text(screen, "GoldLabel"), "+" + std::to_string(c.gold));
            EXPECT_EQ(Shown(screen, "GoldBooster"), c.goldBooster);
        }
        if (c.eventOpen && c.eventItems > 0)
        {
            EXPECT_EQ(Text(screen, "EventItemLabel"), "+" + std::to_string(c.eventItems));
        }
        if (c.expBooster)
        {
            const auto* label = screen->Get<pf::Label>("ExpLabel");
            const auto* mark = screen->Get<pf::SceneNode>("ExpBooster");
            // Works out the expected place with the same helper from the label's current size. The
            // mark follows the end of the text, so no fixed number would fit both "+25" and a
            // longer amount.
            EXPECT_EQ(mark->getPosition(),
                      UtilGUI::CalcRelativeMovePos(mark, label, pf::Float2(1.0f, 1.0f),
                                                   pf::Float2(5.0f, 15.0f), pf::Float2(0.0f, 1.0f), false));
        }
        // Rows close up: each visible row lies below the one before.
        const auto* column = screen->GetRewardAlignment();
        // Starts above any height on the screen, so that the first visible row passes the
        // comparison.
        float last = 1e9f;
        for (const pf::SceneNode* row : column->getChildren())
            if (row->isVisible())
            {
                EXPECT_LT(row->getPositionY(), last);
                last = row->getPositionY();
            }
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
        Cloud::GameData::SetGameState(1);
    }
}

TEST_F(GameEndScreenTest, GradeUpGroupDropsOnlyWhenTheGradeChanged)
{
    struct Case
    {
        const char* what;
        unsigned char hero;
        int exp;
        bool shown;
    } cases[] = {
        {"same grade", 3, 0, false},
        {"a grade up", 3, 500000, true},
        {"a current hero outside 1-28 has no record", 0, 500000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MyClientData& account = *Common::GetMyClientData();
        account.btCurrentChar = c.hero;
        // Each case starts from an empty record. Experience kept from another case would already
        // count in the starting grade, and the comparison before and after would no longer measure
        // this match.
        for (auto& record : account.stRecord)
            record = GameRecord();
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join({{kMe, 0, "Me"}, {2, 1, "T"}});
        GameSessionData::ClearSession();
        Result(kMe, 2, {{kMe, c.exp, 0}});
        EndOnGameServer(3);

        const UIGameEndNormal* screen = Normal();
        pf::SceneNode* group = screen->GetGroup(UIGameEndNormal::GROUP_LEVEL_UP);
        EXPECT_EQ(group->isVisible(), c.shown);
        if (c.shown)
        {
            // Reads the grade after the match, so the picture has to show the new one. The index
            // is hero minus one; hero 0 is never shown and does not get here, where it would give
            // -1.
            const unsigned char grade = account.stRecord[c.hero - 1].btNormalGrade;
            EXPECT_EQ(RectOf(screen, "GradeUp"), UtilGUI::GetNormalGradeRect(grade));
            // It starts 100 above the layout's place (480, 160) and falls back there over 2.5 s.
            EXPECT_GT(group->getPositionY(), 160.0f);
            // The start is 160 + 100 = 260. The clock went 2.7 s while the banner takes 2.65 s, so
            // part of the fall may already be over, and only the range can be checked.
            EXPECT_LE(group->getPositionY(), 260.0f);
            // Slightly longer than the fall of 2.5 s, so the group must stand exactly in its
            // place.
            rig.AdvanceTime(2.6f);
            EXPECT_EQ(group->getPosition(), pf::Float2(480.0f, 160.0f));
        }
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
        Cloud::GameData::SetGameState(1);
    }
}

// Friend matches and offline matches show the podium only.
TEST_F(GameEndScreenTest, FriendAndOfflineMatchesShowNoRewardsMedalsOrChain)
{
    for (const bool offline : {false, true})
    {
        SCOPED_TRACE(offline ? "offline" : "friend match");
        // The two reasons are tested apart: the friend match is online with stage type 1, the
        // offline match has the ordinary stage type 0.
        Cloud::MapData::SetStageType(offline ? 0 : 1);
        Cloud::NetData::SetIsOffline(offline);
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join({{kMe, 0, "Me"}, {2, 1, "T"}});
        GameSessionData::ClearSession();
        // A medal, experience and gold are sent as in a normal match, so the empty column and
        // group below come from the kind of match and not from missing data.
        Medal(1);
        Result(kMe, 2, {{kMe, 30, 50}});
        EndOnGameServer(3);
        const UIGameEndNormal* screen = Normal();
        ASSERT_TRUE(screen->IsDisplayed());
        EXPECT_FALSE(Podium(screen).empty());
        EXPECT_TRUE(Column(screen).empty());
        EXPECT_EQ(screen->Get<pf::SceneNode>("MedalGroup")->getChildrenCount(), 0u);
        EXPECT_FALSE(screen->GetGroup(UIGameEndNormal::GROUP_LEVEL_UP)->isVisible());
        EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
        Cloud::GameData::SetGameState(1);
    }
}

TEST_F(GameEndScreenTest, OnlineScreenShowsTheChainAndTakesItDown)
{
    Join({{kMe, 0, "Me"}, {2, 1, "T"}});
    Result(kMe, 2);
    // A better total rank keeps the chain up.
    Common::GetMyClientData()->stRecord[2].uTotalRank = 300;
    // The message brings rank 120 against the 300 just stored. A smaller rank is the better one,
    // so this end counts as an improvement, which the equal numbers of SetUp avoid.
    EndOnGameServer(3);
    EXPECT_TRUE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
    const auto* label = Normal()->Get<pf::Button>("AdsButton")->getChildByTag(UIGameEndNormal::kAdsLabelTag);
    ASSERT_NE(dynamic_cast<const pf::Label*>(label), nullptr);
    EXPECT_EQ(dynamic_cast<const pf::Label*>(label)->getString(), "2X");
    // The chain is a screen of its own, so hiding the end screen has to take it down as well;
    // otherwise it would stay over the battle.
    GameScene::mediator->Hide(Tag::UIGameEndNormal);
    EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
}

TEST_F(GameEndScreenTest, AdButtonWithoutAReadyAdShowsTheNotice)
{
    Join({{kMe, 0, "Me"}, {2, 1, "T"}});
    Result(kMe, 2);
    EndOnGameServer(3);
    // Stands in for the device's ad class. The signature means no arguments and a boolean result,
    // and it has to be defined before the click that asks for it.
    rig.Host().Define(kAdClass, "IsReady", "()Z", [] { return false; });
    rig.Click(Normal()->Get<pf::Button>("AdsButton"));
    EXPECT_TRUE(Played("button.ogg"));
    auto* notice = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isOpened());
    ASSERT_EQ(notice->GetMessageLayer()->getChildrenCount(), 1u);
    const pf::SceneNode* box = notice->GetMessageLayer()->getChildren().front();
    const auto* label = dynamic_cast<const pf::Label*>(box->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), ReferenceManager::Language.GetString(479));
    // The battle stays, nothing is sent.
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene);
    EXPECT_TRUE(sent.TakeOpcode(86).empty());
    // The notice takes its box away by itself within this time. The notice layer stays in the
    // scene, which is why it can still be asked for its children.
    rig.AdvanceTime(3.5f);
    EXPECT_EQ(notice->GetMessageLayer()->getChildrenCount(), 0u);
}

// A ready ad that starts dissolves the party and leaves the battle.
TEST_F(GameEndScreenTest, AdButtonWithAReadyAdLeavesTheBattle)
{
    Join({{kMe, 0, "Me"}, {2, 1, "T"}});
    Result(kMe, 2);
    EndOnGameServer(3);
    int shows = 0;
    rig.Host().Define(kAdClass, "IsReady", "()Z", [] { return true; });
    // The counter is captured by reference, so it must live until the click is over. Exactly one
    // show is expected for one click.
    rig.Host().Define(kAdClass, "Show", "()V", [&shows] { ++shows; });
    rig.Click(Normal()->Get<pf::Button>("AdsButton"));
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    // The battle is given up at the click, but the stage changes its running scene only with the
    // next frame, so one has to pass before the check.
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), below.get());
    EXPECT_EQ(sent.TakeOpcode(86).size(), 1u);
    EXPECT_EQ(scene->getChildByTag(NotifyUI::kRegistTag), nullptr);
}

// ---- Clan screen ----

// Clan players: Sarn's MVP of clan 31 "Red", Tormo's of clan 32 "Blue".
std::vector<Player> ClanPlayers(unsigned char myTeam)
{
    // The local player's clan follows its team, so the player is always in the same clan as that
    // side's MVP. Users 2 and 3 are the MVPs that the tests name in message 83.
    return {{kMe, myTeam, "Me", 0, 0, 1, myTeam == 0 ? 31u : 32u, myTeam == 0 ? "Red" : "Blue", 3},
            {2, 0, "S", 0, 0, 1, 31, "Red", 3},
            {3, 1, "T", 0, 0, 1, 32, "Blue", 5}};
}

// One clan match and what its screen must show. An empty rank or exp means that the label is not
// compared, since its row is hidden in that case.
struct ClanCase
{
    const char* what;
    std::uint8_t state;
    unsigned char myTeam;
    int points;
    int winExp;
    int loseExp;
    unsigned short gold;
    bool goldEvent;
    // Expected.
    std::vector<std::string> rows;
    std::string rank;
    std::string exp;
    std::string winClan;
    std::string loseClan;
};

// The same 12 points and 40 or 10 experience run through the first three cases. A win gives "+12"
// and "+40", a loss "-12" and "+10", while a draw takes the plus of a winner but the 10 of a
// loser. The sign and the experience are thus decided separately and have to stay so.
TEST_F(GameEndScreenTest, ClanRowsAndTheTwoClans)
{
    const ClanCase cases[] = {
        {"won by Sarn",
         3,
         0,
         12,
         40,
         10,
         30,
         false,
         {"RankReward", "ClanExpReward", "ClanGoldReward"},
         "+12",
         "+40",
         "Red",
         "Blue"},
        {"lost to Tormo",
         4,
         0,
         12,
         40,
         10,
         0,
         false,
         {"RankReward", "ClanExpReward"},
         "-12",
         "+10",
         "Blue",
         "Red"},
        {"draw counts the own team as winner for the sign",
         6,
         1,
         12,
         40,
         10,
         0,
         false,
         {"RankReward", "ClanExpReward"},
         "+12",
         "+10",
         "",
         ""},
        {"no points hides the rank row",
         3,
         0,
         0,
         40,
         10,
         0,
         false,
         {"ClanExpReward"},
         "",
         "+40",
         "Red",
         "Blue"},
        {"clan gold 0 with event 25 on", 3, 0, 0, 0, 0, 0, true, {}, "", "", "Red", "Blue"},
    };
    for (const ClanCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EventMgr::getInstance()->ClearEvents();
        if (c.goldEvent)
            OpenEvent(25);
        // Each case ends by hiding the shown clan screen, which during a clan match would leave
        // the battle. With the flag off the battle stays for the next case.
        Cloud::GameData::SetIsPlayingGuildMatch(false);
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join(ClanPlayers(c.myTeam));
        GameSessionData::ClearSession();
        // EndClanMatch leaves the game server selected, so the clan tag is chosen again for each
        // case before its result is fed.
        Cloud::NetData::SetSelectedNetTag(kClanTag);
        Result(2, 3, {{kMe, 0, c.gold}});
        EndClanMatch(c.state, c.points, c.winExp, c.loseExp);

        UIGameEndClan* screen = Clan();
        ASSERT_TRUE(screen->IsDisplayed());
        EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndNormal));
        EXPECT_EQ(Column(screen), c.rows);
        if (!c.rank.empty())
        {
            EXPECT_EQ(Text(screen, "ClanRankLabel"), c.rank);
        }
        if (!c.exp.empty())
        {
            EXPECT_EQ(Text(screen, "ClanExpLabel"), c.exp);
        }
        if (c.gold != 0)
        {
            EXPECT_EQ(Text(screen, "ClanGoldLabel"), "+" + std::to_string(c.gold));
        }
        // Depends on event 25 alone and not on the gold: in the last case the gold row is missing,
        // yet the label is set.
        EXPECT_EQ(Shown(screen, "ClanGoldEventLabel"), c.goldEvent);
        if (c.goldEvent)
        {
            EXPECT_EQ(Text(screen, "ClanGoldEventLabel"), "X3");
        }
        const bool drawn = c.state == 6;
        EXPECT_EQ(Shown(screen, "WinClanGroup"), !drawn);
        EXPECT_EQ(Shown(screen, "LoseClanGroup"), !drawn);
        if (!drawn)
        {
            EXPECT_EQ(Text(screen, "WinClanLabel"), c.winClan);
            EXPECT_EQ(Text(screen, "LoseClanLabel"), c.loseClan);
            EXPECT_EQ(screen->Get<pf::SceneNode>("WinClanMark")->getContentSize(), pf::Extent2(35.0f, 35.0f));
            EXPECT_EQ(screen->Get<pf::SceneNode>("LoseClanMark")->getContentSize(),
                      pf::Extent2(28.0f, 28.0f));
        }
        // The clan screen opens no chain.
        EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
        EXPECT_EQ(screen->GetRewardAlignment()->getPosition(), pf::Float2(60.0f, 300.0f));
        EXPECT_FLOAT_EQ(screen->GetRewardAlignment()->getMargin(), 60.0f);
        EXPECT_TRUE(MissingWidgets().empty());
        GameScene::mediator->Hide(Tag::UIGameEndClan);
        Cloud::GameData::SetGameState(1);
    }
}

// Hiding the shown clan screen during a clan match leaves the battle for the title screen and ends the
// clan match on the server.
TEST_F(GameEndScreenTest, HidingTheShownClanScreenLeavesTheClanMatch)
{
    Cloud::GameData::SetIsPlayingGuildMatch(true); // as the battle's start on the clan-match server sets it
    // The number goes into the message that ends the clan match, which is compared byte for byte
    // below.
    Common::GetMyClientData()->stGuild.uGuildNo = 31;
    Join(ClanPlayers(0));
    Cloud::NetData::SetSelectedNetTag(kClanTag);
    Result(2, 3);
    EndClanMatch(3, 12, 40, 10);
    ASSERT_TRUE(Clan()->IsDisplayed());

    // The hide itself does the leaving: no button is pressed, and at once the battle is no longer
    // the current one, the title music plays and message 205 has gone out.
    GameScene::mediator->Hide(Tag::UIGameEndClan);
    EXPECT_FALSE(Clan()->IsDisplayed());
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro.mp3");
    EXPECT_EQ(sent.TakeOpcode(205),
              (std::vector<Bytes>{PacketWriter().U8(205).U32(kMe).U8(3).U32(31).Bytes()}));
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), below.get());
}

// The battle's loading screen, reset and notice confirmation hide the clan screen whether it shows or
// not: a round restart during the banner hides a screen that is not shown yet, and nothing is left.
TEST_F(GameEndScreenTest, HidingTheClanScreenWhileNotShownKeepsTheBattle)
{
    Cloud::GameData::SetIsPlayingGuildMatch(true);
    Join(ClanPlayers(0));
    Cloud::NetData::SetSelectedNetTag(kClanTag);
    Result(2, 3);
    // Written out instead of calling EndClanMatch, which would run past the banner. Only 1.0 of
    // its 2.65 s goes by, so the end is known but the clan screen has not opened.
    Feed(PacketWriter().U8(70).U8(3).I32(0).I32(12).I32(40).I32(10).Bytes());
    scene->GameEnd();
    rig.AdvanceTime(1.0f);
    ASSERT_FALSE(Clan()->IsDisplayed());
    Feed(PacketWriter().U8(108).Bytes());
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene);
    EXPECT_TRUE(sent.TakeOpcode(205).empty());
    // A change of scene takes effect with a frame, so one is run to be sure that none was waiting.
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), root.get());
}

// ---- League screen ----

TEST_F(GameEndScreenTest, LeaguePointsSignedAndTheTotalBefore)
{
    // Zero gets a plus sign as well, so only a loss is written with a minus.
    struct Case
    {
        short gain;
        const char* text;
    } cases[] = {{-15, "-15"}, {0, "+0"}, {20, "+20"}};
    OpenEvent(16);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Set anew for each case, because the label must read 250 whatever the gain: with 20 it
        // may not be 270, nor 235 with -15.
        Common::GetMyClientData()->iLeaguePoint = 250;
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join({{kMe, 0, "Me"}, {2, 1, "T"}});
        Cloud::NetData::SetSelectedNetTag(kLeagueTag);
        Result(kMe, 2);
        // The gain is a signed 16-bit number in place of the game server's ranks, so the league
        // tag has to be selected by now. The 4 is the number of event items, shown because event
        // 16 was opened before the loop.
        Feed(PacketWriter().U8(70).U8(3).I32(4).I16(c.gain).Bytes());
        rig.AdvanceTime(2.7f);

        UIGameEndLeague* screen = League();
        ASSERT_TRUE(screen->IsDisplayed());
        EXPECT_EQ(Text(screen, "GainPointLabel"), c.text);
        EXPECT_EQ(Text(screen, "TotalPointLabel"), "250");
        EXPECT_EQ(Column(screen), (std::vector<std::string>{"EventItemReward", "LPReward"}));
        EXPECT_EQ(Text(screen, "EventItemLabel"), "+4");
        EXPECT_EQ(screen->GetRewardAlignment()->getPosition(), pf::Float2(50.0f, 370.0f));
        EXPECT_TRUE(MissingWidgets().empty());
        GameScene::mediator->Hide(Tag::UIGameEndLeague);
        EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
        Cloud::GameData::SetGameState(1);
    }
}

} // namespace
} // namespace battletest
