// The HUD's banner carousel in a running town: built by the HUD from the shop table's hero packages
// and the layout's banners, stepping on the rig's clock, and tapped as a player taps it.
#include "Cloud/NetData.h"
#include "TownFixture.h"
#include "TownSpies.h"

#include "Reference/ReferenceManager.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Town/UITownBanner.h"

#include "pf/Draw.h"
#include "pf/Extras.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

constexpr float kDt = 0.05f;
constexpr float kBannerWidth = 180.0f;

class TownBannerTest : public TownFixture
{
protected:
    void SetUp() override
    {
        // Already in town today: no daily bonus window over the banner.
        Cloud::NetData::SetJoinToday(1);
        Put<SpyPass>(Tag::UISarTorPass);
        Put<SpyCashShop>(Tag::UICashShop);
        Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
        Put<SpyLeagueWaiting>(Tag::UILeagueMatchWaiting);
    }
    void TearDown() override { ReferenceManager::ShopTable.Release(); }

    // The shop table's hero packages, ids 1 to n.
    static void Packages(int n)
    {
        const auto size = static_cast<std::uint64_t>(sizeof(StShopHeroPackageData));
        const auto count = static_cast<std::uint64_t>(n);
        ReferenceManager::ShopTable.Release();
        ReferenceManager::ShopTable.AllocShopHeroPackageData(StBinaryFileHeader{size, count, size * count});
        for (int i = 0; i < n; ++i)
        {
            StShopHeroPackageData row{};
            row.m_nID = i + 1;
            ReferenceManager::ShopTable.InsertShopHeroPackageData(i, row);
        }
    }
    // A layout of its own in place of the sample one, with banners Banner0 to Banner<n - 1>.
    void LayoutWithBanners(int n)
    {
        std::string sprites;
        std::string names;
        for (int i = 0; i < n; ++i)
        {
            const std::string name = "\"Banner" + std::to_string(i) + "\"";
            sprites += std::string(i ? "," : "") + "{\"Name\": " + name +
                       ", \"ImageFilePath\": \"town_banner_a8.pvr.ccz\", \"ImageRect\": [0, 0, 180, 90]," +
                       " \"AnchorComboBoxIndex\": 2}";
            names += ", " + name;
        }
        const std::string text = R"({"Node": [{"Name": "group", "Position": [770, 285]}],
            "Layout": [{"Name": "ClippingArea", "Size": [180, 90], "AnchorComboBoxIndex": 0}],
            "ListView": [{"Name": "listView", "Size": [180, 90], "AnchorComboBoxIndex": 0,
                          "DirectionIndex": 2, "GravityIndex": 5, "TouchEnabled": true}],
            "Sprite": [)" + sprites +
                                 R"(],
            "Hierarchy": [{"Parent": "this", "Children": ["group"]},
                          {"Parent": "group", "Children": ["ClippingArea", "listView")" +
                                 names + "]}]}";
        ASSERT_TRUE(rig.WriteFixture("ui_json/TownBanner.json", text));
    }
    // The town with its HUD on screen and the HUD's carousel.
    void Open(int packages)
    {
        Packages(packages);
        Build();
        hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
        hud->Show(false);
        banner = hud->GetBanner();
        ASSERT_NE(banner, nullptr);
        list = banner->GetListView();
        ASSERT_NE(list, nullptr);
        start = rig.SimulatedSeconds();
        soundMark = rig.Audio().Log().size();
        Calls().clear();
    }
    // Frames until t seconds after the town was opened.
    void To(double t)
    {
        while (rig.SimulatedSeconds() - start < t - 1e-4)
            rig.Advance(kDt);
    }
    int ButtonSounds()
    {
        int n = 0;
        const auto& log = rig.Audio().Log();
        for (std::size_t i = soundMark; i < log.size(); ++i)
            if (const auto& e = log[i];
                e.op == pf::AudioRecorder::Op::PlayEffect && std::string(e.file) == "button.ogg")
                ++n;
        return n;
    }
    // The banner whose middle sits at the middle of the view.
    int Centred() const
    {
        const float x = -list->getInnerContainerPosition().x;
        return static_cast<int>(std::lround(x / kBannerWidth));
    }
    void TapBanner(int index) { rig.SelectRow(list, index); }
    // The banners the last frame drew, by name: the clipping node keeps only what its area shows.
    std::vector<std::string> DrawnBanners()
    {
        std::vector<std::string> names;
        for (const pf::DrawItem& item : rig.Draw().LastFrame().items)
            if (item.name.rfind("Banner", 0) == 0)
                names.push_back(item.name);
        return names;
    }

    UILobbyHUD* hud = nullptr;
    UITownBanner* banner = nullptr;
    pf::ListView* list = nullptr;
    double start = 0.0;
    std::size_t soundMark = 0;
};

TEST_F(TownBannerTest, BuildsOneBannerPerHeroPackageAndThePassInAClippingNode)
{
    Open(4);
    EXPECT_TRUE(banner->IsDisplayed());
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
    EXPECT_EQ(banner->GetBannerCount(), 5);
    ASSERT_EQ(list->getItemCount(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(list->getItem(i)->getName(), "Banner" + std::to_string(i));
        EXPECT_EQ(list->getItem(i)->getTag(), i);
    }
    EXPECT_EQ(banner->getPosition(), (pf::Float2{770, 285})) << "where the layout's group stood";
    EXPECT_EQ(banner->Get<pf::SceneNode>("group")->getPosition(), (pf::Float2{0, 0}));
    pf::MaskNode* mask = banner->GetMaskNode();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), banner);
    EXPECT_EQ(mask->getStencil(), banner->Get<pf::SceneNode>("ClippingArea"));
    EXPECT_EQ(mask->getContentSize(), (pf::Extent2{180, 90}));
    EXPECT_EQ(list->getParent(), mask);
    EXPECT_FALSE(list->isInertiaScrollEnabled());
    EXPECT_EQ(list->getScrollBarOpacity(), 0);
    EXPECT_FLOAT_EQ(list->getScrollDuration(), 0.1f);
}

// Five banners show 0, 1, 2, 3, 4, 0, 1: a step every 4 s, each scroll over 0.5 s.
TEST_F(TownBannerTest, FiveBannersStepEveryFourSecondsAndWrap)
{
    Open(4);
    for (int step = 1; step <= 6; ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        const int before = (step - 1) % 5;
        const int after = step % 5;
        To(4.0 * step - 0.1);
        EXPECT_EQ(banner->GetCurrentIndex(), before);
        EXPECT_EQ(Centred(), before);
        To(4.0 * step + 0.1);
        EXPECT_EQ(banner->GetCurrentIndex(), after);
        EXPECT_TRUE(list->isAutoScrolling());
        To(4.0 * step + 0.5 + kDt);
        EXPECT_FALSE(list->isAutoScrolling());
        EXPECT_EQ(Centred(), after);
        EXPECT_EQ(DrawnBanners(), std::vector<std::string>{"Banner" + std::to_string(after)});
        ASSERT_NE(banner->GetCurrentBanner(), nullptr);
        EXPECT_NE(banner->GetCurrentBanner()->getActionByTag(UITownBanner::kTimerActionTag), nullptr);
    }
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(TownBannerTest, OneBannerWithoutHeroPackagesNeverMoves)
{
    Open(0);
    EXPECT_EQ(banner->GetBannerCount(), 1);
    ASSERT_EQ(list->getItemCount(), 1u);
    To(20.0);
    EXPECT_EQ(banner->GetCurrentIndex(), 0);
    EXPECT_EQ(list->getItem(0)->getActionByTag(UITownBanner::kTimerActionTag), nullptr);
    EXPECT_FALSE(list->isAutoScrolling());
}

// Five packages want a sixth banner of a five-banner layout: the list ends at the first one missing
// and the carousel turns over the five it has.
TEST_F(TownBannerTest, MorePackagesThanBannersEndTheListAtTheFirstMissing)
{
    Open(5);
    EXPECT_EQ(banner->GetBannerCount(), 5);
    ASSERT_EQ(list->getItemCount(), 5u);
    for (const pf::SceneNode* item : list->getItems())
        EXPECT_NE(item, nullptr);
    const std::vector<std::string> asserts = Asserts();
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("Banner5"), std::string::npos) << asserts[0];
    To(4.0 * 5 + 0.5 + kDt);
    EXPECT_EQ(banner->GetCurrentIndex(), 0) << "from banner 4 back to 0";
    EXPECT_EQ(Centred(), 0);
    To(4.0 * 6 + 0.1);
    EXPECT_EQ(banner->GetCurrentIndex(), 1);
}

// Banner 4 opens the season pass, 0 to 3 the cash shop on its hero-package tab, 5 nothing but the
// sound; every link hides the HUD.
TEST_F(TownBannerTest, TapsOpenTheBannersLinks)
{
    LayoutWithBanners(6);
    Open(5);
    ASSERT_EQ(banner->GetBannerCount(), 6);
    const struct
    {
        int banner;
        std::vector<std::string> calls;
        bool hudHidden;
    } cases[] = {
        {4, {"Pass.Refresh"}, true},
        {0,
         {"Cash.Show", "Cash.ShowSelectedTabList(0)", "Cash.RefreshMoney", "Cash.ShowSelectedTabList(0)"},
         true},
        {1,
         {"Cash.Show", "Cash.ShowSelectedTabList(0)", "Cash.RefreshMoney", "Cash.ShowSelectedTabList(0)"},
         true},
        {2,
         {"Cash.Show", "Cash.ShowSelectedTabList(0)", "Cash.RefreshMoney", "Cash.ShowSelectedTabList(0)"},
         true},
        {3,
         {"Cash.Show", "Cash.ShowSelectedTabList(0)", "Cash.RefreshMoney", "Cash.ShowSelectedTabList(0)"},
         true},
        {5, {}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("banner " + std::to_string(c.banner));
        mediator->Hide(Tag::UISarTorPass);
        mediator->Hide(Tag::UICashShop);
        hud->Show(false);
        soundMark = rig.Audio().Log().size();
        Calls().clear();
        TapBanner(c.banner);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(ButtonSounds(), 1);
        EXPECT_EQ(mediator->IsDisplayed(Tag::UILobbyHUD), !c.hudHidden);
        EXPECT_FALSE(banner->IsPaused());
        EXPECT_EQ(banner->GetCurrentIndex(), c.banner);
    }
}

// While a waiting window is up a tap shakes its icon instead; a message in the way stops the tap
// before anything opens. The rotation goes on in every case.
TEST_F(TownBannerTest, WaitingWindowsShakeAndMessagesBlockTheLink)
{
    Open(4);
    const struct
    {
        const char* what;
        Tag waiting;
        bool message;
        std::vector<std::string> calls;
    } cases[] = {
        {"bomb waiting", Tag::UIBombModeWaiting, false, {"Bomb.ShakeWaitingIcon"}},
        {"league waiting", Tag::UILeagueMatchWaiting, false, {"League.ShakeWaitingIcon"}},
        {"party panel up", Tag::UILobbyHUD, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        mediator->EnsureUI(c.waiting);
        UI<IUserInterface>(c.waiting)->Show(false);
        pf::SceneNode* panel = nullptr;
        if (c.message)
        {
            panel = pf::NineSliceImage::create();
            town->addChild(panel, 20000, UIMediatorTown::kPartyBannerTag);
        }
        soundMark = rig.Audio().Log().size();
        Calls().clear();
        TapBanner(1);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(ButtonSounds(), 0);
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
        EXPECT_FALSE(banner->IsPaused());
        EXPECT_EQ(banner->GetCurrentIndex(), 1);
        EXPECT_NE(banner->GetCurrentBanner()->getActionByTag(UITownBanner::kTimerActionTag), nullptr);
        if (c.waiting != Tag::UILobbyHUD)
            UI<IUserInterface>(c.waiting)->Hide();
        if (panel)
            panel->removeFromParent();
    }
}

// A tap starts the 4 s over from the tapped banner.
TEST_F(TownBannerTest, ATapRestartsTheCountFromTheTappedBanner)
{
    Open(4);
    To(3.0);
    TapBanner(0);
    ASSERT_FALSE(banner->IsPaused());
    To(6.9);
    EXPECT_EQ(banner->GetCurrentIndex(), 0) << "not at 4 s";
    To(7.1);
    EXPECT_EQ(banner->GetCurrentIndex(), 1);
}

// A touch that ends as a drag is no selection: the rotation stays paused, however long, until a
// later selection ends.
TEST_F(TownBannerTest, ADragThatIsNoSelectionLeavesTheRotationPaused)
{
    Open(4);
    mediator->EnsureUI(Tag::UIBombModeWaiting);
    UI<IUserInterface>(Tag::UIBombModeWaiting)->Show(false); // taps only shake, nothing opens
    To(1.0);
    const pf::SceneNode* first = list->getItem(0);
    const pf::Float2 centre = first->convertToWorldSpace(pf::Float2{90, 45});
    rig.Drag(7, centre, centre + pf::Float2{-60, 0});
    EXPECT_TRUE(banner->IsPaused());
    EXPECT_EQ(banner->GetCurrentBanner()->getActionByTag(UITownBanner::kTimerActionTag), nullptr);
    To(20.0);
    EXPECT_TRUE(banner->IsPaused());
    EXPECT_EQ(banner->GetCurrentIndex(), 0);
    TapBanner(2);
    EXPECT_FALSE(banner->IsPaused());
    EXPECT_EQ(banner->GetCurrentIndex(), 2);
    To(24.1);
    EXPECT_EQ(banner->GetCurrentIndex(), 3);
}

// A drag during a step's scroll pauses the rotation; the scroll's end resumes it from the banner the
// touch began on.
TEST_F(TownBannerTest, TheEndOfAnAutomaticScrollResumesFromTheSelectedBanner)
{
    Open(4);
    To(4.1);
    ASSERT_EQ(banner->GetCurrentIndex(), 1);
    ASSERT_TRUE(list->isAutoScrolling());
    const pf::Float2 middle = list->convertToWorldSpace(pf::Float2{90, 45});
    rig.Drag(7, middle, middle + pf::Float2{40, 0});
    ASSERT_TRUE(banner->IsPaused());
    const int touched = list->getCurSelectedIndex();
    ASSERT_GE(touched, 0);
    To(4.5 + kDt);
    ASSERT_FALSE(list->isAutoScrolling());
    EXPECT_FALSE(banner->IsPaused());
    EXPECT_EQ(banner->GetCurrentIndex(), touched);
    To(8.5 - 0.1);
    EXPECT_EQ(banner->GetCurrentIndex(), touched);
    To(8.5 + 0.1 + kDt);
    EXPECT_EQ(banner->GetCurrentIndex(), (touched + 1) % 5);
}

} // namespace
