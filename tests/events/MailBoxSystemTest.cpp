// The mail store: where each mail is filed, what it counts, what it tells the town and in which
// order, the lookups, the tick count and the stored texts.
#include "Events/MailBoxSystem.h"

#include "Common/MyClientData.h"
#include "ui/TownSpies.h"

#include "pf/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

// Three roles for the cases: kMe is the player, kFriend stands in his friend list, and kStranger
// is in no list, so his mails are filed but not counted.
constexpr std::uint32_t kMe = 100;
constexpr std::uint32_t kFriend = 7;
constexpr std::uint32_t kStranger = 9;
constexpr std::uint32_t kSystem = MailInfo::kSystemSender;

// Fields not given keep the defaults of MailInfo. strncpy fills the rest of the text with zeros,
// and a mail is unread unless isRead says otherwise.
MailInfo Mail(std::uint32_t no, std::uint32_t from, std::uint32_t to, std::uint8_t isRead = 0,
              const std::string& text = "")
{
    MailInfo mail;
    mail.mailNo = no;
    mail.senderSeq = from;
    mail.receiverSeq = to;
    mail.isRead = isRead;
    std::strncpy(mail.mailText, text.c_str(), MailInfo::kTextBytes);
    return mail;
}

// What one town HUD event 20 (on) or 21 (off) shows.
std::vector<std::string> Dot(bool on)
{
    // One change of the dot reaches three places, in this order: the HUD, the menu, then the
    // friends tab of the mail box. The strings must match what the spies write, to the letter.
    const std::string v = on ? "1" : "0";
    return {"HUD.MailRedDotVisible(" + v + ")", "Menu.MailRedDotVisible(" + v + ")",
            "Mail.SetVisibleRedDot(FriendTab," + v + ")"};
}

// Puts the expected calls together in order. For example, one received mail is one Recv entry
// followed by the three of Dot, so four strings.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> groups)
{
    std::vector<std::string> out;
    for (const auto& group : groups)
        out.insert(out.end(), group.begin(), group.end());
    return out;
}

// The key is the conversation the mail was filed under, which for a mail the player sent is the
// receiver.
std::string Recv(std::uint32_t key, std::uint32_t no)
{
    return "Mail.RecvMailProcess(" + std::to_string(int(key)) + "," + std::to_string(int(no)) + ")";
}

// Counts over everything recorded so far, including what came before the test, so callers compare
// two readings and do not use the number itself.
int Arrivals()
{
    const auto& effects = pf::AudioRecorder::Get().Effects();
    return static_cast<int>(std::count_if(effects.begin(), effects.end(),
                                          [](const pf::AudioRecorder::Effect& e)
                                          { return e.file == "post_arr.ogg"; }));
}

// The reference points into the friend vector and is good until that vector changes. A number not
// in the list gives an empty default row.
const FriendInfo& Friend(std::uint32_t seq)
{
    for (const FriendInfo& f : Common::GetMyClientData()->vecFriends)
        if (f.uUserSeq == seq)
            return f;
    static FriendInfo none;
    return none;
}

// Puts spies in place of the three windows the store reports to, so that each report lands in the
// one list Calls() and the order across windows can be checked.
class MailStoreFixture : public TownFixture
{
protected:
    void SetUp() override
    {
        // The store is static and outlives each test, so it is emptied before the town is built as
        // well as after the test.
        ResetStore();
        Put<SpyHUD>(Tag::UILobbyHUD);
        Put<SpyMenu>(Tag::UIPopupMenu);
        Put<SpyMailBox>(Tag::UIMailBox);
        Build();
        // The player and his one friend are entered after the town is built. Own mails are
        // recognised by uUserSeq, and the friend list decides whose mails count.
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = kMe;
        FriendInfo f;
        f.uUserSeq = kFriend;
        me.vecFriends.push_back(f);
    }
    void TearDown() override { ResetStore(); }
    // Release drops the mails but keeps the town flag and the service switch, so both are put back
    // here by hand. Without that they would leak into the next test.
    static void ResetStore()
    {
        MailBoxSystem::Release();
        MailBoxSystem::SetTownExist(false);
        MailBoxSystem::SetOpenValue(MAILBOX::CLOSED);
    }
};

// One row of the table: the mails filed one after the other, an optional further step, and the
// complete state expected at the end.
struct StoreCase
{
    const char* name;
    // Whether the store believes a town is there while the mails come in. Without one it files and
    // counts but plays no sound and calls no window.
    bool town;
    std::vector<MailInfo> mails;
    // Runs after the mails are stored; may check more.
    std::function<void(MailStoreFixture&)> then;
    // The expected state after the extra step has run, not after the mails alone.
    std::int32_t unread;
    bool fromGM;
    std::uint32_t lastMailNo;
    int arrivals;
    // The whole call log in order, from the start or from the last clear() in the extra step. An
    // extra call fails the case as much as a missing one.
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument lookup and prints the case name in failures, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

class MailStoreTest : public MailStoreFixture, public ::testing::WithParamInterface<StoreCase>
{
};

// Setting the town flag comes first because it decides whether the mails are announced. The checks
// come last so that one set of expectations covers both the mails and the extra step.
TEST_P(MailStoreTest, FilesCountsAndTellsTheTown)
{
    const StoreCase& c = GetParam();
    MailBoxSystem::SetTownExist(c.town);
    const int arrivalsBefore = Arrivals();
    for (const MailInfo& mail : c.mails)
        MailBoxSystem::AddMailInfo(mail);
    // Cases without an extra step hold nullptr, and calling an empty std::function would throw.
    if (c.then)
        c.then(*this);
    EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), c.unread);
    EXPECT_EQ(MailBoxSystem::GetNewMailFromGM(), c.fromGM);
    EXPECT_EQ(MailBoxSystem::GetLastMailNo(), c.lastMailNo);
    EXPECT_EQ(Arrivals() - arrivalsBefore, c.arrivals);
    EXPECT_EQ(Calls(), c.calls);
}

// Cases differ in one circumstance at a time: who sent the mail, whether it was read, whether a
// town is there. In the case on unsigned numbers, 0x80000000 must stay the last mail number after
// 5 arrives; as a signed value it would be negative and lose to 5.
std::vector<StoreCase> StoreCases()
{
    return {
        {"TwoFriendMailsAndASystemMailInTown",
         true,
         {Mail(1, kFriend, kMe), Mail(2, kFriend, kMe), Mail(3, kSystem, kMe, 0, "5")},
         [](MailStoreFixture&)
         {
             // Three unread mails give a count of 3 and three sounds, and the system mail alone
             // sets the GM flag. The log holds twelve entries, four for each mail.
             EXPECT_TRUE(Friend(kFriend).bUnreadMail);
             ASSERT_NE(MailBoxSystem::GetMailsOfSelectedFriend(kSystem), nullptr);
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kFriend)->size(), 2u);
         },
         3,
         true,
         3,
         3,
         Join({{Recv(kFriend, 1)}, Dot(true), {Recv(kFriend, 2)}, Dot(true), {Recv(kSystem, 3)}, Dot(true)})},
        {"AReadMailCountsNothingAndPlaysNothing",
         true,
         {Mail(1, kFriend, kMe, 1)},
         [](MailStoreFixture&) { EXPECT_FALSE(Friend(kFriend).bUnreadMail); },
         0,
         false,
         1,
         0,
         Join({{Recv(kFriend, 1)}, Dot(false)})},
        {"AStrangersMailIsFiledUnderHimAndNotCounted",
         false,
         {Mail(4, kStranger, kMe)},
         [](MailStoreFixture&)
         {
             // The sender is no friend, so a conversation exists under his number while the unread
             // count stays 0.
             ASSERT_NE(MailBoxSystem::GetMailsOfSelectedFriend(kStranger), nullptr);
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kStranger)->size(), 1u);
         },
         0,
         false,
         4,
         0,
         {}},
        {"OwnSentMailRaisesTheGoldSpentBeforeTheWindowHearsOfIt",
         true,
         {},
         [](MailStoreFixture& f)
         {
             // The window has to be shown for the spent gold to be reported. The log is cleared
             // afterwards, so what is compared comes from the sent mail alone.
             f.UI<SpyMailBox>(UITag::Town::UIMailBox)->Show(true);
             Calls().clear();
             MailBoxSystem::AddMailInfo(Mail(6, kMe, kFriend));
             // A sent mail is filed under its receiver, so both directions of a talk share one
             // conversation and none appears under the player's own number.
             ASSERT_NE(MailBoxSystem::GetMailsOfSelectedFriend(kFriend), nullptr);
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kMe), nullptr);
         },
         0,
         false,
         6,
         0,
         Join({{"Mail.ShowUsingGold", Recv(kFriend, 6)}, Dot(false)})},
        {"OwnSentMailOutsideATownIsOnlyFiled", false, {Mail(6, kMe, kFriend)}, nullptr, 0, false, 6, 0, {}},
        {"MailNumbersCompareUnsigned",
         false,
         {Mail(0x80000000u, kStranger, kMe), Mail(5, kStranger, kMe)},
         nullptr,
         0,
         false,
         0x80000000u,
         0,
         {}},
        {"ReadingAtZeroKeepsZeroAndHidesTheDot",
         true,
         {},
         [](MailStoreFixture&) { MailBoxSystem::ReadMailInfo(kFriend); },
         0,
         false,
         0,
         0,
         Dot(false)},
        {"ReadingAFriendsMailTakesOneOff",
         true,
         {Mail(1, kFriend, kMe), Mail(2, kFriend, kMe)},
         [](MailStoreFixture&)
         {
             // Two unread mails, one reading: the count goes from 2 to 1, so the dot stays on. The
             // friend's own mark goes out with the first reading all the same.
             Calls().clear();
             MailBoxSystem::ReadMailInfo(kFriend);
             EXPECT_FALSE(Friend(kFriend).bUnreadMail);
         },
         1,
         false,
         2,
         2,
         Dot(true)},
        {"ReadingAStrangersMailOnlyRefreshesTheDot",
         true,
         {Mail(1, kFriend, kMe)},
         [](MailStoreFixture&)
         {
             // The count stays at 1 because the reader's partner is no friend, yet the three dot
             // calls are made again.
             Calls().clear();
             MailBoxSystem::ReadMailInfo(kStranger);
         },
         1,
         false,
         1,
         1,
         Dot(true)},
        {"PieceOfMailSortsTheConversation",
         false,
         {Mail(7, kStranger, kMe), Mail(3, kStranger, kMe), Mail(5, kStranger, kMe)},
         [](MailStoreFixture&)
         {
             // The mails were filed as 7, 3, 5. The lookup sorts the conversation by mail number
             // into 3, 5, 7, so mail 7 is found at index 2, and the list read afterwards shows the
             // new order.
             const auto [mail, index] = MailBoxSystem::GetPieceOfMail(kStranger, 7);
             ASSERT_NE(mail, nullptr);
             EXPECT_EQ(mail->mailNo, 7u);
             EXPECT_EQ(index, 2u);
             const auto& list = *MailBoxSystem::GetMailsOfSelectedFriend(kStranger);
             EXPECT_EQ(list[0]->mailNo, 3u);
             EXPECT_EQ(list[1]->mailNo, 5u);
             // Nothing found is a null mail with index 0xFFFFFFFF, since 0 is a valid index. It is
             // the same for a missing mail and a missing conversation.
             const auto absent = MailBoxSystem::GetPieceOfMail(kStranger, 8);
             EXPECT_EQ(absent.first, nullptr);
             EXPECT_EQ(absent.second, 0xFFFFFFFFu);
             EXPECT_EQ(MailBoxSystem::GetPieceOfMail(kFriend, 7).second, 0xFFFFFFFFu);
             // Asking for a conversation that does not exist must not create an empty one.
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kFriend), nullptr);
         },
         0,
         false,
         7,
         0,
         {}},
        {"TheThirdTickCountsEverythingOnce",
         false,
         // Filed before its sender became a friend, so only the full count sees it.
         {Mail(1, 8, kMe), Mail(2, 8, kMe)},
         [](MailStoreFixture&)
         {
             // Sender 8 was a stranger when his mails came, so the count is still 0 although he is
             // a friend from here on.
             FriendInfo f;
             f.uUserSeq = 8;
             Common::GetMyClientData()->vecFriends.push_back(f);
             MailBoxSystem::SetTownExist(true);
             // Two ticks leave the count at 0 and the third makes the full count of 2.
             MailBoxSystem::SetReadyToCount(1);
             MailBoxSystem::SetReadyToCount(1);
             EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 0);
             MailBoxSystem::SetReadyToCount(1);
             EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 2);
             // Reading brings the count to 1, and the further tick must leave it there; a second
             // full count would bring back 2. The log agrees: one dot report from the count, one
             // from the reading, none from the last tick.
             MailBoxSystem::ReadMailInfo(8);
             MailBoxSystem::SetReadyToCount(1);
         },
         1,
         false,
         2,
         0,
         Join({Dot(true), Dot(true)})},
        // The friend list may hold the system row; its mails are still counted once.
        {"TheFullCountTakesTheSystemRowOnce",
         false,
         {Mail(1, kSystem, kMe), Mail(2, kSystem, kMe)},
         [](MailStoreFixture&)
         {
             // The system's number is put at the head of the friend list as if it were a friend.
             // Counting it both as a row and as the system would give 4 in place of 2.
             FriendInfo system;
             system.uUserSeq = kSystem;
             Common::GetMyClientData()->vecFriends.insert(Common::GetMyClientData()->vecFriends.begin(),
                                                          system);
             MailBoxSystem::SetTownExist(true);
             for (int tick = 0; tick < 3; ++tick)
                 MailBoxSystem::SetReadyToCount(1);
         },
         2,
         true,
         2,
         0,
         Dot(true)},
        {"UnreadMailMarksOneFriendRowPerConversation",
         true,
         {},
         [](MailStoreFixture&)
         {
             // The mails are filed with the town off, so filing leaves no sounds or calls and the
             // log holds just what UpdateMailList does.
             MailBoxSystem::SetTownExist(false);
             MailBoxSystem::AddMailInfo(Mail(1, kFriend, kMe));
             MailBoxSystem::AddMailInfo(Mail(2, kFriend, kMe));
             MailBoxSystem::AddMailInfo(Mail(3, kStranger, kMe));
             // The player's own unread mail goes into the stranger's conversation and adds nothing
             // to the count. The stranger's row is marked once, for mail 3.
             MailBoxSystem::AddMailInfo(Mail(4, kMe, kStranger, 0));
             // The mark is cleared so that finding it set again shows UpdateMailList did it. Two
             // unread mails from friend 7 still give a single icon call.
             Common::GetMyClientData()->vecFriends[0].bUnreadMail = false;
             MailBoxSystem::SetTownExist(true);
             MailBoxSystem::UpdateMailList();
             EXPECT_TRUE(Friend(kFriend).bUnreadMail);
         },
         2,
         false,
         4,
         0,
         {"Mail.IconVisible(7,1)", "Mail.IconVisible(9,1)"}},
        {"ReleaseForgetsMailButKeepsTheSwitchAndTheTown",
         true,
         {Mail(9, kSystem, kMe, 0, "5")},
         [](MailStoreFixture&)
         {
             // The switch is set to open first, because the fixture starts it closed and a kept
             // value could not be told from a reset one. Count, GM flag and last mail number go
             // back to nothing, and Release itself adds no call to the log.
             MailBoxSystem::SetOpenValue(MAILBOX::OPEN);
             MailBoxSystem::Release();
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kSystem), nullptr);
             EXPECT_TRUE(MailBoxSystem::GetOpenValue());
             EXPECT_TRUE(MailBoxSystem::IsTownExist());
         },
         0,
         false,
         0,
         1,
         Join({{Recv(kSystem, 9)}, Dot(true)})},
    };
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(MailStore, MailStoreTest, ::testing::ValuesIn(StoreCases()),
                         [](const ::testing::TestParamInfo<StoreCase>& info) { return info.param.name; });

// One received text and what the store should keep of it. The sender decides the treatment: a
// system text is a number naming a language text, any other is kept as it came.
struct TextCase
{
    const char* name;
    std::uint32_t sender;
    std::string received;
    // The language text the stored text is, or -1 for the received text cut to 512 bytes.
    int languageId;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

// The same fixture with another parameter type, which needs a class of its own in GoogleTest.
class MailTextTest : public MailStoreFixture, public ::testing::WithParamInterface<TextCase>
{
};

// The text is copied in as raw bytes after Mail() has made an empty one, so the copy can be longer
// than a terminated string would allow.
TEST_P(MailTextTest, StoresPlainTextOrTheSystemMailsLanguageText)
{
    const TextCase& c = GetParam();
    MailInfo mail = Mail(1, c.sender, kMe);
    // A received text fills the record to its last byte when it is that long: no terminator.
    std::memcpy(mail.mailText, c.received.data(),
                std::min<std::size_t>(c.received.size(), sizeof(mail.mailText)));
    MailBoxSystem::AddMailInfo(mail);
    // The mail is looked up under its sender, as received mails are filed there.
    const MailInfo* stored = MailBoxSystem::GetPieceOfMail(c.sender, 1).first;
    ASSERT_NE(stored, nullptr);
    // The stored text is read as a C string below, so the store has to end it itself. In the long
    // case 513 letters come in and 512 are expected.
    const std::string expected = c.languageId >= 0 ? ReferenceManager::Language.GetString(c.languageId)
                                                   : c.received.substr(0, MailInfo::kTextBytes);
    EXPECT_EQ(std::string(stored->mailText), expected);
}

// The number is read the way atoi does it: leading blanks and a sign are accepted, reading stops
// at the first other character, and no digits give 0. So "431 apples" is text 431 and "%s%n" is
// text 0.
INSTANTIATE_TEST_SUITE_P(MailStore, MailTextTest,
                         ::testing::Values(TextCase{"DigitsThenLetters", kSystem, "431 apples", 431},
                                           TextCase{"BlanksAndSign", kSystem, "  +5", 5},
                                           TextCase{"NoNumberIsTextZero", kSystem, "x", 0},
                                           TextCase{"SystemTextIsNeverAFormat", kSystem, "%s%n", 0},
                                           TextCase{"FriendTextKeptAsItCame", kFriend, "%s hello", -1},
                                           TextCase{"LongTextCut", kFriend, std::string(513, 'b'), -1}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

} // namespace

namespace
{

// Uses real town scenes in place of the spies. While one town replaces another both exist for a
// time, and the end of the old one must not tell the store that there is no town.
TEST(MailStoreTownTest, OnlyTheCurrentTownEndsTheTownState)
{
    pf::test::Rig rig;
    pf::Ref<FrameworkScene> older(TownScene::createScene());
    pf::Ref<FrameworkScene> current(TownScene::createScene());
    ASSERT_TRUE(older && current);
    // The scene created last is the current one. If this did not hold, the rest of the test would
    // drop the wrong scene first.
    ASSERT_EQ(Cloud::MapData::GetTownScene(), current->GetLayer());
    MailBoxSystem::SetTownExist(true);
    // Drops the older scene and lets a frame pass before looking, so its end has taken effect. The
    // town flag must survive it.
    older = nullptr;
    rig.Advance();
    EXPECT_TRUE(MailBoxSystem::IsTownExist());
    // Now the current town goes, and both the flag and the map's pointer to the town have to be
    // cleared.
    current = nullptr;
    rig.Advance();
    EXPECT_FALSE(MailBoxSystem::IsTownExist());
    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr);
}

} // namespace
