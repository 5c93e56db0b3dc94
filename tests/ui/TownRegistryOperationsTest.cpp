/*
 * Each test builds a town, calls the registry's operations on the mediator and checks two things:
 * which windows are displayed, and the exact order of calls the spy windows wrote into the shared
 * log read through Calls(). Spies have to be registered with Put before Build, since Build is what
 * brings the town and its windows up. Tests clear the log after their setup so that only the
 * operation under test is compared. Client data, join mark, package bits and guide state are
 * global, so each test sets what it depends on before the call that reads it.
 */
#include "TownFixture.h"
#include "TownSpies.h"

#include "UI/Clan/UIClanIntroEditBox.h"
#include "UI/Clan/UIPopupClanInvite.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownMenuHelpPopupUI.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UI/Shop/UIBuyCheck.h"
#include "UI/Shop/UIClassPackage.h"
#include "UI/Shop/UISelectHeroPackage.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIPopupNotify.h"
#include "UI/Town/UIPopupOptionSetting.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UI/Town/UITownInteraction.h"

#include "support/LoginResultWriter.h"

#include "pf/Visual2D.h"
#include "support/GuideState.h"

#include <functional>
#include <string>
#include <vector>

namespace
{

using Tag = UITag::Town;

// Windows whose setters only keep what they were handed: these write it into the call log.
class SpyBuyCheck : public UIBuyCheck
{
public:
    // The index parameter is 8 bits wide, so a larger value has already been cut when it is
    // logged. The override does not call the base class, so the real window keeps no selection.
    void SetSelectItem(eBuyCheckType kind, std::uint8_t index, int count,
                       const std::function<void(pf::SceneNode*)>& callback) override
    {
        Rec("BuyCheck.SetSelectItem(" + Str(int(kind)) + "," + Str(index) + "," + Str(count) + ")");
        // Running the callback at once, with a null node, lets a test see that it was handed on
        // without tapping a button. An empty callback is skipped, because calling an empty
        // std::function throws.
        if (callback)
            callback(nullptr);
    }
};

// Logs the mode in place of the real setter, so a test can check the number without the picker
// building anything for that hero.
class SpyHeroSelect : public UISelectHeroPackage
{
public:
    void SetPopUpMode(std::uint8_t mode) override { Rec("HeroSelect.SetPopUpMode(" + Str(mode) + ")"); }
};

// Adds the team call to the clan window spy. The team pointer is never read, so a test may pass
// null.
class SpyClanMainTeams : public SpyClanMain
{
public:
    void AddTeam(GuildMatchTeam*) override { Rec("ClanMain.AddTeam"); }
};

class TownRegistryOperationsTest : public TownFixture
{
public:
    // These registrations apply to every test and run before its Build. A test that needs another
    // spy under one of these tags calls Put again before its own Build, as the clan match test
    // does for the clan window.
    TownRegistryOperationsTest()
    {
        Put<SpyHUD>(Tag::UILobbyHUD);
        Put<SpyMenu>(Tag::UIPopupMenu);
        Put<SpyDailyBonus>(Tag::UIPopupDailyBonus);
        Put<SpyRegionSelect>(Tag::LeagueMatchRegionSelect);
        Put<SpyClanMain>(Tag::UIClanMain_Renewal);
        Put<SpyClanJoin>(Tag::UIClanJoin_Renewal);
        Put<SpyCashShop>(Tag::UICashShop);
        Put<SpyRewardNotify>(Tag::UIRewardNotify);
    }

    // The town's help popup of the class (the town may have made it already), added when missing.
    template <class T> T* Help()
    {
        // A missing child gives a null pointer, and dynamic_cast of null is null, so both "no such
        // child" and "child of another class" fall through to making one.
        if (auto* existing = dynamic_cast<T*>(town->getChildByTag(T::kRegistTag)))
            return existing;
        T* help = T::create();
        // The popup is added under the same tag that the lookup above uses, so a second call
        // returns this popup instead of adding another.
        town->addChild(help, 110, T::kRegistTag);
        return help;
    }

    // Adds the party banner the registry looks up by its tag. It is visible from the start and so
    // counts as a message at once; a test that wants no message hides it through the returned
    // pointer or its own.
    pf::NineSliceImage* AddBanner()
    {
        auto* banner = pf::NineSliceImage::create();
        town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
        return banner;
    }
};

// IsMessageOn does more than answer: asking while the banner stands still also starts its shake.
// The running action count on the banner is how the test sees this.
TEST_F(TownRegistryOperationsTest, AStillBannerShakesOnceAndCountsAsAMessage)
{
    Build();
    auto* banner = AddBanner();
    EXPECT_TRUE(mediator->IsMessageOn());
    EXPECT_EQ(banner->getRunningActionCount(), 1u);
    EXPECT_TRUE(mediator->IsMessageOn());
    EXPECT_EQ(banner->getRunningActionCount(), 1u) << "no second shake while one runs";
    // Ten steps of 0.16 s make 1.6 s; the extra 0.1 s lets the action finish and leave the runner,
    // so the count can be 0.
    rig.AdvanceTime(0.16f * 10 + 0.1f);
    EXPECT_EQ(banner->getRunningActionCount(), 0u);
    EXPECT_NEAR(banner->getPositionX(), 0.0f, 0.01f) << "the shake comes back to where it started";

    // A guarded show opens nothing and shakes again; the alert still opens.
    mediator->ShowCashShop(ChargeIndex{});
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UICashShop));
    // The count rises from 0 to 1 because the refused show asked for a message itself, which set
    // the resting banner shaking.
    EXPECT_EQ(banner->getRunningActionCount(), 1u);
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "note"));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
}

TEST_F(TownRegistryOperationsTest, AnInvitationIsAMessageOnceItsAcceptanceWasSent)
{
    Build();
    // The banner exists but is hidden, so it does not count, and the invitation alone decides the
    // answers below.
    AddBanner()->setVisible(false);
    auto* invite = UI<UIPopupClanInvite>(Tag::UIPopupClanInvite);
    invite->Show(false);
    EXPECT_FALSE(mediator->IsMessageOn());
    invite->SetAcceptPending(true);
    EXPECT_TRUE(mediator->IsMessageOn());
    // Hiding the window is enough to end the message, although the pending mark is not taken back
    // by the test.
    invite->Hide();
    EXPECT_FALSE(mediator->IsMessageOn());
}

// Sources are switched on one at a time, and the earlier one is hidden first, so that each true
// answer can be traced to a single window or node.
TEST_F(TownRegistryOperationsTest, PopupOpenedBySource)
{
    Build();
    mediator->ShowHUD();
    // ShowHUD offers the daily bonus, which would count as an open popup, so it is closed before
    // the first check.
    mediator->GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
    mediator->EnsureUI(Tag::UILeagueMatchWaiting);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    mediator->Show(Tag::UILeagueMatchWaiting, true);
    mediator->Show(Tag::UIBombModeWaiting, true);
    EXPECT_FALSE(mediator->IsPopupOpened()) << "the HUD and the matching panels are no popups";

    mediator->Show(Tag::UIPopupMenu, true);
    EXPECT_TRUE(mediator->IsPopupOpened());
    mediator->Hide(Tag::UIPopupMenu);

    // A plain node is enough: this source is recognised by its tag and its visibility, not by its
    // class.
    auto* gift = pf::SceneNode::create();
    town->addChild(gift, 0, UIMediatorTown::kDailyGiftPopupTag);
    EXPECT_TRUE(mediator->IsPopupOpened());
    gift->setVisible(false);
    EXPECT_FALSE(mediator->IsPopupOpened());

    auto* help = pf::Create<TownHUDHelpPopupUI>();
    town->addChild(help, 110, TownHUDHelpPopupUI::kRegistTag);
    // The help counts as soon as it is a visible child of the town; it was never opened through
    // openUISelf.
    EXPECT_TRUE(mediator->IsPopupOpened());
    help->setVisible(false);
    mediator->Show(Tag::UIMailBox, true);
    EXPECT_TRUE(mediator->IsPopupOpened());
}

TEST_F(TownRegistryOperationsTest, CloseOpenedPopupHidesEverythingButTheHUD)
{
    Build();
    mediator->Toggle(Tag::UILobbyHUD);
    Calls().clear();
    mediator->CloseOpenedPopup();
    EXPECT_TRUE(Calls().empty()) << "only the HUD open: nothing hidden, no ShowHUD";
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));

    // The HUD is hidden first, so finding it displayed at the end shows that closing the popups
    // brought it back.
    mediator->Hide(Tag::UILobbyHUD);
    mediator->Show(Tag::UIMailBox, true);
    mediator->Toggle(Tag::UICashShop);
    Calls().clear();
    mediator->CloseOpenedPopup();
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIMailBox));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UICashShop));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    // The HUD is shown twice while the windows close, but the daily bonus is offered only in the
    // first round, because the offer sets today's join mark, which the next test checks.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent",
                                                 "HUD.MailRedDotVisible(0)", "Menu.MailRedDotVisible(0)",
                                                 "HUD.Show", "HUD.RefreshExpBoosterEvent"}));
}

// The first ShowHUD offers the bonus, sets the join mark and leaves the guide at step 3. The
// second, after the bonus is closed, offers nothing and lets the guide go on to step 0.
TEST_F(TownRegistryOperationsTest, ShowHUDOffersTheDailyBonusOnceAndThenAdvancesTheGuide)
{
    Build();
    testsupport::ArmFirstClaimStep();
    mediator->ShowHUD();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent"}));
    EXPECT_EQ(Cloud::NetData::GetJoinToday(), 1);
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 3) << "the daily bonus is open";

    UI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
    Calls().clear();
    mediator->ShowHUD();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HUD.Show", "HUD.RefreshExpBoosterEvent"}));
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStep, 0) << "the guide moved on";
    // The rows armed at the top are shared state outside the town, so they are removed before the
    // second town is built.
    testsupport::ClearUnlockRows();

    // Already joined today by the server's word: never offered.
    Build();
    Cloud::NetData::SetJoinToday(1);
    mediator->ShowHUD();
    // The log is not cleared by hand in this half; the comparison relies on Build starting it
    // empty.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HUD.Show", "HUD.RefreshExpBoosterEvent"}));
}

// One row of the class package test. Heroes are numbered from 1, and hero n is looked up as bit n
// - 1 of a package mask.
struct PackageCase
{
    const char* name;
    unsigned char hero;
    // Chooses the mask that is read: the rows up to grade 22 use package 0, and grade 23 uses
    // package 1.
    unsigned char grade;
    std::uint64_t package0;
    std::uint64_t package1;
    bool shown;
    // Whether bGradeChanged is still set after the call. It is cleared for a valid hero even when
    // no notice appears, so a grade change is looked at once only.
    bool flagAfter;
};

// Hero 3 is bit 2, so its mask is 1 << 2 = 4. With that bit in package 0 the notice shows at grade
// 22 but not at grade 23, which reads the empty package 1. Heroes 0 and 29 get a mask with all
// bits set, so only the range check can stop them.
TEST_F(TownRegistryOperationsTest, ClassPackageNoticeByTheHerosPackageBit)
{
    const PackageCase cases[] = {
        {"package 0 owns hero 3", 3, 22, 1u << 2, 0, true, false},
        {"grade 23 reads package 1", 3, 23, 1u << 2, 0, false, false},
        {"package 1 owns hero 3", 3, 23, 0, 1u << 2, true, false},
        {"hero 28 uses the top bit", 28, 1, std::uint64_t{1} << 27, 0, true, false},
        {"hero 0 stops at once", 0, 1, ~std::uint64_t{0}, 0, false, true},
        {"hero 29 stops at once", 29, 1, ~std::uint64_t{0}, 0, false, true},
    };
    for (const auto& c : cases)
    {
        // A new town for each row keeps a notice shown by the previous row from being taken for
        // this one's.
        Build();
        Cloud::NetData::SetJoinToday(1);
        MyClientData* me = Common::GetMyClientData();
        me->btCurrentChar = c.hero;
        Common::ClassPackage::SetGetCPackage(0, c.package0);
        Common::ClassPackage::SetGetCPackage(1, c.package1);
        GameRecord probe;
        // Heroes 0 and 29 have no record, as the index would be -1 or 28 where the last valid one
        // is 27. Their rows use the local probe, which keeps the array access in range; the
        // registry never sees it.
        GameRecord& record = (c.hero >= 1 && c.hero <= 28) ? me->stRecord[c.hero - 1] : probe;
        record.btNormalGrade = c.grade;
        record.bGradeChanged = true;
        mediator->TryShowNotifyClassPackage();
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIRewardNotify), c.shown) << c.name;
        EXPECT_EQ(record.bGradeChanged, c.flagAfter) << c.name;
        if (!c.shown)
            continue;
        auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
        ASSERT_EQ(notice->GetCustomRewardData().size(), 1u);
        EXPECT_EQ(notice->GetCustomRewardData()[0].strCaption, "REWARD");
        EXPECT_EQ(notice->GetCustomRewardData()[0].strTexture, "ui9_a8.pvr.ccz");
        // Stops the test here if no close function was set, since calling an empty std::function
        // throws.
        ASSERT_TRUE(notice->GetCloseFunc());
        // Closing is imitated by calling the function directly; it must lead on to the class
        // package window.
        notice->GetCloseFunc()();
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClassPackage)) << c.name;
    }
}

// Everything but the guide stage is set up so that the notice would show. Stages 1 and 2 hold it
// back, stages 0 and 3 let it through.
TEST_F(TownRegistryOperationsTest, ClassPackageNoticeWaitsWhileTheLoginsGuideRuns)
{
    for (std::uint8_t stage : {0, 1, 2, 3})
    {
        SCOPED_TRACE(static_cast<int>(stage));
        testsupport::LoginSnapshot login;
        login.guideStage = stage;
        // Hero 3 matches the package bit 1 << 2 and the record at index 2 filled in below;
        // changing one means changing all three.
        login.selectedHero = 3;
        testsupport::ReceiveLogin(login);
        Build();
        Cloud::NetData::SetJoinToday(1);
        Common::ClassPackage::SetGetCPackage(0, 1u << 2);
        GameRecord& record = Common::GetMyClientData()->stRecord[2];
        record.btNormalGrade = 5;
        record.bGradeChanged = true;
        mediator->TryShowNotifyClassPackage();
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIRewardNotify), stage == 0 || stage == 3);
    }
}

// For type 1 the second argument decides: 21 gives a normal image with its amount of 500, 22 gives
// a title. For type 2 the fourth argument decides: 3 gives an equipment image with the list's size
// of 2, while 0 gives none although the list is just as long. The images are cleared before
// anything is set, so nothing remains from the notice before.
TEST_F(TownRegistryOperationsTest, RewardNoticeTitleOrNormalImage)
{
    Build();
    mediator->ShowRewardNotify(1, 21, 500, 0, {});
    mediator->ShowRewardNotify(1, 22, 500, 0, {});
    mediator->ShowRewardNotify(2, 0, 0, 3, {4, 5});
    mediator->ShowRewardNotify(2, 0, 0, 0, {4, 5});
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Reward.SetType(1)", "Reward.ClearImages", "Reward.SetRewardImageNormal(21,500)",
                           "Reward.Show", "Reward.SetType(1)", "Reward.ClearImages", "Reward.SetTitle(22)",
                           "Reward.Show", "Reward.SetType(2)", "Reward.ClearImages", "Reward.SetTitle(0)",
                           "Reward.SetRewardImageEquip(3,2)", "Reward.Show", "Reward.SetType(2)",
                           "Reward.ClearImages", "Reward.SetTitle(0)", "Reward.Show"}));
}

TEST_F(TownRegistryOperationsTest, LeagueRegionsLoadTheirWindowOnce)
{
    // The counter is static and outlives a single test, so it starts again from 0 before the town
    // is built.
    SpyRegionSelect::s_made = 0;
    Build();
    mediator->SetLeagueMatchRegion({{0x7F000001u, 2, 1}});
    // An empty list is still handed to the window, and the window made by the first call is used
    // again.
    mediator->SetLeagueMatchRegion({});
    EXPECT_EQ(SpyRegionSelect::s_made, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Region.SetRegions(1)", "Region.SetRegions(0)"}));
}

// Clan number 0 is ignored. Without a clan of one's own the join window opens with the asked clan;
// with one, the main window opens, on the player's own data when the numbers match (5 and 5) and
// on the other clan's when they differ (9 and 5).
TEST_F(TownRegistryOperationsTest, ClanInfoByTheClanAsked)
{
    Build();
    mediator->ShowClanInfo(0, "");
    EXPECT_TRUE(Calls().empty());
    mediator->ShowClanInfo(9, "");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanJoin.Show", "ClanJoin.ShowInteractionClanInfo(9)"}));
    Common::GetMyClientData()->stGuild.uGuildNo = 5;
    Calls().clear();
    mediator->ShowClanInfo(5, "");
    // The window opens on its information tab and refreshes its money.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.Show", "ClanMain.UpdateMainClanInfoData",
                                                 "ClanMain.UpdateMoney"}));
    Calls().clear();
    mediator->ShowClanInfo(9, "");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.Show", "ClanMain.UpdateMoney",
                                                 "ClanMain.ShowInteractionClanInfo(9)"}));
}

TEST_F(TownRegistryOperationsTest, CashShopShowsThenSelectsItsTab)
{
    Build();
    mediator->ShowCashShop(static_cast<ChargeIndex>(3));
    // Showing starts on tab 0 with the wallet redrawn; then the asked tab.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Cash.Show", "Cash.ShowSelectedTabList(0)",
                                                 "Cash.RefreshMoney", "Cash.ShowSelectedTabList(3)"}));
    // The index the registry reports is the asked tab, not the tab 0 the window passes through
    // while showing.
    EXPECT_EQ(static_cast<int>(mediator->GetCashShopIndex()), 3);
}

// The point's y counts down from the top while the node's counts up, so the registry must flip it.
// The menu is 100 by 50 around (200, 100) and covers x 150 to 250 and y 75 to 125. The point (150,
// height - 75) flips to its corner and is still inside; x 149 is just outside. An unflipped y of
// 100 becomes height - 100, which is the menu's centre only in a view 200 high.
TEST_F(TownRegistryOperationsTest, OutsideTheInteractionMenuInFlippedY)
{
    Build();
    auto* menu = UI<UITownInteraction>(Tag::UITownInteraction);
    menu->setContentSize(pf::Extent2(100, 50));
    menu->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    menu->setPosition(200, 100);
    const float height = pf::Stage::Get().getVisibleSize().height;
    const struct
    {
        float x, y;
        bool outside;
    } cases[] = {{200, height - 100, false},
                 {150, height - 75, false},
                 {149, height - 100, true},
                 {200, 100, height == 200.0f ? false : true}};
    for (const auto& c : cases)
        EXPECT_EQ(mediator->IsOutOfInteractionUI(pf::Float2(c.x, c.y)), c.outside) << c.x << "," << c.y;
}

// The guarded show operations open nothing while a message stands (the still party banner); the
// others open regardless. Without the banner every one of them opens its window.
TEST_F(TownRegistryOperationsTest, OnlyTheGuardedShowsWaitForAMessage)
{
    Put<SpyBuyCheck>(Tag::UIBuyCheck);
    Put<SpyHeroSelect>(Tag::UISelectHeroPackage);
    Build();
    using Op = std::function<void(UIMediatorTown&)>;
    const struct
    {
        const char* name;
        Tag tag;
        // Whether the operation asks for a message before it opens its window. A new show
        // operation needs a row here with the behaviour it is meant to have.
        bool guarded;
        Op show;
    } rows[] = {
        {"ShowClan", Tag::UIClanJoin_Renewal, true, [](UIMediatorTown& m) { m.ShowClan(); }},
        {"ShowPhoneSearchPopup", Tag::UIPopupPhoneSearch, true,
         [](UIMediatorTown& m) { m.ShowPhoneSearchPopup(UIPopupPhoneSearch::Mode{}, nullptr); }},
        {"ShowFriendPopup", Tag::UIPopupLobbyFriend, true,
         [](UIMediatorTown& m) { m.ShowFriendPopup(PlayWithGameType{}); }},
        {"ShowCashShop", Tag::UICashShop, true, [](UIMediatorTown& m) { m.ShowCashShop(ChargeIndex{}); }},
        {"ShowBuyCheckPopup", Tag::UIBuyCheck, true,
         [](UIMediatorTown& m) { m.ShowBuyCheckPopup(eBuyCheckType{}, 1, 1, nullptr); }},
        {"ShowHeroSelectPopup", Tag::UISelectHeroPackage, true,
         [](UIMediatorTown& m) { m.ShowHeroSelectPopup(1); }},
        {"ShowClanIntroducePopup", Tag::UIClanIntroEditBox, true,
         [](UIMediatorTown& m) { m.ShowClanIntroducePopup(nullptr); }},
        {"ShowClanEditMark", Tag::UIPopupClanDefaultMarkEdit, false,
         [](UIMediatorTown& m) { m.ShowClanEditMark(nullptr, nullptr, 0); }},
        {"ShowInputNamePopup", Tag::UIPopupInputName, false,
         [](UIMediatorTown& m)
         { m.ShowInputNamePopup(UIPopupInputName::InputNameType{}, "", 0, nullptr, nullptr, 0); }},
        {"ShowErrorCheckPopup", Tag::UIClassPackageErrorPopup, false,
         [](UIMediatorTown& m) { m.ShowErrorCheckPopup(1, {}); }},
        {"ShowNotify", Tag::UIPopupNotify, false,
         [](UIMediatorTown& m) { m.ShowNotify(UIPopupNotify::IconMode{}); }},
        {"ShowHistoryPopup", Tag::UIPopupHistory, false, [](UIMediatorTown& m) { m.ShowHistoryPopup(1); }},
        {"ShowTownToyBuyPopup", Tag::UIPopupToyBuy, false,
         [](UIMediatorTown& m) { m.ShowTownToyBuyPopup(TAG_TOY{}); }},
        {"ShowAlertPopup", Tag::UIAlert, false,
         [](UIMediatorTown& m) { m.ShowAlertPopup(stAlert(nullptr, nullptr, "x")); }},
        {"ShowTownUserInfo", Tag::UIPopupTownUserInfo, false,
         [](UIMediatorTown& m) { m.ShowTownUserInfo(1); }},
        {"ShowCharacterChangePopup", Tag::UICharacterChange, false,
         [](UIMediatorTown& m) { m.ShowCharacterChangePopup(nullptr, false); }},
        {"ShowRewardNotify", Tag::UIRewardNotify, false,
         [](UIMediatorTown& m) { m.ShowRewardNotify(1, 0, 0, 0, {}); }},
    };
    auto* banner = AddBanner();
    // The same banner serves both rounds: visible in the first, hidden in the second, where the
    // guarded rows must open too. That shows the banner was what held them back.
    for (const bool message : {true, false})
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(row.name) + (message ? " with a message" : ""));
            banner->setVisible(message);
            // Hidden beforehand, so a displayed window can only come from this row's call.
            mediator->Hide(row.tag);
            row.show(*mediator);
            // Of the four combinations only a guarded show during a message leaves its window
            // closed.
            EXPECT_EQ(mediator->IsDisplayed(row.tag), !(message && row.guarded));
            mediator->Hide(row.tag);
        }
}

// What the show operations hand their windows: the search mode and callback, the hero picker's mode,
// the introduction callback fed the entered text, and the buy check's index cut to 8 bits.
TEST_F(TownRegistryOperationsTest, ShowOperationsHandOnTheirData)
{
    Put<SpyBuyCheck>(Tag::UIBuyCheck);
    Put<SpyHeroSelect>(Tag::UISelectHeroPackage);
    Build();

    std::uint32_t found = 0;
    mediator->ShowPhoneSearchPopup(static_cast<UIPopupPhoneSearch::Mode>(2),
                                   [&found](pf::SceneNode*, std::uint32_t number) { found = number; });
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    EXPECT_EQ(static_cast<int>(search->GetMode()), 2);
    ASSERT_TRUE(search->GetSearchCallback());
    // The kept callback is called by hand with a number, and the captured variable shows that it
    // is the one passed in.
    search->GetSearchCallback()(nullptr, 4321);
    EXPECT_EQ(found, 4321u);

    std::string introduced;
    mediator->ShowClanIntroducePopup(
        [&introduced](const std::string& text)
        {
            introduced = text;
            return false;
        });
    auto* intro = UI<UIClanIntroEditBox>(Tag::UIClanIntroEditBox);
    ASSERT_TRUE(intro->GetOKCallback());
    intro->GetOKCallback()("We play at night");
    EXPECT_EQ(introduced, "We play at night");
    // Showing the window again with no callback replaces the one from the first showing, so old
    // text handlers do not linger.
    mediator->ShowClanIntroducePopup(nullptr);
    EXPECT_FALSE(intro->GetOKCallback()) << "an empty callback stays empty";

    bool confirmed = false;
    Calls().clear();
    mediator->ShowHeroSelectPopup(6);
    // 0x1FF is 511; its low 8 bits are 255, which is what the spy logs. The kind 3 and the count 4
    // arrive unchanged.
    mediator->ShowBuyCheckPopup(static_cast<eBuyCheckType>(3), 0x1FF, 4,
                                [&confirmed](pf::SceneNode*) { confirmed = true; });
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"HeroSelect.SetPopUpMode(6)", "BuyCheck.SetSelectItem(3,255,4)"}));
    EXPECT_TRUE(confirmed) << "the OK callback is handed on";
}

TEST_F(TownRegistryOperationsTest, ClanMatchTeamsReachTheClanWindowOnlyWhileItIsShown)
{
    // Takes the place of the clan window spy registered in the constructor, because this test also
    // needs the team calls logged.
    Put<SpyClanMainTeams>(Tag::UIClanMain_Renewal);
    Build();
    // A hidden window gets nothing, not even the team. A shown one always gets the team in these
    // rows, and the match state only when the state is 2 and apply is set; the row with state 0
    // and the row without apply each lack one of the two.
    const struct
    {
        bool shown;
        std::uint8_t state;
        bool apply;
        std::vector<std::string> calls;
    } rows[] = {
        {false, 2, true, {}},
        {true, 2, true, {"ClanMain.AddTeam", "ClanMain.TeamMatchState(2,1)"}},
        {true, 0, true, {"ClanMain.AddTeam"}},
        {true, 2, false, {"ClanMain.AddTeam"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.shown) + " " + std::to_string(row.state) + " " +
                     std::to_string(row.apply));
        if (row.shown)
            mediator->Show(Tag::UIClanMain_Renewal, false);
        else
            mediator->Hide(Tag::UIClanMain_Renewal);
        Calls().clear();
        mediator->SetClanMatchAddTeamState(nullptr, row.state, row.apply);
        std::vector<std::string> calls;
        // Entries for showing the window are left out, so the rows compare just the team calls and
        // their order.
        for (const auto& c : Calls())
            if (c != "ClanMain.Show")
                calls.push_back(c);
        EXPECT_EQ(calls, row.calls);
    }
}

// Each source of an open popup alone: the menu's options window (the menu itself hidden), the random
// event popup (node tag 33), the menu help (node tag 50).
TEST_F(TownRegistryOperationsTest, EverySourceOfAnOpenPopupAlone)
{
    Build();
    mediator->ShowHUD();
    mediator->GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
    // The bonus offered by ShowHUD is closed and hidden, and the assertion below makes sure that
    // nothing counts as open before the first source is tried.
    mediator->Hide(Tag::UIPopupDailyBonus);
    ASSERT_FALSE(mediator->IsPopupOpened());

    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    // Makes the options window as a child of the town, where it is found by its tag; the menu
    // itself stays hidden.
    menu->InitOptionUI();
    auto* options =
        dynamic_cast<UIPopupOptionSetting*>(town->getChildByTag(UIMediatorTown::kOptionSettingTag));
    ASSERT_NE(options, nullptr);
    options->Show(true);
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_TRUE(mediator->IsPopupOpened()) << "the menu's options window";
    options->Hide();
    ASSERT_FALSE(mediator->IsPopupOpened());

    auto* event = pf::SceneNode::create();
    town->addChild(event, 0, UIMediatorTown::kRandEventPopupTag);
    EXPECT_TRUE(mediator->IsPopupOpened()) << "the random event popup";
    // The node stays in the town and is only hidden: being present under the tag is not enough to
    // count as open.
    event->setVisible(false);
    ASSERT_FALSE(mediator->IsPopupOpened());

    auto* help = Help<TownMenuHelpPopupUI>();
    // The help may be one the town made earlier and keeps hidden, so it is made visible
    // explicitly.
    help->setVisible(true);
    EXPECT_TRUE(mediator->IsPopupOpened()) << "the menu help";
    help->setVisible(false);
    EXPECT_FALSE(mediator->IsPopupOpened());
}

// Closing everything also closes the two help popups opened by their framework and hides the
// options window.
TEST_F(TownRegistryOperationsTest, CloseOpenedPopupClosesTheHelpsAndTheOptions)
{
    Build();
    mediator->ShowHUD();
    auto* hudHelp = Help<TownHUDHelpPopupUI>();
    auto* menuHelp = Help<TownMenuHelpPopupUI>();
    hudHelp->setVisible(true);
    menuHelp->setVisible(true);
    // Visibility alone does not set the opened flag; openUISelf does, and that flag is what the
    // close has to reset.
    hudHelp->openUISelf(town, 0, 110);
    menuHelp->openUISelf(town, 0, 110);
    ASSERT_TRUE(hudHelp->isOpenedFlag());
    ASSERT_TRUE(menuHelp->isOpenedFlag());
    UI<UIPopupMenu>(Tag::UIPopupMenu)->InitOptionUI();
    auto* options =
        dynamic_cast<UIPopupOptionSetting*>(town->getChildByTag(UIMediatorTown::kOptionSettingTag));
    ASSERT_NE(options, nullptr);
    options->Show(true);

    mediator->CloseOpenedPopup();
    EXPECT_FALSE(hudHelp->isOpenedFlag());
    EXPECT_FALSE(menuHelp->isOpenedFlag());
    EXPECT_FALSE(options->IsDisplayed());
    // Asks for all sources together, after the single checks. ShowHUD's daily bonus was not closed
    // by hand in this test, so it must be gone as well.
    EXPECT_FALSE(mediator->IsPopupOpened());
}

} // namespace
