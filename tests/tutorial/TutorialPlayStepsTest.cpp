// The ui, touch and wait steps: what the script shows, which inputs it allows and what it waits for.
#include "tutorial/TutorialFixture.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "support/HeroRows.h"
#include "support/LanguageTable.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using testsupport::TutorialFixture;

// Single bits of UserInfor::uState. The tests OR them in to fake a shot, a death or a running
// reload without playing one out.
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kReload = 64;

// Adds hero rows and the language table to the battle scene, and puts one step at a time in front
// of a wait that holds the script once that step has ended.
class TutorialPlayStepsTest : public TutorialFixture
{
public:
    void SetUp() override
    {
        TutorialFixture::SetUp();
        testsupport::StoreHeroRows(testsupport::BlankHeroRows());
        ReferenceManager::Language.Initialize();
        // These are static members and outlast a single tutorial. Left over from an earlier test,
        // they would change which place notice appears and suppress the kill notice, so results
        // would depend on test order.
        StTutorialWaitSeq::s_btPlaceCount = 0;
        StTutorialWaitSeq::s_bKillNoticeShown = false;
    }
    void TearDown() override
    {
        TutorialFixture::TearDown();
        testsupport::StoreHeroRows({});
        testsupport::ReleaseLanguageTable();
        Cloud::GUIData::SetDirectionBackgroundSprite(nullptr);
        Cloud::GUIData::SetDirectionSprite(nullptr);
    }
    void StartStep(const std::string& kind, const std::string& settings)
    {
        // The step under test is index 0 and the plain wait behind it holds the script at index 1.
        // settings has to be a complete JSON object, since it is pasted in unquoted as the value
        // of "s".
        Start(MainList(R"({"k": ")" + kind + R"(", "s": )" + settings + R"(}, {"k": "wait"})"));
    }
    bool Ended() const { return g_TutorialMgr.m_nMainIndex == 1; }
    void Run(float dt = 1.0f / 30.0f) { Steps(1, dt); }
    UserInfor* Me() const { return g_TutorialMgr.GetUserInforFromMap("my_character"); }
    // The texts of the notices now shown.
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> texts;
        // The notices hang below the node tagged kRegistTag, in boxes that have the labels among
        // their direct children. No such node simply means nothing has been shown, and the list is
        // empty.
        auto* notices = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag));
        if (notices == nullptr || notices->GetMessageLayer() == nullptr)
            return texts;
        for (const pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
            for (const pf::SceneNode* child : box->getChildren())
                if (auto* label = dynamic_cast<const pf::Label*>(child))
                    texts.push_back(label->getString());
        return texts;
    }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }
    bool Shows(int id) const
    {
        for (const std::string& text : Notices())
            if (text == Text(id))
                return true;
        return false;
    }
};

// ---- ui ----

TEST_F(TutorialPlayStepsTest, TheDottedLineGrowsEverySecondStepAndEndsWithItsLastCharacter)
{
    StartStep("ui", R"({"sub_type": "label", "name": "intro_label", "show": true, "text_id": 72})");
    auto* label = dynamic_cast<pf::Label*>(Node("intro_label"));
    ASSERT_NE(label, nullptr);
    int runs = 0;
    while (!Ended() && runs < 200)
    {
        Run();
        ++runs;
        // Run n shows n / 2 characters, rounded down: none after run 1, one after runs 2 and 3,
        // two after run 4. At that pace run 58 brings character 29, and the step ends with it.
        if (runs == 1)
        {
            EXPECT_EQ(label->getString(), "");
        }
        if (runs == 2 || runs == 3)
        {
            EXPECT_EQ(label->getString(), ".");
        }
        if (runs == 4)
        {
            EXPECT_EQ(label->getString(), "..");
        }
    }
    EXPECT_EQ(runs, 58) << "two fixed steps a character";
    EXPECT_EQ(label->getString(), StTutorialUISeq::kDottedLine);
}

TEST_F(TutorialPlayStepsTest, ALabelTakesItsLanguageText)
{
    StartStep("ui", R"({"sub_type": "label", "name": "intro_label", "show": true, "text_id": 532})");
    Run();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(dynamic_cast<pf::Label*>(Node("intro_label"))->getString(), Text(532));
    EXPECT_NE(Text(532), LanguageRef::kEmptyString);
}

TEST_F(TutorialPlayStepsTest, TheFingerTurnsTheCameraOnlyBetweenFourAndSixSeconds)
{
    StartStep("ui", R"({"sub_type": "sprite", "name": "finger_sprite", "show": true})");
    float elapsed = 0.0f;
    while (!Ended() && elapsed < 10.0f)
    {
        Run(0.5f);
        elapsed += 0.5f;
        if (!Ended())
        {
            // Half seconds add up exactly in a float, so the comparison is sharp: off at 4.0, on
            // from 4.5 to 6.0.
            EXPECT_EQ(g_TutorialMgr.m_bAutoAttackRotate, elapsed > 4.0f) << elapsed;
        }
    }
    EXPECT_FLOAT_EQ(elapsed, 6.5f) << "the run after 6 s gathered ends";
    EXPECT_FALSE(g_TutorialMgr.m_bAutoAttackRotate);
    EXPECT_TRUE(Shows(537));
}

TEST_F(TutorialPlayStepsTest, AllHidesEveryNodeAndSkippedChangesNothing)
{
    StartStep("ui", R"({"name": "all", "show": false})");
    Node("skip_button")->setVisible(true);
    // Skip() on the step object leaves the script index alone, so the Run() below still plays the
    // same step in full.
    g_TutorialMgr.GetMainSeq()[0]->Skip();
    EXPECT_TRUE(Node("skip_button")->isVisible()) << "skipped: nothing";
    Run();
    EXPECT_TRUE(Ended());
    for (const auto& entry : g_TutorialMgr.m_mapNode)
        EXPECT_FALSE(entry.second->isVisible()) << entry.first;
}

// The name has no entry in the node map; the step gives up in one run, so a misspelt name here
// does not stall the script.
TEST_F(TutorialPlayStepsTest, AMissingNodeEndsAtOnce)
{
    StartStep("ui", R"({"sub_type": "button", "name": "nothing", "show": true})");
    Run();
    EXPECT_TRUE(Ended());
}

TEST_F(TutorialPlayStepsTest, TheWinBannerEndsTheBattleFromItsAction)
{
    StartStep("ui", R"({"sub_type": "layercolor", "name": "sarn_win_ui", "show": true})");
    Run();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Node("sarn_win_ui")->isVisible());
    EXPECT_TRUE(Node("sarn_win_text_sprite")->isVisible());
    EXPECT_NE(Cloud::GameData::GetGameState(), 3);
    // 130 frames of 1/30 s make about 4.33 s, just past the 4.15 s. Only the rig advances: the
    // step is already over, and the banner's own action ends the battle without another manager
    // update.
    for (int i = 0; i < 4 * 30 + 10; ++i)
        rig.Advance(1.0f / 30.0f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3) << "4.15 s on, the battle ends";
}

// ---- touch ----

struct TouchCase
{
    const char* kind;
    bool TutorialMgr::*flag;
};

const TouchCase kTouchCases[] = {
    {"rotate", &TutorialMgr::m_bEnableRotate},
    {"attack", &TutorialMgr::m_bEnableAttack},
    {"jump", &TutorialMgr::m_bEnableJump},
    {"throw", &TutorialMgr::m_bEnableThrow},
    {"reload", &TutorialMgr::m_bEnableReload},
    {"skill", &TutorialMgr::m_bEnableSkill},
    {"change_weapon", &TutorialMgr::m_bEnableChangeWeapon},
    {"skip_by_touching_screen", &TutorialMgr::m_bSkipByTouch},
    {"move", &TutorialMgr::m_bEnableMove},
};

TEST_F(TutorialPlayStepsTest, EachTouchKindSwitchesItsOwnInput)
{
    for (const TouchCase& c : kTouchCases)
        for (bool enable : {true, false})
        {
            SCOPED_TRACE(std::string(c.kind) + (enable ? " on" : " off"));
            StartStep("touch", std::string(R"({"sub_type": ")") + c.kind + R"(", "enable": )" +
                                   (enable ? "true" : "false") + "}");
            // Set to the opposite after Start(), which clears the switches, so a step that does
            // nothing fails both for on and for off.
            g_TutorialMgr.*c.flag = !enable;
            Run();
            EXPECT_TRUE(Ended());
            EXPECT_EQ(g_TutorialMgr.*c.flag, enable);
            // The next pass starts a new tutorial on the same scene, so this pass's cast is
            // removed first.
            scene->ClearUsers();
        }
}

TEST_F(TutorialPlayStepsTest, MoveResetsTheStickEvenWhenSwitchedOff)
{
    pf::Ref<pf::ImageNode> base(pf::ImageNode::create());
    pf::Ref<pf::ImageNode> knob(pf::ImageNode::create());
    Cloud::GUIData::SetDirectionBackgroundSprite(base.get());
    Cloud::GUIData::SetDirectionSprite(knob.get());
    for (bool left : {true, false})
    {
        SCOPED_TRACE(left ? "stick left" : "stick right");
        Common::GetMyClientData()->bMoveKeyDirectionLeft = left;
        StartStep("touch", R"({"sub_type": "move", "enable": false})");
        // Base, input and motion bit are all moved off their rest values first; otherwise a step
        // that left out the reset would pass unnoticed.
        base->setPosition(pf::Float2(400, 300));
        Me()->fMoveInput[0] = 0.5f;
        Me()->uState |= 1;
        Run();
        const float width = pf::Stage::Get().getWinSize().width;
        // The rest point is 150 in from the chosen side and 150 up: (150, 150) on the left, and
        // 960 - 150 = 810 on the right.
        const pf::Float2 rest = left ? pf::Float2(150, 150) : pf::Float2(width - 150, 150);
        EXPECT_EQ(base->getPosition(), rest);
        EXPECT_EQ(knob->getPosition(), rest);
        EXPECT_TRUE(g_TutorialMgr.m_bMoveHeld);
        EXPECT_FALSE(g_TutorialMgr.m_bEnableMove);
        EXPECT_EQ(Me()->fMoveInput[0], 0.0f);
        EXPECT_EQ(Me()->uState & 1, 0u);
        if (!left)
        {
            EXPECT_EQ(rest, pf::Float2(810, 150)) << "on the 960-wide window";
        }
        scene->ClearUsers();
    }
    Common::GetMyClientData()->bMoveKeyDirectionLeft = true;
}

TEST_F(TutorialPlayStepsTest, AllSwitchesEveryInputButThePumpAndLetsGoOfTheSticks)
{
    StartStep("touch", R"({"sub_type": "all", "enable": true})");
    g_TutorialMgr.m_bMoveHeld = g_TutorialMgr.m_bRotateHeld = true;
    // Start() leaves the pump on, so turning it off here shows that "all" with enable true does
    // not touch it.
    g_TutorialMgr.m_bEnablePump = false;
    Run();
    EXPECT_FALSE(g_TutorialMgr.m_bMoveHeld);
    EXPECT_FALSE(g_TutorialMgr.m_bRotateHeld);
    for (bool TutorialMgr::*flag :
         {&TutorialMgr::m_bEnableMove, &TutorialMgr::m_bEnableRotate, &TutorialMgr::m_bEnableAttack,
          &TutorialMgr::m_bEnableJump, &TutorialMgr::m_bEnableThrow, &TutorialMgr::m_bEnableReload,
          &TutorialMgr::m_bEnableSkill, &TutorialMgr::m_bEnableChangeWeapon})
        EXPECT_TRUE(g_TutorialMgr.*flag);
    EXPECT_FALSE(g_TutorialMgr.m_bEnablePump);
}

TEST_F(TutorialPlayStepsTest, AttackHangsTheMarkersOnTheTwoEnemiesAndMovesThemOnceHung)
{
    StartStep("touch", R"({"sub_type": "attack", "enable": true})");
    // The step is reached twice, through Skip() and then through an update; afterwards each marker
    // still has to hang on its own enemy's model, bot_04 for the first and bot_05 for the second.
    g_TutorialMgr.GetMainSeq()[0]->Skip();
    Run();
    UserInfor* first = g_TutorialMgr.GetUserInforFromMap("bot_04");
    UserInfor* second = g_TutorialMgr.GetUserInforFromMap("bot_05");
    ASSERT_NE(g_TutorialMgr.m_pTargetMark1, nullptr);
    EXPECT_EQ(g_TutorialMgr.m_pTargetMark1->getParent(), first->pCharModel);
    EXPECT_EQ(g_TutorialMgr.m_pTargetMark2->getParent(), second->pCharModel);
    EXPECT_TRUE(g_TutorialMgr.m_pTargetMark1->isVisible());
    EXPECT_TRUE(g_TutorialMgr.m_bEnableAttack);
}

// ---- wait ----

struct WaitCase
{
    const char* name;
    const char* settings;
    std::function<void(TutorialPlayStepsTest&)> before; // before the first run
    std::function<void(TutorialPlayStepsTest&)> after;  // after the first run
    // Judged after the first run and up to ten more of 0.1 s, about one second in all.
    bool ends;                                          // within the following runs
    int notice;                                         // 0: none
};

// The first run of a step discards an event flag raised earlier, which is why the same m_bJumped
// fails to end the step when set in before and ends it when set in after. Only one ending
// wait_kill row can expect 538, because that notice appears once until the static flag is reset in
// SetUp().
const WaitCase kWaitCases[] = {
    {"jump before the step does not count", R"({"sub_type": "wait_jump"})",
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bJumped = true; }, nullptr, false, 0},
    {"jump after the first run ends", R"({"sub_type": "wait_jump"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bJumped = true; }, true, 0},
    {"pistol", R"({"sub_type": "wait_pistol"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bChangedWeapon = true; }, true, 0},
    {"grenade", R"({"sub_type": "wait_grenade"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bThrew = true; }, true, 0},
    {"skill", R"({"sub_type": "wait_skill"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bUsedSkill = true; }, true, 0},
    {"reload ends once the reload is over", R"({"sub_type": "wait_reload"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bReloaded = true; }, true, 539},
    {"reload still reloading waits", R"({"sub_type": "wait_reload"})", nullptr,
     [](TutorialPlayStepsTest& t)
     {
         // Event flag and state bit together: the reload has been asked for but bit 64 is still
         // set, so the step goes on waiting.
         g_TutorialMgr.m_bReloaded = true;
         t.Me()->uState |= kReload;
     },
     false, 0},
    {"rotate held", R"({"sub_type": "wait_rotate", "during": 0.5})",
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_bRotateHeld = true; }, nullptr, true, 533},
    {"kill with count 0", R"({"sub_type": "wait_kill", "count": 0})", nullptr, nullptr, true, 538},
    {"kill short of its count", R"({"sub_type": "wait_kill", "count": 3})",
     [](TutorialPlayStepsTest&) { g_TutorialMgr.m_nKillPoint = 2; }, nullptr, false, 0},
    {"target dead", R"({"sub_type": "wait_target_dead", "target": "bot_07"})", nullptr,
     [](TutorialPlayStepsTest&) { g_TutorialMgr.GetUserInforFromMap("bot_07")->uState |= kDead; }, true, 0},
    {"target alive", R"({"sub_type": "wait_target_dead", "target": "bot_07"})", nullptr, nullptr, false, 0},
    {"attack after a shot", R"({"sub_type": "wait_attack", "during": 0.1})",
     [](TutorialPlayStepsTest& t) { t.Me()->uState |= kShot; }, nullptr, true, 0},
    {"attack without a shot", R"({"sub_type": "wait_attack", "during": 0.1})", nullptr, nullptr, false, 0},
    {"enemy respawn off", R"({"sub_type": "wait_enemy_respawn", "enable": false})", nullptr,
     [](TutorialPlayStepsTest&) { EXPECT_FALSE(g_TutorialMgr.m_bEnemyRespawn); }, true, 0},
    {"an unknown kind waits", R"({"sub_type": "wait_nothing"})", nullptr, nullptr, false, 0},
};

TEST_F(TutorialPlayStepsTest, EachWaitKindEndsOnItsCondition)
{
    for (const WaitCase& c : kWaitCases)
    {
        SCOPED_TRACE(c.name);
        StartStep("wait", c.settings);
        if (c.before)
            c.before(*this);
        Run();
        if (c.after)
            c.after(*this);
        // One second of runs covers the longest "during" in the table, 0.5, while rows that should
        // keep waiting use up all ten.
        for (int i = 0; i < 10 && !Ended(); ++i)
            Run(0.1f);
        EXPECT_EQ(Ended(), c.ends);
        if (c.notice != 0)
        {
            EXPECT_TRUE(Shows(c.notice)) << c.notice;
        }
        scene->ClearUsers();
        // A notice left on the scene would let Shows() succeed for a later row that put up
        // nothing.
        if (pf::SceneNode* notices = scene->getChildByTag(NotifyUI::kRegistTag))
            notices->removeFromParent();
    }
}

// Held for 0.6 s, released for 2 s, then held for up to 0.6 s more against a limit of 1.0. A count
// that ran on would end during the release, and one that restarted would fall short with 0.6; only
// a paused one gets there.
TEST_F(TutorialPlayStepsTest, WaitMoveCountsOnlyWhileTheStickIsHeld)
{
    StartStep("wait", R"({"sub_type": "wait_move", "during": 1.0})");
    g_TutorialMgr.m_bMoveHeld = true;
    for (int i = 0; i < 6; ++i)
        Run(0.1f);
    g_TutorialMgr.m_bMoveHeld = false;
    for (int i = 0; i < 20; ++i)
        Run(0.1f);
    EXPECT_FALSE(Ended()) << "released: the count pauses";
    g_TutorialMgr.m_bMoveHeld = true;
    for (int i = 0; i < 6 && !Ended(); ++i)
        Run(0.1f);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Shows(532));
}

TEST_F(TutorialPlayStepsTest, APlaceIsReachedWithinItsRadiusAndMovesTheRespawn)
{
    const char* script = R"({"k": "wait", "s": {"sub_type": "wait_pos", "pos": "0,0,0"}})";
    Start(MainList(std::string(script) + "," + script + "," + script + "," + script + "," + script +
                   R"(, {"k": "wait"})"));
    UserInfor* me = Me();
    Run();
    EXPECT_TRUE(g_TutorialMgr.m_pPosRing->isVisible());
    me->pCharModel->setPosition3D(pf::Float3(4.5f, 0, 0));
    Run();
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 0) << "4.5 units away is outside";
    // One notice id per place reached, picked by s_btPlaceCount as the pos is the same in all five
    // steps; 534 comes twice and the fifth place shows none.
    const int expected[] = {534, 535, 534, 536, 0};
    for (int place = 0; place < 5; ++place)
    {
        SCOPED_TRACE(place);
        // Old notices go first, or the 534 of the first place could pass for that of the third.
        if (pf::SceneNode* notices = scene->getChildByTag(NotifyUI::kRegistTag))
            notices->removeFromParent();
        // Each new step needs a run of its own before it can end. The player already stands within
        // the radius by then, yet the index moves only with the second run. For the first place
        // that run was done above.
        if (place > 0)
            Run();
        me->pCharModel->setPosition3D(pf::Float3(4.4f, 0, 0));
        Run();
        EXPECT_EQ(g_TutorialMgr.m_nMainIndex, place + 1);
        // The respawn point is where the player stands, 4.4 from the centre, and not the step's
        // own pos of 0,0,0.
        EXPECT_EQ(g_TutorialMgr.m_vStartPos, pf::Float3(4.4f, 0, 0)) << "the next respawn is here";
        EXPECT_FALSE(g_TutorialMgr.m_pPosRing->isVisible());
        if (expected[place] != 0)
        {
            EXPECT_TRUE(Shows(expected[place]));
        }
        else
        {
            EXPECT_TRUE(Notices().empty());
        }
    }
    EXPECT_EQ(StTutorialWaitSeq::s_btPlaceCount, 5);
}

TEST_F(TutorialPlayStepsTest, TheBottleEndsAtExactlyTenPoints)
{
    for (unsigned char points : {9, 10, 11})
    {
        SCOPED_TRACE(static_cast<int>(points));
        StartStep("wait", R"({"sub_type": "wait_get_point"})");
        Run();
        EXPECT_TRUE(g_TutorialMgr.m_bPumping);
        EXPECT_TRUE(g_TutorialMgr.m_pSarnBottleRect->isVisible());
        EXPECT_TRUE(Shows(540));
        Cloud::GameData::SetSarnPoint(points);
        Run();
        // The test is for equality: 11 keeps the step waiting just as 9 does.
        EXPECT_EQ(Ended(), points == 10);
        if (points == 10)
        {
            EXPECT_EQ(Me()->uScore, 10u);
            EXPECT_FALSE(g_TutorialMgr.m_bEnablePump);
            EXPECT_FALSE(g_TutorialMgr.m_bPumping);
            EXPECT_TRUE(Shows(541));
        }
        scene->ClearUsers();
        if (pf::SceneNode* notices = scene->getChildByTag(NotifyUI::kRegistTag))
            notices->removeFromParent();
    }
}

TEST_F(TutorialPlayStepsTest, TheKillNoticeShowsOnceForTheProgramsRun)
{
    // Both rounds share one SetUp(), so s_bKillNoticeShown is false only for the first. The second
    // step still ends on its kill, but silently.
    for (bool first : {true, false})
    {
        StartStep("wait", R"({"sub_type": "wait_kill", "count": 1})");
        g_TutorialMgr.m_nKillPoint = 1;
        Run();
        Run();
        EXPECT_TRUE(Ended());
        EXPECT_EQ(Shows(538), first);
        scene->ClearUsers();
        if (pf::SceneNode* notices = scene->getChildByTag(NotifyUI::kRegistTag))
            notices->removeFromParent();
    }
}

} // namespace
