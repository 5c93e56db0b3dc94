// The friend and party row as the lists build it: what each mode shows online and offline, the
// system-mail row, and the messages of its buttons.
#include "FriendSocialFixture.h"

#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

#include <gtest/gtest.h>

namespace
{

using Row = PlayWithUserLayout;

// Adds nothing to the town fixture; the tests use its town as a parent for rows, its record of
// sent messages and its clock.
class FriendRowTest : public FriendSocialFixture
{
};

// Treats a part that was never created like a hidden one, since some modes leave parts out
// altogether.
bool Shown(const pf::SceneNode* node)
{
    return node != nullptr && node->isVisible();
}

// The status label belongs to friend rows, the follow button only to a mailbox friend who is
// online, and the name only to online rows. Flag and clan mark also need the user to be online,
// whatever country and clan were passed in.
TEST_F(FriendRowTest, EachModeShowsItsPartsOnlineAndOffline)
{
    const pf::Rgb8 online(0, 210, 255), offline(0, 125, 153);
    // Some offline entries carry a country or clan on purpose: the third has country 12 and clan
    // 55 and must still show neither.
    const struct
    {
        Row::Mode mode;
        bool online;
        std::uint8_t country;
        std::uint32_t clan;
        bool status, follow, remain, sentIcon, name;
    } rows[] = {
        {Row::MODE_MAILBOX_FRIEND, true, 12, 55, true, true, false, false, true},
        {Row::MODE_MAILBOX_FRIEND, true, 0, 0, true, true, false, false, true},
        {Row::MODE_MAILBOX_FRIEND, false, 12, 55, true, false, false, false, false},
        {Row::MODE_PARTY, true, 12, 55, false, false, false, false, true},
        {Row::MODE_PARTY, false, 0, 0, false, false, false, false, false},
        {Row::MODE_SENT_REQUEST, false, 0, 0, false, false, false, true, false},
        {Row::MODE_RECEIVED_REQUEST, false, 0, 0, false, false, true, false, false},
        {Row::MODE_PLAY_FRIEND, true, 12, 0, true, false, false, false, true},
        {Row::MODE_PLAY_FRIEND, false, 0, 55, true, false, false, false, false},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << " online " << r.online << " country "
                                        << int(r.country) << " clan " << r.clan);
        Row* row =
            Row::createFriend(300.0f, 4321, "Buddy", r.online, r.mode, false, false, r.country, r.clan, 3);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getContentSize(), pf::Extent2(300.0f, 65.0f));
        EXPECT_EQ(row->GetUserseq(), 4321u);
        EXPECT_EQ(row->GetMode(), r.mode);
        EXPECT_EQ(row->GetOnline(), r.online);
        EXPECT_EQ(row->GetUserSeqLabel()->getString(), "4321");
        EXPECT_EQ(row->GetBackground()->getColor(), r.online ? online : offline);
        EXPECT_EQ(Shown(row->GetStatusLabel()), r.status);
        // Read in every mode, so the label exists and has its text even where it is hidden, as on
        // a party row.
        EXPECT_EQ(row->GetStatusLabel()->getString(), r.online ? "ON" : "OFF");
        EXPECT_EQ(row->GetStatusLabel()->getTextColor(),
                  r.online ? pf::Rgba8(31, 187, 126, 255) : pf::Rgba8::WHITE);
        EXPECT_EQ(Shown(row->GetFollowTownButton()), r.follow);
        // Tests for the object and not its visibility: the remaining-time label is created for
        // received requests only, and the sent icon below for sent requests only. Code using
        // either has to check for null.
        EXPECT_EQ(row->GetRemainTimeLabel() != nullptr, r.remain);
        if (r.remain)
        {
            EXPECT_EQ(row->GetRemainTimeLabel()->getString(), "0Day");
        }
        EXPECT_EQ(row->GetSentIcon() != nullptr, r.sentIcon);
        EXPECT_EQ(Shown(row->GetNameLabel()), r.name);
        if (r.name)
        {
            EXPECT_EQ(row->GetUserName(), "Buddy");
        }
        // The flag keeps the unknown country's picture until a country is known.
        EXPECT_EQ(Shown(row->GetFlag()), r.online);
        // Picture 151 stands in until the user is online with a nonzero country. The second entry
        // is online with country 0, so its flag is visible but still shows 151; the first shows
        // 12.
        EXPECT_EQ(row->GetFlag()->getTextureRect(),
                  UtilGUI::GetFlagRect(r.online && r.country ? r.country : 151));
        EXPECT_EQ(Shown(row->GetClanMark()), r.online && r.clan != 0);
        EXPECT_FALSE(Shown(row->GetSelectMark()));
        row->SetSelect(true);
        EXPECT_TRUE(Shown(row->GetSelectMark()));
    }
}

// A request row drops the name passed to it, while an offline friend's row only hides it. That is
// why SetOnline can bring "Back" into view without being given the name again.
TEST_F(FriendRowTest, ARequestRowNeverShowsTheNameItWasGiven)
{
    for (Row::Mode mode : {Row::MODE_SENT_REQUEST, Row::MODE_RECEIVED_REQUEST})
    {
        Row* row = Row::createFriend(300.0f, 9, "Given", false, mode, false, false, 0, 0, 0);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->GetNameLabel()->isVisible());
        EXPECT_NE(row->GetUserName(), "Given");
    }
    // A friend going offline and back shows his name again.
    Row* row = Row::createFriend(300.0f, 9, "Back", false, Row::MODE_MAILBOX_FRIEND, false, false, 0, 0, 0);
    row->SetOnline(true, 3, 0, 0);
    EXPECT_TRUE(row->GetNameLabel()->isVisible());
    EXPECT_EQ(row->GetUserName(), "Back");
    EXPECT_TRUE(row->GetFollowTownButton()->isVisible());
}

// The system-mail row has a fixed colour, font and name, and replaces even the name passed at
// creation. SetOnline is tried both ways, with a country and a clan, because it repaints an
// ordinary row.
TEST_F(FriendRowTest, TheSystemMailRowKeepsItsLookWhateverItIsTold)
{
    Row* row = Row::createFriend(300.0f, Row::kSystemMailUser, "SARNTORMO", true, Row::MODE_MAILBOX_FRIEND,
                                 true, false, 0, 0, 0);
    ASSERT_NE(row, nullptr);
    for (bool online : {false, true})
    {
        row->SetOnline(online, 12, 55, 1);
        EXPECT_EQ(row->GetBackground()->getColor(), pf::Rgb8(85, 67, 67));
        EXPECT_EQ(row->GetUserName(), "TEAM SARNTORMO");
        EXPECT_EQ(row->GetNameLabel()->getTTFFontFile(), "fonts/NotoSans-Black.ttf");
    }
    // These parts are missing, not hidden, so code that handles rows of mixed kinds must check the
    // pointers first.
    EXPECT_EQ(row->GetFollowTownButton(), nullptr);
    EXPECT_EQ(row->GetStatusLabel(), nullptr);
    EXPECT_EQ(row->GetUserSeqLabel(), nullptr);
    row->SetVisibleRedDot(true);
    // The red dot is looked up by tag under the row's background, not under the row itself.
    EXPECT_TRUE(UtilGUI::IsVisible(UtilGUI::kRedDotTag, row->GetBackground()));
    row->SetVisibleRedDot(false);
    EXPECT_FALSE(UtilGUI::IsVisible(UtilGUI::kRedDotTag, row->GetBackground()));
}

// Follow, accept and reject each send the row's user number low byte first, so 0x01020304 goes out
// as 4, 3, 2, 1.
TEST_F(FriendRowTest, FollowTownAcceptAndRejectSendTheirMessages)
{
    Row* row =
        Row::createFriend(300.0f, 0x01020304, "Buddy", true, Row::MODE_MAILBOX_FRIEND, false, false, 1, 0, 0);
    ASSERT_NE(row, nullptr);
    town->addChild(row);
    row->GetFollowTownButton()->sendTouchEvent(pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(sent.Take().empty()) << "only the end of the touch follows";
    row->GetFollowTownButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{241, 122, 4, 3, 2, 1}}));

    // Called with a null sender, so the handlers have to take the user number from the row. Both
    // messages start with 241, 2 and the number; only the last byte differs, 1 to accept and 2 to
    // reject.
    row->OnAcceptButton(nullptr);
    row->OnRejectButton(nullptr);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{241, 2, 4, 3, 2, 1, 1}, {241, 2, 4, 3, 2, 1, 2}}));

    // A row with user number 0 still has its follow button, because it counts as online, but the
    // tap must send nothing.
    Row* nobody = Row::createFriend(300.0f, 0, "", true, Row::MODE_MAILBOX_FRIEND, false, false, 0, 0, 0);
    town->addChild(nobody);
    nobody->GetFollowTownButton()->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(sent.Take().empty());
}

// Blinking switches visibility on and off, so a blink that stopped in a hidden phase would lose
// the row. After 1.8 seconds no action may be left and the row must be visible.
TEST_F(FriendRowTest, BlinkEndsShown)
{
    Row* row = Row::createTeam(300.0f, 5, "Mate", true, 0, 0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetMode(), Row::MODE_PARTY);
    town->addChild(row);
    row->Blink();
    EXPECT_TRUE(Blinking(row));
    rig.AdvanceTime(0.8f);
    rig.AdvanceTime(1.0f);
    EXPECT_FALSE(Blinking(row));
    EXPECT_TRUE(row->isVisible());
}

} // namespace
