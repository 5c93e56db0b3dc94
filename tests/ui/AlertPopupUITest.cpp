// The common message popup: toast timing through stepped frames, the layout decisions taken on the
// message label's height, the buttons and their callbacks, the back key and the reuse of the one
// instance of a screen.
#include "ScreenFixture.h"

#include "Common/MyClientData.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/NotifyUI.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// At font size 18 every line of the message label is 22.5 high, 3 between lines.
const std::string kOneLine = "Short";                   // 22.5
const std::string kTwoLines = "First\nSecond";          // 48
// Four lines and three gaps: 4 x 22.5 + 3 x 3 = 99. The three texts are chosen to lead to
// different layouts of an alert with an image.
const std::string kFourLines = "One\nTwo\nThree\nFour"; // 99

class AlertPopupUITest : public ScreenFixture
{
protected:
    // The mute flag belongs to the shared client data, so it is cleared before each test and again
    // after it. The destructor runs even when an ASSERT ends a test early, which matters to the
    // test that switches effects off.
    AlertPopupUITest() { Common::GetMyClientData()->bEffectOff = false; }
    ~AlertPopupUITest() override { Common::GetMyClientData()->bEffectOff = false; }

    pf::SceneNode* Image(float w, float h)
    {
        pf::SceneNode* image = pf::SceneNode::create();
        image->setContentSize(pf::Extent2(w, h));
        return image;
    }

    // Counts over the whole log of the rig, so a test that cares about one step compares the
    // number before and after it, or adds up from the opening.
    int ButtonSounds()
    {
        int n = 0;
        for (const auto& e : rig.Audio().Log())
            n += e.op == pf::AudioRecorder::Op::PlayEffect && e.file == "button.ogg";
        return n;
    }

    // A closed popup is kept for reuse, so its pointer says nothing about whether it is open; its
    // entry in the screen's list does.
    bool OnStack(pf::SceneNode* node) const
    {
        for (const auto& entry : screen->GetPopupList())
            if (entry.m_pPopup == node)
                return true;
        return false;
    }

    std::vector<std::string> calls;
    // Makes a callback that appends the name to calls. When the sender is not the popup the name
    // gets a suffix, so a plain comparison with the name also proves who sent it. The lambda holds
    // this, so it must not run after the fixture is gone.
    AlertPopupUI::Callback Record(const std::string& name)
    {
        return [this, name](pf::RefCounted* sender)
        { calls.push_back(name + (dynamic_cast<AlertPopupUI*>(sender) ? "" : " (no popup)")); };
    }
};

TEST_F(AlertPopupUITest, ToastStaysThenFlattensThenCloses)
{
    AlertPopupUI::Toast_param toast;
    toast.image = Image(40, 40);
    toast.text = "Saved";
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, toast);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), 9);
    EXPECT_EQ(popup->getLocalZOrder(), 20200);
    EXPECT_TRUE(OnStack(popup));
    EXPECT_TRUE(screen->getChildByTag(CommonScene::kTagDimLayer)->isVisible());

    // 47 steps of 0.05 s. The toast is still at its full height at 2.35 s; the flattening seen at
    // 2.45 s has ended and the popup has closed by 2.55 s.
    rig.AdvanceTime(2.35f, 0.05f);
    EXPECT_TRUE(popup->isOpened());
    EXPECT_FLOAT_EQ(popup->GetPanel()->getScaleY(), 1.0f);

    rig.AdvanceTime(0.1f, 0.05f); // 2.45 s: flattening
    EXPECT_TRUE(popup->isOpened());
    EXPECT_LT(popup->GetPanel()->getScaleY(), 1.0f);
    EXPECT_GT(popup->GetPanel()->getScaleY(), 0.1f);

    rig.AdvanceTime(0.1f, 0.05f); // 2.55 s
    EXPECT_FALSE(popup->isOpened());
    EXPECT_FALSE(OnStack(popup));
    EXPECT_FALSE(screen->getChildByTag(CommonScene::kTagDimLayer)->isVisible());
    // The label is emptied on closing, and the popup object can still be read because it is closed
    // and not destroyed.
    EXPECT_EQ(popup->GetMessageLabel()->getString(), "");

    // The next opening restores the panel's height.
    AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Hi", nullptr, nullptr});
    EXPECT_FLOAT_EQ(popup->GetPanel()->getScaleY(), 1.0f);
}

TEST_F(AlertPopupUITest, ToastDurationIsHonoured)
{
    AlertPopupUI::Toast_param toast;
    toast.duration = 1.0f;
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, toast);
    // 0.85 s is within the duration of 1 s and 1.05 s is past it, well before the toast of the
    // test above would close.
    rig.AdvanceTime(0.85f, 0.05f);
    EXPECT_TRUE(popup->isOpened());
    rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_FALSE(popup->isOpened());
}

TEST_F(AlertPopupUITest, ToastLayout)
{
    // Neither image nor text: the compact panel with the (empty) holder in its middle.
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, AlertPopupUI::Toast_param{});
    EXPECT_EQ(popup->GetPanel()->getContentSize(), pf::Extent2(250, 180));
    EXPECT_EQ(popup->GetImageHolder()->getPosition(), pf::Float2(125, 90));
    EXPECT_TRUE(popup->GetImageHolder()->isVisible());

    // Text without an image is not shown.
    AlertPopupUI::Toast_param textOnly;
    textOnly.text = "Lost";
    AlertPopupUI::openUI(screen, textOnly);
    EXPECT_EQ(popup->GetMessageLabel()->getString(), "");
    EXPECT_EQ(popup->GetPanel()->getContentSize(), pf::Extent2(250, 180));

    // Image and text: the normal panel, the holder 25 below its middle, a tall image scaled to 55.
    AlertPopupUI::Toast_param both;
    pf::SceneNode* image = Image(80, 110);
    both.image = image;
    both.text = "Got it";
    AlertPopupUI::openUI(screen, both);
    EXPECT_EQ(popup->GetPanel()->getContentSize(), pf::Extent2(400, 280));
    EXPECT_EQ(popup->GetMessageLabel()->getString(), "Got it");
    EXPECT_TRUE(popup->GetMessageLabel()->isVisible());
    EXPECT_FALSE(popup->GetSecondMessageLabel()->isVisible());
    // The panel's middle is at 200, 140, and 25 lower gives 115.
    EXPECT_EQ(popup->GetImageHolder()->getPosition(), pf::Float2(200, 115));
    EXPECT_EQ(popup->GetImageHolder()->getContentSize(), pf::Extent2(80, 110));
    // 55 / 110 gives 0.5. The scale goes on the holder, whose content size stays that of the
    // image.
    EXPECT_FLOAT_EQ(popup->GetImageHolder()->getScale(), 0.5f);
    EXPECT_EQ(image->getParent(), popup->GetImageHolder());
    EXPECT_EQ(image->getAnchorPoint(), pf::Float2(0, 0));
}

// One opening of an alert and the layout expected from it. The text is held by pointer to one of
// the constants above, which outlive the tests; name also becomes part of the test's name.
struct LayoutCase
{
    const char* name;
    const std::string* text;
    bool withImage;
    bool imageShown;
    float imageY; // centre of the holder when shown
    bool firstLabel;
};

const LayoutCase kLayoutCases[] = {
    {"one_line_with_image", &kOneLine, true, true, 175.0f - 22.5f, true},
    {"two_lines_with_image", &kTwoLines, true, true, 145.0f, true},
    {"four_lines_with_image", &kFourLines, true, false, 0.0f, false},
    {"one_line_without_image", &kOneLine, false, false, 0.0f, false},
};

class AlertLayoutTest : public AlertPopupUITest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(AlertLayoutTest, DecidedByTheLabelHeight)
{
    const LayoutCase& c = GetParam();
    AlertPopupUI::Alert_param param{*c.text, c.withImage ? Image(30, 30) : nullptr, nullptr};
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, param);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetKind(), AlertPopupUI::KIND_ALERT);
    EXPECT_EQ(popup->GetImageHolder()->isVisible(), c.imageShown);
    EXPECT_EQ(popup->GetMessageLabel()->isVisible(), c.firstLabel);
    // Just one of the two labels is visible, but the second is given the text in all four rows,
    // shown or not.
    EXPECT_EQ(popup->GetSecondMessageLabel()->isVisible(), !c.firstLabel);
    EXPECT_EQ(popup->GetSecondMessageLabel()->getString(), *c.text);
    // In rows without a visible image imageY is only filler and is not compared.
    if (c.imageShown)
    {
        EXPECT_FLOAT_EQ(popup->GetImageHolder()->getPositionX(), 200.0f);
        EXPECT_FLOAT_EQ(popup->GetImageHolder()->getPositionY(), c.imageY);
    }
    EXPECT_TRUE(popup->GetAlertOKButton()->isVisible());
    EXPECT_FALSE(popup->GetOKButton()->isVisible());
    EXPECT_FALSE(popup->GetCancelButton()->isVisible());
    EXPECT_FALSE(popup->GetPriceLine()->isVisible());
}

// The row's name becomes the suffix of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AlertPopupUI, AlertLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(AlertPopupUITest, AlertButtonRunsItsCallbackAndCloses)
{
    AlertPopupUI* popup =
        AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Done", nullptr, Record("alert")});
    rig.Click(popup->GetAlertOKButton());
    // Equal to the bare name, so the callback ran once and with the popup as its sender.
    EXPECT_EQ(calls, (std::vector<std::string>{"alert"}));
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_FALSE(popup->isOpened());
    EXPECT_FALSE(screen->isPopupOpened());

    // Without a callback the button still closes the popup.
    AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Done", nullptr, nullptr});
    rig.Click(popup->GetAlertOKButton());
    EXPECT_FALSE(popup->isOpened());
}

TEST_F(AlertPopupUITest, ConfirmButtonsAndTheBackKey)
{
    // The same parameters serve three openings, so the callbacks have to work again after each
    // closing.
    AlertPopupUI::Confirm_param param{"Sure?", nullptr, Record("ok"), Record("cancel")};
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, param);
    EXPECT_EQ(popup->GetKind(), AlertPopupUI::KIND_CONFIRM);
    EXPECT_TRUE(popup->GetOKButton()->isVisible());
    EXPECT_TRUE(popup->GetCancelButton()->isVisible());
    EXPECT_FALSE(popup->GetAlertOKButton()->isVisible());
    rig.Click(popup->GetOKButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok"}));
    EXPECT_FALSE(popup->isOpened());

    calls.clear();
    AlertPopupUI::openUI(screen, param);
    rig.Click(popup->GetCancelButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(popup->isOpened());

    // The back key runs Cancel, never OK, plays nothing and closes.
    calls.clear();
    AlertPopupUI::openUI(screen, param);
    // Taken after the opening, so only a sound of the back key itself would change the count.
    const int sounds = ButtonSounds();
    popup->onBackKeyRelease(screen);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(ButtonSounds(), sounds);
    EXPECT_FALSE(popup->isOpened());

    // On an alert the back key runs the alert callback.
    calls.clear();
    AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Done", nullptr, Record("alert")});
    popup->onBackKeyRelease(screen);
    EXPECT_EQ(calls, (std::vector<std::string>{"alert"}));
    EXPECT_FALSE(popup->isOpened());
}

TEST_F(AlertPopupUITest, BackKeyOfTheScreenReachesThePopupAboveTheNotices)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    // The notice lies at 50000, well above the 20200 seen for a popup in the toast test, so giving
    // the key to the topmost layer would send it to the notice.
    notify->beginNotify(50000, 3.0f, "above everything", pf::Rgba8(255, 255, 255, 255));
    AlertPopupUI* popup = AlertPopupUI::openUI(
        screen, AlertPopupUI::Confirm_param{"Sure?", nullptr, Record("ok"), Record("cancel")});
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(popup->isOpened());
    EXPECT_TRUE(notify->isOpened());
    EXPECT_FALSE(screen->isPopupOpened());
    // With the popup gone there is nothing left for the key to close; the notice does not react to
    // it.
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_TRUE(notify->isOpened());
}

TEST_F(AlertPopupUITest, PriceLineBelowTheImage)
{
    struct
    {
        // Currencies 1 and 2 have pictures of their own. 0 and 7 expect the same one, so 7 gets
        // the picture of 0 and not an empty icon.
        int currency;
        pf::Rect2 rect;
    } cases[] = {{1, {130, 680, 130, 130}},
                 {2, {520, 680, 130, 130}},
                 {0, {260, 680, 130, 130}},
                 {7, {260, 680, 130, 130}}};
    for (const auto& c : cases)
    {
        AlertPopupUI::Confirm_param param{kOneLine, Image(40, 40), nullptr, nullptr};
        // The popup of the row before is still open here, so the icon has to change in place from
        // 1 to 2 and then to 0.
        AlertPopupUI* popup =
            AlertPopupUI::openUI(screen, param, AlertPopupUI::PurchaseInfo{c.currency, 1250});
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetKind(), AlertPopupUI::KIND_CONFIRM_PRICE);
        EXPECT_EQ(popup->GetCurrencyIcon()->getTextureRect(), c.rect) << c.currency;
        EXPECT_FLOAT_EQ(popup->GetCurrencyIcon()->getScale(), 0.25f);
        EXPECT_EQ(popup->GetAmountLabel()->getString(), "1250");
        EXPECT_TRUE(popup->GetPriceLine()->isVisible());
        EXPECT_TRUE(popup->GetOKButton()->isVisible());
        // Its middle-top 20 below the holder's middle-bottom.
        const pf::Rect2 line = popup->GetPriceLine()->getBoundingBox();
        const pf::Rect2 holder = popup->GetImageHolder()->getBoundingBox();
        EXPECT_FLOAT_EQ(line.maxY(), holder.minY() - 20.0f);
        EXPECT_FLOAT_EQ(line.midX(), holder.midX());
    }
}

TEST_F(AlertPopupUITest, ReopeningReusesThePopupAndDropsTheOldCallbacks)
{
    AlertPopupUI* confirm = AlertPopupUI::openUI(
        screen, AlertPopupUI::Confirm_param{"Sure?", nullptr, Record("ok"), Record("cancel")});
    // Opened over the confirm popup without closing it first. The screen's list must still hold
    // one entry.
    AlertPopupUI* alert = AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Note", nullptr, nullptr});
    EXPECT_EQ(confirm, alert);
    EXPECT_EQ(screen->GetPopupList().size(), 1u);
    // The alert has no callback. Had the cancel callback of the first opening survived, the back
    // key would run it and calls would not be empty.
    alert->onBackKeyRelease(screen);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AlertPopupUITest, ConfirmPopupWithoutCallbacksStillClosesAndSounds)
{
    AlertPopupUI* popup = AlertPopupUI::OpenComfirmPopup(screen, "Leave?", nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    // Opening through this function plays the button sound, while openUI is silent: the alert test
    // above counts 1 only after its click.
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_TRUE(popup->GetOKButton()->isVisible());
    EXPECT_FALSE(popup->GetAlertOKButton()->isVisible());
    EXPECT_TRUE(popup->GetCenterIcon()->isVisible());
    rig.Click(popup->GetOKButton());
    EXPECT_FALSE(popup->isOpened());
    // The handler's sound, then the stand-in callback's.
    EXPECT_EQ(ButtonSounds(), 3);

    AlertPopupUI::OpenComfirmPopup(screen, "Leave?", nullptr, Record("cancel"));
    rig.Click(popup->GetCancelButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"}));
    EXPECT_FALSE(popup->isOpened());

    // Muted effects play nothing.
    Common::GetMyClientData()->bEffectOff = true;
    // Read after muting; neither the opening nor the click may add to it.
    const int before = ButtonSounds();
    AlertPopupUI::OpenComfirmPopup(screen, "Leave?", nullptr, nullptr);
    rig.Click(popup->GetOKButton());
    EXPECT_EQ(ButtonSounds(), before);
}

TEST_F(AlertPopupUITest, FollowUpMessageOpenedByACallbackStaysOpen)
{
    // Filled in by the callback during the click and captured by reference, so it has to be
    // declared before the parameters and outlive the click.
    AlertPopupUI* popup = nullptr;
    AlertPopupUI::Confirm_param param{"Buy?", nullptr,
                                      [this, &popup](pf::RefCounted*)
                                      {
                                          calls.push_back("ok");
                                          // This reopens the very instance whose OK button is
                                          // being handled. A handler that closed the popup after
                                          // the callback regardless would take the follow-up
                                          // message away with it.
                                          popup = AlertPopupUI::OpenAlertPopup(screen, "Bought",
                                                                               Record("alert"), 0);
                                      },
                                      nullptr};
    AlertPopupUI* confirm = AlertPopupUI::openUI(screen, param);
    rig.Click(confirm->GetOKButton());
    ASSERT_EQ(popup, confirm);
    EXPECT_TRUE(popup->isOpened());
    EXPECT_TRUE(OnStack(popup));
    EXPECT_EQ(popup->GetSecondMessageLabel()->getString(), "Bought");
    rig.Click(popup->GetAlertOKButton());
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "alert"}));
    EXPECT_FALSE(popup->isOpened());
}

TEST_F(AlertPopupUITest, AlertPopupCentreIcons)
{
    AlertPopupUI* popup = AlertPopupUI::OpenAlertPopup(screen, kOneLine, nullptr, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetAlertOKButton()->isVisible());
    EXPECT_FALSE(popup->GetOKButton()->isVisible());
    EXPECT_TRUE(popup->GetMessageLabel()->isVisible());
    EXPECT_FALSE(popup->GetSecondMessageLabel()->isVisible());
    EXPECT_TRUE(popup->GetCenterIcon()->isVisible());
    EXPECT_EQ(popup->GetCenterIcon()->getTextureRect(), pf::Rect2(190, 0, 40, 70));
    // The badge is a child of the centre icon, so it can be seen only while that icon is visible.
    EXPECT_TRUE(popup->GetBadge()->isVisible());
    // Below the text: 200 - 22.5 - half the icon, at most 144.
    EXPECT_FLOAT_EQ(popup->GetCenterIcon()->getPositionY(), std::min(200.0f - 22.5f - 27.5f, 144.0f));

    // Each kind shows at most one of the four icons, with the badge on the centre icon for kind 3
    // alone. Kinds 4 and 5 share the large icon, and 9 leaves all five hidden.
    struct
    {
        int kind;
        bool centre, grade, second, badge, large;
    } cases[] = {{0, true, false, false, false, false}, {1, false, true, false, false, false},
                 {2, true, false, true, false, false},  {3, true, false, false, true, false},
                 {4, false, false, false, false, true}, {5, false, false, false, false, true},
                 {9, false, false, false, false, false}};
    for (const auto& c : cases)
    {
        // Called repeatedly on one open popup, so a kind must also hide what the kind before it
        // showed.
        popup->SetCenterIcon(c.kind);
        EXPECT_EQ(popup->GetCenterIcon()->isVisible(), c.centre) << c.kind;
        EXPECT_EQ(popup->GetGradeIcon()->isVisible(), c.grade) << c.kind;
        EXPECT_EQ(popup->GetSecondIcon()->isVisible(), c.second) << c.kind;
        EXPECT_EQ(popup->GetBadge()->isVisible(), c.badge) << c.kind;
        EXPECT_EQ(popup->GetLargeIcon()->isVisible(), c.large) << c.kind;
    }
    popup->SetCenterIcon(5);
    // Kind 5 changes the file as well as the rectangle: the large icon is built on ui6_a8.pvr.ccz.
    EXPECT_EQ(popup->GetLargeIcon()->getTextureRect(), pf::Rect2(360, 220, 60, 60));
    EXPECT_EQ(popup->GetLargeIcon()->getTexture()->getPath(), "ui4_a8.pvr.ccz");

    // A tall text hides the centre icon; the alert keeps the kind of its last opening.
    AlertPopupUI::OpenAlertPopup(screen, kFourLines, nullptr, 7);
    EXPECT_FALSE(popup->GetCenterIcon()->isVisible());
    EXPECT_EQ(popup->GetKind(), AlertPopupUI::KIND_TOAST);
    EXPECT_EQ(AlertPopupUI::OpenAlertPopup(nullptr, "x", nullptr, 0), nullptr);
}

TEST_F(AlertPopupUITest, HighlightAndBlinks)
{
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Hi", nullptr, nullptr});
    // Holder hidden (no image): nothing happens.
    popup->SetHighlight(0);
    EXPECT_FALSE(popup->GetHighlightFrame()->isVisible());

    // An image makes the holder visible, which the highlight needs; its place is taken from the
    // holder too.
    AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Hi", Image(20, 20), nullptr});
    popup->SetHighlight(3);
    EXPECT_TRUE(popup->GetHighlightFrame()->isVisible());
    EXPECT_EQ(popup->GetHighlightFrame()->getTextureRect(), pf::Rect2(50, 575, 100, 40));
    const pf::Rect2 holder = popup->GetImageHolder()->getBoundingBox();
    // The frame's middle sits at the holder's lower right corner, moved 10 right and 10 up.
    EXPECT_FLOAT_EQ(popup->GetHighlightFrame()->getBoundingBox().midX(), holder.maxX() + 10.0f);
    EXPECT_FLOAT_EQ(popup->GetHighlightFrame()->getBoundingBox().midY(), holder.minY() + 10.0f);
    EXPECT_EQ(popup->GetHighlightFrame()->getRunningActionCount(), 1u);
    // The action has ended by 2.1 s and must leave the frame visible; a blink that stopped in its
    // dark half would not.
    rig.AdvanceTime(2.1f, 0.05f);
    EXPECT_TRUE(popup->GetHighlightFrame()->isVisible());
    EXPECT_EQ(popup->GetHighlightFrame()->getRunningActionCount(), 0u);

    popup->SetHighlight(8);
    EXPECT_FALSE(popup->GetHighlightFrame()->isVisible());

    // A second argument of 1 starts one action on the picture; with 0 the rectangle is still
    // applied.
    popup->SetAnimation(pf::Rect2(1, 2, 3, 4), 1);
    EXPECT_TRUE(popup->GetAnimationImage()->isVisible());
    EXPECT_EQ(popup->GetAnimationImage()->getRunningActionCount(), 1u);
    popup->SetAnimation(pf::Rect2(1, 2, 3, 4), 0);
    EXPECT_EQ(popup->GetAnimationImage()->getTextureRect(), pf::Rect2(1, 2, 3, 4));

    popup->ShowIconBlink();
    EXPECT_EQ(popup->GetImageHolder()->getRunningActionCount(), 1u);
    // The blink runs on the holder itself, so it has to end visible or the image would be lost
    // from the message.
    rig.AdvanceTime(4.0f, 0.05f);
    EXPECT_TRUE(popup->GetImageHolder()->isVisible());
}

TEST_F(AlertPopupUITest, AlignmentOfBothLabels)
{
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Hi", nullptr, nullptr});
    // 2 means right for both labels; the vertical alignment of the second stays at the top.
    popup->SetHAlignment(2);
    EXPECT_EQ(popup->GetMessageLabel()->getHorizontalAlignment(), pf::TextHAlignment::Right);
    EXPECT_EQ(popup->GetSecondMessageLabel()->getHorizontalAlignment(), pf::TextHAlignment::Right);
    EXPECT_EQ(popup->GetSecondMessageLabel()->getVerticalAlignment(), pf::TextVAlignment::Top);
    // The alignment is not kept with the instance: a new opening starts from the left again.
    AlertPopupUI::openUI(screen, AlertPopupUI::Alert_param{"Hi", nullptr, nullptr});
    EXPECT_EQ(popup->GetMessageLabel()->getHorizontalAlignment(), pf::TextHAlignment::Left);
}

TEST_F(AlertPopupUITest, NoSceneNoPopup)
{
    EXPECT_EQ(AlertPopupUI::openUI(nullptr, AlertPopupUI::Toast_param{}), nullptr);
    EXPECT_EQ(AlertPopupUI::OpenComfirmPopup(nullptr, "x", nullptr, nullptr), nullptr);
    // Looks under the popup's own tag, so a popup attached to this screen in spite of the null
    // argument would be found.
    EXPECT_EQ(screen->getChildByTag(AlertPopupUI::kRegistTag), nullptr);
}

// The built layout: panel, labels, icons and buttons with their pictures, sizes, anchors and places
// in the panel's space. Each button's icon is the child centred on it.
TEST_F(AlertPopupUITest, BuiltLayoutGeometry)
{
    AlertPopupUI::Confirm_param param;
    param.text = kOneLine;
    AlertPopupUI* popup = AlertPopupUI::openUI(screen, param, 0, 20200, nullptr);
    ASSERT_NE(popup, nullptr);

    pf::NineSliceImage* panel = popup->GetPanel();
    EXPECT_EQ(panel->getFile(), "ui_a8.pvr.ccz");
    EXPECT_EQ(panel->getTextureRect(), pf::Rect2(32, 140, 32, 32));
    EXPECT_EQ(panel->getContentSize(), pf::Extent2(400, 280));
    EXPECT_EQ(panel->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    const pf::Stage& stage = pf::Stage::Get();
    // The visible area need not start at 0, 0, so its origin is added to half its size.
    EXPECT_EQ(panel->getPosition(),
              stage.getVisibleOrigin() +
                  pf::Float2(stage.getVisibleSize().width * 0.5f, stage.getVisibleSize().height * 0.5f));
    EXPECT_EQ(panel->getTag(), 1);

    // Both labels hang from their top left corner. 350 is the panel's 400 less 25 on each side,
    // and 255 is 25 below the top at 280. A height of 0 lets the first label grow with its text,
    // so its height can decide the layout. The second has a fixed 200, from 265 down to 65, just
    // above the buttons' top edge at 64.
    const struct
    {
        const char* name;
        pf::Label* label;
        float size;
        pf::Float2 place;
        pf::Extent2 dimensions;
    } labels[] = {{"message", popup->GetMessageLabel(), 18, {25, 255}, {350, 0}},
                  {"second message", popup->GetSecondMessageLabel(), 20, {25, 265}, {350, 200}}};
    for (const auto& l : labels)
    {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.label->getSystemFontName(), "Arial");
        EXPECT_FLOAT_EQ(l.label->getFontSize(), l.size);
        EXPECT_EQ(l.label->getAnchorPoint(), pf::Float2(0, 1));
        EXPECT_EQ(l.label->getPosition(), l.place);
        EXPECT_EQ(l.label->getDimensions(), l.dimensions);
        EXPECT_EQ(l.label->getTextColor(), pf::Rgba8(47, 22, 22, 255));
        EXPECT_FLOAT_EQ(l.label->getLineSpacing(), 3);
        EXPECT_FLOAT_EQ(l.label->getAdditionalKerning(), 2);
    }

    const float iconY = popup->GetCenterIcon()->getPositionY(); // moved below the text on opening
    // Places are in the space of the parent named last, so those of the badge and the animation
    // count from the centre icon's corner: 54 x 0.5 + 7 = 34 for the badge. In the panel, 280 x
    // 0.61 is 170.8.
    const struct
    {
        const char* name;
        pf::ImageNode* image;
        const char* file;
        pf::Rect2 rect;
        pf::Float2 place;
        float scale;
        pf::SceneNode* parent;
    } images[] = {
        {"centre icon", popup->GetCenterIcon(), "ui_a8.pvr.ccz", {740, 345, 54, 55}, {200, iconY}, 1, panel},
        {"animation",
         popup->GetAnimationImage(),
         "ui_a8.pvr.ccz",
         {490, 60, 45, 30},
         {45, 15},
         1,
         popup->GetCenterIcon()},
        {"second icon",
         popup->GetSecondIcon(),
         "ui6_a8.pvr.ccz",
         {130, 680, 130, 130},
         {203, 280 * 0.61f},
         0.2f,
         panel},
        {"badge",
         popup->GetBadge(),
         "ui_a8.pvr.ccz",
         {490, 90, 35, 35},
         {54 * 0.5f + 7, 10},
         0.8f,
         popup->GetCenterIcon()},
        {"large icon", popup->GetLargeIcon(), "ui6_a8.pvr.ccz", {0, 810, 130, 130}, {200, 168}, 1, panel},
        {"grade icon",
         popup->GetGradeIcon(),
         "basic1_a4.pvr.ccz",
         UtilGUI::GetNormalGradeRect(16),
         {200, 168},
         1,
         panel},
    };
    for (const auto& i : images)
    {
        SCOPED_TRACE(i.name);
        ASSERT_NE(i.image->getTexture(), nullptr);
        EXPECT_EQ(i.image->getTexture()->getPath(), i.file);
        EXPECT_EQ(i.image->getTextureRect(), i.rect);
        EXPECT_FLOAT_EQ(i.image->getPositionX(), i.place.x);
        EXPECT_FLOAT_EQ(i.image->getPositionY(), i.place.y);
        EXPECT_FLOAT_EQ(i.image->getScaleX(), i.scale);
        EXPECT_EQ(i.image->getParent(), i.parent);
    }
    EXPECT_EQ(popup->GetImageHolder()->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    EXPECT_EQ(popup->GetPriceLine()->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    EXPECT_EQ(popup->GetPriceLine()->getPosition(), pf::Float2(200, 112));

    // OK covers 78 to 190 and Cancel 210 to 322, a gap of 20 around the panel's middle at 200; the
    // lone alert button covers 144 to 256, centred on it.
    const struct
    {
        const char* name;
        pf::Button* button;
        pf::Rect2 icon;
        float left, right; // of its bounding box, -1 for not fixed
    } buttons[] = {{"OK", popup->GetOKButton(), {424, 208, 30, 30}, 190 - 112, 190},
                   {"Cancel", popup->GetCancelButton(), {454, 208, 28, 30}, 210, 210 + 112},
                   {"alert OK", popup->GetAlertOKButton(), {424, 208, 30, 30}, 200 - 56, 200 + 56}};
    for (const auto& b : buttons)
    {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(b.button->getNormalFile(), "button_w_a8.pvr.ccz");
        EXPECT_EQ(b.button->getPressedFile(), "button_bg_w_a8.pvr.ccz");
        EXPECT_EQ(b.button->getDisabledFile(), "button_bg_w_a8.pvr.ccz");
        EXPECT_TRUE(b.button->isScale9Enabled());
        EXPECT_EQ(b.button->getContentSize(), pf::Extent2(112, 44));
        const pf::Rect2 box = b.button->getBoundingBox();
        EXPECT_FLOAT_EQ(box.minX(), b.left);
        EXPECT_FLOAT_EQ(box.maxX(), b.right);
        EXPECT_FLOAT_EQ(box.minY(), 20);
        pf::ImageNode* icon = nullptr;
        // Keeps the last picture node among the children; children of another type are passed
        // over.
        for (pf::SceneNode* child : b.button->getChildren())
            if (auto* image = dynamic_cast<pf::ImageNode*>(child))
                icon = image;
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTextureRect(), b.icon);
        // Half of the button's 112 by 44, which is its middle.
        EXPECT_EQ(icon->getPosition(), pf::Float2(56, 22));
        EXPECT_EQ(icon->getAnchorPoint(), pf::Float2(0.5f, 0.5f));
    }
}

} // namespace
