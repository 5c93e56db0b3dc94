// The host online in the town: what the game server sends once the town runs shows as the town
// shows it. A notice opens the notify popup; a list whose count its body cannot hold is one line
// of the summary's log problems and changes nothing. The first town of the day opens the daily
// bonus, whose claim the server answers with the reward notice, and the event notice follows. A
// watched ad's reward shows in the reward notice and in the wallet of the open shop.
#include "OnlineTownFixture.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketReceive.h"
#include "Ranking/RankingRecords.h"
#include "Reference/UrlBank.h"
#include "Snapshot.h"
#include "Town/TownScene.h"
#include "UI/Events/UIPopupDailyBonus.h"
#include "UI/Events/UIPopupEventNotice.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Town/UIPopupNotify.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

// Plays the client against the loopback road until the town runs, then has the road's game server
// send messages and checks what the town's windows, the client's data and the log make of them.
// Each test hands the host a frame hook that serves the road, waits for the town, acts once or
// moves through phases, and returns false to end the run; the checks after Run() read what the
// hook left in locals. The shared link bank is copied before a test and put back after it, since a
// test may add links to it.
class OnlineTownNoticeTest : public testsupport::OnlineTownFixture
{
protected:
    // No account is passed, so the road's own one logs in; an account marked as having joined
    // today would keep the daily bonus from opening.
    OnlineTownNoticeTest() : OnlineTownFixture("pftownnotice", "notice-key") {}
    void SetUp() override
    {
        // A failed ASSERT in the base returns from the base's SetUp alone, so the links are still
        // saved below and TearDown has a real copy to put back.
        OnlineTownFixture::SetUp();
        m_savedLinks = UrlBank::m_Inst;
    }
    void TearDown() override
    {
        UrlBank::m_Inst = m_savedLinks;
        // The ranking records are static too and would otherwise carry over into the next test of
        // the same process.
        RankingRecords::ClearAll();
        OnlineTownFixture::TearDown();
    }

    UrlBank m_savedLinks;
};

TEST_F(OnlineTownNoticeTest, ANoticeShowsInTheNotifyPopupAndABadCountIsOneLogLine)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    // Without pacing the frames run as fast as the machine allows, so the limits in the hook count
    // frames, not seconds.
    host.SetWallClockPacing(false);
    // Four bomb records claimed, one sent.
    testsupport::PacketWriter bomb;
    bomb.U8(145).U8(0).U8(0).U8(4).U32(77).U8(1).FixedText("short", 37).U8(0).U16(1);
    for (int i = 0; i < 6; ++i)
        bomb.U8(0);
    bomb.U32(5);

    bool sent = false;
    // Counts town frames since the send and is not restarted when the popup shows. The limit is
    // 600 until then and 30 afterwards: a popup seen at count 12 lets the run go on to 30, one
    // seen at 40 ends it in that same frame.
    int after = 0;
    bool notifyShown = false;
    host.SetFrameHook(
        [&](long long)
        {
            // Served ahead of the town check, because the login that leads to the town goes over
            // the road too.
            m_road.Pump();
            if (!TownRuns())
                return true;
            if (!sent)
            {
                // The second reply is tried when the first was accepted; if either is refused,
                // sent stays false and the next frame tries both again.
                sent = m_road.Game().Reply({15}, true) && m_road.Game().Reply(bomb.Bytes(), true);
                return true;
            }
            auto* notify = TownScene::mediator->GetValidUI<UIPopupNotify>(UITag::Town::UIPopupNotify);
            // Latched, so a popup that closes before the run ends still counts. The mode is
            // checked as well, because the popup being open does not tell which notice it shows.
            notifyShown = notifyShown || (notify->IsDisplayed() && notify->GetMode() == 1);
            // Frames for both messages to arrive and be handled.
            return ++after < (notifyShown ? 30 : 600);
        });
    const auto s = host.Run();
    ASSERT_TRUE(sent) << HeadlessHost::Describe(s);
    EXPECT_TRUE(notifyShown) << HeadlessHost::Describe(s);
    // Each matching line adds one, so both a silent drop and a repeated complaint fail the check.
    // The match rests on the wording of the client's log line; rewording that means changing this
    // text.
    int countLines = 0;
    for (const std::string& line : s.logProblems)
        countLines += line.find("bomb ranking list") != std::string::npos;
    EXPECT_EQ(countLines, 1) << HeadlessHost::Describe(s);
    EXPECT_TRUE(Cloud::CharData::GetBombRankingTopUserInformations(0)->empty());
}

TEST_F(OnlineTownNoticeTest, TheFirstTownOfTheDayClaimsTheBonusAndLeadsToTheEventNotice)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    // Filed under the device's current language. The event notice's button is expected to open
    // this very address at the end.
    UrlBank::m_Inst.AddEventLinks(UrlBank::URL_CATEGORY_EVENT_BANNER2, pf::DeviceInfo::Get().Language(),
                                  "https://example.com/banner2");
    // Addresses opened earlier may still be in the list, so the test compares against this count
    // rather than against zero.
    const std::size_t opened = pf::Web::Get().OpenedUrls().size();
    // The phases run one way, top to bottom. A case that returns false early leaves phase where it
    // got stuck, and the check for kDone after the run fails.
    enum
    {
        kWaitTown,
        kClaim,
        kAnswer,
        kAnnounced,
        kNotice,
        kDone
    } phase = kWaitTown;
    bool bonusOpened = false, fireworks = false, beginner = false;
    // Frame count shared by the phases. It starts again from zero at the claim and at the answer,
    // but not between the reward notice and the event notice, which therefore share one limit of
    // 600.
    int wait = 0;
    const auto ui = [](UITag::Town tag) { return TownScene::mediator->GetValidUI<IUserInterface>(tag); };
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* bonus = TownScene::mediator->GetValidUI<UIPopupDailyBonus>(UITag::Town::UIPopupDailyBonus);
            auto* reward = TownScene::mediator->GetValidUI<UIRewardNotify>(UITag::Town::UIRewardNotify);
            switch (phase)
            {
            case kWaitTown:
                if (bonus->IsDisplayed())
                {
                    bonusOpened = true;
                    phase = kClaim;
                }
                return ++wait < 600;
            case kClaim:
            {
                // The key counts days from 1 and the boxes from 0, so key 1 presses box 0. The
                // range check comes first because key 0 would wrap round to a huge unsigned index.
                const std::uint32_t key = bonus->GetTodayKey();
                if (key < 1 || key > bonus->GetDayBoxes().size())
                    return false;
                pf::Button* today = bonus->GetDayBoxes()[key - 1];
                today->sendTouchEvent(pf::Widget::TouchEventType::Began);
                today->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kAnswer;
                wait = 0;
                return true;
            }
            case kAnswer:
                // The grant is held back until the claim has reached the server, as a real answer
                // would be.
                if (m_road.FindBody(118) >= 0)
                {
                    testsupport::PacketWriter granted;
                    granted.U8(92).U8(1).U32(0).U32(0).U32(0).U32(0).U8(1).F32(1.0f);
                    m_road.Game().Reply(granted.Bytes(), true);
                    phase = kAnnounced;
                    wait = 0;
                }
                return ++wait < 600;
            case kAnnounced:
                if (reward->IsDisplayed())
                {
                    // Latched over the frames the notice is open, since the emitter may have
                    // stopped by the time the button is pressed. The count moves on only while the
                    // notice shows: 90 frames are 1.5 seconds at 60 a second.
                    fireworks = fireworks || reward->GetEmitter(2)->isActive();
                    // Past the one-second lock.
                    if (++wait > 90)
                    {
                        reward->Get<pf::Button>("ExitButton")
                            ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                        phase = kNotice;
                    }
                }
                return wait < 600;
            case kNotice:
                // A young account meets the beginner notice first, which leads on.
                if (ui(UITag::Town::UIPopupBeginnerEventNotice)->IsDisplayed())
                {
                    beginner = true;
                    ui(UITag::Town::UIPopupBeginnerEventNotice)
                        ->Get<pf::Button>("CloseButton")
                        ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                }
                if (ui(UITag::Town::UIPopupEventNotice)->IsDisplayed())
                {
                    ui(UITag::Town::UIPopupEventNotice)
                        ->Get<pf::Button>("RightTopButton")
                        ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                    // The hook still returns true here, so the press gets one more frame before
                    // kDone ends the run.
                    phase = kDone;
                }
                return ++wait < 600;
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    EXPECT_TRUE(bonusOpened) << HeadlessHost::Describe(s);
    // Fatal, because a result of -1 cast to an index on the next line would reach far outside the
    // list.
    ASSERT_GE(m_road.FindBody(118), 0);
    const auto& claim = m_road.Game().Bodies()[static_cast<std::size_t>(m_road.FindBody(118))];
    EXPECT_EQ(claim, (servercodec::Bytes{118, 1, 1}));
    EXPECT_TRUE(fireworks);
    // Holds for either kind of account: the beginner notice must have come for a new one and must
    // not have come for an older one.
    EXPECT_EQ(beginner, Common::MyClient::IsNewAccount());
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    ASSERT_EQ(pf::Web::Get().OpenedUrls().size(), opened + 1);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().back(), "https://example.com/banner2");
}

TEST_F(OnlineTownNoticeTest, AWatchedAdsRewardShowsInTheRewardNoticeAndTheShopsWallet)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);
    // Kind 5: fifty gold; the next ad time and the count left come with it.
    testsupport::PacketWriter reward;
    // The message carries no amount. The fifty checked below is what the client itself gives for
    // kind 5.
    reward.U8(16).U8(5).I64(1234567).U8(3);

    const std::string picture = m_dir.File("ad-reward.png");
    long long goldBefore = 0;
    std::string walletBefore, walletAfter, caption;
    bool sent = false, shown = false, drawn = false;
    int after = 0;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            auto* shop = TownScene::mediator->GetValidUI<UIEquipShop>(UITag::Town::UIEquipShop);
            auto* notice = TownScene::mediator->GetValidUI<UIRewardNotify>(UITag::Town::UIRewardNotify);
            // Null while the label is not registered; the wallet text then stays empty and the
            // comparisons after the run fail, instead of the hook reading through a null pointer.
            const auto* gold = shop->IsRegistered("GoldLabel") ? shop->Get<pf::Label>("GoldLabel") : nullptr;
            if (!sent)
            {
                // The player is in the equipment shop when the ad's reward arrives.
                TownScene::mediator->Show(UITag::Town::UIEquipShop, true);
                // Gold and label are read before the reply goes out, as the balance to compare
                // with must not include the reward.
                goldBefore = Common::GetMyClientData()->iGold;
                walletBefore = gold != nullptr ? gold->getString() : std::string();
                sent = m_road.Game().Reply(reward.Bytes(), true);
                return true;
            }
            shown = shown || notice->IsDisplayed();
            if (!shown)
                return ++after < 600;
            walletAfter = gold != nullptr ? gold->getString() : std::string();
            // The search below climbs from each drawn item through its parents to the notice, so a
            // "50" drawn by the shop or the HUD is not taken for the reward's amount.
            const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
            drawn = frame.drew(notice);
            // The amount as the notice draws it.
            for (const pf::DrawItem& item : frame.items)
                for (const pf::SceneNode* up = item.node; up != nullptr && caption.empty();
                     up = up->getParent())
                    if (up == notice && item.text == "50")
                        caption = item.text;
            if (headless::Snapshot::Available())
            {
                // EXPECT rather than ASSERT, since a fatal check returns nothing and cannot stand
                // in a lambda that returns bool.
                EXPECT_TRUE(headless::Snapshot::Write(frame, picture, error)) << error;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_TRUE(sent) << HeadlessHost::Describe(s);
    EXPECT_TRUE(shown) << HeadlessHost::Describe(s);
    EXPECT_TRUE(drawn) << "the reward notice is in the picture";
    EXPECT_EQ(caption, "50") << "the amount in the notice";
    EXPECT_EQ(Common::GetMyClientData()->iGold, goldBefore + 50);
    // The label must be the bare digits: with 100 gold before, "100" and then "150". A separator
    // or a unit in the text would fail.
    EXPECT_EQ(walletBefore, std::to_string(goldBefore));
    EXPECT_EQ(walletAfter, std::to_string(goldBefore + 50)) << "the shop's wallet follows";
    if (headless::Snapshot::Available())
    {
        EXPECT_GT(std::filesystem::file_size(picture), 0u);
    }
}

} // namespace
