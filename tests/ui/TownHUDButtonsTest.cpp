// The town HUD's and profile panel's buttons while a league or bomb-mode match is awaited.
#include "TownSpies.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Shop/UIEquipShop.h"

#include "pf/Sound.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Tag = UITag::Town;

int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file;
    return n;
}

// The constructor puts the spies in place, so they are already registered when a test body calls
// Build(). What they record is read back through Calls().
class TownHUDButtonsTest : public TownFixture
{
public:
    TownHUDButtonsTest()
    {
        Put<SpyLeagueWaiting>(Tag::UILeagueMatchWaiting);
        Put<SpyBombWaiting>(Tag::UIBombModeWaiting);
    }
};

// Tells the loop where to find the button: HUD and Profile rows are looked up by name, while a
// Package row takes the front item of the list, so its name serves only the trace.
enum class Owner
{
    HUD,
    Profile,
    Package, // the first limited-offer button of the profile panel
};
} // namespace

// Runs twelve buttons against three waiting states. With a waiting window up, a touch must log
// exactly one shake and neither open its window nor sound; without one it must log no shake and go
// on.
TEST_F(TownHUDButtonsTest, GuardedButtonsOnlyShakeTheWaitingWindow)
{
    Build();
    // The equipment shop opens once its cells are built, one tab a frame.
    rig.AdvanceFrames(UIEquipShop::kTabCount + 1);
    // The equipment button goes on only for a hero the player can use.
    Common::GetMyClientData()->bAllCharOpen = true;
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    auto* hud = UI<UILobbyHUD>(Tag::UILobbyHUD);
    UILobbyUserProfile* profile = hud->GetUserProfile();
    ASSERT_NE(profile, nullptr);
    // Shared by both tables, whose window fields are ints so that -1 can mean none: no window to
    // check in the first, no waiting window up in the second.
    constexpr int kNoWindow = -1;
    const struct
    {
        const char* name;
        Owner owner;
        int opens; // the window the button opens when it goes on; else its "button.ogg" shows it
    } buttons[] = {
        {"PlayButton", Owner::HUD, static_cast<int>(Tag::UIPopupSelectGameMode)},
        {"ShopButton", Owner::HUD, static_cast<int>(Tag::UICashShop)},
        {"MenuButton", Owner::HUD, static_cast<int>(Tag::UIPopupMenu)},
        {"HeroButton", Owner::HUD, static_cast<int>(Tag::UILobbyHeroShop)},
        {"PassButton", Owner::HUD, static_cast<int>(Tag::UISarTorPass)},
        {"HUDEquipButton", Owner::HUD, static_cast<int>(Tag::UIEquipShop)},
        {"DailyEventButton", Owner::HUD, kNoWindow},
        {"EventModeButton", Owner::HUD, kNoWindow},
        {"RandomBoxButton", Owner::HUD, kNoWindow},
        {"ExpBoosterPurchaseButton", Owner::Profile, static_cast<int>(Tag::UICashShop)},
        {"GoldBoosterPurchaseButton", Owner::Profile, static_cast<int>(Tag::UICashShop)},
        {"package 7", Owner::Package, static_cast<int>(Tag::UILimitedPackage)},
    };
    const struct
    {
        const char* name;
        int waiting;
        std::vector<std::string> shakes;
    } waits[] = {
        {"league waiting", static_cast<int>(Tag::UILeagueMatchWaiting), {"League.ShakeWaitingIcon"}},
        {"bomb waiting", static_cast<int>(Tag::UIBombModeWaiting), {"Bomb.ShakeWaitingIcon"}},
        {"no waiting", kNoWindow, {}},
    };
    for (const auto& b : buttons)
        for (const auto& w : waits)
        {
            SCOPED_TRACE(std::string(b.name) + " / " + w.name);
            // The window may still be open from an earlier round: ShopButton without waiting opens
            // the cash shop, and the later ExpBoosterPurchaseButton round with the league waiting
            // expects it closed.
            if (b.opens != kNoWindow)
                mediator->Hide(static_cast<Tag>(b.opens));
            if (w.waiting != kNoWindow)
            {
                mediator->EnsureUI(static_cast<Tag>(w.waiting));
                UI<IUserInterface>(static_cast<Tag>(w.waiting))->Show(false);
            }
            pf::Widget* button = nullptr;
            if (b.owner == Owner::HUD)
                button = hud->Get<pf::Widget>(b.name);
            else if (b.owner == Owner::Profile)
                button = profile->Get<pf::Widget>(b.name);
            else
                button = dynamic_cast<pf::Widget*>(
                    profile->Get<pf::ListView>("LimitedPackageListView")->getItems().front());
            ASSERT_NE(button, nullptr);
            // Cleared after the waiting window has been shown, so that only what the touch itself
            // causes is compared with the expected shakes.
            Calls().clear();
            const int sounds = Played("button.ogg");
            button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
            EXPECT_EQ(Calls(), w.shakes);
            const bool goesOn = w.waiting == kNoWindow;
            if (b.opens != kNoWindow)
            {
                EXPECT_EQ(mediator->IsDisplayed(static_cast<Tag>(b.opens)), goesOn);
            }
            else if (b.name != std::string("RandomBoxButton"))
            {
                // Only growth counts, as the recorder keeps the sounds of earlier rounds.
                // RandomBoxButton does not get here, so for it just the shakes are checked.
                EXPECT_EQ(Played("button.ogg") > sounds, goesOn);
            }
            // The next round may expect the other waiting window or none, so this one must not
            // stay up.
            if (w.waiting != kNoWindow)
                mediator->Hide(static_cast<Tag>(w.waiting));
        }
}

TEST_F(TownHUDButtonsTest, TheEquipButtonBeforeTheShopIsReadyLeavesTheHUDUp)
{
    Build();
    Common::GetMyClientData()->bAllCharOpen = true;
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    auto* button = UI<UILobbyHUD>(Tag::UILobbyHUD)->Get<pf::Widget>("HUDEquipButton");
    ASSERT_NE(button, nullptr);
    mediator->ShowHUD();
    ASSERT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    // No frame is advanced here after Build(), so the shop is not ready: the touch must be refused
    // and the HUD must stay. After kTabCount + 1 frames the same touch swaps the HUD for the shop.
    button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIEquipShop));
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
    rig.AdvanceFrames(UIEquipShop::kTabCount + 1);
    button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIEquipShop));
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
}
