// The host online in the town with the random gift box and the daily gift event open: the HUD's
// buttons send their requests, and the server's answers spin the roulette to its gift, show the
// reward on the town and open the day's gift on the daily gift popup.
#include "OnlineTownFixture.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Network/SystemPacketReceive.h"
#include "Town/TownScene.h"
#include "UI/Events/DailyGiftEventPopupUI.h"
#include "UI/Events/RandEventPopupUI.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// Builds the account the test servers log in with: one hero, which is also the selected one, and
// events 0 and 17. Each event runs from 0 to the far end set below, so both are open whatever the
// clock reads.
testsupport::LoginSnapshot EventAccount()
{
    testsupport::LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    testsupport::LoginSnapshot::Hero hero;
    hero.hero = TestLoginRoad::kSelectedHero;
    account.heroes.push_back(hero);
    for (std::uint16_t id : {0, 17})
    {
        testsupport::LoginSnapshot::Event event;
        event.id = id;
        event.start = 0;
        event.end = 4102444800; // far ahead of any server clock
        account.events.push_back(event);
    }
    return account;
}

class OnlineTownEventTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineTownEventTest() : OnlineTownFixture("pftownevent", "event-key", EventAccount()) {}
    // Dereferences the mediator without a check, so the hook calls it only after RunningTown() has
    // returned a town.
    static UILobbyHUD* Hud() { return TownScene::mediator->GetValidUI<UILobbyHUD>(UITag::Town::UILobbyHUD); }
};

TEST_F(OnlineTownEventTest, RandomBoxSpinsToTheGiftAndDailyGiftOpensTheDay)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-login.txt", 3000), error)) << error;
    host.SetWallClockPacing(false);

    // The hook works through these in order, at most one per frame, and never goes back. The value
    // left after the run shows where a failed run stalled.
    enum Step
    {
        kPressBox,
        kAnswerBox,
        kSpinning,
        kRewardShown,
        kAnswerDaily,
        kDailyOpened,
    };
    Step step = kPressBox;
    bool spun = false;
    int wait = 0;
    host.SetFrameHook(
        [&](long long)
        {
            // Pumped ahead of the early returns, so the servers are also served in frames where
            // there is no town or HUD yet.
            m_road.Pump();
            TownScene* town = RunningTown();
            if (!town || !Hud())
                return true;
            auto* roulette =
                dynamic_cast<RandEventPopupUI*>(town->getChildByTag(RandEventPopupUI::kRegistTag));
            switch (step)
            {
            case kPressBox:
                // Counts only frames that have both town and HUD: the first 29 just return and the
                // button is pressed on the 30th.
                if (++wait < 30)
                    return true;
                Hud()->Get<pf::Button>("RandomBoxButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                step = kAnswerBox;
                return true;
            case kAnswerBox:
                // The index stays negative until the request has arrived, so the answer cannot go
                // out before the button's packet.
                if (m_road.FindBody(214) < 0)
                    return true;
                m_road.Game().Reply(
                    testsupport::PacketWriter().U8(193).U8(1).U16(0).U8(3).I64(1).U32(1).I32(2).Bytes(),
                    true);
                step = kSpinning;
                return true;
            case kSpinning:
                // Latched, because IsSpinning() turns false again when the spin ends. Without it,
                // a roulette that has not opened yet would look the same as one that has spun and
                // closed.
                spun = spun || (roulette && roulette->IsSpinning());
                if (spun && roulette && !roulette->isOpened())
                    step = kRewardShown;
                return true;
            case kRewardShown:
            {
                pf::SceneNode* icon = town->getChildByTag(TownScene::kTagRewardIcon);
                // The daily gift button is left alone until the reward is visible, so the reward
                // display is tested too.
                if (!icon || !icon->isVisible())
                    return true;
                Hud()->Get<pf::Button>("DailyEventButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                auto* popup = dynamic_cast<DailyGiftEventPopupUI*>(
                    town->getChildByTag(DailyGiftEventPopupUI::kRegistTag));
                // The popup must exist as soon as the press returns. If it doesn't, the run ends
                // here with the step still at kRewardShown, and the step check below fails.
                if (!popup)
                    return false;
                popup->GetGiftIcon(0)->GetButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                step = kAnswerDaily;
                return true;
            }
            case kAnswerDaily:
                if (m_road.FindBody(96) < 0)
                    return true;
                // The last three bytes, 5, 0 and 0, match the "05:00:00" expected of the popup at
                // the end.
                m_road.Game().Reply(testsupport::PacketWriter().U8(120).U8(1).U8(5).U8(0).U8(0).Bytes(),
                                    true);
                step = kDailyOpened;
                return true;
            case kDailyOpened:
            {
                auto* popup = dynamic_cast<DailyGiftEventPopupUI*>(
                    town->getChildByTag(DailyGiftEventPopupUI::kRegistTag));
                // Ends the run in the first frame that finds day 1 open; until then the frames go
                // on.
                return !(popup && popup->IsDayOpened(1));
            }
            }
            return true;
        });
    const auto s = host.Run();
    EXPECT_TRUE(spun) << HeadlessHost::Describe(s);
    EXPECT_EQ(step, kDailyOpened) << HeadlessHost::Describe(s);
    TownScene* town = Cloud::MapData::GetTownScene();
    ASSERT_NE(town, nullptr);
    // Looked up afresh, as the hook's pointers were local to each frame. The host is still in
    // scope here, so the town can be read after the run.
    auto* popup =
        dynamic_cast<DailyGiftEventPopupUI*>(town->getChildByTag(DailyGiftEventPopupUI::kRegistTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsDayOpened(1));
    EXPECT_EQ(popup->GetTimeText(), "05:00:00");
}

} // namespace
