// The clan's join-request list and the custom clan mark popup as a clan manager reaches them: the
// requests come in as the server's messages, the buttons answer with the messages they send, and
// the mark is picked through the device picker and sent as the picture the server stores.
#include "ClanFixture.h"

#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "UI/Clan/UIClanJoinWaitLayout.h"
#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "UI/Clan/UIPopupClanMarkEdit.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilTime.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Lowest byte first, the order the messages carry their 32-bit numbers in: 4096 becomes {0, 16, 0,
// 0}. Each cast keeps just the low eight bits of the shifted value.
Bytes LE32(std::uint32_t v)
{
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// Joins the parts in the order given, so an expected message can be spelled field by field: an
// opcode byte followed by LE32(kOwnClan) gives five bytes.
Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The request time: 2026-12-01 10:20:30.
void JoinRequest(PacketWriter& w, std::uint32_t userSeq, const std::string& nickname)
{
    // The fields have fixed widths and are read by position, so their order and sizes must match
    // what the list message's reader takes; the name fills 37 bytes whatever its length.
    w.U32(userSeq).U8(3).U32(1000).U8(0).FixedText(nickname, 37).U32(7).U32(8).U32(9);
    // The 2 between month and day is the weekday, Tuesday, as in the field order of SYSTEMTIME;
    // the day of the month is the 1 after it.
    w.Date(2026, 12, 2, 1, 10, 20, 30, 0);
}

// Builds message 232: the opcode, a one-byte count, then that many requests. The count is cut to
// eight bits, so a list may hold at most 255 users. Names derive from the number, user 40 being
// "P40".
PacketWriter JoinList(std::initializer_list<std::uint32_t> users)
{
    PacketWriter w;
    w.U8(232).U8(static_cast<std::uint8_t>(users.size()));
    for (std::uint32_t user : users)
        JoinRequest(w, user, "P" + std::to_string(user));
    return w;
}

// One opaque colour as RGBA bytes, four to a pixel with alpha 255: 8 by 8 gives 256 bytes.
std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < width * height; ++i)
        out.insert(out.end(), {r, g, b, 255});
    return out;
}

// Adds to the clan fixture a record of the outgoing messages and short ways to reach the two
// popups. Server messages go in through Send, buttons are driven by Press, and the answers are
// read from the record.
class ClanJoinMarkPopupsTest : public ClanFixture
{
public:
    ClanJoinMarkPopupsTest()
    {
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(sent.Open());
        EventMgr::getInstance()->ClearEvents();
    }
    // The event manager is a singleton that outlives the test, so an event left open here would
    // change the mark price in a later one.
    ~ClanJoinMarkPopupsTest() override { EventMgr::getInstance()->ClearEvents(); }

    // The player in the own clan with that grade, the own clan the one shown.
    GuildRecord* Manage(std::uint8_t grade, bool blocked = false, std::uint32_t money = 50000)
    {
        // Joining comes first because the lookup below must find the own clan's record, which is
        // then written without a null check. The grade lives in the player's data, while block and
        // money live in the clan record. The tests use 2 for the master, 1 for a sub-master and 0
        // for a plain member.
        JoinOwnClan();
        Common::GetMyClientData()->stGuild.btGrade = grade;
        GuildRecord* own = Clans().findGuildRecord(kOwnClan);
        own->bJoinBlocked = blocked;
        own->uMoney = money;
        Clans().SetCurrentGuild(own);
        return own;
    }
    static void Press(IUserInterface* ui, const char* name)
    {
        // The event goes straight to the button, with no hit test. The handler runs even for a
        // disabled button, which the money test relies on when it presses OKButton and expects the
        // price to blink.
        ui->Get<pf::Button>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    UIPopupClanJoinWaitList* WaitList() { return UI<UIPopupClanJoinWaitList>(Tag::UIPopupClanJoinWaitList); }
    pf::ListView* Rows() { return WaitList()->Get<pf::ListView>("JoinWaitListView"); }
    UIClanJoinWaitLayout* Row(int index)
    {
        // Gives null when the item is not a join-request row. The tests use the result directly,
        // so check the row count before asking for an index.
        return dynamic_cast<UIClanJoinWaitLayout*>(Rows()->getItem(index));
    }
    UIPopupClanMarkEdit* Mark() { return UI<UIPopupClanMarkEdit>(Tag::UIPopupClanMarkEdit); }
    std::string Price() { return Mark()->Get<pf::Label>("PriceLabel")->getString(); }
    void OpenEvent(int id, int value, unsigned int useLimit = 0)
    {
        // The event began a minute ago and lasts an hour from then, so it is open now with 59
        // minutes left. A use limit other than 0 also marks the event as one that keeps a record
        // for the player.
        EventInfor info;
        info.iEvent = id;
        info.llStartTime = EventMgr::getInstance()->GetServerTime() - 60;
        info.llEndTime = info.llStartTime + 3600;
        info.iParam[0] = value;
        info.bPlayerRecord = useLimit != 0;
        info.uUseLimit = useLimit;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    void UsedFreeChanges(unsigned int count)
    {
        // The player's own count, held apart from the event's limit: with a limit of 1, a count of
        // 0 leaves a free change and a count of 1 has used it up.
        PlayerEventInfor mine;
        mine.iEvent = EVENT_CLAN_MARK_FREE;
        mine.uUseCount = count;
        EventMgr::getInstance()->SetPlayerEventInfor(mine);
    }
    // Opens the picker from the popup and answers it with a picture.
    void Pick(const std::vector<std::uint8_t>& rgba, int width, int height,
              pf::PixelFormat format = pf::PixelFormat::RGBA8888)
    {
        // The press must come first, since it opens the request that the next line answers. A
        // failed ASSERT here leaves this helper but not the test that called it.
        Press(Mark(), "MarkEditButton");
        ASSERT_TRUE(pf::ImagePicker::Get().answer(rgba, width, height, format));
    }
    // Taking removes the messages from the record, so a second call reports just the marks sent
    // since the first.
    std::vector<Bytes> MarksSent() { return sent.TakeOpcode(193); }

    testsupport::SentMessages sent;
};

// ---- Join requests ----

TEST_F(ClanJoinMarkPopupsTest, ShowingAsksForTheOwnClansRequestsOnly)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    std::vector<Bytes> asked = sent.TakeOpcode(217);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Cat({{217}, LE32(kOwnClan)}));
    // The rows come from this message; showing the popup merely asks for it.
    Send(JoinList({40, 41}));
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 2);
    EXPECT_EQ(Row(0)->m_pName->getString(), "P40");
    WaitList()->Hide();

    // Another clan shown: nothing asked, the rows stay.
    Clans().SetCurrentGuild(Clans().findOrAddGuildRecord(9));
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    EXPECT_TRUE(sent.TakeOpcode(217).empty());
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 2);
}

TEST_F(ClanJoinMarkPopupsTest, ABlockedClanListsNoRequestsAndShowsItsCheck)
{
    Manage(2, true);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    // The list arrives with two requests, yet the clan's block flag keeps both out of the rows.
    Send(JoinList({40, 41}));
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 0);
    EXPECT_TRUE(WaitList()->Get<pf::SceneNode>("CheckSprite")->isVisible());

    // The server opens the clan again: the check goes, the next list fills.
    Send(PacketWriter().U8(236).U8(0));
    EXPECT_FALSE(WaitList()->Get<pf::SceneNode>("CheckSprite")->isVisible());
    // The list that came during the block was dropped, not kept for later, so it takes a fresh one
    // to fill the rows.
    Send(JoinList({40}));
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 1);
}

TEST_F(ClanJoinMarkPopupsTest, AcceptWaitsForATouchedRowAndSendsIt)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    Send(JoinList({40, 41, 42}));
    ASSERT_EQ(WaitList()->getJoinWaitCount(), 3);
    // The list view's current index and the popup's selected row are separate things. The view
    // starts at 0, but the popup has no selection until a row is touched, and the accept button
    // goes by the popup's.
    EXPECT_EQ(Rows()->getCurSelectedIndex(), 0) << "the list points at its first row";
    EXPECT_EQ(WaitList()->GetSelectedLayout(), nullptr);
    EXPECT_FALSE(Row(0)->m_pSelect->isVisible());
    // Clears the request for the list that showing the popup sent, so the check below sees just
    // what the button does.
    sent.Take();
    Press(WaitList(), "AcceptButton");
    EXPECT_TRUE(sent.Take().empty()) << "no row chosen yet";

    rig.SelectRow(Rows(), 1);
    EXPECT_EQ(WaitList()->GetSelectedLayout(), Row(1));
    EXPECT_TRUE(Row(1)->m_pSelect->isVisible());
    rig.SelectRow(Rows(), 2);
    EXPECT_FALSE(Row(1)->m_pSelect->isVisible()) << "the previous row is let go";
    Press(WaitList(), "AcceptButton");
    std::vector<Bytes> out = sent.Take();
    ASSERT_EQ(out.size(), 1u);
    // Ten bytes: the opcode, the clan, the player of the third row, and 1 for accepting. A refusal
    // is the same message ending in 0.
    EXPECT_EQ(out[0], Cat({{218}, LE32(kOwnClan), LE32(42), {1}}));
}

TEST_F(ClanJoinMarkPopupsTest, RefusingAsksFirstAndSendsTheRowSelectedThen)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    Send(JoinList({40, 41}));
    sent.Take();
    Press(WaitList(), "RefuseButton");
    EXPECT_FALSE(Saw("Alert(" + Text(90051) + ")")) << "no row: no question";

    rig.SelectRow(Rows(), 1);
    Press(WaitList(), "RefuseButton");
    EXPECT_TRUE(Saw("Alert(" + Text(90051) + ")"));
    EXPECT_TRUE(sent.Take().empty()) << "nothing before the answer";
    // BuyButton is the alert's confirming button; the refusal goes out from its callback, not from
    // the press on RefuseButton.
    Press(UI<UIAlert>(Tag::UIAlert), "BuyButton");
    std::vector<Bytes> out = sent.Take();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], Cat({{218}, LE32(kOwnClan), LE32(41), {0}}));

    // A new list while the question is up clears the selection: the answer then sends nothing.
    Press(WaitList(), "RefuseButton");
    // The selected row 41 is gone with the old list. The callback looks up the selection when the
    // question is answered, so it finds none and does not fall back on row 40.
    Send(JoinList({40}));
    Press(UI<UIAlert>(Tag::UIAlert), "BuyButton");
    EXPECT_TRUE(sent.TakeOpcode(218).empty());
}

TEST_F(ClanJoinMarkPopupsTest, SettledRequestsLeaveTheList)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    Send(JoinList({40, 41}));
    rig.SelectRow(Rows(), 0);
    ASSERT_NE(WaitList()->GetSelectedLayout(), nullptr);

    // Player 999 is not in the list, so neither the rows nor the selection may change.
    Send(PacketWriter().U8(233).U32(kOwnClan).U8(110).U32(999));
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 2) << "an unknown player changes nothing";
    EXPECT_NE(WaitList()->GetSelectedLayout(), nullptr);

    Send(PacketWriter().U8(233).U32(kOwnClan).U8(110).U32(40));
    EXPECT_EQ(WaitList()->getJoinWaitCount(), 1);
    EXPECT_EQ(WaitList()->GetSelectedLayout(), nullptr) << "the selected row went";
    // Player 41 moved up to index 0, but the selection did not pass to it, so accepting below
    // sends nothing.
    EXPECT_EQ(Row(0)->m_uUserSeq, 41u);
    sent.Take();
    Press(WaitList(), "AcceptButton");
    EXPECT_TRUE(sent.TakeOpcode(218).empty());
}

TEST_F(ClanJoinMarkPopupsTest, RowsShowTheRequestsAgeOnTheServerClock)
{
    _SYSTEMTIME asked{};
    asked.wYear = 2026, asked.wMonth = 12, asked.wDay = 1, asked.wHour = 10, asked.wMinute = 20,
    asked.wSecond = 30;
    // The request was made at 10:20:30 and the server clock is put at 12:30:30. The age is 7800
    // seconds, shown as whole hours, so the ten minutes fall away and the label reads "2 Hour".
    EventMgr::getInstance()->SetServerTime(UtilTime::SystemTimeToTimeT(asked) + 2 * 3600 + 10 * 60);
    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    Send(JoinList({40}));
    ASSERT_EQ(WaitList()->getJoinWaitCount(), 1);
    EXPECT_EQ(Row(0)->m_pReqTime->getString(), "2 Hour");
    EXPECT_EQ(Row(0)->m_pKDA->getString().empty(), false);
    // The clock belongs to the singleton too, and the destructor clears just the events, so the
    // offset is put back here.
    EventMgr::getInstance()->SetServerTimeOffset(0);
}

TEST_F(ClanJoinMarkPopupsTest, TheBlockSwitchSendsTheOppositeAndEachButtonRestsAQuarterSecond)
{
    // The second value is the state asked for, not the present one: an open clan sends 1 to block,
    // a blocked one sends 0 to open.
    const struct
    {
        bool blocked;
        std::uint8_t sent;
    } rows[] = {{false, 1}, {true, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.blocked);
        Manage(2, row.blocked);
        mediator->Show(Tag::UIPopupClanJoinWaitList, true);
        sent.Take();
        Press(WaitList(), "CheckButton");
        std::vector<Bytes> out = sent.Take();
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0], (Bytes{220, row.sent}));
        WaitList()->Hide();
        // Half a second outlasts the button's rest, so the next round does not begin inside it.
        rig.AdvanceTime(0.5f);
    }

    Manage(2);
    mediator->Show(Tag::UIPopupClanJoinWaitList, true);
    Send(JoinList({40}));
    rig.SelectRow(Rows(), 0);
    // All three buttons are pressed with no time passing between, so their rests run together. The
    // refusal's question is answered at once to complete that action as well.
    Press(WaitList(), "RefuseButton");
    Press(UI<UIAlert>(Tag::UIAlert), "BuyButton");
    Press(WaitList(), "AcceptButton");
    Press(WaitList(), "CheckButton");
    for (const char* name : {"AcceptButton", "RefuseButton", "CheckButton"})
        EXPECT_FALSE(WaitList()->Get<pf::Button>(name)->isEnabled()) << name;
    // 0.2 seconds is still inside the quarter second; the further 0.1 makes 0.3, just past it.
    rig.AdvanceTime(0.2f);
    for (const char* name : {"AcceptButton", "RefuseButton", "CheckButton"})
        EXPECT_FALSE(WaitList()->Get<pf::Button>(name)->isEnabled()) << name;
    rig.AdvanceTime(0.1f);
    for (const char* name : {"AcceptButton", "RefuseButton", "CheckButton"})
        EXPECT_TRUE(WaitList()->Get<pf::Button>(name)->isEnabled()) << name;
}

// ---- Custom mark ----

TEST_F(ClanJoinMarkPopupsTest, PriceFollowsTheDiscountAndTheFreeChange)
{
    // The full price is 10000 and the discount a percentage of it: 30 takes off 3000 and leaves
    // 7000. A free change beats the discount and reads "FREE", while a full discount costs nothing
    // too but reads "0". As -1 means no event here, the negative discount is tried with -5.
    const struct
    {
        const char* what;
        int discount;           // event 9, -1 closed
        unsigned int freeLimit; // event 8's use limit, 0 closed
        unsigned int used;
        std::uint8_t grade;
        int price;
        std::string label, sale;
    } rows[] = {
        {"no event", -1, 0, 0, 2, 10000, "10000", "0%"},
        {"discount 30", 30, 0, 0, 2, 7000, "7000", "30%"},
        {"free for a master below the limit", 30, 1, 0, 2, 0, "FREE", "100%"},
        {"free used up", 30, 1, 1, 2, 7000, "7000", "30%"},
        {"free not for a sub-master", 30, 1, 0, 1, 7000, "7000", "30%"},
        {"free alone", -1, 1, 0, 2, 0, "FREE", "100%"},
        {"a discount above 100 is taken as 100", 150, 0, 0, 2, 0, "0", "100%"},
        {"a negative discount is none", -5, 0, 0, 2, 10000, "10000", "0%"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The rows share one event manager, so without this a discount from one row would carry
        // into the next.
        EventMgr::getInstance()->ClearEvents();
        if (row.discount != -1)
            OpenEvent(EVENT_CLAN_MARK_SALE, row.discount);
        if (row.freeLimit)
        {
            OpenEvent(EVENT_CLAN_MARK_FREE, 0, row.freeLimit);
            UsedFreeChanges(row.used);
        }
        Manage(row.grade);
        mediator->Show(Tag::UIPopupClanMarkEdit, true);
        EXPECT_EQ(Mark()->GetPrice(), row.price);
        EXPECT_EQ(Price(), row.label);
        EXPECT_EQ(Mark()->Get<pf::Label>("SaleLabel")->getString(), row.sale);
        // Both icons tell that an event is open, not that it helps this player: the sale icon
        // shows even at "0%", and the free icon shows for a sub-master or once the free change is
        // used up.
        EXPECT_EQ(Mark()->Get<pf::SceneNode>("SaleIcon")->isVisible(), row.discount != -1);
        EXPECT_EQ(Mark()->Get<pf::SceneNode>("FreeIcon")->isVisible(), row.freeLimit != 0);
        Mark()->Hide();
    }
}

TEST_F(ClanJoinMarkPopupsTest, TheOkButtonWantsTheClanMoney)
{
    // One coin short of the price of 10000; further down exactly 10000 is enough.
    Manage(2, false, 9999);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    EXPECT_FALSE(Mark()->Get<pf::Button>("OKButton")->isEnabled());
    EXPECT_TRUE(Mark()->Get<pf::SceneNode>("OKButtonPanel")->isVisible());
    // With a picture picked and a master's grade, the missing money is the one thing left to hold
    // the mark back.
    Pick(Solid(8, 8, 9, 9, 9), 8, 8);
    sent.Take();
    Press(Mark(), "OKButton");
    EXPECT_TRUE(MarksSent().empty());
    EXPECT_EQ(Mark()->Get<pf::Label>("PriceLabel")->getRunningActionCount(), 1u) << "the price blinks";
    // Long enough for the blinking to finish, which must not leave the label in a hidden phase.
    rig.AdvanceTime(3.5f);
    EXPECT_TRUE(Mark()->Get<pf::Label>("PriceLabel")->isVisible()) << "and shows again";
    Mark()->Hide();

    Manage(2, false, 10000);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    EXPECT_TRUE(Mark()->Get<pf::Button>("OKButton")->isEnabled());
    EXPECT_FALSE(Mark()->Get<pf::SceneNode>("OKButtonPanel")->isVisible());

    // The server's own refusal for money.
    Calls().clear();
    Send(PacketWriter().U8(204).U8(1));
    EXPECT_TRUE(Saw("Alert(Need More Clan Coin!)"));
}

TEST_F(ClanJoinMarkPopupsTest, OkSendsOnePickedMarkUntilTheAnswerComes)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    Press(Mark(), "OKButton");
    EXPECT_TRUE(MarksSent().empty()) << "nothing picked";

    // The next check compares the whole list of messages, so anything sent earlier has to go
    // first.
    sent.Take();
    Press(Mark(), "MarkEditButton");
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{14, 1}})) << "the alive check waits while the picker is up";
    // The picker closes without a picture: the alive check must resume all the same, and no
    // preview appears.
    ASSERT_TRUE(pf::ImagePicker::Get().answerNone());
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{14, 0}}));
    EXPECT_EQ(Mark()->GetPreview(), nullptr);

    Pick(Solid(8, 8, 200, 10, 10), 8, 8);
    pf::ImageNode* preview = Mark()->GetPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getParent(), Mark()->Get<pf::SceneNode>("MarkEditButtonSprite"));
    // The 8 by 8 picture has already been brought to the mark's 32 by 32, and the scale of 4 shows
    // it at 128 by 128.
    EXPECT_EQ(preview->getContentSize(), pf::Extent2(32, 32));
    EXPECT_FLOAT_EQ(preview->getScale(), 4.0f);
    sent.Take();
    Press(Mark(), "OKButton");
    // The first press set the wait, so this one sends nothing even though the pick is still there.
    Press(Mark(), "OKButton");
    std::vector<Bytes> out = MarksSent();
    ASSERT_EQ(out.size(), 1u) << "waiting after the first";
    EXPECT_EQ(Mark()->IsWaiting(), true);
    EXPECT_FALSE(preview->isVisible());

    // The server takes the mark: stored, the wait over, the popup closed.
    const Bytes stored = Bytes(out[0].begin() + 9, out[0].end());
    // Result 2 is success. It brings the clan, the new mark version 21, the picture with its
    // length and the money left, 40000 being the 50000 held before less the price.
    Send(PacketWriter().U8(204).U8(2).U32(kOwnClan).U8(21).U32(4096).Raw(stored).U32(40000).U32(0));
    EXPECT_FALSE(Mark()->IsWaiting());
    EXPECT_FALSE(Mark()->IsDisplayed());
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->uMoney, 40000u);
    EXPECT_EQ(Common::GetMyClientData()->stGuild.btMarkVersion, 21);
}

TEST_F(ClanJoinMarkPopupsTest, ARefusedMarkMaySendAgain)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    const std::uint8_t refusals[] = {0, 1}; // general, then for lack of clan money
    for (std::uint8_t result : refusals)
    {
        SCOPED_TRACE(int(result));
        // Each round picks afresh, so the test does not depend on whether a refusal keeps the old
        // pick.
        Pick(Solid(8, 8, 200, 10, 10), 8, 8);
        sent.Take();
        Press(Mark(), "OKButton");
        ASSERT_EQ(MarksSent().size(), 1u);
        ASSERT_TRUE(Mark()->IsWaiting());
        Send(PacketWriter().U8(204).U8(result));
        EXPECT_FALSE(Mark()->IsWaiting());
        EXPECT_TRUE(Mark()->IsDisplayed());
    }
    Pick(Solid(8, 8, 1, 2, 3), 8, 8);
    sent.Take();
    Press(Mark(), "OKButton");
    EXPECT_EQ(MarksSent().size(), 1u) << "the player tries again";
}

TEST_F(ClanJoinMarkPopupsTest, AMemberMayPickButNotSend)
{
    Manage(0);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    Pick(Solid(8, 8, 1, 2, 3), 8, 8);
    EXPECT_NE(Mark()->GetPreview(), nullptr);
    Press(Mark(), "OKButton");
    EXPECT_TRUE(MarksSent().empty());

    // Under the town's message box the buttons do nothing.
    Common::GetMyClientData()->stGuild.btGrade = 2;
    pf::SceneNode* banner = pf::NineSliceImage::create();
    // The mediator reports a message as soon as the town has a child with this tag, so a bare
    // image can stand in for the banner.
    town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
    ASSERT_TRUE(mediator->IsMessageOn());
    Press(Mark(), "OKButton");
    Press(Mark(), "CloseButton");
    EXPECT_TRUE(MarksSent().empty());
    EXPECT_TRUE(Mark()->IsDisplayed());
}

TEST_F(ClanJoinMarkPopupsTest, ClosingDropsThePreview)
{
    Manage(2);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    Pick(Solid(8, 8, 1, 2, 3), 8, 8);
    pf::SceneNode* holder = Mark()->Get<pf::SceneNode>("MarkEditButtonSprite");
    // Counted with one preview in place, since the holder may have other children; the checks
    // below compare against this number.
    const std::size_t withPreview = holder->getChildrenCount();
    Pick(Solid(8, 8, 4, 5, 6), 8, 8);
    EXPECT_EQ(holder->getChildrenCount(), withPreview) << "a second pick replaces the first";
    Press(Mark(), "CloseButton");
    EXPECT_FALSE(Mark()->IsDisplayed());
    EXPECT_EQ(holder->getChildrenCount(), withPreview - 1);
    mediator->Show(Tag::UIPopupClanMarkEdit, true);
    EXPECT_EQ(Mark()->GetPreview(), nullptr);
    // Reopening starts with neither preview nor pick, so the OK press below has nothing to send.
    EXPECT_FALSE(Mark()->IsChanged());
    sent.Take();
    Press(Mark(), "OKButton");
    EXPECT_TRUE(MarksSent().empty());

    // Clan event 11 withdraws a pick: the preview stays but nothing is sent.
    Pick(Solid(8, 8, 7, 8, 9), 8, 8);
    // The popup keeps the preview and the changed flag apart, and OK goes by the flag. Setting it
    // back to true below sends the same picture without another pick.
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkPicked, {pf::Variant(false)});
    EXPECT_FALSE(Mark()->IsChanged());
    Press(Mark(), "OKButton");
    EXPECT_TRUE(MarksSent().empty());
    UIEvent::Notify(town, mediator, ClanUIEvent::ClanMarkPicked, {pf::Variant(true)});
    Press(Mark(), "OKButton");
    EXPECT_EQ(MarksSent().size(), 1u);
}

TEST_F(ClanJoinMarkPopupsTest, AnyPictureGoesOutAsThirtyTwoSquareRgba)
{
    // The sizes cover scaling up and scaling down, and the last row a source format other than the
    // one sent. Pick is still handed four bytes a pixel there; just the format argument differs.
    const struct
    {
        const char* what;
        int width, height;
        pf::PixelFormat format;
    } rows[] = {
        {"16 x 8", 16, 8, pf::PixelFormat::RGBA8888},
        {"64 x 64", 64, 64, pf::PixelFormat::RGBA8888},
        {"a 16-bit picture", 64, 64, pf::PixelFormat::RGB565},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Manage(2);
        mediator->Show(Tag::UIPopupClanMarkEdit, true);
        // Top half red, bottom half blue.
        std::vector<std::uint8_t> picture = Solid(row.width, row.height / 2, 255, 0, 0);
        // Appended after the red, so it forms the lower half. Two different halves reveal a
        // picture sent upside down, and a swap of red and blue as well.
        const std::vector<std::uint8_t> blue = Solid(row.width, row.height / 2, 0, 0, 255);
        picture.insert(picture.end(), blue.begin(), blue.end());
        Pick(picture, row.width, row.height, row.format);
        sent.Take();
        Press(Mark(), "OKButton");
        std::vector<Bytes> out = MarksSent();
        ASSERT_EQ(out.size(), 1u);
        // The header's 9 bytes and 32 x 32 x 4 = 4096 of picture, 4105 in all, whatever the size
        // picked.
        ASSERT_EQ(out[0].size(), 1u + 4u + 4u + 4096u);
        EXPECT_EQ(Bytes(out[0].begin(), out[0].begin() + 9), Cat({{193}, LE32(kOwnClan), LE32(4096)}));
        const Bytes mark(out[0].begin() + 9, out[0].end());
        EXPECT_EQ(Bytes(mark.begin(), mark.begin() + 4), (Bytes{255, 0, 0, 255})) << "top row first";
        // The first and last pixels lie far from the seam between the colours, so smoothing while
        // scaling cannot tint them.
        EXPECT_EQ(Bytes(mark.end() - 4, mark.end()), (Bytes{0, 0, 255, 255}));
        // The answer: the mark stored, the popup closed.
        Mark()->SetWait(false);
        // No server message comes in this test, so the wait is ended by hand and the popup hidden;
        // a wait still on would hold back the next row's mark.
        Mark()->Hide();
    }
}

} // namespace
