// The two-page help of the mail box: its numbers, what each page lifts, shows and switches off
// while open, the arrow between the pages, and that closing gives back what the page found.
#include "events/MailBoxFixture.h"

#include "UI/Help/MailBoxHelpPopupUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

using Row = PlayWithUserLayout;

// The pages are looked up as children of the town, not of the mail box, while their numbers and
// the widgets they lift belong to the box. Each test therefore fills the friend list and opens the
// box first, because opening is what builds the two filled pages.
class MailBoxHelpTest : public MailBoxFixture
{
public:
    // Looked up anew on every call, so a test that removes a page and has another made gets the
    // new one. Null comes back both when no child has the tag and when the child is of another
    // type.
    MailBoxHelpPopupUIFrontPage* Front()
    {
        return dynamic_cast<MailBoxHelpPopupUIFrontPage*>(
            town->getChildByTag(MailBoxHelpPopupUIFrontPage::kRegistTag));
    }
    // Same lookup as Front(), under the back page's own tag, so both pages can hang on the town at
    // once.
    MailBoxHelpPopupUIBackPage* Back()
    {
        return dynamic_cast<MailBoxHelpPopupUIBackPage*>(
            town->getChildByTag(MailBoxHelpPopupUIBackPage::kRegistTag));
    }
    // The number of each marker a page hung on the mail box's widgets, by widget name.
    std::map<std::string, std::string> Numbers(const HelpPopupBaseUI& page)
    {
        // A marker belongs to a widget when it is that widget's direct child, and its number is
        // read from the marker's child with tag 0. A widget without a marker gets no entry, so
        // comparing whole maps also shows that neither page numbers the other's widgets.
        std::map<std::string, std::string> out;
        for (const char* name : {"FriendBase", "FriendAddButton", "FriendDelButton", "FriendExpandButton",
                                 "MessageBase", "TopBar", "MessageSendButton"})
            for (const auto& marker : page.GetNumSprites())
                if (marker->getParent() == W_(name))
                    out[name] = static_cast<pf::Label*>(marker->getChildByTag(0))->getString();
        return out;
    }
    // The Ended event goes straight to the widget with no position and no hit test, so the tap
    // works wherever the arrow lies. On null the assertion leaves this helper but not the calling
    // test.
    static void Tap(pf::Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
};

TEST_F(MailBoxHelpTest, TheFrontPageNumbersOneToFourAndTheBackPageFiveToSeven)
{
    // One friend is enough for the box to have a row. The pages are not opened here, as their
    // markers are hung when the box is built.
    FriendList({{11, true, "Ann"}});
    Open();
    ASSERT_NE(Front(), nullptr);
    ASSERT_NE(Back(), nullptr);
    EXPECT_EQ(Numbers(*Front()), (std::map<std::string, std::string>{{"FriendBase", "1"},
                                                                     {"FriendAddButton", "2"},
                                                                     {"FriendDelButton", "3"},
                                                                     {"FriendExpandButton", "4"}}));
    EXPECT_EQ(Numbers(*Back()), (std::map<std::string, std::string>{
                                    {"MessageBase", "5"}, {"TopBar", "6"}, {"MessageSendButton", "7"}}));
    // Markers without a parent, or whose parent's tag is kTagLabelEntry or higher, are passed
    // over, so the check covers just the ones hung on lower-tagged widgets.
    for (HelpPopupBaseUI* page :
         {static_cast<HelpPopupBaseUI*>(Front()), static_cast<HelpPopupBaseUI*>(Back())})
        for (const auto& marker : page->GetNumSprites())
            if (marker->getParent() != nullptr &&
                marker->getParent()->getTag() < HelpPopupBaseUI::kTagLabelEntry)
            {
                EXPECT_FALSE(marker->isVisible()) << "hidden until the page opens";
            }
    ASSERT_NE(Front()->GetArrow(), nullptr);
    ASSERT_NE(Back()->GetArrow(), nullptr);
    // Equal positions let the player flip back and forth by tapping the same spot.
    EXPECT_EQ(Front()->GetArrow()->getPosition(), Back()->GetArrow()->getPosition());
}

TEST_F(MailBoxHelpTest, TheFrontPageShowsHiddenButtonsAndHidesTheSelectionWhileOpen)
{
    FriendList({{11, true, "Ann"}});
    Open();
    Select(Friends(), 11);
    Row* row = FriendProcess::GetLayoutFromList(Friends(), 11);
    ASSERT_NE(row, nullptr);
    // Both buttons are hidden beforehand, otherwise their being visible later would not show that
    // the page turned them on, nor their being hidden after closing that it put them back.
    W_("FriendDelButton")->setVisible(false);
    W_("FriendExpandButton")->setVisible(false);
    // Taken before the page opens, because opening moves FriendBase under the page and closing
    // must return it to exactly this parent.
    pf::SceneNode* baseParent = W_("FriendBase")->getParent();
    // Compared with its own earlier value after closing, since the button's lock depends on the
    // selected row and the mail service and not on the help.
    const bool sendTouch = W_<pf::Button>("MessageSendButton")->isTouchEnabled();

    Box()->OnHelpButton();
    MailBoxHelpPopupUIFrontPage* front = Front();
    ASSERT_TRUE(front->isOpenedFlag());
    EXPECT_EQ(front->getLocalZOrder(), 10610);
    EXPECT_TRUE(W_("FriendDelButton")->isVisible());
    EXPECT_TRUE(W_("FriendExpandButton")->isVisible());
    EXPECT_EQ(W_("FriendBase")->getParent(), front);
    EXPECT_EQ(W_("FriendAddButton")->getParent(), front);
    EXPECT_EQ(W_("FriendDelButton")->getParent(), front);
    // The button stays under its old parent, so it has to be made deaf to touches separately,
    // which the next check looks at.
    EXPECT_NE(W_("FriendExpandButton")->getParent(), front) << "numbered, not lifted";
    EXPECT_FALSE(W_<pf::Button>("FriendExpandButton")->isTouchEnabled());
    EXPECT_FALSE(Friends()->isTouchEnabled());
    EXPECT_FALSE(Messages()->isTouchEnabled());
    EXPECT_FALSE(W_<pf::Button>("MessageSendButton")->isTouchEnabled());
    // The row itself stays selected in the box. Its mark is merely hidden, and comes back when the
    // page closes.
    EXPECT_FALSE(row->GetSelectMark()->isVisible());

    // Closing must undo every change checked above: parents, visibility, touch and the selection
    // mark.
    front->backButtonCallback();
    EXPECT_FALSE(front->isOpenedFlag());
    EXPECT_FALSE(W_("FriendDelButton")->isVisible());
    EXPECT_FALSE(W_("FriendExpandButton")->isVisible());
    EXPECT_EQ(W_("FriendBase")->getParent(), baseParent);
    EXPECT_TRUE(W_<pf::Button>("FriendExpandButton")->isTouchEnabled());
    EXPECT_TRUE(Friends()->isTouchEnabled());
    EXPECT_EQ(W_<pf::Button>("MessageSendButton")->isTouchEnabled(), sendTouch);
    EXPECT_TRUE(row->GetSelectMark()->isVisible());
}

TEST_F(MailBoxHelpTest, TheArrowSwitchesPagesBothWaysAndTheBackPageLeavesTheSelection)
{
    FriendList({{11, true, "Ann"}});
    Open();
    Select(Friends(), 11);
    Row* row = FriendProcess::GetLayoutFromList(Friends(), 11);
    // The back page shows the bar whatever its state was, so the state to return to is noted
    // before any page opens.
    const bool topShown = W_("TopBar")->isVisible();
    Box()->OnHelpButton();
    // One tap has to close the front page and open the back one. The front page's undoing must
    // come first, or the back page would take the front page's changes for the box's own state.
    Tap(Front()->GetArrow());
    EXPECT_FALSE(Front()->isOpenedFlag());
    ASSERT_TRUE(Back()->isOpenedFlag());
    EXPECT_EQ(Back()->getLocalZOrder(), 10620);
    EXPECT_TRUE(row->GetSelectMark()->isVisible()) << "the back page leaves the selection alone";
    EXPECT_TRUE(W_("TopBar")->isVisible());
    EXPECT_EQ(W_("TopBar")->getParent(), Back());
    EXPECT_EQ(W_("MessageBase")->getParent(), Back());
    EXPECT_EQ(W_("MessageSendButton")->getParent(), Back());
    EXPECT_FALSE(W_<pf::Button>("FriendAddButton")->isTouchEnabled());
    // The markers were created hidden, so being visible now is the work of the opening.
    for (const auto& marker : Back()->GetNumSprites())
        EXPECT_TRUE(marker->isVisible());

    // The way back is the same exchange with the roles turned: the back page hands the bar and its
    // parent back, then the front page locks the box again.
    Tap(Back()->GetArrow());
    EXPECT_FALSE(Back()->isOpenedFlag());
    EXPECT_TRUE(Front()->isOpenedFlag());
    EXPECT_EQ(W_("TopBar")->isVisible(), topShown);
    EXPECT_NE(W_("TopBar")->getParent(), Back());
    EXPECT_FALSE(W_<pf::Button>("FriendAddButton")->isTouchEnabled()) << "lifted by the front page";
    // With no page left open the last lock is lifted, so the add button answers again. This would
    // fail if one of the two switches had recorded the other page's lock as the original state.
    Front()->closeUISelf(town);
    EXPECT_TRUE(W_<pf::Button>("FriendAddButton")->isTouchEnabled());
}

// With the mail service closed the send button is locked; the help's closing leaves it locked.
TEST_F(MailBoxHelpTest, ALockedSendButtonStaysLockedAfterEitherPage)
{
    // Set before the box opens. With the service open, selecting friend 11 would unlock the send
    // button and there would be no lock to keep.
    MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
    FriendList({{11, true, "Ann"}});
    Open();
    Select(Friends(), 11);
    ASSERT_FALSE(W_<pf::Button>("MessageSendButton")->isTouchEnabled());
    // Each page is opened and closed alone, so neither can hide a mistake of the other. The trace
    // names the page in a failure.
    for (HelpPopupBaseUI* page :
         {static_cast<HelpPopupBaseUI*>(Front()), static_cast<HelpPopupBaseUI*>(Back())})
    {
        SCOPED_TRACE(page->getUIClassName());
        page->openUISelf(town, 0, page->getRegistZOrder());
        EXPECT_FALSE(W_<pf::Button>("MessageSendButton")->isTouchEnabled());
        // Closing has to restore the recorded state. Simply switching touch back on would unlock
        // the button here.
        page->closeUISelf(town);
        EXPECT_FALSE(W_<pf::Button>("MessageSendButton")->isTouchEnabled());
    }
}

// The help button pressed again while the front page is open, or a page opened again while it is
// open, changes nothing: closing the page gives the mail box back as the first opening found it.
TEST_F(MailBoxHelpTest, OpeningAnOpenPageDoesNothing)
{
    FriendList({{11, true, "Ann"}});
    Open();
    Select(Friends(), 11);
    // The three widgets are hidden so that a second opening could do harm: the page has shown them
    // by then, and recording the state again would make them stay visible after closing.
    W_("FriendDelButton")->setVisible(false);
    W_("FriendExpandButton")->setVisible(false);
    W_("TopBar")->setVisible(false);
    const bool sendShown = W_("MessageSendButton")->isVisible();
    const bool sendTouch = W_<pf::Button>("MessageSendButton")->isTouchEnabled();
    // Shared by both halves of the test. Send's visibility and touch are compared with the values
    // noted above, while the other widgets have fixed expectations that hold for friend 11
    // selected and the three widgets hidden.
    const auto expectAsBefore = [&]
    {
        EXPECT_FALSE(W_("FriendDelButton")->isVisible()) << "a hidden button stays hidden";
        EXPECT_FALSE(W_("FriendExpandButton")->isVisible()) << "a hidden button stays hidden";
        EXPECT_FALSE(W_("TopBar")->isVisible()) << "a hidden bar stays hidden";
        EXPECT_EQ(W_("MessageSendButton")->isVisible(), sendShown);
        EXPECT_TRUE(Friends()->isTouchEnabled());
        EXPECT_TRUE(Messages()->isTouchEnabled());
        EXPECT_TRUE(W_<pf::Button>("FriendAddButton")->isTouchEnabled());
        EXPECT_TRUE(W_<pf::Button>("FriendDelButton")->isTouchEnabled());
        EXPECT_TRUE(W_<pf::Button>("FriendExpandButton")->isTouchEnabled());
        EXPECT_EQ(W_<pf::Button>("MessageSendButton")->isTouchEnabled(), sendTouch);
    };

    Box()->OnHelpButton();
    ASSERT_TRUE(Front()->isOpenedFlag());
    // The second press must neither close the page nor let it record the box anew. FriendBase
    // already hangs on the page now, so a new record would name the page as its old parent.
    Box()->OnHelpButton();
    EXPECT_TRUE(Front()->isOpenedFlag());
    EXPECT_EQ(W_("FriendBase")->getParent(), Front());
    Front()->backButtonCallback();
    EXPECT_FALSE(Front()->isOpenedFlag());
    EXPECT_NE(W_("FriendBase")->getParent(), Front());
    expectAsBefore();

    // The back page alike, opened twice in a row.
    MailBoxHelpPopupUIPage::OpenPage(town, MailBoxHelpPopupUIBackPage::kRegistTag);
    // The second opening goes straight to the page and not through OpenPage, so the page itself
    // has to refuse it.
    Back()->openUISelf(town, 0, Back()->getRegistZOrder());
    ASSERT_TRUE(Back()->isOpenedFlag());
    Back()->closeUISelf(town);
    EXPECT_FALSE(Back()->isOpenedFlag());
    EXPECT_NE(W_("TopBar")->getParent(), Back());
    expectAsBefore();
}

// Pages made on demand (the box never built them) open and close without widgets.
TEST_F(MailBoxHelpTest, EmptyPagesOpenAndCloseCleanly)
{
    FriendList({{11, true, "Ann"}});
    Open();
    // Opening the box built both pages, so they are taken off the town to make the help button
    // find none. Front() and Back() return null until new ones are made.
    town->removeChild(Front(), true);
    town->removeChild(Back(), true);
    Box()->OnHelpButton();
    ASSERT_NE(Front(), nullptr);
    EXPECT_TRUE(Front()->isOpenedFlag());
    // A page made this way has no markers and no arrow, and opening it must leave FriendBase where
    // it is.
    EXPECT_TRUE(Front()->GetNumSprites().empty());
    EXPECT_EQ(Front()->GetArrow(), nullptr);
    EXPECT_NE(W_("FriendBase")->getParent(), Front());
    // There is no arrow to tap, so the switch is called directly. The back page was removed too
    // and is made during this call.
    MailBoxHelpPopupUIPage::SwitchPage(MailBoxHelpPopupUIFrontPage::kRegistTag,
                                       MailBoxHelpPopupUIBackPage::kRegistTag);
    EXPECT_FALSE(Front()->isOpenedFlag());
    ASSERT_NE(Back(), nullptr);
    EXPECT_TRUE(Back()->isOpenedFlag());
    Back()->closeUISelf(town);
    EXPECT_TRUE(Friends()->isTouchEnabled());
}

} // namespace
