// The ads panel of the town HUD and the ad reward window, in a running town with the host's ad class
// defined and the game-server messages read back by a loopback server.
#include "UI/Lobby/LobbyADRewardUI.h"
#include "UI/Lobby/UILobbyAds.h"
#include "UI/Lobby/UILobbyHUD.h"

#include "Ads/AdManager.h"
#include "App/CommonScene.h"
#include "App/FrameworkScene.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIMediatorTown.h"

#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include "support/SentMessages.h"


#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Tag = UITag::Town;
using Korvanta::AdManager;

constexpr std::int64_t kDay = 86400;
// A whole number of days, so the server's day turns exactly here and again at kMidnight + kDay.
constexpr std::int64_t kMidnight = 20454 * kDay;
// Noon leaves twelve hours on both sides, so an ad watched 5000 s ago still belongs to today.
constexpr std::int64_t kNoon = kMidnight + kDay / 2;
constexpr const char* kAdClass = "KorvantaRewardedAd";

class LobbyAdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        *Common::GetMyClientData() = MyClientData();
        // The client data, the ad manager and the tap flag are shared by the whole process, so
        // they are reset here and again in TearDown; otherwise one test's counts would reach the
        // next.
        ads().ResetForTest();
        Cloud::PurchaseData::SetIsAdsButtonClick(false);
        pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
        ReferenceManager::Language.LoadLanguage(22);
        // The host methods read and write the fixture's members through this, so a test changes
        // the next IsReady answer by setting m_ready and counts the ads shown in m_shows.
        rig.Host().Define(kAdClass, "IsReady", "()Z", [this] { return m_ready; });
        rig.Host().Define(kAdClass, "Show", "()V", [this] { ++m_shows; });
        ASSERT_TRUE(sent.Open());

        host = TownScene::createScene();
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        rig.Advance();
        // The town is fetched only after its scene runs and a frame has passed. The HUD, the panel
        // and the stored button follow in the same way, each reached through the one before or
        // registered by it.
        town = Cloud::MapData::GetTownScene();
        ASSERT_NE(town, nullptr);
        mediator = TownScene::mediator;
        // Already in town today: no daily bonus window over the panel.
        Cloud::NetData::SetJoinToday(1);
        mediator->ShowHUD();
        rig.Advance();
        panel = mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD)->GetLobbyAds();
        ASSERT_NE(panel, nullptr);
        button = Cloud::PurchaseData::GetAdsButton();
        ASSERT_NE(button, nullptr);
        ServerNow(kNoon);
        // Drops whatever the start of the town sent, so each test reads only the messages it
        // causes.
        sent.Take();
    }
    void TearDown() override
    {
        Cloud::MapData::SetTownScene(nullptr);
        ads().ResetForTest();
        Cloud::PurchaseData::SetIsAdsButtonClick(false);
        *Common::GetMyClientData() = MyClientData();
    }

    static AdManager& ads() { return *Cloud::PurchaseData::GetAdManager(); }
    // A reference into the live client data: assigning to it changes what the panel reads at its
    // next refresh.
    static AdSlot& lobby() { return Common::GetMyClientData()->stAd[AD_SLOT_LOBBY]; }
    static void ServerNow(std::int64_t seconds) { ads().SetServerTime(seconds); }
    template <class T> T* Key(UILobbyAds::eKey key) { return panel->Get<T>(key); }
    bool Shown(UILobbyAds::eKey key) { return Key<pf::SceneNode>(key)->isVisible(); }
    LobbyADRewardUI* RewardWindow()
    {
        // Null when the window has not been opened, as dynamic_cast passes a null pointer through.
        return dynamic_cast<LobbyADRewardUI*>(town->getChildByTag(LobbyADRewardUI::kRegistTag));
    }
    // Lobby ads watched today, the last one the given time ago.
    void Watched(int count, std::int64_t ago)
    {
        // Counted back from kNoon, not from the current server time, so a test that moves the
        // clock also changes how long ago the ad was.
        lobby() = AdSlot{kNoon - ago, static_cast<unsigned char>(count)};
    }
    // The completed touch on the ads button.
    void Tap() { button->sendTouchEvent(pf::Widget::TouchEventType::Ended); }
    std::vector<std::string> Asserts() { return rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag); }

    pf::test::Rig rig;
    testsupport::SentMessages sent;
    bool m_ready = true;
    int m_shows = 0;
    // Plain pointers into the running scene, which the stage keeps alive; they are valid only as
    // long as that scene is.
    FrameworkScene* host = nullptr;
    TownScene* town = nullptr;
    UIMediatorTown* mediator = nullptr;
    UILobbyAds* panel = nullptr;
    pf::Button* button = nullptr;
};

// Follows the panel through its entrance, the swap of gold and diamond icons, the event reward and
// the countdown. The times are chosen to land on either side of the 1.5 s icon flip.
TEST_F(LobbyAdsTest, TheButtonDropsInAndAlternatesItsRewards)
{
    // The two actions are kept by the button's child nodes 0 and 1.
    for (int tag : {UILobbyAds::kDropAction, UILobbyAds::kToggleAction})
    {
        pf::SceneNode* keeper = button->getChildByTag(tag);
        ASSERT_NE(keeper, nullptr) << tag;
        auto* action = static_cast<pf::Action*>(keeper->getUserData());
        ASSERT_NE(action, nullptr) << tag;
        EXPECT_EQ(action->getTag(), tag);
    }
    Watched(3, 5000);
    panel->StartAnimation();
    const float top = pf::Stage::Get().getVisibleSize().height;
    EXPECT_TRUE(button->isVisible());
    EXPECT_FLOAT_EQ(button->getPosition().y, top + 150.0f);
    // The panel shows the number of the next ad, so three watched ads give 4.
    EXPECT_EQ(Key<pf::Label>(UILobbyAds::KEY_COUNT_LABEL)->getString(), "4/20");
    EXPECT_TRUE(Shown(UILobbyAds::KEY_GOLD_ICON));
    EXPECT_FALSE(Shown(UILobbyAds::KEY_DIAMOND_ICON));
    // Just past the first flip at 1.5 s. The 0.5 s below brings the total to 2.1 s, by which time
    // the drop has ended 5 above the top edge.
    rig.AdvanceTime(1.6f, 0.1f);
    EXPECT_FALSE(Shown(UILobbyAds::KEY_GOLD_ICON));
    EXPECT_TRUE(Shown(UILobbyAds::KEY_DIAMOND_ICON));
    rig.AdvanceTime(0.5f, 0.1f);
    EXPECT_FLOAT_EQ(button->getPosition().y, top + 5.0f);

    // The next ad is an event reward: the event icon stands still.
    Watched(5, 5000);
    panel->ChangeAdsEventState();
    // Long enough for two flips at 1.5 s each, so icons that still alternated would have had time
    // to change.
    rig.AdvanceTime(3.2f, 0.1f);
    EXPECT_TRUE(Shown(UILobbyAds::KEY_EVENT_ICON));
    EXPECT_FALSE(Shown(UILobbyAds::KEY_GOLD_ICON));
    EXPECT_FALSE(Shown(UILobbyAds::KEY_DIAMOND_ICON));

    // Within the spacing the label counts down.
    ServerNow(kNoon);
    // The spacing is 600 s: 539 s have passed, so 61 s remain and the label reads 01:01.
    Watched(3, 539);
    panel->Refresh();
    EXPECT_EQ(Key<pf::Label>(UILobbyAds::KEY_COUNT_LABEL)->getString(), "01:01");
}

// An ad watched 100 s ago is well inside the 600 s spacing, so the tap opens the window and sends
// nothing to the server.
TEST_F(LobbyAdsTest, ATapWithinTheSpacingOpensTheRewardWindow)
{
    Watched(3, 100);
    panel->Refresh();
    EXPECT_TRUE(rig.IsShown(button));
    rig.Click(button); // through the touch routing: the panel is displayed from the start
    LobbyADRewardUI* window = RewardWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isOpened());
    EXPECT_EQ(window->getLocalZOrder(), 220);
    // The registration table and the window's own getters state the same tag, style and order, and
    // must agree.
    const CommonUIRegistration* registration = FindCommonUIRegistration(window->getUIClassName());
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->tag, window->getRegistTag());
    EXPECT_EQ(registration->style, window->getRegistPopupStyle());
    EXPECT_EQ(registration->zOrder, window->getRegistZOrder());
    // The window shows the ads already watched, unlike the panel's label, which would show 4/20
    // for the same data.
    EXPECT_EQ(window->GetCountLabel()->getString(), "3 / 20");
    // The time left until the server's midnight, twelve hours from noon.
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "12:00:00");
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(Cloud::PurchaseData::GetIsAdsButtonClick());

    // The panel's refresh keeps the window's clock running, and clears the tap a second later.
    rig.AdvanceTime(1.0f, 0.25f);
    panel->Refresh();
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "11:59:59");
    rig.AdvanceTime(1.1f, 0.25f);
    EXPECT_FALSE(Cloud::PurchaseData::GetIsAdsButtonClick());

    // Closing.
    window->OnCloseButton(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(window->isOpened());
    EXPECT_EQ(rig.Audio().Log().back().file, "button.ogg");
}

// Follows one ad from tap to end: the tap asks the server, the acceptance starts the ad and
// reports it, and the host's callbacks cancel and end it. The loopback server only records
// messages, so the test makes the acceptance call itself.
TEST_F(LobbyAdsTest, ATapAfterTheSpacingAsksTheServerThenShowsTheAd)
{
    Watched(3, 5000);
    panel->Refresh();
    Tap();
    Tap(); // the tap is in progress
    // One message of the single byte 16, though the button was tapped twice. The braces matter:
    // Bytes(16) would be sixteen zero bytes.
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Bytes{16}});

    ads().OnAccecptedToShowAds(true);
    EXPECT_EQ(m_shows, 1);
    EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_LOBBY);
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    // Message 14 carries 1 when the ad starts and 0 when it is cancelled.
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Bytes({14, 1})});

    // The player cancels: the overlay goes, the tap ends, the park music returns.
    Java_org_sarntormo_client_KorvantaRewardedAd_CancelADX(nullptr, nullptr);
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_FALSE(Cloud::PurchaseData::GetIsAdsButtonClick());
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Bytes({14, 0})});
    EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Park01.ogg");
    // Cancel has already closed the overlay and ended the tap; the playing state is checked only
    // after this second callback.
    Java_org_sarntormo_client_KorvantaRewardedAd_EndAd(nullptr, nullptr);
    EXPECT_FALSE(ads().IsPlayingAd());
    EXPECT_TRUE(rig.Audio().MusicPlaying());
}

TEST_F(LobbyAdsTest, AnAdThatCannotShowClosesTheOverlay)
{
    Watched(3, 5000);
    rig.Host().Undefine(kAdClass, "Show", "()V");
    Tap();
    // Opened by hand, so that the null popup checked below means it was closed and not that it
    // never existed.
    town->ShowLoadingPopup();
    ads().OnAccecptedToShowAds(true);
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_NONE);
}

// Gold is reward 0 and diamond is 1. In an event section the number is that of the ad about to be
// watched, so five watched ads give 6 whatever the toggle shows.
TEST_F(LobbyAdsTest, TheRewardNumberIsTheTappedRewardOrTheEventOrdinal)
{
    struct Case
    {
        const char* name;
        int watched;
        float wait; // the toggle flips every 1.5 s
        std::uint32_t reward;
    };
    const Case cases[] = {
        {"gold shows", 3, 0.0f, 0},
        {"diamond shows", 3, 1.6f, 1},
        {"event section", 5, 1.6f, 6},
    };
    for (const Case& c : cases)
    {
        // The previous case leaves its ad kind, reward, tap and a clock that has moved on, so all
        // of it is set again.
        ads().ResetForTest();
        Cloud::PurchaseData::SetIsAdsButtonClick(false);
        ServerNow(kNoon);
        Watched(c.watched, 5000);
        panel->ChangeAdsEventState();
        // The wait decides which icon shows at the tap: 0 s leaves gold, and 1.6 s is past one
        // flip and gives diamond.
        rig.AdvanceTime(c.wait, 0.1f);
        Tap();
        ads().OnAccecptedToShowAds(true);
        EXPECT_EQ(ads().GetRewardValue(), c.reward) << c.name;
        ads().OnFinishAds();
        rig.AdvanceTime(0.2f, 0.1f);
        const auto bodies = sent.Take();
        // Stops the test here if nothing was sent, since back() on an empty vector is undefined.
        ASSERT_FALSE(bodies.empty()) << c.name;
        // Message 17 is followed by the reward in four bytes, lowest first: reward 6 becomes 17,
        // 6, 0, 0, 0. The single-byte cast is enough because the rewards here are below 256.
        const Bytes reward = {17, static_cast<std::uint8_t>(c.reward), 0, 0, 0};
        // Only the last message is compared, as the request and the ad's start were sent before
        // it.
        EXPECT_EQ(bodies.back(), reward) << c.name;
        town->CloseLoadingPopup();
    }
}

// While a match waiting window is up, a tap must not start anything: no tap in progress, no reward
// window and no message. The shake itself is not checked here.
TEST_F(LobbyAdsTest, AWaitingWindowOnlyShakes)
{
    Watched(3, 5000);
    for (Tag waiting : {Tag::UILeagueMatchWaiting, Tag::UIBombModeWaiting})
    {
        mediator->EnsureUI(waiting);
        mediator->Show(waiting, true);
        Tap();
        EXPECT_FALSE(Cloud::PurchaseData::GetIsAdsButtonClick()) << static_cast<int>(waiting);
        EXPECT_EQ(RewardWindow(), nullptr);
        // Hidden again so that the next waiting window is tested alone.
        mediator->Hide(waiting);
    }
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(LobbyAdsTest, ATapIsIgnoredWhileSomethingElseHoldsTheTown)
{
    Watched(3, 5000);
    panel->Refresh();
    struct Case
    {
        const char* name;
        int childTag; // a visible child of the town under this tag; 0 for none
        bool noTown;
    };
    const Case cases[] = {
        {"the town's message box", UIMediatorTown::kPartyBannerTag, false},
        {"the reconnect popup", 12, false},
        {"no town registered", 0, true},
    };
    for (const Case& c : cases)
    {
        pf::SceneNode* blocker = nullptr;
        if (c.childTag != 0)
        {
            // A bare node is enough to hold the town, so what counts is the tag and not the kind
            // of the child.
            blocker = pf::SceneNode::create();
            town->addChild(blocker, 0, c.childTag);
        }
        if (c.noTown)
            Cloud::MapData::SetTownScene(nullptr);
        Tap();
        EXPECT_FALSE(Cloud::PurchaseData::GetIsAdsButtonClick()) << c.name;
        EXPECT_TRUE(sent.Take().empty()) << c.name;
        EXPECT_EQ(RewardWindow(), nullptr) << c.name;
        if (blocker != nullptr)
            blocker->removeFromParent();
        // Puts the town back after the case that removed it; for the others it changes nothing.
        Cloud::MapData::SetTownScene(town);
    }
    // The same tap with the same data now reaches the server, which shows that the blockers
    // stopped the earlier ones and that an ignored tap leaves no state behind.
    Tap(); // nothing holds the town any more
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Bytes{16}});
}

TEST_F(LobbyAdsTest, NoLoadedAdShowsTheNoAdMarkAndANotice)
{
    m_ready = false;
    Watched(3, 5000);
    panel->Refresh();
    EXPECT_TRUE(Shown(UILobbyAds::KEY_NO_AD_MARK));
    EXPECT_FALSE(Shown(UILobbyAds::KEY_COUNT_LABEL));
    EXPECT_FALSE(Shown(UILobbyAds::KEY_GOLD_ICON));
    // The button stays enabled without an ad, because the tap is what brings up the notice.
    EXPECT_TRUE(button->isEnabled());

    Tap();
    auto* notice = dynamic_cast<NotifyUI*>(town->getChildByTag(NotifyUI::kRegistTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 210);
    bool found = false;
    const std::string text = ReferenceManager::Language.GetString(UILobbyAds::kNoAdText);
    // Pins the real wording, so the search below cannot pass on some other text that the lookup
    // might return.
    EXPECT_EQ(text, "No video is ready right now. Please try again later.");
    // Walks the whole tree of the notice with an explicit stack, so the test does not depend on
    // how deep the label sits.
    std::vector<pf::SceneNode*> stack{notice};
    while (!stack.empty())
    {
        pf::SceneNode* node = stack.back();
        stack.pop_back();
        if (auto* label = dynamic_cast<pf::Label*>(node))
            found = found || label->getString() == text;
        for (pf::SceneNode* child : node->getChildren())
            stack.push_back(child);
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(Cloud::PurchaseData::GetIsAdsButtonClick());
    EXPECT_TRUE(sent.Take().empty());

    // An ad is loaded again: the panel comes back.
    m_ready = true;
    panel->Refresh();
    EXPECT_FALSE(Shown(UILobbyAds::KEY_NO_AD_MARK));
    EXPECT_TRUE(Shown(UILobbyAds::KEY_COUNT_LABEL));
}

TEST_F(LobbyAdsTest, TwentyWatchedHidesTheButtonUntilTheServersMidnight)
{
    Watched(20, 1000);
    panel->StartAnimation();
    EXPECT_FALSE(button->isVisible());
    panel->Refresh();
    EXPECT_FALSE(button->isVisible());

    // Five seconds into the next day. Yesterday's twenty ads no longer count, so the refresh
    // brings the button back above the screen, offering ad 1, and it drops in again.
    ServerNow(kMidnight + kDay + 5);
    panel->Refresh();
    EXPECT_TRUE(button->isVisible());
    EXPECT_FLOAT_EQ(button->getPosition().y, pf::Stage::Get().getVisibleSize().height + 150.0f);
    EXPECT_EQ(Key<pf::Label>(UILobbyAds::KEY_COUNT_LABEL)->getString(), "1/20");
    rig.AdvanceTime(2.1f, 0.1f);
    EXPECT_FLOAT_EQ(button->getPosition().y, pf::Stage::Get().getVisibleSize().height + 5.0f);
}

// Checks the six slots for several counts, then the animation of a mark just earned, and last the
// fixed table of rewards.
TEST_F(LobbyAdsTest, TheRewardWindowMarksTheDaysProgress)
{
    // Writes one character for each slot: D for done, S for selected, a dot for neither and an
    // exclamation mark for both. No expected string contains the last, so a slot that is done and
    // still selected fails the comparison.
    auto state = [](LobbyADRewardUI* w)
    {
        std::string s;
        for (int i = 0; i < LobbyADRewardUI::kSlotCount; ++i)
        {
            pf::SceneNode* slot = w->GetSlot(i);
            const bool selected = slot->getChildByTag(i)->isVisible();
            const bool done = slot->getChildByTag(i + LobbyADRewardUI::kTagDoneMarkBase)->isVisible();
            s += done ? (selected ? '!' : 'D') : (selected ? 'S' : '.');
        }
        return s;
    };
    Watched(5, 100);
    LobbyADRewardUI* window = LobbyADRewardUI::openUI(town);
    ASSERT_NE(window, nullptr);
    // Five ads are past slot 0, due at ad 3, and on the way to slot 1, due at ad 6.
    EXPECT_EQ(state(window), "DS....");
    EXPECT_FLOAT_EQ(window->GetSlot(0)->getChildByTag(6)->getScale(), 0.65f);
    Watched(20, 100);
    window->ResetADsRewardInfoBox();
    // With all twenty watched, every slot is done and none is left to select.
    EXPECT_EQ(state(window), "DDDDDD");
    Watched(0, kDay); // a new day
    window->ResetADsRewardInfoBox();
    // The count label is reset by its own call, separate from the slots.
    window->ResetADsCount();
    EXPECT_EQ(state(window), "S.....");
    EXPECT_EQ(window->GetCountLabel()->getString(), "0 / 20");

    // The event reward just earned: its mark grows and settles.
    Watched(6, 100);
    window->ResetADsRewardInfoBox();
    window->SetStartAnimationNowEventRewardMark();
    // Slot 1 is the one for ad 6, the count just set. Its mark must already be shown as done when
    // the animation starts; it then goes from scale 1.0 back to the resting 0.65 within 1.1 s.
    pf::SceneNode* mark = window->GetSlot(1)->getChildByTag(7);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FLOAT_EQ(mark->getScale(), 1.0f);
    rig.AdvanceTime(1.1f, 0.1f);
    EXPECT_FLOAT_EQ(mark->getScale(), 0.65f);

    // The slot table.
    const int ads[] = {3, 6, 10, 14, 17, 20};
    const int rewards[] = {20, 3, 40, 5, 60, 7};
    for (int i = 0; i < LobbyADRewardUI::kSlotCount; ++i)
    {
        EXPECT_EQ(LobbyADRewardUI::kSlots[i].adNumber, ads[i]);
        EXPECT_EQ(LobbyADRewardUI::kSlots[i].reward, rewards[i]);
        EXPECT_EQ(LobbyADRewardUI::kSlots[i].diamond, i % 2 == 1);
    }
}

TEST_F(LobbyAdsTest, WithoutItsButtonThePanelWritesItsAssertionLines)
{
    // The panel works on the button stored in PurchaseData, so clearing that entry is enough to
    // take it away.
    Cloud::PurchaseData::SetAdsButton(nullptr);
    panel->Refresh();
    panel->showAdsButton();
    panel->refreshAdsLabel();
    panel->setEnableRepeatAction(true);
    panel->hideAdsButton(); // nothing, silently
    // One line for each of the first four calls, in call order. The whole assertion log is
    // compared, so a line written during SetUp would fail the test too.
    const std::vector<std::string> expected = {
        "Classes/UI/Lobby/UILobbyAds function:Refresh line:198",
        "Classes/UI/Lobby/UILobbyAds function:showAdsButton line:379",
        "Classes/UI/Lobby/UILobbyAds function:refreshAdsLabel line:411",
        "Classes/UI/Lobby/UILobbyAds function:setEnableRepeatAction line:474",
    };
    EXPECT_EQ(Asserts(), expected);
}

TEST_F(LobbyAdsTest, ATownThatGoesTakesItsStoredButtonWithIt)
{
    // Replacing the scene drops the old town, and the frames below give it time to go. The stored
    // button must then be null without any call to SetAdsButton. From here on the fixture's scene
    // pointers must not be used; TearDown touches only the shared state.
    pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
    Cloud::MapData::SetTownScene(nullptr);
    rig.AdvanceFrames(2);
    EXPECT_EQ(Cloud::PurchaseData::GetAdsButton(), nullptr);
}

} // namespace
