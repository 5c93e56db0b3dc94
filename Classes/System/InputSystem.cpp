/*
 * Turns raw key and mouse events into game actions in two stages. The Keyboard and Mouse handlers
 * only translate a code into a logical key and store its state in Cloud::InputData; the Process
 * functions later read that state, with its current-frame edges and previous values, and call the
 * scene's own touch, stick and view handlers. The Toggle functions open and close windows, and the
 * escape chain gives the key to the first window or state that claims it. UpdateCursorMode derives
 * the cursor from what is showing.
 */
#include "System/InputSystem.h"

#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/InputManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Game/UIWeapon.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"
#include "UI/Help/FriendModeHelpPopupUI.h"
#include "UI/Help/IngameHelpPopupUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilKeyMapping.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Scene.h"
#include "pf/Widgets.h"

#include <cstdint>

namespace InputSystem
{
namespace
{
using Cloud::InputData::KeyMapping;
using TouchEventType = pf::Widget::TouchEventType;

// Logical keys the table leaves unnamed.
constexpr auto kTurnVertical = static_cast<KeyMapping>(6);
constexpr auto kTurnHorizontal = static_cast<KeyMapping>(7);
constexpr auto kUseItemSlot = static_cast<KeyMapping>(14);
constexpr auto kChangeGrenade = static_cast<KeyMapping>(18);
constexpr auto kWeaponTab = static_cast<KeyMapping>(19);
constexpr auto kWheel = static_cast<KeyMapping>(24);

// Turns a change of an axis value into a rotation step: a change of 10 gives 3.5.
constexpr float kTurnRate = 0.35f;
constexpr int kWeaponTabDown = 2;
constexpr unsigned int kStateDead = 16;
constexpr unsigned char kModeFriendMatch = 7;
constexpr unsigned char kModeFreeze = 9;

// Battle children the escape chain and the cursor read.
constexpr int kTagAlert = GameScene::kTagAlertPopup;
constexpr int kTagMessageBox = GameScene::kTagMessageBox;
constexpr int kTagOption = GameScene::kTagIngameOption;
constexpr int kTagSelect = GameScene::kTagSelectUI;
constexpr int kTagScoreboard = GameScene::kTagScoreboard;
constexpr int kTagChatInput = GameScene::kTagChatInput;
constexpr int kTagTownWindow103 = 103;
constexpr int kTagLeagueRoom = 62;
constexpr int kCursorWindows[] = {1004, 125, 122, 124, 112, 106, 28, 115, 126, 127};

// A window shows while open (code-built) or displayed (layout-built); any other node while visible.
bool IsShowing(const pf::SceneNode* node)
{
    if (node == nullptr)
        return false;
    // A CommonUI answers by its open state alone, so the node's own visibility is not asked for
    // it. The const_cast only serves this query.
    if (auto* window = dynamic_cast<CommonUI*>(const_cast<pf::SceneNode*>(node)))
        return window->isOpened();
    if (auto* window = dynamic_cast<const IUserInterface*>(node))
        return window->IsDisplayed() && window->isVisible();
    return node->isVisible();
}

bool IsChildShowing(const CommonScene* scene, int tag)
{
    return scene != nullptr && IsShowing(scene->getChildByTag(tag));
}

// Closes the child when it shows; true when it did.
bool CloseChild(CommonScene* scene, int tag)
{
    pf::SceneNode* node = scene->getChildByTag(tag);
    if (!IsShowing(node))
        return false;
    // Each kind is closed in its own way, with the same order of types as in IsShowing, so a
    // window is shut by the state it was judged by.
    if (auto* window = dynamic_cast<CommonUI*>(node))
        window->closeUISelf(scene);
    else if (auto* window = dynamic_cast<IUserInterface*>(node))
        window->Hide();
    else
        node->setVisible(false);
    return true;
}

bool IsLocalPlayerDead()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr && me->uState == kStateDead;
}

UIBattleRoyalMiniMap* MiniMap(const GameScene* scene)
{
    UIBRHUD* hud = scene->GetUIBRHUD();
    // Null without a battle royale HUD or without a map in it; callers must test the result.
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

bool IsMiniMapLarge(const GameScene* scene)
{
    const UIBattleRoyalMiniMap* map = MiniMap(scene);
    return map != nullptr && map->GetForm() == UIBattleRoyalMiniMap::kFormLarge;
}

bool IsRoomDisplayed(const GameScene* scene)
{
    const UIFriendModeRoom* room = scene->GetUIFriendModeRoom();
    return room != nullptr && room->IsDisplayed();
}

bool IsChatBeingEdited(const CommonScene* scene)
{
    const auto* box = dynamic_cast<const pf::TextInput*>(scene->getChildByTag(kTagChatInput));
    // A missing child or one that is not a text input casts to null and counts as not being
    // edited.
    return box != nullptr && box->isKeyboardOpen();
}

// The first of the help, selection and (town) side windows that shows is closed; the selection
// stays while the player is dead.
bool CloseTopWindow(CommonScene* scene, bool withTown103)
{
    // Returns at the first window closed, so one key press takes away one window, in this order.
    for (int tag : {IngameHelpPopupUI::kRegistTag, BattleRoyalHelpPopupUI::kRegistTag,
                    FriendModeHelpPopupUI::kRegistTag})
        if (CloseChild(scene, tag))
            return true;
    if (!IsLocalPlayerDead() && CloseChild(scene, kTagSelect))
        return true;
    return withTown103 && CloseChild(scene, kTagTownWindow103);
}

// Back-key handling, then the alert and the message box; true when one of them took the key.
bool EscapeCommon(CommonScene* scene)
{
    if (scene->processBackKeyRelease())
        return true;
    // No early return here: an alert and a message box showing together are both closed by the
    // same press.
    bool done = CloseChild(scene, kTagAlert);
    if (pf::SceneNode* box = scene->getChildByTag(kTagMessageBox); box != nullptr && box->isVisible())
    {
        box->setVisible(false);
        done = true;
    }
    return done;
}

void ChooseSlot(GameScene* scene, unsigned char slot)
{
    // In battle royale the slot number also serves as the number of the weapon window's tab.
    if (UtilModeCommon::IsBattleRoyal())
        ChangeWeaponInBattleRoyal(scene, slot, slot);
    else
        scene->CallChangeGun(slot);
}

// The consumable in the weapon window's item slot, handed over as its button would be.
void UseItemSlot(GameScene* scene)
{
    const UIWeapon* weapon = Cloud::GUIData::GetWeaponUI();
    // A sequence of 0 means that the slot holds no item.
    if (weapon == nullptr || weapon->GetEquipUseTypeItemSeq() == 0)
        return;
    // The handler expects a touched node, so a temporary one carries the item's sequence in its
    // user data. The Ref keeps that node alive until the call is over.
    pf::Ref<pf::SceneNode> slot(pf::SceneNode::create());
    slot->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(weapon->GetEquipUseTypeItemSeq())));
    scene->touchUseTypeItemSlotEvent(slot.get(), TouchEventType::Ended);
}

// The battle and the town take the same keys through their own stick and view handlers.
template <class Scene> void MoveFromKeys(Scene* scene)
{
    using namespace Cloud::InputData;
    const KeyMapping keys[] = {MoveForward, MoveLeft, MoveRight, MoveBackward};
    // Works on edges only: the stick handlers are called in a frame in which a move key went down
    // or up, not while keys are merely held.
    bool changed = false;
    for (KeyMapping key : keys)
        changed = changed || IsCurrentFrameDown(key) || IsCurrentFrameRelease(key);
    const UserInfor* me = UserInfoManager::MyClient;
    if (!changed || scene == nullptr || me == nullptr)
        return;
    // A stored input of zero means that the stick is at rest, so the move has to begin before it
    // can be moved.
    if (me->fMoveInput[0] == 0.0f && me->fMoveInput[1] == 0.0f)
        scene->OnMoveInputBegan(pf::Float2(0.0f, 0.0f));
    // Left and forward are +1, right and backward -1, and opposite keys cancel out. Forward with
    // left gives (1, 1), normalized to about (0.71, 0.71); left with right gives zero and ends the
    // move.
    const pf::Float2 direction((IsDown(MoveLeft) ? 1.0f : 0.0f) - (IsDown(MoveRight) ? 1.0f : 0.0f),
                               (IsDown(MoveForward) ? 1.0f : 0.0f) - (IsDown(MoveBackward) ? 1.0f : 0.0f));
    // Tested first because a zero vector has no direction to normalize.
    if (direction.isZero())
        scene->OnMoveInputEnded();
    else
        scene->OnMoveInputMoved(direction.normalized());
}

template <class Scene> void TurnFromAxes(Scene* scene)
{
    using namespace Cloud::InputData;
    if (scene == nullptr)
        return;
    const float vertical = GetKeyValue(kTurnVertical), horizontal = GetKeyValue(kTurnHorizontal);
    const float lastVertical = GetPreviousValue(kTurnVertical);
    const float lastHorizontal = GetPreviousValue(kTurnHorizontal);
    // The previous values are the only memory of a turn in progress; no flag of its own is kept.
    const bool wasTurning = lastVertical != 0.0f || lastHorizontal != 0.0f;
    if (vertical == 0.0f && horizontal == 0.0f)
    {
        // Only a turn that was going ends: each end sends a move message.
        if (wasTurning)
            scene->OnRotationInputEnded();
        return;
    }
    if (!wasTurning)
    {
        // The first frame only begins the turn. Moving at once would count the whole distance from
        // 0 as a step and make the view jump.
        scene->OnRotationInputBegan();
        return;
    }
    // Takes differences, not positions: horizontal from 10 to 14 gives 1.4, and vertical from 10
    // to 20 gives -3.5 because that axis is turned round. An axis held still gives 0.
    scene->OnRotationInputMoved(
        pf::Float2((horizontal - lastHorizontal) * kTurnRate, -(vertical - lastVertical) * kTurnRate));
}
} // namespace

bool Initialize(CommonScene*)
{
    return true;
}

void Update(GameScene*, float) {}
void Update(TownScene*, float) {}

namespace Keyboard
{
void Press(pf::KeyId code)
{
    // A code without a mapping yields 0 and is ignored; the same holds for the release and for the
    // mouse buttons.
    if (const KeyMapping key = Cloud::InputData::GetKeyMapping(code))
        Cloud::InputData::SetKeyDown(key);
}

void Release(pf::KeyId code)
{
    if (const KeyMapping key = Cloud::InputData::GetKeyMapping(code))
        Cloud::InputData::SetKeyRelease(key);
}
} // namespace Keyboard

namespace Mouse
{
void Press(const pf::MouseEvent& event)
{
    if (const KeyMapping key = Cloud::InputData::GetKeyMapping(event.button))
        Cloud::InputData::SetKeyDown(key);
}

void Release(const pf::MouseEvent& event)
{
    if (const KeyMapping key = Cloud::InputData::GetKeyMapping(event.button))
        Cloud::InputData::SetKeyRelease(key);
}

void Scroll(const pf::MouseEvent& event)
{
    if (const KeyMapping key = Cloud::InputData::GetKeyMapping(UtilKeyMapping::kMouseWheelButton))
        Cloud::InputData::SetKeyValue(key, event.scroll.y);
}

void Move(const pf::MouseEvent&) {}
void Show() {}
void Hide() {}
} // namespace Mouse

void ProcessCharacterMove(GameScene* scene)
{
    MoveFromKeys(scene);
}

void ProcessCharacterMove(TownScene* scene)
{
    MoveFromKeys(scene);
}

void ProcessCharacterRotation(GameScene* scene)
{
    TurnFromAxes(scene);
}

void ProcessCharacterRotation(TownScene* scene)
{
    TurnFromAxes(scene);
}

void ProcessCharacterAction(GameScene* scene)
{
    using namespace Cloud::InputData;
    if (scene == nullptr)
        return;
    // Shooting needs both edges, since the scene gets the press and the release as the two ends of
    // one touch. The sender is null because no button was touched.
    if (IsCurrentFrameDown(Shoot))
        scene->touchShootEvent(nullptr, TouchEventType::Began);
    if (IsCurrentFrameRelease(Shoot))
        scene->touchShootEvent(nullptr, TouchEventType::Ended);
    // Each press flips the zoom; it is blocked while the selection window is visible.
    if (IsCurrentFrameDown(Aim) && !UtilGUI::IsVisible(kTagSelect, scene))
        scene->CallZoom(!GetIsZoom());
    if (IsCurrentFrameDown(Jump))
        scene->CallJump();
    if (IsCurrentFrameDown(Skill))
        scene->CallSkill();
    if (IsCurrentFrameDown(Reload))
        scene->CallReload();
    if (IsCurrentFrameDown(Throw))
        scene->CallThrow();
    // Weapon slots change on release, unlike the actions above that fire on the press.
    if (IsCurrentFrameRelease(ChangeMainWeapon))
        ChooseSlot(scene, 0);
    if (IsCurrentFrameRelease(ChangeSubWeapon))
        ChooseSlot(scene, 1);
    const float wheel = GetKeyValue(kWheel);
    // A negative wheel value chooses slot 0 and a positive one slot 1; 0 changes nothing.
    if (wheel < 0.0f)
        ChooseSlot(scene, 0);
    else if (wheel > 0.0f)
        ChooseSlot(scene, 1);

    // The keys below exist only in battle royale and only while attacking is possible.
    if (!UtilModeCommon::IsBattleRoyal() || !Cloud::CharData::GetIsPossibleAttack())
        return;
    if (IsCurrentFrameDown(kUseItemSlot))
        UseItemSlot(scene);
    if (IsCurrentFrameRelease(kChangeGrenade))
        scene->onChangeGrenadeBattleRoyal(nullptr, TouchEventType::Ended);
    // Passing the slot already in hand makes ChangeWeaponInBattleRoyal open the tab without
    // calling for a change of gun.
    if (IsCurrentFrameRelease(kWeaponTab))
        if (const UserInfor* me = UserInfoManager::MyClient)
            ChangeWeaponInBattleRoyal(scene, me->btCurWeaponSlot, kWeaponTabDown);
}

void ChangeWeaponInBattleRoyal(GameScene* scene, unsigned char slot, int tab)
{
    const UserInfor* me = UserInfoManager::MyClient;
    UIWeapon* weapon = Cloud::GUIData::GetWeaponUI();
    if (scene == nullptr || me == nullptr || weapon == nullptr || !Cloud::CharData::GetIsPossibleAttack())
        return;
    // A slot other than 0 or 1 counts as empty. An empty slot returns before the tab is touched,
    // so the window never shows a tab for a missing gun.
    const unsigned char gun = slot == 0 ? me->btWeapon1 : slot == 1 ? me->btWeapon2 : 0;
    if (gun == 0)
        return;
    weapon->SetBattleRoyalWeaponTab(tab);
    // Comes after the tab is set because the images are to follow the new tab.
    weapon->UpdateBattleRoyalWeaponTabImg();
    // Choosing the gun already in hand acts as the window's pad-down button instead of changing
    // guns.
    if (me->btCurWeaponSlot == slot)
        weapon->KeyDownBattleRoyalDpadDownBtn();
    else
        scene->CallChangeGun(slot);
}

// One press handles one stage: back key, alert and message box, options, help and selection,
// friend room, large map, scoreboard, leave message, chat. Only when none of them takes the key is
// the ingame menu toggled, so a new window must be placed by its priority.
void ToggleEscape(GameScene* scene)
{
    if (scene == nullptr || EscapeCommon(scene))
        return;
    if (UIPopupIngameOptionSetting* options = scene->GetPopupIngameOption();
        options && options->IsDisplayed())
    {
        options->Hide();
        return;
    }
    if (CloseTopWindow(scene, false))
        return;
    if (IsRoomDisplayed(scene))
    {
        scene->GetUIFriendModeRoom()->Hide();
        return;
    }
    if (UtilModeCommon::IsBattleRoyal() && IsMiniMapLarge(scene))
    {
        MiniMap(scene)->Toggle();
        return;
    }
    if (IsChildShowing(scene, kTagScoreboard))
    {
        scene->CloseGameUserInfo();
        return;
    }
    const unsigned char state = Cloud::GameData::GetGameState();
    // In the tutorial and in game states 3 to 6 the key brings up a message instead of the menu.
    if (Cloud::GameData::GetIsTutorial() || (state >= 3 && state <= 6))
    {
        scene->SetMessageOn(nullptr, 1, true, true, false);
        return;
    }
    // While text is being typed the key must not open the menu behind the chat box.
    if (IsChatBeingEdited(scene))
        return;
    if (UIPopupIngameMenu* menu = scene->GetPopupIngameMenu())
        menu->Toggle();
}

void ToggleEscape(TownScene* scene)
{
    if (scene == nullptr || EscapeCommon(scene))
        return;
    // The town's mediator is asked before the option window and the help windows, and may take the
    // key for itself.
    if (TownScene::mediator != nullptr && TownScene::mediator->ProcessESC())
        return;
    if (CloseChild(scene, kTagOption))
        return;
    CloseTopWindow(scene, true);
}

template <class HelpWindow> void ToggleHelpUI(GameScene* scene, int tag)
{
    if (scene == nullptr)
        return;
    auto* help = dynamic_cast<HelpWindow*>(scene->getChildByTag(tag));
    // An open window is closed. A closed one is found under its tag and opened again, so it is
    // created only once while it stays a child of the scene.
    if (help != nullptr && help->isOpened())
    {
        help->closeUISelf(scene);
        return;
    }
    if (help == nullptr)
    {
        help = HelpWindow::create();
        if (help == nullptr)
            return;
        // Added under the tag that the lookup above uses; with another tag each toggle would
        // create a further window.
        scene->addChild(help, help->getRegistZOrder(), tag);
    }
    help->openUISelf(scene, 0, help->getRegistZOrder());
}

// The template's body stands in this source file, so other files can link only against the
// instantiations listed here. A new help window needs its own line.
template void ToggleHelpUI<FriendModeHelpPopupUI>(GameScene*, int);
template void ToggleHelpUI<IngameHelpPopupUI>(GameScene*, int);
template void ToggleHelpUI<BattleRoyalHelpPopupUI>(GameScene*, int);

void ToggleHelp(GameScene* scene)
{
    if (scene == nullptr)
        return;
    // The displayed room comes first, because its help replaces that of the mode. In a friend
    // match with the room hidden, no help opens at all.
    if (IsRoomDisplayed(scene))
        ToggleHelpUI<FriendModeHelpPopupUI>(scene, FriendModeHelpPopupUI::kRegistTag);
    else if (Cloud::MapData::GetMode() == kModeFriendMatch && scene->GetUIFriendModeRoom() != nullptr)
        return;
    else if (!UtilModeCommon::IsBattleRoyal())
        ToggleHelpUI<IngameHelpPopupUI>(scene, IngameHelpPopupUI::kRegistTag);
    else if (Cloud::CharData::GetIsPossibleAttack())
        ToggleHelpUI<BattleRoyalHelpPopupUI>(scene, BattleRoyalHelpPopupUI::kRegistTag);
}

void ToggleScoreBoard()
{
    // Goes through the button's own touch event, so the key does what a tap would do and does
    // nothing while the button is missing or hidden.
    if (auto* button = dynamic_cast<pf::Widget*>(UtilGUI::GetScoreBoard()); button && button->isVisible())
        button->sendTouchEvent(TouchEventType::Ended);
}

void ToggleMiniMap(GameScene* scene)
{
    if (scene == nullptr || !UtilModeCommon::IsBattleRoyal())
        return;
    // Switches the map's form without asking whether the player can attack; ToggleEscape uses the
    // same call to shrink a large map.
    if (UIBattleRoyalMiniMap* map = MiniMap(scene))
        map->Toggle();
}

void ToggleChatting(GameScene* scene)
{
    if (scene == nullptr)
        return;
    // The callback receives the button as its sender, as after a tap. A hidden button means that
    // chatting is not offered now, so the key is ignored.
    if (pf::Button* button = Cloud::InputData::GetChattingButton(); button && button->isVisible())
        scene->MenuChatCallback(button, TouchEventType::Ended);
}

void ToggleChatTypeChanging(GameScene* scene)
{
    if (scene == nullptr)
        return;
    if (pf::Button* button = Cloud::InputData::GetChatTypeButton(); button && button->isVisible())
        scene->MenuChangeChatTypeCallback(button, TouchEventType::Ended);
}

void ToggleFriendModeRoomUI(GameScene* scene)
{
    if (scene == nullptr)
        return;
    UIFriendModeRoom* room = scene->GetUIFriendModeRoom();
    if (room == nullptr)
        return;
    if (room->IsDisplayed())
        room->Hide();
    else
        room->Show(true);
}

bool UpdateCursorMode(GameScene* scene)
{
    if (scene == nullptr)
        return false;
    const UserInfor* me = UserInfoManager::MyClient;
    // Without a local player the cursor is shown. The dead state is tested as a bit here, so it
    // also counts when other state bits are set.
    bool show = IsChatBeingEdited(scene) || me == nullptr || (me->uState & kStateDead) != 0 ||
                (UtilModeCommon::IsBattleRoyal() && IsMiniMapLarge(scene)) || IsRoomDisplayed(scene);
    // Once one reason is found, the remaining windows are no longer looked up.
    for (int tag : kCursorWindows)
        show = show || IsChildShowing(scene, tag);
    // In the battle tag 62 also names the grenade button: only a window there counts.
    if (Cloud::MapData::GetMode() != kModeFreeze)
        show = show || (dynamic_cast<CommonUI*>(scene->getChildByTag(kTagLeagueRoom)) != nullptr &&
                        IsChildShowing(scene, kTagLeagueRoom));
    if (show)
    {
        Mouse::Show();
        // With the cursor shown the move is ended, so the character does not keep walking behind
        // an open window. This is repeated on every call while the cursor stays shown.
        scene->OnMoveInputEnded();
    }
    else
    {
        Mouse::Hide();
    }
    InputManager::SetCursorEnable(show);
    return show;
}

bool UpdateCursorMode(TownScene* scene)
{
    // The town only reports whether its message box shows; unlike the battle version it changes
    // neither the cursor nor the move input.
    return scene != nullptr && IsChildShowing(scene, kTagMessageBox);
}

} // namespace InputSystem
