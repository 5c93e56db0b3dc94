// The conversation half of the mail box: bubbles, reading, the system rewards' seven-day countdown
// on the town's mail clock, and collecting a reward through the server's answer.
#include "events/MailBoxFixture.h"

#include "Cloud/GUIData.h"
#include "UI/Events/UIRewardNotify.h"

#include <gtest/gtest.h>

namespace
{

// Seconds in a day, the unit of the mail ages and of the mail clock.
constexpr std::int64_t kDay = 86400;

// Rows are reached by child tags, so these helpers depend on the tags the bubbles are built with.
// A test fills the store, opens a conversation, runs the clock with Tick() and feeds in server
// answers. MailSent() hands over what was sent since its last call, so tests call it once
// beforehand to drop earlier traffic.
class MailConversationTest : public MailBoxFixture
{
public:
    pf::SceneNode* Bubble(int row) { return Messages()->getItem(row)->getChildByTag(0); }
    pf::Button* RewardButton(int row) { return dynamic_cast<pf::Button*>(Bubble(row)->getChildByTag(1)); }
    pf::Label* Countdown(int row) { return dynamic_cast<pf::Label*>(Bubble(row)->getChildByTag(2)); }
    // Four conditions must hold together: the button takes no touch, its children 3 and 4 show,
    // and the countdown is hidden. A button that is merely disabled, before the first tick or
    // while an answer is awaited, is not enough to count as closed.
    bool Closed(int row)
    {
        pf::Button* button = RewardButton(row);
        return !button->isTouchEnabled() && button->getChildByTag(3)->isVisible() &&
               button->getChildByTag(4)->isVisible() && !Countdown(row)->isVisible();
    }
    // The system conversation open, its mails sent `ages` seconds before the clock a tick from now.
    void OpenSystemMails(const std::vector<std::int64_t>& ages)
    {
        std::uint32_t no = 1;
        // Mail numbers start at 1, so row 0 holds mail 1. One second is taken off each age because
        // the first tick adds it back: an age of 7 * kDay is stored as 604799 and reaches 604800
        // once the clock has run.
        for (std::int64_t age : ages)
            NewMail({no++, kSystem, kMe, "1", age - 1, 1, 1, 500, 1});
        Open();
        Select(Friends(), kSystem);
    }
};

TEST_F(MailConversationTest, SystemRewardsCountDownSevenDaysOnTheMailClock)
{
    // The age is 183845 seconds. Seven days are 604800, which leaves 420955, or 4 days 20:55:55.
    const std::int64_t age = 2 * kDay + 3 * 3600 + 4 * 60 + 5;
    OpenSystemMails({age, 7 * kDay});
    ASSERT_EQ(Messages()->getItemCount(), 2u);
    EXPECT_FALSE(RewardButton(0)->isTouchEnabled()) << "disabled until the clock has run once";
    EXPECT_EQ(Countdown(0)->getString(), "00D 00:00:00");

    // The first tick moves the clock from kNow to kNow + 1, fills in the placeholder countdowns
    // and enables the buttons. The second mail now has exactly zero seconds left, which still
    // counts as open.
    Tick();
    EXPECT_EQ(Box()->GetServerTime(), kNow + 1);
    EXPECT_EQ(Countdown(0)->getString(), "04D 20:55:55");
    EXPECT_TRUE(RewardButton(0)->isTouchEnabled());
    EXPECT_EQ(Countdown(1)->getString(), "00D 00:00:00") << "exactly seven days is still open";
    EXPECT_TRUE(RewardButton(1)->isTouchEnabled());

    Tick();
    EXPECT_EQ(Countdown(0)->getString(), "04D 20:55:54");
    EXPECT_TRUE(Closed(1)) << "a second later it is closed for good";
    // Further ticks must neither reopen the row nor push its text below zero.
    Tick();
    EXPECT_TRUE(Closed(1));
    EXPECT_EQ(Countdown(1)->getString(), "00D 00:00:00");

    // The server's clock puts the box's own clock right.
    Clock(kNow + 1000);
    // The tick counts on from the corrected time. The mail is 1000 seconds (16:40) older than
    // after the first tick, so 20:55:55 becomes 20:39:15.
    Tick();
    EXPECT_EQ(Box()->GetServerTime(), kNow + 1001);
    EXPECT_EQ(Countdown(0)->getString(), "04D 20:39:15");
}

// The row has the same button and countdown as a system mail, but ticks leave both in the state
// they were built in.
TEST_F(MailConversationTest, AFriendsRewardMailRunsNoCountdown)
{
    FriendList({{21, true, "Ann"}});
    NewMail({1, 21, kMe, "take this", 60, 1, 1, 100, 1});
    Open();
    Select(Friends(), 21);
    ASSERT_EQ(Messages()->getItemCount(), 1u);
    Tick();
    Tick();
    EXPECT_EQ(Countdown(0)->getString(), "00D 00:00:00");
    EXPECT_FALSE(RewardButton(0)->isTouchEnabled());
}

TEST_F(MailConversationTest, OpeningAConversationReadsItsMailsAndDrawsBothSides)
{
    FriendList({{21, true, "Ann"}});
    // The mails arrive as 3, 1, 2, so the row order checked below can only come from sorting by
    // mail number.
    NewMail({3, 21, kMe, "second"});
    NewMail({1, 21, kMe, "first"});
    NewMail({2, kMe, 21, "mine", 30, 1, 1, 0, 0, 0, 1});
    // Three mails are stored but the player's own one is not counted as unread.
    ASSERT_EQ(MailBoxSystem::GetUnreadMailCount(), 2);
    Open();
    // Drops whatever opening the box sent, so that the next check sees only the read requests.
    MailSent();
    Select(Friends(), 21);
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({240, 2}, {1}, {0, 1}), Le({240, 2}, {3}, {0, 1})}))
        << "in mail-number order, each unread mail once";
    EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 0);
    ASSERT_EQ(Messages()->getItemCount(), 3u);
    EXPECT_TRUE(ShowsText(Messages()->getItem(0), "first"));
    EXPECT_TRUE(ShowsText(Messages()->getItem(1), "mine"));
    EXPECT_TRUE(ShowsText(Messages()->getItem(2), "second"));

    // Row 1 is the player's own mail: a tinted bubble anchored at its right edge with white text.
    // The friend's bubble is untinted, anchored at the left, with black text.
    const auto* own = dynamic_cast<pf::NineSliceImage*>(Bubble(1));
    const auto* other = dynamic_cast<pf::NineSliceImage*>(Bubble(0));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(own->getColor(), (pf::Rgb8{92, 111, 143}));
    EXPECT_EQ(own->getAnchorPoint().x, 1.0f);
    EXPECT_EQ(other->getColor(), (pf::Rgb8{255, 255, 255}));
    EXPECT_EQ(other->getAnchorPoint().x, 0.0f);
    for (const pf::SceneNode* child : own->getChildren())
        if (auto* label = dynamic_cast<const pf::Label*>(child))
        {
            EXPECT_EQ(label->getTextColor(), (pf::Rgba8{255, 255, 255, 255}));
        }
    for (const pf::SceneNode* child : other->getChildren())
        if (auto* label = dynamic_cast<const pf::Label*>(child))
        {
            EXPECT_EQ(label->getTextColor(), (pf::Rgba8{0, 0, 0, 255}));
        }

    // Read mails are not read again; a new one in the open conversation is appended and read.
    Select(Friends(), kSystem);
    Select(Friends(), 21);
    EXPECT_TRUE(MailSent().empty());
    // No new selection is made here: the arrival alone must add the row and send the read request.
    NewMail({4, 21, kMe, "third"});
    EXPECT_EQ(Messages()->getItemCount(), 4u);
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({240, 2}, {4}, {0, 1})}));
}

TEST_F(MailConversationTest, AGoldRewardShowsTheNoticeThenTheWalletCountsUp)
{
    Wallet(1, 1000);
    // The selected character's index travels as the last byte of the reward request, hence the 3
    // expected there.
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    OpenSystemMails({kDay});
    EXPECT_EQ(LabelText("GoldLabel"), "1000");
    EXPECT_TRUE(ShowsText(Bubble(0), "500"));
    // The reward button takes no press until the clock has run once.
    Tick();
    MailSent();
    NewSounds();
    Press(RewardButton(0));
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({240, 3}, {1}, {3})}));
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"cash_charge.ogg"}));
    EXPECT_FALSE(RewardButton(0)->isTouchEnabled()) << "one request per press";

    // The answer carries the new total, not the amount won. The notice shows the difference to the
    // wallet: 1500 - 1000 = 500.
    CurrencyReward(kSystem, 1, 1, 1500);
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    ASSERT_TRUE(notice->IsDisplayed());
    ASSERT_EQ(notice->GetRewardImages().size(), 1u);
    EXPECT_TRUE(ShowsText(notice->GetRewardImages()[0], "500"));
    EXPECT_TRUE(Closed(0));
    EXPECT_EQ(MailBoxSystem::GetPieceOfMail(kSystem, 1).first->rewardTaken, 1);
    rig.AdvanceTime(3.0f);
    EXPECT_EQ(LabelText("GoldLabel"), "1000") << "the wallet waits for the notice";

    Press(notice->Get<pf::Button>("ExitButton"));
    // Closing the notice starts the count-up, which takes about five seconds: at 4.9 the label is
    // not yet at the total, at 5.1 it is.
    rig.AdvanceTime(4.9f);
    EXPECT_NE(LabelText("GoldLabel"), "1500");
    rig.AdvanceTime(0.2f);
    EXPECT_EQ(LabelText("GoldLabel"), "1500");

    // The same answer again changes nothing.
    CurrencyReward(kSystem, 1, 1, 2000);
    EXPECT_FALSE(notice->IsDisplayed());
}

// While a reward request is outstanding the clock does not offer the button again; the server's
// answer, a refusal too, ends the wait.
TEST_F(MailConversationTest, ARewardAskedForStaysDisabledUntilItsAnswer)
{
    Wallet(2, 50);
    OpenSystemMails({kDay, kDay});
    Tick();
    MailSent();
    Press(RewardButton(0));
    ASSERT_EQ(MailSent().size(), 1u);
    // A tick normally enables the button of an open reward, so without the wait the very next one
    // would allow a second request.
    for (int tick = 0; tick < 3; ++tick)
        Tick();
    EXPECT_FALSE(RewardButton(0)->isTouchEnabled()) << "the clock waits for the answer";
    EXPECT_TRUE(RewardButton(1)->isTouchEnabled()) << "another mail is offered as before";

    // Refused: the next tick offers it again, and a press asks once more.
    W refused;
    // The refusal names the sender and mail 1, the pair the request was made for, so only that
    // mail's wait ends.
    refused.U8(227).U8(5).U8(1).U8(1).U8(2).U32(kSystem).U32(1).U8(0);
    Receive(refused.Bytes());
    Tick();
    EXPECT_TRUE(RewardButton(0)->isTouchEnabled());
    Press(RewardButton(0));
    EXPECT_EQ(MailSent().size(), 1u);

    // Granted: closed for good.
    CurrencyReward(kSystem, 1, 2, 80);
    // The tick checks that the clock does not offer a taken reward again.
    Tick();
    EXPECT_TRUE(Closed(0));
}

TEST_F(MailConversationTest, RewardAnswersThatChangeNothing)
{
    Wallet(2, 50);
    OpenSystemMails({kDay, kDay});
    Tick();
    // Refused by the server, or for a mail the store does not hold.
    CurrencyReward(kSystem, 1, 2, 60, 0);
    // Only mails 1 and 2 exist, so number 9 finds nothing to mark.
    CurrencyReward(kSystem, 9, 2, 60);
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    EXPECT_FALSE(notice->IsDisplayed());
    EXPECT_FALSE(Closed(0));
    EXPECT_EQ(MailBoxSystem::GetPieceOfMail(kSystem, 1).first->rewardTaken, 0);

    // Diamonds: the notice shows the difference.
    CurrencyReward(kSystem, 2, 2, 80);
    ASSERT_TRUE(notice->IsDisplayed());
    ASSERT_EQ(notice->GetRewardImages().size(), 1u);
    EXPECT_TRUE(ShowsText(notice->GetRewardImages()[0], "30"));
    EXPECT_TRUE(Closed(1));
    EXPECT_FALSE(Closed(0));
}

TEST_F(MailConversationTest, ABoosterOfNinetyThousandSecondsReadsOneDayOneHour)
{
    // 90000 seconds are 86400 + 3600, one day and one hour. No tick runs in this test, so the
    // server's answer alone has to close the row.
    NewMail({1, kSystem, kMe, "1", kDay, 2, 1, 90000, 1});
    Open();
    Select(Friends(), kSystem);
    EXPECT_EQ(dynamic_cast<pf::Label*>(Bubble(0)->getChildByTag(5))->getString(), "1D 01:00");
    BoosterReward(kSystem, 1, 1);
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    ASSERT_TRUE(notice->IsDisplayed());
    ASSERT_EQ(notice->GetRewardImages().size(), 1u);
    EXPECT_TRUE(ShowsText(notice->GetRewardImages()[0], "1D 01:00"));
    EXPECT_EQ(Me().usGoldBooster[0], 1);
    EXPECT_TRUE(Closed(0));
}

TEST_F(MailConversationTest, AnAnswerForAConversationNotOnScreenOnlyMarksTheMail)
{
    FriendList({{21, true, "Ann"}});
    NewMail({1, kSystem, kMe, "1", kDay, 1, 1, 500, 1});
    Open();
    Select(Friends(), 21);
    CurrencyReward(kSystem, 1, 1, 500);
    EXPECT_EQ(MailBoxSystem::GetPieceOfMail(kSystem, 1).first->rewardTaken, 1);
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    rig.AdvanceTime(1.1f);
    Press(notice->Get<pf::Button>("ExitButton"));
    // The system rows are built only now, after the reward was taken, and no tick follows. The
    // closed look must therefore come from the mail's rewardTaken mark.
    Select(Friends(), kSystem);
    ASSERT_EQ(Messages()->getItemCount(), 1u);
    EXPECT_TRUE(Closed(0)) << "built closed";
}

} // namespace
