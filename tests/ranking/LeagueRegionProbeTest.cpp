// The league region choice over real loopback TCP: one probe server per region greets its probe,
// the client pings each greeting and averages the replies it times on the rig's clock.
#include "town/LeagueTownFixture.h"

#include "Common/MyClientData.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectAlert.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace
{

using LeagueMatch::LeagueMatchRegionSelectAlert;
using RegionUI = LeagueMatch::RegionSelect::UI;

// Holds three real servers that play the regions' probe targets. A test opens the list, greets the
// probes, then moves the rig's clock by hand and replies, so each latency is an exact number
// although the bytes travel over real sockets.
class LeagueRegionProbeTest : public LeagueTownFixture
{
public:
    static constexpr std::size_t kProbes = 3;

    LeagueRegionProbeTest() { FreshProbes(); }
    // New probe servers, none of them connected yet.
    void FreshProbes()
    {
        for (std::size_t i = 0; i < kProbes; ++i)
        {
            probes[i] = std::make_unique<testsupport::LoopbackServer>();
            // Reply increments before use, so the first frame to a new connection carries number
            // 1.
            seq[i] = 0;
        }
    }

    // The region list for the probe servers, regions 1, 2, 3 in order.
    Bytes RegionList() const
    {
        testsupport::PacketWriter w;
        // The message is the opcode 130, a 32-bit count and seven bytes per region: the region, a
        // 32-bit address and a 16-bit port. Three regions make 1 + 4 + 21 = 26 bytes.
        w.U8(130).I32(static_cast<std::int32_t>(kProbes));
        for (std::size_t i = 0; i < kProbes; ++i)
            w.U8(static_cast<std::uint8_t>(i + 1))
                .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
                .U16(static_cast<std::uint16_t>(probes[i]->Port()));
        return w.Bytes();
    }
    RegionUI* Popup() { return UI<RegionUI>(Tag::LeagueMatchRegionSelect); }

    // Runs the connection manager without moving the clock until done() or the rounds run out.
    bool PumpUntil(const std::function<bool()>& done)
    {
        // The bound keeps a condition that never comes true from hanging the test; the caller then
        // gets false.
        for (int i = 0; i < 5000; ++i)
        {
            // Zero elapsed time lets sockets connect, send and receive without adding to the
            // latencies being measured.
            manager->update(0.0f);
            for (auto& probe : probes)
            {
                // Connections arrive in any round and any order, so every server tries to accept
                // each time and is pumped only once it has a client.
                probe->Accept();
                if (probe->ClientCount() != 0)
                    probe->Pump();
            }
            if (done())
                return true;
        }
        return false;
    }
    // The message bodies probe i has received so far.
    std::vector<Bytes> ProbeBodies(std::size_t i)
    {
        std::vector<Bytes> bodies;
        if (probes[i]->ClientCount() == 0)
            return bodies;
        // Decodes everything received since the server was made, not just what is new, so the size
        // of the result is a running count of messages.
        auto frames = servercodec::DecodeStream(probes[i]->Received());
        EXPECT_TRUE(frames.has_value()) << "probe " << i << " got a stream that does not decode";
        // The expectation above does not stop the function, so a failed decode must be kept from
        // being dereferenced.
        if (frames)
            for (auto& f : *frames)
                bodies.push_back(f.body);
        return bodies;
    }
    void Reply(std::size_t i, std::uint8_t opcode)
    {
        ASSERT_TRUE(probes[i]->Send(servercodec::MakeFrame({opcode}, ++seq[i])));
    }
    // Opens the list, lets every probe connect, greets each and waits for each first ping.
    void OpenAndGreet()
    {
        Receive(RegionList());
        ASSERT_TRUE(mediator->IsDisplayed(Tag::LeagueMatchRegionSelect));
        // Every probe must be connected before the greetings go out, because Reply needs a client
        // to send to.
        ASSERT_TRUE(PumpUntil(
            [this]
            {
                for (auto& p : probes)
                    if (p->ClientCount() != 1)
                        return false;
                return true;
            }));
        // Opcode 90 is the greeting; the client answers it with its first ping.
        for (std::size_t i = 0; i < kProbes; ++i)
            Reply(i, 90);
        // The clock stands still during this wait, so all three first pings carry the same time.
        // Later sums of delays rely on that.
        ASSERT_TRUE(PumpUntil(
            [this]
            {
                for (std::size_t i = 0; i < kProbes; ++i)
                    if (ProbeBodies(i).empty())
                        return false;
                return true;
            }));
    }
    std::string PingText(std::size_t i) { return Popup()->GetProbes()[i].pPingLabel->getString(); }
    // Sends reply 12 from probe i after ms of rig time and waits until the row shows it.
    void ReplyAfter(std::size_t i, double ms)
    {
        // The clock moves before the reply is sent, and it moves for all probes. A probe still
        // waiting therefore measures the sum of all steps since its ping, not just its own ms.
        pf::Clock::Get().Advance(ms / 1000.0);
        Reply(i, 12);
        ASSERT_TRUE(PumpUntil([this, i] { return !Popup()->GetProbes()[i].bWaiting; }));
    }
    pf::Button* ConfirmButton() { return Popup()->Get<pf::Button>("ConfirmButton"); }
    // Looks the alert up afresh under the town and gives null when there is none, so tests check
    // it before use.
    LeagueMatchRegionSelectAlert* Alert()
    {
        return dynamic_cast<LeagueMatchRegionSelectAlert*>(
            town->getChildByTag(LeagueMatchRegionSelectAlert::kRegistTag));
    }

    std::array<std::unique_ptr<testsupport::LoopbackServer>, kProbes> probes;
    // Last frame number sent by each server, kept apart because each connection counts its own
    // frames.
    std::array<std::uint8_t, kProbes> seq{};
};

TEST_F(LeagueRegionProbeTest, EachRegionGetsAProbeFromTag11AndOnePingPerGreeting)
{
    OpenAndGreet();
    const auto& list = Popup()->GetProbes();
    ASSERT_EQ(list.size(), kProbes);
    for (std::size_t i = 0; i < kProbes; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].iTag, 11 + static_cast<int>(i));
        EXPECT_EQ(list[i].btRegion, i + 1);
        // The whole stream is compared, so a login or a second ping would fail here too.
        EXPECT_EQ(ProbeBodies(i), std::vector<Bytes>{Bytes{4}}) << "one ping, no login";
        EXPECT_EQ(PingText(i), "Ping = ...");
    }
    EXPECT_EQ(Popup()->GetSelectedServer().btRegion, 1) << "the first row is selected";
    // The button in a row is tagged with its region number, here 1 for the first row.
    EXPECT_EQ(Popup()->GetSelectedButton(),
              Popup()->Get<pf::ListView>("ServerListView")->getItem(0)->getChildByTag(1));
    EXPECT_TRUE(SentOpcodes().empty()) << "nothing on the game connection";
}

TEST_F(LeagueRegionProbeTest, RepliesAreTimedAveragedAndPingedAgainThreeSecondsLater)
{
    OpenAndGreet();
    ReplyAfter(0, 80);
    EXPECT_EQ(PingText(0), "Ping = 80");
    EXPECT_EQ(Popup()->GetProbes()[0].pPingLabel->getTextColor(), pf::Rgba8(pf::Rgb8::GREEN));
    EXPECT_EQ(PingText(1), "Ping = ...") << "the other rows wait for their own replies";

    // No new ping before 3 s have passed since the reply.
    rig.AdvanceTime(2.9f);
    // The condition is never true, so this runs all the rounds and gives an early ping every
    // chance to show up.
    PumpUntil([] { return false; });
    EXPECT_EQ(ProbeBodies(0).size(), 1u);
    int frames = 0;
    // Steps frame by frame past the 3 s mark and stops once the ping has arrived, because the 121
    // ms below must count from that ping. The limit of 120 frames ends the loop if no ping comes.
    while (ProbeBodies(0).size() < 2 && frames++ < 120)
    {
        rig.Advance();
        PumpUntil([this] { return ProbeBodies(0).size() >= 2; });
    }
    ASSERT_EQ(ProbeBodies(0), (std::vector<Bytes>{Bytes{4}, Bytes{4}}));
    EXPECT_EQ(ProbeBodies(1).size(), 1u) << "a probe still waiting is not pinged again";

    ReplyAfter(0, 121);
    // The mean is 100.5, so rounding to nearest could show 101 where cutting shows 100.
    EXPECT_EQ(PingText(0), "Ping = 100") << "(80 + 121) / 2, cut to whole milliseconds";
    EXPECT_EQ(Popup()->GetProbes()[0].pPingLabel->getTextColor(), pf::Rgba8(pf::Rgb8::ORANGE));
}

// The probe's clock is the steady one: a step of the wall clock between ping and reply changes
// nothing.
TEST_F(LeagueRegionProbeTest, AWallClockStepDoesNotChangeTheSample)
{
    OpenAndGreet();
    // Back one hour before the reply. A wall clock reading would make the sample negative.
    pf::Clock::Get().SetWallSeconds(pf::Clock::Get().WallSeconds() - 3600);
    ReplyAfter(0, 80);
    EXPECT_EQ(PingText(0), "Ping = 80");
    pf::Clock::Get().SetWallSeconds(pf::Clock::Get().WallSeconds() + 7200);
    ReplyAfter(1, 250);
    // 80 ms passed for the first reply and 250 ms after it, and this probe has been waiting
    // through both.
    EXPECT_EQ(PingText(1), "Ping = 330") << "its ping went out with the first one";
}

TEST_F(LeagueRegionProbeTest, ConfirmWaitsForTheSelectedRegionsReply)
{
    OpenAndGreet();
    // The selection stays on the first row, so this reply must not unlock the confirm button's
    // action.
    ReplyAfter(1, 40); // not the selected region
    rig.Click(ConfirmButton());
    EXPECT_EQ(Alert(), nullptr);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::LeagueMatchRegionSelect));

    // 40 ms from the other region's reply plus 20 ms here.
    ReplyAfter(0, 20); // 60 ms after its ping
    rig.Click(ConfirmButton());
    ASSERT_NE(Alert(), nullptr);
    EXPECT_TRUE(Alert()->isOpened());
    EXPECT_EQ(Alert()->getLocalZOrder(), 1301);
    // Region names start after string 274, so region 1 is string 275.
    EXPECT_EQ(Alert()->GetRegionLabel()->getString(), ReferenceManager::Language.GetString(275));
    EXPECT_EQ(Alert()->GetRegionLabel()->getString(), "Asia");
    EXPECT_EQ(Alert()->GetPingLabel()->getString(), "Ping = 60");
    EXPECT_EQ(Alert()->GetPingLabel()->getTextColor(), pf::Rgba8(pf::Rgb8::GREEN));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::LeagueMatchRegionSelect));
    EXPECT_TRUE(Popup()->GetProbes().empty()) << "hiding closed the probes";
}

TEST_F(LeagueRegionProbeTest, TheAlertSendsTheRegionUnlessCurrentAndCancelAsksForTheListAgain)
{
    enum Press
    {
        CONFIRM,
        CANCEL,
        BACK_KEY,
    };
    struct Row
    {
        const char* name;
        // The player's region before the choice. The test always picks region 1, so 4 means a
        // change and 1 means none.
        std::uint8_t current;
        Press press;
        std::vector<std::uint8_t> opcodes;
        bool loading;
    } rows[] = {
        {"a new region", 4, CONFIRM, {108}, true},
        {"the current region", 1, CONFIRM, {}, false},
        {"cancel", 4, CANCEL, {107}, true},
        {"the back key cancels", 1, BACK_KEY, {107}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Clears the popup the previous row may have left, so that the loading check below speaks
        // for this row only.
        town->CloseLoadingPopup();
        // Closed connections stay in a server's client count, and OpenAndGreet waits for a count
        // of exactly one, so each row needs new servers.
        FreshProbes();
        Common::GetMyClientData()->btStarRegion = row.current;
        OpenAndGreet();
        ReplyAfter(0, 50);
        rig.Click(ConfirmButton());
        ASSERT_NE(Alert(), nullptr);
        // Called before the press so that the messages compared below are those the press caused.
        SentOpcodes();
        // The back key goes through the town, which must report it as handled, and has to end like
        // the cancel button even when the region is the current one.
        if (row.press == BACK_KEY)
            EXPECT_TRUE(town->processBackKeyRelease());
        else
            rig.Click(row.press == CONFIRM ? Alert()->GetConfirmButton() : Alert()->GetCancelButton());
        // The closed alert can still be found under the town; closing changes its state and does
        // not remove it.
        EXPECT_FALSE(Alert()->isOpened());
        EXPECT_EQ(Alert()->GetRegionLabel()->getString(), "") << "closing empties the alert";
        const auto bodies = sent.Take();
        std::vector<std::uint8_t> opcodes;
        for (const Bytes& b : bodies)
            opcodes.push_back(b[0]);
        EXPECT_EQ(opcodes, row.opcodes);
        if (!row.opcodes.empty() && row.opcodes[0] == 108)
        {
            // The opcode is followed by the chosen region, 1.
            EXPECT_EQ(bodies[0], (Bytes{108, 1}));
        }
        EXPECT_EQ(LoadingShown(), row.loading);
    }
}

TEST_F(LeagueRegionProbeTest, HidingClosesEveryProbeAndANewListStartsAtTag11)
{
    OpenAndGreet();
    Popup()->Hide();
    EXPECT_TRUE(Popup()->GetProbes().empty());
    for (int tag = 11; tag <= 13; ++tag)
        EXPECT_EQ(manager->FindSocket(tag), nullptr) << tag;
    // The servers learn of the close only through the sockets, so they have to be pumped until
    // each one sees it.
    ASSERT_TRUE(PumpUntil(
        [this]
        {
            for (auto& p : probes)
                if (!p->PeerClosed())
                    return false;
            return true;
        }));

    // A second list of one region, on the second probe server.
    testsupport::PacketWriter w;
    w.U8(130)
        .I32(1)
        .U8(5)
        .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
        .U16(static_cast<std::uint16_t>(probes[1]->Port()));
    Receive(w.Bytes());
    ASSERT_EQ(Popup()->GetProbes().size(), 1u);
    // Tags start over at 11 and do not go on at 14, and they follow the row, not the region, which
    // is 5 here.
    EXPECT_EQ(Popup()->GetProbes()[0].iTag, 11);
    EXPECT_EQ(Popup()->GetProbes()[0].btRegion, 5);
    EXPECT_EQ(Popup()->GetSelectedServer().btRegion, 5);
    // The count is 2 because it still includes the first, closed connection.
    EXPECT_TRUE(PumpUntil([this] { return probes[1]->ClientCount() == 2; })) << "a new probe connects";
}

} // namespace
