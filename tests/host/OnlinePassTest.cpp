// The host online in a season: the server's pass record arrives, the HUD's pass button opens the
// pass window (written as --snapshot writes it), an unlocked step's "GET" asks the server for its
// reward and the mission button shows the pass missions.
#include "OnlineTownFixture.h"
#include "Snapshot.h"

#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Events/PassMgr.h"
#include "Town/TownScene.h"
#include "UI/Events/UIPopupPassMission.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UIAlert.h"
#include "pf/Draw.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::TestLoginRoad;

testsupport::LoginSnapshot Holder()
{
    testsupport::LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    account.joinToday = 1;
    return account;
}

class OnlinePassTest : public testsupport::OnlineTownFixture
{
protected:
    OnlinePassTest() : OnlineTownFixture("pfpass", "pass-key", Holder()) {}
};

// Sends the two touches of a full press in one call. A null button is passed over, so the phase
// that waits for its effect runs out of frames and the test fails on the phase reached, without a
// crash.
void Tap(pf::Button* button)
{
    if (!button)
        return;
    button->sendTouchEvent(pf::Widget::TouchEventType::Began);
    button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

TEST_F(OnlinePassTest, TheHUDOpensThePassWhoseUnlockedStepIsClaimed)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    const std::string picture = m_dir.File("pass.ppm");
    enum Phase
    {
        kRecord,
        kOpen,
        kClaim,
        kGet,
        kSent,
        kMissions,
        kDone
    };
    int phase = kRecord;
    // One count serves all the phases and goes back to 0 just once, after kRecord. The limits
    // below therefore grow: if the record takes 40 waiting frames, opening the window has what is
    // left up to 1200, not a fresh 1200. A count that reaches its limit makes the hook return
    // false, which ends the run.
    int wait = 0;
    bool drawn = false;
    bool claimSent = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* town = TownScene::mediator;
            auto* pass = town->GetValidUI<UISarTorPass>(UITag::Town::UISarTorPass);
            switch (phase)
            {
            case kRecord:
                // The first 29 frames of the running town pass here and the 30th sends the record.
                // Frames before the town runs are not counted.
                if (++wait < 30)
                    return true;
                wait = 0;
                // Season 12 of the sample with 8 clears: steps 0 and 1 unlocked, none claimed.
                m_road.Game().Reply(
                    {196, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0}, true);
                phase = kOpen;
                return true;
            case kOpen:
                // The record comes through the socket some frames after the reply, so the button
                // is left alone until the clear count of 8 has reached PassMgr.
                if (PassMgr::GetInstance()->GetUserPassInfo().btClearCount != 8)
                    return ++wait < 600;
                Tap(town->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD)->Get<pf::Button>("PassButton"));
                // If the tap does not show the window at once, the phase stays and the button is
                // tapped again on the next frame, within the limit of 1200.
                phase = pass->IsDisplayed() ? kClaim : kOpen;
                return ++wait < 1200;
            case kClaim:
            {
                // This phase begins a frame after the window was opened, so the last logged frame
                // can already hold it. The log is checked even where no picture can be written.
                const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
                drawn = frame.drew(pass);
                if (headless::Snapshot::Available())
                {
                    EXPECT_TRUE(headless::Snapshot::Write(frame, picture, error)) << error;
                }
                // The handler is called directly with the end of a touch on the button of step 0,
                // one of the two steps the record unlocks.
                pass->OnRewardButton(pass->GetRewardButton(0), pf::Widget::TouchEventType::Ended);
                phase = kGet;
                return true;
            }
            case kGet:
                // The claim is expected to bring up an alert first. The test confirms it with the
                // alert's button before it looks for the request.
                if (!town->IsDisplayed(UITag::Town::UIAlert))
                    return ++wait < 1200;
                Tap(town->GetValidUI<UIAlert>(UITag::Town::UIAlert)->Get<pf::Button>("BuyButton"));
                phase = kSent;
                return true;
            case kSent:
                // The list of bodies keeps growing, so it is searched whole on each frame and
                // other messages in between do no harm. Here 114 is a request of the client; in
                // the ranking test the same number is an answer of the server.
                for (const auto& body : m_road.Game().Bodies())
                    if (body.size() == 13 && body[0] == 114 && body[1] == 2 && body[10] == 0 && body[12] == 0)
                        claimSent = true;
                if (!claimSent)
                    return ++wait < 1800;
                Tap(pass->Get<pf::Button>("MissionButton"));
                phase = kMissions;
                return true;
            case kMissions:
                if (!town->IsDisplayed(UITag::Town::UIPopupPassMission))
                    return ++wait < 2000;
                phase = kDone;
                return false;
            // Takes kDone, which is no case of its own because the run has already been ended on
            // reaching it.
            default:
                return false;
            }
        });
    const auto s = host.Run();
    EXPECT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    EXPECT_TRUE(drawn) << "the window is in the picture";
    EXPECT_TRUE(claimSent) << "step 0 of the basic pass asked for";
    if (headless::Snapshot::Available())
    {
        EXPECT_TRUE(std::filesystem::exists(picture));
    }
}

} // namespace
