/*
 * Feeds made-up key, button and wheel events into the input system and checks what they do to the
 * player's move input, the camera, the windows and the weapon tab. The fixture maps physical keys
 * to logical ones before each test. A test then presses or scrolls, calls a handler on the scene
 * and ends the frame, so that the next step starts without the old key edges. Key state, mode,
 * attack permission and the registered weapon window live outside the fixture, so what one test
 * changes there can reach the next unless it is put back.
 */
#include "MapViewFixture.h"

#include "System/InputSystem.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"
#include "UI/Help/FriendModeHelpPopupUI.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Input.h"
#include "pf/Widgets.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

using namespace Cloud::InputData;

// A code-built window under any tag that leaves the back key to the escape chain (as the
// selection and the scoreboard do); backKey makes it take the key itself.
class TaggedWindow : public CommonUI
{
public:
    explicit TaggedWindow(int tag, bool backKey = false) : m_iTag(tag), m_bBackKey(backKey) {}
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return m_iTag; }
    // The style decides who handles the back key: 0 lets the window take it, while kStyleNoBackKey
    // leaves it to the order that ToggleEscape follows.
    std::uint8_t getRegistPopupStyle() override { return m_bBackKey ? 0 : kStyleNoBackKey; }
    int getRegistZOrder() override { return 600; }
    const char* getUIClassName() override { return "TaggedWindow"; }

private:
    int m_iTag;
    bool m_bBackKey;
};

// Stands in for the weapon window and counts calls. The two overrides do not call the base, so
// neither a picture change nor a down action really runs, while the selected tab is still the one
// UIWeapon keeps.
class SpyWeaponUI : public UIWeapon
{
public:
    explicit SpyWeaponUI(GameScene* scene) : UIWeapon(scene, scene) {}
    void UpdateBattleRoyalWeaponTabImg() override { ++tabPictures; }
    void KeyDownBattleRoyalDpadDownBtn() override { ++downActions; }
    int tabPictures = 0;
    int downActions = 0;
};

class InputSystemTest : public MapViewFixture
{
protected:
    // The base runs first because the lines below need its scene and player. Old mappings are
    // dropped before the new ones are set, so a test sees just the keys listed here.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        ResetKeyMappings();
        SetKeyMapping(pf::KeyId::W, MoveForward);
        SetKeyMapping(pf::KeyId::A, MoveLeft);
        SetKeyMapping(pf::KeyId::D, MoveRight);
        SetKeyMapping(pf::KeyId::S, MoveBackward);
        SetKeyMapping(pf::KeyId::Digit1, ChangeMainWeapon);
        SetKeyMapping(pf::KeyId::Digit2, ChangeSubWeapon);
        // Logical key 19 has no name here, hence the cast. The weapon test presses B and expects
        // tab 2 from it.
        SetKeyMapping(pf::KeyId::B, static_cast<KeyMapping>(19));
        SetKeyMapping(0, Shoot);
        // Scrolling the wheel is read back under logical key 24, so the wheel tests depend on this
        // mapping.
        SetKeyMapping(4, static_cast<KeyMapping>(24));
        m_weapon = std::make_unique<SpyWeaponUI>(scene);
        // The registration takes a raw pointer while m_weapon keeps ownership, so TearDown has to
        // clear it before the fixture and its spy are destroyed.
        Cloud::GUIData::SetWeaponUI(m_weapon.get());
        Cloud::CameraData::SetCameraUserInformation(me);
        Cloud::CameraData::SetCameraSpeed(0.5f);
    }

    // Puts shared state back: attack is allowed again because some tests forbid it, and held keys
    // are released because several tests end with one still down. The scene's window pointers are
    // cleared while the scene is still in place, before the base takes it apart.
    void TearDown() override
    {
        Cloud::GUIData::SetWeaponUI(nullptr);
        Cloud::CharData::SetIsPossibleAttack(true);
        ResetKeyMappings();
        ResetKeyDownFlagsAndValues();
        scene->m_pUIFriendModeRoom = nullptr;
        scene->m_pPopupIngameMenu = nullptr;
        scene->m_pPopupIngameOption = nullptr;
        scene->m_pUIBRHUD = nullptr;
        MapViewFixture::TearDown();
    }

    // An open code-built window at the tag.
    // An open code-built window at the tag; one that takes the back key is put in front.
    CommonUI* OpenWindow(int tag, bool backKey = false)
    {
        const int z = backKey ? 30000 : 600;
        auto* window = pf::Create<TaggedWindow>(tag, backKey);
        // The tag given here is how Open() finds the window again, so two windows under one tag in
        // the same test could not be told apart.
        scene->addChild(window, z, tag);
        window->openUISelf(scene, 0, z);
        return window;
    }

    // A missing child and a child that is no CommonUI both give a null cast, so either counts as
    // not open instead of crashing the test.
    bool Open(int tag) const
    {
        auto* window = dynamic_cast<CommonUI*>(scene->getChildByTag(tag));
        return window != nullptr && window->isOpened();
    }

    // The menu is reachable both by its tag and through the scene's pointer. It starts hidden, and
    // the escape tests rely on that when they expect the first free escape to show it.
    UIPopupIngameMenu* MakeMenu()
    {
        UIPopupIngameMenu* menu = UIFactory::CreateUI<UIPopupIngameMenu>();
        scene->addChild(menu, menu->getLocalZOrder(), GameScene::kTagIngameMenu);
        scene->m_pPopupIngameMenu = menu;
        return menu;
    }

    UIFriendModeRoom* MakeRoom(bool shown)
    {
        // The room shows only on the registered battle.
        Cloud::MapData::SetGameScene(scene);
        UIFriendModeRoom* room = UIFactory::CreateUI<UIFriendModeRoom>();
        scene->addChild(room);
        scene->m_pUIFriendModeRoom = room;
        if (shown)
            room->Show(true);
        return room;
    }

    // Left is positive x and forward is positive y: W with A gives about (0.707, 0.707), and S
    // alone gives (0, -1).
    pf::Float2 Stick() const { return {me->fMoveInput[0], me->fMoveInput[1]}; }

    // One frame of key edges: the handlers see them, then the frame ends.
    static void EndFrame() { UpdateKeyReleasedAndValues(); }

    std::unique_ptr<SpyWeaponUI> m_weapon;
};

// Checks the held state and the one-frame edges apart. Press and release fall in the same frame
// here, so W ends up not held while its release edge is still set.
TEST_F(InputSystemTest, KeysAndButtonsReachTheirLogicalKeys)
{
    InputSystem::Keyboard::Press(pf::KeyId::W);
    EXPECT_TRUE(IsDown(MoveForward));
    EXPECT_TRUE(IsCurrentFrameDown(MoveForward));
    // A key without a mapping has to pass through without disturbing W, whose release is checked
    // next.
    InputSystem::Keyboard::Press(pf::KeyId::Q); // unmapped
    InputSystem::Keyboard::Release(pf::KeyId::W);
    EXPECT_FALSE(IsDown(MoveForward));
    EXPECT_TRUE(IsCurrentFrameRelease(MoveForward));

    pf::MouseEvent click;
    click.button = 0;
    InputSystem::Mouse::Press(click);
    EXPECT_TRUE(IsDown(Shoot));
    InputSystem::Mouse::Release(click);
    EXPECT_TRUE(IsCurrentFrameRelease(Shoot));

    pf::MouseEvent wheel;
    wheel.type = pf::MouseEvent::Type::Scroll;
    wheel.scroll = pf::Float2(0.0f, -2.0f);
    InputSystem::Mouse::Scroll(wheel);
    EXPECT_FLOAT_EQ(GetKeyValue(static_cast<KeyMapping>(24)), -2.0f);
    EXPECT_TRUE(InputSystem::Initialize(scene));
}

TEST_F(InputSystemTest, MoveKeysGiveANormalisedDirectionAndEndAtRest)
{
    InputSystem::Keyboard::Press(pf::KeyId::W);
    InputSystem::Keyboard::Press(pf::KeyId::A);
    InputSystem::ProcessCharacterMove(scene);
    // Two keys give (1, 1), whose length is the root of 2, so each part becomes 1 / 1.414 = 0.7071
    // and a diagonal is no faster than a straight move.
    const float d = std::sqrt(0.5f);
    EXPECT_NEAR(Stick().x, d, 1e-6f);
    EXPECT_NEAR(Stick().y, d, 1e-6f);
    EndFrame();

    // No key changed: the input stays as it is.
    me->fMoveInput[0] = 0.25f;
    // No combination of keys yields 0.25, since a part is 0, 0.707 or 1 in size. If the marker
    // survives, the handler did not write the input at all.
    InputSystem::ProcessCharacterMove(scene);
    EXPECT_FLOAT_EQ(Stick().x, 0.25f);

    // A is still held from the first step, so pressing D cancels it on x, and letting go of W
    // leaves y at 0. The sum is a zero vector, which must come out as rest and not as a division
    // by zero.
    InputSystem::Keyboard::Release(pf::KeyId::W);
    InputSystem::Keyboard::Press(pf::KeyId::D); // left and right cancel
    InputSystem::ProcessCharacterMove(scene);
    EXPECT_FLOAT_EQ(Stick().x, 0.0f);
    EXPECT_FLOAT_EQ(Stick().y, 0.0f);
    EndFrame();

    // A and D are both still down, so S alone decides the direction.
    InputSystem::Keyboard::Press(pf::KeyId::S);
    InputSystem::ProcessCharacterMove(scene);
    EXPECT_FLOAT_EQ(Stick().x, 0.0f);
    EXPECT_FLOAT_EQ(Stick().y, -1.0f);
}

// A turn has three phases across frames: the first axis value begins it, a later one turns the
// camera, and a frame without a value ends it. EndFrame between the calls is what lets the handler
// see them as separate frames.
TEST_F(InputSystemTest, TurnAxesBeginMoveAndEndOnce)
{
    const auto vertical = static_cast<KeyMapping>(6), horizontal = static_cast<KeyMapping>(7);
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    SetKeyValue(horizontal, 10.0f);
    InputSystem::ProcessCharacterRotation(scene); // begins: no turn yet
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw);
    EndFrame();

    SetKeyValue(horizontal, 30.0f);
    SetKeyValue(vertical, 0.0f);
    InputSystem::ProcessCharacterRotation(scene);
    EXPECT_NE(Cloud::CameraData::GetCameraAngleX(), yaw);
    EndFrame();

    // Sends made while turning are dropped here, so the count of 1 belongs to the end of the turn
    // alone. It stays 1 after another idle frame, which shows the end is sent once.
    scene->moveSends.clear();
    InputSystem::ProcessCharacterRotation(scene); // the turn ends
    EXPECT_EQ(scene->moveSends.size(), 1u);
    EndFrame();
    InputSystem::ProcessCharacterRotation(scene); // still at rest: nothing more is sent
    EXPECT_EQ(scene->moveSends.size(), 1u);
}

// Everything is open at once and each escape may close one thing. The order is the window with its
// own back key, alert, options, help, selection, friend room, scoreboard, and then the menu opens
// and closes. Each step also checks that the next in line is still open, so a press that closes
// two fails.
TEST_F(InputSystemTest, EscapeClosesTheTopmostWindowFirstThenOpensTheMenu)
{
    UIPopupIngameMenu* menu = MakeMenu();
    UIPopupIngameOptionSetting* options = UIFactory::CreateUI<UIPopupIngameOptionSetting>();
    scene->addChild(options, options->getLocalZOrder(), GameScene::kTagIngameOption);
    scene->m_pPopupIngameOption = options;
    options->Show(true);
    // These four windows share z order 600, so the order in which they close cannot come from
    // their z.
    OpenWindow(GameScene::kTagAlertPopup);
    OpenWindow(IngameHelpPopupUI::kRegistTag);
    OpenWindow(GameScene::kTagSelectUI);
    OpenWindow(GameScene::kTagScoreboard);
    MakeRoom(true);
    // A window that takes the back key itself goes before the whole chain.
    CommonUI* own = OpenWindow(40, true);
    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(own->isOpened());
    EXPECT_TRUE(Open(GameScene::kTagAlertPopup));

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(Open(GameScene::kTagAlertPopup));
    EXPECT_TRUE(options->IsDisplayed());

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(options->IsDisplayed());
    EXPECT_TRUE(Open(IngameHelpPopupUI::kRegistTag));

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(Open(IngameHelpPopupUI::kRegistTag));
    EXPECT_TRUE(Open(GameScene::kTagSelectUI));

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(Open(GameScene::kTagSelectUI));
    EXPECT_TRUE(scene->GetUIFriendModeRoom()->IsDisplayed());

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(scene->GetUIFriendModeRoom()->IsDisplayed());
    EXPECT_TRUE(Open(GameScene::kTagScoreboard));

    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(Open(GameScene::kTagScoreboard));
    EXPECT_FALSE(menu->IsDisplayed());

    InputSystem::ToggleEscape(scene);
    EXPECT_TRUE(menu->IsDisplayed());
    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(menu->IsDisplayed());
}

// State 16 is the dead player. The selection is skipped and stays open, so the first escape
// already reaches the menu, whereas for a living player it would close the selection.
TEST_F(InputSystemTest, EscapeLeavesTheSelectionOfADeadPlayer)
{
    UIPopupIngameMenu* menu = MakeMenu();
    OpenWindow(GameScene::kTagSelectUI);
    me->uState = 16;
    InputSystem::ToggleEscape(scene);
    EXPECT_TRUE(Open(GameScene::kTagSelectUI));
    EXPECT_TRUE(menu->IsDisplayed());
}

TEST_F(InputSystemTest, EscapeAsksToLeaveInTheRunningGameAndWaitsForTheChat)
{
    UIPopupIngameMenu* menu = MakeMenu();
    // A plain hidden node is enough for the message box, because it is looked up by tag and the
    // test reads just its visibility.
    pf::SceneNode* box = pf::SceneNode::create();
    box->setVisible(false);
    scene->addChild(box, 0, GameScene::kTagMessageBox);

    // In state 4 escape shows the message box with message mode 1 instead of the menu. In state 1,
    // set further down, it opens the menu.
    Cloud::GameData::SetGameState(4);
    InputSystem::ToggleEscape(scene);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(menu->IsDisplayed());
    InputSystem::ToggleEscape(scene); // the box goes first
    EXPECT_FALSE(box->isVisible());

    Cloud::GameData::SetGameState(1);
    pf::TextInput* chat = pf::TextInput::create(pf::Extent2{100.0f, 20.0f}, pf::NineSliceImage::create());
    scene->addChild(chat, 0, GameScene::kTagChatInput);
    // While the chat keyboard is open, escape must leave the menu alone. The same press after
    // closeKeyboard opens it, so the chat was the one thing holding it back.
    chat->openKeyboard();
    InputSystem::ToggleEscape(scene);
    EXPECT_FALSE(menu->IsDisplayed());
    chat->closeKeyboard();
    InputSystem::ToggleEscape(scene);
    EXPECT_TRUE(menu->IsDisplayed());
    // The message mode is shared state that this fixture's TearDown does not reset.
    Cloud::NetData::SetMessageMode(0);
}

TEST_F(InputSystemTest, EscapeShrinksTheLargeBattleRoyalMap)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud);
    scene->m_pUIBRHUD = hud;
    UIBattleRoyalMiniMap* map = hud->GetMiniMap();
    ASSERT_NE(map, nullptr);
    UIPopupIngameMenu* menu = MakeMenu();
    InputSystem::ToggleMiniMap(scene);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_SELECT_AREA) << "nothing to toggle while the drop area is chosen";
    // Starting the game ends the choice of the drop area, and from then on the toggle switches
    // between the small and the large form.
    map->StartGame();
    InputSystem::ToggleMiniMap(scene);
    EXPECT_EQ(map->GetForm(), UIBattleRoyalMiniMap::kFormLarge);
    // No window was opened here, so the large map by itself is enough to bring up the cursor.
    EXPECT_TRUE(InputSystem::UpdateCursorMode(scene));
    InputSystem::ToggleEscape(scene);
    EXPECT_EQ(map->GetForm(), UIBattleRoyalMiniMap::kFormSmall);
    EXPECT_FALSE(menu->IsDisplayed());
}

TEST_F(InputSystemTest, HelpTogglesTheWindowThatFitsTheBattle)
{
    InputSystem::ToggleHelp(scene);
    auto* help = dynamic_cast<IngameHelpPopupUI*>(scene->getChildByTag(IngameHelpPopupUI::kRegistTag));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpened());
    EXPECT_EQ(help->getLocalZOrder(), 610);
    // Toggling again closes the window but keeps the object, which is why help can still be read
    // here and further down.
    InputSystem::ToggleHelp(scene);
    EXPECT_FALSE(help->isOpened());

    // The friend match: its room's help while the room shows, nothing while it is closed.
    Cloud::MapData::SetMode(7);
    UIFriendModeRoom* room = MakeRoom(true);
    InputSystem::ToggleHelp(scene);
    auto* friendHelp =
        dynamic_cast<FriendModeHelpPopupUI*>(scene->getChildByTag(FriendModeHelpPopupUI::kRegistTag));
    ASSERT_NE(friendHelp, nullptr);
    EXPECT_TRUE(friendHelp->isOpened());
    EXPECT_EQ(friendHelp->getLocalZOrder(), 710);
    room->Hide();
    EXPECT_FALSE(friendHelp->isOpened()) << "the room's help closes with the room";
    // With the room hidden, the friend match must not fall back to the ordinary help, so both
    // windows have to stay closed.
    InputSystem::ToggleHelp(scene);
    EXPECT_FALSE(help->isOpened());
    EXPECT_FALSE(friendHelp->isOpened());

    // Battle royale: only while attack is possible.
    scene->m_pUIFriendModeRoom = nullptr;
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    Cloud::CharData::SetIsPossibleAttack(false);
    InputSystem::ToggleHelp(scene);
    // A null child means that the window was not even created, which is stricter than being
    // closed.
    EXPECT_EQ(scene->getChildByTag(BattleRoyalHelpPopupUI::kRegistTag), nullptr);
    Cloud::CharData::SetIsPossibleAttack(true);
    InputSystem::ToggleHelp(scene);
    auto* royalHelp = dynamic_cast<CommonUI*>(scene->getChildByTag(BattleRoyalHelpPopupUI::kRegistTag));
    ASSERT_NE(royalHelp, nullptr);
    EXPECT_TRUE(royalHelp->isOpened());
}

TEST_F(InputSystemTest, CursorShowsForWindowsAndADeadPlayerAndEndsTheMove)
{
    EXPECT_FALSE(InputSystem::UpdateCursorMode(scene));

    // A forward move is in progress when the window opens. Showing the cursor must zero it, or the
    // player would keep walking behind the window.
    me->fMoveInput[1] = 1.0f;
    OpenWindow(IngameHelpPopupUI::kRegistTag);
    EXPECT_TRUE(InputSystem::UpdateCursorMode(scene));
    EXPECT_FLOAT_EQ(me->fMoveInput[1], 0.0f);
    // The window is hidden, not closed, so this shows that visibility is what counts for the
    // cursor.
    scene->getChildByTag(IngameHelpPopupUI::kRegistTag)->setVisible(false);
    EXPECT_FALSE(InputSystem::UpdateCursorMode(scene));

    me->uState = 16;
    EXPECT_TRUE(InputSystem::UpdateCursorMode(scene));
    me->uState = 0;

    // A visible grenade button under tag 62 is no window.
    pf::SceneNode* grenade = pf::SceneNode::create();
    scene->addChild(grenade, 0, GameScene::kTagGrenadeButton);
    EXPECT_FALSE(InputSystem::UpdateCursorMode(scene));
}

// Slot 0 is current and holds weapon 3, while slot 1 is empty at first. The counters run on
// through the whole test: Digit1 and B bring both to 2, the refused Digit2 adds nothing, and the
// wheel adds a picture but no down action.
TEST_F(InputSystemTest, BattleRoyalWeaponKeysTakeTheTabAndTheDownAction)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    Cloud::CharData::SetIsPossibleAttack(true);
    SpyWeaponUI& weapon = *m_weapon;
    me->btWeapon1 = 3;
    me->btWeapon2 = 0;
    me->btCurWeaponSlot = 0;

    // The current slot runs the window's down action with its tab.
    InputSystem::Keyboard::Press(pf::KeyId::Digit1);
    InputSystem::Keyboard::Release(pf::KeyId::Digit1);
    InputSystem::ProcessCharacterAction(scene);
    EXPECT_EQ(weapon.downActions, 1);
    EXPECT_EQ(weapon.tabPictures, 1);
    EXPECT_EQ(weapon.GetBattleRoyalWeaponTab(), 0);
    EndFrame();

    InputSystem::Keyboard::Press(pf::KeyId::B);
    InputSystem::Keyboard::Release(pf::KeyId::B);
    InputSystem::ProcessCharacterAction(scene);
    EXPECT_EQ(weapon.downActions, 2);
    EXPECT_EQ(weapon.GetBattleRoyalWeaponTab(), 2);
    EndFrame();

    // An empty slot is refused.
    InputSystem::Keyboard::Press(pf::KeyId::Digit2);
    InputSystem::Keyboard::Release(pf::KeyId::Digit2);
    InputSystem::ProcessCharacterAction(scene);
    // Still 2, one picture each from Digit1 and B, so the refused key did not touch the tab.
    EXPECT_EQ(weapon.tabPictures, 2);
    EndFrame();

    // The wheel up asks for slot 1, not current: the tab is taken, the slot asked for.
    me->btWeapon2 = 5;
    pf::MouseEvent wheel;
    wheel.scroll = pf::Float2(0.0f, 1.0f);
    InputSystem::Mouse::Scroll(wheel);
    InputSystem::ProcessCharacterAction(scene);
    EXPECT_EQ(weapon.GetBattleRoyalWeaponTab(), 1);
    EXPECT_EQ(weapon.tabPictures, 3);
    EXPECT_EQ(weapon.downActions, 2);
    EndFrame();

    // Without attack nothing happens.
    Cloud::CharData::SetIsPossibleAttack(false);
    // Called directly and not through a key, so the refusal is shown to lie in the weapon change
    // itself. The tab staying at 1 proves that it returns before taking the new one.
    InputSystem::ChangeWeaponInBattleRoyal(scene, 0, 1);
    EXPECT_EQ(weapon.downActions, 2);
    EXPECT_EQ(weapon.GetBattleRoyalWeaponTab(), 1);
}

} // namespace
} // namespace battletest
