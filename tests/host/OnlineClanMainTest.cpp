// The clan main window on the host online: a clan member opens it from the town menu, the game
// server answers its requests with the clan's records, and the player sees the information tab,
// then the members and the top clans on their tabs. The picture is written as --snapshot writes it.
#include "OnlineClanFixture.h"
#include "Snapshot.h"

#include "Clan/GuildMgr.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanRankLayout.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::PacketWriter;
using testsupport::Press;
using testsupport::TestLoginRoad;
using Tag = UITag::Town;

constexpr std::uint32_t kClan = 5001;
// Second clan of the ranking, placed above the player's clan, so the order of the rows can be told
// from the names.
constexpr std::uint32_t kRival = 5002;

// A master who has been to town today: no daily bonus over the town.
testsupport::LoginSnapshot Master()
{
    return testsupport::ClanAccount(kClan, 2, false);
}

// Message 208 of the own clan: level 3 (LV.4), three members, the player's own member block.
PacketWriter OwnClanInfo()
{
    PacketWriter w;
    w.U8(208).U32(kClan);
    w.U8(3).FixedText("Wolves", 37).U8(7).U8(2).FixedText("We play at night.", 257);
    w.U32(6000).U32(1500).U32(30).U32(10).U32(90).U32(30).U32(15).U32(4200);
    for (int i = 0; i < 9; ++i)
        w.U64(0);
    w.U8(0);
    w.FixedText("Korvanta", 37).U8(3).U8(3).U32(0).U32(0).FixedText("Me", 37);
    for (int i = 0; i < 10; ++i)
        w.U32(i);
    return w;
}

// Body of message 209: the clan, a count byte and one record per member, with the player first.
// The count 3 is written by hand and has to agree with the array and with the row count the test
// expects. The same body is sent twice during the test.
PacketWriter MemberList()
{
    PacketWriter w;
    w.U8(209).U32(kClan).U8(3);
    const struct
    {
        std::uint32_t user;
        const char* name;
        std::uint8_t grade;
        std::uint32_t donation;
    } members[] = {{TestLoginRoad::kUserSeq, "Me", 2, 500}, {901, "Sarn", 1, 300}, {902, "Tormo", 0, 100}};
    for (const auto& m : members)
    {
        w.U32(m.user).FixedText(m.name, 37).U8(1).U8(m.grade);
        for (int i = 0; i < 10; ++i)
            w.U32(i);
        w.U32(0).U32(m.donation).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
    }
    return w;
}

// League points: the own clan 2nd, then the top two.
PacketWriter Ranking()
{
    PacketWriter w;
    w.U8(215).U8(0).U8(2).I32(2);
    w.U32(kClan).U8(7).U8(2).U8(3).FixedText("Wolves", 37).U32(1500);
    w.U32(kRival).U8(7).U8(2).U8(9).FixedText("Ravens", 37).U32(9000);
    w.U32(kClan).U8(7).U8(2).U8(3).FixedText("Wolves", 37).U32(1500);
    return w;
}

// How many of the bodies start with this opcode. An empty body has no opcode and is passed over,
// which also keeps the read of its first byte valid.
std::size_t Count(const std::vector<servercodec::Bytes>& bodies, std::uint8_t opcode)
{
    return static_cast<std::size_t>(std::count_if(
        bodies.begin(), bodies.end(), [opcode](const auto& b) { return !b.empty() && b[0] == opcode; }));
}

class OnlineClanMainTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanMainTest() : OnlineTownFixture("pfclanmain", "clanmain-key", Master()) {}
};

// The test moves from the menu to the information tab, the member tab and the ranking tab. On each
// tab it waits until the client has taken the server's message, lets some frames pass where the
// tab needs them, and reads the window before pressing the next tab. What was read is checked
// after the run, once the final step confirms that no wait gave up.
TEST_F(OnlineClanMainTest, AMemberOpensTheWindowFromTheMenuAndSeesTheClanItsMembersAndTheTopClans)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", kRoadFrames), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("clan-main.png");
    enum Step
    {
        OpenMenu,
        PressClan,
        Answer,
        Look,
        Members,
        Ranking_,
        Done
    } step = OpenMenu;
    // Counts town frames and is set back where a pause has to begin anew. How long an event may
    // take is the business of the wait object, which is restarted on the way from step to step.
    int after = 0;
    testsupport::RoadWait wait;
    std::vector<std::string> drawn;
    std::size_t memberRows = 0, rankRows = 0;
    std::string firstRankName;
    int viewMode = -1;
    // Each marks that a server message of its step has gone out, so that a step running over many
    // frames does not send it again.
    bool ranked = false, listedAgain = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return wait.Open();
            UIMediatorTown* town = TownScene::mediator;
            auto* main = town->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
            ++after;
            switch (step)
            {
            case OpenMenu:
                if (after < 30)
                    return true;
                Press(town->GetValidUI<IUserInterface>(Tag::UILobbyHUD)->Get<pf::Widget>("MenuButton"));
                step = PressClan;
                wait.Restart();
                return true;
            case PressClan:
                if (!town->IsDisplayed(Tag::UIPopupMenu))
                    return wait.Open();
                Press(town->GetValidUI<IUserInterface>(Tag::UIPopupMenu)->Get<pf::Widget>("ClanButton"));
                step = Answer;
                wait.Restart();
                return true;
            case Answer:
                // The window asks for the clan and its members; the server answers.
                if (Count(m_road.Game().Bodies(), 195) == 0 || Count(m_road.Game().Bodies(), 196) == 0)
                    return wait.Open();
                m_road.Game().Reply(OwnClanInfo().Bytes(), true);
                m_road.Game().Reply(MemberList().Bytes(), true);
                step = Look;
                after = 0;
                wait.Restart();
                return true;
            case Look:
            {
                // Both answers, then some frames for the window to show them.
                if (Taken(208) == 0 || Taken(209) == 0)
                {
                    after = 0;
                    return wait.Open();
                }
                if (after < 30)
                    return true;
                viewMode = main->GetViewMode();
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                // Collects the texts drawn inside the clan window. From each drawn item it climbs
                // through the parents: reaching the window keeps the text, while running out of
                // parents means the item belongs to something else, such as the HUD. The break
                // makes each item count once.
                for (const pf::DrawItem& item : frame.items)
                    for (const pf::SceneNode* up = item.node; up != nullptr; up = up->getParent())
                        if (up == main)
                        {
                            if (!item.text.empty())
                                drawn.push_back(item.text);
                            break;
                        }
                // Taken from the same frame as the texts and before the member tab is pressed, so
                // the picture shows the information tab.
                testsupport::WritePicture(frame, picture, error);
                Press(main->Get<pf::Widget>("MemberTabButton"));
                step = Members;
                after = 0;
                wait.Restart();
                return true;
            }
            case Members:
                // The previous step left the count at zero, so it is 1 in the first frame here,
                // and the list is sent then. The flag keeps it from going out again.
                if (after == 1 && !listedAgain)
                    listedAgain = m_road.Game().Reply(MemberList().Bytes(), true);
                // The list again, then some frames for the tab to show it.
                if (listedAgain && Taken(209) < 2)
                {
                    after = 1;
                    return wait.Open();
                }
                if (after < 20)
                    return true;
                memberRows = main->Get<pf::ListView>("M_MemberList")->getItemCount();
                Press(main->Get<pf::Widget>("RankTabButton"));
                step = Ranking_;
                wait.Restart();
                return true;
            case Ranking_:
            {
                // Message 200 is the client asking for the ranking, which follows from pressing
                // the rank tab.
                if (Count(m_road.Game().Bodies(), 200) == 0)
                    return wait.Open();
                if (!ranked)
                {
                    // Set from the result of the reply, so a reply that fails is tried again in
                    // the next frame.
                    ranked = m_road.Game().Reply(Ranking().Bytes(), true);
                    wait.Restart();
                    return true;
                }
                auto* list = main->Get<pf::ListView>("R_ClanList");
                rankRows = list->getItemCount();
                // No rows yet means the answer has not reached the list, so the step keeps waiting
                // instead of recording a zero.
                if (rankRows == 0)
                    return wait.Open();
                // The second row is read only if there is one; otherwise the name stays empty and
                // the check on it fails.
                if (rankRows > 1)
                    firstRankName =
                        static_cast<UIClanRankLayout*>(list->getItem(1))->m_pClanName->getString();
                step = Done;
                return false;
            }
            case Done:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(step, Done) << HeadlessHost::Describe(s);
    EXPECT_EQ(viewMode, 1) << "the information tab first";
    // Each text must match a drawn item exactly, not as a part of a longer one. The level is shown
    // one higher than it is sent: 3 becomes "LV.4".
    for (const char* text : {"Wolves", "LV.4", "( 3 / 30 )", "4200", "1500", "30W 10L 75.00%", "3.50"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
    EXPECT_EQ(memberRows, 3u);
    EXPECT_EQ(rankRows, 3u) << "the own clan, then the top two";
    EXPECT_EQ(firstRankName, "Ravens");
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
