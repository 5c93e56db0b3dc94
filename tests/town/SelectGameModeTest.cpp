// The game-mode window as the player reaches it: its buttons under every check, with the sound,
// stage type, bytes sent and windows they leave; and the live state of its cards (boost time, use
// rate, the league card's lock, penalty and season times) from the events that refresh it.
#include "LeagueTownFixture.h"

#include "App/CommonFunc.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Town/UIPopupSelectGameMode.h"
#include "UtilFunction/UtilGUI.h"

#include "support/LoginResultWriter.h"

#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// 2026-12-10 00:00:00 UTC, 09:00 UTC+9: the league is closed (windows from 6 and 10 o'clock).
constexpr std::int64_t kDecember10 = 1796860800;
constexpr std::int64_t kHour = 3600;

// The rate label is white below 50, green from 50 to 79 and yellow from 80. The league timer is
// white for season times and yellow while a penalty counts down.
constexpr pf::Rgba8 kWhite(255, 255, 255, 255);
constexpr pf::Rgba8 kGreen(0, 255, 0, 255);
constexpr pf::Rgba8 kYellow(255, 255, 0, 255);

// The recorder's list keeps growing through a test, so a test takes its length before an action
// and reads from there. With three effects recorded beforehand the mark is 3, and the first new
// sound is events[3]. An empty result means that the action was silent.
std::vector<std::string> EffectsSince(std::size_t mark)
{
    std::vector<std::string> files;
    const auto events = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect);
    for (std::size_t i = mark; i < events.size(); ++i)
        files.push_back(events[i].file);
    return files;
}

std::size_t EffectMark()
{
    return pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
}

// GetString may give a null pointer here, and building a std::string from null is undefined, so
// null becomes an empty text.
std::string Text(int id)
{
    const char* text = ReferenceManager::Language.GetString(id);
    return text ? text : "";
}

class SelectGameModeTest : public LeagueTownFixture
{
public:
    // The base set-up comes first because it builds the town and opens the game connection. The
    // values set after it feed the expected bytes: hero 3 is the second byte of the match
    // requests, and the user number has four different bytes so that its order in a packet shows.
    // The clock starts in closed hours, so a test that needs an open league moves it on.
    void SetUp() override
    {
        LeagueTownFixture::SetUp();
        Cloud::GameData::SetIsTutorial(false);
        Cloud::GameData::SetBRSrvUseRate(0);
        Cloud::GUIData::SetSelectedCharacterIndex(3);
        Common::GetMyClientData()->uUserSeq = 0x01020304;
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTime(kDecember10);
    }
    // These values live in statics and singletons that outlast the fixture, so they are put back
    // here. A stage type, event or shifted server time left behind would reach the next test in
    // the same process.
    void TearDown() override
    {
        Cloud::GameData::SetIsTutorial(false);
        Cloud::GameData::SetBRSrvUseRate(0);
        Cloud::MapData::SetStageType(0);
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        LeagueTownFixture::TearDown();
    }

    // The window is looked up again on every call, and the helpers below go through it. After a
    // test calls Build() they therefore reach the new town's window, while a pointer kept from
    // before would not.
    UIPopupSelectGameMode* Modes() { return UI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode); }
    pf::SceneNode* Node(const char* name) { return Modes()->Get<pf::SceneNode>(name); }
    pf::Label* Label(const char* name) { return Modes()->Get<pf::Label>(name); }
    pf::Widget* Button(const char* name) { return Modes()->Get<pf::Widget>(name); }
    // The event goes straight to the widget, so a press arrives even when the button has touch
    // disabled. Tests that need the touch state respected use rig.Tap instead.
    void Press(const char* name) { Button(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended); }
    void Open() { mediator->Show(Tag::UIPopupSelectGameMode, true); }

    // Heroes 1..count bought; the first of them at the top grade when asked.
    static void Heroes(int count, bool topGrade)
    {
        // All 28 records are wiped first, so a smaller count really takes heroes away: Heroes(5,
        // true) after LeagueReady() leaves five bought, not six. The count must not exceed 28. The
        // largest 32-bit experience value puts the first hero at the top grade without the test
        // knowing the grade limits.
        MyClientData& me = *Common::GetMyClientData();
        for (int k = 0; k < 28; ++k)
            me.stRecord[k] = GameRecord{};
        for (int k = 0; k < count; ++k)
        {
            me.stRecord[k].btChar = static_cast<unsigned char>(k + 1);
            me.stRecord[k].bBuy = 1;
        }
        if (topGrade)
            me.stRecord[0].uExp = 0xFFFFFFFFu;
    }
    // Meets the conditions for queueing: six heroes, one at the top grade, a running season and an
    // open hour. It leaves the reward flag and the penalty fields alone, so a test that needs
    // those sets them itself. It refreshes nothing, so the card shows the new state after the next
    // Open() or refresh event.
    static void LeagueReady()
    {
        Heroes(6, true);
        // Season 2026-12 running, at an open hour.
        MyClientData& me = *Common::GetMyClientData();
        me.btStarSeasonState = 1;
        me.usLeagueSeason = 2026;
        me.btStarValue = 12;
        EventMgr::getInstance()->SetServerTime(kDecember10 + 2 * kHour); // 11:00 UTC+9
    }
    // The party panel counts as a message on screen.
    void SetMessage(bool on)
    {
        // The panel is searched for in the current town, so after Build() a new one is made on
        // demand. Switching off when there is no panel does nothing.
        pf::SceneNode* panel = town->getChildByTag(UIMediatorTown::kPartyBannerTag);
        if (!panel && on)
        {
            panel = pf::NineSliceImage::create();
            town->addChild(panel, 20000, UIMediatorTown::kPartyBannerTag);
        }
        if (panel)
        {
            // An action still running on the panel could change its visibility after this call, so
            // the actions are stopped before the wanted state is set.
            panel->stopAllActions();
            panel->setVisible(on);
        }
    }
    std::vector<Bytes> Sent() { return sent.Take(); }
    // The wall clock half-way into a second, so that the countdown's steps fall clear of its ticks.
    void HalfSecondPhase()
    {
        // For example, a wall clock at second 100 is set to 101 and then moved on half a second.
        // Steps of one second then land near the middle of a second, where a small rounding error
        // cannot carry them over a boundary.
        pf::Clock::Get().SetWallSeconds(pf::Clock::Get().WallSeconds() + 1);
        rig.AdvanceTime(0.5f);
    }
    // A second and a frame: past the countdown's next step whatever the frames' rounding.
    void Tick()
    {
        rig.AdvanceTime(1.0f);
        rig.Advance();
    }
};

// ---- Buttons ----

enum Check : unsigned
{
    // Each check is one bit, so a table row can combine the checks that stop its button. The test
    // applies one check at a time, and 0 stands for a press with nothing in the way.
    TUTORIAL = 1,
    NO_TOWN = 2,
    MESSAGE = 4,
    LEAGUE_WAITING = 8,
    BOMB_WAITING = 16,
};

// Runs each button against each single check and compares sound, packets, stage type and windows
// with the row. A check missing from the row's stops must change nothing: the league waiting
// window stops LeagueButton but leaves BombRight working. In the expected packets the first byte
// is the opcode and the second is hero 3. FMatchRight also carries the player's own number
// 0x01020304 as its room, low byte first: 4, 3, 2, 1.
TEST_F(SelectGameModeTest, EveryButtonUnderEveryCheck)
{
    LeagueReady();
    const struct Row
    {
        const char* button;
        unsigned stops;  // the checks that silence it
        bool soundFirst; // the sound plays before the checks
        const char* sound;
        int stage; // the stage type it sets; -1 none
        bool loading;
        std::vector<Bytes> bytes;
        bool staysOpen;
        Tag opens; // a window it shows; the mode window itself for none
    } rows[] = {
        {"PlayRight",
         TUTORIAL | NO_TOWN,
         true,
         "check01.ogg",
         0,
         true,
         {{60, 3, 0}},
         false,
         Tag::UIPopupSelectGameMode},
        {"PlayLeft",
         TUTORIAL | NO_TOWN,
         true,
         "check01.ogg",
         -1,
         false,
         {{241, 3, 0}},
         false,
         Tag::UIPopupSelectGameMode},
        {"BombRight",
         TUTORIAL | NO_TOWN | BOMB_WAITING,
         true,
         "check01.ogg",
         5,
         true,
         {{60, 3, 5}},
         false,
         Tag::UIPopupSelectGameMode},
        {"BombLeft",
         TUTORIAL | NO_TOWN,
         true,
         "check01.ogg",
         -1,
         false,
         {{241, 3, 4}},
         false,
         Tag::UIPopupSelectGameMode},
        {"LeagueButton",
         TUTORIAL | NO_TOWN | MESSAGE | LEAGUE_WAITING,
         true,
         "check01.ogg",
         -1,
         true,
         {{109}},
         false,
         Tag::UIPopupSelectGameMode},
        {"FMatchRight",
         TUTORIAL | NO_TOWN | MESSAGE,
         true,
         "check01.ogg",
         1,
         true,
         {{60, 3, 1, 4, 3, 2, 1}},
         false,
         Tag::UIPopupSelectGameMode},
        {"FMatchLeft",
         TUTORIAL | NO_TOWN | MESSAGE,
         true,
         "check01.ogg",
         -1,
         false,
         {},
         true,
         Tag::UIPopupPhoneSearch},
        {"GameModeBackButton", 0, true, "cancel01.ogg", -1, false, {}, false, Tag::UIPopupSelectGameMode},
        {"BRLeft",
         TUTORIAL | NO_TOWN | MESSAGE,
         false,
         "check01.ogg",
         -1,
         false,
         {},
         true,
         Tag::UIPopupBRMenu},
        // Last: its request silences both battle-royale buttons for the window's life.
        {"BRRight",
         NO_TOWN | MESSAGE,
         false,
         "check01.ogg",
         4,
         true,
         {{64, 3, 4}},
         false,
         Tag::UIPopupSelectGameMode},
    };
    // The unhindered press comes last for each button, after the five cases with a check set.
    const unsigned checks[] = {TUTORIAL, NO_TOWN, MESSAGE, LEAGUE_WAITING, BOMB_WAITING, 0};
    // The cases below fetch these two windows through UI<> to show them, so they are made ready up
    // front, and again whenever Build() replaces the town.
    mediator->EnsureUI(Tag::UILeagueMatchWaiting);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    for (const Row& row : rows)
        for (unsigned check : checks)
        {
            SCOPED_TRACE(std::string(row.button) + " check " + std::to_string(check));
            if (row.button == std::string("BRRight"))
            {
                // A window of a new town: the request of the case before silenced this one.
                Build();
                mediator->EnsureUI(Tag::UILeagueMatchWaiting);
                mediator->EnsureUI(Tag::UIBombModeWaiting);
                Sent();
            }
            Open();
            ASSERT_TRUE(Modes()->IsDisplayed());
            // The unhindered case of an earlier row can leave its loading overlay up, which would
            // spoil the LoadingShown() check of this case.
            town->CloseLoadingPopup();
            // No button sets stage type 9, so finding 9 after the press proves that the stage was
            // left untouched. A 0 here would hide a wrongly set normal match, whose stage type is
            // 0.
            Cloud::MapData::SetStageType(9);
            Cloud::GameData::SetIsTutorial(check == TUTORIAL);
            SetMessage(check == MESSAGE);
            if (check == LEAGUE_WAITING)
                UI<IUserInterface>(Tag::UILeagueMatchWaiting)->Show(false);
            if (check == BOMB_WAITING)
                UI<IUserInterface>(Tag::UIBombModeWaiting)->Show(false);
            // The town is taken away last, once the window and the waiting windows are already up,
            // so that its absence affects the press and not the preparation.
            if (check == NO_TOWN)
                Cloud::MapData::SetTownScene(nullptr);
            // Throws away whatever the preparation sent, so the later comparison holds the packets
            // of this press alone.
            Sent();
            const std::size_t mark = EffectMark();

            Press(row.button);

            // The town goes back before the results are checked and before the next case opens the
            // window.
            Cloud::MapData::SetTownScene(town);
            // With TUTORIAL (1) and BombRight's stops 1 | 2 | 16 = 19, 19 & 1 is not zero and the
            // press is stopped. With MESSAGE (4), 19 & 4 is 0 and the press goes through. Check 0
            // never stops a button.
            const bool stopped = (row.stops & check) != 0;
            std::vector<std::string> sounds;
            // A stopped button still sounds when its sound comes before the checks. BRLeft and
            // BRRight check first, so a stopped press on them is silent.
            if (!stopped || row.soundFirst)
                sounds.push_back(row.sound);
            EXPECT_EQ(EffectsSince(mark), sounds);
            EXPECT_EQ(Sent(), stopped ? std::vector<Bytes>{} : row.bytes);
            // Stays at 9 when the press was stopped or when the row sets no stage; otherwise it
            // must be the row's stage type.
            EXPECT_EQ(Cloud::MapData::GetStageType(), stopped || row.stage < 0 ? 9 : row.stage);
            EXPECT_EQ(Modes()->IsDisplayed(), stopped || row.staysOpen);
            EXPECT_EQ(LoadingShown(), !stopped && row.loading);
            // Rows that open nothing name the mode window itself, which the check above has
            // already covered.
            if (row.opens != Tag::UIPopupSelectGameMode)
            {
                EXPECT_EQ(mediator->IsDisplayed(row.opens), !stopped);
                if (!stopped && row.opens == Tag::UIPopupPhoneSearch)
                {
                    EXPECT_EQ(UI<IUserInterface>(row.opens)->getLocalZOrder(), Modes()->getLocalZOrder() + 1)
                        << "the search opens above the window";
                }
                // Closed again so that the next case cannot take a window left open here for its
                // own.
                mediator->Hide(row.opens);
            }
            Cloud::GameData::SetIsTutorial(false);
            SetMessage(false);
            mediator->Hide(Tag::UILeagueMatchWaiting);
            mediator->Hide(Tag::UIBombModeWaiting);
        }
}

// The request sets a flag in the window, and opening the window again does not clear it. This is
// why the table test above builds a new town for each BRRight case.
TEST_F(SelectGameModeTest, AfterTheSoloRequestBothBattleRoyalButtonsAreSilent)
{
    Open();
    Cloud::GameData::SetIsTutorial(true);
    // The mark is taken before the first press, so the single sound expected at the end covers all
    // three presses.
    const std::size_t mark = EffectMark();
    Press("BRRight");
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{64, 3, 4}})) << "the solo request is open in the tutorial";
    EXPECT_TRUE(Modes()->IsJoinBattleRoyal());
    Cloud::GameData::SetIsTutorial(false);
    Open();
    Press("BRRight");
    Press("BRLeft");
    EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"check01.ogg"}) << "no sound after the first";
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupBRMenu));
    EXPECT_TRUE(Modes()->IsDisplayed());
}

// The card is opened while the league is available and the heroes are reduced afterwards, so the
// button is still enabled with outdated state. The press must check the conditions again, send
// nothing and lock the card. The rows also show which text wins: five heroes with the grade give
// 307, while one hero without it fails both conditions and gets the grade text 458.
TEST_F(SelectGameModeTest, ALockedLeagueShowsTheJoinableGuideInsteadOfQueueing)
{
    const struct
    {
        int heroes;
        bool grade;
        int text;
    } rows[] = {{5, true, 307}, {6, false, 458}, {1, false, 458}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.heroes);
        LeagueReady();
        Open();
        Heroes(row.heroes, row.grade);
        // Hidden by hand, so that its being visible afterwards can only come from the press.
        Node("LeagueGuideLabel")->setVisible(false);
        Press("LeagueButton");
        EXPECT_TRUE(Sent().empty());
        EXPECT_FALSE(LoadingShown());
        EXPECT_TRUE(Modes()->IsDisplayed());
        EXPECT_TRUE(Node("LeagueLockIcon")->isVisible());
        EXPECT_TRUE(Node("LeagueGuideLabel")->isVisible());
        EXPECT_EQ(Label("LeagueGuideLabel")->getString(), Text(row.text));
        EXPECT_FALSE(Button("LeagueButton")->isTouchEnabled());
        const std::size_t mark = EffectMark();
        // Press would reach a disabled button, so a real tap is used to show that the locked card
        // takes no touch.
        rig.Tap(Button("LeagueButton"));
        EXPECT_TRUE(EffectsSince(mark).empty()) << "a locked card takes no touch";
    }
}

// A waiting reward outranks the closed hours: the card is unlocked and touchable at 09:00, an hour
// before the window opens. The button then sends opcode 113 in place of the queue request 109.
TEST_F(SelectGameModeTest, AWaitingSeasonRewardIsAskedForEvenOutsideTheOpenHours)
{
    LeagueReady();
    Common::GetMyClientData()->btStarReward = 1;
    EventMgr::getInstance()->SetServerTime(kDecember10); // 09:00 UTC+9, closed
    Open();
    EXPECT_TRUE(Node("LeagueSubIcon")->isVisible());
    EXPECT_FALSE(Node("LeagueLockIcon")->isVisible());
    EXPECT_TRUE(Button("LeagueButton")->isTouchEnabled());
    rig.Tap(Button("LeagueButton"));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{113}}));
    EXPECT_FALSE(Modes()->IsDisplayed());
}

TEST_F(SelectGameModeTest, PlayRightTakesOffTheGuideRedDotAndTheNormalMatchGuide)
{
    // A new account: the guide's red dots go on.
    Common::GetMyClientData()->llCreateTime = EventMgr::getInstance()->GetServerTime();
    // The creation time must be set before this call, because the red dots depend on the account
    // being new.
    Common::RedDotGuide::OnAllState();
    GuideSystem::SetGuideInfo(1, 3, 0);
    mediator->EnsureUI(Tag::UIGuideStartNormalMatch);
    mediator->Show(Tag::UIGuideStartNormalMatch, false);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIGuideStartNormalMatch));
    UIEvent::Notify(town, mediator, GuideEvent::ShowGuideRedDots, {});
    Open();
    // Makes sure that the dot is there before the press; without this the later null check would
    // pass even if no dot had ever been put on.
    ASSERT_NE(Button("PlayRight")->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    Press("PlayRight");
    EXPECT_FALSE(Common::RedDotGuide::IsInState(Common::RedDotGuide::PLAY_BUTTON));
    EXPECT_EQ(Button("PlayRight")->getChildByTag(UtilGUI::kRedDotTag), nullptr);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIGuideStartNormalMatch));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{60, 3, 0}}));
}

// ---- Live state ----

TEST_F(SelectGameModeTest, UseRateColoursFromTheRateEvent)
{
    Open();
    // The rows sit on both sides of the limits 50 and 80. A rate of 150 is shown as 100, and the
    // closing 0 proves that the label returns to white after yellow.
    const struct
    {
        std::uint8_t rate;
        int shown;
        pf::Rgba8 colour;
    } rows[] = {{49, 49, kWhite},  {50, 50, kGreen},    {79, 79, kGreen},
                {80, 80, kYellow}, {150, 100, kYellow}, {0, 0, kWhite}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(int(row.rate));
        Cloud::GameData::SetBRSrvUseRate(row.rate);
        UIEvent::Notify(town, mediator, TownUIEvent::BattleRoyalServerUseRate, {});
        EXPECT_EQ(Label("BRRateLabel")->getString(), "SERVER " + std::to_string(row.shown) + "%");
        EXPECT_EQ(Label("BRRateLabel")->getTextColor(), row.colour);
    }
}

TEST_F(SelectGameModeTest, AFullServerBlinksTheRateLabelOnce)
{
    Open();
    // The label starts hidden so that the event has to bring it back. The second event arrives
    // while the first blink runs, and one action in total means that blinks do not pile up.
    Node("BRRateLabel")->setVisible(false);
    UIEvent::Notify(town, mediator, TownUIEvent::BattleRoyalServerFull, {});
    UIEvent::Notify(town, mediator, TownUIEvent::BattleRoyalServerFull, {});
    EXPECT_TRUE(Node("BRRateLabel")->isVisible());
    EXPECT_EQ(Node("BRRateLabel")->getRunningActionCount(), 1u);
    // Long enough for the blink to finish, after which no action may be left on the label.
    rig.AdvanceTime(1.6f);
    EXPECT_EQ(Node("BRRateLabel")->getRunningActionCount(), 0u);
}

// Event 12 is registered before event 11, yet the label shows 11, so the choice does not follow
// the order of arrival. Event 11 has 2 * 3600 + 30 * 60 = 9000 seconds left, shown as 2:30, where
// event 12 would give 5:00. Event 28 feeds the gold label, which ExpBoostChanged does not touch
// and the next Open() fills in.
TEST_F(SelectGameModeTest, TheFirstActiveBoostEventShowsItsTime)
{
    Open();
    EXPECT_FALSE(Node("PlayBoostLabel")->isVisible());
    EXPECT_FALSE(Node("PlayBoostIcon")->isVisible());
    EXPECT_FALSE(Node("BRGoldEventLabel")->isVisible());
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    auto open = [now](int id, std::int64_t seconds)
    {
        EventInfor info;
        info.iEvent = id;
        // Started ten seconds ago, so the event is already running at the current server time.
        info.llStartTime = now - 10;
        info.llEndTime = now + seconds;
        EventMgr::getInstance()->SetEventInfor(info);
    };
    open(12, 5 * kHour);
    open(11, 2 * kHour + 30 * 60);
    open(28, 45 * 60);
    UIEvent::Notify(town, mediator, TownUIEvent::ExpBoostChanged, {});
    EXPECT_TRUE(Node("PlayBoostLabel")->isVisible());
    EXPECT_TRUE(Node("PlayBoostIcon")->isVisible());
    EXPECT_EQ(Label("PlayBoostLabel")->getString(), "2:30") << "event 11 before 12";
    EXPECT_FALSE(Node("BRGoldEventLabel")->isVisible()) << "the gold event waits for a refresh";
    Open();
    EXPECT_TRUE(Node("BRGoldEventLabel")->isVisible());
    EXPECT_TRUE(Node("BRGoldEventIcon")->isVisible());
    EXPECT_EQ(Label("BRGoldEventLabel")->getString(), "0:45");
}

// Each row is one state of the league card and the parts it must show. At 11:00 the season end is
// 17D 17:00 away, on 28 December at 04:00 UTC+9. Between seasons at 09:00 the 22D 01:00 lead to 1
// January at 10:00. A penalty needs a leave count of 3 and an end time not yet past: count 2 with
// 600 seconds ahead gives a warning only, and so does count 3 with an end one second ago.
TEST_F(SelectGameModeTest, LeagueCardCases)
{
    const struct
    {
        const char* name;
        int heroes;
        bool grade;
        std::uint8_t season, reward, leaves, warned;
        std::int64_t penaltyFromNow; // penalty end time - server time
        std::int64_t clock;          // server time
        bool lock, guide, warning, sub, touch, timer;
        int guideText; // 0: not checked
        // An empty text leaves both the timer's text and its colour unchecked, as in the two rows
        // for missing heroes or grade, where the label is visible all the same.
        std::string timerText;
        pf::Rgba8 timerColour;
    } rows[] = {
        {"grade 7 and five heroes", 5, true, 1, 0, 0, 0, 0, kDecember10 + 2 * kHour, true, true, false, false,
         false, true, 307, "", kWhite},
        {"grade below 7", 6, false, 1, 0, 0, 0, 0, kDecember10 + 2 * kHour, true, true, false, false, false,
         true, 458, "", kWhite},
        {"open: season end", 6, true, 1, 0, 0, 0, 0, kDecember10 + 2 * kHour, false, false, false, false,
         true, true, 0, "17D 17:00", kWhite},
        {"closed: rest time", 6, true, 3, 0, 0, 0, 0, kDecember10, true, false, false, false, false, true, 0,
         "0D 01:00", kWhite},
        {"between seasons", 6, true, 2, 0, 0, 0, 0, kDecember10, true, false, false, false, false, true, 0,
         "22D 01:00", kWhite},
        {"no season", 6, true, 0, 0, 0, 0, 0, kDecember10, true, false, false, false, false, false, 0, "",
         kWhite},
        {"reward waits, closed", 6, true, 1, 1, 0, 0, 0, kDecember10, false, false, false, true, true, true,
         0, "0D 01:00", kWhite},
        {"leave count 1", 6, true, 1, 0, 1, 0, 0, kDecember10 + 2 * kHour, false, true, true, false, true,
         true, 310, "17D 17:00", kWhite},
        {"leave count 2, penalty time ahead", 6, true, 1, 0, 2, 0, 600, kDecember10 + 2 * kHour, false, true,
         true, false, true, true, 310, "17D 17:00", kWhite},
        {"warning only", 6, true, 1, 0, 0, 1, 0, kDecember10 + 2 * kHour, false, true, true, false, true,
         true, 310, "17D 17:00", kWhite},
        {"count 3, end past", 6, true, 1, 0, 3, 0, -1, kDecember10 + 2 * kHour, false, true, true, false,
         true, true, 310, "17D 17:00", kWhite},
        {"penalty 3,700 s", 6, true, 1, 0, 3, 0, 3700, kDecember10 + 2 * kHour, false, true, true, false,
         false, true, 312, "01:40", kYellow},
        {"penalty ends now", 6, true, 1, 0, 3, 0, 0, kDecember10 + 2 * kHour, false, true, true, false, false,
         true, 312, "00:00", kYellow},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new town for every case: the timer label is only ever hidden by a refresh.
        Build();
        MyClientData& me = *Common::GetMyClientData();
        Heroes(row.heroes, row.grade);
        me.btStarSeasonState = row.season;
        me.usLeagueSeason = 2026;
        me.btStarValue = 12;
        me.btStarReward = row.reward;
        me.btPenalty[0] = row.leaves;
        me.btPenalty[1] = row.warned;
        EventMgr::getInstance()->SetServerTime(row.clock);
        // Counted from the row's own clock, so 0 means that the penalty ends at this very second.
        // That still counts as a penalty: the timer reads 00:00 and the button takes no touch.
        me.llPenaltyTime = row.clock + row.penaltyFromNow;
        Open();
        rig.Advance();
        EXPECT_EQ(Node("LeagueLockIcon")->isVisible(), row.lock);
        EXPECT_EQ(Node("LeagueGuideLabel")->isVisible(), row.guide);
        EXPECT_EQ(Node("LeagueWarningIcon")->isVisible(), row.warning);
        EXPECT_EQ(Node("LeagueSubIcon")->isVisible(), row.sub);
        EXPECT_EQ(Button("LeagueButton")->isTouchEnabled(), row.touch);
        EXPECT_EQ(Node("LeagueTimerLabel")->isVisible(), row.timer);
        if (row.guideText)
        {
            EXPECT_EQ(Label("LeagueGuideLabel")->getString(), Text(row.guideText));
        }
        if (!row.timerText.empty())
        {
            EXPECT_EQ(Label("LeagueTimerLabel")->getString(), row.timerText);
            EXPECT_EQ(Label("LeagueTimerLabel")->getTextColor(), row.timerColour);
        }
        // Hiding the window ends a running penalty countdown before the next case replaces the
        // town.
        mediator->Hide(Tag::UIPopupSelectGameMode);
    }
}

// Follows a two-second penalty through 00:02, 00:01 and 00:00. The button stays disabled at 00:00,
// and the step after that ends the countdown, enables the button and puts the season time back in
// white. No event is sent for that last change, so the countdown has to refresh the card itself.
TEST_F(SelectGameModeTest, ThePenaltyCountdownEndsItselfAndRefreshesTheCard)
{
    // Comes before the server time is read, because the penalty's end is worked out from that
    // time.
    HalfSecondPhase();
    LeagueReady();
    MyClientData& me = *Common::GetMyClientData();
    me.btPenalty[0] = 3;
    me.llPenaltyTime = EventMgr::getInstance()->GetServerTime() + 2;
    Open();
    rig.Advance();
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "00:02");
    // The penalty event while it runs: still one countdown.
    UIEvent::Notify(town, mediator, TownUIEvent::LeagueStateReceived, {});
    // The countdown is an action on the label. A second one would be counted here, so a refresh
    // has to replace the running action or keep it.
    EXPECT_EQ(Node("LeagueTimerLabel")->getRunningActionCount(), 1u);
    Tick();
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "00:01");
    Tick();
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "00:00");
    EXPECT_FALSE(Button("LeagueButton")->isTouchEnabled());
    Tick();
    EXPECT_EQ(Node("LeagueTimerLabel")->getRunningActionCount(), 0u);
    EXPECT_EQ(Label("LeagueGuideLabel")->getString(), Text(310)) << "the leave count is still set";
    EXPECT_TRUE(Button("LeagueButton")->isTouchEnabled());
    // About three seconds have passed since 11:00, so a little less than 17D 17:00 is left, and
    // the part-minute is dropped.
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "17D 16:59");
    EXPECT_EQ(Label("LeagueTimerLabel")->getTextColor(), kWhite);
}

// After the hide check the same window is opened without a penalty to follow the season time. Half
// an hour later 17D 17:00 has become 17D 16:30. Another 45 minutes make it 12:15 in UTC+9, which
// is 1:45 before the window at 14:00, and the card locks.
TEST_F(SelectGameModeTest, HidingStopsTheCountdownAndTheTenSecondTickRefreshesTheSeasonTime)
{
    LeagueReady();
    MyClientData& me = *Common::GetMyClientData();
    me.btPenalty[0] = 3;
    me.llPenaltyTime = EventMgr::getInstance()->GetServerTime() + 600;
    Open();
    EXPECT_EQ(Node("LeagueTimerLabel")->getRunningActionCount(), 1u);
    mediator->Hide(Tag::UIPopupSelectGameMode);
    EXPECT_EQ(Node("LeagueTimerLabel")->getRunningActionCount(), 0u);

    // With the leave count at 0 the penalty end still lying ahead no longer matters, and the timer
    // shows the season time.
    me.btPenalty[0] = 0;
    Open();
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "17D 17:00");
    EventMgr::getInstance()->SetServerTime(EventMgr::getInstance()->GetServerTime() + 30 * 60);
    UIEvent::Notify(town, mediator, TownHUDEvent::BoostersChanged, {});
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "17D 16:30");
    // Past noon the window has closed: the time to the next one, at 14:00.
    EventMgr::getInstance()->SetServerTime(EventMgr::getInstance()->GetServerTime() + 45 * 60);
    UIEvent::Notify(town, mediator, TownHUDEvent::BoostersChanged, {});
    EXPECT_EQ(Label("LeagueTimerLabel")->getString(), "0D 01:45");
    EXPECT_TRUE(Node("LeagueLockIcon")->isVisible());
}

// ---- Layout and guide ----

TEST_F(SelectGameModeTest, ThreeRowsOfCardsWithTheirButtonsAndTexts)
{
    Open();
    auto* list = Modes()->Get<pf::ListView>("ModeList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getScrollBarOpacity(), 0);
    const struct
    {
        int row;
        std::vector<std::string> buttons;
    } rows[] = {{0, {"PlayRight", "PlayLeft", "BRRight", "BRLeft"}},
                {1, {"LeagueButton", "BombRight", "BombLeft"}},
                {2, {"FMatchRight", "FMatchLeft"}}};
    for (const auto& row : rows)
    {
        pf::SceneNode* item = list->getItem(row.row);
        EXPECT_EQ(item->getTag(), row.row);
        EXPECT_EQ(item->getChildrenCount(), row.row == 2 ? 1u : 2u);
        for (const std::string& name : row.buttons)
        {
            SCOPED_TRACE(name);
            pf::SceneNode* button = Node(name.c_str());
            ASSERT_NE(button, nullptr);
            // button -> bar -> card -> row
            EXPECT_EQ(button->getParent()->getParent()->getParent(), item);
        }
    }
    const struct
    {
        const char* name;
        int tag;
        int text;
    } buttons[] = {{"PlayRight", 0, 486},    {"PlayLeft", 0, 212},    {"BombRight", 1, 486},
                   {"BombLeft", 1, 212},     {"BRRight", 0, 102},     {"BRLeft", 0, 103},
                   {"LeagueButton", 1, 486}, {"FMatchRight", 2, 486}, {"FMatchLeft", 2, 208}};
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.name);
        pf::SceneNode* button = Node(b.name);
        EXPECT_EQ(button->getTag(), b.tag);
        EXPECT_FLOAT_EQ(button->getContentSize().width, 100.0f);
        // The text sits in a label among the button's direct children, so those are searched for
        // one with the expected string.
        bool found = false;
        for (pf::SceneNode* child : button->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                found = found || label->getString() == Text(b.text);
        EXPECT_TRUE(found);
    }
    // The left button sits 7 left of the right one.
    const pf::SceneNode* right = Node("PlayRight");
    const pf::SceneNode* left = Node("PlayLeft");
    // The right button's left edge minus the left button's right edge, both 100 wide. With anchors
    // at 0.5 and the buttons at x 107 and x 0, this is (107 - 50) - (0 + 50) = 7. Using the
    // anchors keeps the check valid wherever they are placed.
    EXPECT_FLOAT_EQ(right->getPosition().x - right->getAnchorPoint().x * 100.0f -
                        (left->getPosition().x + (1.0f - left->getAnchorPoint().x) * 100.0f),
                    7.0f);
}

TEST_F(SelectGameModeTest, TheLeagueTitleCarriesTheSeasonMonth)
{
    // Set before Build(), as the title is looked for in the newly built window without opening it
    // first.
    Common::GetMyClientData()->btStarValue = 11;
    Build();
    bool found = false;
    std::vector<pf::SceneNode*> todo{Button("LeagueButton")->getParent()};
    for (pf::SceneNode* child : todo.front()->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            found = found || label->getString() == "LEAGUE MONTH 11";
    EXPECT_TRUE(found);
}

// Opening the window while it is already shown must leave one action on the guide button; a second
// pulse on top would make the count 2.
TEST_F(SelectGameModeTest, ShowingStopsThePlayerAndPulsesTheGuideButton)
{
    Open();
    EXPECT_EQ(Node("GuideButton")->getRunningActionCount(), 1u);
    Open();
    EXPECT_EQ(Node("GuideButton")->getRunningActionCount(), 1u) << "the pulse starts again, once";
}

// Uses the plain town fixture, since this test sends nothing on the game connection and has to
// receive a login before it builds the town.
class SelectGameModeGuideTest : public TownFixture
{
};

TEST_F(SelectGameModeGuideTest, TheGuideButtonFollowsTheLoginsGuideStage)
{
    // Stage 3 (ended) still shows the button: only stage 0 is no guide.
    for (std::uint8_t stage : {0, 1, 2, 3})
    {
        SCOPED_TRACE(static_cast<int>(stage));
        const bool needed = stage != 0;
        testsupport::LoginSnapshot login;
        login.guideStage = stage;
        // The login has to arrive before Build(), because the button's visibility is checked on
        // the new window without showing it first.
        testsupport::ReceiveLogin(login);
        Build();
        auto* modes = UI<UIPopupSelectGameMode>(Tag::UIPopupSelectGameMode);
        auto* guide = modes->Get<pf::Widget>("GuideButton");
        EXPECT_EQ(guide->isVisible(), needed);
        if (!needed)
            continue;
        EXPECT_EQ(guide->getTag(), UIPopupSelectGameMode::kGuideButtonTag);
        auto* sprite = modes->Get<pf::NineSliceImage>("GuideSprite");
        // The sprite is twice as wide as the button and drawn at half scale, so both cover the
        // same width: a button 60 wide has a sprite of 120, which at 0.5 is 60 again.
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, guide->getContentSize().width * 2.0f);
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
        const std::size_t mark = EffectMark();
        guide->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_EQ(EffectsSince(mark), std::vector<std::string>{"popup01.ogg"});
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UIGuideUnlockMode));
        // The end of the guide hides the button at once, without a new login or a rebuilt window.
        UIEvent::Notify(town, mediator, GuideEvent::GuideEnded, {});
        EXPECT_FALSE(guide->isVisible());
    }
}

} // namespace
