// The battle's message box, the leave confirmation and the ways out of a match, on a battle pushed
// over a bottom screen with a title screen registered beside it.
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/UIExitWarning.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UtilFunction/UtilLanguage.h"
#include "support/BattleStatics.h"
#include "support/SentMessages.h"

#include "pf/Actions.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using TouchEventType = GameScene::TouchEventType;

// Region shared by the message box's icon and the alert popup's centre icon, so the box, CallMenu
// and friend match reset tests compare against the same numbers. It uses EXPECT checks, so a
// mismatch is reported and the calling test goes on.
void ExpectLeaveIcon(const pf::Rect2& rect)
{
    EXPECT_FLOAT_EQ(rect.origin.x, 740.0f);
    EXPECT_FLOAT_EQ(rect.origin.y, 345.0f);
    EXPECT_FLOAT_EQ(rect.size.width, 54.0f);
    EXPECT_FLOAT_EQ(rect.size.height, 55.0f);
}

// Show and Hide go straight to IUserInterface, past UIPopupIngameMenu's own versions, so
// IsDisplayed follows the calls while the menu's real show and hide work stays out of the test.
class SpyMenu : public UIPopupIngameMenu
{
public:
    // The argument is ignored. Calls made by a test itself are counted too, which matters when a
    // case opens the menu in its setup.
    void Show(bool) override
    {
        ++shows;
        // Set by hand because the parent's Show is bypassed and cannot do it.
        m_bInitialized = true;
        IUserInterface::Show(false);
    }
    void Hide() override
    {
        ++hides;
        IUserInterface::Hide();
    }
    int shows = 0;
    int hides = 0;
};

// Same scheme as SpyMenu, for the options popup that lies over the menu.
class SpyOptions : public UIPopupIngameOptionSetting
{
public:
    void Show(bool) override
    {
        m_bInitialized = true;
        IUserInterface::Show(false);
    }
    void Hide() override
    {
        ++hides;
        IUserInterface::Hide();
    }
    int hides = 0;
};

// A real GameScene whose two popup pointers are opened up, so that SetUp can plant the spies
// before any handler runs.
class LeaveSpy : public GameScene
{
public:
    using GameScene::m_pPopupIngameMenu;
    using GameScene::m_pPopupIngameOption;
    // Counts and then forwards, so the battle still does its own closing work.
    void CloseGameUserInfo() override
    {
        ++scoreboardCloses;
        GameScene::CloseGameUserInfo();
    }
    // Does not forward to GameScene. It records the return flag as it stands at the moment of the
    // call, so a flag set only afterwards would show up as false.
    void editBoxReturn(pf::TextInput* input) override { chatReturns.push_back(input->getReturnFlag()); }
    int scoreboardCloses = 0;
    std::vector<bool> chatReturns;
};

// The members are public because the lambdas of BackKeyPrecedence reach them through a
// BattleLeaveTest reference, which protected access would not allow from a test's own subclass.
// Table tests call TearDown and then SetUp at the top of each case, so the two must stay an exact
// pair that can run repeatedly.
class BattleLeaveTest : public ::testing::Test
{
public:
    // A fresh rig per case: the stage's end request cannot be taken back.
    void SetUp() override
    {
        // The rig comes first, since the stage that the steps below use belongs to it.
        rig = std::make_unique<pf::test::Rig>();
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
        // The range mode is reached through a static accessor, so its playing flag can outlive a
        // case. It is cleared here and again in TearDown.
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
        // The bottom screen makes the stack depth 1 and the pushed battle makes it 2. The tests
        // read these as "left the battle" and "still in it".
        bottom = pf::ScreenRoot::create();
        rig->Stage().runWithScene(bottom);
        rig->Advance();
        // The title screen never goes on the stage, so this reference is what keeps it alive while
        // Common holds the plain pointer.
        title = pf::Ref<LobbyScene>(pf::Create<LobbyScene>());
        Common::SetLobbyScene(title.get());
        Cloud::NetData::SetIsOffline(false);

        battleRoot = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        // The new scene starts with a reference of its own. battleRoot takes one in addChild and
        // release gives up the first, leaving battleRoot as the owner; releasing before addChild
        // would destroy the scene.
        scene = new LeaveSpy();
        battleRoot->addChild(scene, 0, 0);
        scene->release();
        rig->Stage().pushScene(battleRoot.get());
        rig->Advance();
        // The handlers find the battle through this store. With it empty they do nothing, as the
        // last part of HelpAndFriendMatchResetOpenTheirPopups shows.
        Cloud::MapData::SetGameScene(scene);
        menu = pf::Create<SpyMenu>();
        scene->addChild(menu, 5200);
        // Planted before any key or button is handled, so the scene works on the spy and the
        // counts start at 0.
        scene->m_pPopupIngameMenu = menu;
        options = pf::Create<SpyOptions>();
        scene->addChild(options, 5210);
        scene->m_pPopupIngameOption = options;
    }

    // The stores are emptied first, so no static keeps a pointer to a screen about to go. The
    // screens are then released while the rig still exists, and the rig goes last.
    void TearDown() override
    {
        Cloud::MapData::SetGameScene(nullptr);
        Common::SetLobbyScene(nullptr);
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
        title.reset();
        battleRoot.reset();
        rig.reset();
    }

    // Makes user 7 the local player. Call it after SetUp, which starts the managers afresh. The
    // returned reference lets a test set further fields, such as the team.
    UserInfor& AddMe(short hp, int maxHp, short barrier, int maxBarrier)
    {
        UserInfor& me = *Manager::User()->AllocUser(7);
        me.uUserSeq = 7;
        me.sHP = hp;
        me.iMaxHP = maxHp;
        me.sBarrier = barrier;
        me.iMaxBarrier = maxBarrier;
        UserInfoManager::MyClient = &me;
        return me;
    }

    pf::SceneNode* Box() const { return scene->getChildByTag(GameScene::kTagMessageBox); }
    // Walks from the box to its frame to the part, and gives null if one of them is missing. The
    // box is built by the first SetMessageOn, so call that before using a part.
    pf::SceneNode* BoxPart(int tag) const
    {
        pf::SceneNode* box = Box();
        pf::SceneNode* frame = box != nullptr ? box->getChildByTag(GameScene::kTagMessageFrame) : nullptr;
        return frame != nullptr ? frame->getChildByTag(tag) : nullptr;
    }
    // Finds the popup by its tag whether it is open or not: a closed popup remains a child of the
    // scene, so tests must ask isOpened and not just compare with null.
    AlertPopupUI* Alert() const
    {
        return dynamic_cast<AlertPopupUI*>(scene->getChildByTag(AlertPopupUI::kRegistTag));
    }
    // The recorder's list grows over the life of a rig, so compare a count taken before the action
    // with one taken after.
    std::size_t MusicPlays() const { return rig->Audio().Events(pf::AudioRecorder::Op::PlayMusic).size(); }

    std::unique_ptr<pf::test::Rig> rig;
    // Not owned here; the stage holds it.
    pf::ScreenRoot* bottom = nullptr;
    pf::Ref<LobbyScene> title;
    // This reference outlasts a pop from the stage, so scene, menu and options remain valid when a
    // test looks at them after leaving.
    pf::Ref<pf::ScreenRoot> battleRoot;
    LeaveSpy* scene = nullptr;
    SpyMenu* menu = nullptr;
    SpyOptions* options = nullptr;
};

// ---- The message box ----

// Built once, shown again with the buttons of the flag; the text label shows only with a text.
TEST_F(BattleLeaveTest, MessageBoxIsBuiltOnceAndShowsTheButtonsOfItsFlag)
{
    // The second argument becomes the stored message mode. The third picks the buttons: true gives
    // the OK and Cancel pair, false the single Confirm.
    scene->SetMessageOn(nullptr, 1, true, true, false);
    pf::SceneNode* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), GameScene::kZMessageBox);
    EXPECT_EQ(box->getOpacity(), 170);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_TRUE(BoxPart(GameScene::kTagMessageOK)->isVisible());
    EXPECT_TRUE(BoxPart(GameScene::kTagMessageCancel)->isVisible());
    EXPECT_FALSE(BoxPart(GameScene::kTagMessageConfirm)->isVisible());
    EXPECT_FALSE(BoxPart(GameScene::kTagMessageText)->isVisible());
    auto* icon = dynamic_cast<pf::ImageNode*>(BoxPart(GameScene::kTagMessageIcon));
    ASSERT_NE(icon, nullptr);
    ExpectLeaveIcon(icon->getTextureRect());

    char text[] = "Bye";
    scene->SetMessageOn(text, 30, false, false, false);
    // The same node must come back, with only its contents changed.
    EXPECT_EQ(Box(), box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 30);
    EXPECT_FALSE(BoxPart(GameScene::kTagMessageOK)->isVisible());
    EXPECT_FALSE(BoxPart(GameScene::kTagMessageCancel)->isVisible());
    EXPECT_TRUE(BoxPart(GameScene::kTagMessageConfirm)->isVisible());
    auto* label = dynamic_cast<pf::Label*>(BoxPart(GameScene::kTagMessageText));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Bye");
    // Children are counted because a lookup by tag returns a single node and would hide a second
    // box.
    std::size_t boxes = 0;
    for (const pf::SceneNode* child : scene->getChildren())
        boxes += child->getTag() == GameScene::kTagMessageBox ? 1 : 0;
    EXPECT_EQ(boxes, 1u);
}

// A pressed box button clicks and closes the box; a mode it does not handle changes nothing more.
TEST_F(BattleLeaveTest, BoxButtonsCloseTheBoxAndIgnoreOtherModes)
{
    for (const int tag :
         {GameScene::kTagMessageOK, GameScene::kTagMessageCancel, GameScene::kTagMessageConfirm})
    {
        SCOPED_TRACE(tag);
        // Mode 5 is one the box handlers do not act on. The flag is true for the OK and Cancel
        // tags and false for Confirm, so the button about to be clicked is on show.
        scene->SetMessageOn(nullptr, 5, tag != GameScene::kTagMessageConfirm, true, false);
        // The rig is not rebuilt between these rounds, so sounds pile up; the check below wants
        // exactly one more than this.
        const std::size_t clicks = rig->Audio().Events(pf::AudioRecorder::Op::PlayEffect).size();
        auto* button = dynamic_cast<pf::Button*>(BoxPart(tag));
        ASSERT_NE(button, nullptr);
        rig->Click(button);
        rig->Advance();
        EXPECT_FALSE(Box()->isVisible());
        const auto effects = rig->Audio().Events(pf::AudioRecorder::Op::PlayEffect);
        ASSERT_EQ(effects.size(), clicks + 1);
        EXPECT_EQ(effects.back().file, "button.ogg");
        // Depth 2 means the battle is still on top: the press closed the box and left nothing.
        EXPECT_EQ(rig->Stage().getStackDepth(), 2u);
    }
}

// Cancel in battle royale brings back the result screen's models while its panel shows; the partner's
// only in the duo.
TEST_F(BattleLeaveTest, CancelShowsTheBattleRoyalResultModels)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        // Visibility given to the panel before the cancel. The two fields after it are the results
        // expected for the player's and the partner's model.
        bool panelShown;
        bool player;
        bool partner;
    };
    const Case cases[] = {
        {"solo", 6, true, true, false},
        {"duo", 10, true, true, true},
        {"panel hidden", 10, false, false, false},
        {"not battle royale", 1, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Also throws away the fixture gtest has just set up, so that the first case starts like
        // the later ones.
        TearDown();
        SetUp();
        Cloud::MapData::SetMode(c.mode);
        BattleRoyalGameEndUI* result = BattleRoyalGameEndUI::openUI(scene);
        ASSERT_NE(result, nullptr);
        pf::SceneNode* parts[3] = {pf::SceneNode::create(), pf::SceneNode::create(), pf::SceneNode::create()};
        // Tag 1 is the panel, 6 the player's model and 24 the partner's, in the order of parts.
        const int tags[3] = {1, 6, 24};
        for (int i = 0; i < 3; ++i)
        {
            result->addChild(parts[i]);
            // Registers the plain node under the tag, which is how the result screen gets at its
            // parts here.
            result->cacheTag(tags[i], parts[i]);
            // The nodes start hidden, so a visible model afterwards can only come from the cancel.
            // In the duo case the panel is then shown and both models must follow; in mode 1 the
            // panel shows as well, yet neither may.
            parts[i]->setVisible(false);
        }
        parts[0]->setVisible(c.panelShown);
        scene->SetMessageOn(nullptr, 1, true, true, false);
        scene->menuNoticeCancelCallback(BoxPart(GameScene::kTagMessageCancel), TouchEventType::Ended);
        EXPECT_FALSE(scene->IsMessageBoxShown());
        EXPECT_EQ(parts[1]->isVisible(), c.player);
        EXPECT_EQ(parts[2]->isVisible(), c.partner);
    }
}

// ---- Leaving, by button, message mode and match kind ----

enum class Press
{
    // Goes to menuNoticeOKCallback, while BoxConfirm goes to menuNoticeConfirmCallback.
    BoxOK,
    BoxConfirm,
    // Goes to menuExitOKCallback, the OK of the leave confirmation and not of the message box.
    LeaveOK,
};
// Decides the connection tag and the flags set before the press. Normal and both range kinds use
// tag 2, a clan match 4, battle royale 5 and the league 8.
enum class Match
{
    Normal,
    BattleRoyal,
    Clan,
    League,
    Range,
    // The range with a round running: game state 1 and the playing flag on top of the range's
    // mode.
    RangeRound,
};

struct LeaveCase
{
    const char* name;
    Press press;
    // Message mode stored before the press; together with the match it decides what the handler
    // does.
    int mode;
    Match match;
    // True if the battle is gone after one frame, that is, stack depth 1 and not 2.
    bool pops;
    int dropped; // the connection closed, 0 none
    // True if a message with opcode 202 went out on the match's connection.
    bool readySent;
    // True if the press started new music, which must then be intro.mp3.
    bool music;
    bool quits;
};

TEST_F(BattleLeaveTest, LeavingByButtonModeAndMatch)
{
    // One row traced: "OK leaves the league without music" opens connection 8, stores mode 1 and
    // calls the box's OK. Depth falls from 2 to 1, connection 8 is closed, no 202 is sent, no
    // music starts and no end is requested.
    const LeaveCase cases[] = {
        // name, press, mode, match, pops, dropped, ready, music, quits
        {"OK leaves a normal match", Press::BoxOK, 1, Match::Normal, true, 0, false, true, false},
        {"OK leaves when hurt", Press::BoxOK, 8, Match::Normal, true, 0, false, true, false},
        {"OK ignores a friend-room mode", Press::BoxOK, 30, Match::Normal, false, 0, false, false, false},
        {"OK drops battle royale only", Press::BoxOK, 1, Match::BattleRoyal, false, 5, false, false, false},
        {"OK in a clan match asks to be ready", Press::BoxOK, 16, Match::Clan, false, 0, true, false, false},
        {"OK leaves the league without music", Press::BoxOK, 1, Match::League, true, 8, false, false, false},
        {"OK in the range ends the application", Press::BoxOK, 1, Match::Range, true, 0, false, true, true},
        {"confirm stays for the server-end notice", Press::BoxConfirm, 1, Match::Normal, false, 0, false,
         true, false},
        {"confirm drops battle royale", Press::BoxConfirm, 8, Match::BattleRoyal, false, 5, false, false,
         false},
        {"confirm in the range ends the application", Press::BoxConfirm, 1, Match::Range, false, 0, false,
         true, true},
        {"confirm of a broken friend room", Press::BoxConfirm, 30, Match::Normal, true, 0, false, true,
         false},
        {"confirm of a league early out", Press::BoxConfirm, 31, Match::League, true, 0, false, false, false},
        {"confirm ignores the clan mode", Press::BoxConfirm, 16, Match::Clan, false, 0, false, false, false},
        {"leave a normal match, music left alone", Press::LeaveOK, 1, Match::Normal, true, 0, false, false,
         false},
        {"leave battle royale", Press::LeaveOK, 1, Match::BattleRoyal, true, 5, false, true, false},
        {"leave the league", Press::LeaveOK, 8, Match::League, true, 8, false, false, false},
        {"leave a clan match drops its connection", Press::LeaveOK, 16, Match::Clan, true, 4, false, false,
         false},
        {"leave the range between rounds", Press::LeaveOK, 1, Match::Range, true, 0, false, false, false},
        {"leave during a range round ends the round", Press::LeaveOK, 1, Match::RangeRound, false, 0, false,
         false, false},
        {"leave ignores a league mode", Press::LeaveOK, 31, Match::League, false, 0, false, false, false},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int tag = 2;
        switch (c.match)
        {
        case Match::BattleRoyal:
            tag = 5;
            Cloud::GameData::SetIsPlayingBattleRoyal(true);
            // A value other than 0, so the later check for 0 proves that the press reset it.
            Cloud::GameData::SetCustomTeamIndex(9);
            break;
        case Match::Clan:
            tag = 4;
            Cloud::GameData::SetIsPlayingGuildMatch(true);
            break;
        case Match::League:
            tag = 8;
            break;
        case Match::RangeRound:
            Cloud::GameData::SetGameState(1);
            // A range round also needs the range's map mode, hence the fall into the next case.
            Mode::Mgr::GetSingleTraining()->SetPlayingGame(true);
            [[fallthrough]];
        case Match::Range:
            Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
            break;
        default:
            break;
        }
        // Lives for one pass of the loop, so it is gone before the next TearDown takes the
        // managers down.
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open(tag));
        Cloud::NetData::SetSelectedNetTag(tag);
        // Starts as true so that the check below can see the press clear it.
        LobbyScene::mailMapReleaseFree = true;
        const std::size_t musicBefore = MusicPlays();

        // Stored directly and not through SetMessageOn: the callbacks go by the stored mode and
        // need no visible box.
        Cloud::NetData::SetMessageMode(c.mode);
        switch (c.press)
        {
        case Press::BoxOK:
            scene->menuNoticeOKCallback(nullptr, TouchEventType::Ended);
            break;
        case Press::BoxConfirm:
            scene->menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
            break;
        case Press::LeaveOK:
            scene->menuExitOKCallback(nullptr);
            break;
        }
        // Read before the frame runs, so it reflects the callback alone and not what a frame makes
        // of the request.
        const bool quits = rig->Stage().isEndRequested();
        rig->Advance();

        EXPECT_EQ(rig->Stage().getStackDepth(), c.pops ? 1u : 2u);
        TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(tag);
        ASSERT_NE(socket, nullptr);
        EXPECT_EQ(!socket->IsOpen(), c.dropped != 0);
        if (c.dropped != 0)
        {
            // FindSocket was asked for the match's own tag, so this ties the number in the table
            // to the connection that was really examined.
            EXPECT_EQ(tag, c.dropped);
        }
        EXPECT_EQ(!sent.TakeOpcode(202).empty(), c.readySent);
        EXPECT_EQ(MusicPlays() > musicBefore, c.music);
        if (c.music)
        {
            // Only looked up when music is expected, because back() on an empty list is undefined.
            EXPECT_EQ(rig->Audio().Events(pf::AudioRecorder::Op::PlayMusic).back().file, "intro.mp3");
        }
        EXPECT_EQ(quits, c.quits);
        // Modes 1, 8 and 16 are the ones that mean leaving. The box's OK and the leave
        // confirmation then clear the flag even where the battle stays on the stack, as in battle
        // royale or a range round.
        const bool leaveMode = c.mode == 1 || c.mode == 8 || c.mode == 16;
        if (c.press != Press::BoxConfirm && leaveMode)
        {
            EXPECT_FALSE(LobbyScene::mailMapReleaseFree);
        }
        // Covers the box's OK outside the league and the broken friend room, mode 30. For the
        // other rows that pop, the store is not checked.
        if (c.pops && c.match != Match::League && (c.mode == 30 || c.press == Press::BoxOK))
        {
            EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
        }
        // Holds for the box's OK too, which closes connection 5 but does not pop the battle.
        if (c.match == Match::BattleRoyal && c.press != Press::BoxConfirm)
        {
            EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 0u);
        }
        if (c.match == Match::RangeRound)
        {
            // The battle is still on the stack here; only the round has ended.
            EXPECT_FALSE(Mode::Mgr::GetSingleTraining()->IsPlayingGame(scene));
        }
    }
}

// Leaving the tutorial ends it for good; a range start countdown is taken down with the round.
TEST_F(BattleLeaveTest, LeavingTheTutorialEndsItAndTheRangeCountdownGoes)
{
    // Both ways out must end the tutorial, so each runs on a fresh fixture.
    for (const Press press : {Press::BoxOK, Press::LeaveOK})
    {
        TearDown();
        SetUp();
        Cloud::GameData::SetIsTutorial(true);
        pf::Prefs::Get().SetBool("NewTTR", true);
        Common::GetMyClientData()->btTutorialPending = 1;
        Cloud::NetData::SetMessageMode(1);
        if (press == Press::BoxOK)
            scene->menuNoticeOKCallback(nullptr, TouchEventType::Ended);
        else
            scene->menuExitOKCallback(nullptr);
        EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
        // The default passed is true, so a missing entry would fail as well: leaving has to store
        // false.
        EXPECT_FALSE(pf::Prefs::Get().GetBool("NewTTR", true));
        EXPECT_EQ(Common::GetMyClientData()->btTutorialPending, 0);
    }

    TearDown();
    SetUp();
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    Mode::Mgr::GetSingleTraining()->SetPlayingGame(true);
    // Tag 132 is where the start countdown hangs; a bare label is enough to see it removed.
    scene->addChild(pf::Label::create(), 0, 132);
    // Opened first, so that the check below can tell that leaving closes the menu.
    menu->Show(true);
    Cloud::NetData::SetMessageMode(1);
    scene->menuExitOKCallback(nullptr);
    rig->Advance();
    EXPECT_EQ(scene->getChildByTag(132), nullptr);
    EXPECT_FALSE(Mode::Mgr::GetSingleTraining()->IsPlayingGame(scene));
    EXPECT_FALSE(menu->IsDisplayed());
    // Ending a running round keeps the player in the range, so nothing is popped.
    EXPECT_EQ(rig->Stage().getStackDepth(), 2u);
}

// ---- The leave confirmation ----

struct CallMenuCase
{
    const char* name;
    unsigned char mode;
    // Stage type 1 is the friend match, where being hurt does not change the question.
    unsigned char stage;
    bool clan;
    // 1 is a running match; the row with 3 stands after its end.
    unsigned char state;
    // Measured against a maximum of 100, and the barrier against 10. Either one below its maximum
    // counts as hurt.
    short hp;
    short barrier;
    // Sets both the member's flag and the bomb mode's step, so the two bomb rows do not tell the
    // effects of the two apart.
    bool bombAliveInCombat;
    int textId; // 0 none, -1 the clan file's text
    // 8 when the question is about leaving hurt, 16 for a clan match, 1 otherwise.
    int messageMode;
    // True if the icon's region is compared too. The clan row expects a visible icon but leaves
    // its region unchecked.
    bool leaveIcon;
    bool iconShown;
};

TEST_F(BattleLeaveTest, CallMenuAsksWithTheTextModeAndIconOfTheMatch)
{
    // Health 100 of 100 with barrier 5 of 10 is hurt, so in state 1 the popup asks with text 47
    // and mode 8 and hides the icon. The clan row has health 50 in state 1 as well but gets mode
    // 16, so the clan match goes before the hurt check.
    const CallMenuCase cases[] = {
        {"hurt in a running match", 1, 0, false, 1, 50, 10, false, 47, 8, false, false},
        {"barrier down counts as hurt", 1, 0, false, 1, 100, 5, false, 47, 8, false, false},
        {"full health", 1, 0, false, 1, 100, 10, false, 0, 1, true, true},
        {"hurt after the match", 1, 0, false, 3, 50, 10, false, 0, 1, true, true},
        {"hurt in battle royale, no text", 6, 0, false, 1, 50, 10, false, 0, 8, false, false},
        {"friend match never asks about hurt", 1, 1, false, 1, 50, 10, false, 0, 1, true, true},
        {"clan match", 1, 0, true, 1, 50, 10, false, -1, 16, false, true},
        {"bomb: hurt and alive in combat", 15, 0, false, 1, 50, 10, true, 47, 8, false, false},
        {"bomb: hurt outside combat", 15, 0, false, 1, 50, 10, false, 0, 1, true, true},
    };
    for (const CallMenuCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Cloud::MapData::SetMode(c.mode);
        Cloud::MapData::SetStageType(c.stage);
        Cloud::GameData::SetIsPlayingGuildMatch(c.clan);
        Cloud::GameData::SetGameState(c.state);
        AddMe(c.hp, 100, c.barrier, 10);
        if (c.mode == 15)
        {
            Mode::Bomb* bomb = Mode::Mgr::GetBomb();
            ASSERT_NE(bomb, nullptr);
            bomb->ResetData();
            // The same number as AddMe's user, and the member below is added to row 0 to match
            // m_btMyRow, so the bomb mode's roster holds the local player.
            bomb->m_uMySeq = 7;
            bomb->m_btMyRow = 0;
            Mode::ClientData member;
            member.m_uUserSeq = 7;
            // True goes with the row that is alive in combat, whatever the name suggests.
            member.m_bShowDeath = c.bombAliveInCombat;
            bomb->AddMemberData(0, member);
            bomb->m_btStep = c.bombAliveInCombat ? Mode::Bomb::kStepCombat : 3;
        }
        scene->CallMenu();
        AlertPopupUI* popup = Alert();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isOpened());
        EXPECT_TRUE(popup->GetOKButton()->isVisible());
        EXPECT_TRUE(popup->GetCancelButton()->isVisible());
        std::string expected;
        if (c.textId > 0)
            expected = ReferenceManager::Language.GetString(c.textId);
        else if (c.textId < 0)
            expected = UtilLanguage::GetStringFromFile("fonts/guildfightexit.xml");
        EXPECT_EQ(popup->GetMessageLabel()->getString(), expected);
        EXPECT_EQ(Cloud::NetData::GetMessageMode(), c.messageMode);
        EXPECT_EQ(popup->GetCenterIcon()->isVisible(), c.iconShown);
        if (c.leaveIcon)
            ExpectLeaveIcon(popup->GetCenterIcon()->getTextureRect());
        // The bomb mode is reached through a static accessor, so its roster is emptied before
        // another case or test can meet it.
        if (c.mode == 15)
            Mode::Mgr::GetBomb()->ResetData();
    }
}

// The clan text is the device language's entry of the sample file; its OK leaves.
TEST_F(BattleLeaveTest, ClanTextComesFromTheFileAndOKLeaves)
{
    // rfind with position 0 matches only at the start, which makes this a prefix test; the rest of
    // the text is free to change.
    EXPECT_EQ(UtilLanguage::GetStringFromFile("fonts/guildfightexit.xml").rfind("Leaving a clan match", 0),
              0u);
    // The clan flag alone is enough: no player, game state or map mode is set here.
    Cloud::GameData::SetIsPlayingGuildMatch(true);
    scene->CallMenu();
    ASSERT_NE(Alert(), nullptr);
    rig->Click(Alert()->GetOKButton());
    rig->Advance();
    EXPECT_EQ(rig->Stage().getStackDepth(), 1u);
}

// ---- The exit button and the back key ----

TEST_F(BattleLeaveTest, ExitButtonPrecedence)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        unsigned char state;
        bool tutorial;
        bool gameOut;
        bool rangeRound;
        bool menuShown;
        bool boxShown;
        bool gameOutShown;
        // Has a default so that only the tutorial row needs to name it.
        bool warningShown = false;
    };
    // State 4 in mode 1 opens the box. The same state gives way to the game-out panel in battle
    // royale, to the warning in the tutorial and to the menu in the range between rounds, so those
    // checks come before the one for the end of the match.
    const Case cases[] = {
        {"running match: the menu", 1, 1, false, false, false, true, false, false},
        {"after the match: the box", 1, 4, false, false, false, false, true, false},
        {"battle royale game out first", 6, 4, false, true, false, false, false, true},
        {"game out outside battle royale", 1, 1, false, true, false, true, false, false},
        {"tutorial: the leave warning", 8, 4, true, false, false, false, false, false, true},
        {"range between rounds: the menu", 12, 4, false, false, false, true, false, false},
        {"range round after its end: nothing", 12, 4, false, false, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        Cloud::GameData::SetIsTutorial(c.tutorial);
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(c.rangeRound);
        pf::SceneNode* gameOut = nullptr;
        if (c.gameOut)
        {
            gameOut = pf::SceneNode::create();
            // Hidden and at order 0 to begin with, so being visible at 5200 is the handler's
            // doing.
            gameOut->setVisible(false);
            scene->addChild(gameOut, 0, GameScene::kTagBattleRoyalGameOut);
        }
        // Only the end of a touch acts; its beginning must not open the menu.
        scene->menuExitCallback(nullptr, TouchEventType::Began);
        EXPECT_EQ(menu->shows, 0);
        scene->menuExitCallback(nullptr, TouchEventType::Ended);
        EXPECT_EQ(menu->IsDisplayed(), c.menuShown);
        EXPECT_EQ(scene->IsMessageBoxShown(), c.boxShown);
        // Tag -1 is no tag: look the warning up by its kind.
        UIExitWarning* warning = nullptr;
        for (pf::SceneNode* child : scene->getChildren())
            if (auto* found = dynamic_cast<UIExitWarning*>(child))
                warning = found;
        // A missing warning and a hidden one both count as not shown.
        EXPECT_EQ(warning != nullptr && warning->isVisible(), c.warningShown);
        if (warning != nullptr)
        {
            EXPECT_EQ(warning->getLocalZOrder(), UIExitWarning::kZOrder);
        }
        if (c.gameOut)
        {
            EXPECT_EQ(gameOut->isVisible(), c.gameOutShown);
            if (c.gameOutShown)
            {
                EXPECT_EQ(gameOut->getLocalZOrder(), 5200);
            }
        }
    }
}

// In a running range round the exit button asks with the battle standing still; either answer lets it
// go on, OK ending the round.
TEST_F(BattleLeaveTest, RangeRoundExitPausesTheBattleWhileItAsks)
{
    for (const bool ok : {true, false})
    {
        SCOPED_TRACE(ok ? "OK" : "cancel");
        TearDown();
        SetUp();
        Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
        Cloud::GameData::SetGameState(1);
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(true);
        pf::SceneNode* mover = pf::SceneNode::create();
        scene->addChild(mover);
        // Ten units a second for ten seconds, so one second of running battle gives a clear change
        // in x and the move is still under way at the end.
        mover->runAction(pf::MoveBy::create(10.0f, pf::Float2(100.0f, 0.0f)));
        rig->Advance();

        scene->menuExitCallback(nullptr, TouchEventType::Ended);
        AlertPopupUI* popup = Alert();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isOpened());
        // With the round in state 1 the button goes straight to the question. In
        // ExitButtonPrecedence the same flag with state 4 gives nothing.
        EXPECT_TRUE(scene->isPaused());
        const float x = mover->getPosition().x;
        rig->AdvanceTime(1.0f);
        // A full second passes and the node has not moved, so the pause reaches the battle's
        // children and not just the scene.
        EXPECT_FLOAT_EQ(mover->getPosition().x, x);

        rig->Click(ok ? popup->GetOKButton() : popup->GetCancelButton());
        // Checked without advancing a frame first: the answer itself resumes the battle.
        EXPECT_FALSE(scene->isPaused());
        rig->AdvanceTime(1.0f);
        EXPECT_GT(mover->getPosition().x, x);
        // OK ends the round and cancel keeps it, hence the negation.
        EXPECT_EQ(Mode::Mgr::GetSingleTraining()->IsPlayingGame(scene), !ok);
        EXPECT_FALSE(menu->IsDisplayed());
    }
}

TEST_F(BattleLeaveTest, BackKeyPrecedence)
{
    struct Case
    {
        const char* name;
        // Gets the fixture as an argument because SetUp replaces the scene and the spies for each
        // case; pointers captured while the table is built would be stale.
        std::function<void(BattleLeaveTest&)> setup;
        std::function<void(BattleLeaveTest&)> check;
    };
    const Case cases[] = {
        {"a visible box closes, the menu stays shut",
         [](BattleLeaveTest& t) { t.scene->SetMessageOn(nullptr, 1, true, true, false); },
         [](BattleLeaveTest& t)
         {
             EXPECT_FALSE(t.scene->IsMessageBoxShown());
             EXPECT_EQ(t.menu->shows, 0);
         }},
        {"after the match: the box", [](BattleLeaveTest&) { Cloud::GameData::SetGameState(5); },
         [](BattleLeaveTest& t)
         {
             EXPECT_TRUE(t.scene->IsMessageBoxShown());
             EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
             EXPECT_EQ(t.menu->shows, 0);
         }},
        {"tutorial: the box", [](BattleLeaveTest&) { Cloud::GameData::SetIsTutorial(true); },
         [](BattleLeaveTest& t) { EXPECT_TRUE(t.scene->IsMessageBoxShown()); }},
        {"hidden chat input: nothing",
         [](BattleLeaveTest& t)
         {
             // A plain hidden node with the chat input's tag: its presence is enough for the key
             // to be used up without opening the menu or the box.
             pf::SceneNode* chat = pf::SceneNode::create();
             chat->setVisible(false);
             t.scene->addChild(chat, 0, GameScene::kTagChatInput);
         },
         [](BattleLeaveTest& t)
         {
             EXPECT_EQ(t.menu->shows, 0);
             EXPECT_FALSE(t.scene->IsMessageBoxShown());
         }},
        {"nothing open: the menu", [](BattleLeaveTest&) {},
         [](BattleLeaveTest& t) { EXPECT_TRUE(t.menu->IsDisplayed()); }},
        {"the menu open: it closes", [](BattleLeaveTest& t) { t.menu->Show(true); },
         [](BattleLeaveTest& t)
         {
             EXPECT_FALSE(t.menu->IsDisplayed());
             // The single show is the one made in the setup, so the key did not open the menu
             // again.
             EXPECT_EQ(t.menu->shows, 1);
         }},
        {"options over the menu: only the options close",
         [](BattleLeaveTest& t)
         {
             // Both are open here. One press takes away the upper popup only; the menu needs
             // another.
             t.menu->Show(true);
             t.options->Show(true);
         },
         [](BattleLeaveTest& t)
         {
             EXPECT_FALSE(t.options->IsDisplayed());
             EXPECT_TRUE(t.menu->IsDisplayed());
         }},
        {"an open popup takes the key first",
         [](BattleLeaveTest& t) { AlertPopupUI::OpenComfirmPopup(t.scene, "", nullptr, nullptr); },
         [](BattleLeaveTest& t)
         {
             // The closed popup is still found under the scene, so it can be asked directly.
             EXPECT_FALSE(t.Alert()->isOpened());
             EXPECT_EQ(t.menu->shows, 0);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Runs on the fresh fixture, just before the single key press that check then judges.
        c.setup(*this);
        scene->onKeyReleased(pf::KeyId::Back);
        c.check(*this);
    }
}

// Enter confirms the chat input and runs its return handler; without an input nothing happens.
TEST_F(BattleLeaveTest, EnterRunsTheChatReturn)
{
    scene->onKeyReleased(pf::KeyId::Enter);
    EXPECT_TRUE(scene->chatReturns.empty());
    pf::TextInput* input = pf::TextInput::create(pf::Extent2(200.0f, 40.0f), pf::NineSliceImage::create());
    ASSERT_NE(input, nullptr);
    scene->addChild(input, 0, GameScene::kTagChatInput);
    scene->onKeyReleased(pf::KeyId::Enter);
    // Exactly one call, with the flag already true: the key marks the input as confirmed before it
    // runs the handler.
    EXPECT_EQ(scene->chatReturns, std::vector<bool>{true});
    EXPECT_EQ(menu->shows, 0);
}

// ---- Friend match, help, teams and the range's entry ----

TEST_F(BattleLeaveTest, TeamButtonsAskForAChangeOnlyFromTheOtherTeam)
{
    struct Case
    {
        const char* name;
        bool sarnButton;
        // 0 is Sarn and any other value counts as Tormo, so the row with 2 still sends when the
        // Sarn button is pressed.
        unsigned char team;
        bool sent;
    };
    const Case cases[] = {
        {"Sarn button on Tormo", true, 1, true},         {"Sarn button on Sarn", true, 0, false},
        {"Tormo button on Sarn", false, 0, true},        {"Tormo button on Tormo", false, 1, false},
        {"any team byte but 0 is Tormo", true, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open(2));
        // The request goes out on the selected connection, so it has to be the one that sent
        // listens to.
        Cloud::NetData::SetSelectedNetTag(2);
        AddMe(100, 100, 10, 10).btTeam = c.team;
        pf::SceneNode* panel = pf::SceneNode::create();
        scene->addChild(panel, 0, GameScene::kTagSideSelect);
        if (c.sarnButton)
            scene->menuTeamSarnCallback(nullptr, TouchEventType::Ended);
        else
            scene->menuTeamTormoCallback(nullptr, TouchEventType::Ended);
        // The side panel closes with or without a request.
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(sent.Take().size(), c.sent ? 1u : 0u);
    }
}

TEST_F(BattleLeaveTest, HelpAndFriendMatchResetOpenTheirPopups)
{
    scene->menuFriendModeHelpCallback(nullptr, TouchEventType::Ended);
    pf::SceneNode* help = scene->getChildByTag(126);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 710);
    EXPECT_TRUE(help->isVisible());
    // A second press must reuse the popup; the count below would be 2 if it added another.
    scene->menuFriendModeHelpCallback(nullptr, TouchEventType::Ended);
    std::size_t helps = 0;
    for (const pf::SceneNode* child : scene->getChildren())
        helps += child->getTag() == 126 ? 1 : 0;
    EXPECT_EQ(helps, 1u);

    scene->menuFMatchResetCallback(nullptr, TouchEventType::Ended);
    ASSERT_NE(Alert(), nullptr);
    EXPECT_TRUE(Alert()->isOpened());
    EXPECT_EQ(Alert()->GetMessageLabel()->getString(), "");
    ExpectLeaveIcon(Alert()->GetCenterIcon()->getTextureRect());

    // Without a battle in the store the handlers do nothing.
    Alert()->closeUISelf(scene);
    // The popup was closed just before, so if it were open at the end, one of the two calls below
    // must have opened it.
    Cloud::MapData::SetGameScene(nullptr);
    scene->menuFMatchResetCallback(nullptr, TouchEventType::Ended);
    scene->CallMenu();
    EXPECT_FALSE(Alert()->isOpened());
}

TEST_F(BattleLeaveTest, EnteringTheRangeLoadsItAndOpensItsSetup)
{
    Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
    // The account the range's player is made from.
    unsigned int& account = Common::GetMyClientData()->uUserSeq;
    const unsigned int keptAccount = account;
    account = 5;
    // Step 3 and scale 1.0 differ from what entering the range sets, so the later 0 and 0.4 can
    // only come from onEnter.
    range->OpenSettingUI(*scene, 3);
    range->Load(nullptr, 1.0f, *scene);
    // The load adds the range's player; the next one adds him anew.
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    scene->RemoveGameUserList(UserInfoManager::MyClient->uUserSeq);
    // The user was just removed, so the pointer must not be kept. Being null, it also lets the
    // later check prove that entering the range made a new player.
    UserInfoManager::MyClient = nullptr;
    scene->onEnter();
    // The map mode is not the range's yet, so this onEnter must leave the setup step alone.
    EXPECT_EQ(range->GetSettingStep(), 3);
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    scene->onEnter();
    // The same call now runs in the range's mode: the scale goes from 1.0 to 0.4 and the setup
    // opens at step 0.
    EXPECT_FLOAT_EQ(range->GetModelScale(), 0.4f);
    EXPECT_EQ(range->GetSettingStep(), 0);
    // The range's player, added by the load, leaves with the battle; the frame lets his nodes go.
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    scene->RemoveGameUserList(UserInfoManager::MyClient->uUserSeq);
    // The user list must be empty again, so the two loads left no second player behind.
    EXPECT_EQ(Manager::User()->Size(), 0u);
    account = keptAccount;
}

} // namespace
