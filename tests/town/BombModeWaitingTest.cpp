// The bomb-mode matching panel as the bomb receiver's matching result and the town drive it: its
// steps, the spin, the count out of 10, the bomb button that leaves the matching and the shake.
#include "LeagueTownFixture.h"
#include "ui/ScreenFixture.h"

#include "Cloud/NetData.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UIBombModeWaiting.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{

class BombModeWaitingTest : public LeagueTownFixture
{
public:
    void TearDown() override
    {
        Cloud::NetData::SetIsOffline(false);
        LeagueTownFixture::TearDown();
    }
    UIBombModeWaiting* Panel() { return UI<UIBombModeWaiting>(Tag::UIBombModeWaiting); }
    pf::SceneNode* Widget(const char* name) { return Panel()->Get<pf::SceneNode>(name); }
    std::string CountText() { return Panel()->Get<pf::Label>("UserCountLabel")->getString(); }
    // The bomb server's matching result: 0 matching started, 2 a new count.
    void Matching(std::uint8_t result, std::uint32_t waiting)
    {
        testsupport::PacketWriter w;
        w.U8(230).U8(26).U8(result).U32(waiting);
        Receive(w.Bytes());
    }
    std::vector<Bytes> SentBodies() { return sent.Take(); }
};

TEST_F(BombModeWaitingTest, MatchingStartedShowsThePanelWaitingWithItsCount)
{
    town->ShowLoadingPopup();
    Matching(0, 3);
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Panel()->GetStep(), UIBombModeWaiting::STEP_WAITING);
    EXPECT_EQ(CountText(), "3 / 10");
    EXPECT_TRUE(Widget("UserCountLabel")->isVisible());
    EXPECT_EQ(Widget("BombIcon")->getRunningActionCount(), 1u);
    rig.AdvanceTime(0.75f);
    EXPECT_NEAR(Widget("BombIcon")->getRotation(), 90.0f, 2.0f) << "a turn every 3 s";

    // Later counts keep the label up with the latest one, out of 10 whatever comes.
    for (std::uint32_t count : {7u, 0u, 10u, 12u})
    {
        Matching(2, count);
        EXPECT_EQ(CountText(), std::to_string(count) + " / 10");
        EXPECT_TRUE(Widget("UserCountLabel")->isVisible());
    }
    // Shown again: still one spin.
    Matching(0, 4);
    EXPECT_EQ(Widget("BombIcon")->getRunningActionCount(), 1u);
}

TEST_F(BombModeWaitingTest, TheBombButtonLeavesTheMatchingAndAShowAfterStartsAfresh)
{
    Matching(0, 3);
    SentBodies();
    rig.Click(Panel()->Get<pf::Button>("BombButton"));
    EXPECT_EQ(SentBodies(), (std::vector<Bytes>{{246, 10, 2}}));
    EXPECT_EQ(EffectFiles().back(), "button.ogg");
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
    EXPECT_EQ(Panel()->GetStep(), UIBombModeWaiting::STEP_NONE);
    EXPECT_FALSE(Widget("UserCountLabel")->isVisible());
    EXPECT_EQ(Widget("BombIcon")->getRunningActionCount(), 0u);

    // Shown with a refresh and no count yet: waiting again, the old count stays hidden.
    mediator->Show(Tag::UIBombModeWaiting, true);
    EXPECT_EQ(Panel()->GetStep(), UIBombModeWaiting::STEP_WAITING);
    EXPECT_FALSE(Widget("UserCountLabel")->isVisible());
    EXPECT_EQ(Widget("BombIcon")->getRunningActionCount(), 1u);

    // Offline the button only hides the panel.
    Cloud::NetData::SetIsOffline(true);
    Panel()->onCancelButton();
    EXPECT_TRUE(SentBodies().empty());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
}

TEST_F(BombModeWaitingTest, MatchingOverHidesThePanelOnceAndOnlyWhileDisplayed)
{
    Matching(0, 9);
    UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombMatchingDone, {});
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
    EXPECT_EQ(Panel()->GetStep(), UIBombModeWaiting::STEP_NONE) << "the hide returns the step to 0";
    EXPECT_FALSE(Widget("UserCountLabel")->isVisible());
    // Again, hidden: nothing happens, nothing is sent.
    SentBodies();
    UIEvent::Notify(town, mediator, BombModeWaitingEvent::BombMatchingDone, {});
    Panel()->ChangeStep(UIBombModeWaiting::STEP_MATCHED);
    Panel()->ChangeStep(UIBombModeWaiting::STEP_MATCHED);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBombModeWaiting));
    EXPECT_EQ(Panel()->GetStep(), UIBombModeWaiting::STEP_NONE);
    EXPECT_TRUE(SentBodies().empty());
}

TEST_F(BombModeWaitingTest, ThePlayButtonShakesThePanelOnceAtATime)
{
    Matching(0, 2);
    auto* hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
    auto* play = hud->Get<pf::Button>("PlayButton");
    pf::SceneNode* button = Widget("BombButton");
    const pf::Float2 home = button->getPosition();
    const auto press = [play] { play->sendTouchEvent(pf::Widget::TouchEventType::Ended); };
    press();
    rig.AdvanceTime(0.05f);
    EXPECT_NE(button->getPosition().x, home.x);
    press();
    press();
    EXPECT_EQ(button->getRunningActionCount(), 1u);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupSelectGameMode)) << "the panel shakes instead";
    rig.AdvanceTime(1.5f); // ten rounds of 0.16 s: 1.6 s from the first press
    EXPECT_EQ(button->getRunningActionCount(), 1u);
    rig.AdvanceTime(0.1f);
    EXPECT_EQ(button->getRunningActionCount(), 0u);
    EXPECT_NEAR(button->getPosition().x, home.x, 0.01f);
}

} // namespace
