// The mail messages through the title's receiver: mails into the store, the fare, rewards and
// corrections into the wallet and boosters, and what the mail box window hears.
#include "MailFriendFixture.h"

#include "Town/TownScene.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using lobbytest::MailFriendFixture;
using testsupport::PacketWriter;

constexpr std::uint32_t kMe = MailFriendFixture::kMe;
constexpr std::uint32_t kFriend = 7;
// The recorded window calls print this sender as -1, as in "Mail.RecvMailProcess(-1,2)", while the
// store is asked for it by this unsigned value.
constexpr std::uint32_t kSystem = MailInfo::kSystemSender;

// One mail of the list: number, sender, receiver, text, date, reward kind 2 type 1, values 300 and 1;
// form 1 adds the two state bytes.
PacketWriter& ListMail(PacketWriter& w, std::uint32_t no, std::uint32_t from, const std::string& text,
                       bool withState = false, std::uint8_t taken = 0, std::uint8_t read = 0)
{
    // The text goes out as a signed length and then exactly that many bytes, with no terminator.
    // The sub 2 and sub 7 messages carry it as a fixed 512-byte field instead, so this helper does
    // not fit them.
    w.U32(no).U32(from).U32(kMe).I32(static_cast<std::int32_t>(text.size())).Raw(text.data(), text.size());
    // The date puts the weekday before the day: 6 is the weekday and 26 the day that the first
    // case expects in wDay.
    w.Date(2026, 12, 6, 26, 10, 20, 30, 0).U8(2).U8(1).U32(300).U32(1);
    if (withState)
        w.U8(taken).U8(read);
    return w;
}

// Starts a body with the two bytes shared by all messages here: 227, then the sub number that
// selects the message. The caller appends the rest in the exact order it is read.
PacketWriter Head(std::uint8_t sub)
{
    PacketWriter w;
    w.U8(227).U8(sub);
    return w;
}

// Returns the stored mail numbers under one key in store order. A key without a list gives an
// empty vector, so cases that must prove there is no list at all compare GetMailsOfSelectedFriend
// with nullptr instead.
std::vector<std::uint32_t> MailNumbers(std::uint32_t key)
{
    std::vector<std::uint32_t> out;
    if (const auto* mails = MailBoxSystem::GetMailsOfSelectedFriend(key))
        for (const MailInfo* mail : *mails)
            out.push_back(mail->mailNo);
    return out;
}

const MailInfo* Stored(std::uint32_t key, std::uint32_t no)
{
    return MailBoxSystem::GetPieceOfMail(key, no).first;
}

// One message and its expected effects. The functions run inside the test, not when the table is
// built, so they see the friend, the wallet values and the language table of the running test.
struct MailCase
{
    const char* name;
    // Whether WithTown runs before the message is sent. The cases that leave it false expect no
    // window calls.
    bool town;
    std::function<PacketWriter()> body;
    // How many bytes are cut off the end.
    std::size_t cut;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this function,
    // so the call list is still compared afterwards.
    std::function<void()> check;
    // The expected mail box calls, compared in order and in full; an empty list means the window
    // must hear nothing.
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MailCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MailCase& c, std::ostream* os)
{
    *os << c.name;
}

class MailMessageTest : public MailFriendFixture, public ::testing::WithParamInterface<MailCase>
{
};

// Seeds one friend and a wallet, sends the case's bytes through the receiver, then checks the
// stored state first and the recorded window calls second.
TEST_P(MailMessageTest, FeedsStoreWalletAndWindow)
{
    const MailCase& c = GetParam();
    MyClientData& me = *Common::GetMyClientData();
    FriendInfo f;
    f.uUserSeq = kFriend;
    me.vecFriends.push_back(f);
    // The start values agree with each other, 60 earned less 10 spent being 50, and differ from
    // what the messages bring, so an untouched field can be told from a written one.
    me.iGold = 50;
    me.iGoldEarn = 60;
    me.iGoldSpend = 10;
    me.iDiaBase = 5;
    if (c.town)
        WithTown();
    // Has to come after the setup above, because a body function may also prepare state: the
    // release case puts a mail into the store here.
    const PacketWriter w = c.body();
    // A length of 0 sends the whole body. With cut 1 the last byte is missing, which leaves the
    // final field incomplete.
    Send(w, c.cut ? w.Size() - c.cut : 0);
    c.check();
    // Only the mail box's own calls: the red dots have their own tests.
    std::vector<std::string> mailCalls;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    for (const std::string& call : Calls())
        if (call.rfind("Mail.", 0) == 0 && call.rfind("Mail.SetVisibleRedDot", 0) != 0)
            mailCalls.push_back(call);
    EXPECT_EQ(mailCalls, c.calls);
}

std::vector<MailCase> MailCases()
{
    // The case captures a copy, since it runs after this function has returned.
    const std::string longText(600, 'x');
    return {
        {"ListForm0StoresEveryMail",
         true,
         []
         {
             PacketWriter w = Head(1);
             w.U8(0);
             ListMail(w, 1, kFriend, "hi");
             // The text of a system mail is the number of a language string. The store must hold
             // the looked-up string, not "431".
             ListMail(w, 2, kSystem, "431");
             return w;
         },
         0,
         []
         {
             EXPECT_EQ(MailNumbers(kFriend), std::vector<std::uint32_t>{1});
             const MailInfo* mail = Stored(kFriend, 1);
             ASSERT_NE(mail, nullptr);
             EXPECT_STREQ(mail->mailText, "hi");
             EXPECT_EQ(mail->sendDate.wDay, 26);
             EXPECT_EQ(mail->rewardKind, 2);
             EXPECT_EQ(mail->rewardValue, 300u);
             EXPECT_EQ(mail->hasReward, 1u);
             EXPECT_STREQ(Stored(kSystem, 2)->mailText, ReferenceManager::Language.GetString(431));
             EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 2);
         },
         {"Mail.RecvMailProcess(7,1)", "Mail.RecvMailProcess(-1,2)"}},
        {"ListForm1ReadsTheStateBytes",
         false,
         []
         {
             PacketWriter w = Head(1);
             w.U8(1);
             ListMail(w, 3, kFriend, "a", true, 1, 1);
             // Differs from mail 3 in both state bytes, so the unread count of 1 can come only
             // from this mail.
             ListMail(w, 4, kFriend, "b", true, 0, 0);
             return w;
         },
         0,
         []
         {
             EXPECT_EQ(Stored(kFriend, 3)->rewardTaken, 1);
             EXPECT_EQ(Stored(kFriend, 3)->isRead, 1);
             EXPECT_EQ(Stored(kFriend, 4)->isRead, 0);
             EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 1);
         },
         {}},
        {"ListForm2StoresNothing",
         false,
         []
         {
             PacketWriter w = Head(1);
             w.U8(2);
             // The same bytes as a form 0 mail, so only the form byte can be the reason that
             // nothing is stored.
             ListMail(w, 1, kFriend, "hi");
             return w;
         },
         0,
         [] { EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kFriend), nullptr); },
         {}},
        {"ListTextOf600BytesKeeps512AndStaysInStep",
         false,
         [longText]
         {
             PacketWriter w = Head(1);
             w.U8(0);
             ListMail(w, 1, kFriend, longText);
             // Shows that the 88 bytes beyond the first 512 are skipped. If they were left unread,
             // this mail would be parsed from the middle of the x's.
             ListMail(w, 2, kFriend, "next");
             return w;
         },
         0,
         []
         {
             // The string is built up to the first zero byte, so equality also proves that a
             // terminator follows the 512th character.
             EXPECT_EQ(std::string(Stored(kFriend, 1)->mailText), std::string(512, 'x'));
             EXPECT_STREQ(Stored(kFriend, 2)->mailText, "next");
         },
         {}},
        {"ListNegativeLengthEndsTheList",
         false,
         []
         {
             PacketWriter w = Head(1);
             w.U8(0);
             ListMail(w, 1, kFriend, "ok");
             // The record stops at its length of -1. Mail 3 behind it is well formed but must not
             // appear, because reading ends here instead of searching for the next mail.
             w.U32(2).U32(kFriend).U32(kMe).I32(-1);
             ListMail(w, 3, kFriend, "after");
             return w;
         },
         0,
         [] { EXPECT_EQ(MailNumbers(kFriend), std::vector<std::uint32_t>{1}); },
         {}},
        {"ListCutShortKeepsTheMailsBefore",
         false,
         []
         {
             PacketWriter w = Head(1);
             w.U8(0);
             ListMail(w, 1, kFriend, "ok");
             // The cut takes one byte of this mail's last four-byte field. The incomplete mail is
             // dropped whole, while mail 1 stays.
             ListMail(w, 2, kFriend, "cut");
             return w;
         },
         1,
         [] { EXPECT_EQ(MailNumbers(kFriend), std::vector<std::uint32_t>{1}); },
         {}},
        {"SentMailSetsTheFareTotalsThenTheClock",
         true,
         []
         {
             PacketWriter w = Head(2);
             // After a first byte of 0 come the earned and spent totals, then the clock, then the
             // mail. The sender is the player, so the mail is filed under the receiver, key 7.
             w.U8(0).U32(900).U32(400).I64(1234567).U32(5).U32(kMe).U32(kFriend).FixedText("to you", 512);
             // One four-byte field stands between the reward bytes and the last two bytes here;
             // the new mail of sub 7 has two.
             w.Date(2026, 1, 0, 2, 3, 4, 5, 0).U8(1).U8(1).U32(0).U8(0).U8(0);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(me.iGoldEarn, 900);
             EXPECT_EQ(me.iGoldSpend, 400);
             EXPECT_EQ(me.iGold, 50); // recomputed by the next wallet update
             EXPECT_STREQ(Stored(kFriend, 5)->mailText, "to you");
         },
         {"Mail.RecvMailProcess(7,5)", "Mail.SetServerTime(1234567)"}},
        {"SentMailCutShortStoresNothing",
         true,
         []
         {
             PacketWriter w = Head(2);
             // With a first byte of 1 the two totals are absent and the clock follows at once. The
             // cut then removes the very last byte, and neither a mail nor a clock call may
             // result.
             w.U8(1).I64(1).U32(5).U32(kMe).U32(kFriend).FixedText("x", 512);
             w.Date(2026, 1, 0, 2, 3, 4, 5, 0).U8(1).U8(1).U32(0).U8(0).U8(0);
             return w;
         },
         1,
         [] { EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kFriend), nullptr); },
         {}},
        {"NewMailIsStoredThenTheClockSet",
         true,
         []
         {
             PacketWriter w = Head(7);
             // The clock comes first in the message, yet the window must hear of the mail before
             // the clock is set.
             w.I64(99).U32(8).U32(kSystem).U32(kMe).FixedText("431", 512);
             w.Date(2026, 1, 0, 2, 3, 4, 5, 0).U8(1).U8(2).U32(700).U32(1).U8(0).U8(0);
             return w;
         },
         0,
         []
         {
             const MailInfo* mail = Stored(kSystem, 8);
             ASSERT_NE(mail, nullptr);
             EXPECT_EQ(mail->rewardSubKind, 2);
             EXPECT_EQ(mail->rewardValue, 700u);
             EXPECT_TRUE(MailBoxSystem::GetNewMailFromGM());
         },
         {"Mail.RecvMailProcess(-1,8)", "Mail.SetServerTime(99)"}},
        {"NoticeFlag1IsTheNotEnoughGoldNotice",
         true,
         []
         {
             PacketWriter w = Head(3);
             w.U8(1);
             return w;
         },
         0,
         [] {},
         {"Mail.FailedNotEnoughGold"}},
        {"NoticeFlag0SaysNothing",
         true,
         []
         {
             PacketWriter w = Head(3);
             w.U8(0);
             return w;
         },
         0,
         [] {},
         {}},
        {"GoldRewardWritesTheTotalsAndTellsTheWindow",
         true,
         []
         {
             PacketWriter w = Head(5);
             // The first byte 0 means success, and kind 1 type 1 is followed by the earned and
             // spent totals. The balance is not yet 2000 - 300 = 1700 afterwards.
             w.U8(0).U8(1).U8(1).U32(2000).U32(300).U32(kSystem).U32(8).U8(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(me.iGoldEarn, 2000);
             EXPECT_EQ(me.iGoldSpend, 300);
             // The window counts up from the old balance.
             EXPECT_EQ(me.iGold, 50);
         },
         {"Mail.RecvItemProcess(8,-1,1,1,1)"}},
        {"BoosterRewardWritesTheExpBooster",
         true,
         []
         {
             PacketWriter w = Head(5);
             // Kind 2 carries three two-byte values, 6 bytes, where gold has 8 bytes of totals.
             // The kind therefore decides where the sender is read. Type 2 is the exp booster;
             // type 1, used in the corrections case, is the gold booster.
             w.U8(0).U8(2).U8(2).U16(1).U16(2).U16(3).U32(kSystem).U32(9).U8(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(std::vector<unsigned short>(me.usExpBooster, me.usExpBooster + 3),
                       (std::vector<unsigned short>{1, 2, 3}));
             EXPECT_EQ(me.usGoldBooster[0], 0);
         },
         {"Mail.RecvItemProcess(9,-1,2,2,1)"}},
        {"FailedRewardChangesNothingAndTellsNobody",
         true,
         []
         {
             PacketWriter w = Head(5);
             // A failed reward has no totals: the sender follows the type directly.
             w.U8(1).U8(1).U8(1).U32(kSystem).U32(8).U8(0);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(me.iGoldEarn, 60);
             EXPECT_EQ(me.iGoldSpend, 10);
         },
         {}},
        {"ClockMessageSetsTheMailBoxClock",
         true,
         []
         {
             PacketWriter w = Head(6);
             // A negative value shows that the clock keeps its sign on the way to the window.
             w.I64(-5);
             return w;
         },
         0,
         [] {},
         {"Mail.SetServerTime(-5)"}},
        {"CorrectionsOfEveryKind",
         false,
         []
         {
             PacketWriter w = Head(10);
             // The number of entries that follow. Their sizes differ by kind, so an entry read at
             // the wrong length would shift all those behind it.
             w.U32(5);
             w.U8(1).U8(1).U32(0).U32(800).U32(100);
             w.U8(1).U8(2).U32(0).U32(40).U32(15);
             // Kind 3 has only its kind, type and value.
             w.U8(3).U8(1).U32(77);
             w.U8(2).U8(1).U32(0).U32(0).U16(4).U16(5).U16(6);
             // Type 9 is neither gold nor dia and must change nothing. Taken for gold, it would
             // set the balance to 1 - 1 = 0 instead of leaving 700.
             w.U8(1).U8(9).U32(0).U32(1).U32(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             // Unlike the mail messages, a correction updates the balance at once: 800 - 100 =
             // 700.
             EXPECT_EQ(me.iGold, 700);
             // The seeded base of 5 is added to earned less spent, which gives 30.
             EXPECT_EQ(me.iDia, 5 + 40 - 15);
             EXPECT_EQ(std::vector<unsigned short>(me.usGoldBooster, me.usGoldBooster + 3),
                       (std::vector<unsigned short>{4, 5, 6}));
             EXPECT_EQ(me.usExpBooster[0], 0);
         },
         {}},
        {"TabOpensTheService",
         false,
         []
         {
             PacketWriter w = Head(11);
             w.U8(1);
             return w;
         },
         0,
         [] { EXPECT_TRUE(MailBoxSystem::GetOpenValue()); },
         {}},
        {"ReleaseEmptiesTheStore",
         false,
         []
         {
             // Fills the store directly before the message goes out. Otherwise the checks would
             // hold for a store that had been empty from the start.
             MailInfo mail;
             mail.mailNo = 40;
             mail.senderSeq = kFriend;
             mail.receiverSeq = kMe;
             MailBoxSystem::AddMailInfo(mail);
             return Head(12);
         },
         0,
         []
         {
             EXPECT_EQ(MailBoxSystem::GetMailsOfSelectedFriend(kFriend), nullptr);
             EXPECT_EQ(MailBoxSystem::GetLastMailNo(), 0u);
             EXPECT_EQ(MailBoxSystem::GetUnreadMailCount(), 0);
         },
         {}},
    };
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Mail, MailMessageTest, ::testing::ValuesIn(MailCases()),
                         [](const ::testing::TestParamInfo<MailCase>& info) { return info.param.name; });

// The same list, once as a frame from a game server and once as the offline server's answer.
class MailListRoadTest : public MailFriendFixture
{
protected:
    // Three senders, each with its own trait: a plain text, a system text number, and a text of
    // 520 bytes from sender 55 that has to be shortened.
    static PacketWriter List()
    {
        PacketWriter w = Head(1);
        w.U8(1);
        ListMail(w, 11, kFriend, "first", true, 0, 1);
        ListMail(w, 12, kSystem, "431", true, 1, 0);
        ListMail(w, 13, 55, std::string(520, 'q'), true, 0, 0);
        return w;
    }
    // A copy of what the store holds for one mail. The text is copied too, so the online result
    // survives the Release that empties the store before the offline half.
    struct Seen
    {
        std::uint32_t key;
        std::uint32_t no;
        std::string text;
        std::uint8_t taken;
        std::uint8_t read;
        bool operator==(const Seen& o) const
        {
            return key == o.key && no == o.no && text == o.text && taken == o.taken && read == o.read;
        }
    };
    static std::vector<Seen> Mails()
    {
        std::vector<Seen> out;
        // The order of the keys fixes the order of the result: friend 7, then 55, then the system
        // sender, although the list sends the system mail second. The braces give 55 the same type
        // as the others, which the initializer list needs.
        for (std::uint32_t key : {kFriend, std::uint32_t{55}, kSystem})
            if (const auto* mails = MailBoxSystem::GetMailsOfSelectedFriend(key))
                for (const MailInfo* m : *mails)
                    out.push_back({key, m->mailNo, m->mailText, m->rewardTaken, m->isRead});
        return out;
    }
};

TEST_F(MailListRoadTest, OnlineAndOfflineYieldTheSameMails)
{
    WithServer();
    TCPSocketManager* manager = Cloud::NetData::GetTCPSocketManager();
    // Hands what the socket manager receives to the title's receiver, so the framed message takes
    // the online road.
    manager->m_fnReceive = [this](int tag, const char* data, int length)
    { titleHost->OnReceive(tag, data, length); };
    ASSERT_TRUE(server.Send(servercodec::MakeFrame(List().Bytes(), 1)));
    // The frame arrives over a socket, so updates are repeated until a mail is stored. After 200
    // tries the loop gives up and the size check below fails instead of the test hanging.
    for (int i = 0; i < 200 && MailBoxSystem::GetLastMailNo() == 0; ++i)
        SystemPacketReceive::UpdateSocketManager(0.01f);
    const std::vector<Seen> online = Mails();
    ASSERT_EQ(online.size(), 3u);
    EXPECT_EQ(online[2].text, ReferenceManager::Language.GetString(431));
    EXPECT_EQ(online[1].text, std::string(512, 'q'));

    // Without this the mails of the online half would still be in the store and could stand in for
    // the offline answer.
    MailBoxSystem::Release();
    // Kept in a variable so that the writer is still alive while its bytes are copied below.
    const PacketWriter list = List();
    const auto& body = list.Bytes();
    // The offline road takes the bare body; only the socket road wraps it with MakeFrame.
    SystemOfflinePacket::g_offlineBuffer.assign(body.begin(), body.end());
    SystemOfflinePacket::SendOfflinePacket(2);
    EXPECT_EQ(Mails(), online);
}

} // namespace
