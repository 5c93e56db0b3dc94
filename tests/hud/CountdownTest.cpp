// The battle's big countdowns, second by second on the rig's clock: the respawn, the match end with
// its state check and the league exit, the friend-match and range starts, the battle-royale start
// with the notices and the start of the match that follow it, and the buff countdown.
#include "UI/Game/Countdown.h"
#include "UI/Game/CountdownBattleRoyalStart.h"
#include "UI/Game/CountdownBuff.h"
#include "UI/Game/CountdownDead.h"
#include "UI/Game/CountdownGameEnd.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "support/BattleStatics.h"
#include "support/SentMessages.h"

#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A step of 1/8 s keeps whole seconds exact on the rig's clock.
constexpr float kDt = 0.125f;

// Makes the HUD pointer public so that the tests can put in a HUD they built themselves.
class CountdownScene : public GameScene
{
public:
    using GameScene::m_pUIBRHUD;
};

// Puts a battle scene on the rig's stage above a title screen. Tests create a countdown on the
// scene, move the clock on and read the label by its tag.
class CountdownTest : public ::testing::Test
{
protected:
    // The title goes underneath so that a popped battle has a screen to return to.
    void SetUp() override
    {
        Manager::Initialize();
        title = pf::ScreenRoot::create();
        rig.Stage().runWithScene(title);
        battle = pf::ScreenRoot::create();
        rig.Stage().pushScene(battle.get());
        rig.Advance(kDt);
        scene = new CountdownScene();
        battle->addChild(scene, 0, 0);
        // The battle holds the scene as its child from here on, so the reference that came with
        // new is given back and the member is a plain borrowed pointer.
        scene->release();
        Cloud::MapData::SetGameScene(scene);
    }

    void TearDown() override
    {
        // Cleared by hand, before the statics and managers go, because the tests set it by hand.
        scene->m_pUIBRHUD = nullptr;
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
    }

    // Turns seconds into frames, so 1 s is 8 frames and 9 s is 72. The added 0.5 rounds to the
    // nearest count where the cast alone would cut off.
    void Seconds(float seconds) { rig.AdvanceFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    // What the label of the tag shows; empty when there is none.
    std::string Shown(int tag) const
    {
        // The cast of a null child is null too, so a missing node and a node that is not a label
        // both read as empty.
        auto* label = dynamic_cast<pf::Label*>(scene->getChildByTag(tag));
        return label ? label->getString() : std::string();
    }

    // Counts the beats since the rig was made, not since the last call, so a test with several
    // countdowns has to compare two readings.
    std::size_t Beats()
    {
        std::size_t n = 0;
        for (const auto& effect : rig.Audio().Effects())
            n += effect.file == UI::kCountdownBeat;
        return n;
    }

    // The numbers shown at each following second, "" once gone.
    std::vector<std::string> Follow(int tag, int seconds)
    {
        // Each second passes before its reading, so the number on show at the call is not in the
        // list: a countdown at 10 gives "9" first.
        std::vector<std::string> shown;
        for (int i = 0; i < seconds; ++i)
        {
            Seconds(1.0f);
            shown.push_back(Shown(tag));
        }
        return shown;
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::ScreenRoot* title = nullptr;
    // Held, so that a popped battle outlives the test's last look at it.
    pf::Ref<pf::ScreenRoot> battle;
    CountdownScene* scene = nullptr;
};

// The number comes from the game time, which the test sets, and not from the frames that pass.
// With the respawn at 3.4, time 0 leaves 3.4 and shows 3, time 1 leaves 2.4 and shows 2, and time
// 3 leaves 0.4, which is no whole second, so the label goes.
TEST_F(CountdownTest, TheRespawnCountdownShowsWholeSecondsToTheRespawn)
{
    UserInfor& me = *Manager::User()->AllocUser(1);
    UserInfoManager::MyClient = &me;
    Cloud::GameData::SetGameTime(0.0f);
    me.fRespawnTime = 3.4f;
    UI::CountdownDead::Create(*scene);
    EXPECT_EQ(Shown(UI::CountdownDead::kTag), "3");
    EXPECT_EQ(Beats(), 0u) << "no beat at the start";
    std::vector<std::string> shown;
    for (float now : {1.0f, 2.0f, 3.0f})
    {
        // Set before the second runs, so that the countdown's step within it reads the new time.
        Cloud::GameData::SetGameTime(now);
        Seconds(1.0f);
        shown.push_back(Shown(UI::CountdownDead::kTag));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", ""}));
    // One beat each for 2 and 1; the step that removes the label is silent.
    EXPECT_EQ(Beats(), 2u);
}

TEST_F(CountdownTest, TheMatchEndCountdownRunsOnlyInAnEndState)
{
    Cloud::GameData::SetGameState(3);
    UI::CountdownGameEnd::Create(*scene);
    EXPECT_EQ(Shown(UI::CountdownGameEnd::kTag), "10");
    EXPECT_EQ(Follow(UI::CountdownGameEnd::kTag, 10),
              (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1", ""}));
    // The beat for 10 at the start and nine more for 9 down to 1 make ten; the last step adds
    // none.
    EXPECT_EQ(Beats(), 10u) << "one at the start, one per number after it";

    Cloud::GameData::SetGameState(2);
    UI::CountdownGameEnd::Create(*scene);
    // A single frame of 1/8 s is enough, so the state is checked without waiting for the first
    // whole second.
    rig.Advance(kDt);
    EXPECT_EQ(scene->getChildByTag(UI::CountdownGameEnd::kTag), nullptr) << "state 2: gone at once";

    Cloud::GameData::SetGameState(3);
    UI::CountdownGameEnd::Create(*scene);
    Seconds(1.0f);
    // The state changes while the countdown is running, which shows that it is checked again at
    // later steps and not just at the start.
    Cloud::GameData::SetGameState(1);
    Seconds(1.0f);
    EXPECT_EQ(scene->getChildByTag(UI::CountdownGameEnd::kTag), nullptr) << "a new match is played";
}

TEST_F(CountdownTest, OnTheLeagueServerTheEndLeavesTheBattleAndTheLeagueConnection)
{
    testsupport::SentMessages league;
    // The selected tag and the opened socket must both be 8 for the end of the countdown to take
    // the league exit.
    Cloud::NetData::SetSelectedNetTag(8);
    ASSERT_TRUE(league.Open(8));
    Cloud::GameData::SetGameState(3);
    UI::CountdownGameEnd::Create(*scene);
    // After nine of the ten seconds the battle must still be running; the exit belongs to the last
    // step.
    Seconds(9.0f);
    EXPECT_EQ(rig.Stage().getRunningScene(), battle.get());
    Seconds(1.0f);
    TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(8);
    // Either outcome will do: the manager may have dropped the socket or may keep it closed.
    EXPECT_TRUE(socket == nullptr || !socket->IsOpen()) << "the league connection is closed";
    // The pop is looked for one frame after the countdown's last step, once the stage has had a
    // frame to change scenes.
    rig.Advance(kDt);
    EXPECT_EQ(rig.Stage().getRunningScene(), title) << "the battle is popped";
}

TEST_F(CountdownTest, StartCountdownsCountFromFiveAndReplaceALabelOfTheirTag)
{
    const struct
    {
        const char* label;
        std::function<void(CommonScene&)> create;
    } cases[] = {
        {"friend match", UI::CountdownFMatchStart::Create},
        {"shooting range", UI::CountdownSingleTrainingMode::Create},
    };
    Cloud::GameData::SetGameState(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Leaves a running match-end label under the shared tag, so that the start countdown has
        // something to replace.
        Cloud::GameData::SetGameState(3);
        UI::CountdownGameEnd::Create(*scene);
        Seconds(1.0f);
        Cloud::GameData::SetGameState(0);
        // The match-end countdown has already sounded its own beats, so only the difference
        // counts: one for 5 at the start and four for 4 down to 1.
        const std::size_t before = Beats();
        c.create(*scene);
        EXPECT_EQ(Shown(UI::CountdownGameEnd::kTag), "5");
        // Counted by hand because getChildByTag returns a single node and would hide a second
        // label with the same tag.
        std::size_t labels = 0;
        for (const pf::SceneNode* child : scene->getChildren())
            labels += child->getTag() == UI::CountdownGameEnd::kTag;
        EXPECT_EQ(labels, 1u) << "the match-end label is replaced";
        EXPECT_EQ(Follow(UI::CountdownGameEnd::kTag, 5), (std::vector<std::string>{"4", "3", "2", "1", ""}));
        EXPECT_EQ(Beats() - before, 5u);
    }
}

// Adds what the start of a battle-royale match acts on: the HUD with its mini map, three users in
// motion and the direction pad, each set so that the start visibly changes it.
class BattleRoyalStartTest : public CountdownTest
{
protected:
    void SetUp() override
    {
        CountdownTest::SetUp();
        // The notices are compared with strings from this table, so it has to be loaded first.
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        Cloud::MapData::SetMode(6);
        hud = UIFactory::CreateUI<UIBRHUD>();
        ASSERT_NE(hud, nullptr);
        scene->addChild(hud);
        scene->m_pUIBRHUD = hud;
        // Hidden here so that a visible map later proves that the countdown opened it.
        hud->GetMiniMap()->setVisible(false);
        // Bit 0 of the state is the one the match start has to clear, and the three users are also
        // the start count the test expects.
        for (unsigned int seq : {1u, 2u, 3u})
            Manager::User()->AllocUser(seq)->uState = 1;
        pad = pf::ImageNode::create();
        pad->setPosition(pf::Float2(120.0f, 90.0f));
        knob = pf::ImageNode::create();
        // Placed 30 to the right of the pad and 20 off in y, so that its return to the pad's
        // position can be seen.
        knob->setPosition(pf::Float2(150.0f, 70.0f));
        scene->addChild(pad);
        scene->addChild(knob);
        Cloud::GUIData::SetDirectionBackgroundSprite(pad);
        Cloud::GUIData::SetDirectionSprite(knob);
    }

    // Every text of the notices now shown.
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        // With no notice node, or one without a message layer, the list is simply empty; otherwise
        // the labels sit two levels down, inside the boxes of the layer.
        auto* notices = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag));
        if (notices == nullptr || notices->GetMessageLayer() == nullptr)
            return texts;
        for (const pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
            for (const pf::SceneNode* child : box->getChildren())
                if (auto* label = dynamic_cast<const pf::Label*>(child))
                    texts.push_back(label->getString());
        return texts;
    }

    // Looks at bit 0 alone, so other state bits may stay set. With no users at all it would return
    // true.
    bool AllMotionsEnded() const
    {
        bool ended = true;
        Manager::User()->ForEach([&](UserInfor& user) { ended = ended && (user.uState & 1) == 0; });
        return ended;
    }

    UIBRHUD* hud = nullptr;
    pf::ImageNode* pad = nullptr;
    pf::ImageNode* knob = nullptr;
};

// Counted from the creation, the label is gone at 5 s, the first notice shows at 6 s, the second
// at 8 s, and the match starts by 10 s.
TEST_F(BattleRoyalStartTest, FiveToOneThenTwoNoticesThenTheMatchStarts)
{
    UI::CountdownBattleRoyalStart::Create(*scene);
    EXPECT_EQ(Shown(UI::CountdownBattleRoyalStart::kTag), "5");
    EXPECT_EQ(Follow(UI::CountdownBattleRoyalStart::kTag, 5),
              (std::vector<std::string>{"4", "3", "2", "1", ""}));
    EXPECT_TRUE(Notices().empty());
    Seconds(1.0f);
    EXPECT_EQ(Notices(), std::vector<std::string>{ReferenceManager::Language.GetString(54)});
    Seconds(2.0f);
    // The whole list is compared, so the first notice must be gone by the time the second shows.
    EXPECT_EQ(Notices(), std::vector<std::string>{ReferenceManager::Language.GetString(55)});
    EXPECT_FALSE(hud->GetUserCount()->IsGameStarted());
    Seconds(2.0f);
    EXPECT_TRUE(hud->GetUserCount()->IsGameStarted());
    EXPECT_TRUE(hud->GetMiniMap()->isVisible());
    // All that follows comes from the same last step: the three users are counted, their motion
    // bit is cleared and the knob is back on the pad.
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalStartUserCount(), 3u);
    EXPECT_TRUE(AllMotionsEnded());
    EXPECT_EQ(knob->getPosition(), pad->getPosition());
}

TEST_F(BattleRoyalStartTest, TheChainStopsOnceTheMiniMapHasStartedTheMatch)
{
    UI::CountdownBattleRoyalStart::Create(*scene);
    Seconds(6.0f);
    ASSERT_EQ(Notices().size(), 1u);
    // Starts the match through the mini map while the first notice is up, with the second notice
    // and the chain's own start still to come.
    hud->GetMiniMap()->StartGame();
    EXPECT_TRUE(UI::IsCheckBattleRoyalStart(*scene));
    // Reaches 10 s, when the chain would have made its start. The user count not being started and
    // the motion bits still being set show that this step never ran.
    Seconds(4.0f);
    EXPECT_TRUE(Notices().empty()) << "no second notice";
    EXPECT_FALSE(hud->GetUserCount()->IsGameStarted());
    EXPECT_FALSE(AllMotionsEnded());

    // Creating the countdown is still possible after the start; its first one-second step finds
    // the match started and removes the label.
    UI::CountdownBattleRoyalStart::Create(*scene);
    Seconds(1.0f);
    EXPECT_EQ(scene->getChildByTag(UI::CountdownBattleRoyalStart::kTag), nullptr)
        << "a countdown after the start goes at its first step";
}

TEST_F(BattleRoyalStartTest, TheSelectAreaCountdownOpensTheAreaMapAtZeroAndStopsOnceTheMatchStarts)
{
    Cloud::GameData::SetBattleRoyalSelectAreaCount(3);
    // The test schedules the step itself, once a second, under the key that the isScheduled checks
    // below look up.
    scene->schedule([this](float dt) { scene->CountdownBattleRoyalSelectArea(dt); }, 1.0f,
                    GameScene::kKeyCountdownBattleRoyalSelectArea);
    // Two steps take the count from 3 to 1, and nothing may open before it reaches 0.
    Seconds(2.0f);
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalSelectAreaCount(), 1);
    EXPECT_FALSE(hud->GetMiniMap()->isVisible());
    EXPECT_FALSE(hud->GetUserCount()->IsGameStarted());

    Seconds(1.0f);
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalSelectAreaCount(), 0);
    EXPECT_TRUE(hud->GetMiniMap()->isVisible()) << "the area map opens at zero";
    EXPECT_TRUE(hud->GetUserCount()->IsGameStarted());
    EXPECT_EQ(hud->GetMiniMap()->GetState(), BR_MINIMAP_SELECT_AREA);

    // Three more steps at zero: the schedule stays alive as long as the map is in its select-area
    // state.
    Seconds(3.0f);
    EXPECT_TRUE(scene->isScheduled(GameScene::kKeyCountdownBattleRoyalSelectArea))
        << "it waits while the player still chooses";
    hud->GetMiniMap()->StartGame();
    // The next step sees that the match has started and ends its own schedule. The count is still
    // 0, so the steps spent waiting did not push it below zero.
    Seconds(1.0f);
    EXPECT_FALSE(scene->isScheduled(GameScene::kKeyCountdownBattleRoyalSelectArea));
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalSelectAreaCount(), 0);
}

// The label is created on any map type, but its steps count down on type 29 alone, so on type 3 it
// stays at 5.
TEST_F(CountdownTest, TheBuffCountdownCountsOnlyOnMapType29)
{
    Cloud::MapData::SetMapType(3);
    UI::CountdownBuff::Create(*scene, 7);
    EXPECT_EQ(Shown(UI::CountdownBuff::kTagCountdownBuff), "5");
    EXPECT_EQ(Follow(UI::CountdownBuff::kTagCountdownBuff, 2), (std::vector<std::string>{"5", "5"}))
        << "elsewhere the step does nothing";
    Cloud::MapData::SetMapType(UI::CountdownBuff::kCountingMapType);
    // The label from map type 3 was still showing 5. The list ends empty, so that one must be gone
    // from the tag as well as the new one.
    UI::CountdownBuff::Create(*scene, 7);
    EXPECT_EQ(Follow(UI::CountdownBuff::kTagCountdownBuff, 5),
              (std::vector<std::string>{"4", "3", "2", "1", ""}));
}

} // namespace
