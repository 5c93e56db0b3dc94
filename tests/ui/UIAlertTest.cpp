/*
 * Shows alerts on the town screen's popup through the mediator and checks what the popup then
 * holds: text, icons, item count, buttons, sound and stored callback. The first test only checks
 * that the layout is complete; the others build stAlert descriptions, read widgets back by name
 * and, where closing matters, send touches to the button handlers. One popup serves a whole test,
 * so the order of calls counts: a later alert is checked against what an earlier one left behind.
 */
#include "ScreenFixture.h"
#include "TownFixture.h"

#include <functional>

#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

using Tag = UITag::Town;

class UIAlertTest : public TownFixture
{
public:
    // GoogleTest constructs a new fixture object for each test, so Build() runs again before every
    // test body.
    UIAlertTest() { Build(); }

    UIAlert* Alert() { return UI<UIAlert>(Tag::UIAlert); }
    // The tests dereference the result at once, so the name must be registered in the layout with
    // a type that fits T.
    template <class T> T* W(const char* name) { return Alert()->Get<T>(name); }
    pf::ImageNode* Image()
    {
        auto* image = pf::ImageNode::create();
        // Registers the texture only when the key is absent, so repeated calls share one entry.
        if (!pf::TextureStore::Get().getTextureForKey("alert_icon.png"))
            pf::TextureStore::Get().addTexture(
                "alert_icon.png", pf::Create<pf::Texture>("alert_icon.png", pf::Extent2(64, 64)));
        image->setTexture(pf::TextureStore::Get().getTextureForKey("alert_icon.png"));
        // Part of the 64 by 64 texture and a scale other than 1, so the placement test can tell
        // that the popup took both from the image instead of showing the full texture at full
        // size.
        image->setTextureRect(pf::Rect2(10, 20, 30, 40));
        image->setScale(0.5f);
        return image;
    }
};

TEST_F(UIAlertTest, SampleLayoutHoldsTheTenWidgets)
{
    // These are the names the later tests look up through W(); streaming the name into the failure
    // shows which widget is gone.
    for (const char* name : {"BuyButton", "BuyLabel", "BackButton", "TextLabel", "ItemCount", "CheckLabel",
                             "Icon", "TitleIcon", "Back", "BackGround"})
        EXPECT_TRUE(Alert()->IsRegistered(name)) << name;
    EXPECT_TRUE(Alert()->HasInitialized());
    EXPECT_EQ(Alert()->GetSceneKind(), SCENE_TOWN);
}

TEST_F(UIAlertTest, ItemCountShowsOnlyAboveOne)
{
    mediator->ShowAlertPopup(stAlert(Image(), nullptr, "one", 1));
    EXPECT_FALSE(W<pf::Label>("ItemCount")->isVisible());
    mediator->ShowAlertPopup(stAlert(Image(), nullptr, "two", 2));
    EXPECT_TRUE(W<pf::Label>("ItemCount")->isVisible());
    EXPECT_EQ(W<pf::Label>("ItemCount")->getString(), "2");
    EXPECT_EQ(W<pf::Label>("TextLabel")->getString(), "two");
}

TEST_F(UIAlertTest, MessagePlacementFollowsTheMainIcon)
{
    auto* label = W<pf::Label>("TextLabel");
    auto* check = W<pf::SceneNode>("CheckLabel");
    auto* back = W<pf::SceneNode>("BackGround");
    // No main icon: centred on the background whatever the offset says.
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "centred", 0, {}, "", true, pf::Float2(40, 40)));
    EXPECT_FALSE(W<pf::SceneNode>("Icon")->isVisible());
    // The expected position comes from the same helper, so the test pins the anchors and offset,
    // not pixel values. The offset (40, 40) passed above must have no effect here.
    EXPECT_EQ(label->getPosition(), UtilGUI::CalcRelativeMovePos(label, back, pf::Float2(0.5f, 0.5f),
                                                                 pf::Float2(), pf::Float2(0.5f, 0.5f), true));
    // With one: below "CheckLabel", (0, 0) standing for (0, -20).
    mediator->ShowAlertPopup(stAlert(Image(), nullptr, "below"));
    EXPECT_TRUE(W<pf::SceneNode>("Icon")->isVisible());
    EXPECT_EQ(W<pf::NineSliceImage>("Icon")->getTextureRect(), pf::Rect2(10, 20, 30, 40));
    EXPECT_EQ(W<pf::NineSliceImage>("Icon")->getFile(), "alert_icon.png");
    EXPECT_FLOAT_EQ(W<pf::SceneNode>("Icon")->getScaleX(), 0.5f);
    EXPECT_EQ(label->getPosition(),
              UtilGUI::CalcRelativeMovePos(label, check, pf::Float2(0.5f, 0.0f), pf::Float2(0, -20),
                                           pf::Float2(0.5f, 1.0f), false));
    // A non-zero offset replaces the default and is not added to it: (5, -7) is used as given, not
    // (5, -27).
    mediator->ShowAlertPopup(stAlert(Image(), nullptr, "offset", 1, {}, "", true, pf::Float2(5, -7)));
    EXPECT_EQ(label->getPosition(),
              UtilGUI::CalcRelativeMovePos(label, check, pf::Float2(0.5f, 0.0f), pf::Float2(5, -7),
                                           pf::Float2(0.5f, 1.0f), false));
}

TEST_F(UIAlertTest, CallbackShowsTheBackButtonWhichClosesWithoutRunningIt)
{
    int runs = 0;
    mediator->ShowAlertPopup(stAlert(
        nullptr, nullptr, "ask", 1, [&] { ++runs; }, "YES"));
    EXPECT_TRUE(W<pf::SceneNode>("BackButton")->isVisible());
    EXPECT_EQ(W<pf::Label>("BuyLabel")->getString(), "YES");
    Alert()->OnTouchBackButton(nullptr, static_cast<int>(pf::Widget::TouchEventType::Began));
    EXPECT_TRUE(Alert()->IsDisplayed()) << "only a completed touch counts";
    Alert()->OnTouchBackButton(nullptr, static_cast<int>(pf::Widget::TouchEventType::Ended));
    EXPECT_FALSE(Alert()->IsDisplayed());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(EffectFiles().back(), "cancel01.ogg");

    // The next description without a callback shows only the main button.
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "plain"));
    EXPECT_FALSE(W<pf::SceneNode>("BackButton")->isVisible());
    EXPECT_TRUE(W<pf::SceneNode>("BuyButton")->isVisible());
    // Clicks the widget itself, so the button's link to its handler is covered as well, unlike the
    // direct handler calls above.
    rig.Click(W<pf::Button>("BuyButton"));
    EXPECT_FALSE(Alert()->IsDisplayed());
    EXPECT_EQ(EffectFiles().back(), "check01.ogg");
}

TEST_F(UIAlertTest, MainButtonRunsTheCallbackOnce)
{
    int runs = 0;
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "go", 1, [&] { ++runs; }));
    // A description without a callback keeps the stored one.
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "still"));
    EXPECT_TRUE(Alert()->HasCallback());
    Alert()->OnTouchBuyButton(nullptr, static_cast<int>(pf::Widget::TouchEventType::Ended));
    EXPECT_EQ(runs, 1);
    // The callback is dropped once it has run, so another press cannot run it again.
    EXPECT_FALSE(Alert()->HasCallback());
    EXPECT_FALSE(Alert()->IsDisplayed());
}

// A callback may describe the next alert: that alert stays shown with its own callback (or none),
// and a hidden alert never keeps one.
TEST_F(UIAlertTest, AFollowUpDescribedByTheCallbackStaysShown)
{
    constexpr int kEnded = static_cast<int>(pf::Widget::TouchEventType::Ended);
    for (bool followUpCallback : {true, false})
    {
        SCOPED_TRACE(followUpCallback);
        int followUps = 0;
        // Left empty on the second pass, which makes the follow-up an alert without a callback.
        std::function<void()> next;
        if (followUpCallback)
            next = [&] { ++followUps; };
        mediator->ShowAlertPopup(
            stAlert(nullptr, nullptr, "first", 1,
                    [&] { mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "next", 1, next)); }));
        // The callback shows "next" while this handler is still running. Hiding the popup or
        // clearing the stored callback after the callback returns would wipe out the follow-up, so
        // both have to happen before it is called.
        Alert()->OnTouchBuyButton(nullptr, kEnded);
        EXPECT_TRUE(Alert()->IsDisplayed());
        EXPECT_EQ(W<pf::Label>("TextLabel")->getString(), "next");
        EXPECT_EQ(Alert()->HasCallback(), followUpCallback);
        EXPECT_EQ(W<pf::SceneNode>("BackButton")->isVisible(), followUpCallback);

        // This press answers the follow-up: followUps becomes 1 on the first pass and stays 0 on
        // the second.
        Alert()->OnTouchBuyButton(nullptr, kEnded);
        EXPECT_EQ(followUps, followUpCallback ? 1 : 0);
        EXPECT_FALSE(Alert()->IsDisplayed());
        EXPECT_FALSE(Alert()->HasCallback());
        // A later description without a callback runs nothing left over.
        mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "plain"));
        Alert()->OnTouchBuyButton(nullptr, kEnded);
        EXPECT_EQ(followUps, followUpCallback ? 1 : 0);
    }
}

TEST_F(UIAlertTest, ButtonFontAndTaggedIconAnimation)
{
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "f", 1, {}, "OK", false));
    auto* buy = W<pf::Label>("BuyLabel");
    EXPECT_EQ(buy->getTTFFontFile(), UIAlert::kButtonFont);
    EXPECT_FLOAT_EQ(buy->getFontSize(), 28.0f);
    EXPECT_EQ(buy->getOutlineSize(), 1);

    auto* title = Image();
    title->setTag(5);
    auto* blink = pf::RepeatForever::create(pf::Blink::create(1.0f, 2));
    // The action carries the same tag as its image, which is how the popup finds the animation to
    // show on "TitleIcon".
    blink->setTag(5);
    title->runAction(blink);
    // With three pointers before the text, the first image goes to "TitleIcon"; with two, as in
    // the tests above, it goes to "Icon".
    mediator->ShowAlertPopup(stAlert(title, nullptr, nullptr, "anim"));
    EXPECT_EQ(W<pf::SceneNode>("TitleIcon")->getRunningActionCount(), 1u);
    EXPECT_EQ(title->getRunningActionCount(), 1u) << "the image keeps its own action";

    auto* still = Image();
    // Image() sets no tag, so nothing is animated. The previous alert left one action running on
    // "TitleIcon", so the count of 0 also shows that the old animation was stopped.
    mediator->ShowAlertPopup(stAlert(still, nullptr, nullptr, "still"));
    EXPECT_EQ(W<pf::SceneNode>("TitleIcon")->getRunningActionCount(), 0u) << "tag -1: no animation";
    EXPECT_FALSE(W<pf::SceneNode>("Back")->isVisible());
}

} // namespace
