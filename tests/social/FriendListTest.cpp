// The friend and request lists as the mail box and the friends window rebuild them: rows and
// counts, kept selections, adding and removing users, and friend requests running out.
#include "FriendSocialFixture.h"

#include "Social/FriendProcess.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Town/UIAlert.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

namespace
{

using Row = PlayWithUserLayout;
constexpr std::int64_t kDay = 86400;

// Gives each test a new list and count label under the town, handed straight to FriendProcess, so
// rows can be checked without going through a window's own list.
class FriendListTest : public FriendSocialFixture
{
public:
    void SetUp() override
    {
        FriendSocialFixture::SetUp();
        list = pf::ListView::create();
        list->setContentSize(pf::Extent2(320.0f, 400.0f));
        town->addChild(list);
        count = pf::Label::create();
        town->addChild(count);
    }
    // Yields null for an item that is not a user row, such as the spacer that leads some lists.
    Row* RowAt(int i) { return dynamic_cast<Row*>(list->getItem(i)); }
    bool AlertShown() { return mediator->IsDisplayed(Tag::UIAlert); }

    pf::ListView* list = nullptr;
    pf::Label* count = nullptr;
};

// Five items come from three friends: the spacer, the system row, then the friends in the order
// they were added. The label counts friends only, hence 3 and not 4.
TEST_F(FriendListTest, TheMailBoxListLeadsWithTheSystemRowAndKeepsItsSelection)
{
    AddFriend(11, true, "Ann");
    AddFriend(12, false, "Bob");
    // The guild number is set on the stored entry through the returned reference; it is what makes
    // the clan mark visible on this row below.
    AddFriend(13, true, "Cid").uGuildNo = 4;
    Row* selected = nullptr;
    FriendProcess::UpdateUserList(list, &selected, count, Row::MODE_MAILBOX_FRIEND, true);
    ASSERT_EQ(list->getItemCount(), 5u);
    EXPECT_EQ(dynamic_cast<Row*>(list->getItem(0)), nullptr) << "a spacer first";
    EXPECT_EQ(list->getItem(0)->getContentSize(), pf::Extent2(300.0f, 5.0f));
    EXPECT_EQ(RowAt(1)->GetUserseq(), Row::kSystemMailUser);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(list->getItem(i)->getTag(), i) << "tagged with the list position";
    EXPECT_EQ(RowAt(2)->GetUserseq(), 11u);
    EXPECT_EQ(RowAt(3)->GetUserseq(), 12u);
    EXPECT_EQ(RowAt(4)->GetUserseq(), 13u);
    EXPECT_TRUE(RowAt(4)->GetClanMark()->isVisible());
    EXPECT_EQ(RowAt(2)->getContentSize().width, 300.0f);
    EXPECT_EQ(count->getString(), "3/20");

    // Bob is selected; Ann leaves: he stays selected at his new place.
    selected = RowAt(3);
    Me().vecFriends.erase(Me().vecFriends.begin());
    FriendProcess::UpdateUserList(list, &selected, count, Row::MODE_MAILBOX_FRIEND, false);
    // The caller's pointer is cleared by the rebuild, and the selection lives on as the list's own
    // index: Bob moves from 3 to 2 once Ann's row is gone.
    EXPECT_EQ(selected, nullptr);
    ASSERT_EQ(list->getItemCount(), 4u);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    EXPECT_EQ(RowAt(2)->GetUserseq(), 12u);
    EXPECT_EQ(count->getString(), "2/20");

    // A selection that is not a row of this list is not kept.
    Row* stranger =
        Row::createFriend(300.0f, 13, "Cid", true, Row::MODE_MAILBOX_FRIEND, false, false, 0, 0, 0);
    // The stray row carries Cid's user number, which is in the list, yet the pointer comes back
    // untouched: being a row of this list is what counts, not the number. The call also shows that
    // the count label may be null.
    FriendProcess::UpdateUserList(list, &stranger, nullptr, Row::MODE_MAILBOX_FRIEND, false);
    EXPECT_EQ(stranger->GetUserseq(), 13u);
}

// In this mode there is neither a spacer nor a system row, so rows and their tags start at 0.
TEST_F(FriendListTest, TheFriendsWindowListHasOnlyFriendsAndDropsItsSelection)
{
    // Shorter than its rows, so that it can scroll.
    list->setContentSize(pf::Extent2(320.0f, 100.0f));
    AddFriend(11, true);
    AddFriend(12, false);
    AddFriend(13, true);
    Row* selected = nullptr;
    FriendProcess::UpdateUserList(list, &selected, count, Row::MODE_PLAY_FRIEND, false);
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(0)->getTag(), 0);
    EXPECT_EQ(RowAt(0)->GetMode(), Row::MODE_PLAY_FRIEND);
    EXPECT_EQ(count->getString(), "3/20");

    selected = RowAt(2);
    // Both ends are measured first: if they were equal, the later check for the top would pass
    // without any scrolling having been undone.
    list->jumpToTop();
    const pf::Float2 top = list->getInnerContainerPosition();
    list->jumpToBottom();
    ASSERT_FALSE(list->getInnerContainerPosition() == top) << "the list can scroll";
    FriendProcess::UpdateUserList(list, &selected, count, Row::MODE_PLAY_FRIEND, false);
    // Only the pointer's value is compared. The list has been rebuilt since, so the test does not
    // read through it.
    EXPECT_NE(selected, nullptr) << "mode 4 leaves the pointer alone";
    EXPECT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    EXPECT_EQ(list->getInnerContainerPosition(), top) << "back at the top";
}

// Here too a spacer takes index 0, so the single received request is at 1 and the two sent ones at
// 2 and 3. The label shows the plain total of both lists, with no limit after it.
TEST_F(FriendListTest, RequestListsShowReceivedThenSentWithoutNames)
{
    Me().vecSentRequests = {Request(21, 60), Request(22, 60)};
    Me().vecReceivedRequests = {Request(31, 60)};
    FriendProcess::UpdateRequestFriendList(list, count);
    ASSERT_EQ(list->getItemCount(), 4u);
    EXPECT_EQ(RowAt(1)->GetUserseq(), 31u);
    EXPECT_EQ(RowAt(1)->GetMode(), Row::MODE_RECEIVED_REQUEST);
    EXPECT_EQ(RowAt(2)->GetUserseq(), 21u);
    EXPECT_EQ(RowAt(3)->GetMode(), Row::MODE_SENT_REQUEST);
    EXPECT_EQ(RowAt(3)->getTag(), 3);
    EXPECT_EQ(count->getString(), "3");
    // Rows are looked up by user number, and a number that is not in the list gives null.
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 22), RowAt(3));
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 99), nullptr);
}

// The second argument of Request is the age in seconds. A request of exactly 604800 seconds stays,
// and one second more makes it run out.
TEST_F(FriendListTest, RequestsRunOutAfterSevenDays)
{
    const std::int64_t week = 7 * kDay;
    // Users 32 and 33 are neighbours and both run out, so a loop that skipped an entry after
    // erasing one would leave 33 behind.
    Me().vecReceivedRequests = {Request(31, week), Request(32, week + 1), Request(33, week + 5),
                                Request(34, week - 3600), Request(35, 30)};
    Me().vecSentRequests = {Request(41, week + 1), Request(42, 10)};
    FriendProcess::UpdateRequestFriendList(list, count);
    UI<UIMailBox>(Tag::UIMailBox)->Show(false);
    // Emptied after the box is shown, so that only what the timer causes is counted.
    Calls().clear();
    sent.Take();

    FriendProcess::RequestTimer(list, pf::Clock::Get().WallSeconds());
    // The third byte tells the direction, 1 for a received request and 0 for a sent one. Then
    // follow the player's own number and the other user's, in that order.
    Bytes out32{241, 5, 1}, out33{241, 5, 1}, out41{241, 5, 0};
    for (Bytes* b : {&out32, &out33, &out41})
        Put32(*b, kMe);
    Put32(out32, 32);
    Put32(out33, 33);
    Put32(out41, 41);
    // The order matters as well: the received list is worked through first, front to back, then
    // the sent list.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{out32, out33, out41}));
    ASSERT_EQ(Me().vecReceivedRequests.size(), 3u);
    EXPECT_EQ(Me().vecReceivedRequests[0].uUserSeq, 31u);
    EXPECT_EQ(Me().vecReceivedRequests[1].uUserSeq, 34u);
    EXPECT_EQ(Me().vecReceivedRequests[2].uUserSeq, 35u);
    ASSERT_EQ(Me().vecSentRequests.size(), 1u);
    EXPECT_EQ(Me().vecSentRequests[0].uUserSeq, 42u);
    const std::vector<std::string> rebuilds(3, "Mail.SetForceRefresh(0)");
    std::vector<std::string> asked;
    for (const std::string& c : Calls())
        if (c.rfind("Mail.SetForceRefresh", 0) == 0)
            asked.push_back(c);
    EXPECT_EQ(asked, rebuilds) << "one mail box rebuild per expiry";
    // The figures fit whole days left plus one. At an age of exactly a week 0 + 1 gives 1, with an
    // hour left it is still 1, and at 30 seconds 604770 / 86400 is 6, which gives 7.
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 31)->GetRemainTimeLabel()->getString(), "1Day");
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 34)->GetRemainTimeLabel()->getString(), "1Day");
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 35)->GetRemainTimeLabel()->getString(), "7Day");
    // Rows of sent requests have no label for the remaining time, so code that walks the list has
    // to expect null here.
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 42)->GetRemainTimeLabel(), nullptr);

    // A fresh request reads 8 at the very second it is made; the next tick sends nothing more.
    Me().vecReceivedRequests.push_back(Request(36, 0));
    // The new request has no row until the list is rebuilt, and the timer's label is read from
    // that row.
    FriendProcess::UpdateRequestFriendList(list, count);
    FriendProcess::RequestTimer(list, pf::Clock::Get().WallSeconds());
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_EQ(FriendProcess::GetLayoutFromList(list, 36)->GetRemainTimeLabel()->getString(), "8Day");
}

// One friend is stored, so a limit of 1 means a full list and 20 leaves room. The user asked about
// is in turn a friend, a requester, someone already asked, or a stranger.
TEST_F(FriendListTest, AddAndRemoveDecideByWhoTheUserIs)
{
    const std::uint32_t shown = 50, asker = 51, asked = 52, friendSeq = 53, stranger = 54;
    AddFriend(friendSeq, true);
    Me().vecReceivedRequests = {Request(asker, 60)};
    Me().vecSentRequests = {Request(asked, 60)};
    // User 50 is in none of the stored lists, so having a row in the shown list is the only thing
    // that can stop the request to him.
    Row* row = Row::createFriend(300.0f, shown, "", false, Row::MODE_MAILBOX_FRIEND, false, false, 0, 0, 0);
    list->pushBackCustomItem(row);
    // The asker's row shows the precedence: a request already received from him lets the message
    // go out even when the list is full, where a stranger gets the alert instead.
    const struct
    {
        const char* who;
        std::uint32_t seq;
        std::uint8_t limit;
        bool inTown;
        bool sends; // 80 with the user
        bool alert;
    } adds[] = {
        {"self", kMe, 20, true, false, false},
        {"nobody", 0, 20, true, false, false},
        {"already shown", shown, 20, true, false, false},
        {"asked by him, list full", asker, 1, true, true, false},
        {"below the limit", stranger, 20, true, true, false},
        {"full in the town", stranger, 1, true, false, true},
        {"full outside the town", stranger, 1, false, false, false},
    };
    for (const auto& a : adds)
    {
        SCOPED_TRACE(a.who);
        Me().btFriendMax = a.limit;
        // Only the registered town scene is taken away; AddUser still gets the town as its parent
        // argument. It is put back right after the call, as the rows that follow need it.
        Cloud::MapData::SetTownScene(a.inTown ? town : nullptr);
        // Taken before the call, so that the check below finds exactly one new sound and not one
        // from an earlier row.
        const std::size_t sounds = EffectFiles().size();
        FriendProcess::AddUser(town, list, a.seq);
        Cloud::MapData::SetTownScene(town);
        std::vector<Bytes> expected;
        if (a.sends)
            expected.push_back(Msg({80}, {a.seq}));
        EXPECT_EQ(sent.Take(), expected);
        EXPECT_EQ(AlertShown(), a.alert);
        if (a.alert)
        {
            EXPECT_EQ(EffectFiles().size(), sounds + 1);
            EXPECT_EQ(EffectFiles().back(), "popup01.ogg");
            const stAlert& alert = KeptAlert::s_last;
            EXPECT_EQ(alert.strText, ReferenceManager::Language.GetString(519));
            EXPECT_NE(alert.pMainIcon, nullptr) << "the warning icon";
            EXPECT_EQ(alert.strButtonLabel, "OK");
            ASSERT_TRUE(alert.funcCallback);
            // Run directly in place of a press on OK. It also clears the alert for the next row,
            // which expects none.
            alert.funcCallback();
            EXPECT_FALSE(AlertShown()) << "OK closes the opened popups";
        }
    }

    // Removing: a friend is deleted, a sent request cancelled; a shown row of anyone else does nothing.
    for (std::uint32_t seq : {friendSeq, asked, asker})
        list->pushBackCustomItem(
            Row::createFriend(300.0f, seq, "", false, Row::MODE_MAILBOX_FRIEND, false, false, 0, 0, 0));
    // The friend gives message 81 and the sent request 241, 4, each with the user's number. The
    // asker has a row but is neither, and the stranger does not even have a row, so both calls
    // send nothing.
    FriendProcess::RemoveUser(list, friendSeq, count);
    FriendProcess::RemoveUser(list, asked, count);
    FriendProcess::RemoveUser(list, asker, count);
    FriendProcess::RemoveUser(list, stranger, count);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Msg({81}, {friendSeq}), Msg({241, 4}, {asked})}));
    EXPECT_EQ(Me().vecFriends.size(), 1u) << "the lists change only with the server's answer";
}

} // namespace
