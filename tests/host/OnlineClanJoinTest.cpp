// The clan search and join window on the host online: a player without a clan opens it from the town
// menu, the game server sends the recommended clans, the player asks to join one, then founds a clan
// of its own, and the server's answer opens the clan main window. The picture is written as
// --snapshot writes it.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Clan/GuildMgr.h"
#include "Common/MyClientData.h"
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanLayout.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGrade.h"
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

// Handed out in the server's answer to the founding request and expected in the client's own data
// at the end.
constexpr std::uint32_t kNewClan = 6100;

// A player without a clan, with gold and a hero of grade 22, who has been to town today.
testsupport::LoginSnapshot Founder()
{
    testsupport::LoginSnapshot account = testsupport::TownTodayAccount(false);
    account.wallet[2] = 8000;
    testsupport::LoginSnapshot::Hero hero;
    // The selected hero is also the last byte of the join request checked below.
    hero.hero = TestLoginRoad::kSelectedHero;
    // The experience is taken from the game's own grade function, so the hero follows the grade
    // table if that changes.
    hero.exp = UtilGrade::GetNextGradeToNeededTotalExp(22);
    account.heroes.push_back(hero);
    return account;
}

// Message 171: one clan of the player's country, two others.
PacketWriter JoinList()
{
    PacketWriter w;
    w.U8(171);
    const struct
    {
        std::uint32_t id;
        const char* name;
        std::uint8_t members;
    } groups[2][2] = {{{7001, "Ravens", 12}}, {{7002, "Herons", 30}, {7003, "Owls", 3}}};
    // These have to match the entries filled in above. The first group has one clan, so its second
    // array slot is zeroed with a null name, and the count keeps the loop from reaching it.
    const std::uint32_t counts[2] = {1, 2};
    for (int g = 0; g < 2; ++g)
    {
        w.U32(counts[g]);
        for (std::uint32_t i = 0; i < counts[g]; ++i)
            w.U32(groups[g][i].id)
                .U8(2)
                .FixedText(groups[g][i].name, 37)
                .U8(82)
                .U8(0)
                .FixedText("Come along.", 257)
                .FixedText("Boss", 37)
                .U8(0)
                .U8(groups[g][i].members);
    }
    return w;
}

// Picks the bodies that begin with this opcode, in the order given. Empty bodies are skipped
// before their first byte is read. The steps use an empty result as "not sent yet" and the last
// element as the newest request.
std::vector<servercodec::Bytes> WithOpcode(const std::vector<servercodec::Bytes>& bodies, std::uint8_t opcode)
{
    std::vector<servercodec::Bytes> out;
    std::copy_if(bodies.begin(), bodies.end(), std::back_inserter(out),
                 [opcode](const auto& b) { return !b.empty() && b[0] == opcode; });
    return out;
}

class OnlineClanJoinTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanJoinTest() : OnlineTownFixture("pfclanjoin", "clanjoin-key", Founder()) {}
};

// The hook walks through the steps one at a time: a button press leads to a window or a client
// request, and the next step waits for that before it answers or presses again. The join request
// and the founding request are kept as raw bytes and compared after the run, together with the
// rows and the view mode seen on the way.
TEST_F(OnlineClanJoinTest, APlayerWithoutAClanAsksToJoinThenFoundsAClan)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", kRoadFrames), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("clan-join.png");
    enum Step
    {
        OpenMenu,
        PressClan,
        Answer,
        Look,
        Join,
        Joined,
        Create,
        Created,
        Done
    } step = OpenMenu;
    // Town frames since it was last set to zero, for pauses that let a window settle. The wait
    // below serves the other need, giving up when an expected event does not come; it is restarted
    // at each step so that time spent earlier does not count.
    int after = 0;
    testsupport::RoadWait wait;
    std::vector<std::uint32_t> rows;
    int viewMode = -1;
    servercodec::Bytes join, create;
    bool mainShown = false, joinHidden = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return wait.Open();
            UIMediatorTown* town = TownScene::mediator;
            auto* win = town->GetValidUI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal);
            // The confirm button of the alert is named BuyButton. Both the join question and the
            // founding question are confirmed through it, and the window is looked up again at
            // each call.
            auto alertOk = [town]
            { return town->GetValidUI<IUserInterface>(Tag::UIAlert)->Get<pf::Widget>("BuyButton"); };
            ++after;
            switch (step)
            {
            case OpenMenu:
                // The menu is pressed only in the 30th frame in which the town runs.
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
                // The clan button makes the client ask for the recommended clans with message 124.
                // Answering before that would not show that the window asks by itself.
                if (WithOpcode(m_road.Game().Bodies(), 124).empty())
                    return wait.Open();
                m_road.Game().Reply(JoinList().Bytes(), true);
                step = Look;
                after = 0;
                wait.Restart();
                return true;
            case Look:
            {
                // The list, then some frames for the window to lay it out.
                if (Taken(171) == 0)
                {
                    // Held at zero until the client has taken the list, so the 30 frames below
                    // count from its arrival and not from the moment it was sent.
                    after = 0;
                    return wait.Open();
                }
                if (after < 30)
                    return true;
                // The first mode is read before anything in the window is pressed, so it is the
                // one the window opened with.
                viewMode = win->GetViewMode();
                for (pf::SceneNode* item : win->Get<pf::ListView>("Join_ClanListView")->getItems())
                    rows.push_back(static_cast<UIClanLayout*>(item)->m_uClanSeq);
                testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
                // Index 2 is the third row, clan 7003, from the second group. Choosing a row other
                // than the first shows that the request follows the selection.
                win->Get<pf::ListView>("Join_ClanListView")->setCurSelectedIndex(2);
                Press(win->Get<pf::Widget>("ClanJoinButton"));
                step = Join;
                wait.Restart();
                return true;
            }
            case Join:
                // The join button does not send anything the test can wait for yet; it brings up a
                // question, and the request 219 is awaited only after its confirmation.
                if (!town->IsDisplayed(Tag::UIAlert))
                    return wait.Open();
                Press(alertOk());
                step = Joined;
                wait.Restart();
                return true;
            case Joined:
            {
                const auto sent = WithOpcode(m_road.Game().Bodies(), 219);
                if (sent.empty())
                    return wait.Open();
                join = sent.back();
                Press(win->Get<pf::Widget>("CreateTabButton"));
                // What the name and introduction popups hand back on their OK.
                win->ChangeClanName("Larks");
                win->ChangeIntroduce("Early birds.");
                Press(win->Get<pf::Widget>("Create_ClanCreateButton"));
                step = Create;
                wait.Restart();
                return true;
            }
            case Create:
                if (!town->IsDisplayed(Tag::UIAlert))
                    return wait.Open();
                Press(alertOk());
                step = Created;
                wait.Restart();
                return true;
            case Created:
            {
                const auto sent = WithOpcode(m_road.Game().Bodies(), 189);
                if (sent.empty())
                    return wait.Open();
                // This step has two halves. With create still empty, the request is stored and
                // answered; from then on create is filled, so the answer goes out once and later
                // frames wait for the clan main window.
                if (create.empty())
                {
                    create = sent.back();
                    // A result byte of 0, then the new clan's number at the end, which the client
                    // has to take over as its own.
                    m_road.Game().Reply(PacketWriter().U8(202).U8(0).I32(5000).U32(kNewClan).Bytes(), true);
                    wait.Restart();
                    return true;
                }
                if (!town->IsDisplayed(Tag::UIClanMain_Renewal))
                    return wait.Open();
                mainShown = true;
                // Read in the same frame in which the main window is found open, so the join
                // window must have closed by then.
                joinHidden = !win->IsDisplayed();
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
    EXPECT_EQ(viewMode, 1) << "the recommended list first";
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{7001, 7002, 7003}));
    // Opcode, clan and hero. 7003 is 0x1B5B, so its low byte 0x5B comes first, then 0x1B and two
    // zeros.
    EXPECT_EQ(join, (servercodec::Bytes{219, 0x5B, 0x1B, 0, 0, TestLoginRoad::kSelectedHero}))
        << "the third row's clan, 7003, and the selected hero";
    // 297 bytes: the opcode at 0, the name at 1 to 37, the introduction at 38 to 294, the mark at
    // 295 and the country at 296. The fixed indexes below rely on this size.
    ASSERT_EQ(create.size(), 1u + 37 + 257 + 2);
    // Reads up to the first zero byte, so only the text is compared and not what fills the rest of
    // the 37 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&create[1])), "Larks");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&create[38])), "Early birds.");
    EXPECT_EQ(create[295], 0) << "the default mark";
    EXPECT_EQ(create[296], 82) << "the player's own country";
    EXPECT_TRUE(mainShown);
    EXPECT_TRUE(joinHidden);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.uGuildNo, kNewClan);
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
