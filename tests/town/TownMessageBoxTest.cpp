// The town's message box as the callers raise it and the player answers it: what each mode shows,
// the countdown, the three buttons' actions by mode, and the clan's queue of joined members.
#include "town/TownMsgFixture.h"

#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "UI/Clan/UIPopupClanMemberEdit.h"

#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <list>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Raises the town's message box in its many modes, presses its buttons with simulated clicks and
// checks what is shown, sent, opened or ended. Raising the box stores the mode in static data, and
// a button acts by that stored mode. One box is kept and refilled, so several tests raise modes
// one after another to catch anything left over from the last. The helpers look the box and its
// parts up by tag at each use and give null where one is missing. Sent messages and spied calls
// collect in lists that are emptied before the press under test.
constexpr int kBox = 1004;
enum PanelTag
{
    // These numbers are the tags of the panel's children, so they have to match the ones the town
    // gives its nodes. kText is hidden in modes 7, 15 and 20, which use the count or the two lines
    // instead.
    kText = 0,
    kFirst = 1,
    kSecond = 2,
    kIcon = 3,
    kItem = 4,
    kOK = 5,
    kCancel = 6,
    kConfirm = 7,
    kCount = 8,
};

// Modes without an icon of their own, such as 17 and 3, get this one, and mode 28 puts it back
// while hiding the icon.
const pf::Rect2 kDefaultIcon{740, 345, 54, 55};

class TownMessageBoxTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        Put<SpyCashShop>(Tag::UICashShop);
        TownMsgFixture::SetUp();
        town->realMessageBox = true;
        // The clan manager is a singleton, so names and records from an earlier test could still
        // be in it.
        GuildMgr::getInstance()->GetJoinedNickNames().clear();
        GuildMgr::getInstance()->releaseAllGuildRecords();
        // Drops what the set-up sent, so that the next Take returns only messages caused by the
        // test.
        sent.Take();
        Calls().clear();
    }
    void TearDown() override
    {
        GuildMgr::getInstance()->GetJoinedNickNames().clear();
        GuildMgr::getInstance()->releaseAllGuildRecords();
        GuildMgr::getInstance()->SetJoinRequestGuildNo(0);
        Cloud::NetData::SetTownMessageMode(0);
        TownMsgFixture::TearDown();
    }

    pf::Button* Box() const { return dynamic_cast<pf::Button*>(town->getChildByTag(kBox)); }
    pf::SceneNode* Panel() const { return Box() ? Box()->getChildByTag(1) : nullptr; }
    template <class T = pf::SceneNode> T* Part(int tag) const
    {
        // Null covers three cases: no box, no such part, or a part of another type than T.
        return Panel() ? dynamic_cast<T*>(Panel()->getChildByTag(tag)) : nullptr;
    }
    pf::Label* Label(int tag) const { return Part<pf::Label>(tag); }
    bool Shown(int tag) const
    {
        pf::SceneNode* node = Part(tag);
        return node != nullptr && node->isVisible();
    }
    int Clicks()
    {
        int n = 0;
        for (const auto& effect : rig.Audio().Effects())
            n += effect.file == "button.ogg";
        return n;
    }
    bool BoxShown() const { return Box() != nullptr && Box()->isVisible(); }
    // A fatal assertion in here leaves just this helper, not the calling test, which then goes on
    // with the button unpressed.
    void Press(int tag)
    {
        auto* button = Part<pf::Button>(tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(rig.IsShown(button));
        rig.Click(button);
    }
    std::string CountShown() const { return Label(kCount) ? Label(kCount)->getString() : "(none)"; }
    // getChildByTag gives a single node, so only a count over the children can reveal a second
    // box.
    int BoxCount() const
    {
        int n = 0;
        for (pf::SceneNode* child : town->getChildren())
            n += child->getTag() == kBox ? 1 : 0;
        return n;
    }
};

// ---- What each mode shows ----

struct ShowCase
{
    int mode;
    pf::Rect2 icon;
    bool tinted;
    bool overlay;
    const char* overlayFile;
    pf::Rect2 overlayRect;
    // Scale and position are checked for hidden overlays as well. Those rows carry 0.5 and (203,
    // 174), so mode 9 has to undo the 0.25 that mode 27 set just before it.
    float overlayScale;
    pf::Float2 overlayAt;
};

// The icon stands at (200, 144); the ui6 overlays above it, the small badges at its bottom-right corner.
const ShowCase kShowCases[] = {
    {4, {452, 273, 52, 52}, false, true, "ui6_a8.pvr.ccz", {130, 680, 130, 130}, 0.25f, {203, 174}},
    {5, {452, 273, 52, 52}, false, true, "ui6_a8.pvr.ccz", {260, 680, 130, 130}, 0.25f, {203, 174}},
    {19, {452, 273, 52, 52}, false, true, "ui6_a8.pvr.ccz", {520, 680, 130, 130}, 0.25f, {203, 174}},
    {26, {452, 273, 52, 52}, false, true, "ui6_a8.pvr.ccz", {130, 680, 130, 130}, 0.25f, {203, 174}},
    {27, {452, 273, 52, 52}, false, true, "ui6_a8.pvr.ccz", {510, 550, 130, 130}, 0.25f, {203, 174}},
    {9, {960, 160, 55, 50}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {11, {960, 210, 55, 50}, true, false, nullptr, {}, 0.5f, {203, 174}},
    {13, {960, 210, 55, 50}, true, false, nullptr, {}, 0.5f, {203, 174}},
    {14, {520, 860, 50, 50}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {18, {570, 860, 60, 60}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {21, {60, 920, 60, 60}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {22, {650, 380, 60, 40}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {23, {650, 380, 60, 40}, false, true, "ui_a8.pvr.ccz", {180, 300, 35, 35}, 1.0f, {220, 134}},
    {24, {650, 380, 60, 40}, false, true, "ui_a8.pvr.ccz", {490, 90, 35, 35}, 1.0f, {220, 134}},
    {29, {570, 860, 60, 60}, false, true, "ui_a8.pvr.ccz", {490, 90, 35, 35}, 1.0f, {215, 127}},
    {17, {740, 345, 54, 55}, false, false, nullptr, {}, 0.5f, {203, 174}},
    {3, {740, 345, 54, 55}, false, false, nullptr, {}, 0.5f, {203, 174}},
};

TEST_F(TownMessageBoxTest, EachModeShowsItsIconOverlayAndTextInOneBox)
{
    for (const ShowCase& c : kShowCases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Taking the flags from the mode mixes the buttons: mode 4 shows OK, mode 9 Cancel, mode
        // 18 both and mode 5 neither. Confirm is on throughout.
        town->SetMessageOn("Hello", c.mode, c.mode % 2 == 0, c.mode % 3 == 0, true);
        ASSERT_TRUE(BoxShown());
        EXPECT_EQ(Cloud::NetData::GetTownMessageMode(), c.mode);
        auto* icon = Part<pf::ImageNode>(kIcon);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_EQ(icon->getTextureRect(), c.icon);
        // Mode 13 tints the icon and mode 14 follows it, so an untinted mode has to set plain
        // white again.
        EXPECT_EQ(icon->getColor(), c.tinted ? pf::Rgb8::TORMO_CREC_BG : pf::Rgb8(255, 255, 255));
        auto* item = Part<pf::ImageNode>(kItem);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isVisible(), c.overlay);
        EXPECT_FLOAT_EQ(item->getScale(), c.overlayScale);
        EXPECT_NEAR(item->getPosition().x, c.overlayAt.x, 0.01f);
        EXPECT_NEAR(item->getPosition().y, c.overlayAt.y, 0.01f);
        if (c.overlay)
        {
            ASSERT_NE(item->getTexture(), nullptr);
            EXPECT_EQ(item->getTexture()->getPath(), c.overlayFile);
            EXPECT_EQ(item->getTextureRect(), c.overlayRect);
        }
        EXPECT_TRUE(Shown(kText));
        EXPECT_EQ(Label(kText)->getString(), "Hello");
        EXPECT_FALSE(Shown(kFirst));
        EXPECT_FALSE(Shown(kSecond));
        EXPECT_FALSE(Shown(kCount));
        EXPECT_EQ(Shown(kOK), c.mode % 2 == 0);
        EXPECT_EQ(Shown(kCancel), c.mode % 3 == 0);
        EXPECT_TRUE(Shown(kConfirm));
    }
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(TownMessageBoxTest, TheBoxLiesOverTheTownAsItsLayoutSays)
{
    town->SetMessageOn("x", 17, false, false, true);
    pf::Button* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), 100000);
    EXPECT_EQ(box->getNormalFile(), "button_b_a8.pvr.ccz");
    // 170 of 255 leaves the box partly see-through, although it covers the whole visible area.
    EXPECT_EQ(box->getOpacity(), 170);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    EXPECT_EQ(box->getContentSize(), visible);
    auto* panel = dynamic_cast<pf::NineSliceImage*>(Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), pf::Extent2(400, 240));
    EXPECT_EQ(panel->getTextureRect(), pf::Rect2(32, 140, 32, 32));
    EXPECT_EQ(Label(kText)->getTTFFontFile(), TownScene::defaultFontName);
    EXPECT_EQ(Label(kText)->getPosition(), pf::Float2(25, 215));
    EXPECT_EQ(Label(kFirst)->getPosition(), pf::Float2(200, 220));
    EXPECT_EQ(Label(kSecond)->getPosition(), pf::Float2(200, 150));
    EXPECT_EQ(Label(kCount)->getTTFFontFile(), "fonts/ArchivoBlack-Regular.ttf");
    // OK and Cancel stand 66 to either side of the middle of the 400 wide panel; Confirm takes the
    // middle, 200, in the same row.
    EXPECT_EQ(Part(kOK)->getPosition(), pf::Float2(134, 42));
    EXPECT_EQ(Part(kCancel)->getPosition(), pf::Float2(266, 42));
    EXPECT_EQ(Part(kConfirm)->getPosition(), pf::Float2(200, 42));
    // The box is what the town asks before it opens a window.
    EXPECT_TRUE(mediator->IsMessageOn());
    Press(kConfirm);
    EXPECT_FALSE(BoxShown());
    EXPECT_FALSE(mediator->IsMessageOn());
}

TEST_F(TownMessageBoxTest, ModeTwentyFiveKeepsTheIconAndTwentyEightHidesIt)
{
    // Mode 14 goes first to give the box an icon that mode 25 can be seen to leave alone.
    town->SetMessageOn("a", 14, false, false, true);
    town->SetMessageOn("b", 25, false, false, true);
    EXPECT_TRUE(Shown(kIcon));
    EXPECT_EQ(Part<pf::ImageNode>(kIcon)->getTextureRect(), pf::Rect2(520, 860, 50, 50));
    town->SetMessageOn("c", 28, false, false, true);
    EXPECT_FALSE(Shown(kIcon));
    // Hiding also puts the default picture back, so mode 14's icon cannot return with the next
    // mode.
    EXPECT_EQ(Part<pf::ImageNode>(kIcon)->getTextureRect(), kDefaultIcon);
    town->SetMessageOn("d", 3, false, false, true);
    EXPECT_TRUE(Shown(kIcon));
}

TEST_F(TownMessageBoxTest, ClanJoinedAndLeftShowTheNameOverTheirLine)
{
    const struct
    {
        int mode;
        const char* text;
        int lineId;
    } cases[] = {{15, "Ann", 21}, {20, "Bob", 22}, {15, nullptr, 21}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        town->SetMessageOn(c.text, c.mode, false, false, true);
        EXPECT_TRUE(Shown(kFirst));
        EXPECT_TRUE(Shown(kSecond));
        EXPECT_FALSE(Shown(kText));
        EXPECT_FALSE(Shown(kCount));
        EXPECT_EQ(Label(kFirst)->getString(), c.text ? c.text : "");
        const char* line = ReferenceManager::Language.GetString(c.lineId);
        // Guards against a missing or empty table entry, with which the comparison below would
        // prove nothing.
        ASSERT_NE(line, nullptr);
        EXPECT_NE(std::string(line), "");
        EXPECT_EQ(Label(kSecond)->getString(), line);
    }
}

TEST_F(TownMessageBoxTest, NoTextHidesTheMainText)
{
    town->SetMessageOn("first", 17, false, false, true);
    town->SetMessageOn(nullptr, 17, false, false, true);
    EXPECT_FALSE(Shown(kText));
    EXPECT_EQ(Label(kText)->getString(), "");
    EXPECT_TRUE(BoxShown());
}

// ---- The countdown ----

TEST_F(TownMessageBoxTest, ACountdownShowsEachSecondAndClosesOneSecondAfterOne)
{
    // What the dispatcher writes for 3000 ms.
    town->SetMessageOn("4", 7, false, false, true);
    EXPECT_FALSE(Shown(kText));
    EXPECT_TRUE(Shown(kCount));
    const char* expected[] = {"4", "3", "2", "1"};
    // Half a second puts the checks midway between ticks, away from frame rounding: 4 at 0.5 s, 3
    // at 1.5 s, 2 at 2.5 s, 1 at 3.5 s, and closed by 4.5 s.
    rig.AdvanceTime(0.5f);
    for (const char* shown : expected)
    {
        SCOPED_TRACE(shown);
        EXPECT_EQ(CountShown(), shown);
        EXPECT_TRUE(BoxShown());
        rig.AdvanceTime(1.0f);
    }
    EXPECT_FALSE(BoxShown());
}

TEST_F(TownMessageBoxTest, ConfirmDuringTheCountdownStopsItForGood)
{
    town->SetMessageOn("4", 7, false, false, true);
    rig.AdvanceTime(2.5f);
    ASSERT_EQ(CountShown(), "2");
    Press(kConfirm);
    EXPECT_FALSE(BoxShown());
    rig.AdvanceTime(5.0f);
    EXPECT_EQ(CountShown(), "2");
    // The unchanged text alone could hide a count that still runs; having no running action shows
    // that it was really stopped.
    EXPECT_EQ(Label(kCount)->getRunningActionCount(), 0u);
}

TEST_F(TownMessageBoxTest, ConfirmByCodeLeavesTheCountdownRunning)
{
    town->SetMessageOn("3", 7, false, false, true);
    rig.AdvanceTime(0.5f);
    // A direct call with no button neither closes the box nor stops the count: at 1.5 s the 3 has
    // become 2.
    town->menuNoticeConfirmCallback(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(BoxShown());
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(CountShown(), "2");
    EXPECT_FALSE(pf::Stage::Get().isEndRequested());
}

TEST_F(TownMessageBoxTest, AnErrorNoticeDuringACountdownStaysUp)
{
    town->SetMessageOn("3", 7, false, false, true);
    rig.AdvanceTime(1.5f);
    // The league server refuses the login: an error notice replaces the count.
    testsupport::PacketWriter w;
    w.U8(135).U8(0);
    Receive(w);
    ASSERT_EQ(Cloud::NetData::GetTownMessageMode(), 17);
    EXPECT_TRUE(Shown(kText));
    EXPECT_FALSE(Shown(kCount));
    // The old count would have closed the box 3 s after it was raised. Five more seconds show that
    // it no longer can.
    rig.AdvanceTime(5.0f);
    EXPECT_TRUE(BoxShown());
    EXPECT_TRUE(Shown(kText));
}

TEST_F(TownMessageBoxTest, ASecondCountdownTicksOnceASecond)
{
    town->SetMessageOn("5", 7, false, false, true);
    rig.AdvanceTime(0.5f);
    town->SetMessageOn("5", 7, false, false, true);
    // The first count's tick would have come at 1 s.
    rig.AdvanceTime(0.7f);
    // At 1.2 s in all the first count would have ticked, but the second is only 0.7 s old. It
    // shows 4 at 1.2 s of its own and 3 at 2.2 s; two counts running together would go faster.
    EXPECT_EQ(CountShown(), "5");
    rig.AdvanceTime(0.5f);
    EXPECT_EQ(CountShown(), "4");
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(CountShown(), "3");
}

TEST_F(TownMessageBoxTest, ACountdownWithoutACountWaitsForConfirm)
{
    // None of these gives a count above zero, so no ticking starts. The text is shown as it came,
    // null as empty, and the box waits for the player.
    const char* texts[] = {nullptr, "0", "-2", "soon", ""};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text ? text : "(none)");
        town->SetMessageOn(text, 7, false, false, true);
        EXPECT_EQ(CountShown(), text ? text : "");
        EXPECT_EQ(Label(kCount)->getRunningActionCount(), 0u);
        rig.AdvanceTime(3.0f);
        EXPECT_TRUE(BoxShown());
        Press(kConfirm);
        EXPECT_FALSE(BoxShown());
    }
    EXPECT_FALSE(pf::Stage::Get().isEndRequested());
}

// ---- The buttons by mode ----

enum class Button
{
    OK,
    Cancel,
    Confirm,
};

struct ActionCase
{
    const char* name;
    Button button;
    int mode;
    Bytes sent;       // the one message sent, or none
    const char* call; // a spy call expected, or none
    bool quit;
};

class TownMessageBoxActionTest : public TownMessageBoxTest, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(TownMessageBoxActionTest, TheButtonActsByTheStoredMode)
{
    const ActionCase& c = GetParam();
    // 0x0102 has two different bytes, so the byte order shows in message 219: 02 01 00 00, lowest
    // first, followed by the character index 3.
    GuildMgr::getInstance()->SetJoinRequestGuildNo(0x0102);
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    // All three buttons are switched on, so a case can press whichever one it names.
    town->SetMessageOn("text", c.mode, true, true, true);
    ASSERT_TRUE(mediator->IsMessageOn());
    Calls().clear();
    Press(c.button == Button::OK ? kOK : c.button == Button::Cancel ? kCancel : kConfirm);

    EXPECT_FALSE(BoxShown());
    const std::vector<Bytes> bodies = sent.Take();
    if (c.sent.empty())
        EXPECT_TRUE(bodies.empty());
    else
        EXPECT_EQ(bodies, std::vector<Bytes>{c.sent});
    if (c.call)
        EXPECT_EQ(Count(c.call), 1) << c.call;
    else
        EXPECT_EQ(Count("Cash.Show"), 0);
    EXPECT_EQ(pf::Stage::Get().isEndRequested(), c.quit);
}

std::vector<ActionCase> ActionCases()
{
    std::vector<ActionCase> cases = {
        {"OkQuits1", Button::OK, 1, {}, nullptr, true},
        {"OkQuits28", Button::OK, 28, {}, nullptr, true},
        {"OkDiamonds4", Button::OK, 4, {}, "Cash.ShowSelectedTabList(1)", false},
        {"OkDiamonds27", Button::OK, 27, {}, "Cash.ShowSelectedTabList(1)", false},
        {"OkGold5", Button::OK, 5, {}, "Cash.ShowSelectedTabList(2)", false},
        {"OkClanGold19", Button::OK, 19, {}, "Cash.ShowSelectedTabList(4)", false},
        {"OkBreakup12", Button::OK, 12, {190, 3}, nullptr, false},
        {"OkLeave13", Button::OK, 13, {190, 2}, nullptr, false},
        {"OkJoinRequest22", Button::OK, 22, {219, 0x02, 0x01, 0, 0, 3}, nullptr, false},
        {"OkNothing17", Button::OK, 17, {}, nullptr, false},
        {"CancelNothing4", Button::Cancel, 4, {}, nullptr, false},
        {"CancelNothing1", Button::Cancel, 1, {}, nullptr, false},
    };
    // In these modes Confirm just closes the box. Modes 6, 7 and 15 are in neither list; their
    // Confirm is covered by separate tests.
    for (int mode : {9, 10, 11, 14, 17, 18, 20, 21, 23, 24, 25, 26, 29})
        cases.push_back({"ConfirmNothing", Button::Confirm, mode, {}, nullptr, false});
    for (int mode : {1, 4, 5, 8, 12, 13, 16, 19, 22, 27, 28, 30, 0})
        cases.push_back({"ConfirmQuits", Button::Confirm, mode, {}, nullptr, true});
    return cases;
}

// Test names must be unique, and the Confirm cases share two names between them, so the mode is
// added.
INSTANTIATE_TEST_SUITE_P(ByMode, TownMessageBoxActionTest, ::testing::ValuesIn(ActionCases()),
                         [](const ::testing::TestParamInfo<ActionCase>& info)
                         { return std::string(info.param.name) + "_" + std::to_string(info.param.mode); });

TEST_F(TownMessageBoxTest, ConfirmInModeSixClosesTheSelectedConnection)
{
    TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
    ASSERT_NE(sockets, nullptr);
    std::vector<int> closed;
    // The hook holds a reference to the local list, so it is removed again before the list goes
    // out of scope.
    sockets->m_fnDisconnect = [&closed](int tag) { closed.push_back(tag); };
    town->SetMessageOn("lost", 6, false, false, true);
    Press(kConfirm);
    sockets->m_fnDisconnect = nullptr;
    EXPECT_EQ(closed, std::vector<int>{2});
    EXPECT_FALSE(pf::Stage::Get().isEndRequested());
}

TEST_F(TownMessageBoxTest, KickingAMemberNeedsTheClanAndTheMember)
{
    constexpr unsigned int kClan = 5;
    constexpr unsigned int kMember = 77;
    const struct
    {
        const char* name;
        bool clanKnown;
        bool memberKnown;
    } cases[] = {
        {"both known", true, true}, {"no clan record", false, true}, {"no such member", true, false}};
    // The clan is looked up under the player's own number, so it has to match the record added
    // below.
    Common::GetMyClientData()->stGuild.uGuildNo = kClan;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuildMgr::getInstance()->releaseAllGuildRecords();
        if (c.clanKnown)
        {
            GuildMgr* clans = GuildMgr::getInstance();
            // In the case without the member the clan still holds someone, number 78, so the
            // refusal is due to the wanted member and not to an empty clan.
            clans->addGuildMemberRecord(clans->findOrAddGuildRecord(kClan),
                                        new GuildMemberRecord{c.memberKnown ? kMember : 78u, "Bob"});
        }
        auto* edit = mediator->GetValidUI<UIPopupClanMemberEdit>(Tag::UIPopupClanMemberEdit);
        edit->SetTargetUserSeq(kMember);
        edit->Show(false);
        town->SetMessageOn("kick?", 14, true, true, false);
        Press(kOK);
        const std::vector<Bytes> bodies = sent.Take();
        if (c.clanKnown && c.memberKnown)
        {
            // 190 and 1, then the member number in four bytes, lowest first: 77, 0, 0, 0.
            EXPECT_EQ(bodies, (std::vector<Bytes>{Bytes{190, 1, kMember, 0, 0, 0}}));
            EXPECT_FALSE(edit->IsDisplayed()) << "the member edit window closes";
        }
        else
        {
            EXPECT_TRUE(bodies.empty());
            EXPECT_TRUE(edit->IsDisplayed());
            // A refused kick leaves the window open, so it is hidden by hand before the next case.
            edit->Hide();
        }
    }
}

TEST_F(TownMessageBoxTest, JoinedMembersAreAnnouncedOneAfterTheOther)
{
    std::list<std::string>& names = GuildMgr::getInstance()->GetJoinedNickNames();
    names = {"Ann", "Bob"};
    town->SetMessageOn(names.front().c_str(), 15, false, false, true);
    EXPECT_EQ(Label(kFirst)->getString(), "Ann");

    Press(kConfirm);
    EXPECT_TRUE(BoxShown());
    EXPECT_EQ(Label(kFirst)->getString(), "Bob");
    // The name on show stays at the front of the queue until it is confirmed. The first press
    // removed Ann and raised the box again with Bob, who is still queued.
    EXPECT_EQ(names, std::list<std::string>{"Bob"});

    Press(kConfirm);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(names.empty());

    // Shown again with nothing queued: confirm removes and shows nothing.
    town->SetMessageOn("Cid", 15, false, false, true);
    // The queue is empty and has no front to remove, so Confirm has to allow for that and simply
    // close the box.
    Press(kConfirm);
    EXPECT_FALSE(BoxShown());
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(pf::Stage::Get().isEndRequested());
}

TEST_F(TownMessageBoxTest, OnlyTheTouchEndActs)
{
    // In mode 1 both OK and Confirm end the program, so a touch accepted too early cannot go
    // unnoticed.
    town->SetMessageOn("bye", 1, true, true, true);
    for (auto type : {pf::Widget::TouchEventType::Began, pf::Widget::TouchEventType::Moved,
                      pf::Widget::TouchEventType::Canceled})
    {
        town->menuNoticeOKCallback(Part(kOK), type);
        town->menuNoticeConfirmCallback(Part(kConfirm), type);
        town->menuNoticeCancelCallback(Part(kCancel), type);
    }
    EXPECT_TRUE(BoxShown());
    EXPECT_FALSE(pf::Stage::Get().isEndRequested());
    // The click sound too belongs to the touch end; the full press of Cancel then adds exactly
    // one.
    EXPECT_EQ(Clicks(), 0);
    Press(kCancel);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(BoxShown());
}

} // namespace
