#include "ClanWarFixture.h"

#include "UI/Clan/UIClanMatchWait.h"
#include "UI/Foundation/Event/Town/UIEvent.h"

#include <cmath>

namespace
{

class ClanWarWaitTest : public ClanWarFixture
{
public:
    ClanWarWaitTest() { Teams({{1, {kMe, 30, 40, 50, 60}}}); }

    UIClanMatchWait* Wait() { return UI<UIClanMatchWait>(Tag::UIClanMatchWait); }
    std::string Count() { return Wait()->Get<pf::Label>("WaitingCountLabel")->getString(); }
    std::string State() { return Wait()->Get<pf::Label>("MatchingStateLabel")->getString(); }
    pf::SceneNode* Background() { return Wait()->Get<pf::SceneNode>("Background"); }
    // The server found the player's team a step further.
    void Step(std::uint8_t step) { Send(Notice(10, 200).U8(1).U8(step).U16(0).U16(0)); }
    void StartMatching() { Send(Notice(4, 100).U8(1).U16(1).U16(1)); }
};

TEST_F(ClanWarWaitTest, ItDropsInWhileTheTabWaits)
{
    const float y = Wait()->getPositionY();
    StartMatching();
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_FLOAT_EQ(Wait()->getPositionY(), y + 86.0f);
    rig.AdvanceTime(0.3f);
    EXPECT_GT(Wait()->getPositionY(), y);
    rig.AdvanceTime(0.3f);
    EXPECT_FLOAT_EQ(Wait()->getPositionY(), y);
    // Shown: the tab's start button rests and its leader may cancel.
    EXPECT_FALSE(Win().Get<pf::Widget>("CW_StartMatchingButton")->isEnabled());
    EXPECT_TRUE(Win().Get<pf::Widget>("CW_CancelJoinButton")->isEnabled());
    EXPECT_FALSE(Win().Get<pf::SceneNode>("CW_CancelJoinButtonPanel")->isVisible());

    // The icon turns a full circle every 2 s.
    const float turned = Wait()->Get<pf::SceneNode>("WaitingIcon")->getRotation();
    rig.AdvanceTime(0.5f);
    EXPECT_NEAR(std::fmod(Wait()->Get<pf::SceneNode>("WaitingIcon")->getRotation() - turned + 360.0f, 360.0f),
                90.0f, 5.0f);

    // The server cancels: the window goes and the tab may start again.
    Send(Notice(6, 200).U8(1).U16(0).U16(0).U8(0).U8(0));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    EXPECT_TRUE(Win().Get<pf::Widget>("CW_StartMatchingButton")->isEnabled());

    // A second showing drops in again from 86 above where it rests.
    StartMatching();
    EXPECT_FLOAT_EQ(Wait()->getPositionY(), y + 86.0f);
    rig.AdvanceTime(0.6f);
    EXPECT_FLOAT_EQ(Wait()->getPositionY(), y);
}

TEST_F(ClanWarWaitTest, EachStepShowsItsTextAndCountsFromEight)
{
    StartMatching();
    const struct
    {
        std::uint8_t step;
        int text;
    } cases[] = {{1, 34}, {2, 35}, {3, 36}, {4, 37}, {5, 37}, {6, 38}, {0, 0}, {7, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.step));
        rig.AdvanceTime(1.5f);
        Step(c.step);
        EXPECT_EQ(State(), c.text ? Text(c.text) : std::string());
        EXPECT_EQ(Count(), "00:08");
        EXPECT_TRUE(Wait()->Get<pf::SceneNode>("WaitingCountLabel")->isVisible());
    }

    // Two steps 3 s apart: 08 down to 06, then 08 again; the count rests at 00.
    Step(2);
    rig.AdvanceTime(2.5f);
    EXPECT_EQ(Count(), "00:06");
    Step(3);
    EXPECT_EQ(Count(), "00:08");
    rig.AdvanceTime(1.2f);
    EXPECT_EQ(Count(), "00:07");
    rig.AdvanceTime(9.0f);
    EXPECT_EQ(Count(), "00:00");
    rig.AdvanceTime(2.0f);
    EXPECT_EQ(Count(), "00:00");
    EXPECT_EQ(Wait()->GetCount(), 0);
}

TEST_F(ClanWarWaitTest, AShakeRunsOnceAtATime)
{
    StartMatching();
    rig.AdvanceTime(0.6f);
    const float x = Background()->getPositionX();
    // Every press of the window's back button while it waits asks for a shake.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Press(Win().Get<pf::Widget>("BackButton")));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    EXPECT_EQ(Background()->getRunningActionCount(), 1u);
    rig.AdvanceTime(0.02f);
    EXPECT_NE(Background()->getPositionX(), x);
    rig.AdvanceTime(1.5f);
    EXPECT_EQ(Background()->getRunningActionCount(), 1u) << "still within its 1.6 s";
    rig.AdvanceTime(0.2f);
    EXPECT_EQ(Background()->getRunningActionCount(), 0u);
    EXPECT_FLOAT_EQ(Background()->getPositionX(), x);

    // Hidden, the window does not shake.
    Send(Notice(6, 200).U8(1).U16(0).U16(0).U8(0).U8(0));
    ASSERT_FALSE(mediator->IsDisplayed(Tag::UIClanMatchWait));
    UIEvent::Notify(town, mediator, ClanUIEvent::ShakeClanMatchWait, {});
    EXPECT_EQ(Background()->getRunningActionCount(), 0u);
}

} // namespace
