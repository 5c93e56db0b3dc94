// The mode manager: loading and starting a mode by number, the modes' names, the lobby state and
// leaving an offline match for the shooting range.
#include "ModeSceneFixture.h"

#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Mode/ModeMgr.h"
#include "UI/Foundation/CommonUI.h"
#include "support/PacketWriter.h"

#include <array>
#include <sstream>

namespace
{

using modetest::ModeSceneFixture;

// Writes every call of the manager's loading as one line.
class RecordedCalls : public Mode::Mgr::LoadCalls
{
public:
    std::vector<std::string> calls;
    // Layer and scale of the build steps alone, in call order. Start steps add a line to calls but
    // nothing here, so a mode that is already built leaves this list empty.
    std::vector<std::pair<pf::LayerNode*, float>> builds;

    void IceStateUIsClose(GameScene*) override { calls.push_back("close freeze panels"); }
    void EscortLoad(pf::LayerNode* layer, float scale) override { Build("escort load", layer, scale); }
    void CaptureSarnLoad(pf::LayerNode* layer, float scale) override { Build("cans load", layer, scale); }
    void KillDevilLoad(pf::LayerNode* layer, float scale) override { Build("targets load", layer, scale); }
    void IceBangLoad(pf::LayerNode* layer, float scale, GameScene*) override
    {
        Build("freeze load", layer, scale);
    }
    void SprayLoad(pf::LayerNode* layer, float scale) override { Build("spray load", layer, scale); }
    // The mode number becomes part of the line because modes 0 and 8 share this start and are told
    // apart by the number passed on.
    void AssaultInitialize(GameScene*, unsigned char mode) override
    {
        calls.push_back("bottle start " + std::to_string(mode));
    }
    void DeathInitialize(GameScene*) override { calls.push_back("death start"); }
    void EscortInitialize(GameScene*) override { calls.push_back("escort start"); }
    void CaptureSarnInitialize(GameScene*) override { calls.push_back("cans start"); }
    void KillDevilInitialize(GameScene*) override { calls.push_back("targets start"); }
    void IceBangInitialize(GameScene*) override { calls.push_back("freeze start"); }
    void BombInitialize() override { calls.push_back("bomb start"); }
    void SprayInitialize(GameScene*) override { calls.push_back("spray start"); }

private:
    void Build(const char* what, pf::LayerNode* layer, float scale)
    {
        calls.push_back(what);
        builds.push_back({layer, scale});
    }
};

class ModeMgrTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates the scene and the layer. Init then makes every
        // mode's flag ask for a build, and the layer is handed over after it.
        ModeSceneFixture::SetUp();
        Cloud::MapData::Init();
        Cloud::MapData::SetLayer(layer);
        Mode::Mgr::SetLoadCalls(&recorded);
    }
    void TearDown() override
    {
        // The manager holds a plain pointer to recorded, which dies with the fixture, so it is
        // taken back before anything else is torn down. With null the manager uses its own loading
        // again.
        Mode::Mgr::SetLoadCalls(nullptr);
        ModeSceneFixture::TearDown();
    }

    // A copy of the load flags of all modes in the table, so a test can compare the whole set and
    // notice a change to a flag it did not mean to touch.
    static std::array<bool, Cloud::MapData::kGameModeCount> Flags()
    {
        std::array<bool, Cloud::MapData::kGameModeCount> flags{};
        for (unsigned char mode = 0; mode < flags.size(); ++mode)
            flags[mode] = Cloud::MapData::GetIsNeedLoadMode(mode);
        return flags;
    }

    RecordedCalls recorded;
};

TEST_F(ModeMgrTest, LoadBuildsWhatTheFlagAsksStartsTheModeAndClearsTheFlag)
{
    using Calls = std::vector<std::string>;
    const std::string close = "close freeze panels";
    struct Case
    {
        unsigned char mode;
        bool needLoad;
        Calls calls; // after closing the freeze panels
    };
    // Modes 0, 1, 8 and 15 have a start but no build step, so their flag changes nothing in the
    // calls. Modes 2 and 11 run the same escort steps. The rows with an empty list neither build
    // nor start anything, and what remains for them is closing the panels and clearing the flag.
    const Case cases[] = {
        {0, true, {"bottle start 0"}},
        {8, true, {"bottle start 8"}},
        {1, true, {"death start"}},
        {2, true, {"escort load", "escort start"}},
        {2, false, {"escort start"}},
        {11, true, {"escort load", "escort start"}},
        {3, true, {"cans load", "cans start"}},
        {3, false, {"cans start"}},
        {4, true, {"targets load", "targets start"}},
        {4, false, {"targets start"}},
        {9, true, {"freeze load", "freeze start"}},
        {9, false, {"freeze start"}},
        {15, true, {"bomb start"}},
        {16, true, {"spray load", "spray start"}},
        {16, false, {"spray start"}},
        {5, true, {}},
        {6, true, {}},
        {7, true, {}},
        {10, true, {}},
        {12, true, {}},
        {13, true, {}},
        {14, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << (c.needLoad ? " to build" : " built"));
        // Each row starts from fresh map data, because the load before it cleared a flag and would
        // otherwise leak into the expected set.
        Cloud::MapData::Init();
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetIsNeedLoadMode(c.mode, c.needLoad);
        auto expectedFlags = Flags();
        // The loaded mode's flag must end up cleared even when the mode has no build step or was
        // built already. All other flags must stay as they were.
        expectedFlags[c.mode] = false;
        recorded.calls.clear();
        recorded.builds.clear();

        Mode::Mgr::Load(c.mode, 0.4f, scene);

        // Closing the freeze panels comes first for every mode, so it is put in front of each
        // row's own calls instead of being repeated in the table.
        Calls expected{close};
        expected.insert(expected.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(recorded.calls, expected);
        for (const auto& [builtOn, scale] : recorded.builds)
        {
            EXPECT_EQ(builtOn, layer);
            EXPECT_FLOAT_EQ(scale, 0.4f);
        }
        EXPECT_EQ(Flags(), expectedFlags);
    }
}

TEST_F(ModeMgrTest, WithoutASceneNothingHappensAndTheFlagStays)
{
    // The list mixes a mode without a build step, two with one, and 17, which lies past the table.
    // Without a scene not even the panels are closed.
    for (unsigned char mode : {1, 9, 16, 17})
    {
        Mode::Mgr::Load(mode, 0.4f, nullptr);
        EXPECT_TRUE(recorded.calls.empty());
    }
    // SetUp left every flag asking for a build, so a single false here would mean that a load
    // without a scene used up its flag.
    for (bool need : Flags())
        EXPECT_TRUE(need);
}

TEST_F(ModeMgrTest, ModesPastTheTableOnlyCloseThePanelsAndTouchNoFlag)
{
    for (unsigned char mode : {17, 255})
    {
        SCOPED_TRACE(int(mode));
        // One flag is set to false so that the set is mixed. A stray write of either true or false
        // then has a flag it can visibly change.
        Cloud::MapData::SetIsNeedLoadMode(4, false);
        const auto before = Flags();
        recorded.calls.clear();
        Mode::Mgr::Load(mode, 0.4f, scene);
        EXPECT_EQ(recorded.calls, std::vector<std::string>{"close freeze panels"});
        EXPECT_EQ(Flags(), before);
        // Their flag is not kept either.
        Cloud::MapData::SetIsNeedLoadMode(mode, true);
        EXPECT_FALSE(Cloud::MapData::GetIsNeedLoadMode(mode));
        EXPECT_EQ(Flags(), before);
    }
}

TEST_F(ModeMgrTest, TheFreezeModeIsBuiltOncePerBattleScene)
{
    Mode::Mgr::Load(9, 0.4f, scene);
    Mode::Mgr::Load(9, 0.4f, scene);
    // The first load clears the flag of mode 9, so the second one skips the build and goes
    // straight to the start.
    const std::vector<std::string> expected = {"close freeze panels", "freeze load", "freeze start",
                                               "close freeze panels", "freeze start"};
    EXPECT_EQ(recorded.calls, expected);
    // A new battle scene's map data asks for the objects again.
    Cloud::MapData::Init();
    recorded.calls.clear();
    Mode::Mgr::Load(9, 0.4f, scene);
    EXPECT_EQ(recorded.calls,
              (std::vector<std::string>{"close freeze panels", "freeze load", "freeze start"}));
}

// A code-built panel under a freeze-mode tag.
class FreezePanel : public CommonUI
{
public:
    explicit FreezePanel(int tag) : m_iTag(tag) {}
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return m_iTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return 600; }
    const char* getUIClassName() override { return "FreezePanel"; }

private:
    int m_iTag;
};

TEST_F(ModeMgrTest, EveryLoadClosesTheOpenFreezePanels)
{
    // The real loading is needed here, since the recorder would note the closing call without
    // closing a panel.
    Mode::Mgr::SetLoadCalls(nullptr);
    std::vector<FreezePanel*> panels;
    for (int tag : {99, 100})
    {
        auto* panel = new FreezePanel(tag);
        scene->addChild(panel, 600, tag);
        // The new panel starts with one reference and addChild takes another. Releasing ours
        // leaves the scene as the owner, so the pointers in the vector are valid while the panel
        // stays a child.
        panel->release();
        panel->openUISelf(scene, 0, 600);
        ASSERT_TRUE(panel->isOpenedFlag());
        panels.push_back(panel);
    }
    // Mode 5 builds and starts nothing, so closing the panels is the one effect this load has on
    // the scene.
    Mode::Mgr::Load(5, 0.4f, scene);
    for (FreezePanel* panel : panels)
        EXPECT_FALSE(panel->isOpenedFlag());
    // Closed panels and missing ones are left alone.
    scene->removeChildByTag(100);
    Mode::Mgr::Load(5, 0.4f, scene);
    // The panel with tag 100 lost its owner when it was removed, so panels[1] must not be read any
    // more. The first panel is still a child and can be checked.
    EXPECT_FALSE(panels[0]->isOpenedFlag());
}

TEST_F(ModeMgrTest, TheDeathMatchStartsWithItsTenSecondNoticeOnAStackMadeOnDemand)
{
    Mode::Mgr::SetLoadCalls(nullptr);
    // No notice window exists before the load, which proves that the one found afterwards was made
    // by the mode's start.
    ASSERT_EQ(Notices(), nullptr);
    Mode::Mgr::Load(1, 0.4f, scene);
    NotifyUI* notices = Notices();
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->getLocalZOrder(), 210);
    EXPECT_TRUE(notices->isOpenedFlag());
    const std::vector<std::string> start = {ReferenceManager::Language.GetString(459)};
    EXPECT_EQ(NoticeTexts(), start);
    // The notice lasts ten seconds. After 9.8 seconds it must still be there, and 0.4 more makes
    // 10.2, just past its end.
    rig.AdvanceTime(9.8f);
    EXPECT_EQ(NoticeTexts(), start);
    rig.AdvanceTime(0.4f);
    EXPECT_TRUE(NoticeTexts().empty());
    // The next match reuses the stack.
    Mode::Mgr::Load(1, 0.4f, scene);
    // The same pointer as before shows that the emptied window was kept and filled again, not
    // replaced by a new one.
    EXPECT_EQ(Notices(), notices);
    EXPECT_EQ(NoticeTexts(), start);
}

// The battle's own notices (a notice chat line, a map buff) and the modes' notices share the one window
// at tag 23: whichever comes first, the later ones still show.
TEST_F(ModeMgrTest, ANoticeAfterTheBattlesOwnNoticesShowsInTheSameWindow)
{
    // The text is preceded by its length, 4 for "news", and the name sits in a fixed field of 37
    // bytes. The first byte, 21, is also passed on its own to PacketReceiveProcess below.
    const std::vector<std::uint8_t> chat =
        testsupport::PacketWriter().U8(21).U8(3).FixedText("GM", 37).U8(4).Raw("news", 4).Bytes();
    scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(chat.data()), static_cast<int>(chat.size()),
                                chat[0], 1);
    // Counted after the first notice, when the window already exists. Any later growth would be a
    // second window beside it.
    const std::size_t children = scene->getChildrenCount();
    Mode::ShowNotice(scene, Mode::kEventNoticeSeconds, "mode");
    EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"news", "mode"}));
    scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(chat.data()), static_cast<int>(chat.size()),
                                chat[0], 1);
    EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"news", "mode", "news"}));
    EXPECT_EQ(scene->getChildrenCount(), children) << "no second node piles up";
}

TEST_F(ModeMgrTest, ANoticeIsDroppedWhenAnotherNodeHoldsTheStacksTag)
{
    // A plain layer takes the tag, so the lookup finds a node that is no NotifyUI. Neither a
    // second window may be added nor the other node replaced.
    pf::LayerNode* other = pf::LayerNode::create();
    scene->addChild(other, 0, NotifyUI::kRegistTag);
    const std::size_t children = scene->getChildrenCount();
    Mode::ShowNotice(scene, Mode::kEventNoticeSeconds, "dropped");
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(scene->getChildByTag(NotifyUI::kRegistTag), other);
}

// An offline match ends once: the end message goes out, its answer moves the game state on through the
// dispatcher, and the frames after it check nothing more. An end that cannot go out is no end.
TEST_F(ModeMgrTest, AnOfflineMatchEndsOnceAndAnEndThatCannotGoOutIsNoEnd)
{
    Cloud::NetData::SetIsOffline(true);
    Cloud::MapData::SetMode(0);
    // In mode 0 the match ends at 10 points, so the end condition holds in every frame below. What
    // varies is whether the message can go out and what the game state is.
    Cloud::GameData::SetSarnPoint(10);
    server.AddMe(0, 3);
    MyClientData* account = Common::GetMyClientData();

    Cloud::GameData::SetGameState(1);
    account->btCurrentChar = 0; // no selected-hero record: nothing to send
    // A failed send must leave the state at 1, so each frame tries again and reports no end. If it
    // counted as an end, the caller would go on without any message having been sent.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(Mode::Mgr::GameEndProcessOnOffline()) << frame;
    EXPECT_TRUE(server.Messages().empty());

    account->btCurrentChar = 1;
    int ends = 0;
    for (int frame = 0; frame < 3; ++frame)
    {
        // The first frame sends the end and counts 1. Its answer is fed to the scene in the same
        // frame and moves the state from 1 to 3, so the next two frames add 0 and the sum stays 1.
        ends += Mode::Mgr::GameEndProcessOnOffline() ? 1 : 0;
        for (const testsupport::OfflineMessage& answer : server.Take())
            scene->PacketReceiveProcess(answer.tag, reinterpret_cast<const char*>(answer.bytes.data()),
                                        static_cast<int>(answer.bytes.size()), answer.bytes.at(0), 1);
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3);
    Cloud::NetData::SetIsOffline(false);
}

TEST_F(ModeMgrTest, ModeNamesFallBackToTheSharedText)
{
    struct Case
    {
        unsigned char mode;
        int text;
    };
    // Modes without a text of their own, and numbers past the table, fall back to text 249. Mode
    // 11 is among them although it is loaded with the same steps as mode 2, which has text 250.
    const Case cases[] = {{0, 247},  {1, 248},  {2, 250},  {3, 239},  {4, 240},  {5, 241},  {6, 249},
                          {7, 249},  {8, 249},  {9, 242},  {10, 249}, {11, 249}, {12, 249}, {13, 249},
                          {14, 249}, {15, 413}, {16, 416}, {17, 249}, {255, 249}};
    for (const Case& c : cases)
        EXPECT_EQ(Mode::Mgr::GetGameModeString(c.mode), ReferenceManager::Language.GetString(c.text))
            << "mode " << int(c.mode);
    // The two literal names tie the table to the loaded sample texts. Without them the comparison
    // above would also hold if every text came back empty.
    EXPECT_EQ(Mode::Mgr::GetGameModeString(2), "Escort");
    EXPECT_EQ(Mode::Mgr::GetGameModeString(11), "Match");
}

TEST_F(ModeMgrTest, TheSnailClockOfAMatchInProgressRunsFromItsRoundStart)
{
    Cloud::GameData::SetGameTime(100.0f);
    Cloud::GameData::SetLobbySnailGameTime(62500);
    Mode::Mgr::Init();
    // The lobby time is in milliseconds and the game time in seconds: 100 - 62500 / 1000 = 37.5.
    EXPECT_FLOAT_EQ(Mode::Mgr::GetEscort()->GetSnailTime(), 37.5f);
    // Both values live outside the fixture, so they are put back by hand for the tests that
    // follow.
    Cloud::GameData::SetLobbySnailGameTime(0);
    Mode::Mgr::GetEscort()->SetSnailTime(0.0f);
}

class ExitOfflineMatchTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        server.AddMe(0, 3);
        Cloud::NetData::SetIsOffline(true);
        Cloud::MapData::SetMapType(13);
        Cloud::MapData::SetMode(1);
        Cloud::GameData::SetGameState(1);
        // Stands in for the countdown node, which leaving the match looks up under tag 132 and
        // removes. It belongs to the scene, so the pointer is stale after a successful exit.
        countdown = pf::LayerNode::create();
        scene->addChild(countdown, 5, 132);
        // Drops whatever the setup has put in the server's queue, so the tests see just the
        // messages caused by leaving.
        server.Take();
    }

    pf::LayerNode* countdown = nullptr;
};

TEST_F(ExitOfflineMatchTest, AnOfflineMatchTurnsIntoTheShootingRange)
{
    ASSERT_TRUE(Mode::Mgr::ExitGameOnOfflineNormalMatch());
    // Leaving clears the old match's countdown and scoreboard, switches map and mode to 12, loads
    // that mode once through the scene and sets the game state back to 0.
    EXPECT_EQ(scene->getChildByTag(132), nullptr);
    EXPECT_EQ(scene->scoreboardCloses, 1);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 12);
    EXPECT_EQ(Cloud::MapData::GetMode(), 12);
    EXPECT_EQ(scene->loadedModes, std::vector<unsigned char>{12});
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0);
    // The range is joined: the offline server answers with the field.
    bool joined = false;
    // Other messages may go out as well, so the bodies are searched for one that starts with 8
    // instead of comparing the whole list.
    for (const auto& body : server.TakeBodies())
        joined = joined || (!body.empty() && body[0] == 8);
    EXPECT_TRUE(joined);
}

TEST_F(ExitOfflineMatchTest, OnlineInTheRangeOrWithoutABattleTheCallerLeaves)
{
    // A refusal must come before any side effect: the countdown stays, the scoreboard is not
    // closed, no mode is loaded and nothing is sent. The caller can then leave in its own way.
    const auto expectUntouched = [this]
    {
        EXPECT_NE(scene->getChildByTag(132), nullptr);
        EXPECT_EQ(scene->scoreboardCloses, 0);
        EXPECT_TRUE(scene->loadedModes.empty());
        EXPECT_TRUE(server.Take().empty());
    };
    Cloud::NetData::SetIsOffline(false);
    EXPECT_FALSE(Mode::Mgr::ExitGameOnOfflineNormalMatch());
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    expectUntouched();

    Cloud::NetData::SetIsOffline(true);
    // Already in the range there is nothing to turn into, so the match is refused although the
    // game is offline again.
    Cloud::MapData::SetMapType(12);
    Cloud::MapData::SetMode(12);
    EXPECT_FALSE(Mode::Mgr::ExitGameOnOfflineNormalMatch());
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    expectUntouched();

    Cloud::MapData::SetMode(1);
    // This clears just the pointer in the map data. The fixture's own scene is still alive, so the
    // check below can read it.
    Cloud::MapData::SetGameScene(nullptr);
    EXPECT_FALSE(Mode::Mgr::ExitGameOnOfflineNormalMatch());
    expectUntouched();
}

} // namespace
