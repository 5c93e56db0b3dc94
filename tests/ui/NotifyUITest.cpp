// The notice stack: boxes stacked from the anchor line, their timing, the font fitting and the
// window closing itself when the last box has gone.
#include "ScreenFixture.h"

#include "UI/Foundation/NotifyUI.h"

#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const pf::Rgba8 kWhite(255, 255, 255, 255);

class NotifyUITest : public ScreenFixture
{
protected:
    // Box heights above the anchor line, in message-layer units, once the layer has arrived.
    std::vector<float> OffsetsAboveAnchor(NotifyUI* notify)
    {
        std::vector<float> offsets;
        for (pf::SceneNode* box : notify->GetMessageLayer()->getChildren())
            offsets.push_back(box->getPositionY() + notify->GetMessageLayer()->getPositionY() -
                              notify->GetAnchor().y);
        return offsets;
    }
};

TEST_F(NotifyUITest, NewestAtTheAnchorLineOlderOnesAbove)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->getTag(), 23);
    EXPECT_EQ(notify->getLocalZOrder(), 210);
    EXPECT_TRUE(notify->isBackkeyDisable());
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_FLOAT_EQ(notify->GetAnchor().x, 480.0f);
    EXPECT_FLOAT_EQ(notify->GetAnchor().y, 540.0f * 0.79f);
    EXPECT_FLOAT_EQ(notify->GetMessageLayer()->getScale(), 0.85f);

    for (int i = 0; i < 3; ++i)
    {
        notify->beginNotify(3.0f, "notice " + std::to_string(i), kWhite);
        rig.AdvanceTime(0.1f, 0.05f);
    }
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 174.0f);
    rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(notify->GetMessageLayer()->getPositionY(), 174.0f);
    const std::vector<float> offsets = OffsetsAboveAnchor(notify);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_FLOAT_EQ(offsets[0], 116.0f);
    EXPECT_FLOAT_EQ(offsets[1], 58.0f);
    EXPECT_FLOAT_EQ(offsets[2], 0.0f);
}

TEST_F(NotifyUITest, BoxLivesItsSecondsThenTheWindowClosesAndResets)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    notify->beginNotify(2.0f, "hello", kWhite);
    auto* box = dynamic_cast<pf::NineSliceImage*>(notify->GetMessageLayer()->getChildren().front());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_EQ(box->getContentSize(), pf::Extent2(530, 55));
    EXPECT_EQ(box->getAnchorPoint(), pf::Float2(0.5f, 1.0f));

    rig.AdvanceTime(0.5f, 0.05f);
    EXPECT_EQ(box->getOpacity(), 150); // the box stays translucent
    auto* label = dynamic_cast<pf::Label*>(box->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getString(), "hello");

    rig.AdvanceTime(1.4f, 0.05f); // 1.9 s: fading out
    EXPECT_TRUE(notify->isOpened());
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u);
    rig.AdvanceTime(0.15f, 0.05f); // 2.05 s
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(notify->isOpened());
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 0.0f);
    EXPECT_EQ(notify->GetMessageLayer()->getPosition(), pf::Float2(0, 0));

    // The next notice starts again at the anchor line, on the same window.
    EXPECT_EQ(NotifyUI::openUI(screen), notify);
    notify->beginNotify(2.0f, "again", kWhite);
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 58.0f);
    rig.AdvanceTime(0.25f, 0.05f);
    EXPECT_FLOAT_EQ(OffsetsAboveAnchor(notify).front(), 0.0f);
}

TEST_F(NotifyUITest, OlderBoxesFadingDoNotLowerTheStack)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    notify->beginNotify(1.0f, "short", kWhite);
    rig.AdvanceTime(0.5f, 0.05f);
    notify->beginNotify(3.0f, "long", kWhite);
    rig.AdvanceTime(0.8f, 0.05f); // the first box is gone
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u);
    EXPECT_TRUE(notify->isOpened());
    notify->beginNotify(3.0f, "third", kWhite);
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 174.0f);
}

TEST_F(NotifyUITest, ShortNoticeGetsNoNegativeDelay)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    notify->beginNotify(0.2f, "blink", kWhite);
    rig.AdvanceTime(0.45f, 0.05f);
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u);
    rig.AdvanceTime(0.1f, 0.05f);
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(notify->isOpened());
}

TEST_F(NotifyUITest, TwoLineTextShrinksItsFont)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    // 430 wide at size 28 with kerning 2 holds 27 code points a line.
    pf::SceneNode* one = notify->CreateMsgBox(std::string(27, 'a'), 3.0f, kWhite);
    pf::SceneNode* two = notify->CreateMsgBox(std::string(28, 'a'), 3.0f, kWhite);
    auto* oneLabel = dynamic_cast<pf::Label*>(one->getChildren().front());
    auto* twoLabel = dynamic_cast<pf::Label*>(two->getChildren().front());
    EXPECT_FLOAT_EQ(oneLabel->getFontSize(), 28.0f);
    // Two lines: 2 x 35 + 3 = 73 high.
    EXPECT_FLOAT_EQ(twoLabel->getFontSize(), 28.0f * 55.0f / 73.0f);
    EXPECT_EQ(twoLabel->getDimensions().width, 430.0f);
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 116.0f);
}

// A box that has faded out serves a later notice: it comes back as a new box would stand, at the full
// font size, in the new colour, transparent until it fades in, and goes again on time.
TEST_F(NotifyUITest, AGoneBoxComesBackAsANewOne)
{
    const pf::Rgba8 kRed(255, 0, 0, 255);
    NotifyUI* notify = NotifyUI::openUI(screen);
    notify->beginNotify(1.0f, std::string(28, 'a'), kWhite); // two lines: a smaller font
    pf::SceneNode* first = notify->GetMessageLayer()->getChildren().front();
    EXPECT_LT(dynamic_cast<pf::Label*>(first->getChildren().front())->getFontSize(), 28.0f);
    rig.AdvanceTime(1.2f, 0.05f);
    ASSERT_EQ(notify->GetMessageLayer()->getChildrenCount(), 0u);

    notify = NotifyUI::openUI(screen);
    notify->beginNotify(2.0f, "short", kRed);
    ASSERT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u);
    pf::SceneNode* box = notify->GetMessageLayer()->getChildren().front();
    EXPECT_EQ(box, first) << "the gone box serves again";
    ASSERT_EQ(box->getChildrenCount(), 1u);
    auto* label = dynamic_cast<pf::Label*>(box->getChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "short");
    EXPECT_FLOAT_EQ(label->getFontSize(), 28.0f);
    EXPECT_EQ(label->getTextColor(), kRed);
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_EQ(box->getContentSize(), pf::Extent2(530, 55));
    EXPECT_FLOAT_EQ(notify->GetStackHeight(), 58.0f);
    rig.AdvanceTime(0.5f, 0.05f);
    EXPECT_EQ(box->getOpacity(), 150);
    EXPECT_EQ(label->getOpacity(), 255);
    rig.AdvanceTime(1.6f, 0.05f);
    EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(notify->isOpened());
}

// Round after round on one box: a notice as long as the box's last replays the fades the box keeps, one
// of another length gets its own; each fades in, stays its own time and goes.
TEST_F(NotifyUITest, AKeptBoxFadesOnTimeRoundAfterRound)
{
    pf::SceneNode* first = nullptr;
    for (float seconds : {2.0f, 2.0f, 3.0f, 3.0f, 2.0f})
    {
        NotifyUI* notify = NotifyUI::openUI(screen);
        ASSERT_NE(notify, nullptr);
        notify->beginNotify(seconds, "round", kWhite);
        ASSERT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u);
        pf::SceneNode* box = notify->GetMessageLayer()->getChildren().front();
        if (first == nullptr)
            first = box;
        EXPECT_EQ(box, first) << seconds;
        auto* label = dynamic_cast<pf::Label*>(box->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(box->getOpacity(), 0);
        rig.AdvanceTime(0.5f, 0.05f);
        EXPECT_EQ(box->getOpacity(), 150) << seconds;
        EXPECT_EQ(label->getOpacity(), 255) << seconds;
        rig.AdvanceTime(seconds - 0.6f, 0.05f);
        EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 1u) << "0.1 s before the end of " << seconds;
        EXPECT_LT(label->getOpacity(), 255) << "fading out";
        rig.AdvanceTime(0.15f, 0.05f);
        EXPECT_EQ(notify->GetMessageLayer()->getChildrenCount(), 0u) << seconds;
        EXPECT_FALSE(notify->isOpened());
    }
}

TEST_F(NotifyUITest, ZOrderFormAndCreation)
{
    NotifyUI* notify = NotifyUI::openUI(screen);
    notify->beginNotify(50000, 3.0f, "top", kWhite);
    EXPECT_EQ(notify->getLocalZOrder(), 50000);
    EXPECT_EQ(NotifyUI::openUI(nullptr), nullptr);
    NotifyUI* loose = NotifyUI::create();
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(loose->getTag(), 23);
    notify->DeleteMsgBox(nullptr);
    EXPECT_TRUE(notify->isOpened());
}

} // namespace
