// The league queue as the town dispatcher drives it: the queue panel's steps, count, shake and
// leave button, the league connection and login, the season state and the league guide.
#include "town/LeagueTownFixture.h"

#include "Common/MyClientData.h"
#include "UI/Ranking/League/LeagueMatchGuideUI.h"
#include "UI/Ranking/League/UILeagueMatchWaiting.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{

using LeagueMatch::LeagueMatchGuideUI;

// Plays the server's part: each test passes in messages whose first byte is the opcode, then looks
// at the panel, the guide, the client data and the opcodes sent in return.
class LeagueMatchWaitingTest : public LeagueTownFixture
{
public:
    UILeagueMatchWaiting* Panel() { return UI<UILeagueMatchWaiting>(Tag::UILeagueMatchWaiting); }
    // Goes through the panel, so the queue must have been started at least once. A hidden panel
    // can still be read.
    pf::SceneNode* Widget(const char* name) { return Panel()->Get<pf::SceneNode>(name); }
    std::string CountText() { return Panel()->Get<pf::Label>("UserCountLabel")->getString(); }
    // Puts up the loading popup first, as it would be after a request to join, so that a test can
    // see opcode 132 take it down.
    void StartQueue()
    {
        town->ShowLoadingPopup();
        Receive(Bytes{132});
    }
    // Null as long as the town has no guide, which is how the tests tell that none was opened.
    LeagueMatchGuideUI* Guide()
    {
        return dynamic_cast<LeagueMatchGuideUI*>(town->getChildByTag(LeagueMatchGuideUI::kRegistTag));
    }
    // The season state with the guide flag.
    void SeasonInfo(bool guide)
    {
        testsupport::PacketWriter w;
        // Opcode 131, then a byte, a 16-bit value, another byte and the guide flag. The season
        // test expects 3, 700 and 9 back from the client data in that order.
        w.U8(131).U8(3).U16(700).U8(9).U8(guide ? 1 : 0);
        Receive(w.Bytes());
    }
};

TEST_F(LeagueMatchWaitingTest, QueueingStartedShowsThePanelSearching)
{
    EXPECT_FALSE(mediator->HasUI(Tag::UILeagueMatchWaiting));
    StartQueue();
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UILeagueMatchWaiting));
    EXPECT_EQ(Panel()->GetStep(), UILeagueMatchWaiting::STEP_SEARCHING);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Widget("MatchingGroup")->isVisible());
    EXPECT_FALSE(Widget("UserCountLabel")->isVisible());
    EXPECT_EQ(Widget("LeagueIcon")->getRunningActionCount(), 1u);
    rig.AdvanceTime(1.5f);
    EXPECT_NEAR(Widget("LeagueIcon")->getRotation(), 180.0f, 2.0f) << "a turn every 3 s";

    // Shown again: still one turn.
    StartQueue();
    EXPECT_EQ(Widget("LeagueIcon")->getRunningActionCount(), 1u);
}

TEST_F(LeagueMatchWaitingTest, CountsOutOfTenAndTheMatchedStepAtTen)
{
    StartQueue();
    struct Row
    {
        std::uint8_t count;
        const char* text;
        std::uint8_t step;
        bool group;
    } rows[] = {
        {7, "7 / 10", 1, false}, {0, "0 / 10", 1, false}, {10, "10 / 10", 2, true}, {11, "11 / 10", 2, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(int(row.count));
        Receive(Bytes{144, row.count});
        EXPECT_EQ(CountText(), row.text);
        EXPECT_TRUE(Widget("UserCountLabel")->isVisible());
        EXPECT_EQ(Panel()->GetStep(), row.step);
        EXPECT_EQ(Widget("MatchingGroup")->isVisible(), row.group);
    }
    Receive(Bytes{144}); // short: nothing changes
    EXPECT_EQ(CountText(), "11 / 10");
}

TEST_F(LeagueMatchWaitingTest, TheLeaveButtonLeavesUnlessMatched)
{
    StartQueue();
    Receive(Bytes{144, 4});
    // Reading the sent opcodes also empties the list, so this discards what came earlier and the
    // next reading holds the click's alone.
    SentOpcodes();
    rig.Click(Panel()->Get<pf::Button>("LeagueButton"));
    EXPECT_EQ(SentOpcodes(), std::vector<std::uint8_t>{110});
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILeagueMatchWaiting));
    EXPECT_EQ(Panel()->GetStep(), UILeagueMatchWaiting::STEP_HIDDEN);
    EXPECT_FALSE(Widget("UserCountLabel")->isVisible());
    EXPECT_EQ(Widget("LeagueIcon")->getRunningActionCount(), 0u);

    StartQueue();
    Receive(Bytes{144, 10});
    SentOpcodes();
    // Calls the handler directly, so the result rests on the handler's own check of the step and
    // not on whether the button can be clicked.
    Panel()->onCancelButton();
    EXPECT_TRUE(SentOpcodes().empty());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILeagueMatchWaiting));
}

TEST_F(LeagueMatchWaitingTest, OneShakeAtATime)
{
    StartQueue();
    pf::SceneNode* button = Widget("LeagueButton");
    const pf::Float2 home = button->getPosition();
    Panel()->ShakeWaitingIcon();
    rig.AdvanceTime(0.05f);
    const float midShake = button->getPosition().x;
    // Asked for in the middle of a shake, this must neither add a second action nor start from the
    // displaced position, or the button would come to rest away from home.
    Panel()->ShakeWaitingIcon();
    EXPECT_EQ(button->getRunningActionCount(), 1u);
    EXPECT_NE(midShake, home.x);
    // Together with the 0.05 s before it this makes 1.75 s, past the 1.6 s of ten rounds.
    rig.AdvanceTime(1.7f); // ten rounds of 0.16 s
    EXPECT_EQ(button->getRunningActionCount(), 0u);
    EXPECT_NEAR(button->getPosition().x, home.x, 0.01f);
    Panel()->ShakeWaitingIcon();
    EXPECT_EQ(button->getRunningActionCount(), 1u);
}

TEST_F(LeagueMatchWaitingTest, MatchMadeConnectsTheLeagueServerAndTheLeaveButtonIsDead)
{
    StartQueue();
    // A real server on the local machine. Its port is known only at run time, so the message is
    // built from it.
    testsupport::LoopbackServer league;
    testsupport::PacketWriter w;
    w.U8(134)
        .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
        .U16(static_cast<std::uint16_t>(league.Port()));
    Receive(w.Bytes());
    EXPECT_EQ(Panel()->GetStep(), UILeagueMatchWaiting::STEP_MATCHED);
    // Both ends have to be driven by hand: update moves the client's side, Accept takes the
    // connection in. The limit makes a connection that never comes fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 5000 && league.ClientCount() == 0; ++i)
    {
        manager->update(0.0f);
        league.Accept();
    }
    EXPECT_EQ(league.ClientCount(), 1u);
    SentOpcodes();
    Panel()->onCancelButton();
    EXPECT_TRUE(SentOpcodes().empty());

    // Queueing failed: the panel goes and the league connection with it.
    town->ShowLoadingPopup();
    Receive(Bytes{133, 2});
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILeagueMatchWaiting));
    EXPECT_EQ(Panel()->GetStep(), UILeagueMatchWaiting::STEP_HIDDEN);
    EXPECT_FALSE(LoadingShown());
    // The close reaches the server after some rounds, so both sides are pumped until it is seen,
    // again with a limit.
    for (int i = 0; i < 200 && !league.PeerClosed(); ++i)
    {
        manager->update(0.0f);
        league.Pump();
    }
    EXPECT_TRUE(league.PeerClosed());
}

TEST_F(LeagueMatchWaitingTest, TheLeagueLogin)
{
    // Fetched from the language table, so the expected call holds whatever text the program would
    // show.
    const std::string failed = ReferenceManager::Language.GetString(5);
    struct Row
    {
        const char* name;
        Bytes message;
        std::int32_t messageMode;
        int selected;
        unsigned char combo;
        // The calls expected of the town. A refusal shows its message once; while a message of
        // mode 17 is already up, no second one is sent.
        std::vector<std::string> calls;
    } rows[] = {
        {"logged in, combo", {135, 1, 1}, 0, 8, 1, {}},
        {"logged in", {135, 1, 0}, 0, 8, 0, {}},
        {"logged in, flag missing", {135, 1}, 0, 2, 0, {}},
        {"refused", {135, 0}, 0, 2, 0, {"Town.SetMessageOn(" + failed + ",17,0,0,1)"}},
        {"refused while a mode-17 message shows", {135, 0xFF}, 17, 2, 0, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Set before each row, because a login changes them: a selected tag still at 2 means that
        // the message was not taken as a login. A message without its combo flag ends there too,
        // with no error shown.
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::NetData::SetLobbyMessageMode(row.messageMode);
        Common::GetMyClientData()->btComboMatch = 0;
        Calls().clear();
        Receive(row.message);
        EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), row.selected);
        EXPECT_EQ(Common::GetMyClientData()->btComboMatch, row.combo);
        EXPECT_EQ(Calls(), row.calls);
    }
}

TEST_F(LeagueMatchWaitingTest, TheSeasonStateStoresResetsAndMayOpenTheGuide)
{
    MyClientData& me = *Common::GetMyClientData();
    // Filled with values other than zero, so that the reset by the season message can be seen.
    me.btLeagueGrade = 7;
    me.usLeagueRating = 900;
    me.iLeagueRecord[0] = me.iLeagueRecord[1] = me.iLeagueRecord[2] = me.iLeagueRecord[3] = 5;
    me.btLeagueValue[0] = me.btLeagueValue[1] = 4;
    town->ShowLoadingPopup();
    SeasonInfo(false);
    EXPECT_EQ(me.btStarRegion, 3);
    EXPECT_EQ(me.usStarValue, 700);
    EXPECT_EQ(me.btStarValue, 9);
    EXPECT_EQ(me.btLeagueGrade, 0);
    EXPECT_EQ(me.usLeagueRating, 0);
    EXPECT_EQ(me.iLeagueRecord[0] + me.iLeagueRecord[1] + me.iLeagueRecord[2], 0);
    EXPECT_EQ(me.iLeagueRecord[3], 5) << "only the three match counters";
    EXPECT_EQ(me.btLeagueValue[0] + me.btLeagueValue[1], 0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Guide(), nullptr);

    // Cut short: nothing stored.
    Receive(Bytes{131, 1, 2});
    // The short message carried 1 in this place. The old 3 shows that the fields aren't stored one
    // by one as they are read.
    EXPECT_EQ(me.btStarRegion, 3);

    SeasonInfo(true);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_TRUE(Guide()->isOpened());
    EXPECT_EQ(Guide()->getLocalZOrder(), 1310);
}

TEST_F(LeagueMatchWaitingTest, TheGuidePagesThroughAndJoinsTheQueueOnce)
{
    SeasonInfo(true);
    LeagueMatchGuideUI* guide = Guide();
    ASSERT_NE(guide, nullptr);
    // Pages run from 0 to 6 with texts 300 to 306. Six clicks lead to the last page, where the
    // next button is left alone, since from there it joins the queue.
    for (int page = 0; page < 7; ++page)
    {
        SCOPED_TRACE(page);
        EXPECT_EQ(guide->GetPage(), page);
        EXPECT_EQ(guide->GetPageLabel()->getString(), ReferenceManager::Language.GetString(300 + page));
        EXPECT_FALSE(guide->GetPageLabel()->getString().empty());
        if (page < 6)
            rig.Click(guide->GetNextButton());
    }
    SentOpcodes();
    EXPECT_FALSE(LoadingShown());
    // On the last page the same button sends the request to join, closes the guide and puts up the
    // loading popup.
    rig.Click(guide->GetNextButton());
    EXPECT_EQ(SentOpcodes(), std::vector<std::uint8_t>{109});
    EXPECT_FALSE(guide->isOpened());
    EXPECT_TRUE(LoadingShown());
    // Called directly because the guide is closed; a second request would otherwise put the player
    // in the queue twice.
    guide->onNextStepButton();
    EXPECT_TRUE(SentOpcodes().empty()) << "a closed guide joins no more";

    // Opened again it starts from the first page; a page past the last closes it.
    LeagueMatchGuideUI::openUI(town, 0, 1310, nullptr);
    // The closed guide is used again rather than a second one made, so its page has to be set back
    // to 0 on opening.
    EXPECT_EQ(Guide(), guide);
    EXPECT_EQ(guide->GetPage(), 0);
    EXPECT_FALSE(guide->PageSetting(7));
    EXPECT_FALSE(guide->isOpened());
}

TEST_F(LeagueMatchWaitingTest, TheBackKeyLeavesTheGuideOpen)
{
    SeasonInfo(true);
    ASSERT_NE(Guide(), nullptr);
    // True tells the caller that the key has been dealt with, although the guide does nothing
    // visible with it.
    EXPECT_TRUE(town->processBackKeyRelease()) << "the guide takes the key";
    EXPECT_TRUE(Guide()->isOpened());
}

} // namespace
