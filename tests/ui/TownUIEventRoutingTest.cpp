/*
 * Checks that an event raised on the town reaches the right windows, with the right values and in
 * the right order. The fixture registers spy classes under the window tags, and each spy adds a
 * line of text to one shared call list. Most tests hand a table of cases to Run, which builds a
 * new town per case, prepares it, raises the event and compares the whole list. Tests whose effect
 * is not a window call build the town themselves and then read labels, displayed windows, shared
 * client data or a socket. Spies have to be registered before the town is built, and the call list
 * has to be cleared after any preparation that records calls.
 */
#include "TownFixture.h"
#include "TownSpies.h"

#include "Ads/AdManager.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/PurchaseData.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Network/TCPSocketManager.h"
#include "Social/FriendProcess.h"
#include "System/InteractionSystem.h"
#include "Title/LobbyScene.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Shop/UILobbyHeroShop.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIPopupNotify.h"
#include "UtilFunction/UtilGUI.h"

#include "support/LoginResultWriter.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/ServerCodec.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "support/GuideState.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{

using Tag = UITag::Town;
using pf::VariantList;

// Spies of the windows the rows below look at.
class SpyClanMainCount : public SpyClanMain
{
public:
    // Adds the waiting count to what SpyClanMain records. RowsWithSideEffects registers this class
    // in place of the plain spy.
    void SetWaitingClanCount(int count) override { Rec("ClanMain.SetWaitingClanCount(" + Str(count) + ")"); }
};

// The base set is not run, so the invitation can be shown afterwards while its text stays as it
// was.
class SpyInvite : public UIPopupClanInvite
{
public:
    void set(std::uint32_t clan, std::uint8_t version, const std::string& name, const std::string& master,
             std::uint8_t members, std::uint8_t level) override
    {
        Rec("Invite.set(" + Str(int(clan)) + "," + Str(version) + "," + name + "," + master + "," +
            Str(members) + "," + Str(level) + ")");
    }
};

// Records the wallet and KDA refreshes, so that RowsWithSideEffects can check that the wallet
// comes first.
class SpyHeroShop : public UILobbyHeroShop
{
public:
    void RefreshUserWallet() override { Rec("HeroShop.RefreshUserWallet"); }
    void RefreshKDA(std::uint8_t hero) override { Rec("HeroShop.RefreshKDA(" + Str(hero) + ")"); }
};

class SpyEquipShop : public UIEquipShop
{
public:
    void RefreshUserWallet() const override { Rec("EquipShop.RefreshUserWallet"); }
};

// One routed event: what the town looks like first, the event, and the calls the spies then saw.
struct RouteCase
{
    // Printed when the comparison fails, and the only hint to which row of a table it was.
    const char* name;
    // May be null when the new town is already in the wanted state. Naming the fixture with
    // "class" here declares it ahead of its definition below.
    std::function<void(class TownUIEventRoutingTest&)> setup;
    // Must be set: Run calls it without a check, and an empty std::function throws.
    std::function<void(class TownUIEventRoutingTest&)> raise;
    // The complete list in order, not a subset. An empty list states that the event must reach no
    // spy.
    std::vector<std::string> calls;
};

class TownUIEventRoutingTest : public TownFixture
{
public:
    // Registers the spy classes by tag. This does not load the windows:
    // LeagueEventsLoadTheirWindowsFirst still finds the league window absent after Build. A test
    // may register another class for the same tag as long as it does so before Build.
    TownUIEventRoutingTest()
    {
        Put<SpyHUD>(Tag::UILobbyHUD);
        Put<SpyMenu>(Tag::UIPopupMenu);
        Put<SpyDailyBonus>(Tag::UIPopupDailyBonus);
        Put<SpyFriend>(Tag::UIPopupLobbyFriend);
        Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
        Put<SpyLeagueWaiting>(Tag::UILeagueMatchWaiting);
        Put<SpyRegionSelect>(Tag::LeagueMatchRegionSelect);
        Put<SpyClanMain>(Tag::UIClanMain_Renewal);
        Put<SpyClanJoin>(Tag::UIClanJoin_Renewal);
        Put<SpyRanking>(Tag::UILobbyRanking);
        Put<SpyMailBox>(Tag::UIMailBox);
        Put<SpyPass>(Tag::UISarTorPass);
        Put<SpyCashShop>(Tag::UICashShop);
        Put<SpyRewardNotify>(Tag::UIRewardNotify);
    }
    // The clan records and the daily bonus table are shared by the whole program. Releasing them
    // here also covers a test that leaves early through a failed ASSERT.
    ~TownUIEventRoutingTest() override
    {
        GuildMgr::getInstance()->releaseAllGuildRecords();
        ReferenceManager::DailyBonus.Release();
    }

    // Calls the routing directly with a list of values, and with an empty list when none are
    // given. Naming E explicitly picks the Notify for that event family; the wrapper on the
    // mediator has its own test further down.
    template <class E> void Raise(E event, VariantList values = {})
    {
        UIEvent::Notify<E>(town, mediator, event, std::move(values));
    }
    // Shown the way its own code would, past the custom-show set.
    void Display(Tag tag) { UI<IUserInterface>(tag)->Show(false); }

    // Runs the cases one after another, each on a new town. A failed comparison does not stop the
    // loop, so the remaining rows are still checked.
    void Run(const std::vector<RouteCase>& cases)
    {
        for (const auto& c : cases)
        {
            // Client data and clan records outlive a town, so both are set back before Build.
            // Otherwise the clan number 5 from one ClanRows case would still be there in the next
            // case, which expects no clan.
            Common::myClientData = MyClientData{};
            GuildMgr::getInstance()->releaseAllGuildRecords();
            Build();
            if (c.setup)
                c.setup(*this);
            // Drops what the setup recorded. Displaying the ranking window, for example, records
            // "Ranking.Show", which would otherwise head the expected list.
            Calls().clear();
            c.raise(*this);
            EXPECT_EQ(Calls(), c.calls) << c.name;
        }
    }
    // Builds the path in the form in which the assert lines name their source file, so it has to
    // match that text exactly and is not used to open a file.
    std::string Source(const char* file)
    {
        return std::string("jni/../../../Classes/UI/Foundation/Event/Town/") + file;
    }
};

// The waiting count has two possible receivers, the bomb waiting window and the friends window;
// the cases fix which of them gets it. Shaking the icon works without any setup, so that event has
// to load the waiting window itself.
TEST_F(TownUIEventRoutingTest, BombModeWaiting)
{
    using E = BombModeWaitingEvent;
    Run({
        {"0 with the friends window hidden", nullptr, [](auto& t) { t.Raise(E::BombButtonShown); }, {}},
        {"0 with it displayed",
         [](auto& t) { t.Display(Tag::UIPopupLobbyFriend); },
         [](auto& t) { t.Raise(E::BombButtonShown); },
         {"Friend.ShowBombButton"}},
        {"2 loads the waiting window",
         nullptr,
         [](auto& t) { t.Raise(E::ShakeBombWaitingIcon); },
         {"Bomb.ShakeWaitingIcon"}},
        {"4 to the displayed waiting window",
         [](auto& t)
         {
             // Both windows are displayed in this case, and the expected list has a single entry:
             // the waiting window takes the count and the friends window is left out.
             t.mediator->EnsureUI(Tag::UIBombModeWaiting);
             t.Display(Tag::UIBombModeWaiting);
             t.Display(Tag::UIPopupLobbyFriend);
         },
         [](auto& t) { t.Raise(E::BombWaitingUserCount, {std::uint32_t{3}}); },
         {"Bomb.SetWaitingUserCount(3)"}},
        {"4 to the friends window",
         [](auto& t) { t.Display(Tag::UIPopupLobbyFriend); },
         [](auto& t) { t.Raise(E::BombWaitingUserCount, {std::uint32_t{4}}); },
         {"Friend.SetBombWaitingUserCount(4)"}},
    });
}

// With neither window displayed, the count goes to a label inside the party banner, which is found
// by tags: the banner on the town, then child 8 in the banner.
TEST_F(TownUIEventRoutingTest, BombCountGoesToTheVisiblePartyBannerOnly)
{
    Build();
    auto* banner = pf::NineSliceImage::create();
    auto* label = pf::Label::create();
    // Hidden on purpose, so that the visibility check at the end proves that the event shows the
    // label.
    label->setVisible(false);
    banner->addChild(label, 0, 8);
    town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
    // While the banner is hidden the event must leave the label's text empty, even though banner
    // and label both exist.
    banner->setVisible(false);
    Raise(BombModeWaitingEvent::BombWaitingUserCount, {std::uint32_t{3}});
    EXPECT_EQ(label->getString(), "");
    banner->setVisible(true);
    Raise(BombModeWaitingEvent::BombWaitingUserCount, {std::uint32_t{3}});
    // The count 3 is written in front of a fixed limit of 10.
    EXPECT_EQ(label->getString(), "3 / 10");
    EXPECT_TRUE(label->isVisible());
    // Neither the waiting window nor the friends window was displayed, so no spy may have been
    // called for either event.
    EXPECT_TRUE(Calls().empty());
}

// The first two cases raise the same invite result, 7, and differ only in whether the window is
// displayed. Checking for a destroyed party also redraws the list, and the check has to come
// before the redraw.
TEST_F(TownUIEventRoutingTest, FriendEventsNeedTheFriendsWindow)
{
    using E = FriendUIEvent;
    const auto shown = [](auto& t) { t.Display(Tag::UIPopupLobbyFriend); };
    Run({
        {"hidden", nullptr, [](auto& t) { t.Raise(E::PartyInviteResult, {std::uint8_t{7}}); }, {}},
        {"3",
         shown,
         [](auto& t) { t.Raise(E::PartyInviteResult, {std::uint8_t{7}}); },
         {"Friend.InviteToTeamResult(7)"}},
        {"1",
         shown,
         [](auto& t) { t.Raise(E::CheckPartyDestroy); },
         {"Friend.CheckTeamDestroy", "Friend.UpdateTeamList"}},
        {"2", shown, [](auto& t) { t.Raise(E::RefreshPartyList); }, {"Friend.UpdateTeamList"}},
    });
}

// Covers how clan events choose between the main window and the join window, and what happens to
// values that do not fit.
TEST_F(TownUIEventRoutingTest, ClanRows)
{
    using E = ClanUIEvent;
    // Makes clan 5 the player's own and gives it one member, user 77 named Bob. It has to run as a
    // case's setup, because Run wipes both the client data and the clan records before each case.
    const auto ownClan = [](auto&)
    {
        Common::GetMyClientData()->stGuild.uGuildNo = 5;
        GuildMgr* clans = GuildMgr::getInstance();
        clans->addGuildMemberRecord(clans->findOrAddGuildRecord(5), new GuildMemberRecord{77, "Bob"});
    };
    // A record update compares its clan number with the player's own. With own clan 5, an update
    // for 5 refreshes the main info, the clan and the money; one for 9 skips the main info; and
    // with no clan at all it goes to the join window's search list instead.
    Run({
        {"41 for the own clan",
         ownClan,
         [](auto& t) { t.Raise(E::ClanRecordUpdated, {std::uint32_t{5}}); },
         {"ClanMain.UpdateMainClanInfoData", "ClanMain.UpdateInfos(5)", "ClanMain.UpdateMoney"}},
        {"41 for another clan",
         ownClan,
         [](auto& t) { t.Raise(E::ClanRecordUpdated, {std::uint32_t{9}}); },
         {"ClanMain.UpdateInfos(9)", "ClanMain.UpdateMoney"}},
        {"41 without a clan",
         nullptr,
         [](auto& t) { t.Raise(E::ClanRecordUpdated, {std::uint32_t{9}}); },
         {"ClanJoin.UpdateClanSearchList(9)"}},
        {"43 with the member",
         ownClan,
         [](auto& t) {
             // Team 1, slot 2, user 77: the user number is looked up among the own clan's members,
             // and the window receives the record found, hence "Bob" in the expected call.
             t.Raise(E::ClanMatchTeamIn, {std::uint8_t{1}, std::uint8_t{2}, std::uint32_t{77}});
         },
         {"ClanMain.TeamIn(1,2,Bob)"}},
        {"43 without the member",
         ownClan,
         [](auto& t) {
             // User 78 is not in the clan, so the event is dropped. Passing it on would hand a
             // null member to the window.
             t.Raise(E::ClanMatchTeamIn, {std::uint8_t{1}, std::uint8_t{2}, std::uint32_t{78}});
         },
         {}},
        {"18 with numbers of other widths",
         nullptr,
         [](auto& t) {
             // The values come as an int32_t and a uint8_t where the window takes a uint8_t and a
             // bool. Numbers are converted, so 2 and 1 arrive as team 2 and on.
             t.Raise(E::ClanMatchTeamState, {std::int32_t{2}, std::uint8_t{1}});
         },
         {"ClanMain.TeamMatchState(2,1)"}},
        {"25",
         nullptr,
         [](auto& t) {
             // The third value is optional and counts as false when it is left out, so no ",typed"
             // is recorded.
             t.Raise(E::ClanChatLine, {std::uint32_t{77}, std::string("hi")});
         },
         {"ClanMain.UpdateChatting(77,hi)"}},
        {"25 typed here",
         nullptr,
         [](auto& t) {
             // The same line with the third value given as true, which is passed on to the window.
             t.Raise(E::ClanChatLine, {std::uint32_t{77}, std::string("hi"), true});
         },
         {"ClanMain.UpdateChatting(77,hi,typed)"}},
        {"25 mistyped",
         nullptr,
         [](auto& t) {
             // Text and number are swapped. Unlike two number types, these are not converted into
             // each other, and the whole event is dropped.
             t.Raise(E::ClanChatLine, {std::string("hi"), std::uint32_t{77}});
         },
         {}},
        {"5",
         nullptr,
         [](auto& t) { t.Raise(E::ClanMainClosedWithMessage); },
         {std::string("Town.SetMessageOn(") + ReferenceManager::Language.GetString(5) + ",17,0,0,1)"}},
        {"6 while displayed",
         [](auto& t) { t.Display(Tag::UIClanMain_Renewal); },
         [](auto& t) { t.Raise(E::ResetClanRank, {std::uint8_t{3}}); },
         {"ClanMain.ResetRank(3)"}},
        {"6 while hidden", nullptr, [](auto& t) { t.Raise(E::ResetClanRank, {std::uint8_t{3}}); }, {}},
    });
}

// A wrong number of values is reported as an assert line that names the source file and the
// function. What happens next depends on the direction: extra values are ignored and the event
// still runs, while missing values drop it.
TEST_F(TownUIEventRoutingTest, CountLinesNameTheSourceAndShortListsAreDropped)
{
    Build();
    Display(Tag::UIClanMain_Renewal);
    // Displaying the window has recorded "ClanMain.Show", which must not count towards the
    // comparison below.
    Calls().clear();
    const std::string source = Source("UIEvent_Clan.cpp");
    // Too many values: the line, and the row still runs.
    Raise(ClanUIEvent::ResetClanRank, {std::uint8_t{3}, std::uint8_t{4}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.ResetRank(3)"}));
    std::vector<std::string> lines = Asserts();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 asks whether the text starts with the prefix. The line number after it
    // is left unchecked, so edits to the routing source do not break this test.
    EXPECT_EQ(lines[0].rfind(source + " function:Notify<ClanUIEvent> line:", 0), 0u) << lines[0];

    // Too few: the count line, then the row drops its event.
    Calls().clear();
    // No value at all, although the event needs one: the clan window must not be called, even
    // though it is displayed.
    Raise(ClanUIEvent::ResetClanRank);
    EXPECT_TRUE(Calls().empty());
    lines = Asserts();
    // The assert list was not cleared, so it holds the one line from before plus two new ones, 1 +
    // 2 = 3.
    ASSERT_EQ(lines.size(), 3u);
    // The last line comes from the dropped event. It starts with "file:", which tells it apart
    // from the count line checked above.
    EXPECT_EQ(lines[2].rfind("file:" + source + " function:Notify<ClanUIEvent> line:", 0), 0u) << lines[2];
}

// A hidden ranking window gets its mode and home info first and is shown last. A displayed one is
// shown again first and then also gets the character ranking home. The other cases check that rank
// data is used only when it belongs to the open page.
TEST_F(TownUIEventRoutingTest, RankingHomeSelectsBeforeShowingAHiddenWindow)
{
    using E = RankingUIEvent;
    Run({
        {"hidden",
         nullptr,
         [](auto& t) { t.Raise(E::ShowRankingHome, {std::uint8_t{2}}); },
         {"Ranking.SelectMode(0,2)", "Ranking.SetHomeInfo", "Ranking.Show"}},
        {"displayed",
         [](auto& t) { t.Display(Tag::UILobbyRanking); },
         [](auto& t) { t.Raise(E::ShowRankingHome, {std::uint8_t{2}}); },
         {"Ranking.Show", "Ranking.SelectMode(0,2)", "Ranking.SetCharRankingHome", "Ranking.SetHomeInfo"}},
        {"4 on page 2",
         [](auto& t)
         {
             t.Display(Tag::UILobbyRanking);
             // The word template is needed because t is a generic lambda parameter; without it the
             // compiler would read the following < as a comparison.
             t.template UI<UILobbyRanking>(Tag::UILobbyRanking)
                 ->setRankInfoType(UILobbyRanking::RANKING_BATTLE_ROYAL);
         },
         [](auto& t) { t.Raise(E::BattleRoyalRankData, {std::uint8_t{1}}); },
         {"Ranking.SelectModeBR(1)"}},
        {"5 on page 2",
         [](auto& t)
         {
             // The battle royal page is open again, but this time bomb rank data arrives, so no
             // SelectMode call may follow.
             t.Display(Tag::UILobbyRanking);
             t.template UI<UILobbyRanking>(Tag::UILobbyRanking)
                 ->setRankInfoType(UILobbyRanking::RANKING_BATTLE_ROYAL);
         },
         [](auto& t) { t.Raise(E::BombRankData, {std::uint8_t{1}}); },
         {}},
    });
}

// A new friend notice depends on which mail box tab is open, and on whether the box is displayed
// at all. The notice flags live outside the town and survive Build, so the test clears each flag
// before it relies on it.
TEST_F(TownUIEventRoutingTest, MailBoxNewFriendNoticeByOpenTab)
{
    using E = MailBoxEvent;
    // Cleared so that the check after Run can only pass if one of the cases set it.
    FriendProcess::SetNewFriendNotice(1, false);
    // Returns a setup that displays the mail box with the given tab open. The tab is captured by
    // value because the outer call has ended by the time Run uses the setup.
    const auto onTab = [](std::uint8_t tab)
    {
        return [tab](auto& t)
        {
            t.Display(Tag::UIMailBox);
            t.template UI<UIMailBox>(Tag::UIMailBox)->SetOpenTab(tab);
        };
    };
    // The same notice, kind 1, is raised on tab 1 and on tab 2. Tab 1 records nothing, while tab 2
    // makes the window announce the new friend.
    Run({
        {"friends tab, kind 1",
         onTab(1),
         [](auto& t) {
             t.Raise(E::NewFriendNotice, {std::uint8_t{1}, true});
         },
         {}},
        {"6 while displayed",
         onTab(1),
         [](auto& t) { t.Raise(E::FriendListChanged, {true}); },
         {"Mail.SetForceRefresh(1)", "Mail.UpdateFriendList"}},
        {"requests tab, kind 1",
         onTab(2),
         [](auto& t) {
             t.Raise(E::NewFriendNotice, {std::uint8_t{1}, true});
         },
         {"Mail.NoticeNewFriend"}},
        {"4 rebuilds, shown or not",
         nullptr,
         [](auto& t) { t.Raise(E::UpdateFriendList); },
         {"Mail.UpdateFriendList"}},
        {"7 only for kind 3",
         nullptr,
         [](auto& t)
         {
             // Two events are raised and one call is expected, so kind 2 must be ignored and the
             // single red dot must come from kind 3.
             t.Raise(E::FriendTabRedDot, {std::uint8_t{2}, true});
             t.Raise(E::FriendTabRedDot, {std::uint8_t{3}, true});
         },
         {"Mail.SetVisibleRedDot(FriendTab,1)"}},
    });
    EXPECT_TRUE(FriendProcess::GetNewFriendNotice(1)) << "set by the requests-tab case";
    // A new town, in which the mail box has not been displayed.
    Build();
    FriendProcess::SetNewFriendNotice(2, false);
    // The second value is false here and the flag still has to end up true, so the notice is kept
    // whatever that value says.
    Raise(E::NewFriendNotice, {std::uint8_t{2}, false});
    EXPECT_TRUE(FriendProcess::GetNewFriendNotice(2)) << "a hidden mail box keeps the notice";
}

// Goes through HUD events that end in recorded calls on the HUD, its profile and ads, the menu,
// the mail box or the town itself.
TEST_F(TownUIEventRoutingTest, TownHUDRows)
{
    using E = TownHUDEvent;
    // Entering the town expects "HUD.RefreshExpBoosterEvent" twice. The first follows the showing
    // of the HUD, as it also does in RowsWithSideEffects when a clan window closes; the second
    // belongs to the refresh that entering raises afterwards. The ping event takes an int32_t as
    // readily as the unsigned type its window call uses, and without a value it does nothing.
    Run({
        {"4 enters the town and then raises 18",
         nullptr,
         [](auto& t) { t.Raise(E::TownEntered); },
         {"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent", "Ads.StartAnimation",
          "Profile.RefreshBoostTime", "HUD.RefreshExpBoosterEvent", "Menu.Refresh"}},
        {"8 reads any number",
         nullptr,
         [](auto& t) { t.Raise(E::PingMeasured, {std::int32_t{42}}); },
         {"HUD.RefreshPingLabel(42)"}},
        {"8 without a value", nullptr, [](auto& t) { t.Raise(E::PingMeasured); }, {}},
        {"11", nullptr, [](auto& t) { t.Raise(E::CameraMode, {true}); }, {"HUD.SetCameraMode(1)"}},
        {"20",
         nullptr,
         [](auto& t) { t.Raise(E::MailMarkOn); },
         {"HUD.MailRedDotVisible(1)", "Menu.MailRedDotVisible(1)", "Mail.SetVisibleRedDot(FriendTab,1)"}},
        {"16",
         nullptr,
         [](auto& t) { t.Raise(E::SecondTick); },
         {"Ads.Refresh", "Profile.UpdateLimitedPackageRemainTime"}},
        {"19",
         [](auto&) { std::strcpy(Common::GetMyClientData()->szNickname, "Nia"); },
         [](auto& t) { t.Raise(E::NickNameChanged); },
         {"Profile.SetNickName(Nia)"}},
        {"1 sends the chat input",
         [](auto& t)
         {
             // The event looks for the chat input among the HUD's children by tag 1009, so the
             // test has to add one. The recorded call is made by the town, not by a window spy.
             auto* input = pf::TextInput::create(pf::Extent2(100, 30), pf::NineSliceImage::create());
             t.template UI<UILobbyHUD>(Tag::UILobbyHUD)->addChild(input, 0, 1009);
         },
         [](auto& t) { t.Raise(E::SendChatInput); },
         {"Town.editBoxReturn"}},
    });
}

// Two HUD events whose effect is on child nodes, so the nodes are read directly and not the call
// list.
TEST_F(TownUIEventRoutingTest, HUDChildVisibilityAndChatMark)
{
    Build();
    auto* hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
    auto* child = pf::SceneNode::create();
    hud->addChild(child, 0, 77);
    // The values are a child's tag and its new visibility: child 77 is to be hidden.
    Raise(TownHUDEvent::HUDChildVisible, {std::int32_t{77}, false});
    EXPECT_FALSE(child->isVisible());
    auto* input = pf::TextInput::create(pf::Extent2(100, 30), pf::NineSliceImage::create());
    hud->addChild(input, 0, 1009);
    Raise(TownHUDEvent::SendChatInput);
    // Besides passing the input to the town, the event leaves a mark in its user data.
    EXPECT_EQ(input->getUserData(), TownScene::kSendRequestedMark);
}

// The amounts are chosen so that the order of rounding and doubling shows in the caption. The
// bonus is 3 and the factor 1.5: 3 * 1.5 = 4.5, cut to 4, doubled to 8. Doubling before cutting
// would give 9.
TEST_F(TownUIEventRoutingTest, DailyBonusCaptionIsTheTruncatedAmountDoubled)
{
    // Memory for a table is allocated before its row is inserted. The fixture's destructor
    // releases this table.
    ReferenceManager::DailyBonus.AllocDailyBonus(sizeof(StDailyBonusData), 1, sizeof(StDailyBonusData));
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusData{1, 10, 0});
    ReferenceManager::DailyBonus.AllocDailyBonusItem(sizeof(StDailyBonusItemData), 1,
                                                     sizeof(StDailyBonusItemData));
    // The item row has the 10 that also appears in the bonus row above, and the amount 3.
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusItemData{10, 1, 3});
    Cloud::NetData::SetLoginCount(1);
    // Guards the setup: if login count 1 did not lead to bonus row 1, the captions below would
    // fail for an unrelated reason.
    ASSERT_EQ(Cloud::NetData::GetDailyBonusDataKey(), 1u);
    Build();
    Raise(TownUIEvent::DailyBonusReceived, {std::int32_t{1}, 1.5f});
    const auto& entries = UI<UIRewardNotify>(Tag::UIRewardNotify)->GetCustomRewardData();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].strCaption, "8");
    EXPECT_EQ(entries[0].strTexture, "ui7_a8.pvr.ccz");
    // The list was not cleared after Build, so this also relies on Build itself leaving no calls
    // behind.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Reward.SetType(1)", "Reward.ClearImages",
                                                 "Reward.SetTitle(0)", "Reward.Show"}));
    // With 0 as the first value the cut amount is not doubled, so the caption is 4.
    Raise(TownUIEvent::DailyBonusReceived, {std::int32_t{0}, 1.5f});
    // The first entry is still in the list, so the one added by this event is at index 1.
    EXPECT_EQ(UI<UIRewardNotify>(Tag::UIRewardNotify)->GetCustomRewardData().at(1).strCaption, "4");
}

// Each kind of answer to a server request has its own window: result 3 a notify popup, result 7
// the error alert and result 1 the small alert with a text from the language table.
TEST_F(TownUIEventRoutingTest, ServerRequestResults)
{
    Build();
    Raise(TownUIEvent::ServerRequestResult, {std::uint8_t{3}});
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));
    EXPECT_EQ(static_cast<int>(UI<UIPopupNotify>(Tag::UIPopupNotify)->GetMode()), 1);

    Raise(TownUIEvent::ServerRequestResult, {std::uint8_t{7}});
    // The error alert is attached to the town as a child and is found by its tag, not through the
    // mediator. The cast gives null both when there is no such child and when it has another type,
    // so the next check covers both.
    auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isOpened());

    Raise(TownUIEvent::ServerRequestResult, {std::uint8_t{1}});
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
    EXPECT_EQ(UI<UIAlert>(Tag::UIAlert)->Get<pf::Label>("TextLabel")->getString(),
              ReferenceManager::Language.GetString(526));
}

// The optional value asks for a redraw of the whole pass window. Leaving it out means the same as
// false, and when it is true the redraw comes after the separate updates, so it shows their
// results.
TEST_F(TownUIEventRoutingTest, PassRefreshesTheWindowOnlyWhenAsked)
{
    using E = PassUIEvent;
    Run({
        {"1 without a value", nullptr, [](auto& t) { t.Raise(E::PassDiamondsChanged); }, {"Pass.UpdateDia"}},
        {"1 false", nullptr, [](auto& t) { t.Raise(E::PassDiamondsChanged, {false}); }, {"Pass.UpdateDia"}},
        {"2 true",
         nullptr,
         [](auto& t) { t.Raise(E::PassGoldChanged, {true}); },
         {"Pass.UpdateGold", "Pass.Refresh"}},
        {"3 true",
         nullptr,
         [](auto& t) { t.Raise(E::PassProgressChanged, {true}); },
         {"Pass.UpdateBottle", "Pass.RefreshPassData", "Pass.RefreshHeroPassData", "Pass.Refresh"}},
        {"4 hidden", nullptr, [](auto& t) { t.Raise(E::PassDataChanged); }, {"Pass.RefreshPassData"}},
    });
}

// Neither window is loaded or displayed by the test, so the league events have to load them before
// calling them. The expected list covers both events together.
TEST_F(TownUIEventRoutingTest, LeagueEventsLoadTheirWindowsFirst)
{
    Build();
    // Shows that the window is absent after Build, which makes the later check prove that the
    // event loaded it.
    EXPECT_FALSE(mediator->HasUI(Tag::UILeagueMatchWaiting));
    Raise(LeagueMatchEvent::ConnectLeagueServer, {std::uint32_t{0x7F000001}, std::int32_t{16100}});
    EXPECT_TRUE(mediator->HasUI(Tag::UILeagueMatchWaiting));
    Raise(LeagueMatchEvent::RegionPingConnected, {std::int32_t{2}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"League.ChangeStep(2)", "Region.AcceptPingCheckServer(2)"}));
}

// A greeting on a region probe's connection reaches the region window with its tag alone; the game
// connection's greeting does not.
TEST_F(TownUIEventRoutingTest, RegionProbeGreetingInATownGoesToTheRegionWindow)
{
    // The title first: a fresh title starts from an empty shared state.
    FrameworkScene* titleHost = LobbyScene::createScene(false);
    ASSERT_NE(titleHost, nullptr);
    // Holds a reference to the title scene for the rest of the test; the title pointer below
    // points to a child of that scene and is valid only as long as the scene is.
    pf::Ref<FrameworkScene> keepTitle(titleHost);
    // The title itself is the host's child with tag 0, not the scene that createScene returns.
    auto* title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    Build();
    testsupport::PacketWriter greeting;
    // The number widths and the order have to match what the title reads, since the packet carries
    // no field names.
    greeting.U8(90).U64(5).LenText("23", 1).LenText("8", 1);
    const std::vector<std::uint8_t>& bytes = greeting.Bytes();
    struct Row
    {
        int tag;
        std::vector<std::string> calls;
    };
    // The same bytes are delivered three times and only the connection tag changes. Tags 11 and 14
    // pass their own number to the region window; tag 2, the game connection, must record nothing.
    for (const Row& row : std::vector<Row>{
             {11, {"Region.AcceptPingCheckServer(11)"}}, {14, {"Region.AcceptPingCheckServer(14)"}}, {2, {}}})
    {
        SCOPED_TRACE(row.tag);
        Calls().clear();
        title->OnReceive(row.tag, reinterpret_cast<const char*>(bytes.data()),
                         static_cast<int>(bytes.size()));
        EXPECT_EQ(Calls(), row.calls);
    }
}

// The match start in a town: the league waiting window hides and the party list is redrawn.
TEST_F(TownUIEventRoutingTest, MatchStartInATownHidesTheLeagueWaitAndRedrawsTheParty)
{
    FrameworkScene* titleHost = LobbyScene::createScene(false);
    ASSERT_NE(titleHost, nullptr);
    pf::Ref<FrameworkScene> keepTitle(titleHost);
    auto* title = dynamic_cast<LobbyScene*>(titleHost->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    // The tutorial flag is shared by the whole program, so it is set here rather than taken as an
    // earlier test left it.
    Cloud::GameData::SetIsTutorial(false);
    Build();
    // Both windows are loaded and displayed beforehand: the league window so that hiding it can be
    // seen, the friends window because its party list is redrawn only while it is displayed.
    mediator->EnsureUI(Tag::UIPopupLobbyFriend);
    mediator->EnsureUI(Tag::UILeagueMatchWaiting);
    Display(Tag::UIPopupLobbyFriend);
    Display(Tag::UILeagueMatchWaiting);
    Calls().clear();
    testsupport::PacketWriter start;
    // Written field by field in the order the title reads them; a missing or wider field would
    // shift everything after it.
    start.U8(8).U32(1).U32(2).U8(0).U8(0).U8(0).U8(0).U8(0).I32(0).U8(3).U8(1).U8(4).U8(0).U8(1).U8(0).U8(0);
    // Delivered with tag 2, the game connection, as in the last row of the previous test.
    title->OnReceive(2, reinterpret_cast<const char*>(start.Bytes().data()),
                     static_cast<int>(start.Bytes().size()));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILeagueMatchWaiting));
    const std::vector<std::string> calls = Calls();
    // Looks for the redraw anywhere in the list, so other calls made by a match start do not fail
    // the test.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Friend.UpdateTeamList"), calls.end());
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
    // The loading scene is kept in shared data, so it is taken out again before the next test.
    Cloud::MapData::SetLoadingScene(nullptr);
}

// The confirmation is displayed first so that the event has something to hide. It has no spy,
// which is why the money refresh is the single recorded call.
TEST_F(TownUIEventRoutingTest, CashShopPurchaseHidesTheConfirmation)
{
    Build();
    UI<IUserInterface>(Tag::UIBuyCheck)->Show(false);
    Raise(CashShopUIEvent::CashShopPurchaseDone);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIBuyCheck));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Cash.RefreshMoney"}));
}

// The player has a clan number but the clan's record has not arrived. The clan window opens
// anyway, in place of the HUD, with the loading popup and an alert with its icon on top.
TEST_F(TownUIEventRoutingTest, JoinedClanWithoutItsRecordWaitsForIt)
{
    Build();
    // Unlike ownClan in ClanRows, this adds no record for clan 5, and that gap is what leads to
    // the waiting state.
    Common::GetMyClientData()->stGuild.uGuildNo = 5;
    mediator->Toggle(Tag::UILobbyHUD);
    Raise(ClanUIEvent::ShowJoinedClan);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClanMain_Renewal));
    ASSERT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(town->GetLoadingPopup()->isVisible());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
    EXPECT_EQ(UI<UIAlert>(Tag::UIAlert)->Get<pf::Label>("TextLabel")->getString(),
              ReferenceManager::Language.GetString(90041));
    EXPECT_TRUE(UI<UIAlert>(Tag::UIAlert)->Get<pf::SceneNode>("Icon")->isVisible());
}

// Several short checks on one town. They share the call list and the reward window, so the list is
// cleared before the parts that compare it.
TEST_F(TownUIEventRoutingTest, GuideInteractionAndAdRewardRows)
{
    Build();
    Raise(GuideEvent::GuideEnded);
    EXPECT_FALSE(mediator->HasUI(Tag::UIGuideStartNormalMatch)) << "only hidden when already there";

    // A reservation copies the user number of the current target, so the order matters: start the
    // interaction, reserve, then finish. Number 42 must remain after the finish.
    UserInfor reserved;
    reserved.uUserSeq = 42;
    InteractionSystem::InteractWith(reserved);
    InteractionSystem::ReserveCurrentTargetAsPartyInvitedUser();
    InteractionSystem::FinishInteraction();
    EXPECT_EQ(InteractionSystem::GetReservedPartyUserSeq(), 42u)
        << "the reservation outlives the interaction";
    Calls().clear();
    // Raised twice on purpose. The first event uses up the reservation and sets it to 0, so the
    // second finds nobody to invite and the list holds one call.
    Raise(TownInteractionEvent::InviteReservedPartyUser);
    Raise(TownInteractionEvent::InviteReservedPartyUser);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Friend.ForceRequestInviteUser(42)"}));
    EXPECT_EQ(InteractionSystem::GetReservedPartyUserSeq(), 0u);

    Raise(TownInteractionEvent::InteractionResult, {std::uint8_t{2}});
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupNotify));

    Calls().clear();
    // Reward kind 1 with amount 300: the kind picks the picture's rectangle and the amount becomes
    // the caption.
    Cloud::PurchaseData::GetAdManager()->SetADXRewardInfo(1, 300);
    Raise(TownUIEvent::AdRewardReceived);
    const auto& entries = UI<UIRewardNotify>(Tag::UIRewardNotify)->GetCustomRewardData();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].strCaption, "300");
    EXPECT_EQ(entries[0].rect, UtilGUI::GetRewardImageInfo(1).rect);
    // Only the first call is compared. Ad rewards use type 1, like the daily bonus, while the
    // guide reward test expects type 0.
    EXPECT_EQ(Calls().front(), "Reward.SetType(1)");
}

// One reward row can yield several pictures. They are expected in the order hero, items, gold,
// whatever the order in which the fields were filled in.
TEST_F(TownUIEventRoutingTest, GuideRewardEntriesInTheirOrder)
{
    StUnlockModeRewardData reward{};
    reward.m_nID = 4;
    // Hero 3 becomes the first entry, with the icon rectangle that the normal character icons have
    // for that number.
    reward.m_nHeroNumber = 3;
    reward.m_anItemID[0] = 100;
    reward.m_anItemID[3] = 999; // not in the item table
    reward.m_nGold = 50;
    ReferenceManager::UnlockMode.AllocUnlockModeReward(sizeof reward, 1, sizeof reward);
    ReferenceManager::UnlockMode.InsertItem(0, reward);
    StItemData item{};
    // Matches the reward's first item slot, so the item's own texture and rectangle 1, 2, 3, 4 are
    // expected in the second entry.
    item.m_nKey = 100;
    std::strcpy(item.m_szIconTexture, "icons.png");
    item.m_anIconRect[0] = 1;
    item.m_anIconRect[1] = 2;
    item.m_anIconRect[2] = 3;
    item.m_anIconRect[3] = 4;
    ReferenceManager::Item.AllocItem(sizeof item, 1, sizeof item);
    ReferenceManager::Item.InsertItem(0, item);
    Build();

    // The table has a row with ID 4 only, so reward 5 is not found and the reward window must not
    // be touched.
    Raise(GuideEvent::GuideRewardReceived, {std::int32_t{5}});
    EXPECT_TRUE(Calls().empty()) << "no row: nothing";
    Raise(GuideEvent::GuideRewardReceived, {std::int32_t{4}});
    const auto& entries = UI<UIRewardNotify>(Tag::UIRewardNotify)->GetCustomRewardData();
    // One hero, one known item and the gold make 3. Item 999 is skipped without ending the list,
    // since the gold still follows it.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].strTexture, "basic5_a8.pvr.ccz");
    EXPECT_EQ(entries[0].rect, UtilGUI::GetNormalCharIconRect(3));
    EXPECT_EQ(entries[1].strTexture, "icons.png");
    EXPECT_EQ(entries[1].rect, pf::Rect2(1, 2, 3, 4));
    EXPECT_EQ(entries[2].strTexture, "ui6_a8.pvr.ccz");
    EXPECT_EQ(entries[2].rect, pf::Rect2(260, 680, 130, 130));
    EXPECT_EQ(entries[2].strCaption, "50");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Reward.SetType(0)", "Reward.ClearImages",
                                                 "Reward.SetTitle(0)", "Reward.Show"}));
    // The fixture's destructor does not release these two tables, so the test does it for the ones
    // it filled.
    ReferenceManager::UnlockMode.Release();
    ReferenceManager::Item.Release();
}

// The mediator's Notify takes one value instead of a list. It has to lead to the same call as
// Raise with a list of one.
TEST_F(TownUIEventRoutingTest, OneValueWrapperRoutesThroughTheLink)
{
    Build();
    Display(Tag::UIClanMain_Renewal);
    Calls().clear();
    mediator->Notify(ClanUIEvent::ResetClanRank, pf::Variant{std::uint8_t{6}});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.ResetRank(6)"}));
}

// Event rows whose effect lies beyond one window call.
TEST_F(TownUIEventRoutingTest, RowsWithSideEffects)
{
    // Replaces the plain spy that the fixture registered for this tag. All four have to be in
    // place before Run, because Run builds the towns.
    Put<SpyClanMainCount>(Tag::UIClanMain_Renewal);
    Put<SpyInvite>(Tag::UIPopupClanInvite);
    Put<SpyHeroShop>(Tag::UILobbyHeroShop);
    Put<SpyEquipShop>(Tag::UIEquipShop);
    // The message that the town shows when a clan window is closed, as the recorded call spells
    // it: language text 5 followed by fixed numbers.
    const std::string closedMessage =
        std::string("Town.SetMessageOn(") + ReferenceManager::Language.GetString(5) + ",17,0,0,1)";
    // Closing the clan windows shows the message if the main window or the clan info was
    // displayed, but not if the clan-match lobby was the only one. The last case displays the hero
    // shop alone, yet the equip shop's wallet is refreshed too, and both wallets come before the
    // KDA.
    Run({
        {"clan 7 with the clan main window shown",
         [](auto& t) { t.Display(Tag::UIClanMain_Renewal); },
         [](auto& t) { t.Raise(ClanUIEvent::CloseClanWindows); },
         // Hiding the window brings the town HUD back first.
         {"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent", closedMessage}},
        {"clan 7 with the clan info shown",
         [](auto& t) { t.Display(Tag::UIClanInfo); },
         [](auto& t) { t.Raise(ClanUIEvent::CloseClanWindows); },
         {closedMessage}},
        {"clan 7 with only the clan-match lobby shown",
         [](auto& t) { t.Display(Tag::UIPopupClanMatch); },
         [](auto& t) { t.Raise(ClanUIEvent::CloseClanWindows); },
         {}},
        {"clan 15",
         nullptr,
         [](auto& t) { t.Raise(ClanUIEvent::ClanWaitingCount, {std::int32_t{6}}); },
         {"ClanMain.SetWaitingClanCount(6)"}},
        {"clan 39",
         nullptr,
         [](auto& t)
         {
             // Six values in the order of the window's set: clan 12, version 3, clan name,
             // master's name, 9 members, level 4. The two names have the same type, so only the
             // order keeps them apart.
             t.Raise(ClanUIEvent::ClanInvitation, {std::uint32_t{12}, std::uint8_t{3}, std::string("Owls"),
                                                   std::string("Ana"), std::uint8_t{9}, std::uint8_t{4}});
         },
         {"Invite.set(12,3,Owls,Ana,9,4)"}},
        {"town 7 raises town 0 first",
         [](auto& t) { t.Display(Tag::UILobbyHeroShop); },
         [](auto& t) { t.Raise(TownUIEvent::KDAResetDone, {std::uint8_t{5}}); },
         {"HeroShop.RefreshUserWallet", "EquipShop.RefreshUserWallet", "HeroShop.RefreshKDA(5)",
          "HUD.RefreshProfile"}},
    });
    // After each of the clan 7 rows every clan window is hidden; clan 39 shows the invitation.
    Build();
    // All three windows are displayed at once here, whereas each case above displayed one, so the
    // event must not stop after the first it hides.
    Display(Tag::UIClanMain_Renewal);
    Display(Tag::UIClanInfo);
    Display(Tag::UIPopupClanMatch);
    Raise(ClanUIEvent::CloseClanWindows);
    for (const Tag tag : {Tag::UIClanMain_Renewal, Tag::UIClanInfo, Tag::UIPopupClanMatch})
        EXPECT_FALSE(mediator->IsDisplayed(tag)) << static_cast<int>(tag);
    Raise(ClanUIEvent::ClanInvitation, {std::uint32_t{12}, std::uint8_t{3}, std::string("Owls"),
                                        std::string("Ana"), std::uint8_t{9}, std::uint8_t{4}});
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupClanInvite));
}

// A server request result outside 1-3 names its code above 21000 in the error alert.
TEST_F(TownUIEventRoutingTest, OtherServerRequestResultsShowTheirErrorCode)
{
    Build();
    // Takes the values on both sides of the range 1 to 3, one further on and the largest a uint8_t
    // can hold.
    for (const std::uint8_t result : {0, 4, 7, 255})
    {
        // Cast to int so that the trace shows the number; a uint8_t would be printed as a
        // character.
        SCOPED_TRACE(static_cast<int>(result));
        Raise(TownUIEvent::ServerRequestResult, {result});
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(alert->isOpened());
        // The sum is made in int, so 255 gives 21255 and does not wrap around.
        EXPECT_EQ(alert->GetMessageLabel()->getString(),
                  "An error occurred. (code " + std::to_string(21000 + result) + ")");
    }
}

// The button is a child of the HUD with tag 65 and the wait is a child of the town with tag 66.
// The event finds both by these tags, so each has to be added to the right parent.
TEST_F(TownUIEventRoutingTest, JumpPossibleEnablesTheJumpButtonAndHidesItsWait)
{
    Build();
    auto* jump = pf::Button::create();
    // Disabled first, so that the enabled state below can only come from the event.
    jump->setEnabled(false);
    UI<UILobbyHUD>(Tag::UILobbyHUD)->addChild(jump, 0, 65);
    auto* wait = pf::SceneNode::create();
    town->addChild(wait, 0, 66);
    Raise(TownHUDEvent::JumpPossible);
    EXPECT_TRUE(jump->isEnabled());
    EXPECT_FALSE(wait->isVisible());
}

// The guide's red dots on the HUD: on a new account every state's buttons, or those of the states
// set; an old account ends the red-dot guide. Event 7 marks the play button while a reward waits.
TEST_F(TownUIEventRoutingTest, GuideRedDots)
{
    // A red dot is a child node with a known tag on the widget. A missing widget also counts as
    // not dotted, so a false result alone does not prove that the button exists.
    const auto dotted = [](IUserInterface* ui, const char* widget)
    {
        pf::SceneNode* node = ui->Get<pf::SceneNode>(widget);
        return node != nullptr && node->getChildByTag(UtilGUI::kRedDotTag) != nullptr;
    };
    using Common::RedDotGuide::EQUIP_BUTTON;
    using Common::RedDotGuide::HERO_BUTTON;
    using Common::RedDotGuide::PLAY_BUTTON;
    // Each row gives the account's age, the state bits before the event and the three buttons that
    // should carry a dot after it. On a new account, 0 means no selection, so all three are
    // dotted; a set bit limits the dots to its own button.
    const struct
    {
        const char* name;
        bool newAccount;
        unsigned char states; // the guide byte beforehand
        bool play, hero, equip;
    } rows[] = {
        {"new account without states", true, 0, true, true, true},
        {"new account, hero state only", true, 1u << HERO_BUTTON, false, true, false},
        {"new account, play and equip", true, (1u << PLAY_BUTTON) | (1u << EQUIP_BUTTON), true, false, true},
        {"old account", false, 0, false, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The event can change the guide byte, so each row starts from empty client data and a new
        // town.
        Common::myClientData = MyClientData{};
        Build();
        const std::int64_t now = EventMgr::getInstance()->GetServerTime();
        // Seven days are 7 * 86400 = 604800 seconds, so 604801 puts the creation one second past a
        // week. A new account is created at this very moment.
        Common::GetMyClientData()->llCreateTime = row.newAccount ? now : now - 604801;
        Common::GetMyClientData()->btRedDotGuide = row.states;
        Raise(GuideEvent::ShowGuideRedDots);
        auto* hud = UI<IUserInterface>(Tag::UILobbyHUD);
        EXPECT_EQ(dotted(hud, "PlayButton"), row.play);
        EXPECT_EQ(dotted(hud, "HeroButton"), row.hero);
        EXPECT_EQ(dotted(hud, "HUDEquipButton"), row.equip);
        if (!row.newAccount)
        {
            // The whole byte is compared, so the finished bit must be the only one set.
            EXPECT_EQ(Common::GetMyClientData()->btRedDotGuide, 1u << Common::RedDotGuide::FINISHED);
        }
    }

    // The second half runs on one town, so each step starts from the dots that the step before it
    // left.
    Common::myClientData = MyClientData{};
    Build();
    auto* hud = UI<IUserInterface>(Tag::UILobbyHUD);
    // The reward of the row after one game waits until its bit comes back from the server.
    testsupport::SetUnlockRows({StUnlockModeData{1, 1, 0, 0, 1}});
    // The snapshot is changed and sent again for each step, since the guide state reaches the
    // client through the login answer.
    testsupport::LoginSnapshot login;
    login.guideStage = 1;
    login.guideGames = 1;
    testsupport::ReceiveLogin(login);
    Raise(GuideEvent::RefreshGuideRedDots);
    EXPECT_TRUE(dotted(hud, "PlayButton")) << "a reward waits";
    // With its bit set, the reward counts as received. The guide byte is empty as well, so there
    // is no other reason for a dot and it has to disappear.
    login.guideRewardBits = 1;
    testsupport::ReceiveLogin(login);
    Raise(GuideEvent::RefreshGuideRedDots);
    EXPECT_FALSE(dotted(hud, "PlayButton")) << "no reward and no play state";
    // Brings the dot back, so that the last step has something that could wrongly be removed.
    login.guideRewardBits = 0;
    testsupport::ReceiveLogin(login);
    Raise(GuideEvent::RefreshGuideRedDots);
    ASSERT_TRUE(dotted(hud, "PlayButton"));
    // Stage 0 means that no guide is running. The event must then leave the HUD alone, not clear
    // the dot.
    login.guideStage = 0;
    testsupport::ReceiveLogin(login);
    Raise(GuideEvent::RefreshGuideRedDots);
    EXPECT_TRUE(dotted(hud, "PlayButton")) << "no guide running: nothing changes";
    // The unlock rows are shared tables and would otherwise still be there for the next test.
    testsupport::ClearUnlockRows();
}

// League event 0 queues the league connection: tag 8, to the address and port given, with a
// keep-alive byte 79 after 30 s without sending.
TEST_F(TownUIEventRoutingTest, LeagueConnectionIsQueuedWithItsKeepAlive)
{
    Build();
    testsupport::LoopbackServer server;
    ASSERT_TRUE(server.IsListening());
    TCPSocketManager sockets;
    // The event takes the socket manager from shared data. This one is a local object, so the
    // pointer has to be cleared before the test returns.
    Cloud::NetData::SetTCPSocketManager(&sockets);
    Raise(LeagueMatchEvent::ConnectLeagueServer,
          {std::uint32_t{testsupport::LoopbackServer::kAddress}, std::int32_t{server.Port()}});
    // Connecting takes several turns on both sides, so the loop moves the client and the server by
    // turns and stops at the first client. The limit of 5000 keeps a failed connection from
    // hanging the test.
    for (int i = 0; i < 5000 && server.ClientCount() == 0; ++i)
    {
        sockets.update(1.0f / 30.0f);
        server.Accept();
    }
    ASSERT_EQ(server.ClientCount(), 1u) << "connected to the given address and port";
    ASSERT_NE(sockets.FindSocket(8), nullptr);
    // A few turns let the client finish connecting before the clock is moved, so that its idle
    // time starts from here.
    for (int i = 0; i < 5; ++i)
        sockets.update(1.0f / 30.0f);
    // The clock is moved by hand, so the test does not really wait. At 29.5 s without sending, the
    // limit of 30 s is not reached and the server must have received nothing.
    pf::Clock::Get().Advance(29.5);
    for (int i = 0; i < 5; ++i)
        sockets.update(1.0f / 30.0f);
    server.Pump();
    EXPECT_TRUE(server.Received().empty());
    // Brings the idle time to 29.5 + 1.0 = 30.5 s, just past the limit.
    pf::Clock::Get().Advance(1.0);
    // The bytes may need several turns to arrive; the loop ends after nine of them or after 200
    // turns.
    for (int i = 0; i < 200 && server.Received().size() < 9; ++i)
    {
        sockets.update(1.0f / 30.0f);
        server.Pump();
    }
    const auto frames = servercodec::DecodeStream(server.Received());
    ASSERT_TRUE(frames.has_value());
    // Exactly one frame: a keep-alive must not be repeated on each update once the limit has
    // passed.
    ASSERT_EQ(frames->size(), 1u);
    EXPECT_EQ((*frames)[0].body, servercodec::Bytes{79});
    // The manager is destroyed when this function ends, so the shared pointer is set back to null
    // first.
    Cloud::NetData::SetTCPSocketManager(nullptr);
}

} // namespace
