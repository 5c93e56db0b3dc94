// The event item and gold notifiers: hidden without a count, "+N" and the icon's delayed elastic pop-up.
#include "ScreenFixture.h"

#include "Cloud/GameData.h"
#include "UI/Game/EventNotifier.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"

#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The acquired counts are static, so they are set back to zero after each test; a test that sets
// just one of them relies on the other being 0.
class EventNotifierTest : public ScreenFixture
{
protected:
    ~EventNotifierTest() override
    {
        Cloud::GameData::SetAcquiredEventItemCount(0);
        Cloud::GameData::SetAcquiredEventGoldCount(0);
    }
};

TEST_F(EventNotifierTest, BuiltAroundTheClassIcon)
{
    EventItemNotifier* items = EventItemNotifier::Create(0);
    EventGoldNotifier* gold = EventGoldNotifier::Create(0);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(items->getContentSize(), pf::Extent2(130.0f, 130.0f));
    EXPECT_EQ(items->GetIcon()->getTextureRect(), pf::Rect2(510.0f, 550.0f, 130.0f, 130.0f));
    EXPECT_EQ(gold->GetIcon()->getTextureRect(), pf::Rect2(260.0f, 680.0f, 130.0f, 130.0f));
    EXPECT_EQ(items->GetIcon()->getPosition(), pf::Float2(50.0f, 65.0f));
    EXPECT_FLOAT_EQ(items->GetIcon()->getScale(), 0.15f);
    EXPECT_EQ(items->GetCountLabel()->getPosition(), pf::Float2(110.0f, 60.0f));
    EXPECT_EQ(items->GetCountLabel()->getOutlineSize(), 1);
}

// Zero and a negative count are handled alike: the notifier hides itself, the label stays empty
// and no pop-up action is left on the icon.
TEST_F(EventNotifierTest, CountsBelowOneHideAndStartNothing)
{
    for (int count : {0, -4})
    {
        Cloud::GameData::SetAcquiredEventItemCount(count);
        EventItemNotifier* items = EventItemNotifier::Create(0);
        screen->addChild(items);
        items->ShowAcquiredEventItemCount();
        EXPECT_FALSE(items->isVisible()) << count;
        EXPECT_EQ(items->GetIcon()->getRunningActionCount(), 0u);
        EXPECT_EQ(items->GetCountLabel()->getString(), "");
    }
}

TEST_F(EventNotifierTest, PositiveCountPopsTheIconUpAfterASecond)
{
    Cloud::GameData::SetAcquiredEventItemCount(1);
    // The two counters get different values, so a notifier reading the wrong one would show +1
    // instead of +3.
    Cloud::GameData::SetAcquiredEventGoldCount(3);
    EventGoldNotifier* gold = EventGoldNotifier::Create(0);
    screen->addChild(gold);
    // Hidden first, so that the show call has to make the node visible itself.
    gold->setVisible(false);
    gold->ShowAcquiredEventItemCount();
    EXPECT_TRUE(gold->isVisible());
    EXPECT_EQ(gold->GetCountLabel()->getString(), "+3") << "the gold counter, not the items'";

    // At 0.9 s the delay is still running. The icon was built at scale 0.15, so a value near 0
    // shows that the call shrinks it before waiting.
    rig.AdvanceTime(0.9f, 0.05f);
    EXPECT_LT(gold->GetIcon()->getScale(), 0.001f) << "invisible for the first second";
    float peak = 0.0f;
    // Twenty steps of 0.05 s cover the time from 0.9 to 1.9 s. The highest scale is kept because
    // the overshoot lasts a moment and a single sample could miss it.
    for (int i = 0; i < 20; ++i)
    {
        rig.Advance(0.05f);
        peak = std::max(peak, gold->GetIcon()->getScale());
    }
    EXPECT_GT(peak, 0.4f) << "the elastic overshoot";
    // By 2.1 s the bounce is over and the scale must rest at exactly 0.4.
    rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(gold->GetIcon()->getScale(), 0.4f);
}

// The first opening has 2 items and no gold, so one notifier shows and the other hides. The second
// returns the same window object, so the new +7 proves that the counts are read at each opening
// and not just when the window is built.
TEST_F(EventNotifierTest, BattleRoyalResultShowsBothCountsAtEveryOpening)
{
    Cloud::GameData::SetAcquiredEventItemCount(2);
    BattleRoyalGameEndUI* result = BattleRoyalGameEndUI::openUI(screen);
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->GetEventItemNotifier(), nullptr);
    ASSERT_NE(result->GetEventGoldNotifier(), nullptr);
    EXPECT_TRUE(result->GetEventItemNotifier()->isVisible());
    EXPECT_EQ(result->GetEventItemNotifier()->GetCountLabel()->getString(), "+2");
    EXPECT_FALSE(result->GetEventGoldNotifier()->isVisible());

    result->closeUISelf(screen);
    Cloud::GameData::SetAcquiredEventGoldCount(7);
    EXPECT_EQ(BattleRoyalGameEndUI::openUI(screen), result);
    EXPECT_EQ(result->GetEventGoldNotifier()->GetCountLabel()->getString(), "+7");
    EXPECT_TRUE(result->GetEventGoldNotifier()->isVisible());
}

} // namespace
