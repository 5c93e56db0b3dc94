// The town's help chain: the menu's help button opens the HUD help, whose arrow leads to the two
// pages of the menu help and back; the buttons each overlay lifts, its markers and label block, the
// sounds, the HUD's touch while the menu help shows, and the registry's clean-up.
#include "TownFixture.h"

#include "Cloud/InputData.h"
#include "Common/MyClientData.h"
#include "Events/PassMgr.h"
#include "Reference/PassRef.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownMenuHelpPopupUI.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UIPopupMenu.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

constexpr const char* kHUDButtons[] = {"HUDEquipButton", "ShopButton", "MenuButton",  "HeroButton",
                                       "PassButton",     "PlayButton", "UpDownButton"};
constexpr const char* kMenuButtons[] = {"CustomTownButton", "RankingButton",   "ClanButton",
                                        "OptionButton",     "HelpButton",      "NoticeButton",
                                        "MailBoxButton",    "DailyBonusButton"};

int Played(const std::string& file)
{
    int n = 0;
    for (const auto& e : pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect))
        n += e.file == file;
    return n;
}

std::string Number(const pf::SceneNode* marker)
{
    const auto* label = dynamic_cast<const pf::Label*>(marker->getChildByTag(0));
    return label ? label->getString() : std::string("(none)");
}

class TownHelpChainTest : public TownFixture
{
public:
    UILobbyHUD* HUD() { return UI<UILobbyHUD>(Tag::UILobbyHUD); }
    UIPopupMenu* Menu() { return UI<UIPopupMenu>(Tag::UIPopupMenu); }
    TownHUDHelpPopupUI* HUDHelp()
    {
        return dynamic_cast<TownHUDHelpPopupUI*>(town->getChildByTag(TownHUDHelpPopupUI::kRegistTag));
    }
    TownMenuHelpPopupUI* MenuHelp()
    {
        return dynamic_cast<TownMenuHelpPopupUI*>(town->getChildByTag(TownMenuHelpPopupUI::kRegistTag));
    }
    pf::Button* HUDButton(const char* name) { return HUD()->Get<pf::Button>(name); }
    // Whether the HUD's buttons react (HUD events 22 and 23): one that no overlay lifts.
    bool HUDTouch() { return HUDButton("JumpButton")->isTouchEnabled(); }
    pf::Button* MenuButton(const char* name) { return Menu()->Get<pf::Button>(name); }
    std::vector<pf::Button*> HUDButtons()
    {
        std::vector<pf::Button*> out;
        for (const char* name : kHUDButtons)
            out.push_back(HUDButton(name));
        out.push_back(Cloud::InputData::GetChattingButton());
        return out;
    }
    // The town menu, then its help button: the HUD help opens.
    void OpenHUDHelp()
    {
        mediator->Show(Tag::UIPopupMenu, true);
        rig.Advance();
        rig.Tap(MenuButton("HelpButton"));
        rig.Advance();
    }
    // Through the HUD help's arrow to the menu help.
    void OpenMenuHelp()
    {
        OpenHUDHelp();
        ASSERT_NE(HUDHelp()->GetNextButton(), nullptr);
        rig.Tap(HUDHelp()->GetNextButton());
        rig.Advance();
    }
    static bool Open(const CommonUI* help)
    {
        return help != nullptr && help->isOpenedFlag() && help->isVisible();
    }
    // Page shown by the menu help: entries and the button markers of numbers 1-7.
    void ExpectPage(int page)
    {
        TownMenuHelpPopupUI* help = MenuHelp();
        EXPECT_EQ(help->GetPage(), page);
        ASSERT_EQ(help->GetEntries().size(), 7u);
        for (int i = 0; i < 7; ++i)
        {
            const bool shown = page == 0 ? i < 3 : i >= 3;
            EXPECT_EQ(help->GetEntries()[i]->isVisible(), shown) << "entry " << i + 1;
            EXPECT_EQ(help->GetNumSprites()[i]->isVisible(), shown) << "marker " << i + 1;
        }
        EXPECT_EQ(help->GetNextButton()->isVisible(), page == 0);
    }
};

} // namespace

// Both overlays wait hidden in the town, their button markers hidden until an opening; the menu's
// help button opens the HUD help over the lifted HUD buttons; its back button puts them back.
TEST_F(TownHelpChainTest, TheMenusHelpButtonOpensTheHUDHelpOverItsLiftedButtons)
{
    Build();
    TownHUDHelpPopupUI* help = HUDHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(MenuHelp(), nullptr);
    EXPECT_EQ(help->GetOwner(), HUD());
    EXPECT_EQ(MenuHelp()->GetOwner(), Menu());
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(MenuHelp()->isVisible());
    // Eight markers on the buttons, then eight in the block.
    ASSERT_EQ(help->GetNumSprites().size(), 16u);
    ASSERT_EQ(MenuHelp()->GetNumSprites().size(), 14u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(help->GetNumSprites()[i]->isVisible()) << i;
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_FALSE(MenuHelp()->GetNumSprites()[i]->isVisible()) << i;

    // Where the markers sit: number, button, and the height the place is taken from.
    const struct
    {
        const char* button;
        const char* heightOf;
        const char* number;
    } places[] = {{"ShopButton", "ShopButton", "1"},    {"HUDEquipButton", "HeroButton", "2"},
                  {"HeroButton", "HeroButton", "3"},    {"MenuButton", "MenuButton", "4"},
                  {"PassButton", "PassButton", "5"},    {"PlayButton", "PlayButton", "6"},
                  {"UpDownButton", "UpDownButton", "7"}};
    for (std::size_t i = 0; i < std::size(places); ++i)
    {
        SCOPED_TRACE(places[i].button);
        const pf::ImageNode* marker = help->GetNumSprites()[i].get();
        EXPECT_EQ(marker->getParent(), HUDButton(places[i].button));
        EXPECT_EQ(Number(marker), places[i].number);
        const float h = HUDButton(places[i].heightOf)->getContentSize().height;
        EXPECT_EQ(marker->getPosition(), pf::Float2(8.0f, h / 2.0f + 27.0f));
    }
    EXPECT_EQ(help->GetNumSprites()[7]->getParent(), Cloud::InputData::GetChattingButton());

    std::vector<pf::Float2> places0;
    std::vector<bool> touch0;
    for (pf::Button* button : HUDButtons())
    {
        ASSERT_NE(button, nullptr);
        places0.push_back(button->convertToWorldSpace(pf::Float2::ZERO));
        touch0.push_back(button->isTouchEnabled());
    }
    const std::vector<pf::SceneNode*> parents0 = [&]
    {
        std::vector<pf::SceneNode*> out;
        for (pf::Button* button : HUDButtons())
            out.push_back(button->getParent());
        return out;
    }();

    const int clicks = Played("button.ogg");
    OpenHUDHelp();
    ASSERT_TRUE(Open(help));
    EXPECT_EQ(Played("button.ogg"), clicks + 1);
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupMenu)) << "the menu goes";
    EXPECT_EQ(help->getLocalZOrder(), 110);
    for (const auto& marker : help->GetNumSprites())
        EXPECT_TRUE(marker->isVisible());
    const std::vector<pf::Button*> buttons = HUDButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->getParent(), help) << i;
        EXPECT_FALSE(buttons[i]->isTouchEnabled()) << i;
        EXPECT_EQ(buttons[i]->convertToWorldSpace(pf::Float2::ZERO), places0[i])
            << "same place on screen " << i;
    }

    // The back button: scaled, at the top left; it closes the overlay and puts everything back.
    pf::Button* back = nullptr;
    for (pf::SceneNode* child : help->getChildren())
        if (auto* button = dynamic_cast<pf::Button*>(child);
            button && button != help->GetNextButton() &&
            std::find(buttons.begin(), buttons.end(), button) == buttons.end())
            back = button;
    ASSERT_NE(back, nullptr);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    EXPECT_FLOAT_EQ(back->getScale(), 0.9f);
    EXPECT_EQ(back->getPosition(), pf::Float2(18.0f, visible.height - 53.0f));
    rig.Tap(back);
    rig.Advance();
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_EQ(Played("button.ogg"), clicks + 2);
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->getParent(), parents0[i]) << i;
        EXPECT_EQ(buttons[i]->isTouchEnabled(), touch0[i]) << i;
        EXPECT_EQ(buttons[i]->convertToWorldSpace(pf::Float2::ZERO), places0[i]) << i;
    }
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(help->GetNumSprites()[i]->isVisible()) << i;
}

// HUD help -> menu page 1 -> page 2 -> page 1 -> HUD help, with the HUD's touch off while the menu
// help shows and the town menu beneath it.
TEST_F(TownHelpChainTest, TheArrowsWalkTheChainAndBack)
{
    Build();
    OpenMenuHelp();
    TownMenuHelpPopupUI* help = MenuHelp();
    ASSERT_TRUE(Open(help));
    EXPECT_FALSE(HUDHelp()->isOpenedFlag());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupMenu)) << "the menu shows beneath its help";
    EXPECT_FALSE(HUDTouch()) << "HUD event 23";
    ExpectPage(0);
    for (const char* name : kMenuButtons)
    {
        EXPECT_EQ(MenuButton(name)->getParent(), help) << name;
        EXPECT_FALSE(MenuButton(name)->isTouchEnabled()) << name;
    }
    // The block: raised by 0.58 H, entries 4-7 over entries 1-3.
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    for (pf::SceneNode* entry : help->GetEntries())
        EXPECT_EQ(entry->getPosition(), pf::Float2(0.0f, 0.58f * visible.height));
    const auto textOf = [&](int i)
    { return static_cast<pf::Label*>(help->GetEntries()[i]->getChildByTag(HelpPopupBaseUI::kTagLabelText)); };
    EXPECT_EQ(textOf(3)->getPosition(), textOf(0)->getPosition());
    EXPECT_LT(textOf(4)->getPositionY(), textOf(3)->getPositionY()) << "entries 4-7 run down from the top";
    EXPECT_EQ(textOf(0)->getString(), ReferenceManager::Language.GetString(30085));
    EXPECT_EQ(textOf(6)->getString(), ReferenceManager::Language.GetString(30167));
    // Marker 6 stands on the custom-town button at the option button's height.
    EXPECT_EQ(help->GetNumSprites()[5]->getParent(), MenuButton("CustomTownButton"));
    EXPECT_EQ(help->GetNumSprites()[5]->getPosition(),
              pf::Float2(8.0f, MenuButton("OptionButton")->getContentSize().height / 2.0f + 27.0f));

    const int clicks = Played("button.ogg");
    rig.Tap(help->GetNextButton());
    rig.Advance();
    ExpectPage(1);
    EXPECT_EQ(Played("button.ogg"), clicks + 1);
    help->onNextPage();
    ExpectPage(1);
    EXPECT_EQ(Played("button.ogg"), clicks + 1) << "no second page after the second";

    rig.Tap(help->GetPrevButton());
    rig.Advance();
    ExpectPage(0);
    EXPECT_TRUE(Open(help));

    rig.Tap(help->GetPrevButton());
    rig.Advance();
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupMenu));
    EXPECT_TRUE(HUDTouch()) << "HUD event 22";
    for (const char* name : kMenuButtons)
        EXPECT_EQ(MenuButton(name)->getParent() != help, true) << name;
    EXPECT_TRUE(Open(HUDHelp()));
    EXPECT_EQ(HUDButton("PlayButton")->getParent(), HUDHelp());

    // Left on page 2 by the back key, the menu help opens again on page 1.
    rig.Tap(HUDHelp()->GetNextButton());
    rig.Advance();
    help->onNextPage();
    ExpectPage(1);
    rig.KeyRelease(pf::KeyId::Back);
    rig.Advance();
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_TRUE(HUDTouch());
    OpenMenuHelp();
    ASSERT_TRUE(Open(help));
    ExpectPage(0);
    for (std::size_t i = 7; i < help->GetNumSprites().size(); ++i)
        EXPECT_TRUE(help->GetNumSprites()[i]->isVisible()) << "block marker " << i;
}

// With sound effects off the arrows and back buttons play nothing; the registry's clean-up closes
// whichever overlay is open.
TEST_F(TownHelpChainTest, MutedEffectsAndTheRegistrysCleanUp)
{
    Build();
    Common::GetMyClientData()->bEffectOff = true;
    const int clicks = Played("button.ogg");
    OpenMenuHelp();
    MenuHelp()->onNextPage();
    MenuHelp()->onPrevPage();
    MenuHelp()->backButtonCallback();
    EXPECT_FALSE(MenuHelp()->isOpenedFlag());
    OpenHUDHelp();
    HUDHelp()->backButtonCallback();
    EXPECT_EQ(Played("button.ogg"), clicks);

    OpenHUDHelp();
    ASSERT_TRUE(Open(HUDHelp()));
    mediator->CloseOpenedPopup();
    EXPECT_FALSE(HUDHelp()->isOpenedFlag());
    EXPECT_EQ(HUDButton("ShopButton")->getParent() != HUDHelp(), true);

    OpenMenuHelp();
    ASSERT_TRUE(Open(MenuHelp()));
    mediator->CloseOpenedPopup();
    EXPECT_FALSE(MenuHelp()->isOpenedFlag());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupMenu));
    EXPECT_TRUE(HUDTouch());
}

// An overlay the arrows make on demand, because its owner never built one, is only the dim layer:
// it opens, pages and closes without the parts it does not have.
TEST_F(TownHelpChainTest, AnOverlayMadeOnDemandIsEmptyButWorks)
{
    Build();
    town->removeChildByTag(TownMenuHelpPopupUI::kRegistTag);
    OpenMenuHelp();
    TownMenuHelpPopupUI* help = MenuHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Open(help));
    EXPECT_EQ(help->GetOwner(), nullptr);
    EXPECT_EQ(help->getChildrenCount(), 0u);
    EXPECT_EQ(help->GetNextButton(), nullptr);
    EXPECT_FALSE(HUDTouch());
    help->onNextPage();
    EXPECT_EQ(help->GetPage(), 1);
    help->onPrevPage();
    EXPECT_EQ(help->GetPage(), 0);
    rig.KeyRelease(pf::KeyId::Back);
    rig.Advance();
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_TRUE(HUDTouch());

    // The way back makes an empty HUD help the same way.
    town->removeChildByTag(TownHUDHelpPopupUI::kRegistTag);
    mediator->Show(Tag::UIPopupMenu, true);
    help->openUISelf(town, 0, 110);
    help->onPrevPage();
    EXPECT_FALSE(help->isOpenedFlag());
    ASSERT_NE(HUDHelp(), nullptr);
    EXPECT_TRUE(Open(HUDHelp()));
    EXPECT_EQ(HUDHelp()->getChildrenCount(), 0u);
    rig.KeyRelease(pf::KeyId::Back);
    rig.Advance();
    EXPECT_FALSE(HUDHelp()->isOpenedFlag());
    EXPECT_TRUE(Asserts().empty());
}

// Right to left every entry carries the same tag; the menu help still pages its seven entries and
// raises them all.
TEST_F(TownHelpChainTest, TheRightToLeftMenuHelpPagesAlike)
{
    struct Language
    {
        int saved = pf::DeviceInfo::Get().Language();
        ~Language() { pf::DeviceInfo::Get().SetLanguage(saved); }
    } language;
    pf::DeviceInfo::Get().SetLanguage(HelpPopupBaseUI::kRightToLeftLanguage);
    Build();
    TownMenuHelpPopupUI* help = MenuHelp();
    ASSERT_EQ(help->GetEntries().size(), 7u);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    for (pf::SceneNode* entry : help->GetEntries())
    {
        EXPECT_EQ(entry->getTag(), HelpPopupBaseUI::kTagLabelEntry);
        EXPECT_EQ(entry->getPosition(), pf::Float2(0.0f, 0.58f * visible.height));
    }
    OpenMenuHelp();
    ASSERT_TRUE(Open(help));
    ExpectPage(0);
    help->onNextPage();
    ExpectPage(1);
    help->backButtonCallback();
    EXPECT_FALSE(help->isOpenedFlag());
}

// The HUD's own animations run again after its help, as the HUD started them: the shop button swaps
// its icon, the menu button shakes for unread mail with its new mark pulsing, the pass button shakes
// for an unclaimed reward; each lifted button stands where it stood, and a shake cut short by the
// lifting still ends at the button's home.
TEST_F(TownHelpChainTest, TheHUDsAnimationsRunAgainAfterItsHelp)
{
    struct PassSeason
    {
        ~PassSeason()
        {
            PassMgr::Release();
            ReferenceManager::Pass.Release();
            isSeasonSetting = false;
        }
    } season;
    Build();
    UILobbyHUD* hud = HUD();
    // 2026-12-26 12:00 in UTC+9, inside the sample table's season; reward 4 unlocked, unclaimed.
    ASSERT_TRUE(ReferenceManager::Pass.Initialize());
    ASSERT_TRUE(ReferenceManager::Pass.SettingCurrentSeason(1798210800 + 12 * 3600));
    UserPassInfo info;
    info.btClearCount = 4;
    PassMgr::GetInstance()->SetUserPassInfo(info);
    hud->Refresh();
    hud->MailRedDotVisible(true);
    pf::Button* shop = HUDButton("ShopButton");
    pf::Button* menu = HUDButton("MenuButton");
    pf::Button* pass = HUDButton("PassButton");
    pf::SceneNode* house = hud->Get<pf::SceneNode>("ShopButtonIcon_House");
    pf::SceneNode* mark = hud->Get<pf::SceneNode>("NewIcon");
    ASSERT_TRUE(shop && menu && pass && house && mark);
    // A little into the shakes: both buttons stand off their homes when the help lifts them.
    rig.AdvanceTime(0.4f);
    ASSERT_NE(menu->getPosition(), hud->GetMenuHomePosition());
    ASSERT_NE(pass->getPosition(), hud->GetPassHomePosition());

    OpenHUDHelp();
    ASSERT_TRUE(Open(HUDHelp()));
    std::vector<pf::Float2> places;
    for (pf::Button* button : HUDButtons())
        places.push_back(HUDHelp()->convertToWorldSpace(button->getPosition()));
    rig.AdvanceTime(1.0f);
    HUDHelp()->backButtonCallback();
    ASSERT_FALSE(HUDHelp()->isOpenedFlag());
    const std::vector<pf::Button*> buttons = HUDButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->getParent()->convertToWorldSpace(buttons[i]->getPosition()), places[i])
            << "stands where it stood " << i;

    // The shop's icon swaps every half second again.
    const bool houseShown = house->isVisible();
    rig.AdvanceTime(0.55f);
    EXPECT_NE(house->isVisible(), houseShown) << "the shop button swaps its icon";
    // The new mark pulses.
    const float scale = mark->getScale();
    bool pulsed = false;
    for (int i = 0; i < 10 && !pulsed; ++i)
    {
        rig.Advance();
        pulsed = mark->getScale() != scale;
    }
    EXPECT_TRUE(pulsed) << "the menu's new mark pulses";
    // Both shakes run their course again and end at the buttons' homes.
    rig.AdvanceTime(1.2f);
    EXPECT_EQ(menu->getPosition(), hud->GetMenuHomePosition());
    EXPECT_EQ(pass->getPosition(), hud->GetPassHomePosition());
    rig.AdvanceTime(2.1f);
    EXPECT_NE(menu->getPosition(), hud->GetMenuHomePosition()) << "the next shake of the mail mark";
    EXPECT_NE(pass->getPosition(), hud->GetPassHomePosition()) << "the next shake of the pass mark";
}

// The town menu's new-mail mark pulses again after the menu help lifted its button.
TEST_F(TownHelpChainTest, TheMenusMailMarkPulsesAgainAfterItsHelp)
{
    Build();
    pf::SceneNode* mark = Menu()->Get<pf::SceneNode>("MailBoxButtonNewIcon");
    ASSERT_NE(mark, nullptr);
    ASSERT_GT(pf::ActionRunner::Get().numberOfRunningActions(mark), 0u);
    OpenMenuHelp();
    ASSERT_TRUE(Open(MenuHelp()));
    MenuHelp()->backButtonCallback();
    ASSERT_FALSE(MenuHelp()->isOpenedFlag());
    mediator->Show(Tag::UIPopupMenu, true);
    rig.Advance();
    const float scale = mark->getScale();
    bool pulsed = false;
    for (int i = 0; i < 10 && !pulsed; ++i)
    {
        rig.Advance();
        pulsed = mark->getScale() != scale;
    }
    EXPECT_TRUE(pulsed) << "the mail mark pulses";
}

// Restarting the menu's animations while the mail mark still pulses (the menu's owner may ask at any
// time, as the menu help's closing does) replaces the pulse: one runs, however often it is asked.
TEST_F(TownHelpChainTest, RestartingTheMenusAnimationsWhileTheMailMarkPulsesKeepsOnePulse)
{
    Build();
    pf::SceneNode* mark = Menu()->Get<pf::SceneNode>("MailBoxButtonNewIcon");
    ASSERT_NE(mark, nullptr);
    Menu()->MailRedDotVisible(true);
    mediator->Show(Tag::UIPopupMenu, true);
    rig.AdvanceTime(0.1f);
    ASSERT_EQ(pf::ActionRunner::Get().numberOfRunningActions(mark), 1u);
    const float growing = mark->getScale();
    ASSERT_GT(growing, 1.0f) << "the pulse runs";
    for (int restart = 1; restart <= 2; ++restart)
    {
        SCOPED_TRACE(restart);
        Menu()->RestartAnimations();
        rig.Advance();
        EXPECT_EQ(pf::ActionRunner::Get().numberOfRunningActions(mark), 1u);
    }
    // The help's closing restarts it once more; the pulse goes on alone.
    OpenMenuHelp();
    ASSERT_TRUE(Open(MenuHelp()));
    MenuHelp()->backButtonCallback();
    ASSERT_FALSE(MenuHelp()->isOpenedFlag());
    mediator->Show(Tag::UIPopupMenu, true);
    rig.AdvanceTime(0.6f);
    EXPECT_EQ(pf::ActionRunner::Get().numberOfRunningActions(mark), 1u);
}
