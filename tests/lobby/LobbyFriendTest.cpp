// The friend messages through the title's receiver: the three sorted lists, answered requests, the
// play-with kinds, slot expansion and errors, with what the town windows and the server hear.
#include "MailFriendFixture.h"

#include "Battle/GameScene.h"
#include "Common/MyClient.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Social/InvitePopupUI.h"
#include "UtilFunction/UtilLanguage.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace
{

using lobbytest::MailFriendFixture;
using servercodec::Bytes;
using testsupport::PacketWriter;

constexpr std::uint32_t kMe = MailFriendFixture::kMe;

PacketWriter Head(std::uint8_t sub)
{
    PacketWriter w;
    w.U8(228).U8(sub);
    return w;
}

PacketWriter& Offline(PacketWriter& w, std::uint32_t seq)
{
    return w.U32(seq).U8(0);
}

PacketWriter& Online(PacketWriter& w, std::uint32_t seq, const std::string& name, bool extra,
                     bool playWith = false, bool withPlayWith = false)
{
    w.U32(seq).U8(1).FixedText(name, 37).U8(82).U8(extra);
    if (extra)
        w.U32(4000).U8(6);
    if (withPlayWith)
        w.U8(playWith);
    return w;
}

PacketWriter& Request(PacketWriter& w, std::uint32_t seq, std::uint16_t day = 1)
{
    return w.U32(seq).Date(2026, 12, 0, day, 1, 2, 3, 0);
}

std::vector<std::uint32_t> Seqs(const std::vector<FriendInfo>& list)
{
    std::vector<std::uint32_t> out;
    for (const auto& f : list)
        out.push_back(f.uUserSeq);
    return out;
}

std::vector<std::uint32_t> Seqs(const std::vector<RequestFriendInfo>& list)
{
    std::vector<std::uint32_t> out;
    for (const auto& r : list)
        out.push_back(r.uUserSeq);
    return out;
}

void AddRequest(std::vector<RequestFriendInfo>& list, std::uint32_t seq)
{
    RequestFriendInfo r;
    r.uUserSeq = seq;
    list.push_back(r);
}

void AddFriend(std::uint32_t seq)
{
    FriendInfo f;
    f.uUserSeq = seq;
    Common::GetMyClientData()->vecFriends.push_back(f);
}

Bytes Body(std::initializer_list<std::uint8_t> head, std::uint32_t user = 0, bool withUser = false,
           std::int32_t tail = -1)
{
    Bytes b(head);
    if (withUser)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(user >> (8 * i)));
    if (tail >= 0)
        b.push_back(static_cast<std::uint8_t>(tail));
    return b;
}
// The messages an answered request sends.
Bytes Cancel(std::uint32_t user)
{
    return Body({241, 4}, user, true);
}
Bytes Decline(std::uint32_t user)
{
    return Body({241, 2}, user, true, 2);
}
Bytes Refresh()
{
    return Body({241, 3}, 0, false, 3);
}

// "{id}" and "{id:n}" stand for the language text, with n in its slot; the table is read before the
// language is loaded.
std::vector<std::string> WithTexts(std::vector<std::string> calls)
{
    static const std::regex slot(R"(\{(\d+)(?::(\d+))?\})");
    for (std::string& call : calls)
    {
        std::smatch m;
        if (!std::regex_search(call, m, slot))
            continue;
        std::string text = ReferenceManager::Language.GetString(std::stoi(m[1]));
        EXPECT_NE(text, "Empty String") << "no sample text " << m[1];
        if (m[2].matched)
            text = UtilLanguage::Format(text, std::stoi(m[2]));
        call = m.prefix().str() + text + m.suffix().str();
    }
    return calls;
}

struct FriendCase
{
    const char* name;
    bool town;
    std::function<void()> before;
    std::function<PacketWriter()> body;
    std::size_t cut;
    std::function<void()> check;
    // The spies' calls, red dots and HUD refreshes left out.
    std::vector<std::string> calls;
    std::vector<Bytes> sent;
};

void PrintTo(const FriendCase& c, std::ostream* os)
{
    *os << c.name;
}

class FriendMessageTest : public MailFriendFixture, public ::testing::WithParamInterface<FriendCase>
{
};

TEST_P(FriendMessageTest, KeepsTheListsAndTellsTownAndServer)
{
    const FriendCase& c = GetParam();
    WithServer();
    Common::GetMyClientData()->btFriendMax = 20;
    if (c.town)
        WithTown();
    if (c.before)
        c.before();
    Sent();
    Calls().clear();
    const PacketWriter w = c.body();
    Send(w, c.cut ? w.Size() - c.cut : 0);
    c.check();
    std::vector<std::string> calls;
    for (const std::string& call : Calls())
        if (call.rfind("HUD.", 0) != 0 && call.rfind("Menu.", 0) != 0 && call.rfind("Profile.", 0) != 0)
            calls.push_back(call);
    EXPECT_EQ(calls, WithTexts(c.calls));
    EXPECT_EQ(Sent(), c.sent);
}

std::vector<FriendCase> FriendCases()
{
    return {
        {"WholeStateReadsRecordsOf5And44And49Bytes",
         false,
         nullptr,
         []
         {
             PacketWriter w = Head(1);
             w.U32(3);
             Offline(w, 30);
             Online(w, 20, "Twenty", false);
             Online(w, 10, "Ten", true);
             w.U32(2);
             Request(w, 9);
             Request(w, 3);
             w.U32(1);
             Request(w, 4, 17);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             ASSERT_EQ(Seqs(me.vecFriends), (std::vector<std::uint32_t>{10, 20, 30}));
             EXPECT_STREQ(me.vecFriends[0].szNickname, "Ten");
             EXPECT_EQ(me.vecFriends[0].btCountry, 82);
             EXPECT_EQ(me.vecFriends[0].uGuildNo, 4000u);
             EXPECT_EQ(me.vecFriends[0].btMarkVersion, 6);
             EXPECT_EQ(me.vecFriends[1].uGuildNo, 0u);
             EXPECT_FALSE(me.vecFriends[2].bOnline);
             EXPECT_EQ(me.vecFriends[2].szNickname[0], '\0');
             EXPECT_EQ(Seqs(me.vecSentRequests), (std::vector<std::uint32_t>{3, 9}));
             ASSERT_EQ(Seqs(me.vecReceivedRequests), (std::vector<std::uint32_t>{4}));
             EXPECT_EQ(me.vecReceivedRequests[0].stDate.wDay, 17);
         },
         {},
         {}},
        {"WholeStateSortsSystemThenUnreadMailThenOnlineKeepingSequenceOrder",
         false,
         []
         {
             AddFriend(99);
             MailInfo mail;
             mail.mailNo = 1;
             mail.senderSeq = 50;
             mail.receiverSeq = kMe;
             MailBoxSystem::AddMailInfo(mail);
         },
         []
         {
             PacketWriter w = Head(1);
             w.U32(6);
             Online(w, 40, "b", false);
             Offline(w, 10);
             Online(w, 30, "a", false);
             Offline(w, 50);
             Offline(w, MailInfo::kSystemSender);
             Online(w, 35, "c", true);
             w.U32(0).U32(0);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(Seqs(me.vecFriends),
                       (std::vector<std::uint32_t>{MailInfo::kSystemSender, 50, 30, 35, 40, 10}));
             EXPECT_TRUE(me.vecFriends[1].bUnreadMail);
         },
         {},
         {}},
        // Enough ties that an unstable sort would shuffle them.
        {"WholeStateKeepsManyEqualFriendsInSequenceOrder",
         false,
         nullptr,
         []
         {
             PacketWriter w = Head(1);
             w.U32(41);
             for (std::uint32_t seq = 40; seq >= 1; --seq)
                 Offline(w, seq * 10);
             Online(w, 205, "on", false);
             w.U32(0).U32(0);
             return w;
         },
         0,
         []
         {
             std::vector<std::uint32_t> expected{205};
             for (std::uint32_t seq = 1; seq <= 40; ++seq)
                 expected.push_back(seq * 10);
             EXPECT_EQ(Seqs(Common::GetMyClientData()->vecFriends), expected);
         },
         {},
         {}},
        {"WholeStateWithACountBeyondTheBodyKeepsTheLists",
         false,
         [] { AddFriend(5); },
         []
         {
             PacketWriter w = Head(1);
             w.U32(1000);
             Offline(w, 1);
             return w;
         },
         0,
         [] { EXPECT_EQ(Seqs(Common::GetMyClientData()->vecFriends), std::vector<std::uint32_t>{5}); },
         {},
         {}},
        {"PlayWithListRecordsAre50BytesAndKind3RefreshesTheMailBox",
         true,
         [] { TownScene::mediator->GetValidUI<SpyMailBox>(UITag::Town::UIMailBox)->Show(true); },
         []
         {
             PacketWriter w = Head(5);
             w.U32(3);
             Online(w, 8, "p", true, true, true);
             Online(w, 6, "q", false, false, true);
             Offline(w, 7);
             w.U8(3);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             ASSERT_EQ(Seqs(me.vecFriends), (std::vector<std::uint32_t>{6, 8, 7}));
             EXPECT_TRUE(me.vecFriends[1].bPlayWith);
             EXPECT_FALSE(me.vecFriends[0].bPlayWith);
         },
         {"Mail.SetForceRefresh(1)", "Mail.UpdateFriendList"},
         {}},
        {"PlayWithKind4ShowsTheFriendPopupAndInvites",
         true,
         nullptr,
         []
         {
             PacketWriter w = Head(5);
             w.U32(0).U8(4);
             return w;
         },
         0,
         [] {},
         // Opening refreshes the window, which rebuilds the party list.
         {"Friend.setPlayWithType(4)", "Friend.UpdateTeamList"},
         {}},
        {"PlayWithKind2OutsideABattleOpensNothing",
         false,
         nullptr,
         []
         {
             PacketWriter w = Head(5);
             w.U32(0).U8(2);
             return w;
         },
         0,
         [] {},
         {},
         {}},
        {"AcceptingAtCapacityCancelsAndDeclinesTheRest",
         false,
         []
         {
             MyClientData& me = *Common::GetMyClientData();
             me.btFriendMax = 2;
             AddFriend(1);
             AddRequest(me.vecSentRequests, 5);
             AddRequest(me.vecSentRequests, 6);
             AddRequest(me.vecReceivedRequests, 7);
             AddRequest(me.vecReceivedRequests, 8);
         },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(1).U8(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(Seqs(me.vecFriends), (std::vector<std::uint32_t>{1, 7}));
             EXPECT_EQ(Seqs(me.vecReceivedRequests), std::vector<std::uint32_t>{8});
             EXPECT_EQ(Seqs(me.vecSentRequests), (std::vector<std::uint32_t>{5, 6}));
             EXPECT_TRUE(FriendProcess::GetNewFriendNotice(1));
         },
         {},
         {Cancel(5), Cancel(6), Decline(8), Refresh()}},
        {"AcceptingBelowCapacityInTownTellsTheWindows",
         true,
         []
         {
             AddRequest(Common::GetMyClientData()->vecSentRequests, 7);
             static UserInfor seven;
             seven.uUserSeq = 7;
             InteractionSystem::InteractWith(seven);
         },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(0).U8(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_TRUE(me.vecSentRequests.empty());
             EXPECT_EQ(Seqs(me.vecFriends), std::vector<std::uint32_t>{7});
             // The mail box is not shown: the notice waits for it.
             EXPECT_TRUE(FriendProcess::GetNewFriendNotice(1));
         },
         {"Mail.SetVisibleRedDot(FriendTab,0)"},
         {Refresh()}},
        {"DeclinedRequestIsRemoved",
         false,
         [] { AddRequest(Common::GetMyClientData()->vecReceivedRequests, 7); },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(1).U8(2);
             return w;
         },
         0,
         []
         {
             EXPECT_TRUE(Common::GetMyClientData()->vecReceivedRequests.empty());
             EXPECT_TRUE(Common::GetMyClientData()->vecFriends.empty());
         },
         {},
         {Refresh()}},
        {"FullListOutsideATownLeavesTheLists",
         false,
         [] { AddRequest(Common::GetMyClientData()->vecSentRequests, 7); },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(0).U8(3);
             return w;
         },
         0,
         [] { EXPECT_EQ(Seqs(Common::GetMyClientData()->vecSentRequests), std::vector<std::uint32_t>{7}); },
         {},
         {}},
        {"FullListInATownShowsTheWarning",
         true,
         [] { AddRequest(Common::GetMyClientData()->vecSentRequests, 7); },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(0).U8(4);
             return w;
         },
         0,
         [] { EXPECT_EQ(Seqs(Common::GetMyClientData()->vecSentRequests), std::vector<std::uint32_t>{7}); },
         {"Alert({519},1,OK,1)"},
         {}},
        {"RefusedInATownOnlyWarns",
         true,
         [] { AddRequest(Common::GetMyClientData()->vecSentRequests, 7); },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(0).U8(5);
             return w;
         },
         0,
         [] { EXPECT_EQ(Seqs(Common::GetMyClientData()->vecSentRequests), std::vector<std::uint32_t>{7}); },
         {"Alert({525},1,OK,0)"},
         {}},
        {"RefusedOutsideATownIsRemoved",
         false,
         [] { AddRequest(Common::GetMyClientData()->vecSentRequests, 7); },
         []
         {
             PacketWriter w = Head(3);
             w.U32(7).U8(0).U8(5);
             return w;
         },
         0,
         [] { EXPECT_TRUE(Common::GetMyClientData()->vecSentRequests.empty()); },
         {},
         {Refresh()}},
        {"SentRequestIsKeptSortedAndAnnounced",
         true,
         [] { AddRequest(Common::GetMyClientData()->vecSentRequests, 9); },
         []
         {
             PacketWriter w = Head(2);
             w.U32(4).U8(0).Date(2026, 12, 0, 26, 0, 0, 0, 0);
             return w;
         },
         0,
         [] {
             EXPECT_EQ(Seqs(Common::GetMyClientData()->vecSentRequests), (std::vector<std::uint32_t>{4, 9}));
         },
         {"Alert({524},0,OK,0)"},
         {}},
        {"ReceivedRequestOutsideATownLeavesANotice",
         false,
         nullptr,
         []
         {
             PacketWriter w = Head(2);
             w.U32(4).U8(1).Date(2026, 12, 0, 26, 0, 0, 0, 0);
             return w;
         },
         0,
         []
         {
             EXPECT_EQ(Seqs(Common::GetMyClientData()->vecReceivedRequests), std::vector<std::uint32_t>{4});
             EXPECT_TRUE(FriendProcess::GetNewFriendNotice(2));
         },
         {},
         {}},
        {"RemovedFriendLeavesTheList",
         true,
         []
         {
             AddFriend(3);
             AddFriend(4);
         },
         []
         {
             PacketWriter w = Head(4);
             w.U32(3).U8(0);
             return w;
         },
         0,
         [] { EXPECT_EQ(Seqs(Common::GetMyClientData()->vecFriends), std::vector<std::uint32_t>{4}); },
         {"Mail.SetVisibleRedDot(FriendTab,0)"},
         {}},
        {"OneRequestListIsReplacedAndSorted",
         false,
         []
         {
             AddRequest(Common::GetMyClientData()->vecReceivedRequests, 1);
             AddRequest(Common::GetMyClientData()->vecSentRequests, 2);
         },
         []
         {
             PacketWriter w = Head(6);
             w.U8(1).U32(2);
             Request(w, 8);
             Request(w, 6);
             w.U8(1);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(Seqs(me.vecReceivedRequests), (std::vector<std::uint32_t>{6, 8}));
             EXPECT_EQ(Seqs(me.vecSentRequests), std::vector<std::uint32_t>{2});
         },
         {},
         {}},
        {"ExpansionSpendsFiveDiamondsAndShowsTheCapacity",
         true,
         []
         {
             Common::GetMyClientData()->iDiaBase = 30;
             Common::MyClient::UpdateMoney();
         },
         []
         {
             PacketWriter w = Head(8);
             w.U8(25);
             return w;
         },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(me.btFriendMax, 25);
             EXPECT_EQ(me.iDia, 25);
         },
         {"Alert({527:25},0,OK,1)"},
         {}},
        {"ExpansionCutShortSpendsNothing",
         true,
         []
         {
             Common::GetMyClientData()->iDiaBase = 30;
             Common::MyClient::UpdateMoney();
         },
         [] { return Head(8); },
         0,
         []
         {
             const MyClientData& me = *Common::GetMyClientData();
             EXPECT_EQ(me.btFriendMax, 20);
             EXPECT_EQ(me.iDia, 30);
         },
         {},
         {}},
    };
}

INSTANTIATE_TEST_SUITE_P(Friend, FriendMessageTest, ::testing::ValuesIn(FriendCases()),
                         [](const ::testing::TestParamInfo<FriendCase>& info) { return info.param.name; });

class FriendAlertTest : public MailFriendFixture
{
};

TEST_F(FriendAlertTest, AnErrorOpensTheErrorAlertOnTheTown)
{
    WithTown();
    PacketWriter w = Head(9);
    w.U8(12);
    Send(w);
    auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isOpenedFlag());
}

TEST_F(FriendAlertTest, TheExpansionAlertsButtonRefreshesTheMailBox)
{
    WithTown();
    PacketWriter w = Head(8);
    w.U8(25);
    Send(w);
    auto* alert = UI<UIAlert>(UITag::Town::UIAlert);
    ASSERT_TRUE(alert->HasCallback());
    Calls().clear();
    rig.Click(alert->Get<pf::Button>("BuyButton"));
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "Mail.ShowUsingFriendExpansionDia"), Calls().end());
}

} // namespace

namespace
{

TEST_F(FriendAlertTest, PlayWithKind2InABattleOpensOneInvitationPopup)
{
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::MapData::SetGameScene(battle.get());
    PacketWriter w = Head(5);
    w.U32(1);
    Online(w, 8, "p", false, true, true);
    w.U8(2);
    Send(w);
    Send(w);
    int popups = 0;
    for (pf::SceneNode* child : battle->getChildren())
        if (child->getTag() == InvitePopupUI::kRegistTag)
            ++popups;
    EXPECT_EQ(popups, 1);
    auto* popup = dynamic_cast<InvitePopupUI*>(battle->getChildByTag(InvitePopupUI::kRegistTag));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpenedFlag());
    EXPECT_EQ(Common::GetMyClientData()->vecFriends.size(), 1u);
}

} // namespace
