// The clan war on the host online: a clan master with four team members starts matching from the
// clan-war tab, the server's matching step shows the waiting window counting down from 00:08, and a
// typed chat line goes out once and shows in the chat list. The waiting window is written as
// --snapshot writes it.
#include "OnlineClanFixture.h"
#include "Snapshot.h"

#include "UI/Clan/UIClanChatEditBox.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMatchWait.h"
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
constexpr std::uint32_t kClan = 5;
// User numbers of the four other players. The member list and the team list are both built from
// this array, in the same order, so the two agree on who is in the team.
constexpr std::uint32_t kMates[] = {30, 40, 50, 60};

// A clan master who has been to town today: no daily bonus over the clan windows.
testsupport::LoginSnapshot Master()
{
    return testsupport::ClanAccount(kClan, 2, false);
}

// The clan information (208) and member list (209) of the own clan.
std::vector<servercodec::Bytes> OwnClan()
{
    PacketWriter info;
    info.U8(208).U32(kClan).U8(0).FixedText("Wolves", 37).U8(1).U8(2).FixedText("", 257);
    for (int i = 0; i < 8; ++i)
        info.U32(0);
    for (int i = 0; i < 9; ++i)
        info.U64(0);
    info.U8(0).FixedText("Tester", 37).U8(5).U8(5).U32(0).U32(0).FixedText("Tester", 37);
    for (int i = 0; i < 10; ++i)
        info.U32(0);
    PacketWriter list;
    list.U8(209).U32(kClan).U8(5);
    const auto member = [&list](std::uint32_t user, const std::string& name, std::uint8_t grade)
    {
        list.U32(user).FixedText(name, 37).U8(1).U8(grade);
        for (int i = 0; i < 10; ++i)
            list.U32(0);
        list.U32(0).U32(0).Date(2026, 12, 1, 28, 10, 20, 30, 0).U8(1);
    };
    member(TestLoginRoad::kUserSeq, "Tester", 2);
    for (std::uint32_t user : kMates)
        member(user, "Mate" + std::to_string(user), 0);
    return {info.Bytes(), list.Bytes()};
}

// The team list (216): team 1 led by the player, the four mates in slots 1-4.
servercodec::Bytes FullTeam()
{
    PacketWriter w;
    w.U8(216).U8(0).U16(0).U16(1).U8(1);
    w.U8(1).U32(TestLoginRoad::kUserSeq).U8(0);
    w.U32(TestLoginRoad::kUserSeq).U8(1).FixedText("Tester", 37);
    for (std::uint32_t user : kMates)
        w.U32(user).U8(1).FixedText("Mate" + std::to_string(user), 37);
    return w.Bytes();
}

class OnlineClanWarTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanWarTest() : OnlineTownFixture("pfclanwar", "clanwar-key", Master()) {}

    // Bodies the client sent that start with these bytes.
    int CountSent(const std::vector<std::uint8_t>& head)
    {
        int n = 0;
        for (const auto& body : m_road.Game().Bodies())
            if (body.size() >= head.size() && std::equal(head.begin(), head.end(), body.begin()))
                ++n;
        return n;
    }
};

// The hook acts as server and player in turn. It sends the clan and opens its window, sends the
// team and starts matching, watches the countdown, then chats. The client's requests are not
// awaited on the way; they are counted after the run, which is why the last stage leaves some
// frames for them to arrive.
TEST_F(OnlineClanWarTest, ALeaderStartsMatchingWaitsAndChats)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string picture = m_dir.File("clan-war-wait.png");
    // Inside this test kClan names the first stage and hides the clan number of the same name. The
    // helper functions above still use the number.
    enum Stage
    {
        kClan,
        kTab,
        kStart,
        kWaiting,
        kChat,
        kDone
    } stage = kClan;
    // Frames in the current stage, set to zero at each change. It serves as a minimum pause of 10
    // frames in some stages and as the limit of 600 in others.
    int frames = 0;
    std::vector<std::string> counts;
    std::vector<std::string> chat;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* town = TownScene::mediator;
            auto* main = town->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
            ++frames;
            switch (stage)
            {
            case kClan:
                // The clan's records are sent before the window is opened, without waiting for the
                // client to ask.
                for (const auto& body : OwnClan())
                    m_road.Game().Reply(body, true);
                town->ShowClan();
                stage = kTab;
                frames = 0;
                return true;
            case kTab:
                if (frames < 10)
                    return true;
                if (!main->IsDisplayed())
                    return frames < 600;
                Press(main->Get<pf::Widget>("ClanWarTabButton"));
                m_road.Game().Reply(FullTeam(), true);
                stage = kStart;
                frames = 0;
                return true;
            case kStart:
                if (frames < 10)
                    return true;
                // The start button becomes usable only after the war tab has been opened and the
                // team sent, so its state is what the stage waits for.
                if (!main->Get<pf::Widget>("CW_StartMatchingButton")->isEnabled())
                    return frames < 600;
                Press(main->Get<pf::Widget>("CW_StartMatchingButton"));
                // The matching messages are sent right after the press. That the client really
                // asked for matching is shown later by the count of its 202, 4 request.
                m_road.Game().Reply(PacketWriter().U8(217).U8(4).U8(100).U8(1).U16(1).U16(1).Bytes(), true);
                m_road.Game().Reply(PacketWriter().U8(217).U8(10).U8(200).U8(1).U8(1).U16(1).U16(1).Bytes(),
                                    true);
                stage = kWaiting;
                frames = 0;
                return true;
            case kWaiting:
            {
                auto* wait = town->GetValidUI<UIClanMatchWait>(Tag::UIClanMatchWait);
                if (!wait->IsDisplayed())
                    return frames < 600;
                const std::string count = wait->Get<pf::Label>("WaitingCountLabel")->getString();
                // The hook sees the same countdown text in many frames, so a text is stored only
                // if it differs from the last one, and only while the match step is 1. Three
                // changes, from 00:08 to 00:06, are enough to go on, and all of them must come
                // within the stage's 600 frames.
                if (wait->GetMatchStep() == 1 && (counts.empty() || counts.back() != count))
                    counts.push_back(count);
                if (counts.size() < 3)
                    return frames < 600;
                testsupport::WritePicture(pf::DrawPass::Get().log().LastFrame(), picture, error);
                Press(main->Get<pf::Widget>("ClanWarChatButton"));
                auto* input = town->GetValidUI<UIClanChatEditBox>(Tag::UIClanChatEditBox);
                auto* box = input->Get<pf::TextInput>("EditBox");
                // The line is typed, ended with the return key and then confirmed with the button.
                // Both ways of finishing are used, yet the check after the run wants the message
                // to be sent exactly once.
                box->keyboardTyped("gl hf");
                box->keyboardReturn();
                Press(input->Get<pf::Widget>("OKButton"));
                stage = kChat;
                frames = 0;
                return true;
            }
            case kChat:
                // Read in the frame after the line was confirmed. The text of a row is in the
                // label that is its first child.
                for (pf::SceneNode* item : main->Get<pf::ListView>("ClanWarChatListView")->getItems())
                    chat.push_back(dynamic_cast<pf::Label*>(item->getChildren().at(0))->getString());
                stage = kDone;
                frames = 0;
                return true;
            case kDone:
                // Time for the requests to reach the server.
                return frames < 30;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(stage, kDone) << HeadlessHost::Describe(s);
    // The whole sequence is compared, so a countdown that starts elsewhere or skips a second fails
    // here.
    EXPECT_EQ(counts, (std::vector<std::string>{"00:08", "00:07", "00:06"}));
    EXPECT_EQ(chat, (std::vector<std::string>{"Tester : gl hf"}));
    EXPECT_EQ(CountSent({202, 4}), 1);
    // The expected chat message: 202 and 13, the sender's number in four bytes with the lowest
    // first, the text, and a zero byte. For "gl hf" that makes 2 + 4 + 5 + 1 = 12 bytes.
    std::vector<std::uint8_t> line = {202, 13};
    for (int i = 0; i < 4; ++i)
        line.push_back(static_cast<std::uint8_t>(TestLoginRoad::kUserSeq >> (8 * i)));
    for (char c : std::string("gl hf"))
        line.push_back(static_cast<std::uint8_t>(c));
    // CountSent compares only the beginning of a body, so without this closing zero a longer chat
    // line with the same start would match too.
    line.push_back(0);
    EXPECT_EQ(CountSent(line), 1);
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
