// The battle HUD's own controls: the windows of the set-up, the permissions and settings, the
// consumable slot, the continue button, the bomb side swap and the game-end hiding.
#include "MotionFixture.h"

#include "Common/ItemUtil.h"
#include "Guide/GuideSystem.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Social/UIFriendModeRoom.h"

#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

using battletest::MotionFixture;
using TouchEventType = GameScene::TouchEventType;

// The tests here write to static stores and to the shared client data, which outlive a test, so
// this fixture adds the clean-up for exactly the entries they touch.
class GameSceneHudControlsTest : public MotionFixture
{
protected:
    // Pointers to nodes and windows go first, then the settings return to their defaults, and only
    // then does the base fixture run its own clean-up. A test that stores something new here
    // should reset it in this method too, or the next test starts with it.
    void TearDown() override
    {
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::GUIData::SetChattingXSprite(nullptr);
        Cloud::GUIData::SetMainChattingLayer(nullptr);
        Cloud::GUIData::GetHideUIToGameEnd()->clear();
        Common::GetMyClientData()->iChatFilter = 0;
        Common::GetMyClientData()->bAutoFire = true;
        Common::GetMyClientData()->stThrow = stKeyUserSetting();
        MotionFixture::TearDown();
    }

    // Compares the whole file name with each entry of the rig's audio log. The log is not emptied
    // between calls, so a result counts from the start of the log: the consumable test reads 0
    // first and 3 after three changes.
    int EffectPlays(const std::string& file)
    {
        int plays = 0;
        for (const auto& play : m_rig.Audio().Log())
            if (play.file == file)
                ++plays;
        return plays;
    }

    // Looks the button up by tag on each call instead of keeping a pointer, so it is right even if
    // ShowContinueBtn replaces the node. It gives null before the first ShowContinueBtn, and the
    // tests dereference the result unchecked, so that call must come first.
    pf::Button* ContinueButton() const
    {
        return dynamic_cast<pf::Button*>(scene->getChildByTag(GameScene::kTagContinueButton));
    }
};

TEST_F(GameSceneHudControlsTest, ChatAndShootButtonsFollowTheSettings)
{
    Me(1);
    pf::Button* chat = pf::Button::create();
    pf::ImageNode* chatX = pf::ImageNode::create();
    pf::Button* shoot = pf::Button::create();
    for (pf::SceneNode* node : std::vector<pf::SceneNode*>{chat, chatX, shoot})
        scene->addChild(node);
    Cloud::InputData::SetChattingButton(chat);
    Cloud::GUIData::SetChattingXSprite(chatX);
    Cloud::InputData::SetShootButton(shoot);

    // A chat filter of 1 closes the chat in both modes tried, 0 and 6. With filter 0 it is closed
    // only for mode 6 in state 1; mode 10 in the same state keeps it, so the state alone does not
    // decide.
    const struct
    {
        int chatFilter;
        unsigned char mode;
        unsigned char state;
        bool chatAllowed;
    } chats[] = {
        {0, 0, 1, true},  {1, 0, 0, false}, {0, 6, 0, true},
        {0, 6, 1, false}, {1, 6, 0, false}, {0, 10, 1, true},
    };
    for (const auto& c : chats)
    {
        SCOPED_TRACE("CHFT " + std::to_string(c.chatFilter) + " mode " + std::to_string(c.mode) + " state " +
                     std::to_string(c.state));
        Common::GetMyClientData()->iChatFilter = c.chatFilter;
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        scene->UpdateSettingUI();
        EXPECT_EQ(chat->isTouchEnabled(), c.chatAllowed);
        // The cross over the chat button is the exact inverse of its touch permission, so the two
        // must be updated together.
        EXPECT_EQ(chatX->isVisible(), !c.chatAllowed);
    }

    // Auto fire hides the shoot button only for a weapon whose m_byChargeWeapon is 0. With the
    // value 1 the button stays in both settings, since such a weapon still needs it.
    const struct
    {
        unsigned char exempt;
        bool autoFire;
        bool shown;
    } shoots[] = {{0, false, true}, {0, true, false}, {1, true, true}, {1, false, true}};
    for (const auto& c : shoots)
    {
        SCOPED_TRACE("exempt " + std::to_string(c.exempt) + " auto fire " + std::to_string(c.autoFire));
        rifle.m_byChargeWeapon = c.exempt;
        Common::GetMyClientData()->bAutoFire = c.autoFire;
        scene->UpdateSettingUI();
        EXPECT_EQ(shoot->isVisible(), c.shown);
    }
}

TEST_F(GameSceneHudControlsTest, JumpAndAttackPermissions)
{
    auto* jump = pf::Button::create();
    pf::ImageNode* cross = pf::ImageNode::create();
    cross->setVisible(false);
    scene->addChild(jump, 300, GameScene::kTagJumpButton);
    scene->addChild(cross, 300, GameScene::kTagJumpCross);

    // Map type 4 forbids jumping and map type 1 allows it. The button, the cross and the stored
    // permission have to change together.
    Cloud::MapData::SetMapType(4);
    scene->UpdatePossibleJump();
    EXPECT_FALSE(jump->isEnabled());
    EXPECT_TRUE(cross->isVisible());
    EXPECT_FALSE(Cloud::CharData::GetEnableJump());
    // The cross is hidden by hand while jumping is still forbidden. A second call that rewrote the
    // nodes would show it again, so a cross that stays hidden proves the early way out when the
    // permission has not changed.
    cross->setVisible(false);
    scene->UpdatePossibleJump();
    EXPECT_FALSE(cross->isVisible()) << "an unchanged value touches nothing";
    Cloud::MapData::SetMapType(1);
    scene->UpdatePossibleJump();
    EXPECT_TRUE(jump->isEnabled());
    EXPECT_FALSE(cross->isVisible());

    // Modes 6 and 10 hold the attack back outside state 1, shown here with states 0 and 2. Mode 1
    // allows it even in state 0.
    const struct
    {
        unsigned char mode;
        unsigned char state;
        bool attack;
    } attacks[] = {{6, 0, false}, {10, 2, false}, {6, 1, true}, {1, 0, true}};
    for (const auto& c : attacks)
    {
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        scene->UpdatePossibleAttack();
        EXPECT_EQ(Cloud::CharData::GetIsPossibleAttack(), c.attack) << int(c.mode) << " " << int(c.state);
    }
}

TEST_F(GameSceneHudControlsTest, ModeLoadHidesTheModePropsAndSetsTheAttackPermission)
{
    UserInfor& me = Me(1);
    pf::SceneNode* skillMark = pf::SceneNode::create();
    me.pCharModel->addChild(skillMark);
    // Slot 0 holds the skill mark and slots 1 to 4 hold the mode props. Loading a mode must hide
    // only the latter, so a loop there that began at 0 would fail this test.
    me.pPropModel[0] = skillMark;
    for (int prop = 1; prop < 5; ++prop)
    {
        me.pPropModel[prop] = pf::SceneNode::create();
        me.pCharModel->addChild(me.pPropModel[prop]);
    }
    pf::SceneNode* pumpMark = pf::SceneNode::create();
    pf::SceneNode* itemMark = pf::SceneNode::create();
    me.pCharModel->addChild(pumpMark, 0, GameScene::kTagModelPumpMark);
    me.pCharModel->addChild(itemMark, 0, GameScene::kTagModelItemMark);

    Cloud::MapData::SetMode(6);
    Cloud::GameData::SetGameState(0);
    // The permission starts as true, so the false read at the end can only come from GameModeLoad.
    Cloud::CharData::SetIsPossibleAttack(true);
    scene->GameModeLoad(6);
    for (int prop = 1; prop < 5; ++prop)
        EXPECT_FALSE(me.pPropModel[prop]->isVisible()) << prop;
    EXPECT_TRUE(skillMark->isVisible()) << "the skill mark is no mode prop";
    EXPECT_FALSE(pumpMark->isVisible());
    EXPECT_FALSE(itemMark->isVisible());
    EXPECT_FALSE(Cloud::CharData::GetIsPossibleAttack()) << "battle royale before its start";
}

TEST_F(GameSceneHudControlsTest, SetUpMakesTheWindowsOfTheMode)
{
    Cloud::MapData::SetMode(1);
    scene->UIInit();
    EXPECT_NE(scene->getChildByTag(GameScene::kTagIngameMenu), nullptr);
    EXPECT_NE(scene->getChildByTag(GameScene::kTagIngameOption), nullptr);
    // The option window is 10 above the menu, so it covers the menu when both are open.
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagIngameMenu)->getLocalZOrder(), 5200);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagIngameOption)->getLocalZOrder(), 5210);
    // Mode 1 is neither a friend match nor the bomb mode, so neither of their windows may be made.
    EXPECT_EQ(scene->m_pUIFriendModeRoom, nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagBombModeUI), nullptr);
}

TEST_F(GameSceneHudControlsTest, FriendMatchAndBombSetUpShowTheirWindows)
{
    Cloud::MapData::SetMode(7);
    Cloud::MapData::SetGameScene(scene);
    scene->UIInit();
    ASSERT_NE(scene->m_pUIFriendModeRoom, nullptr);
    EXPECT_TRUE(scene->m_pUIFriendModeRoom->IsDisplayed());
    EXPECT_EQ(scene->m_pUIFriendModeRoom->getParent(), scene);

    // CreateBombModeUI makes the window hidden and with its first flag set; the later UIInit finds
    // it by its tag and shows it. Comparing the pointers afterwards proves that the window was not
    // replaced.
    Cloud::MapData::SetMode(15);
    scene->CreateBombModeUI();
    auto* bomb = dynamic_cast<UIBombMode*>(scene->getChildByTag(GameScene::kTagBombModeUI));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getLocalZOrder(), 750);
    EXPECT_TRUE(bomb->GetIsFirst());
    EXPECT_FALSE(bomb->IsDisplayed());
    scene->UIInit();
    EXPECT_TRUE(bomb->IsDisplayed()) << "a window made earlier is only shown";
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagBombModeUI), bomb);
}

TEST_F(GameSceneHudControlsTest, BattleRoyaleSetUpBuildsItsButtons)
{
    // The throw scale is set to 2.0 while the battle royale grenade button is expected at 1.0, so
    // a button that took the setting over unchanged would fail.
    Common::GetMyClientData()->stThrow.fScale = 2.0f;
    auto* weapons = new UIWeapon(scene, scene);
    Cloud::GUIData::SetWeaponUI(weapons);
    pf::LayerNode* chat = pf::LayerNode::create();
    scene->addChild(chat);
    Cloud::GUIData::SetMainChattingLayer(chat);
    pf::SceneNode* users = pf::SceneNode::create();
    // An unusual position, so that the hero change button matches it only by copying it from the
    // user list button it stands in for.
    users->setPosition(pf::Float2(40.0f, 12.0f));
    chat->addChild(users, 1, GameScene::kTagUserListButton);
    pf::SceneNode* throwButton = pf::SceneNode::create();
    throwButton->setPosition(pf::Float2(800.0f, 100.0f));
    scene->addChild(throwButton, 300, GameScene::kTagGrenadeButton);

    Cloud::MapData::SetMode(6);
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    scene->UIInit();

    EXPECT_FALSE(users->isVisible());
    EXPECT_FALSE(throwButton->isVisible());
    pf::SceneNode* change = chat->getChildByTag(GameScene::kTagBattleRoyalChangeCharButton);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getPosition(), users->getPosition());
    EXPECT_EQ(change->getContentSize(), pf::Extent2(58.0f, 58.0f));
    EXPECT_EQ(change->getOpacity(), 100);
    pf::SceneNode* grenade = scene->getChildByTag(GameScene::kTagBattleRoyalGrenadeButton);
    ASSERT_NE(grenade, nullptr);
    EXPECT_FALSE(grenade->isVisible());
    EXPECT_FLOAT_EQ(grenade->getScaleX(), 1.0f);
    // With the throw button at (800, 100) and a scale setting of 2.0, the new button lies 6 to the
    // right and 140 down: (806, -40).
    EXPECT_EQ(grenade->getPosition(), pf::Float2(806.0f, -40.0f));
    EXPECT_EQ(grenade->getLocalZOrder(), 300);
    for (int slot = 0; slot < 2; ++slot)
        EXPECT_TRUE(weapons->GetSlotButton(slot)->getChildByTag(UIWeapon::kTagWeaponCount)->isVisible());
    // The test owns this window, so the store must let go of it before the delete or it would keep
    // a dangling pointer.
    Cloud::GUIData::SetWeaponUI(nullptr);
    delete weapons;
}

TEST_F(GameSceneHudControlsTest, ConsumablesCycleInTheirSlot)
{
    ASSERT_TRUE(ReferenceManager::Item.Initialize());
    UserInfor& me = Me(1);
    UIWeapon weapons(scene, scene);
    Cloud::GUIData::SetWeaponUI(&weapons);
    // A number left over from an item that is no longer carried. The first touch must replace it
    // with 0, not keep it.
    weapons.m_usEquipUseTypeItemSeq = 9;

    scene->touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Ended);
    EXPECT_EQ(weapons.GetEquipUseTypeItemSeq(), 0) << "nothing carried: the slot is cleared";
    EXPECT_EQ(EffectPlays("weapon_switch.ogg"), 0);

    // Two items of type 14 with different indexes, numbered 5 and 6, give the slot something to
    // cycle through.
    for (unsigned short seq : {5, 6})
    {
        ITEM::ItemInfo item;
        item.usSeq = seq;
        item.btType = 14;
        item.iIndex = seq == 5 ? 1 : 2;
        item.btCount1 = 1;
        ASSERT_NE(ItemUtil::NewUserItem(me, item), nullptr);
    }
    scene->touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Began);
    EXPECT_EQ(weapons.GetEquipUseTypeItemSeq(), 0) << "touch-ended only";
    // From the empty slot the first touch takes item 5, the next 6, and the third wraps round to
    // 5.
    for (unsigned short expected : {5, 6, 5})
    {
        scene->touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Ended);
        EXPECT_EQ(weapons.GetEquipUseTypeItemSeq(), expected);
    }
    // One sound for each real change. Clearing the slot and the touch-began event added none.
    EXPECT_EQ(EffectPlays("weapon_switch.ogg"), 3);

    // Bit 16 marks the dead. The next item would have been 6, so a slot still at 5 shows that the
    // touch was refused.
    me.uState = 16;
    scene->touchChangeNextUseTypeItemEvent(nullptr, TouchEventType::Ended);
    EXPECT_EQ(weapons.GetEquipUseTypeItemSeq(), 5) << "the dead cycle nothing";
    // The window lives on this function's stack, so the store is cleared before it goes out of
    // scope.
    Cloud::GUIData::SetWeaponUI(nullptr);
    ItemUtil::ClearUserItems(me);
    ReferenceManager::Item.Release();
}

TEST_F(GameSceneHudControlsTest, ContinueButtonTimesOutOnceAndThenIgnoresTouches)
{
    // A fixed seed makes the 40 random positions the same in each run, so a failure can be
    // repeated.
    pf::Random::Get().SeedShared(46);
    for (int i = 0; i < 40; ++i)
    {
        scene->ShowContinueBtn(true);
        const pf::Float2 at = ContinueButton()->getPosition();
        EXPECT_GE(at.x, 70.0f);
        EXPECT_LE(at.x, 890.0f);
        EXPECT_GE(at.y, 230.0f);
        EXPECT_LE(at.y, 320.0f);
        // The cast drops the fraction, so both sides agree only if x has none.
        EXPECT_EQ(at.x, static_cast<float>(static_cast<int>(at.x))) << "whole scene units";
    }
    EXPECT_EQ(ContinueButton()->getLocalZOrder(), 530);
    EXPECT_TRUE(ContinueButton()->isVisible());

    // Shown again after 15 s: the time-out starts over.
    m_rig.AdvanceTime(15.0f, 0.5f);
    scene->ShowContinueBtn(true);
    // The clock now stands 36.5 s after the first showing but 21.5 s after the latest. A timer
    // left from the first one would have fired by now.
    m_rig.AdvanceTime(21.5f, 0.5f);
    EXPECT_TRUE(scene->noticeConfirms.empty());
    EXPECT_TRUE(ContinueButton()->isVisible());
    // This brings the latest showing to 22.5 s, so the time-out lies between 21.5 and 22.5 s.
    m_rig.AdvanceTime(1.0f, 0.5f);
    ASSERT_EQ(scene->noticeConfirms.size(), 1u);
    // The time-out reports itself as a finished touch, in message mode 1, and hides the button.
    EXPECT_EQ(scene->noticeConfirms[0].second, TouchEventType::Ended);
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(ContinueButton()->isVisible());

    m_rig.AdvanceTime(60.0f, 0.5f);
    EXPECT_EQ(scene->noticeConfirms.size(), 1u) << "one time-out";

    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open(2));
    Cloud::NetData::SetSelectedNetTag(2);
    Me(1);
    scene->touchContinueEvent(ContinueButton(), TouchEventType::Ended);
    EXPECT_TRUE(sent.TakeOpcode(30).empty()) << "a hidden button sends nothing";
    // Touches are still enabled, because a refused touch must not block the player's input.
    EXPECT_TRUE(Cloud::InputData::GetIsEnableTouch());
}

TEST_F(GameSceneHudControlsTest, TouchingTheContinueButtonAsksForTheRespawn)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open(2));
    Cloud::NetData::SetSelectedNetTag(2);
    Me(1);
    Cloud::MapData::SetMode(1);
    scene->ShowContinueBtn(true);
    scene->touchContinueEvent(ContinueButton(), TouchEventType::Began);
    EXPECT_TRUE(ContinueButton()->isVisible()) << "touch-ended only";
    scene->touchContinueEvent(ContinueButton(), TouchEventType::Ended);
    EXPECT_EQ(sent.TakeOpcode(30).size(), 1u);
    EXPECT_FALSE(ContinueButton()->isVisible());
    // Input is switched off once the request has gone out, which keeps the player from acting
    // while waiting for the answer.
    EXPECT_FALSE(Cloud::InputData::GetIsEnableTouch());
    // 30 s is well past the time-out of an untouched button, so the touch must have stopped the
    // timer.
    m_rig.AdvanceTime(30.0f, 0.5f);
    EXPECT_TRUE(scene->noticeConfirms.empty()) << "no time-out after the touch";

    // The first half left touches off. They are turned on again so that the last check can tell
    // whether mode 7 leaves them alone.
    Cloud::InputData::SetIsEnableTouch(true);
    Cloud::MapData::SetMode(7);
    scene->ShowContinueBtn(true);
    scene->touchContinueEvent(ContinueButton(), TouchEventType::Ended);
    EXPECT_TRUE(Cloud::InputData::GetIsEnableTouch()) << "a friend match keeps the touches";
}

TEST_F(GameSceneHudControlsTest, BombSideSwapFlipsEveryTeam)
{
    UserInfor& me = Me(1);
    UserInfor& other = Armed(2);
    other.btTeam = 1;
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->m_uMySeq = 1;
    bomb->m_btMyTeam = 0;
    scene->BombModeChangeTeam();
    EXPECT_EQ(me.btTeam, 1);
    EXPECT_EQ(other.btTeam, 0);
    EXPECT_EQ(bomb->m_btMyTeam, 1);
    // Both users are recoloured, once each and in the order of their numbers, because their team
    // colours would otherwise show the old sides.
    EXPECT_EQ(scene->recoloured, (std::vector<unsigned int>{1, 2}));
    // A second swap must restore the first teams, which would fail if the swap set fixed sides
    // instead of flipping them.
    scene->BombModeChangeTeam();
    EXPECT_EQ(me.btTeam, 0);
    EXPECT_EQ(bomb->m_btMyTeam, 0);
}

TEST_F(GameSceneHudControlsTest, GameEndHidesTheListedNodes)
{
    pf::SceneNode* shown = pf::SceneNode::create();
    pf::SceneNode* hidden = pf::SceneNode::create();
    hidden->setVisible(false);
    scene->addChild(shown);
    scene->addChild(hidden);
    // The list may hold a null entry and a node that is already hidden. The null is skipped
    // without ending the walk, and the hidden node is not toggled back into view.
    Cloud::GUIData::SetHideUIToGameEnd({shown, nullptr, hidden});
    scene->HideGameHUD();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

} // namespace
