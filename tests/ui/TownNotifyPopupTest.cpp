// The town's self-closing notice, shown the ways the town shows it: the interaction result and the
// server request result events (mode 1) and the registry's operation the mail box calls (mode 2).
#include "TownFixture.h"

#include "UI/Town/UIPopupNotify.h"

#include "pf/Visual2D.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using Mode = UIPopupNotify::IconMode;
constexpr float kDt = 1.0f / 60.0f;

class TownNotifyPopupTest : public TownFixture
{
protected:
    void SetUp() override
    {
        Build();
        popup = UI<UIPopupNotify>(Tag::UIPopupNotify);
        ASSERT_NE(popup, nullptr);
        icon = popup->Get<pf::ImageNode>("Icon");
        ASSERT_NE(icon, nullptr);
    }
    template <class E> void Raise(E event, pf::VariantList values)
    {
        UIEvent::Notify<E>(town, mediator, event, std::move(values));
    }
    std::string Picture() const
    {
        const pf::Rect2& r = icon->getTextureRect();
        return (icon->getTexture() ? icon->getTexture()->getPath() : std::string("none")) + " " +
               std::to_string(int(r.origin.x)) + "," + std::to_string(int(r.origin.y)) + "," +
               std::to_string(int(r.size.width)) + "," + std::to_string(int(r.size.height));
    }
    // Frames of kDt for the given time: how often the icon went from shown to hidden.
    int BlinksDuring(float seconds)
    {
        int blinks = 0;
        bool shown = icon->isVisible();
        for (float t = 0.0f; t < seconds - kDt * 0.5f; t += kDt)
        {
            rig.Advance(kDt);
            if (shown && !icon->isVisible())
                ++blinks;
            shown = icon->isVisible();
        }
        return blinks;
    }
    bool OnTheStack() const { return town->isPopupOpened(); }

    UIPopupNotify* popup = nullptr;
    pf::ImageNode* icon = nullptr;
};

TEST_F(TownNotifyPopupTest, BlinksFiveTimesInTwoSecondsAndClosesAfterTwoPointSeven)
{
    Raise(TownInteractionEvent::InteractionResult, {std::uint8_t{2}});
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
    EXPECT_TRUE(OnTheStack());
    EXPECT_EQ(Picture(), "basic17_a4.pvr.ccz 640,260,360,260");
    EXPECT_EQ(BlinksDuring(2.0f), 5);
    EXPECT_TRUE(icon->isVisible()) << "the blink leaves the icon shown";
    rig.AdvanceTime(0.6f, kDt);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify)) << "at 2.6 s";
    rig.AdvanceTime(0.1f + kDt, kDt);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify)) << "at 2.7 s";
    EXPECT_FALSE(OnTheStack());
}

// Mode 1 after 2 switches the picture, mode 1 after 1 keeps it; each showing blinks and closes.
TEST_F(TownNotifyPopupTest, PictureFollowsTheModeAndEveryShowingCloses)
{
    const struct
    {
        const char* what;
        std::function<void()> show;
        int mode;
        const char* picture;
    } steps[] = {
        {"server full (mode 1)", [&] { Raise(TownUIEvent::ServerRequestResult, {std::uint8_t{3}}); }, 1,
         "basic17_a4.pvr.ccz 640,260,360,260"},
        {"not enough gold (mode 2)", [&] { mediator->ShowNotify(static_cast<Mode>(2)); }, 2,
         "basic17_a4.pvr.ccz 600,520,410,280"},
        {"interaction result after 2",
         [&] { Raise(TownInteractionEvent::InteractionResult, {std::uint8_t{2}}); }, 1,
         "basic17_a4.pvr.ccz 640,260,360,260"},
        {"interaction result after 1",
         [&] { Raise(TownInteractionEvent::InteractionResult, {std::uint8_t{2}}); }, 1,
         "basic17_a4.pvr.ccz 640,260,360,260"},
        {"mode 3", [&] { mediator->ShowNotify(static_cast<Mode>(3)); }, 3,
         "basic41_a4.pvr.ccz 0,400,220,160"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.show();
        ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
        EXPECT_EQ(int(popup->GetMode()), step.mode);
        EXPECT_EQ(Picture(), step.picture);
        EXPECT_EQ(BlinksDuring(2.0f), 5);
        rig.AdvanceTime(0.7f + kDt, kDt);
        EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify));
    }
}

// A second showing while the first blinks starts its own sequence; the first one closes the popup.
TEST_F(TownNotifyPopupTest, ASecondShowWhileBlinkingClosesWithTheFirst)
{
    mediator->ShowNotify(static_cast<Mode>(1));
    rig.AdvanceTime(1.0f, kDt);
    mediator->ShowNotify(static_cast<Mode>(1));
    EXPECT_EQ(icon->getRunningActionCount(), 2u);
    rig.AdvanceTime(1.6f, kDt);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
    rig.AdvanceTime(0.1f + kDt, kDt);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify)) << "2.7 s after the first showing";
    EXPECT_FALSE(OnTheStack());
    rig.AdvanceTime(1.5f, kDt);
    EXPECT_EQ(icon->getRunningActionCount(), 0u);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify));
}

// A mode without a picture that differs from the last one neither blinks nor closes: only the
// window's back-key handling takes the popup away.
TEST_F(TownNotifyPopupTest, AnUnknownModeStaysUntilTheBackKey)
{
    mediator->ShowNotify(static_cast<Mode>(1));
    rig.AdvanceTime(3.0f, kDt);
    ASSERT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify));
    mediator->ShowNotify(static_cast<Mode>(7));
    EXPECT_EQ(Picture(), "basic17_a4.pvr.ccz 640,260,360,260") << "the last picture stays";
    EXPECT_EQ(BlinksDuring(2.0f), 0);
    rig.AdvanceTime(10.0f, kDt);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
    popup->onBackKeyRelease(town);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupNotify));
    EXPECT_FALSE(OnTheStack());
}

} // namespace
