#include "TownFixture.h"
#include "TownSpies.h"

#include "UI/Town/TownHUDHelpPopupUI.h"
#include "UI/Town/UIAlert.h"
#include "UI/Town/UIClassPackage.h"
#include "UI/Town/UIPopupClanInvite.h"
#include "UI/Town/UITownInteraction.h"

#include "pf/Visual2D.h"

namespace
{

using Tag = UITag::Town;

class TownRegistryOperationsTest : public TownFixture
{
public:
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

    pf::NineSliceImage* AddBanner()
    {
        auto* banner = pf::NineSliceImage::create();
        town->addChild(banner, 20000, UIMediatorTown::kPartyBannerTag);
        return banner;
    }
};

TEST_F(TownRegistryOperationsTest, AStillBannerShakesOnceAndCountsAsAMessage)
{
    Build();
    auto* banner = AddBanner();
    EXPECT_TRUE(mediator->IsMessageOn());
    EXPECT_EQ(banner->getRunningActionCount(), 1u);
    EXPECT_TRUE(mediator->IsMessageOn());
    EXPECT_EQ(banner->getRunningActionCount(), 1u) << "no second shake while one runs";
    rig.AdvanceTime(0.16f * 10 + 0.1f);
    EXPECT_EQ(banner->getRunningActionCount(), 0u);
    EXPECT_NEAR(banner->getPositionX(), 0.0f, 0.01f) << "the shake comes back to where it started";

    // A guarded show opens nothing and shakes again; the alert still opens.
    mediator->ShowCashShop(ChargeIndex{});
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UICashShop));
    EXPECT_EQ(banner->getRunningActionCount(), 1u);
    mediator->ShowAlertPopup(stAlert(nullptr, nullptr, "note"));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIAlert));
}

TEST_F(TownRegistryOperationsTest, AnInvitationIsAMessageOnceItsAcceptanceWasSent)
{
    Build();
    AddBanner()->setVisible(false);
    auto* invite = UI<UIPopupClanInvite>(Tag::UIPopupClanInvite);
    invite->Show(false);
    EXPECT_FALSE(mediator->IsMessageOn());
    invite->SetAcceptPending(true);
    EXPECT_TRUE(mediator->IsMessageOn());
    invite->Hide();
    EXPECT_FALSE(mediator->IsMessageOn());
}

TEST_F(TownRegistryOperationsTest, PopupOpenedBySource)
{
    Build();
    mediator->ShowHUD();
    mediator->GetValidUI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
    mediator->EnsureUI(Tag::UILeagueMatchWaiting);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    mediator->Show(Tag::UILeagueMatchWaiting, true);
    mediator->Show(Tag::UIBombModeWaiting, true);
    EXPECT_FALSE(mediator->IsPopupOpened()) << "the HUD and the matching panels are no popups";

    mediator->Show(Tag::UIPopupMenu, true);
    EXPECT_TRUE(mediator->IsPopupOpened());
    mediator->Hide(Tag::UIPopupMenu);

    auto* gift = pf::SceneNode::create();
    town->addChild(gift, 0, UIMediatorTown::kDailyGiftPopupTag);
    EXPECT_TRUE(mediator->IsPopupOpened());
    gift->setVisible(false);
    EXPECT_FALSE(mediator->IsPopupOpened());

    auto* help = pf::Create<TownHUDHelpPopupUI>();
    town->addChild(help, 110, TownHUDHelpPopupUI::kRegistTag);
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

    mediator->Hide(Tag::UILobbyHUD);
    mediator->Show(Tag::UIMailBox, true);
    mediator->Toggle(Tag::UICashShop);
    Calls().clear();
    mediator->CloseOpenedPopup();
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIMailBox));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UICashShop));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent"}));
}

TEST_F(TownRegistryOperationsTest, ShowHUDOffersTheDailyBonusOnceAndThenAdvancesTheGuide)
{
    Build();
    mediator->ShowHUD();
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"DailyBonus.Show", "HUD.Show", "HUD.RefreshExpBoosterEvent"}));
    EXPECT_EQ(Cloud::NetData::GetJoinToday(), 1);
    EXPECT_EQ(GuideSystem::GetProceedStepCount(), 0) << "the daily bonus is open";

    UI<UIPopupDailyBonus>(Tag::UIPopupDailyBonus)->Close();
    Calls().clear();
    mediator->ShowHUD();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HUD.Show", "HUD.RefreshExpBoosterEvent"}));
    EXPECT_EQ(GuideSystem::GetProceedStepCount(), 1);

    // Already joined today by the server's word: never offered.
    Build();
    Cloud::NetData::SetJoinToday(1);
    mediator->ShowHUD();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HUD.Show", "HUD.RefreshExpBoosterEvent"}));
}

struct PackageCase
{
    const char* name;
    unsigned char hero;
    unsigned char grade;
    std::uint64_t package0;
    std::uint64_t package1;
    bool shown;
    bool flagAfter;
};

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
        Build();
        Cloud::NetData::SetJoinToday(1);
        MyClientData* me = Common::GetMyClientData();
        me->btCurrentChar = c.hero;
        Common::ClassPackage::SetGetCPackage(0, c.package0);
        Common::ClassPackage::SetGetCPackage(1, c.package1);
        GameRecord probe;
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
        ASSERT_TRUE(notice->GetCloseFunc());
        notice->GetCloseFunc()();
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UIClassPackage)) << c.name;
    }
}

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
    SpyRegionSelect::s_made = 0;
    Build();
    mediator->SetLeagueMatchRegion({{"Asia", 1, 2}});
    mediator->SetLeagueMatchRegion({});
    EXPECT_EQ(SpyRegionSelect::s_made, 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Region.SetRegions(1)", "Region.SetRegions(0)"}));
}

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
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.Show"}));
    Calls().clear();
    mediator->ShowClanInfo(9, "");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClanMain.Show", "ClanMain.ShowInteractionClanInfo(9)"}));
}

TEST_F(TownRegistryOperationsTest, CashShopShowsThenSelectsItsTab)
{
    Build();
    mediator->ShowCashShop(static_cast<ChargeIndex>(3));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Cash.Show", "Cash.ShowSelectedTabList(3)"}));
    EXPECT_EQ(static_cast<int>(mediator->GetCashShopIndex()), 3);
}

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

} // namespace
