// A clan invitation on the host online: the game server's invitation slides the popup in with the
// clan's name, its member count against its limit and its level; accepting answers the server once.
// The picture the player sees is written as --snapshot writes it.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "UI/Clan/UIPopupClanInvite.h"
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
using testsupport::TestLoginRoad;

// A player who has been to town today: no daily bonus over the invitation.
testsupport::LoginSnapshot Player()
{
    return testsupport::TownTodayAccount(false);
}

class OnlineClanInviteTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineClanInviteTest() : OnlineTownFixture("pfclaninvite", "invite-key", Player()) {}
};

TEST_F(OnlineClanInviteTest, AnInvitationSlidesInShowsTheClanAndIsAcceptedOnce)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", kRoadFrames), error)) << error;
    host.SetWallClockPacing(false);
    constexpr std::uint32_t kClan = 77;
    // Twelve members at level 3.
    testsupport::PacketWriter invitation;
    invitation.U8(205).U32(kClan).U8(1).FixedText("Tigers", 37).FixedText("Boss", 37).U8(12).U8(3);

    const std::string picture = m_dir.File("clan-invite.png");
    bool sent = false, pressed = false, answerSeen = false;
    int after = 0;
    testsupport::RoadWait wait;
    std::vector<std::string> drawn;
    const auto answered = [this]
    {
        const auto& bodies = m_road.Game().Bodies();
        return std::any_of(bodies.begin(), bodies.end(),
                           [](const auto& b) { return !b.empty() && b[0] == 192; });
    };
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return wait.Open();
            auto* popup = TownScene::mediator->GetValidUI<UIPopupClanInvite>(UITag::Town::UIPopupClanInvite);
            if (!sent)
            {
                sent = m_road.Game().Reply(invitation.Bytes(), true);
                wait.Restart();
                return true;
            }
            if (!popup->IsDisplayed())
                return wait.Open();
            // Once it has slid into place.
            if (++after < 60 && !pressed)
                return true;
            if (!pressed)
            {
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                for (const pf::DrawItem& item : frame.items)
                    for (const pf::SceneNode* up = item.node; up != nullptr; up = up->getParent())
                        if (up == popup)
                        {
                            if (!item.text.empty())
                                drawn.push_back(item.text);
                            break;
                        }
                testsupport::WritePicture(frame, picture, error);
                auto* accept = popup->Get<pf::Button>("AcceptButton");
                accept->sendTouchEvent(pf::Widget::TouchEventType::Began);
                accept->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                accept->sendTouchEvent(pf::Widget::TouchEventType::Began);
                accept->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                pressed = true;
                after = 0;
                wait.Restart();
                return true;
            }
            // Time for the answer to reach the server, then for a second one to follow it if it
            // would: frames for the client to send it, and time for the socket to carry it.
            if (!answered())
                return wait.Open();
            if (!answerSeen)
            {
                answerSeen = true;
                after = 0;
                wait.Restart();
            }
            return ++after < 30 || wait.Within(testsupport::RoadWait::kFollowUp);
        });
    const auto s = host.Run();
    ASSERT_TRUE(pressed) << HeadlessHost::Describe(s);
    for (const char* text : {"Tigers", "12 / 30", "LV.3"})
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), text), drawn.end()) << text;
    int answers = 0;
    for (const auto& body : m_road.Game().Bodies())
        if (body.size() >= 6 && body[0] == 192)
        {
            ++answers;
            EXPECT_EQ(body[1], 0) << "accepted";
            EXPECT_EQ(body[2] | body[3] << 8 | body[4] << 16 | static_cast<std::uint32_t>(body[5]) << 24,
                      kClan);
        }
    EXPECT_EQ(answers, 1);
    testsupport::ExpectPictureWritten(picture);
}

} // namespace
