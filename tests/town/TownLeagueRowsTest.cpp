// The league penalty, reward-state and season-reward messages, the failed league wait, and the
// battle-royale join and login, through the title's receiver as the frame pump hands them over.
#include "LeagueTownFixture.h"

#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketReceive.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Ranking/League/LeagueMatchSeasonReward.h"
#include "UI/Town/UIPopupSelectGameMode.h"

#include "pf/Input.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <string>
#include <vector>

namespace
{

// Hands server messages, built byte by byte, to the town and checks what they leave behind: stored
// client data, windows, sounds, connections and calls on spied UI. The first byte picks the
// handler and the bytes after it are read in order, so several tests cut a message short to see
// what is kept. Spied calls land in one ordered list, which has to be cleared before the step
// under test. Flags, use rate and user limit are static and outlive the town, so tear-down puts
// them back.
class SpyGameMode : public UIPopupSelectGameMode
{
public:
    void ShowBattleRoyalServerFullEffect() override { Rec("Mode.ShowBattleRoyalServerFullEffect"); }
    void UpdateBattleRoyalServerUseRate(std::uint8_t rate) override
    {
        Rec("Mode.UpdateBattleRoyalServerUseRate(" + std::to_string(rate) + ")");
    }
    void UpdateLeagueMatchButton() override { Rec("Mode.UpdateLeagueMatchButton"); }
};

class TownLeagueRowsTest : public LeagueTownFixture
{
public:
    void SetUp() override
    {
        Put<SpyGameMode>(Tag::UIPopupSelectGameMode);
        LeagueTownFixture::SetUp();
        UI<SpyGameMode>(Tag::UIPopupSelectGameMode)->Show(false);
        Calls().clear();
    }
    void TearDown() override
    {
        Cloud::GameData::SetIsDebugFlag(false);
        Cloud::GameData::SetIsTest(false);
        SystemPacketReceive::SetDevHostForTest(nullptr);
        Cloud::GameData::SetBRSrvUseRate(0);
        Cloud::GameData::SetBattleRoyalMaxUserCount(100);
        // The test of the disconnect popup ends with the event router switched off, and it would
        // stay off for the next test.
        pf::EventRouter::Get().setEnabled(true);
        if (manager)
            manager->disconnect(5);
        LeagueTownFixture::TearDown();
    }
    // Matches direct children by type and not by visibility, so a window that was hidden but is
    // still attached counts too.
    std::vector<LeagueMatch::SeasonReward*> RewardWindows() const
    {
        std::vector<LeagueMatch::SeasonReward*> found;
        for (pf::SceneNode* child : town->getChildren())
            if (auto* w = dynamic_cast<LeagueMatch::SeasonReward*>(child))
                found.push_back(w);
        return found;
    }
    int Played(const char* file)
    {
        int n = 0;
        for (const auto& e : rig.Audio().Effects())
            n += e.file == file;
        return n;
    }
    AlertPopupUI* Alert() const
    {
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        return alert && alert->isVisible() ? alert : nullptr;
    }
    std::string DisconnectText() const
    {
        // The body label is a sibling of the OK button, so the popup is reached through the
        // button's parent. No button, a button without a parent or a missing label gives the empty
        // text, which the callers compare as no popup.
        pf::SceneNode* ok = town->GetDisconnectOkButton();
        if (!ok || !ok->getParent())
            return "";
        auto* body =
            dynamic_cast<pf::Label*>(ok->getParent()->getChildByTag(CommonScene::kTagDisconnectBody));
        return body ? body->getString() : "";
    }
    // Pumps the connection manager against the server until it has a client (or gives up).
    bool Connects(testsupport::LoopbackServer& server)
    {
        // Client and server run on this one thread, so each pass drives both: the manager moves
        // its connection on, then the server accepts. The limit is 5000 passes, not a time.
        for (int i = 0; i < 5000 && server.ClientCount() == 0; ++i)
        {
            manager->update(0.0f);
            server.Accept();
        }
        return server.ClientCount() == 1;
    }
    static std::string Text(int id) { return ReferenceManager::Language.GetString(id); }
};

TEST_F(TownLeagueRowsTest, PenaltyAndRewardStateAreStoredAsReadAndRefreshTheLeagueCard)
{
    MyClientData& me = *Common::GetMyClientData();
    testsupport::PacketWriter w;
    w.U8(137).U8(2).U8(1).I64(1767225600);
    const Bytes whole = w.Bytes();
    // The whole message is 11 bytes: the id, two penalty bytes and an 8-byte time. Cutting from 11
    // down to 1 shows that each field is stored as soon as it is read: 5 bytes keep penalties 2
    // and 1, but the time stays 5 and the card is not refreshed.
    for (std::size_t cut = whole.size(); cut >= 1; --cut)
    {
        SCOPED_TRACE(cut);
        me.btPenalty[0] = me.btPenalty[1] = 9;
        me.llPenaltyTime = 5;
        Calls().clear();
        Receive(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_EQ(me.btPenalty[0], cut >= 2 ? 2 : 9);
        EXPECT_EQ(me.btPenalty[1], cut >= 3 ? 1 : 9);
        EXPECT_EQ(me.llPenaltyTime, cut == whole.size() ? 1767225600 : 5);
        EXPECT_EQ(Calls().size(), cut == whole.size() ? 1u : 0u);
    }
    EXPECT_EQ(Calls(), std::vector<std::string>{});

    Receive(whole);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Mode.UpdateLeagueMatchButton"}));
    Calls().clear();
    Receive(Bytes{138, 1});
    EXPECT_EQ(me.btStarReward, 1);
    // Without its byte the message neither changes the state nor refreshes the card; the one call
    // in the list comes from the message before.
    Receive(Bytes{138});
    EXPECT_EQ(me.btStarReward, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Mode.UpdateLeagueMatchButton"}));
}

TEST_F(TownLeagueRowsTest, TheSeasonRewardCreditsItsRewardsAndShowsTheWindow)
{
    MyClientData& me = *Common::GetMyClientData();
    me.iDiaBase = 100;
    me.iDiaEarn = 20;
    me.iDiaSpend = 5;
    me.btStarReward = 1;
    me.usLeagueRating = 10;
    town->ShowLoadingPopup();
    testsupport::PacketWriter w;
    // The second 16-bit value, 1200, becomes the stored rating. The last byte here is the number
    // of rewards, each four bytes long: two single bytes and a 16-bit amount.
    w.U8(139).U16(1800).U8(3).U16(1200).U8(3);
    w.U8(1).U8(6).U16(50);  // diamonds
    w.U8(2).U8(6).U16(300); // gold
    w.U8(1).U8(6).U16(7);
    Receive(w.Bytes());

    // Both diamond rewards are added to the earned amount, 20 + 50 + 7 = 77, and the total follows
    // as base plus earned minus spent: 100 + 77 - 5 = 172.
    EXPECT_EQ(me.iDiaEarn, 77);
    EXPECT_EQ(me.iDia, 172);
    EXPECT_EQ(me.iGoldEarn, 300);
    EXPECT_EQ(me.btStarReward, 2);
    EXPECT_EQ(me.usLeagueRating, 1200);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Played("weapon_end.ogg"), 1);
    const auto windows = RewardWindows();
    ASSERT_EQ(windows.size(), 1u);
    LeagueMatch::SeasonReward* window = windows[0];
    EXPECT_TRUE(window->IsDisplayed());
    EXPECT_TRUE(window->isVisible());
    // The label holds the amount of the last diamond reward, not the sum of 57.
    EXPECT_EQ(window->Get<pf::Label>("DiaLabel")->getString(), "7");

    // Its one button takes the rewards and closes it.
    rig.Click(window->Get<pf::Button>("RewardButton"));
    EXPECT_FALSE(window->IsDisplayed());
    EXPECT_EQ(Played("cash_charge.ogg"), 1);
}

// Rewards the body cannot hold change nothing: no state, no window, one log line.
TEST_F(TownLeagueRowsTest, ASeasonRewardWhoseCountDoesNotFitChangesNothing)
{
    MyClientData& me = *Common::GetMyClientData();
    me.btStarReward = 1;
    me.usLeagueRating = 10;
    town->ShowLoadingPopup();
    rig.Log().Clear();
    testsupport::PacketWriter w;
    // The count promises three rewards, but only one is whole and the second lacks its amount. The
    // whole one, 50 diamonds, must not be credited either, so the size has to be settled before
    // anything is applied.
    w.U8(139).U16(1800).U8(0).U16(1200).U8(3).U8(1).U8(6).U16(50).U8(1).U8(6);
    Receive(w.Bytes());
    EXPECT_EQ(me.btStarReward, 1);
    EXPECT_EQ(me.usLeagueRating, 10);
    EXPECT_EQ(me.iDiaEarn, 0);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(RewardWindows().empty());
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TownScene").size(), 1u);
    EXPECT_TRUE(town->errors.empty());

    // No rewards at all is a season without prizes: the window still shows.
    Receive(Bytes{139, 1, 0, 0, 2, 0, 0});
    // The message held 1 and 2 as its 16-bit values and a reward count of 0, and the state still
    // moves on to 2.
    EXPECT_EQ(me.btStarReward, 2);
    EXPECT_EQ(RewardWindows().size(), 1u);
}

TEST_F(TownLeagueRowsTest, AFailedLeagueWaitAlertsByReason)
{
    struct Case
    {
        std::uint8_t reason;
        int text; // 0: no alert
    } cases[] = {{0, 0}, {1, 298}, {2, 5}, {3, 299}, {4, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.reason));
        // An alert left open by the case before would be taken for this one's, which matters for
        // reasons without a text.
        if (AlertPopupUI* open = Alert())
            open->closeUISelf(town);
        town->ShowLoadingPopup();
        Receive(Bytes{133, c.reason});
        EXPECT_FALSE(LoadingShown());
        AlertPopupUI* alert = Alert();
        // Reasons 0 and 4 lie outside the three that have a text: they close the loading popup but
        // raise no alert.
        ASSERT_EQ(alert != nullptr, c.text != 0);
        if (alert)
        {
            EXPECT_TRUE(alert->GetAlertOKButton()->isVisible());
            EXPECT_EQ(alert->GetMessageLabel()->getString(), Text(c.text));
        }
    }
}

// Every refusal closes the loading popup; from result 3 on the server load comes with it.
TEST_F(TownLeagueRowsTest, BattleRoyalRefusalsByResult)
{
    struct Case
    {
        std::uint8_t result;
        int messageText;    // message box in mode 17; 0 none
        int disconnectText; // disconnect popup leading to the title; 0 none
        bool full;
        // From result 3 on, the byte after the result is taken as the use rate. Results 1 and 2
        // get the same byte here and must leave the rate at 1.
        bool readsRate;
    } cases[] = {
        {1, 60, 0, false, false}, {2, 56, 0, false, false}, {3, 61, 0, false, true}, {4, 62, 0, false, true},
        {6, 64, 0, false, true},  {8, 66, 0, false, true},  {9, 0, 0, true, true},   {10, 59, 0, false, true},
        {11, 0, 0, false, true},  {200, 0, 0, false, true}, {5, 0, 63, false, true}, {7, 0, 65, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.result));
        Cloud::GameData::SetBRSrvUseRate(1);
        town->ShowLoadingPopup();
        town->CloseDisconnectPopup();
        Calls().clear();
        Receive(Bytes{245, c.result, 80});
        EXPECT_FALSE(LoadingShown());
        EXPECT_TRUE(town->errors.empty());
        // The order counts: the rate comes first, then the message box or the full effect. Results
        // 11 and 200 have neither and leave just the rate call.
        std::vector<std::string> calls;
        if (c.readsRate)
            calls.push_back("Mode.UpdateBattleRoyalServerUseRate(80)");
        // The digits after mode 17 are the OK, Cancel and Confirm flags, so the box offers Confirm
        // alone.
        if (c.messageText)
            calls.push_back("Town.SetMessageOn(" + Text(c.messageText) + ",17,0,0,1)");
        if (c.full)
            calls.push_back("Mode.ShowBattleRoyalServerFullEffect");
        EXPECT_EQ(Calls(), calls);
        EXPECT_EQ(Cloud::GameData::GetBRSrvUseRate(), c.readsRate ? 80 : 1);
        EXPECT_EQ(DisconnectText(), c.disconnectText ? Text(c.disconnectText) : "");
    }
}

// Adds the result byte as a parameter to the league fixture, so results 5 and 7 each run in a town
// of their own.
class TownBattleRoyalToTitleTest : public TownLeagueRowsTest,
                                   public ::testing::WithParamInterface<std::uint8_t>
{
};

// The disconnect popups of results 5 and 7: their button leaves for the title, nothing before it.
TEST_P(TownBattleRoyalToTitleTest, ThePopupsButtonLeadsToTheTitle)
{
    Receive(Bytes{245, GetParam(), 50});
    auto* ok = dynamic_cast<pf::Button*>(town->GetDisconnectOkButton());
    ASSERT_NE(ok, nullptr);
    rig.AdvanceFrames(3);
    EXPECT_TRUE(pf::EventRouter::Get().isEnabled()) << "the popup waits for its button";
    rig.Click(ok);
    EXPECT_FALSE(pf::EventRouter::Get().isEnabled()) << "the title leaves for the intro";
}

INSTANTIATE_TEST_SUITE_P(Results, TownBattleRoyalToTitleTest, ::testing::Values(5, 7),
                         [](const ::testing::TestParamInfo<std::uint8_t>& info)
                         { return "Result" + std::to_string(info.param); });

TEST_F(TownLeagueRowsTest, ARefusalWithoutItsRateShowsNothing)
{
    Cloud::GameData::SetBRSrvUseRate(1);
    town->ShowLoadingPopup();
    // Result 3 needs a rate byte and none follows. The loading popup closes all the same, the old
    // rate of 1 stays and one error is recorded.
    Receive(Bytes{245, 3});
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Cloud::GameData::GetBRSrvUseRate(), 1);
    EXPECT_EQ(town->errors.size(), 1u);
}

TEST_F(TownLeagueRowsTest, AnAcceptedJoinConnectsToTheBattleRoyalServerWhileTheOverlayShows)
{
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    auto accepted = [&server]()
    {
        testsupport::PacketWriter w;
        w.U8(245)
            .U8(0)
            .U16(40)
            .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
            .U16(static_cast<std::uint16_t>(server.Port()));
        return w.Bytes();
    };

    // Hidden overlay: nothing more is read, nothing connects.
    Cloud::GameData::SetBattleRoyalMaxUserCount(100);
    Receive(accepted());
    // The old limit of 100 shows that reading stopped before the 40.
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalMaxUserCount(), 100);
    EXPECT_EQ(manager->GetRequestCount(), 0u);
    EXPECT_FALSE(Connects(server));

    // Test mode without a developer host keeps the listed address.
    Cloud::GameData::SetIsTest(true);
    SystemPacketReceive::SetDevHostForTest("");
    Cloud::GameData::SetIsDebugFlag(true);
    town->ShowLoadingPopup();
    Receive(accepted());
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalMaxUserCount(), 40);
    EXPECT_TRUE(town->errors.empty());
    EXPECT_TRUE(Connects(server));
    ASSERT_NE(manager->FindSocket(5), nullptr);
    EXPECT_TRUE(LoadingShown()) << "the wait goes on until the login";
}

TEST_F(TownLeagueRowsTest, TheBattleRoyalLogin)
{
    struct Case
    {
        const char* name;
        Bytes message;
        // Mode of the box already on screen; 17 keeps a refusal from raising another one.
        std::int32_t messageMode;
        // Tag 2 is selected before the message arrives, and only the accepted login moves it to 5.
        int selected;
        bool message17;
    } cases[] = {
        {"logged in", {246, 1}, 0, 5, false},
        {"refused", {246, 0}, 0, 2, true},
        {"refused with another code", {246, 0xFE}, 3, 2, true},
        {"refused while a mode-17 box shows", {246, 0}, 17, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::LoopbackServer server;
        manager->createSocket(testsupport::LoopbackServer::kAddress, server.Port(), 5, 30.0f, 79);
        ASSERT_TRUE(Connects(server));
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::NetData::SetLobbyMessageMode(c.messageMode);
        Calls().clear();
        Receive(c.message, 5);
        EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), c.selected);
        EXPECT_EQ(Calls(), c.message17
                               ? std::vector<std::string>{"Town.SetMessageOn(" + Text(5) + ",17,0,0,1)"}
                               : std::vector<std::string>{});
        if (c.selected == 2)
        {
            // The close has to reach the server, so both ends are pumped until it sees the peer
            // gone, for at most 200 passes.
            for (int i = 0; i < 200 && !server.PeerClosed(); ++i)
            {
                manager->update(0.0f);
                server.Pump();
            }
            EXPECT_TRUE(server.PeerClosed()) << "the battle-royale connection is closed";
        }
        manager->disconnect(5);
        manager->update(0.0f);
    }
}

} // namespace
