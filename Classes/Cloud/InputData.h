// Input state shared by the battle and town screens, the in-battle selection window and the input
// system, with the table of 26 key mappings.
#pragma once

#include "Cloud/ScreenNodes.h"

#include "pf/Input.h"

#include <cstdint>
#include <functional>

namespace pf
{
class Button;
}

namespace Cloud
{
class StoreValues;

namespace InputData
{

using KeyCode = pf::KeyId;

// Ids of the key table; the named ones carry a settings name.
enum KeyMapping : unsigned char
{
    MoveForward = 2,
    MoveLeft = 3,
    MoveRight = 4,
    MoveBackward = 5,
    Shoot = 8,
    Aim = 9,
    Jump = 10,
    Skill = 11,
    Reload = 12,
    Throw = 13,
    ChangeMainWeapon = 16,
    ChangeSubWeapon = 17,
    ToggleChat = 20,
    ToggleScoreBoard = 21,
    DetailButton = 25,
    KeyMappingCount = 26,
};

// Where a binding comes from.
enum KeySource : std::uint8_t
{
    Unbound = 0,
    Keyboard = 1,
    Mouse = 2,
};

struct KeyMappingData
{
    std::uint8_t btSource = Unbound;
    bool bCurrentFrameDown = false;
    bool bDown = false;
    bool bCurrentFrameRelease = false;
    std::int32_t iCode = 0;
    float fPreviousValue = 0.0f;
    float fValue = 0.0f;
};

// Battle resets.
void Init();
void InitEx();
// Forgets the stored nodes of the set (see Cloud::ForgetNodesOf).
void ForgetNodes(const NodeSet& nodes);

int GetJoystickTouchID();
void SetJoystickTouchID(int id);
bool GetIsZoom();
void SetIsZoom(bool zoom);
bool GetIsReloadZoom();
void SetIsReloadZoom(bool zoom);
bool GetIsTouchedMove();
void SetIsTouchedMove(bool touched);
pf::Touch* GetTouch();
bool GetIsEnableTouch();
void SetIsEnableTouch(bool enable);
pf::Button* GetChattingButton();
void SetChattingButton(pf::Button* button);
pf::Button* GetChatTypeButton();
void SetChatTypeButton(pf::Button* button);
pf::Button* GetShootButton();
void SetShootButton(pf::Button* button);
float GetWaitRotateEventTime();
void SetWaitRotateEventTime(float time);
bool GetIsActiveTriggerButton();
void SetIsActiveTriggerButton(bool active);
bool GetIsTempCanJump();
void SetIsTempCanJump(bool can);
bool GetIsTempCanReload();
void SetIsTempCanReload(bool can);

// Binds entry id to a keyboard key / a mouse code. Ids are 0-25 and not tested.
void SetKeyMapping(KeyCode code, KeyMapping id);
void SetKeyMapping(int code, KeyMapping id);
// The first id bound to that keyboard key / mouse code, searching upwards; 0 when none.
KeyMapping GetKeyMapping(KeyCode code);
KeyMapping GetKeyMapping(int code);
KeyMappingData* GetMappingData(KeyMapping id);
void SetKeyDown(KeyMapping id);
void SetKeyRelease(KeyMapping id);
bool IsDown(KeyMapping id);
bool IsCurrentFrameDown(KeyMapping id);
bool IsCurrentFrameRelease(KeyMapping id);
void SetKeyValue(KeyMapping id, float value);
float GetKeyValue(KeyMapping id);
float GetPreviousValue(KeyMapping id);
// Every entry unbound.
void ResetKeyMappings();
// Flags and values cleared; bindings stay.
void ResetKeyDownFlagsAndValues();
// End of frame: previous value = value, value 0, the per-frame flags cleared.
void UpdateKeyReleasedAndValues();
// The 15 named ids in order, with their settings names.
void ForEachSettingKeyMappingId(const std::function<void(KeyMapping, const char*)>& callback);

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace InputData
} // namespace Cloud
