// The host online in the town: the friends window's mail button opens the mail box, the server sends
// a system mail with a gold reward, the system conversation counts its seven days down, and the
// reward button's request brings the reward notice with the server's amount.
#include "OnlineTownFixture.h"

#include "Snapshot.h"

#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Social/FriendProcess.h"
#include "Town/TownScene.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/PlayWithUserLayout.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using testsupport::PacketWriter;
using testsupport::TestLoginRoad;

constexpr std::uint32_t kPal = 6001;
// The system is filed like a friend, under this sender number: its row in the list, its mails and
// the reward's answer are found by it.
constexpr std::uint32_t kSystem = 0xFFFFFFFFu;
constexpr std::uint32_t kMailNo = 41;
// A fixed server time. The mail's date is derived from it as well, so the countdown does not
// depend on the day the test runs.
constexpr std::int64_t kClock = 1'700'000'000;

testsupport::LoginSnapshot Player()
{
    return testsupport::TownTodayAccount(false);
}

class OnlineMailBoxTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineMailBoxTest() : OnlineTownFixture("pfmailbox", "mail-key", Player()) {}
    void TearDown() override
    {
        // The mail box keeps its state in static functions, beyond a single test. It is emptied
        // and marked closed before the fixture goes down, so that a following test does not begin
        // with this one's mails.
        MailBoxSystem::Release();
        MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
        OnlineTownFixture::TearDown();
    }
    bool Reply(const PacketWriter& w) { return m_road.Game().Reply(w.Bytes(), true); }
    // Collects copies of the client's messages by their first two bytes and leaves the record as
    // it is. The hook can thus ask on each frame, and the test again after the run. Bodies shorter
    // than two bytes are skipped before the second is read.
    std::vector<std::vector<std::uint8_t>> Bodies(std::uint8_t opcode, std::uint8_t sub)
    {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& body : m_road.Game().Bodies())
            if (body.size() >= 2 && body[0] == opcode && body[1] == sub)
                out.push_back(body);
        return out;
    }
    // One day old, a gold reward of 500.
    static PacketWriter SystemMail()
    {
        PacketWriter w;
        w.U8(227)
            .U8(7)
            .I64(kClock)
            .U32(kMailNo)
            .U32(kSystem)
            .U32(TestLoginRoad::kUserSeq)
            .FixedText("1", 512);
        // The packet carries the date as separate calendar fields, so the moment, 86400 seconds or
        // one day before the clock, is split up first. tm counts years from 1900 and months from
        // 0, hence the + 1900 and + 1 below; the weekday goes between month and day.
        const std::time_t sent = static_cast<std::time_t>(kClock - 86400);
        std::tm tm{};
        localtime_r(&sent, &tm);
        w.Date(static_cast<std::uint16_t>(tm.tm_year + 1900), static_cast<std::uint16_t>(tm.tm_mon + 1),
               static_cast<std::uint16_t>(tm.tm_wday), static_cast<std::uint16_t>(tm.tm_mday),
               static_cast<std::uint16_t>(tm.tm_hour), static_cast<std::uint16_t>(tm.tm_min),
               static_cast<std::uint16_t>(tm.tm_sec));
        // The 500 is the amount that the answer to the reward request later adds to the gold
        // earned.
        w.U8(1).U8(1).U32(500).U32(1).U8(0).U8(0);
        return w;
    }
};

// Each phase waits for one visible result or one request and then makes the next move. Waiting
// returns true without a count, so a stalled phase lasts until the limit of 6000 passed to the
// host, and the assertion on phase shows it.
TEST_F(OnlineMailBoxTest, TheFriendsWindowsMailButtonOpensTheBoxAndASystemRewardIsCollected)
{
    // The reward button is not pressed until this frame has passed, so the picture shows the
    // conversation with its reward still to be collected.
    constexpr long long kShotFrame = 1800;
    HeadlessHost host;
    std::string error;
    std::vector<std::string> args;
    if (headless::Snapshot::Available())
        args = {"--snapshot", std::to_string(kShotFrame) + ":" + m_dir.File("mailbox.png")};
    ASSERT_TRUE(host.Setup(Options("online-login.txt", 6000, args), error)) << error;
    host.SetWallClockPacing(false);
    host.SetEcho(false);
    enum Phase
    {
        kTown,
        kFriends,
        kBox,
        kConversation,
        kCountdown,
        kRequest,
        kNotice,
        kDone,
    } phase = kTown;
    UIMailBox* box = nullptr;
    std::string countdown;
    std::uint32_t notified = 0;
    std::int32_t goldBefore = 0;
    host.SetFrameHook(
        [&](long long frame)
        {
            m_road.Pump();
            if (!TownRuns())
                return true;
            UIMediatorTown* mediator = TownScene::mediator;
            box = mediator->GetValidUI<UIMailBox>(UITag::Town::UIMailBox);
            switch (phase)
            {
            case kTown:
            {
                // The mail service opens, and the play-with list opens the friends window.
                PacketWriter open;
                // These two packets are sent without the client having asked. The phase moves on
                // at once, so they go out a single time.
                open.U8(227).U8(11).U8(1);
                EXPECT_TRUE(Reply(open));
                PacketWriter w;
                w.U8(228).U8(5).U32(1).U32(kPal).U8(1).FixedText("Pal", 37).U8(9).U8(0).U8(1).U8(0);
                EXPECT_TRUE(Reply(w));
                phase = kFriends;
                return true;
            }
            case kFriends:
            {
                auto* friends = mediator->GetValidUI<UIPopupLobbyFriend>(UITag::Town::UIPopupLobbyFriend);
                if (!friends->IsDisplayed())
                    return true;
                friends->Get<pf::Button>("FriendButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kBox;
                return true;
            }
            // Both requests must have been sent before anything is answered; that shows the box
            // really asks when it opens.
            case kBox:
                // The box asks for its friends and the clock; the server answers both and sends the mail.
                if (!box->IsDisplayed() || Bodies(240, 4).empty() || Bodies(241, 3).empty())
                    return true;
                {
                    PacketWriter clock;
                    clock.U8(227).U8(6).I64(kClock);
                    EXPECT_TRUE(Reply(clock));
                    PacketWriter w;
                    // The same list packet as in the first phase, for the same friend; only the
                    // last two bytes differ, and this time it answers the box.
                    w.U8(228).U8(5).U32(1).U32(kPal).U8(1).FixedText("Pal", 37).U8(9).U8(0).U8(0).U8(3);
                    EXPECT_TRUE(Reply(w));
                    EXPECT_TRUE(Reply(SystemMail()));
                }
                phase = kConversation;
                return true;
            case kConversation:
            {
                auto* list = box->Get<pf::ListView>("FriendListView");
                PlayWithUserLayout* row = FriendProcess::GetLayoutFromList(list, kSystem);
                // The row and the mail may turn up on different frames. Selecting the row before
                // the mail is stored would open a conversation with nothing in it.
                if (row == nullptr || MailBoxSystem::GetMailsOfSelectedFriend(kSystem) == nullptr)
                    return true;
                list->setCurSelectedIndex(list->getIndex(row));
                phase = kCountdown;
                return true;
            }
            case kCountdown:
            {
                auto* messages = box->Get<pf::ListView>("MessageListView");
                // The conversation must hold exactly one message. Inside its bubble the reward
                // button has tag 1 and the countdown label tag 2; a missing or differently typed
                // child gives null and the wait goes on.
                pf::SceneNode* bubble =
                    messages->getItemCount() == 1 ? messages->getItem(0)->getChildByTag(0) : nullptr;
                auto* label = bubble ? dynamic_cast<pf::Label*>(bubble->getChildByTag(2)) : nullptr;
                auto* button = bubble ? dynamic_cast<pf::Button*>(bubble->getChildByTag(1)) : nullptr;
                if (label == nullptr || button == nullptr || !button->isTouchEnabled() || frame <= kShotFrame)
                    return true;
                // Seven days less the one that has passed makes six, and the clock has run on a
                // little since, so the text stands just below that: 5 days and 23 hours. Minutes
                // and seconds depend on the frames run, so only the first seven characters are
                // compared.
                countdown = label->getString();
                // Read before the press, because the answer carries the new total and not the
                // gain: what was earned until now plus 500.
                goldBefore = Common::GetMyClientData()->iGoldEarn;
                button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
                phase = kRequest;
                return true;
            }
            case kRequest:
                if (Bodies(240, 3).empty())
                    return true;
                {
                    PacketWriter w;
                    w.U8(227)
                        .U8(5)
                        .U8(0)
                        .U8(1)
                        .U8(1)
                        .U32(static_cast<std::uint32_t>(goldBefore) + 500)
                        .U32(static_cast<std::uint32_t>(Common::GetMyClientData()->iGoldSpend));
                    // Sender and number together name the mail, the same pair that
                    // GetPieceOfMail() is asked for after the run.
                    w.U32(kSystem).U32(kMailNo).U8(1);
                    EXPECT_TRUE(Reply(w));
                }
                phase = kNotice;
                return true;
            case kNotice:
            {
                auto* notice = mediator->GetValidUI<UIRewardNotify>(UITag::Town::UIRewardNotify);
                if (!notice->IsDisplayed())
                    return true;
                // One image stands for one reward, so a mail with a single gold reward must give
                // 1.
                notified = notice->GetRewardImages().size();
                phase = kDone;
                return false;
            }
            case kDone:
                return false;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_EQ(phase, kDone) << HeadlessHost::Describe(s);
    // Sent a day before the clock, run a few ticks since: six days and some hours are left.
    EXPECT_EQ(countdown.substr(0, 7), "05D 23:") << countdown;
    EXPECT_EQ(notified, 1u);
    // Collecting does not remove the mail; it stays in the box with its reward marked as taken.
    EXPECT_EQ(MailBoxSystem::GetPieceOfMail(kSystem, kMailNo).first->rewardTaken, 1);
    const auto request = Bodies(240, 3);
    // Exactly one request: the button was pressed once, and the client must not ask again while it
    // waits.
    ASSERT_EQ(request.size(), 1u);
    // Only the first six bytes are compared: the two that name the request, then the mail number
    // in four bytes with the lowest first, 41, 0, 0, 0.
    EXPECT_EQ(std::vector<std::uint8_t>(request[0].begin(), request[0].begin() + 6),
              (std::vector<std::uint8_t>{240, 3, kMailNo, 0, 0, 0}));
}

} // namespace
