// The desktop keyboard, mouse and wheel: keys become logical keys (Cloud::InputData's table) that
// drive the same battle and town actions as the touch controls. On phones nothing attaches it: no
// listener calls the handlers, and initialisation, the per-frame update and the cursor do nothing.
#pragma once

#include "pf/Input.h"

class CommonScene;
class GameScene;
class TownScene;

namespace InputSystem
{

// True; attaches nothing.
bool Initialize(CommonScene* scene);
// Nothing.
void Update(GameScene* scene, float dt);
void Update(TownScene* scene, float dt);

namespace Keyboard
{
// The logical key of the key code goes down / is released; unmapped codes do nothing.
void Press(pf::KeyId code);
void Release(pf::KeyId code);
} // namespace Keyboard

namespace Mouse
{
void Press(const pf::MouseEvent& event);
void Release(const pf::MouseEvent& event);
// The logical key mapped to the wheel takes the wheel's y amount.
void Scroll(const pf::MouseEvent& event);
// Nothing.
void Move(const pf::MouseEvent& event);
void Show();
void Hide();
} // namespace Mouse

// The local player's move input from keys 2-5, on a frame in which one of them changed.
void ProcessCharacterMove(GameScene* scene);
void ProcessCharacterMove(TownScene* scene);
// The turn input from the axes 6 and 7.
void ProcessCharacterRotation(GameScene* scene);
void ProcessCharacterRotation(TownScene* scene);
// Shoot, zoom, jump, skill, reload, throw, weapon slots and the battle-royale keys.
void ProcessCharacterAction(GameScene* scene);
// Battle royale, attack possible and a weapon in the slot: the weapon window takes the tab; the
// current slot runs the window's down action, another one is asked for.
void ChangeWeaponInBattleRoyal(GameScene* scene, unsigned char slot, int tab);

// Closes the topmost window, else opens the menu (battle) or nothing more (town).
void ToggleEscape(GameScene* scene);
void ToggleEscape(TownScene* scene);
// The help window that fits the battle.
void ToggleHelp(GameScene* scene);
// One help window class: closed when showing, else opened (made first when missing).
template <class HelpWindow> void ToggleHelpUI(GameScene* scene, int tag);

void ToggleScoreBoard();
void ToggleMiniMap(GameScene* scene);
void ToggleChatting(GameScene* scene);
void ToggleChatTypeChanging(GameScene* scene);
void ToggleFriendModeRoomUI(GameScene* scene);

// Shows or hides the cursor; true when it shows. Showing it ends the move input.
bool UpdateCursorMode(GameScene* scene);
// The town reads its windows and changes nothing.
bool UpdateCursorMode(TownScene* scene);

} // namespace InputSystem
