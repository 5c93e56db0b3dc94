// The region list message and the region rows: counts checked against the body, rows selected by
// their region, region names, and probe events for tags the popup does not hold.
#include "town/LeagueTownFixture.h"

#include "Ranking/LeagueMatchUtil.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{

using RegionUI = LeagueMatch::RegionSelect::UI;

// Feeds region lists and probe messages straight to the client and checks the popup. Unlike the
// probe tests it pumps no server, since the answers are handed in through Receive.
class LeagueRegionSelectTest : public LeagueTownFixture
{
public:
    // A region list whose records all point at the one loopback server.
    Bytes List(std::int32_t count, const std::vector<std::uint8_t>& regions)
    {
        testsupport::PacketWriter w;
        // The count is written as given, whatever the number of regions, so that a test can make
        // the two disagree.
        w.U8(130).I32(count);
        for (std::uint8_t region : regions)
            w.U8(region)
                .U32(static_cast<std::uint32_t>(testsupport::LoopbackServer::kAddress))
                .U16(static_cast<std::uint16_t>(server.Port()));
        return w.Bytes();
    }
    RegionUI* Popup() { return UI<RegionUI>(Tag::LeagueMatchRegionSelect); }
    pf::ListView* Rows() { return Popup()->Get<pf::ListView>("ServerListView"); }

    // Gives the records a real port to connect to; all rows share it.
    testsupport::LoopbackServer server;
};

// A list is shown only if its body holds every record the count promises, at seven bytes each. An
// empty list is still valid and opens a popup without rows. The huge count times seven does not
// fit in 32 bits, so a size check that wrapped could let it through.
TEST_F(LeagueRegionSelectTest, TheRegionCountIsCheckedAgainstTheBody)
{
    struct Row
    {
        const char* name;
        Bytes message;
        bool shown;
        std::size_t probes;
    };
    Bytes cut = List(2, {1, 2});
    // Drops the last byte of the second port: 18 bytes remain of the 19 that two regions need.
    cut.pop_back();
    const Row rows[] = {
        {"two whole records", List(2, {1, 2}), true, 2},
        {"no regions", List(0, {}), true, 0},
        {"negative count", List(-1, {1}), false, 0},
        {"count past the records", List(3, {1, 2}), false, 0},
        {"a record cut short", cut, false, 0},
        {"a huge count", List(0x7FFFFFFF, {1}), false, 0},
        {"no count", Bytes{130, 1, 0}, false, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The popup does not exist before the first list. Afterwards it is hidden so that a
        // rejected list cannot pass as shown because of the row before.
        if (mediator->HasUI(Tag::LeagueMatchRegionSelect))
            Popup()->Hide();
        town->ShowLoadingPopup();
        Receive(row.message);
        EXPECT_FALSE(LoadingShown()) << "the list closes the loading popup first";
        EXPECT_EQ(mediator->IsDisplayed(Tag::LeagueMatchRegionSelect), row.shown);
        if (row.shown)
        {
            EXPECT_EQ(Popup()->GetProbes().size(), row.probes);
            EXPECT_EQ(Rows()->getItemCount(), row.probes);
        }
    }
}

// Rows are found by their region, so a list out of order still selects the row asked for.
TEST_F(LeagueRegionSelectTest, TheCursorSelectsTheRowsOwnRegion)
{
    Receive(List(3, {3, 1, 2}));
    ASSERT_TRUE(mediator->IsDisplayed(Tag::LeagueMatchRegionSelect));
    RegionUI* popup = Popup();
    EXPECT_EQ(popup->GetSelectedServer().btRegion, 3);
    // The child tag is the region, 3, although the row is the first one.
    EXPECT_EQ(popup->GetSelectedButton(), Rows()->getItem(0)->getChildByTag(3));
    EXPECT_EQ(dynamic_cast<pf::Panel*>(Rows()->getItem(0))->getBackGroundColor(), pf::Rgb8::TORMO);

    struct Row
    {
        // Position asked for. One outside the list is held at its nearest end: -4 selects row 0
        // and 9 selects row 2.
        int index;
        std::uint8_t region;
        int row;
    } rows[] = {{2, 2, 2}, {1, 1, 1}, {-4, 3, 0}, {9, 2, 2}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.index);
        popup->MoveCursor(r.index);
        EXPECT_EQ(popup->GetSelectedServer().btRegion, r.region);
        EXPECT_EQ(popup->GetSelectedIndex(), r.row);
        EXPECT_EQ(popup->GetSelectedButton(), Rows()->getItem(r.row)->getChildByTag(r.region));
        // Checks all rows, since moving the cursor must also take the highlight off the row that
        // had it.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dynamic_cast<pf::Panel*>(Rows()->getItem(i))->getBackGroundColor() == pf::Rgb8::TORMO,
                      i == r.row)
                << "row " << i;
    }
}

TEST_F(LeagueRegionSelectTest, TappingARowSelectsItsRegion)
{
    Receive(List(2, {4, 5}));
    // The tap goes to the button inside the row, found by its region.
    auto* second = dynamic_cast<pf::Button*>(Rows()->getItem(1)->getChildByTag(5));
    ASSERT_NE(second, nullptr);
    rig.Click(second);
    EXPECT_EQ(Popup()->GetSelectedServer().btRegion, 5);
    EXPECT_EQ(Popup()->GetSelectedIndex(), 1);
}

TEST_F(LeagueRegionSelectTest, RegionNamesAndOtherRegionsShowNothing)
{
    for (int region = 0; region <= 7; ++region)
    {
        SCOPED_TRACE(region);
        const std::string name = LeagueMatchUtil::RegionToLanguage(static_cast<std::uint8_t>(region));
        if (region >= 1 && region <= 5)
        {
            EXPECT_FALSE(name.empty());
            // Region 1 is string 275 and region 5 is string 279; 0, 6 and 7 have no name.
            EXPECT_EQ(name, ReferenceManager::Language.GetString(274 + region));
        }
        else
            EXPECT_EQ(name, "");
    }
    // An unknown region is no reason to reject the list: region 9 keeps its row, with an empty
    // name.
    Receive(List(2, {1, 9}));
    EXPECT_EQ(Popup()->GetProbes()[0].pNameLabel->getString(), "Asia");
    EXPECT_EQ(Popup()->GetProbes()[1].pNameLabel->getString(), "");
}

TEST_F(LeagueRegionSelectTest, ProbeEventsForUnknownTagsAreIgnored)
{
    Receive(List(1, {1}));
    // The single probe has tag 11, so 12 and 10 are the nearest tags on either side. Both calls
    // must return false and leave that probe waiting with no latency.
    EXPECT_FALSE(Popup()->AcceptPingCheckServer(12));
    EXPECT_FALSE(Popup()->ReceivePingCheckServer(10));
    EXPECT_TRUE(Popup()->GetProbes()[0].bWaiting);
    EXPECT_EQ(Popup()->GetProbes()[0].uPing, 0u);
    EXPECT_TRUE(Popup()->ReceivePingCheckServer(11));
}

// Every listed region's probe takes the greeting as a probe, past the fifth as well: the probe is
// pinged and no login goes anywhere.
TEST_F(LeagueRegionSelectTest, AGreetingOnAnyListedProbeIsAProbeGreeting)
{
    Receive(List(7, {1, 2, 3, 4, 5, 1, 2}));
    ASSERT_EQ(Popup()->GetProbes().size(), 7u);
    // Tags run from 11 in list order, so the seventh probe has 11 + 6 = 17. Regions 1 and 2 occur
    // twice, so only the tag tells those probes apart.
    EXPECT_EQ(Popup()->GetProbes()[6].iTag, 17);
    // The probe already has a sent time before any greeting; the greeting must replace it.
    const std::int64_t made = Popup()->GetProbes()[6].llSentTime;
    pf::Clock::Get().Advance(0.5);
    SentOpcodes();
    // The second argument is the tag of the connection the message comes in on.
    Receive(Bytes{90}, 17);
    // Times are in nanoseconds, so half a second is 500000000.
    EXPECT_EQ(Popup()->GetProbes()[6].llSentTime, made + 500000000);
    EXPECT_TRUE(Popup()->GetProbes()[6].bWaiting);
    EXPECT_EQ(Popup()->GetProbes()[5].llSentTime, made) << "only that probe";
    EXPECT_TRUE(SentOpcodes().empty());
}

// The latency answer goes to the region window while it is open, to the HUD's ping otherwise.
TEST_F(LeagueRegionSelectTest, ThePingAnswerGoesToTheOpenRegionWindow)
{
    Receive(List(1, {2}));
    Receive(Bytes{12}, 11);
    EXPECT_FALSE(Popup()->GetProbes()[0].bWaiting);
    // No time has passed since the probe was made, so the sample is 0 ms, shown as a number and
    // not as the waiting dots.
    EXPECT_EQ(Popup()->GetProbes()[0].pPingLabel->getString(), "Ping = 0");
    Popup()->Hide();
    // The same message on the same tag now finds no open window and must not bring a probe back.
    Receive(Bytes{12}, 11);
    EXPECT_TRUE(Popup()->GetProbes().empty());
}

} // namespace
