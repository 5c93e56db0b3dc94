// The common popups of the screen base: loading overlay, text-input popup with its validators,
// disconnect popup and quit popup.
#include "ScreenFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Foundation/AlertPopupUI.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

// Drives the screen base's shared popups on a live screen. Tests open a popup through the screen,
// look its nodes up by tag, feed in clicks, typing, keys or clock time through the rig, and then
// check visibility, the popup list and the effects played. The screen and the rig come from
// ScreenFixture; the derived fixtures add helpers that find the parts of the input and disconnect
// popups, and these need the popup to have been shown first. The last tests hand open popups from
// one screen to another, where the move has to happen before the old screen is released.
class CommonPopupsTest : public ScreenFixture
{
protected:
};

TEST_F(CommonPopupsTest, LoadingOverlayShowsOnceAndSpins)
{
    screen->ShowLoadingPopup();
    pf::SceneNode* overlay = screen->getChildByTag(CommonScene::kTagLoadingPopup);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(screen->GetLoadingPopup(), overlay);
    EXPECT_EQ(overlay->getLocalZOrder(), 21000);
    EXPECT_EQ(overlay->getContentSize(), pf::Stage::Get().getVisibleSize());
    // A second show while the overlay is up must not stack another one.
    screen->ShowLoadingPopup();
    int overlays = 0;
    // A tag lookup returns a single node, so a duplicate would show only in a count over all
    // children.
    for (pf::SceneNode* child : screen->getChildren())
        overlays += child->getTag() == CommonScene::kTagLoadingPopup ? 1 : 0;
    EXPECT_EQ(overlays, 1);

    // The nesting is overlay, one black layer, one spinner. The counts are asserted first because
    // the child lists are indexed right after.
    ASSERT_EQ(overlay->getChildrenCount(), 1u);
    auto* black = dynamic_cast<pf::ColorLayer*>(overlay->getChildren()[0]);
    ASSERT_NE(black, nullptr);
    // Alpha 178 of 255 leaves the layer about 70 % opaque.
    EXPECT_EQ(black->getColorRgba(), pf::Rgba8(0, 0, 0, 178));
    ASSERT_EQ(black->getChildrenCount(), 1u);
    auto* spinner = dynamic_cast<pf::ImageNode*>(black->getChildren()[0]);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getTextureRect(), pf::Rect2(750, 505, 30, 45));
    // Waits 0.5 s, turns a full turn over 2 s, waits, turns back.
    rig.AdvanceTime(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(spinner->getRotation(), 0.0f);
    rig.AdvanceTime(2.0f, 0.25f);
    EXPECT_NEAR(spinner->getRotation(), 360.0f, 1e-3f);
    // 0.5 s of waiting plus 2 s of turning brings the clock to 5.0 s, the end of the turn back.
    // The tolerance absorbs the rounding of the summed steps.
    rig.AdvanceTime(2.5f, 0.25f);
    EXPECT_NEAR(spinner->getRotation(), 0.0f, 1e-3f);

    // The overlay takes the touches meant for the screen beneath.
    auto* under = pf::Button::create();
    // The button has no image, so its size is set by hand to give the click something to land on.
    under->setScale9Enabled(true);
    under->setContentSize(pf::Extent2(100, 100));
    under->setPosition(480, 270);
    bool tapped = false;
    under->addClickEventListener([&](pf::SceneNode*) { tapped = true; });
    // Order 10 lies far below the overlay's 21000, so the overlay is offered the touch first.
    screen->addChild(under, 10);
    rig.Click(under);
    EXPECT_FALSE(tapped);

    screen->CloseLoadingPopup();
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);
    EXPECT_EQ(screen->GetLoadingPopup(), nullptr);
    // Closing with no overlay up has to be harmless.
    screen->CloseLoadingPopup();
    // The same click now arrives, which proves that the overlay blocked the first one and not the
    // button's placement.
    rig.Click(under);
    EXPECT_TRUE(tapped);
}

class InputPopupTest : public CommonPopupsTest
{
protected:
    // Opens the popup and fetches its parts afresh; ok judges the text on the OK button, ret on
    // the return key. It returns void because the ASSERT macros need that, and a failed ASSERT
    // leaves only this helper, not the calling test.
    void Open(const CommonScene::InputValidator& ok, const CommonScene::InputValidator& ret,
              const std::string& initial = "draft", int maxLength = 8)
    {
        screen->openInputPopup(ok, ret, maxLength, nullptr, initial, pf::TextInput::InputMode::SingleLine);
        panel = screen->getChildByTag(CommonScene::kTagInputPopup);
        ASSERT_NE(panel, nullptr);
        input = dynamic_cast<pf::TextInput*>(panel->getChildByTag(CommonScene::kTagInputText));
        okButton = dynamic_cast<pf::Button*>(panel->getChildByTag(CommonScene::kTagInputOk));
        cancelButton = dynamic_cast<pf::Button*>(panel->getChildByTag(CommonScene::kTagInputCancel));
        ASSERT_NE(input, nullptr);
        ASSERT_NE(okButton, nullptr);
        ASSERT_NE(cancelButton, nullptr);
    }
    // Needs Open() first, since panel starts out null. A closed panel stays a child of the screen,
    // so its existence says nothing; it must be visible and the screen must have a popup open.
    bool IsOpen() const { return panel->isVisible() && screen->isPopupOpened(); }

    pf::SceneNode* panel = nullptr;
    pf::TextInput* input = nullptr;
    pf::Button* okButton = nullptr;
    pf::Button* cancelButton = nullptr;
    // Filled by the validators in call order, so one comparison checks both how often they were
    // asked and with what text.
    std::vector<std::string> seen;
};

TEST_F(InputPopupTest, PanelLayoutAndOpening)
{
    Open(nullptr, nullptr);
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    EXPECT_EQ(panel->getLocalZOrder(), 20000);
    // Once centred, the missing 44 points leave a margin of 22 on each side.
    EXPECT_EQ(panel->getContentSize(), pf::Extent2(v.width - 44, v.height / 3));
    EXPECT_EQ(panel->getBoundingBox().maxY(), v.height - 20);
    EXPECT_EQ(panel->getBoundingBox().midX(), v.width / 2);
    auto* bg = dynamic_cast<pf::ColorLayer*>(panel->getChildByTag(CommonScene::kTagInputBackground));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getColorRgba(), pf::Rgba8(227, 227, 226, 255));
    // Buttons 10 points either side of the bottom middle, 10 points up.
    EXPECT_EQ(okButton->getBoundingBox(), pf::Rect2(v.width / 2 - 22 - 10 - 112, 10, 112, 44));
    // Button boxes are in panel coordinates. The panel starts 22 points into the screen, so its
    // middle is at v.width / 2 - 22; OK ends 10 before that point and Cancel starts 10 after it, a
    // gap of 20.
    EXPECT_EQ(cancelButton->getBoundingBox(), pf::Rect2(v.width / 2 - 22 + 10, 10, 112, 44));
    EXPECT_EQ(input->getBoundingBox().maxY(), panel->getContentSize().height - 15);
    EXPECT_EQ(input->getContentSize(), pf::Extent2(v.width - 44 - 60, 74));
    EXPECT_EQ(input->getReturnType(), pf::TextInput::ReturnKind::Done);
    EXPECT_EQ(input->getInputMode(), pf::TextInput::InputMode::SingleLine);
    EXPECT_EQ(input->getDelegate(), screen);
    // Opened: shown over the dim layer, enabled with the initial text, keyboard up.
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(screen->getChildByTag(CommonScene::kTagDimLayer)->isVisible());
    EXPECT_TRUE(input->isEnabled());
    EXPECT_EQ(input->getText(), "draft");
    EXPECT_EQ(input->getMaxLength(), 8);
    EXPECT_TRUE(input->isKeyboardOpen());
}

TEST_F(InputPopupTest, RefusingOkValidatorKeepsThePanelOpen)
{
    // The comma expression records the text first and then yields the comparison as the verdict:
    // "no" is refused, "yes" accepted.
    Open([this](const std::string& t) { return seen.push_back(t), t == "yes"; }, nullptr);
    rig.Type(input, "no");
    rig.Click(okButton);
    EXPECT_TRUE(IsOpen());
    // A refusal also keeps the typed text, so the user can correct it.
    EXPECT_EQ(input->getText(), "no");
    rig.Type(input, "yes");
    rig.Click(okButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(seen, (std::vector<std::string>{"no", "yes"}));
    // The click belongs to the press, not to the verdict: the refused press and the accepted one
    // each leave an entry.
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg", "button.ogg"}));
}

TEST_F(InputPopupTest, OkWithoutValidatorAndCancelAlwaysClose)
{
    Open(nullptr, nullptr);
    // On the OK button a null validator counts as consent, unlike on the return key.
    rig.Click(okButton);
    EXPECT_FALSE(IsOpen());
    // A validator that refuses everything shows that Cancel closes without asking it.
    Open([](const std::string&) { return false; }, nullptr);
    EXPECT_EQ(panel, screen->getChildByTag(CommonScene::kTagInputPopup)); // built once, reused
    rig.Click(cancelButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg", "button.ogg"}));
}

TEST_F(InputPopupTest, OnlyACompletedTouchCounts)
{
    Open(nullptr, nullptr);
    using T = pf::Widget::TouchEventType;
    // The handlers are called directly because a rig click would run the touch to its end. With a
    // null validator an OK that was acted on would close the panel at once, so a panel still open
    // means that the event was ignored.
    for (T type : {T::Began, T::Moved, T::Canceled})
    {
        screen->menuInputPopupOkCallback(okButton, type);
        screen->menuInputPopupCancelCallback(cancelButton, type);
    }
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(EffectFiles().empty());
}

TEST_F(InputPopupTest, ReturnKeyAsksItsOwnValidator)
{
    // Captured by reference, so the verdict can be flipped later without opening the popup again.
    bool accept = false;
    Open(
        nullptr, [&](const std::string& t) { return seen.push_back(t), accept; }, "");
    rig.Return(input); // empty text: nothing, not even the validator
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(IsOpen());
    rig.Type(input, "abc");
    rig.Return(input);
    EXPECT_TRUE(IsOpen());
    accept = true;
    // Puts the keyboard back up for a second return on the same text; only the verdict differs.
    input->openKeyboard();
    rig.Return(input);
    EXPECT_FALSE(IsOpen());
    // Two entries, one refused and one accepted; the return on empty text left none.
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "abc"}));
}

TEST_F(InputPopupTest, ReturnWithoutValidatorDoesNothing)
{
    Open(nullptr, nullptr);
    // A null return validator leaves the panel open, whereas a null OK validator closes it.
    rig.Return(input);
    EXPECT_TRUE(IsOpen());
}

TEST_F(InputPopupTest, MaxLengthAppliesToTyping)
{
    Open(nullptr, nullptr, "", 4);
    // Eight characters against a limit of four: the first four stay and the rest are dropped.
    rig.Type(input, "abcdefgh");
    EXPECT_EQ(input->getText(), "abcd");
}

TEST_F(InputPopupTest, OutsideTouchClosesWithoutTheClick)
{
    Open([](const std::string&) { return false; }, nullptr);
    // The panel hangs 20 points below the top edge and is a third of the screen high, so its lower
    // edge is at two thirds of the height minus 20. A touch at y = 40 falls well beneath it.
    rig.TouchBegin(1, {480, 40});
    rig.TouchEnd(1, {480, 40});
    EXPECT_FALSE(IsOpen());
    // Silence tells this way of closing apart from Cancel and the back key, which both play the
    // click.
    EXPECT_TRUE(EffectFiles().empty());
}

TEST_F(InputPopupTest, BackKeyCancelsItWithTheClick)
{
    Open([](const std::string&) { return false; }, nullptr);
    rig.KeyRelease(pf::KeyId::Back);
    // One entry per release of the key; true means that something on the screen took it.
    EXPECT_EQ(screen->backResults, (std::vector<bool>{true}));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg"}));
}

} // namespace

namespace
{

class DisconnectPopupTest : public CommonPopupsTest
{
protected:
    // The black layer and the frame inside it carry the same tag, so the lookup runs twice: on the
    // screen, then on the layer. Gives null while no popup has been built.
    pf::NineSliceImage* Frame() const
    {
        pf::SceneNode* black = screen->getChildByTag(CommonScene::kTagDisconnectPopup);
        return black == nullptr ? nullptr
                                : dynamic_cast<pf::NineSliceImage*>(
                                      black->getChildByTag(CommonScene::kTagDisconnectPopup));
    }
    // Dereferences Frame(), so the popup must have been shown before; the same holds for
    // OkButton().
    pf::Label* Body() const
    {
        return dynamic_cast<pf::Label*>(Frame()->getChildByTag(CommonScene::kTagDisconnectBody));
    }
    // Gives null when the last show had no callback, because the popup then has no button.
    pf::Button* OkButton() const
    {
        return dynamic_cast<pf::Button*>(Frame()->getChildByTag(CommonScene::kTagDisconnectOk));
    }
};

TEST_F(DisconnectPopupTest, BuiltOnceWithTitleBodyAndOkButton)
{
    int oks = 0;
    screen->ShowDisconnectPopup("Lost the server", DISCONNECT_POPUP_NORMAL, [&] { ++oks; });
    pf::SceneNode* black = screen->getChildByTag(CommonScene::kTagDisconnectPopup);
    ASSERT_NE(black, nullptr);
    // Above the loading overlay at 21000 and the input panel at 20000, so a lost connection covers
    // both.
    EXPECT_EQ(black->getLocalZOrder(), 21100);
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->getContentSize(), pf::Extent2(420, 280));
    EXPECT_EQ(Frame()->getTextureRect(), pf::Rect2(0, 350, 110, 205));
    // The title is searched by its text. Without this flag a missing title would skip the checks
    // in the loop and pass unnoticed.
    bool titled = false;
    for (pf::SceneNode* child : Frame()->getChildren())
    {
        if (auto* label = dynamic_cast<pf::Label*>(child); label && label->getString() == "RECONNECT")
        {
            titled = true;
            EXPECT_EQ(label->getTextColor(), pf::Rgba8(255, 255, 0, 255));
            EXPECT_EQ(label->getBoundingBox().maxY(), 280 - 7);
        }
    }
    EXPECT_TRUE(titled);
    ASSERT_NE(Body(), nullptr);
    EXPECT_TRUE(Body()->isVisible());
    EXPECT_EQ(Body()->getString(), "Lost the server");
    EXPECT_EQ(Body()->getDimensions(), pf::Extent2(300, 200));

    pf::Button* ok = OkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(screen->GetDisconnectOkButton(), ok);
    // The frame is 420 x 280, so its middle is (210, 140). The button is centred 90 points below
    // that: x runs from 117.5 to 302.5 and y from 24 to 76.
    EXPECT_EQ(ok->getBoundingBox(), pf::Rect2(210 - 92.5f, 140 - 90 - 26, 185, 52));
    rig.Click(ok);
    EXPECT_EQ(oks, 1);
    // One press plays two effects, the common click first.
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg", "check01.ogg"}));
    // The popup stays until its callback's owner closes it.
    EXPECT_TRUE(black->isVisible());
    // Closing only hides the popup; the node stays on the screen for the next show.
    screen->CloseDisconnectPopup();
    EXPECT_FALSE(black->isVisible());

    screen->ShowDisconnectPopup(nullptr, DISCONNECT_POPUP_SIGN_IN, nullptr);
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagDisconnectPopup), black); // reused
    EXPECT_TRUE(black->isVisible());
    EXPECT_EQ(OkButton(), nullptr); // the second show without a callback drops the button
    // The getter must be cleared along with the button, or it would hand out a node that is no
    // longer there.
    EXPECT_EQ(screen->GetDisconnectOkButton(), nullptr);
}

TEST_F(DisconnectPopupTest, EmptyTextShowsTheLostConnectionText)
{
    // The sample table, so that the text is text 191's own.
    ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    const std::string lost = "The connection to the server was lost. Please try again.";
    // Checks the table entry itself first, so that a wrong table fails here and not as a popup
    // error.
    ASSERT_EQ(ReferenceManager::Language.GetString(191), lost);
    screen->ShowDisconnectPopup("", DISCONNECT_POPUP_NORMAL, nullptr);
    EXPECT_EQ(Body()->getString(), lost);
    // Null and empty text are treated alike.
    screen->ShowDisconnectPopup(nullptr, DISCONNECT_POPUP_NORMAL, nullptr);
    EXPECT_EQ(Body()->getString(), lost);
    // The language table is shared by the whole process, so it is released to keep later tests
    // from seeing it loaded.
    ReferenceManager::Language.Release();
}

TEST_F(DisconnectPopupTest, OkCallbackMayShowThePopupAgain)
{
    int oks = 0;
    // Declared before it is assigned, so that the lambda can name itself through the reference
    // capture.
    std::function<void()> again;
    again = [&]
    {
        ++oks;
        // Runs inside the OK button's own click, so the popup has its text and callback replaced
        // while the old callback is still executing.
        screen->ShowDisconnectPopup("again", DISCONNECT_POPUP_NORMAL, again);
    };
    screen->ShowDisconnectPopup("first", DISCONNECT_POPUP_NORMAL, again);
    rig.Click(OkButton());
    EXPECT_EQ(Body()->getString(), "again");
    // The button is looked up again because the second show may have replaced it.
    rig.Click(OkButton());
    // Two clicks give two calls: showing the popup again must not invoke the callback by itself.
    EXPECT_EQ(oks, 2);
}

} // namespace

namespace
{

TEST_F(CommonPopupsTest, QuitPopupEndsTheApplicationOnOk)
{
    screen->ShowQuitPopup("Leave the game?");
    auto* alert = dynamic_cast<AlertPopupUI*>(screen->getChildByTag(9));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isOpened());
    EXPECT_EQ(screen->GetPopupList().front().m_pPopup, alert);
    // Nothing is requested by merely showing the popup, so the request seen below comes from the
    // OK button.
    EXPECT_FALSE(rig.Stage().isEndRequested());
    rig.Click(alert->GetAlertOKButton());
    EXPECT_TRUE(rig.Stage().isEndRequested());
}

} // namespace

namespace
{

// The common popups that the shared windows carry to the next screen keep working there, also
// after the old screen is gone.
TEST_F(CommonPopupsTest, CarriedPopupsWorkOnTheNextScreenAfterTheOldOneIsGone)
{
    auto* old = pf::Create<TestScreen>();
    // The host keeps the old screen alive; the raw pointer old is good only until oldHost is
    // reset.
    pf::Ref<FrameworkScene> oldHost(FrameworkScene::createScene(old, SCENE_TYPE_LOBBY));
    std::vector<std::string> seen;
    // The validator refers to seen by reference, so it stays usable after the old screen is
    // destroyed.
    old->openInputPopup([&](const std::string& t) { return seen.push_back(t), t == "ok"; }, nullptr, 10,
                        nullptr, "", pf::TextInput::InputMode::Any);
    old->ShowLoadingPopup();
    pf::SceneNode* panel = old->getChildByTag(CommonScene::kTagInputPopup);
    pf::SceneNode* overlay = old->GetLoadingPopup();

    // Has to run before the old host is released, while the popups still have a living owner to be
    // taken from.
    CommonScene::moveCommonUIAll(old, screen);
    oldHost.reset(); // the old screen goes away
    // Runs a frame so that releases put off to its end take effect before the checks.
    rig.Advance();

    // The very same nodes have moved across; nothing was rebuilt, so the pointers taken earlier
    // are still good.
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagInputPopup), panel);
    EXPECT_EQ(screen->GetLoadingPopup(), overlay);
    // Still open on the new screen, over its dim layer.
    ASSERT_EQ(screen->GetPopupList().size(), 1u);
    EXPECT_EQ(screen->GetPopupList().front().m_pPopup, panel);
    EXPECT_TRUE(screen->getChildByTag(CommonScene::kTagDimLayer)->isVisible());

    screen->CloseLoadingPopup();
    EXPECT_EQ(screen->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);
    auto* input = dynamic_cast<pf::TextInput*>(panel->getChildByTag(CommonScene::kTagInputText));
    ASSERT_NE(input, nullptr);
    // The input must report to the new screen, as its former delegate no longer exists.
    EXPECT_EQ(input->getDelegate(), screen);
    rig.Type(input, "no");
    rig.Click(dynamic_cast<pf::Button*>(panel->getChildByTag(CommonScene::kTagInputOk)));
    EXPECT_TRUE(panel->isVisible()); // the validator came along
    rig.Type(input, "ok");
    rig.Click(dynamic_cast<pf::Button*>(panel->getChildByTag(CommonScene::kTagInputOk)));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_EQ(seen, (std::vector<std::string>{"no", "ok"}));
}

TEST_F(CommonPopupsTest, NextScreenKeepsItsOwnLoadingOverlay)
{
    auto* old = pf::Create<TestScreen>();
    pf::Ref<FrameworkScene> oldHost(FrameworkScene::createScene(old, SCENE_TYPE_LOBBY));
    old->ShowLoadingPopup();
    screen->ShowLoadingPopup();
    pf::SceneNode* mine = screen->GetLoadingPopup();
    // Both screens have an overlay at this point, so the move meets an occupied place: the target
    // keeps its own.
    CommonScene::moveCommonUIAll(old, screen);
    EXPECT_EQ(screen->GetLoadingPopup(), mine);
    int overlays = 0;
    for (pf::SceneNode* child : screen->getChildren())
        overlays += child->getTag() == CommonScene::kTagLoadingPopup ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    // The overlay that was not needed stays with the old screen.
    EXPECT_NE(old->GetLoadingPopup(), nullptr);
}

} // namespace
