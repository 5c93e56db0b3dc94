// The mail box window as the player opens it from the town menu: the right-hand panel by the row he
// picks, the friend order, the requests on their tab, removing and answering, the wallet and the
// count-up after a reward.
#include "events/MailBoxFixture.h"

#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Help/MailBoxHelpPopupUI.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UIPopupNotify.h"
#include "UtilFunction/UtilGUI.h"

#include <gtest/gtest.h>

namespace
{

// Most tests work the box through Press and Select, which reach a handler even when its button is
// hidden or locked. What the player could really tap is asked separately through these two
// helpers.
class MailBoxWindowTest : public MailBoxFixture
{
public:
    bool Shown(const char* name) { return W_(name)->isVisible(); }
    bool Enabled(const char* name) { return W_<pf::Button>(name)->isTouchEnabled(); }
};

// One table row per kind of selection, each run through a full open, select, check and close, so
// nothing carries over from the row before.
TEST_F(MailBoxWindowTest, TheRightPanelFollowsTheSelectedRow)
{
    struct Case
    {
        const char* name;
        bool serviceOpen;
        int tab;
        // The row to pick, with 0 for none. In this test 11 and 12 are friends, 31 has asked the
        // player and 32 was asked by him.
        std::uint32_t seq;
        // Each button has a cover that is shown exactly when the button is locked, and the notice
        // and the name header take turns. Both sides are listed so that one left behind is
        // noticed.
        bool messages, send, sendPanel, remove, removePanel, notice, header;
        // Request rows: the accept button and its cover.
        bool accept, acceptPanel;
        // Compared only when the header is shown. It names the friend if he is online and falls
        // back to a fixed text if not.
        std::string nick;
    };
    // The closed service differs from the online friend in the send button alone: messages, header
    // and removing stay as they are.
    const Case cases[] = {
        {"no row", true, 1, 0, false, false, true, false, true, true, false, false, true, ""},
        {"system row", true, 1, kSystem, true, false, true, false, true, false, true, false, true, Text(502)},
        {"online friend", true, 1, 11, true, true, false, true, false, false, true, false, true,
         "Mail with Ann"},
        {"offline friend", true, 1, 12, true, true, false, true, false, false, true, false, true, Text(373)},
        {"received request", true, 2, 31, false, false, true, false, true, true, false, true, false, ""},
        {"sent request", true, 2, 32, false, false, true, false, true, true, false, false, true, ""},
        {"service closed", false, 1, 11, true, false, true, true, false, false, true, false, true,
         "Mail with Ann"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The switch is set and the lists are filled before the box opens, as opening reads both.
        MailBoxSystem::SetOpenValue(c.serviceOpen ? MAILBOX::OPEN : MAILBOX::CLOSED);
        FriendList({{11, true, "Ann"}, {12, false}}, {32}, {31});
        Open();
        if (c.tab == 2)
            Press("RequestTabButton");
        // Friends and requests are two separate lists, so the tab decides in which one the number
        // is searched.
        if (c.seq != 0)
            Select(c.tab == 1 ? Friends() : Requests(), c.seq);
        EXPECT_EQ(Box()->GetSelectedSeq(), c.seq);
        EXPECT_EQ(Shown("MessageListView"), c.messages);
        EXPECT_EQ(Enabled("MessageSendButton"), c.send);
        EXPECT_EQ(Shown("MessageSendPanel"), c.sendPanel);
        EXPECT_EQ(Enabled("FriendDelButton"), c.remove);
        EXPECT_EQ(Shown("FriendDelPanel"), c.removePanel);
        EXPECT_EQ(Shown("NoticeLayout"), c.notice);
        EXPECT_EQ(Shown("DisplayNickLayout"), c.header);
        EXPECT_EQ(Enabled("RequestAcceptButton"), c.accept);
        EXPECT_EQ(Shown("ReqAcceptPanel"), c.acceptPanel);
        if (c.header)
        {
            EXPECT_EQ(LabelText("DisplayNickLabel"), c.nick);
        }
        // The system row has its own colours, light text on a dark header, while an online
        // friend's name is black. A row picked later must not inherit them.
        if (c.seq == kSystem)
        {
            EXPECT_EQ(W_("DisplayNick")->getColor(), (pf::Rgb8{85, 67, 67}));
            EXPECT_EQ(W_<pf::Label>("DisplayNickLabel")->getTextColor(), (pf::Rgba8{255, 255, 255, 255}));
        }
        if (c.seq == 11 && c.serviceOpen)
        {
            EXPECT_EQ(W_<pf::Label>("DisplayNickLabel")->getTextColor(), (pf::Rgba8{0, 0, 0, 255}));
        }
        if (c.seq != 0)
        {
            Row* row = FriendProcess::GetLayoutFromList(c.tab == 1 ? Friends() : Requests(), c.seq);
            EXPECT_TRUE(row->GetSelectMark()->isVisible());
        }
        // Closing through the button drops the selection and empties the lists, which gives the
        // next round a fresh start.
        Press("BackButton");
        EXPECT_FALSE(Box()->IsDisplayed());
        EXPECT_EQ(Box()->GetSelectedSeq(), 0u);
        EXPECT_EQ(Friends()->getItemCount(), 0u) << "closing empties the lists";
    }
    // Checked once after all rounds, so it covers the lookups made in each state of the panel.
    EXPECT_TRUE(Asserts().empty()) << "every widget the window looks up is in its layout";
}

// A friend row scrolled out of the list's view takes no tap where it lies hidden; scrolled in, it
// does.
TEST_F(MailBoxWindowTest, AHiddenRowTakesNoTap)
{
    // Thirty friends are far more than the view can hold, so the last row is certain to lie
    // outside it.
    std::vector<Pal> pals;
    for (std::uint32_t seq = 100; seq < 130; ++seq)
        pals.push_back({seq, false});
    FriendList(pals);
    Open();
    pf::ListView* list = Friends();
    ASSERT_GT(list->getItemCount(), 1u);
    const int last = static_cast<int>(list->getItemCount()) - 1;
    auto* row = dynamic_cast<Row*>(list->getItem(last));
    ASSERT_NE(row, nullptr);
    // The centre is turned into world coordinates because touches are given there. Turned back
    // into the list's space, a negative y means below the lower edge.
    const pf::Extent2& size = row->getContentSize();
    const pf::Float2 centre = row->convertToWorldSpace(pf::Float2(size.width * 0.5f, size.height * 0.5f));
    ASSERT_LT(list->convertToNodeSpace(centre).y, 0.0f) << "below the view";
    // A real touch with a position is needed here. The direct events used elsewhere skip the hit
    // test, which is the very thing under test.
    rig.TouchBegin(0, centre);
    rig.TouchEnd(0, centre);
    EXPECT_EQ(Box()->GetSelectedSeq(), 0u);

    // The same row reached by scrolling it into view first. This shows that the earlier touch
    // failed because of the place and not because of the row.
    rig.SelectRow(list, last);
    EXPECT_EQ(Box()->GetSelectedSeq(), row->GetUserseq());
}

TEST_F(MailBoxWindowTest, OpeningAsksForTheListsAndTheClockOnlyWhileTheServiceIsOpen)
{
    Open();
    // Reading MailSent also empties it, so each comparison covers what was sent since the last
    // one. The first message asks for the lists, the second for the clock.
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{{241, 3, 3}, {240, 4}}));
    EXPECT_EQ(Box()->GetOpenTab(), 1);
    // The lobby HUD makes room while the box is open and returns when it closes.
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    Press("BackButton");
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));

    // Opening now sends the list request alone and puts up an alert, but the box still opens with
    // its send button locked.
    MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
    Open();
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{{241, 3, 3}})) << "a closed service is not asked for its clock";
    auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->GetMessageLabel()->getString(), Text(382));
    EXPECT_FALSE(Enabled("MessageSendButton"));
    // Opened again, the locked button still carries one lock.
    Press("BackButton");
    Open();
    // Counts the children to catch a lock added on each opening, which would make five the second
    // time.
    EXPECT_EQ(W_("MessageSendButton")->getChildrenCount(), 4u)
        << "face, cover, one lock and the help's marker";
}

// Opening sorts the stored friend list itself, not just the rows shown, so both are compared.
TEST_F(MailBoxWindowTest, FriendsAreOrderedSystemUnreadOnlineAndOtherwiseAsStored)
{
    // Stored online first by the friend list; the system record and two friends with unread mail.
    FriendList(
        {{11, false}, {12, true, "B"}, {13, false}, {14, true, "D"}, {15, true, "E"}, {kSystem, false}});
    EXPECT_EQ(Users(Friends()), (std::vector<std::uint32_t>{})) << "the box is not built before it opens";
    NewMail({1, 13, kMe});
    NewMail({2, 14, kMe});
    Open();
    std::vector<std::uint32_t> stored;
    for (const FriendInfo& f : Me().vecFriends)
        stored.push_back(f.uUserSeq);
    // The order by group: the system record, then the unread 14 and 13, then 12 and 15 who are
    // online, then 11. Friend 14 stays before 13 because the friend list had put the online ones
    // first.
    EXPECT_EQ(stored, (std::vector<std::uint32_t>{kSystem, 14, 13, 12, 15, 11}));
    // Spacer first, then the box's own system row, then the friends in that order.
    EXPECT_EQ(Users(Friends()), (std::vector<std::uint32_t>{kSystem, kSystem, 14, 13, 12, 15, 11}));
    const pf::SceneNode* dot =
        FriendProcess::GetLayoutFromList(Friends(), 14)->GetBackground()->getChildByTag(UtilGUI::kRedDotTag);
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible()) << "unread mail marked";
    const pf::SceneNode* tabDot = W_("FriendTab")->getChildByTag(UtilGUI::kRedDotTag);
    ASSERT_NE(tabDot, nullptr);
    EXPECT_TRUE(tabDot->isVisible()) << "unread mail lights the friends tab";
    // All six stored records count, the system one included.
    EXPECT_EQ(LabelText("FriendCountLabel"), "6/20");
}

TEST_F(MailBoxWindowTest, ASelectedRowIsRebuiltOnlyWhenTheServerForcesIt)
{
    FriendList({{11, true, "Ann"}});
    NewMail({1, 11, kMe});
    NewMail({2, kMe, 11});
    Open();
    Select(Friends(), 11);
    // One mail from the friend and one to him share a conversation, hence two items.
    ASSERT_EQ(Messages()->getItemCount(), 2u);
    // The item's address serves as its identity: the same pointer later means the list was left
    // alone, another one means it was rebuilt.
    const pf::SceneNode* first = Messages()->getItem(0);
    // Reading the sounds also forgets them, so the next reading holds just the click on the row.
    NewSounds();

    Select(Friends(), 11);
    EXPECT_EQ(Messages()->getItem(0), first) << "the same row again keeps the conversation";
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"check01.ogg"}));

    // The server's friend list with kind 3 asks a shown box to rebuild on the next click.
    W w;
    w.U8(228).U8(5).U32(1).U32(11).U8(1).FixedText("Ann", 37).U8(7).U8(0).U8(0).U8(3);
    Receive(w.Bytes());
    // The message alone rebuilds nothing. The next click on the already selected row does it and
    // uses up the request, so the click after that keeps the new items.
    Select(Friends(), 11);
    ASSERT_EQ(Messages()->getItemCount(), 2u);
    const pf::SceneNode* rebuilt = Messages()->getItem(0);
    EXPECT_NE(rebuilt, first);
    Select(Friends(), 11);
    EXPECT_EQ(Messages()->getItem(0), rebuilt) << "the flag is spent by one rebuild";
}

TEST_F(MailBoxWindowTest, TheOpenTabIsNotRebuiltAndRequestsShowNoConversation)
{
    FriendList({{11, true, "Ann"}}, {}, {31});
    Open();
    // Item 0 is the spacer, so item 1 is the first real row.
    const pf::SceneNode* row = Friends()->getItem(1);
    Press("FriendTabButton");
    EXPECT_EQ(Friends()->getItem(1), row) << "tab 1 again rebuilds nothing";
    EXPECT_EQ(W_("FriendTab")->getColor(), (pf::Rgb8{210, 222, 246}));

    // Changing the tab swaps the lists and hides the friends' add button. The colours change
    // places too: the open tab is the lighter one.
    Press("RequestTabButton");
    EXPECT_NE(Friends()->getItem(1), row);
    EXPECT_TRUE(Shown("RequestListView"));
    EXPECT_FALSE(Shown("FriendListView"));
    EXPECT_FALSE(Shown("FriendAddButton"));
    EXPECT_EQ(W_("RequestTab")->getColor(), (pf::Rgb8{210, 222, 246}));
    EXPECT_EQ(W_("FriendTab")->getColor(), (pf::Rgb8{182, 198, 232}));
    EXPECT_EQ(LabelText("RequestCountLabel"), "1");
    // Picking a request leaves the message list both hidden and empty, as there is no conversation
    // with someone who is not yet a friend.
    Select(Requests(), 31);
    EXPECT_FALSE(Shown("MessageListView"));
    EXPECT_EQ(Messages()->getItemCount(), 0u);
}

TEST_F(MailBoxWindowTest, RemovingAFriendAndAnsweringRequestsSendTheirMessages)
{
    FriendList({{11, true, "Ann"}}, {32}, {31});
    Open();
    // Throws away the requests sent by opening, so the comparisons below start from nothing.
    MailSent();
    // Removing asks first.
    Select(Friends(), 11);
    Press("FriendDelButton");
    // Nothing may be sent while the question is open. The message leaves with the confirming
    // button, and the selection is then given up because the friend is about to go.
    EXPECT_EQ(AlertText(), Text(508));
    EXPECT_TRUE(MailSent().empty());
    Press(UI<UIAlert>(Tag::UIAlert)->Get<pf::Button>("BuyButton"));
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({81}, {11})}));
    EXPECT_EQ(Box()->GetSelectedSeq(), 0u);

    // A received request is answered at once, either way.
    Press("RequestTabButton");
    // The answer byte is 1 for accepting and 2 for rejecting. The row is picked again in each
    // round, since the buttons act on the current selection.
    for (std::uint8_t answer : {1, 2})
    {
        Select(Requests(), 31);
        Press(answer == 1 ? "RequestAcceptButton" : "RequestRejectButton");
        EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({241, 2}, {31}, {answer})}));
    }
    // Rejecting his own request withdraws it after the confirmation.
    Select(Requests(), 32);
    Press("RequestRejectButton");
    EXPECT_TRUE(MailSent().empty());
    EXPECT_EQ(AlertText(), Text(508));
    Press(UI<UIAlert>(Tag::UIAlert)->Get<pf::Button>("BuyButton"));
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({241, 4}, {32})}));
    // Accepting his own request is passed to the server as it stands.
    Select(Requests(), 32);
    Press("RequestAcceptButton");
    EXPECT_EQ(MailSent(), (std::vector<Bytes>{Le({241, 2}, {32}, {1})}));
}

TEST_F(MailBoxWindowTest, TheExpandButtonHidesAtFiftySlots)
{
    W w;
    // Tells the client that the player has 50 friend slots. It comes before the box opens, so the
    // button is hidden from the start.
    w.U8(228).U8(8).U8(50);
    Receive(w.Bytes());
    Open();
    EXPECT_FALSE(Shown("FriendExpandButton"));
    // Pressed although hidden: the handler has to refuse by itself and leave the expansion popup
    // closed.
    Press("FriendExpandButton");
    EXPECT_FALSE(Box()->GetExpansionPopup()->IsDisplayed());
}

TEST_F(MailBoxWindowTest, TheFareFloatsOverTheGoldOnlyWhenTheBalanceFell)
{
    Wallet(1, 1000);
    FriendList({{11, true, "Ann"}});
    Open();
    EXPECT_EQ(LabelText("GoldLabel"), "1000");
    // The floating fare is added as a child of the box, so the count before it shows both its
    // coming and its going.
    const std::size_t children = Box()->getChildrenCount();
    NewSounds();
    // The server echoes the sent mail with the fare taken.
    const auto echo = [&](std::uint32_t spent, std::uint32_t no)
    {
        W m;
        m.U8(227).U8(2).U8(0).U32(1000).U32(spent).I64(kNow).U32(no).U32(kMe).U32(11).FixedText("yo", 512);
        LocalDate(m, kNow);
        m.U8(0).U8(0).U32(0).U8(0).U8(1);
        Receive(m.Bytes());
    };
    // The balance falls from 1000 to 900, which gives the label "- 100" and the sound of a
    // purchase.
    echo(100, 7);
    EXPECT_EQ(Box()->getChildrenCount(), children + 1);
    EXPECT_TRUE(ShowsText(Box(), "- 100"));
    EXPECT_EQ(LabelText("GoldLabel"), "900");
    EXPECT_EQ(NewSounds(), (std::vector<std::string>{"cash_buy.ogg"}));
    rig.AdvanceTime(1.2f);
    EXPECT_EQ(Box()->getChildrenCount(), children) << "the floating fare removes itself";

    // A new mail, but the balance is 900 as before. The label follows the difference between old
    // and new balance, not the arrival of a sent mail.
    echo(100, 8);
    EXPECT_EQ(Box()->getChildrenCount(), children) << "no change, no label";
    EXPECT_TRUE(NewSounds().empty());
}

// The count-up after a reward keeps its fraction: 100 a second at any frame rate (a truncated step
// made it 60 a second at 60 frames and nothing at all above 100).
TEST_F(MailBoxWindowTest, TheWalletCountsUpAHundredASecondAtAnyFrameRate)
{
    // Two rates on purpose: at 60 frames a step is about 1.67 gold, at 144 about 0.69. Whole
    // numbers would lose part of the first and all of the second.
    for (const float fps : {60.0f, 144.0f})
    {
        SCOPED_TRACE(fps);
        // Removes the mail of the round before. Each round also has its own starting balance and
        // mail number, so a value left over cannot pass for the right one.
        MailBoxSystem::Release();
        const std::uint32_t start = fps == 60.0f ? 1000 : 2000;
        Wallet(1, start);
        NewMail({fps == 60.0f ? 5u : 6u, kSystem, kMe, "1", 60, 1, 1, 250, 1});
        Open();
        Select(Friends(), kSystem);
        CurrencyReward(kSystem, fps == 60.0f ? 5 : 6, 1, start + 250);
        auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
        ASSERT_TRUE(notice->IsDisplayed());
        rig.AdvanceTime(1.1f);
        Press(notice->Get<pf::Button>("ExitButton"));
        ASSERT_FALSE(notice->IsDisplayed());
        // The reward is already booked, but the label still shows the old sum after the notice was
        // open for 1.1 seconds. Counting starts when the notice is closed.
        EXPECT_EQ(LabelText("GoldLabel"), std::to_string(start)) << "the wallet waits for the notice";

        const float dt = 1.0f / fps;
        // 250 gold at 100 a second take 2.5 seconds. After 2.4 seconds about 240 should be shown,
        // so the sum must lie from 235 up to but not including 250, with the timer still running.
        rig.AdvanceTime(2.4f, dt);
        EXPECT_LT(Box()->GetShownGold(), start + 250);
        EXPECT_GE(Box()->GetShownGold(), start + 235);
        EXPECT_TRUE(Box()->isScheduled("UIMailBox::UpdateValue"));
        // Now 2.55 seconds have passed, just over the time needed. The label must stand at exactly
        // the new sum, without overshooting, and the timer must be gone.
        rig.AdvanceTime(0.15f, dt);
        EXPECT_EQ(LabelText("GoldLabel"), std::to_string(start + 250));
        EXPECT_EQ(LabelText("DiaLabel"), "0");
        EXPECT_FALSE(Box()->isScheduled("UIMailBox::UpdateValue"));
        Press("BackButton");
    }
}

TEST_F(MailBoxWindowTest, TheHelpPagesHideTheSelectionWhileOpenAndCloseWithTheBox)
{
    FriendList({{11, true, "Ann"}});
    Open();
    Select(Friends(), 11);
    // The tags are written as plain numbers, so a change of the constants in the page classes
    // shows up here.
    auto* front = dynamic_cast<MailBoxHelpPopupUIFrontPage*>(town->getChildByTag(66));
    auto* back = dynamic_cast<MailBoxHelpPopupUIBackPage*>(town->getChildByTag(67));
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->getLocalZOrder(), 10610);
    EXPECT_EQ(back->getLocalZOrder(), 10620);
    // The page knows the box it explains, which it needs to reach the selection mark and the
    // widgets.
    EXPECT_EQ(front->GetMailBox(), Box());
    EXPECT_FALSE(front->isVisible());
    EXPECT_EQ(Box()->GetExpansionPopup()->getParent(), town);
    // The expansion popup hangs on the town like the help pages but has a lower order, so an open
    // help page is drawn above it.
    EXPECT_EQ(Box()->GetExpansionPopup()->getLocalZOrder(), 10602);

    Row* row = FriendProcess::GetLayoutFromList(Friends(), 11);
    // The selection mark is hidden for the time the page is open and returns on closing, with no
    // new pick of the row.
    front->openUISelf(town, -1, front->getRegistZOrder());
    EXPECT_FALSE(row->GetSelectMark()->isVisible());
    front->closeUISelf(town);
    EXPECT_TRUE(row->GetSelectMark()->isVisible());

    // The back page is left open on purpose. It is a child of the town and would stay on the
    // screen if the box did not close it.
    back->openUISelf(town, -1, back->getRegistZOrder());
    EXPECT_TRUE(back->isVisible());
    Press("BackButton");
    EXPECT_FALSE(back->isOpenedFlag()) << "closing the box closes its help";
}

} // namespace

namespace
{

TEST_F(MailBoxWindowTest, ButtonsThatLeaveTheBoxForAnotherWindow)
{
    // Each button closes the box and opens another window. The cash shop serves two of them and
    // has to come up on the matching tab.
    const struct
    {
        const char* button;
        Tag opens;
        int chargeTab; // the cash shop's tab, -1 for the friends window
    } cases[] = {
        {"PlayTogetherButton", Tag::UIPopupLobbyFriend, -1},
        {"GoldPlusButton", Tag::UICashShop, CHARGE_INDEX_GOLD},
        {"DiaPlusButton", Tag::UICashShop, CHARGE_INDEX_DIA},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        Open();
        Press(c.button);
        EXPECT_FALSE(Box()->IsDisplayed());
        EXPECT_TRUE(mediator->IsDisplayed(c.opens));
        // The shop reports its tab. The friends window has none, so its mode is checked in its
        // place.
        if (c.chargeTab >= 0)
        {
            EXPECT_EQ(UI<UICashShop>(Tag::UICashShop)->GetChargeIndexType(), c.chargeTab);
        }
        else
        {
            EXPECT_EQ(UIPopupLobbyFriend::GetPlayWithType(), PLAY_WITH_NORMAL);
        }
        // Puts the opened window away so that the next round starts without it. Both shop rounds
        // use the same window, and a shop still open would satisfy the check by itself.
        mediator->Hide(c.opens);
    }
}

// The message comes from the server without the player having sent anything here, so the popup has
// to follow from the message alone.
TEST_F(MailBoxWindowTest, TheServersNotEnoughGoldNoticeShowsTheNotifyPopup)
{
    Open();
    W w;
    w.U8(227).U8(3).U8(1);
    Receive(w.Bytes());
    auto* notify = UI<UIPopupNotify>(Tag::UIPopupNotify);
    EXPECT_TRUE(notify->IsDisplayed());
    // The popup serves several notices, so being shown is not enough; the mode tells which one it
    // is.
    EXPECT_EQ(notify->GetMode(), 2);
}

} // namespace
