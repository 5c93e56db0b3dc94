// The in-battle menu: the mode picture, the buttons (no exit on the league server), the help
// button's rule, the speeds re-applied on close; and the tutorial's leave warning.
#include "InBattlePopupsFixture.h"

#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIExitWarning.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"
#include "UI/Help/IngameHelpPopupUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <vector>

namespace
{

using hudtest::InBattlePopupsFixture;
using Menu = UIPopupIngameMenu;

// Drives the in-battle menu and the tutorial's leave warning through the global state they read:
// mode, map, server tag, stored speeds and tutorial progress. The menu settles its buttons' places
// when it is made, but picks the mode picture and the help button on each Show, so a test must set
// the state before the matching call. The warning likewise picks its text on Show. Tests then
// click or call a callback and check the popup, the stored data and the running scene.
class UIPopupIngameMenuTest : public InBattlePopupsFixture
{
protected:
    // The tags of the mode pictures shown.
    static std::vector<int> ShownPictures(const Menu& menu)
    {
        std::vector<int> tags;
        for (const pf::SceneNode* picture : menu.GetModeContainer()->getChildren())
            if (picture->isVisible())
                tags.push_back(picture->getTag());
        return tags;
    }
    static pf::Button* Button(const Menu& menu, Menu::Key key) { return menu.Get<pf::Button>(key); }
};

TEST_F(UIPopupIngameMenuTest, TheMenuShowsThePictureOfTheModeAndMap)
{
    Menu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 5200);
    // Modes 0-16 but the two without a picture (8, 14), and the two map pictures.
    EXPECT_EQ(menu->GetModeContainer()->getChildren().size(), 17u);
    // A map picture has the tag map * 256 + mode: map 13 in mode 1 gives 3328 + 1 = 3329, and map
    // 17 in mode 0 gives 4352. A pair without its own picture falls back to the mode's, as mode 0
    // on map 13 does, and mode 8 shows nothing.
    struct Case
    {
        unsigned char mode, map;
        std::vector<int> shown;
    } cases[] = {
        {1, 2, {1}}, {1, 13, {3329}}, {0, 17, {4352}}, {0, 13, {0}}, {16, 0, {16}}, {8, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " on map " << int(c.map));
        Cloud::MapData::SetMode(c.mode);
        Cloud::MapData::SetMapType(c.map);
        // One menu serves all cases, so Show must also hide the picture left from the case before;
        // the exact list of tags would reveal a leftover.
        menu->Show(true);
        EXPECT_EQ(ShownPictures(*menu), c.shown);
        menu->Hide();
    }
    pf::SceneNode* picture = menu->GetModeContainer()->getChildByTag(1);
    EXPECT_FLOAT_EQ(picture->getContentSize().height, 640.0f);
    // The scale is about 0.557. Taking the cut height of 640 instead would give about 0.891 and a
    // larger picture.
    EXPECT_FLOAT_EQ(picture->getScale(), 570.0f / 1024.0f) << "by the height before the cut";
}

TEST_F(UIPopupIngameMenuTest, OnTheLeagueServerTheOptionsButtonTakesTheExitButtonsPlace)
{
    Menu* plain = MakeMenu();
    // The tag is 8 only while the second menu is made. Its buttons are read after the tag is back
    // at 2, so the layout must be fixed at creation.
    Cloud::NetData::SetSelectedNetTag(8);
    Menu* league = MakeMenu();
    Cloud::NetData::SetSelectedNetTag(2);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(league, nullptr);

    EXPECT_TRUE(Button(*plain, Menu::KEY_EXIT)->isVisible());
    EXPECT_FALSE(Button(*league, Menu::KEY_EXIT)->isVisible());
    const pf::Float2 exitAt = Button(*plain, Menu::KEY_EXIT)->getPosition();
    // Going up in steps of 80, the plain menu has exit at y 80, options at 160 and help at 240.
    // The league menu has options at 80, so no gap is left at the bottom.
    EXPECT_EQ(Button(*league, Menu::KEY_OPTION)->getPosition(), exitAt);
    EXPECT_EQ(Button(*plain, Menu::KEY_OPTION)->getPosition(), exitAt + pf::Float2(0.0f, 80.0f));
    EXPECT_EQ(Button(*plain, Menu::KEY_HELP)->getPosition(), exitAt + pf::Float2(0.0f, 160.0f));
    // The panel's corners, 10 inside: 675 x 400 around the middle of 960 x 540.
    EXPECT_EQ(exitAt, pf::Float2(817.5f - 10.0f, 70.0f + 10.0f));
    EXPECT_EQ(Button(*plain, Menu::KEY_CLOSE)->getPosition(), pf::Float2(817.5f - 10.0f, 470.0f - 10.0f));
}

TEST_F(UIPopupIngameMenuTest, TheHelpButtonShowsInBattleRoyaleOnlyWithTheMiniMapAndNeverInTheRange)
{
    Menu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    // Mode 1 needs no HUD and mode 12 shows no help. Mode 6 is tried without a HUD, with a hidden
    // one and with a shown one, and only the last gives the button.
    struct Case
    {
        unsigned char mode;
        bool withHud, hudShown;
        bool help;
    } cases[] = {
        {1, false, false, true}, {12, false, false, false}, {6, false, false, false},
        {6, true, false, false}, {6, true, true, true},     {10, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.withHud << c.hudShown);
        Cloud::MapData::SetMode(c.mode);
        // The HUD node stays in the scene for all cases; what changes is the scene's pointer to it
        // and whether it is displayed.
        scene->m_pUIBRHUD = c.withHud ? hud : nullptr;
        if (c.hudShown)
            hud->Show(true);
        else
            hud->Hide();
        menu->Show(true);
        EXPECT_EQ(Button(*menu, Menu::KEY_HELP)->isVisible(), c.help);
        EXPECT_EQ(menu->CanShowHelpButton(), c.help);
        menu->Hide();
    }
    scene->m_pUIBRHUD = nullptr;
}

TEST_F(UIPopupIngameMenuTest, ClosingTheMenuReappliesTheStoredSpeeds)
{
    Menu* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    MyClientData& data = Common::myClientData;
    data.fCameraSpeed = 0.25f;
    for (int i = 0; i < 128; ++i)
        data.fCameraZoomSpeed[i] = 0.01f * static_cast<float>(i % 100 + 1);
    menu->Show(true);
    const int clicks = Clicks();
    // The speeds were written only to the client data, so the camera values checked below must be
    // carried over by the close. The first, a middle and the last entry stand for the whole table.
    rig.Click(Button(*menu, Menu::KEY_CLOSE));
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraSpeed(), 0.25f);
    for (int i : {0, 64, 127})
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraZoomSpeed(i), data.fCameraZoomSpeed[i]) << i;
}

TEST_F(UIPopupIngameMenuTest, TheButtonsLeadToTheLeaveConfirmationTheOptionsAndTheHelp)
{
    Menu* menu = MakeMenu();
    UIPopupIngameOptionSetting* options = MakeOptions();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(options, nullptr);
    menu->Show(true);

    int clicks = Clicks();
    rig.Click(Button(*menu, Menu::KEY_EXIT));
    EXPECT_EQ(scene->leaveConfirmations, 1);
    EXPECT_EQ(Clicks(), clicks) << "the confirmation clicks itself";

    menu->CallbackOption();
    EXPECT_TRUE(options->IsDisplayed());
    // The options open over the menu, which stays open beneath them, unlike the help, which closes
    // it.
    EXPECT_TRUE(menu->IsDisplayed());
    EXPECT_GT(options->getLocalZOrder(), menu->getLocalZOrder());
    options->Hide();

    struct Case
    {
        unsigned char mode;
        int tag;
    } cases[] = {{1, IngameHelpPopupUI::kRegistTag}, {6, BattleRoyalHelpPopupUI::kRegistTag}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        Cloud::MapData::SetMode(c.mode);
        // CallbackHelp closes the menu, so it is opened again for each mode. The callback is
        // called directly, so the case does not depend on the help button being visible in mode 6.
        menu->Show(true);
        clicks = Clicks();
        menu->CallbackHelp();
        EXPECT_FALSE(menu->IsDisplayed());
        EXPECT_EQ(Clicks(), clicks + 1);
        auto* help = dynamic_cast<CommonUI*>(scene->getChildByTag(c.tag));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isOpened());
        EXPECT_EQ(help->getLocalZOrder(), 610);
    }
}

// Opens the leave warning over the battle scene. The tutorial's progress decides both the text and
// what OK does, so a test sets g_TutorialMgr before calling Open.
class UIExitWarningTest : public InBattlePopupsFixture
{
protected:
    UIExitWarning* Open()
    {
        auto* warning = UIFactory::CreateUI<UIExitWarning>();
        if (warning == nullptr)
            return nullptr;
        scene->addChild(warning, UIExitWarning::kZOrder, UIExitWarning::kTag);
        warning->Show(true);
        return warning;
    }
    static std::string Text(const UIExitWarning& warning)
    {
        return warning.Get<pf::Label>("DescLabel")->getString();
    }
};

TEST_F(UIExitWarningTest, InTheCutSceneOKSkipsItAndTheBattleStays)
{
    // A cleared tutorial stands in its cut scene, which is what makes the warning show text 542.
    g_TutorialMgr.Clear();
    Cloud::GameData::SetIsTutorial(true);
    UIExitWarning* warning = Open();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(Text(*warning), ReferenceManager::Language.GetString(542));
    rig.Click(warning->Get<pf::Button>("OKButton"));
    // A scene change would show after this step, so root still running proves that OK asked for
    // none.
    rig.Advance();
    EXPECT_FALSE(g_TutorialMgr.IsCutScene());
    EXPECT_FALSE(warning->IsDisplayed());
    EXPECT_EQ(rig.Stage().getRunningScene(), root);
    EXPECT_TRUE(Cloud::GameData::GetIsTutorial());

    // The same popup now shows the other text, because the cut scene is over and Show reads the
    // progress again.
    warning->Show(true);
    EXPECT_EQ(Text(*warning), ReferenceManager::Language.GetString(529));
}

TEST_F(UIExitWarningTest, AfterTheCutSceneOKLeavesTheTutorial)
{
    Cloud::GameData::SetIsTutorial(true);
    Common::myClientData.btTutorialPending = 1;
    LobbyScene::mailMapReleaseFree = true;
    // The steps count from 0, so an index equal to the number of cut-scene steps is the first one
    // past it.
    g_TutorialMgr.m_nMainIndex = TutorialMgr::kCutSceneSteps;
    rig.Prefs().SetBool("NewTTR", true);
    UIExitWarning* warning = Open();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(Text(*warning), ReferenceManager::Language.GetString(529));

    rig.Click(warning->Get<pf::Button>("OKButton"));
    EXPECT_FALSE(warning->IsDisplayed());
    EXPECT_FALSE(LobbyScene::mailMapReleaseFree);
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    // The default is true, so a missing key fails as well: OK must store false, not just remove
    // the key.
    EXPECT_FALSE(rig.Prefs().GetBool("NewTTR", true));
    EXPECT_EQ(Common::myClientData.btTutorialPending, 0);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro.mp3");
    // Without a title screen the battle stays the current one.
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene);
    // The flags and the music are already settled by the click itself; the running scene is read
    // after the stage has advanced.
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), below);
}

TEST_F(UIExitWarningTest, BackOnlyCloses)
{
    Cloud::GameData::SetIsTutorial(true);
    UIExitWarning* warning = Open();
    ASSERT_NE(warning, nullptr);
    const int clicks = Clicks();
    rig.Click(warning->Get<pf::Button>("BackButton"));
    EXPECT_FALSE(warning->IsDisplayed());
    EXPECT_EQ(Clicks(), clicks + 1);
    rig.Advance();
    EXPECT_EQ(rig.Stage().getRunningScene(), root);
    EXPECT_TRUE(Cloud::GameData::GetIsTutorial());
}

} // namespace
