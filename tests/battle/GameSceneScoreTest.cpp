// The score panel by mode, the team points and bottle fills, closing the in-battle popups and the
// small handlers.
#include "BattleHudFixture.h"

#include "Mode/ModeMgr.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/InGameSelectUI.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Social/UIPopupCommunicationBox.h"

#include "pf/Visual2D.h"

namespace
{

using battletest::BattleHudFixture;
using TouchEventType = GameScene::TouchEventType;

// A code-built window under any tag, to stand for the battle's help, game-out and scoreboard.
class TaggedWindow : public CommonUI
{
public:
    // The tag given here comes back from getRegistTag, so one class can play several windows, each
    // told apart by its tag alone.
    explicit TaggedWindow(int tag) : m_iTag(tag) {}
    // There is nothing to build, so it reports success straight away.
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return m_iTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return 600; }
    const char* getUIClassName() override { return "TaggedWindow"; }

private:
    int m_iTag;
};

// Builds the score panel before each test and gives access to its labels by tag. Tags come in
// pairs, the first team on the even number and the second on the odd one: 6 and 7 hold the scores,
// 8 and 9 the targets.
class GameSceneScoreTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already uses the scene.
        BattleHudFixture::SetUp();
        scene->InitScoreUI();
        panel = scene->getChildByTag(GameScene::kTagScorePanel);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // panel without checking it again.
        ASSERT_NE(panel, nullptr);
    }

    // Gives null both when no child has the tag and when the child is not a label, since
    // dynamic_cast passes null through.
    pf::Label* LabelOf(int tag) const { return dynamic_cast<pf::Label*>(panel->getChildByTag(tag)); }

    pf::SceneNode* panel = nullptr;
};

TEST_F(GameSceneScoreTest, EndGamePointsFollowTheModeTable)
{
    // The index is the mode number. Mode 5 has 15 points here although its panel is hidden, and
    // modes 9 and 11 have 0 and 5 although their panels print 100, so this table alone does not
    // decide what is drawn.
    const unsigned char expected[21] = {10, 20, 4, 4, 15, 15, 0,  0,  10, 0, 0,
                                        5,  0,  0, 0, 10, 20, 20, 20, 20, 20};
    for (unsigned char mode = 0; mode <= 20; ++mode)
    {
        Cloud::MapData::SetMode(mode);
        // The mode is cast to int for the message because an unsigned char would be streamed as a
        // character.
        EXPECT_EQ(scene->GetEndGamePoint(), expected[mode]) << "mode " << int(mode);
    }
}

TEST_F(GameSceneScoreTest, PanelIsHiddenInTheModesWithoutTeamPoints)
{
    for (unsigned char mode : {5, 6, 7, 10, 12})
    {
        // Shown again before each mode, so that a hidden panel can only be the work of this
        // round's reset and not a leftover of the last one.
        panel->setVisible(true);
        Cloud::MapData::SetMode(mode);
        scene->ResetScoreUI();
        EXPECT_FALSE(panel->isVisible()) << "mode " << int(mode);
    }
    // Going back to mode 0 checks that the reset also shows the panel again and does not only hide
    // it.
    Cloud::MapData::SetMode(0);
    scene->ResetScoreUI();
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(GameSceneScoreTest, TargetTextAndFontSizeByMode)
{
    struct Case
    {
        unsigned char mode;
        const char* target;
        // The three-digit target is drawn at 16 and the shorter ones at 24.
        float size;
    } cases[] = {{9, "100", 16.0f}, {11, "100", 16.0f}, {0, "10", 24.0f}, {2, "4", 24.0f}, {16, "20", 24.0f}};
    for (const Case& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        scene->ResetScoreUI();
        for (int team = 0; team < 2; ++team)
        {
            ASSERT_NE(LabelOf(8 + team), nullptr);
            EXPECT_EQ(LabelOf(8 + team)->getString(), c.target) << "mode " << int(c.mode);
            EXPECT_FLOAT_EQ(LabelOf(8 + team)->getFontSize(), c.size);
            // The score label has to take the same size as the target label of its team, although
            // only the target's text is checked here.
            EXPECT_FLOAT_EQ(LabelOf(6 + team)->getFontSize(), c.size);
        }
    }
}

TEST_F(GameSceneScoreTest, BackgroundsSitApartByModeAndTheRestFollowsThem)
{
    // Mini-map frame 118 x 108: backgrounds start at w/2 - 59 and mh/2 - h.
    struct Case
    {
        // For mode 1 the start is 118/2 - 59 = 0 across and 108/2 - 90 = -36 up. The two
        // backgrounds then go to -29 and 39, which is 68 apart; in mode 16 they are 82 apart.
        unsigned char mode;
        const char* texture;
        pf::Rect2 rect1;
        pf::Float2 at0, at1;
        float scale;
        // Heights above the second background's own y. In mode 1 that puts the icon at -36 + 34 =
        // -2, the score at -36 + 50 = 14 and the target at -36 + 20 = -16.
        float iconUp, scoreUp, targetUp;
    } cases[] = {
        {1, "ui_a8.pvr.ccz", {180, 400, 60, 90}, {-29, -36}, {39, -36}, 1.0f, 34, 50, 20},
        {16, "ui3_a8.pvr.ccz", {900, 610, 70, 90}, {-24, -61}, {58, -61}, 1.35f, 72, 88, 58},
    };
    for (const Case& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        scene->ResetScoreUI();
        auto* first = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(0));
        auto* second = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(1));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getTexture()->getPath(), c.texture);
        // Only the origin of the texture rectangle is compared; the width and height in the table
        // are not.
        EXPECT_EQ(second->getTextureRect().origin, c.rect1.origin);
        EXPECT_EQ(first->getPosition(), c.at0) << "mode " << int(c.mode);
        EXPECT_EQ(second->getPosition(), c.at1) << "mode " << int(c.mode);
        EXPECT_FLOAT_EQ(second->getScaleX(), c.scale);
        // Tags 5, 7 and 9 are the second team's icon, score and target. They share the
        // background's x, so moving a background has to move all three.
        EXPECT_EQ(panel->getChildByTag(5)->getPosition(), pf::Float2(c.at1.x, c.at1.y + c.iconUp));
        EXPECT_EQ(panel->getChildByTag(7)->getPosition(), pf::Float2(c.at1.x, c.at1.y + c.scoreUp));
        EXPECT_EQ(panel->getChildByTag(9)->getPosition(), pf::Float2(c.at1.x, c.at1.y + c.targetUp));
    }
}

TEST_F(GameSceneScoreTest, MarkersShowOnlyInTheirModes)
{
    // Tags of the first team; the second team's are one higher.
    struct Case
    {
        unsigned char mode;
        // Column k stands for tags 10 + 2k and 11 + 2k. Modes 2 and 11 share column 1, which is
        // tags 12 and 13, and mode 0 shows no marker at all.
        bool shown[7]; // 10, 12, 14, 16, 18, 20, 22
    } cases[] = {
        {0, {false, false, false, false, false, false, false}},
        {1, {false, false, false, false, false, true, false}},
        {2, {false, true, false, false, false, false, false}},
        {3, {false, false, false, false, true, false, false}},
        {4, {false, false, false, true, false, false, false}},
        {9, {false, false, false, false, false, false, true}},
        {11, {false, true, false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        scene->ResetScoreUI();
        for (int k = 0; k < 7; ++k)
            for (int team = 0; team < 2; ++team)
                EXPECT_EQ(panel->getChildByTag(10 + 2 * k + team)->isVisible(), c.shown[k])
                    << "mode " << int(c.mode) << " tag " << 10 + 2 * k + team;
        // Tags 2 and 3 lie outside the marker columns and have to stay hidden in each of the
        // listed modes.
        EXPECT_FALSE(panel->getChildByTag(2)->isVisible());
        EXPECT_FALSE(panel->getChildByTag(3)->isVisible());
    }
}

TEST_F(GameSceneScoreTest, ResetWithoutThePanelDoesNothing)
{
    // Once detached, the panel can no longer be found by its tag. The fixture's pointer must not
    // be used after this line.
    panel->removeFromParent();
    // Zeroed after the set-up, so that the count covers only the reset below.
    scene->scoreRedraws = 0;
    scene->ResetScoreUI();
    EXPECT_EQ(scene->scoreRedraws, 0);
}

TEST_F(GameSceneScoreTest, PointsAddPerTeamWithTheByteWrap)
{
    struct Case
    {
        // Team 0 adds to the Sarn points, while 1 and also 7 add to the Tormo points. The sums
        // stay in one byte: 254 + 3 = 257 becomes 1, and 255 + 1 becomes 0.
        unsigned char team, add, sarnBefore, tormoBefore, sarnAfter, tormoAfter;
    } cases[] = {
        {1, 3, 0, 254, 0, 1},
        {7, 1, 5, 5, 5, 6},
        {0, 2, 9, 0, 11, 0},
        {0, 1, 255, 3, 0, 3},
    };
    for (const Case& c : cases)
    {
        // Both totals are set for each row, so no row depends on the one before it.
        Cloud::GameData::SetSarnPoint(c.sarnBefore);
        Cloud::GameData::SetTormoPoint(c.tormoBefore);
        scene->GetPoint(c.team, c.add);
        EXPECT_EQ(Cloud::GameData::GetSarnPoint(), c.sarnAfter);
        EXPECT_EQ(Cloud::GameData::GetTormoPoint(), c.tormoAfter);
        // The labels are read right after GetPoint, so that call must redraw them itself.
        // std::to_string turns the byte into digits, not into a character.
        EXPECT_EQ(LabelOf(6)->getString(), std::to_string(c.sarnAfter));
        EXPECT_EQ(LabelOf(7)->getString(), std::to_string(c.tormoAfter));
    }
}

TEST_F(GameSceneScoreTest, BottlesFillFromThePointsInTheBottleModes)
{
    Mode::Escort& escort = *Mode::Mgr::GetEscort();
    Mode::CaptureSarn& capture = *Mode::Mgr::GetCaptureSarn();

    Cloud::MapData::SetMode(2);
    // The fill is the points divided by the mode's end-game points. Mode 2 needs 4, so 2 and 1
    // give 0.5 and 0.25.
    scene->GetPointReSync(2, 1);
    EXPECT_FLOAT_EQ(escort.GetBottleFill(0), 0.5f);
    EXPECT_FLOAT_EQ(escort.GetBottleFill(1), 0.25f);

    Cloud::MapData::SetMode(11);
    // Mode 11 fills the same escort bottles but needs 5 points, so 5 and 1 give 1.0 and 0.2.
    scene->GetPointReSync(5, 1);
    EXPECT_FLOAT_EQ(escort.GetBottleFill(0), 1.0f);
    EXPECT_FLOAT_EQ(escort.GetBottleFill(1), 0.2f);

    Cloud::MapData::SetMode(3);
    // Mode 3 uses the capture bottles, again out of 4: 1 and 3 give 0.25 and 0.75.
    scene->GetPointReSync(1, 3);
    EXPECT_FLOAT_EQ(capture.GetBottleFill(0), 0.25f);
    EXPECT_FLOAT_EQ(capture.GetBottleFill(1), 0.75f);

    // Other modes leave the bottles alone.
    Cloud::MapData::SetMode(0);
    // Had mode 0 written the fills, 4 of its 10 points would show as 0.4; the values set by modes
    // 3 and 11 must still be there.
    scene->GetPointReSync(4, 4);
    EXPECT_FLOAT_EQ(capture.GetBottleFill(0), 0.25f);
    EXPECT_FLOAT_EQ(escort.GetBottleFill(1), 0.2f);
}

TEST_F(GameSceneScoreTest, AnchorPointOfATexturePixel)
{
    struct Case
    {
        pf::Float2 point;
        pf::Rect2 rect;
        // The anchor is the pixel's offset inside the rectangle divided by its size, with y turned
        // over because texture rows count downwards. In the last row x is (872 - 820)/100 = 0.52
        // and y is 1 - (760 - 630)/135. The rectangle's top-left pixel therefore gives (0, 1).
        pf::Float2 anchor;
    } cases[] = {
        {{30, 40}, {0, 0, 60, 80}, {0.5f, 0.5f}},
        {{10, 20}, {10, 20, 60, 80}, {0.0f, 1.0f}},
        {{70, 100}, {10, 20, 60, 80}, {1.0f, 0.0f}},
        {{872, 760}, {820, 630, 100, 135}, {0.52f, 1.0f - 130.0f / 135.0f}},
    };
    for (const Case& c : cases)
    {
        const pf::Float2 anchor = GameScene::CenterToAnchorPoint(c.point, c.rect);
        EXPECT_FLOAT_EQ(anchor.x, c.anchor.x);
        EXPECT_FLOAT_EQ(anchor.y, c.anchor.y);
    }
}

TEST_F(GameSceneScoreTest, ClosingThePopupsHidesTheMessageBoxAndTheKeptWindows)
{
    pf::SceneNode* box = pf::SceneNode::create();
    // The box is known to the scene only by this tag, whereas the two windows below are handed
    // over through the scene's own fields.
    scene->addChild(box, 0, GameScene::kTagMessageBox);
    auto* menu = UIFactory::CreateUI<UIPopupIngameMenu>();
    auto* options = UIFactory::CreateUI<UIPopupIngameOptionSetting>();
    scene->addChild(menu);
    scene->addChild(options);
    scene->m_pPopupIngameMenu = menu;
    scene->m_pPopupIngameOption = options;
    menu->Show(false);
    options->Show(false);

    scene->CloseIngamePopup();
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(menu->IsDisplayed());
    EXPECT_FALSE(options->IsDisplayed());
}

TEST_F(GameSceneScoreTest, ClosingThePopupsClosesTheWindowsOfTheServerInUse)
{
    struct Case
    {
        int netTag;
        // Servers 2 and 8 close the help and the scoreboard, server 5 closes the two battle royal
        // windows, and server 4 closes none of the four.
        bool helpClosed, scoreboardClosed, battleRoyalClosed;
    } cases[] = {
        {2, true, true, false}, {8, true, true, false}, {5, false, false, true}, {4, false, false, false}};
    // The order matters, because the checks below pick the windows by their position in this list.
    const int tags[] = {GameScene::kTagIngameHelp, GameScene::kTagScoreboard, GameScene::kTagBattleRoyalHelp,
                        GameScene::kTagBattleRoyalGameOut};
    for (const Case& c : cases)
    {
        std::vector<TaggedWindow*> windows;
        for (int tag : tags)
        {
            auto* window = new TaggedWindow(tag);
            scene->addChild(window, 600, tag);
            // The scene's child list keeps the window alive after this release, so the pointer
            // stays good until removeFromParent.
            window->release();
            window->openUISelf(scene, -1, 600);
            windows.push_back(window);
        }
        Cloud::NetData::SetSelectedNetTag(c.netTag);
        scene->CloseIngamePopup();
        EXPECT_EQ(!windows[0]->isOpened(), c.helpClosed) << "server " << c.netTag;
        EXPECT_EQ(!windows[1]->isOpened(), c.scoreboardClosed) << "server " << c.netTag;
        EXPECT_EQ(!windows[2]->isOpened(), c.battleRoyalClosed) << "server " << c.netTag;
        EXPECT_EQ(!windows[3]->isOpened(), c.battleRoyalClosed) << "server " << c.netTag;
        // Taken out before the next row, which adds new windows under the same tags; a lookup by
        // tag could otherwise find the old ones.
        for (TaggedWindow* window : windows)
            window->removeFromParent();
    }
}

TEST_F(GameSceneScoreTest, CommunicationButtonTogglesTheBoxOnAnEndedTouchOutsideTheTutorial)
{
    auto* box = UIFactory::CreateUI<UIPopupCommunicationBox>();
    scene->addChild(box, 0, GameScene::kTagCommunicationBox);

    // The start of a touch must not toggle anything, or one tap would open the box and close it
    // again.
    scene->CommunicationButtonCallback(nullptr, TouchEventType::Began);
    EXPECT_FALSE(box->IsDisplayed());
    scene->CommunicationButtonCallback(nullptr, TouchEventType::Ended);
    EXPECT_TRUE(box->IsDisplayed());
    scene->CommunicationButtonCallback(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(box->IsDisplayed());

    // The box is closed at this point, so a toggle would show it; staying closed proves that the
    // tutorial blocks the button.
    Cloud::GameData::SetIsTutorial(true);
    scene->CommunicationButtonCallback(nullptr, TouchEventType::Ended);
    EXPECT_FALSE(box->IsDisplayed());
}

TEST_F(GameSceneScoreTest, LeagueAndFriendMatchExitsConfirmTheMessageBox)
{
    scene->LeagueMatchEarlyOut(nullptr);
    scene->FMatchBreakRoom(nullptr);
    // Each of the two exits must confirm exactly once, with no sender and as if the touch had
    // ended.
    ASSERT_EQ(scene->noticeConfirms.size(), 2u);
    for (const auto& [sender, type] : scene->noticeConfirms)
    {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(type, TouchEventType::Ended);
    }
}

TEST_F(GameSceneScoreTest, SelectionScreenOpensOnceAndIsReused)
{
    // Without a parent there is nothing to attach to, and the call answers null instead of
    // creating a window.
    EXPECT_EQ(InGameSelectUI::openUI(nullptr, -1, 540, nullptr), nullptr);

    InGameSelectUI* first = InGameSelectUI::openUI(scene, -1, 540, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene->getChildByTag(InGameSelectUI::kRegistTag), first);
    EXPECT_TRUE(first->isOpenedFlag());
    EXPECT_EQ(first->getLocalZOrder(), 540);

    // Closing leaves the window in place for later: the next openUI returns the same pointer and
    // sets the opened flag again.
    first->closeUISelf(scene);
    EXPECT_EQ(InGameSelectUI::openUI(scene, -1, 540, nullptr), first);
    EXPECT_TRUE(first->isOpenedFlag());
}

} // namespace
