// The battle HUD's construction: nodes by tag and z-order, placement from the control layout,
// what each context builds or hides, the effect pools and the tutorial's named nodes.
#include "BattleHudFixture.h"

#include "Cloud/ScreenNodes.h"
#include "UI/Game/InGameCrosshairUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

using battletest::BattleHudFixture;

// Tests of one part call a single Init method, while tests of the whole go through BuildHud. Those
// that build again and again use ClearHud in between, since a lookup by tag could otherwise find a
// node of the previous round.
class GameSceneHudTest : public BattleHudFixture
{
protected:
    // Runs the construction steps in one fixed order. The mode, the tutorial flag and the control
    // layout are read while building, so a test has to set them before this call.
    void BuildHud()
    {
        scene->InitScoreUI();
        scene->InitSingleRankingUI();
        scene->InitControlUI();
        scene->InitZoomSliderUI();
        scene->InitEffectPools();
        scene->InitCommunicationBox();
        scene->InitUnderwaterUI();
    }

    // Heroes count from 1 and records from 0, so hero must be at least 1. Kinds 1 to 9 have a
    // count at kind - 1: hero 3 with 3 grenades of kind 2 writes stRecord[2].usThrowCount[1] = 3.
    // Kind 0 has no count, so the number given is dropped.
    void GiveGrenades(unsigned char hero, unsigned char kind, unsigned short count)
    {
        MyClientData& account = *Common::GetMyClientData();
        account.btCurrentChar = hero;
        account.stRecord[hero - 1].btThrow = kind;
        if (kind >= 1 && kind <= 9)
            account.stRecord[hero - 1].usThrowCount[kind - 1] = count;
    }

    // Finds direct children of the scene only. Whatever hangs in a panel or on the chat layer has
    // to be asked for there.
    pf::SceneNode* Tag(int tag) const { return scene->getChildByTag(tag); }

    // Everything of the HUD goes; the map layer stays.
    void ClearHud()
    {
        // The screen stays, so its HUD nodes that go must leave the stores by hand.
        for (pf::SceneNode* child : scene->getChildren())
            if (child != m_layer)
                Cloud::ForgetNodesOf(child);
        // Removing the children drops the scene's hold on the map layer, which could destroy it.
        // The extra hold keeps it alive until addChild takes a new one, and the release below
        // balances it.
        m_layer->retain();
        scene->removeAllChildren();
        scene->addChild(m_layer, 10);
        m_layer->release();
    }
};

TEST_F(GameSceneHudTest, NodesStandUnderTheirTagsAndZOrders)
{
    BuildHud();
    // Panels and labels stand at 200 and the controls at 300, so a control is drawn above a panel
    // it overlaps. Tags 32 and 47 lie below both at 50.
    struct Case
    {
        int tag, z;
    } cases[] = {
        {GameScene::kTagScorePanel, 200},
        {GameScene::kTagSingleRanking, 200},
        {GameScene::kTagGrenadeButton, 300},
        {GameScene::kTagJumpButton, 300},
        {GameScene::kTagJumpCross, 300},
        {GameScene::kTagZoomButton, 300},
        {GameScene::kTagSkillButton, 300},
        {32, 50},
        {47, 50},
        {GameScene::kTagHPPanel, 200},
        {GameScene::kTagTimeLabel, 200},
        {GameScene::kTagFriendHelpButton, 300},
        {GameScene::kTagExitButton, 300},
        {GameScene::kTagExitButton2, 300},
        {GameScene::kTagChatButton, 300},
        {GameScene::kTagChatInput, 300},
        {GameScene::kTagSideSelect, 300},
        {69, 200},
        {70, 200},
        {79, 200},
        {82, 200},
        {GameScene::kTagDoubleKill, 200},
        {GameScene::kTagCommunicationBox, 300},
    };
    for (const Case& c : cases)
    {
        pf::SceneNode* node = Tag(c.tag);
        // The next line dereferences the node, so a missing one has to end the test here.
        ASSERT_NE(node, nullptr) << "tag " << c.tag;
        EXPECT_EQ(node->getLocalZOrder(), c.z) << "tag " << c.tag;
    }
    // The underwater overlay is built in advance but must stay hidden until it is needed, or it
    // would cover the view from the start.
    ASSERT_NE(Tag(GameScene::kTagUnderwater), nullptr);
    EXPECT_FALSE(Tag(GameScene::kTagUnderwater)->isVisible());

    // Inside the panels.
    for (int tag = 0; tag < 24; ++tag)
        EXPECT_NE(Tag(GameScene::kTagScorePanel)->getChildByTag(tag), nullptr) << "score child " << tag;
    // These nodes are found through the HP lookup rather than as children of the scene, so moving
    // one out of the HP layer breaks the code that uses this lookup.
    for (int tag : {GameScene::kTagHPPortrait, 57, 58, GameScene::kTagHPFreeze, GameScene::kTagHPGauge,
                    GameScene::kTagHPGaugeBack, GameScene::kTagHPLabel})
        EXPECT_NE(scene->GetHPLayerChildByTag(tag), nullptr) << "HP child " << tag;
    // The hurt overlay is reached through the shared store, not the HP lookup.
    EXPECT_EQ(scene->GetHPLayerChildByTag(GameScene::kTagHPInner)->getChildByTag(GameScene::kTagHPHurtFlash),
              Cloud::GUIData::GetCharacterHurtSprite());
    // Asked for the panel's own tag, the lookup returns the panel itself rather than null.
    EXPECT_EQ(scene->GetHPLayerChildByTag(GameScene::kTagHPPanel), Tag(GameScene::kTagHPPanel));
    pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer();
    ASSERT_NE(chat, nullptr);
    // These three buttons belong to the chat layer, so hiding that layer hides them as well.
    for (int tag :
         {GameScene::kTagUserListButton, GameScene::kTagHeroChangeButton, GameScene::kTagCommunicationButton})
        EXPECT_NE(chat->getChildByTag(tag), nullptr) << "chat child " << tag;
    auto* ranking = Tag(GameScene::kTagSingleRanking);
    auto* firstName = dynamic_cast<pf::Label*>(ranking->getChildByTag(0)->getChildByTag(0));
    ASSERT_NE(firstName, nullptr);
    // The first row joins the rank, a dot and the name with no space between them.
    EXPECT_EQ(firstName->getString(), "1.korvanta");

    // The shared store knows the nodes that other systems drive.
    EXPECT_NE(Cloud::InputData::GetShootButton(), nullptr);
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), Tag(GameScene::kTagChatButton));
    EXPECT_NE(Cloud::InputData::GetChatTypeButton(), nullptr);
    EXPECT_NE(Cloud::GUIData::GetZoomSlider(), nullptr);
    // The current zoom sprite is the same node as entry 3 of the aim sprites, not a copy, so a
    // change to one is a change to the other.
    EXPECT_EQ(Cloud::GUIData::GetZoomSprite(), Cloud::GUIData::GetAimZoomSprite(3));
    EXPECT_NE(Cloud::GUIData::GetCharacterHurtSprite(), nullptr);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableGrenade());
}

TEST_F(GameSceneHudTest, ControlsArePlacedAndScaledFromTheLayout)
{
    MyClientData& account = *Common::GetMyClientData();
    // Each entry is x, y and scale. The values differ between the controls, so a control that read
    // its neighbour's entry would fail.
    account.stThrow = {700.0f, 120.0f, 1.25f};
    account.stSkill = {620.0f, 80.0f, 0.75f};
    account.stScoreMap = {40.0f, 480.0f, 1.0f};
    BuildHud();
    EXPECT_EQ(Tag(GameScene::kTagGrenadeButton)->getPosition(), pf::Float2(700.0f, 120.0f));
    EXPECT_FLOAT_EQ(Tag(GameScene::kTagGrenadeButton)->getScaleX(), 1.25f);
    EXPECT_EQ(Tag(GameScene::kTagSkillButton)->getPosition(), pf::Float2(620.0f, 80.0f));
    EXPECT_FLOAT_EQ(Tag(GameScene::kTagSkillButton)->getScaleX(), 0.75f);
    EXPECT_EQ(Tag(GameScene::kTagScorePanel)->getPosition(), pf::Float2(40.0f, 480.0f));
}

TEST_F(GameSceneHudTest, StickSitsLeftOrMirroredRight)
{
    const float width = pf::Stage::Get().getVisibleSize().width;
    // The expected positions below are fixed numbers that hold for this width only: mirrored, the
    // stick stands at 960 - 150 = 810.
    ASSERT_FLOAT_EQ(width, 960.0f);
    for (bool left : {false, true})
    {
        Common::GetMyClientData()->bMoveKeyDirectionLeft = left;
        scene->InitControlUI();
        const pf::Float2 expected = left ? pf::Float2(150.0f, 150.0f) : pf::Float2(810.0f, 150.0f);
        // The sprites are read from the shared store because the second round builds the controls
        // again without clearing the first ones.
        EXPECT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite()->getPosition(), expected);
        EXPECT_EQ(Cloud::GUIData::GetDirectionSprite()->getPosition(), expected);
    }
}

TEST_F(GameSceneHudTest, GrenadeCountShowsOnlyForCountedUnskinnedKinds)
{
    // Kinds 1, 2 and 8 show their count, while 6, 7 and 9 hide it even with 4 left. A count of 0
    // is hidden, and so is one of 10001 for a kind that otherwise shows it.
    struct Case
    {
        unsigned char kind;
        unsigned short count;
        bool shown;
    } cases[] = {{0, 0, false}, {1, 4, true},  {1, 10001, false}, {6, 4, false}, {7, 4, false},
                 {9, 4, false}, {2, 0, false}, {2, 3, true},      {8, 1, true}};
    for (const Case& c : cases)
    {
        GiveGrenades(3, c.kind, c.count);
        scene->InitControlUI();
        auto* label = dynamic_cast<pf::Label*>(
            Tag(GameScene::kTagGrenadeButton)->getChildByTag(GameScene::kTagGrenadeCount));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->isVisible(), c.shown) << "kind " << int(c.kind) << " count " << c.count;
        if (c.shown)
        {
            EXPECT_EQ(label->getString(), "x " + std::to_string(c.count));
        }
        // Without this the next round could find the old button under the same tag and check the
        // old label.
        ClearHud();
    }
}

TEST_F(GameSceneHudTest, ShootingRangeHidesTheChatAndBuildsItsButtons)
{
    Cloud::MapData::SetMode(12);
    BuildHud();
    EXPECT_FALSE(Tag(GameScene::kTagChatButton)->isVisible());
    // The whole layer is hidden, not only the chat button, so its child buttons disappear too.
    EXPECT_FALSE(Cloud::GUIData::GetMainChattingLayer()->isVisible());
    for (int tag :
         {GameScene::kTagRangeRecordsButton, GameScene::kTagRangeSetupButton, GameScene::kTagRangeHeroButton})
        EXPECT_NE(Tag(tag), nullptr) << "tag " << tag;
}

TEST_F(GameSceneHudTest, ElsewhereTheRangeButtonsAreNotBuilt)
{
    BuildHud();
    EXPECT_TRUE(Tag(GameScene::kTagChatButton)->isVisible());
    // The counterpart of the test above: outside mode 12 the buttons must be absent, not merely
    // hidden.
    for (int tag :
         {GameScene::kTagRangeRecordsButton, GameScene::kTagRangeSetupButton, GameScene::kTagRangeHeroButton})
        EXPECT_EQ(Tag(tag), nullptr) << "tag " << tag;
}

TEST_F(GameSceneHudTest, RangeRecordsButtonOpensThePopupOnce)
{
    Cloud::MapData::SetMode(12);
    // The range buttons are made along with the zoom slider, so this one step is enough here.
    scene->InitZoomSliderUI();
    pf::SceneNode* records = Tag(GameScene::kTagRangeRecordsButton);
    ASSERT_NE(records, nullptr);
    // The tagged node is only the holder. Its first child is the button that takes the touch, so
    // the order of the children matters.
    auto* touch = dynamic_cast<pf::Button*>(records->getChildren().front());
    ASSERT_NE(touch, nullptr);
    touch->sendTouchEvent(pf::Widget::TouchEventType::Began);
    touch->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    pf::SceneNode* popup = Tag(GameScene::kTagRangeRecordsPopup);
    ASSERT_NE(popup, nullptr);
    // At 810 the popup stands above the panels at 200 and the controls at 300.
    EXPECT_EQ(popup->getLocalZOrder(), 810);
    touch->sendTouchEvent(pf::Widget::TouchEventType::Began);
    touch->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // The second tap leaves the same popup under the tag, so it was neither closed nor replaced.
    EXPECT_EQ(Tag(GameScene::kTagRangeRecordsPopup), popup);
}

TEST_F(GameSceneHudTest, SideSelectionIsLeftOutInTheTutorialAndOnStageType1)
{
    Cloud::MapData::SetStageType(1);
    scene->InitControlUI();
    EXPECT_EQ(Tag(GameScene::kTagSideSelect), nullptr);
    ClearHud();

    // The stage type goes back to 0, so that in the second half the tutorial alone must keep the
    // side selection out.
    Cloud::MapData::SetStageType(0);
    Cloud::GameData::SetIsTutorial(true);
    scene->InitControlUI();
    EXPECT_EQ(Tag(GameScene::kTagSideSelect), nullptr);
}

TEST_F(GameSceneHudTest, TutorialChatButtonTakesNoTouches)
{
    for (bool tutorial : {false, true})
    {
        Cloud::GameData::SetIsTutorial(tutorial);
        // The counter belongs to the scene and ClearHud does not reset it, so each round starts it
        // at 0. One tap then gives 1 in a normal game and 0 in the tutorial.
        scene->chatTaps = 0;
        scene->InitControlUI();
        auto* chat = dynamic_cast<pf::Button*>(Tag(GameScene::kTagChatButton));
        ASSERT_NE(chat, nullptr);
        chat->sendTouchEvent(pf::Widget::TouchEventType::Began);
        chat->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_EQ(scene->chatTaps, tutorial ? 0 : 1);
        ClearHud();
    }
}

TEST_F(GameSceneHudTest, EffectPoolsAreFilled)
{
    scene->InitEffectPools();
    for (unsigned char type = 0; type < Cloud::GUIData::kCartridgeTypeCount; ++type)
    {
        // Each cartridge type has its own 15 bullets and 5 bullet marks, so one type cannot use up
        // the pool of another.
        EXPECT_EQ(Cloud::GUIData::GetBulletBillBoards(type)->size(), 15u) << "cartridge " << int(type);
        EXPECT_EQ(Cloud::GUIData::GetBulletMarkBillBoards(type)->size(), 5u) << "cartridge " << int(type);
    }
    EXPECT_EQ(Cloud::GUIData::GetDamageLabels()->size(), 10u);
    for (unsigned char team : {0, 1})
    {
        EXPECT_EQ(Cloud::GUIData::GetRespawnBillBoards(team)->size(), 1u);
        EXPECT_EQ(Cloud::GUIData::GetDeadMarkBillBoards(team)->size(), 1u);
    }
    for (pf::Billboard* bullet : *Cloud::GUIData::GetBulletBillBoards(0))
    {
        EXPECT_FALSE(bullet->isVisible());
        // Pooled bullets hang on the map layer, not on the scene, so they move with the map and
        // outlast ClearHud.
        EXPECT_EQ(bullet->getParent(), m_layer);
    }
}

TEST_F(GameSceneHudTest, TutorialRegistersItsNodesShownOrHidden)
{
    Cloud::GameData::SetIsTutorial(true);
    BuildHud();
    // The crosshair is opened before the nodes are registered, because registering also hides it,
    // as the last check shows.
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    scene->RegisterTutorialNodes();

    TutorialMgr& tutorial = *TutorialMgr::m_pThis;
    // Registering hides the controls, the score and the time but leaves the HP display and the
    // exit button visible, so the player can see the health and leave at any point.
    struct Case
    {
        const char* name;
        bool shown;
    } cases[] = {{"grenade_btn", false},    {"jump_btn", false},     {"zoom_btn", false},
                 {"skill_btn", false},      {"chatting_btn", false}, {"user_list_btn", false},
                 {"dirback_sprite", false}, {"dir_sprite", false},   {"score_ui", false},
                 {"hp_char_sprite", true},  {"hp_bar_layer", true},  {"hp_bar_sprite", true},
                 {"hp_label", true},        {"TIME", false},         {"exit_btn", true}};
    for (const Case& c : cases)
    {
        pf::SceneNode* node = tutorial.GetNodeFromNodeMap(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->isVisible(), c.shown) << c.name;
    }
    EXPECT_EQ(tutorial.GetNodeFromNodeMap("exit_btn"), Tag(GameScene::kTagExitButton));
    // Registering lifts the exit button from 300 to 100000, which keeps it above whatever the
    // tutorial lays over the screen.
    EXPECT_EQ(Tag(GameScene::kTagExitButton)->getLocalZOrder(), 100000);
    EXPECT_EQ(tutorial.GetNodeFromNodeMap("hp_bar_sprite"),
              scene->GetHPLayerChildByTag(GameScene::kTagHPGauge));
    EXPECT_FALSE(Cloud::GUIData::GetMainChattingLayer()
                     ->getChildByTag(GameScene::kTagCommunicationButton)
                     ->isVisible());
    EXPECT_FALSE(crosshair->GetCrossHairUI()->IsVisible());
}

} // namespace
