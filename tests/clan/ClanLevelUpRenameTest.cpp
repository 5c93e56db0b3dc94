// The clan level-up and rename popups of a clan's sub-master or master: the own clan as the server
// sends it, the events that change the rename price, the typed name and the messages sent.
#include "ClanFixture.h"

#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Clan/UIPopupClanNameEdit.h"
#include "UI/Clan/UIPopupClanUpgrade.h"

#include "support/SentMessages.h"

#include <cstdio>

namespace
{
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// A test loads the own clan with OwnClan, opens a popup through the mediator and presses its
// widgets. Results are read back from the popup, from the recorded calls, where alerts appear, and
// from the messages caught in sent.
class ClanLevelUpRenameTest : public ClanFixture
{
public:
    ClanLevelUpRenameTest()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(sent.Open());
        Common::GetMyClientData()->stGuild.uGuildNo = kOwnClan;
    }
    // The event manager is one instance shared by the tests, so an event left open here would
    // change the rename price in the next one.
    ~ClanLevelUpRenameTest() override { EventMgr::getInstance()->ClearEvents(); }

    // Messages 210 (the player's grade) and 208 (the own clan with its level, experience and gold).
    void OwnClan(std::uint8_t grade, std::uint8_t level, std::uint32_t exp, std::uint32_t gold,
                 const std::string& name = "Wolves")
    {
        // Grade 2 is the master, 1 a sub-master and 0 a member without grade.
        Send(PacketWriter().U8(210).U8(grade));
        PacketWriter w;
        // The texts have fixed widths of 37 and 257 bytes, so the numbers behind them stay in
        // place whatever the name's length.
        w.U8(208).U32(kOwnClan).U8(level).FixedText(name, 37).U8(3).U8(1).FixedText("Hi", 257);
        w.U32(exp).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).U32(gold);
        for (int i = 0; i < 9; ++i)
            w.U64(0);
        w.U8(0).FixedText("Boss", 37).U8(6);
        // Because the clan is the player's own, the message goes on with the member count and the
        // player's own member block.
        w.U8(6).U32(0).U32(0).FixedText("Me", 37);
        for (int i = 0; i < 10; ++i)
            w.U32(0);
        Send(w);
        // A failed ASSERT leaves this helper but not the calling test, which then runs on with an
        // incomplete clan.
        ASSERT_TRUE(Errors().errors.empty());
        ASSERT_NE(Clans().findGuildRecord(kOwnClan), nullptr);
        // Loading the clan may itself record calls and send messages. Both records are emptied so
        // that a test sees just what its own steps cause.
        Calls().clear();
        sent.Take();
    }
    // Opens an event that ends a day (86400 s) from the server's time, so it cannot run out during
    // a test. A limit other than 0 also marks the event as one with a record per player, which
    // Uses then fills in.
    static void OpenEvent(int id, int percent = 0, unsigned int limit = 0)
    {
        EventInfor info;
        info.iEvent = id;
        info.llEndTime = EventMgr::getInstance()->GetServerTime() + 86400;
        info.iParam[0] = percent;
        info.uUseLimit = limit;
        info.bPlayerRecord = limit != 0;
        EventMgr::getInstance()->SetEventInfor(info);
    }
    // Sets how often the player has used the event. Against a limit of 1, a count of 0 leaves the
    // free rename open and a count of 1 uses it up.
    static void Uses(int id, unsigned int count)
    {
        PlayerEventInfor mine;
        mine.iEvent = id;
        mine.uUseCount = count;
        EventMgr::getInstance()->SetPlayerEventInfor(mine);
    }
    void Press(IUserInterface& ui, const char* name)
    {
        ui.Get<pf::Widget>(name)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    static std::string Label(IUserInterface& ui, const char* name)
    {
        return ui.Get<pf::Label>(name)->getString();
    }

    UIPopupClanUpgrade& LevelUp()
    {
        mediator->Show(Tag::UIPopupClanUpgrade, true);
        return *UI<UIPopupClanUpgrade>(Tag::UIPopupClanUpgrade);
    }
    // Showing the popup again yields the same object, so a reference from an earlier call stays
    // usable after a later one.
    UIPopupClanNameEdit& Rename()
    {
        mediator->Show(Tag::UIPopupClanNameEdit, true);
        return *UI<UIPopupClanNameEdit>(Tag::UIPopupClanNameEdit);
    }
    // Typing into the popup's box and pressing return, as the keyboard does.
    static void Type(UIPopupClanNameEdit& popup, const std::string& text)
    {
        auto* box = popup.Get<pf::TextInput>("ClanNameEditBox");
        box->openKeyboard();
        box->keyboardTyped(text);
        box->keyboardReturn();
    }

    // Taking messages removes them, so a second take with nothing sent in between comes back
    // empty.
    testsupport::SentMessages sent;
};

// Each refused row misses by one unit: 79999 gold where 80000 passes, and 1499 experience where
// 1500 passes. At the stored levels 12 and 13 there is no further level, so OK neither sends nor
// alerts, however much the clan owns.
TEST_F(ClanLevelUpRenameTest, LevelUpChecksExperienceThenGoldThenAsks)
{
    const struct
    {
        std::uint8_t level;
        std::uint32_t exp, gold;
        int alert; // 0: none
        bool sends;
    } cases[] = {
        {3, 12000, 79999, 544, false},   {3, 12000, 80000, 0, true},     {0, 1499, 1000000, 90021, false},
        {0, 1500, 10000, 0, true},       {11, 540000, 1500000, 0, true}, {12, 999999, 9999999, 0, false},
        {13, 999999, 9999999, 0, false},
    };
    for (const auto& c : cases)
    {
        // The cast makes the trace print a number; a std::uint8_t would be printed as a character.
        SCOPED_TRACE(int(c.level));
        OwnClan(2, c.level, c.exp, c.gold);
        UIPopupClanUpgrade& popup = LevelUp();
        ASSERT_TRUE(popup.IsDisplayed());
        Press(popup, "OKButton");
        const std::vector<Bytes> out = sent.TakeOpcode(212);
        if (c.sends)
        {
            ASSERT_EQ(out.size(), 1u);
            // The opcode is followed by the clan number as four bytes, lowest first; kOwnClan fits
            // into the first of them.
            EXPECT_EQ(out[0], (Bytes{212, kOwnClan, 0, 0, 0}));
            EXPECT_FALSE(popup.IsDisplayed());
        }
        else
            EXPECT_TRUE(out.empty());
        if (c.alert != 0)
        {
            EXPECT_TRUE(Saw("Alert(" + Text(c.alert) + ")"));
            EXPECT_FALSE(popup.IsDisplayed());
        }
        else
            EXPECT_FALSE(Saw("Alert(" + Text(544) + ")") || Saw("Alert(" + Text(90021) + ")"));
        // The gold alert's OK opens the clan-gold tab of the cash shop.
        if (c.alert == 544)
        {
            // The alert's OK button is the widget named BuyButton.
            UI<UIAlert>(Tag::UIAlert)
                ->Get<pf::Button>("BuyButton")
                ->sendTouchEvent(pf::Widget::TouchEventType::Ended);
            EXPECT_TRUE(mediator->IsDisplayed(Tag::UICashShop));
            EXPECT_EQ(mediator->GetCashShopIndex(), static_cast<ChargeIndex>(4));
            mediator->Hide(Tag::UICashShop);
        }
        // The alert and the popup are closed by hand so that the next row starts clean. For levels
        // 12 and 13 the test does not say whether OK closes the popup.
        mediator->Hide(Tag::UIAlert);
        popup.Hide();
    }
}

// Levels are stored from 0 and the text names the next one, so the number shown is the stored
// level plus 2: stored 3 is level 4, and 5 is the one to reach. Past the last step the price reads
// 0.
TEST_F(ClanLevelUpRenameTest, LevelUpShowsTheLevelToReachAndItsPrice)
{
    const struct
    {
        std::uint8_t level;
        int shown;
        const char* price;
    } cases[] = {{0, 2, "10000"}, {3, 5, "80000"}, {13, 15, "0"}};
    for (const auto& c : cases)
    {
        OwnClan(1, c.level, 0, 0);
        UIPopupClanUpgrade& popup = LevelUp();
        char text[256];
        // Text 90020 is a format string that takes the level as an integer.
        std::snprintf(text, sizeof text, Text(90020).c_str(), c.shown);
        EXPECT_EQ(Label(popup, "DescLabel"), text);
        EXPECT_EQ(Label(popup, "PriceLabel"), c.price);
        Press(popup, "CloseButton");
        EXPECT_FALSE(popup.IsDisplayed());
    }
}

// The full price is 5000 and a sale takes its percentage off: 20 gives 5000 - 1000 = 4000. A
// percentage above 100 counts as 100, and a price of 0 is shown as FREE. The free event helps just
// the master, and while the use count is below the limit; otherwise the sale price or the full
// price holds.
TEST_F(ClanLevelUpRenameTest, RenamePriceFollowsTheSaleAndTheFreeEvent)
{
    const struct
    {
        const char* what;
        std::uint8_t grade;
        int sale; // -1: no sale event
        bool free;
        unsigned int used;
        const char* price;
        const char* percent;
        std::uint32_t charged;
    } cases[] = {
        {"no event", 2, -1, false, 0, "5000", "0%", 5000},
        {"sale 20", 2, 20, false, 0, "4000", "20%", 4000},
        {"sale 0", 2, 0, false, 0, "5000", "0%", 5000},
        {"sale 150 reads as 100", 2, 150, false, 0, "FREE", "100%", 0},
        {"free for a master below the limit", 2, -1, true, 0, "FREE", "100%", 0},
        {"free event, limit reached", 2, -1, true, 1, "5000", "0%", 5000},
        {"free event, a sub-master pays the price shown", 1, -1, true, 0, "5000", "0%", 5000},
        {"free event over a sale, sub-master", 1, 20, true, 0, "4000", "20%", 4000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this the sale or free event of the row before would still be open.
        EventMgr::getInstance()->ClearEvents();
        // A sale of 0 percent still opens the event, so the icon shows although the price stays at
        // 5000.
        if (c.sale >= 0)
            OpenEvent(6, c.sale);
        if (c.free)
        {
            OpenEvent(5, 0, 1);
            Uses(5, c.used);
        }
        OwnClan(c.grade, 0, 0, 100000);
        UIPopupClanNameEdit& popup = Rename();
        EXPECT_EQ(Label(popup, "PriceLabel"), c.price);
        EXPECT_EQ(Label(popup, "SaleLabel"), c.percent);
        EXPECT_EQ(popup.GetPrice(), c.charged);
        EXPECT_EQ(popup.Get<pf::SceneNode>("SaleIcon")->isVisible(), c.sale >= 0);
        // The icon follows the open event and not the player's right to it: it also shows for a
        // sub-master and for a used-up limit, who pay 5000.
        EXPECT_EQ(popup.Get<pf::SceneNode>("FreeIcon")->isVisible(), c.free);
        popup.Hide();
    }
}

// The 20 percent sale makes the price 4000, so 3999 gold disables OK and shows the panel over it,
// while exactly 4000 enables it.
TEST_F(ClanLevelUpRenameTest, RenameOkButtonFollowsTheClanGoldOutsideTheFreeEvent)
{
    OpenEvent(6, 20);
    OwnClan(2, 0, 0, 3999);
    UIPopupClanNameEdit& popup = Rename();
    EXPECT_FALSE(popup.Get<pf::Widget>("OKButton")->isEnabled());
    EXPECT_TRUE(popup.Get<pf::SceneNode>("OKButtonPanel")->isVisible());
    popup.Hide();
    OwnClan(2, 0, 0, 4000);
    Rename();
    EXPECT_TRUE(popup.Get<pf::Widget>("OKButton")->isEnabled());
    EXPECT_FALSE(popup.Get<pf::SceneNode>("OKButtonPanel")->isVisible());
    popup.Hide();

    // With the free event the state is left as it was, and the sub-master is still checked.
    OpenEvent(5, 0, 1);
    Uses(5, 0);
    // This step depends on the one before, which left the button enabled. 10 gold is far below the
    // sub-master's 4000, so the refusal has to come from the press itself.
    OwnClan(1, 0, 0, 10);
    Rename();
    EXPECT_TRUE(popup.Get<pf::Widget>("OKButton")->isEnabled());
    Type(popup, "Bears");
    Press(popup, "OKButton");
    EXPECT_TRUE(Saw("Alert(" + Text(90053) + ")"));
    EXPECT_TRUE(sent.TakeOpcode(215).empty());
}

// A name holds at most 36 bytes, which leaves one for the terminator in the message's 37. 35
// letters and a three-byte character make 38, and the whole character goes, although one of its
// bytes would still fit; 33 letters and the character make 36 and stay.
TEST_F(ClanLevelUpRenameTest, TheTypedNameDropsQuotesAndBackslashesAndIsCutAtACharacter)
{
    OwnClan(2, 0, 0, 100000);
    UIPopupClanNameEdit& popup = Rename();
    EXPECT_EQ(popup.Get<pf::TextInput>("ClanNameEditBox")->getText(), "Wolves");
    // The euro sign in UTF-8, three bytes long.
    const std::string euro = "\xE2\x82\xAC";
    const struct
    {
        std::string typed, taken;
    } cases[] = {
        {"A'b\\c", "Abc"},
        {std::string(35, 'x') + euro, std::string(35, 'x')},
        {std::string(33, 'x') + euro, std::string(33, 'x') + euro},
        {std::string(30, 'y') + "''''''", std::string(30, 'y')},
    };
    for (const auto& c : cases)
    {
        Type(popup, c.typed);
        EXPECT_EQ(popup.GetName(), c.taken) << c.typed;
    }
}

// An empty name, the present name and a space at either end are refused with text 41, a name
// caught by the chat filter with text 90055.
TEST_F(ClanLevelUpRenameTest, RenameRefusesBadNamesAndSendsAGoodOneOnce)
{
    OwnClan(2, 0, 0, 100000);
    UIPopupClanNameEdit& popup = Rename();
    for (const std::string bad : {"", "Wolves", "Bears ", " Bears"})
    {
        SCOPED_TRACE(bad);
        Type(popup, bad);
        // Cleared after the typing, so that the alert seen must come from the OK press.
        Calls().clear();
        Press(popup, "OKButton");
        EXPECT_TRUE(Saw("Alert(" + Text(41) + ")"));
        EXPECT_TRUE(sent.TakeOpcode(215).empty());
    }

    // The filter is shared, so the test loads it if it is empty and releases it just in that case.
    const bool loaded = ReferenceManager::ChattingFilter.GetFilterNum() > 0;
    if (!loaded)
    {
        ASSERT_TRUE(ReferenceManager::ChattingFilter.Initialize());
    }
    Type(popup, "Xsoggybrain");
    Calls().clear();
    Press(popup, "OKButton");
    EXPECT_TRUE(Saw("Alert(" + Text(90055) + ")"));
    EXPECT_TRUE(sent.TakeOpcode(215).empty());
    if (!loaded)
        ReferenceManager::ChattingFilter.Release();

    Type(popup, "Bears");
    Press(popup, "OKButton");
    std::vector<Bytes> out = sent.TakeOpcode(215);
    ASSERT_EQ(out.size(), 1u);
    Bytes expected{215, kOwnClan, 0, 0, 0, 'B', 'e', 'a', 'r', 's'};
    // Five bytes of opcode and clan number, then the name filled up with zeros to its 37 bytes.
    expected.resize(5 + 37, 0);
    EXPECT_EQ(out[0], expected);
    EXPECT_TRUE(popup.IsRequestPending());
    Press(popup, "OKButton");
    EXPECT_TRUE(sent.TakeOpcode(215).empty()) << "a second OK while waiting";

    // The server short of gold: the same alert, and the popup takes OK again.
    Calls().clear();
    Send(PacketWriter().U8(181).U8(1));
    EXPECT_TRUE(Saw("Alert(" + Text(90053) + ")"));
    // The success reply carries the clan number and the gold left, 100000 - 5000 = 95000, but no
    // name. The record's new name therefore has to come from what the client asked for.
    Send(PacketWriter().U8(181).U8(2).U32(kOwnClan).U32(95000).U32(0));
    EXPECT_FALSE(popup.IsRequestPending());
    EXPECT_FALSE(popup.IsDisplayed());
    EXPECT_STREQ(Clans().findGuildRecord(kOwnClan)->szName, "Bears");
    EXPECT_EQ(Clans().findGuildRecord(kOwnClan)->uMoney, 95000u);
}

// Without a grade OK is ignored silently: no message, no waiting state and neither the bad-name
// nor the gold alert.
TEST_F(ClanLevelUpRenameTest, AMemberWithoutGradeSendsNothing)
{
    OwnClan(0, 0, 0, 100000);
    UIPopupClanNameEdit& popup = Rename();
    Type(popup, "Bears");
    Calls().clear();
    Press(popup, "OKButton");
    EXPECT_TRUE(sent.TakeOpcode(215).empty());
    EXPECT_FALSE(popup.IsRequestPending());
    EXPECT_FALSE(Saw("Alert(" + Text(41) + ")"));
    EXPECT_FALSE(Saw("Alert(" + Text(90053) + ")"));
}
} // namespace
