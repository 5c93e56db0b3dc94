/*
 * Keeps touch, zoom and button state in file-local variables behind plain getters and setters, and
 * a key table indexed directly by KeyMapping. SetKeyMapping ties a device code to an entry and
 * GetKeyMapping turns a code back into its id; SetKeyDown, SetKeyRelease and SetKeyValue then
 * write that entry for the query functions to read. UpdateKeyReleasedAndValues has to run once per
 * frame, after the readers, because it clears the per-frame flags and values. Nothing here is
 * locked, so the calls belong on one thread.
 */
#include "Cloud/InputData.h"

#include "Cloud/StoreValues.h"

#include "pf/Widgets.h"

#include <algorithm>

namespace Cloud
{
namespace InputData
{
namespace
{
int m_joystickTouchID = -1;
bool m_bZoom = false;
bool m_bReloadZoom = false;
bool m_bTouchedMove = false;
pf::Touch sTouch;
bool bEnableTouch = true;
pf::Button* m_pBtnChat = nullptr;
pf::Button* btnChatType = nullptr;
pf::Button* m_pBtnShoot = nullptr;
float m_fRotateEventWaitTime = 0.0f;
bool m_bActiveTrigger = false;
bool m_bTempCanJump = true;
bool m_bTempCanReload = false;
KeyMappingData g_keyMappings[KeyMappingCount];

struct NamedId
{
    KeyMapping id;
    const char* name;
};
// The named ids have gaps (5 is followed by 8), so they are listed rather than counted through. A
// new named id reaches ForEachSettingKeyMappingId only if it is added here.
const NamedId kSettingIds[] = {
    {MoveForward, "MoveForward"},
    {MoveLeft, "MoveLeft"},
    {MoveRight, "MoveRight"},
    {MoveBackward, "MoveBackward"},
    {Shoot, "Shoot"},
    {Aim, "Aim"},
    {Jump, "Jump"},
    {Skill, "Skill"},
    {Reload, "Reload"},
    {Throw, "Throw"},
    {ChangeMainWeapon, "ChangeMainWeapon"},
    {ChangeSubWeapon, "ChangeSubWeapon"},
    {ToggleChat, "ToggleChat"},
    {ToggleScoreBoard, "ToggleScoreBoard"},
    {DetailButton, "DetailButton"},
};

void Bind(std::uint8_t source, std::int32_t code, KeyMapping id)
{
    // Replaces the entry's old binding but leaves its flags and value, so a key rebound while held
    // still reads as down. Other entries with the same code are kept: several ids may share one
    // key.
    g_keyMappings[id].btSource = source;
    g_keyMappings[id].iCode = code;
}

KeyMapping Lookup(std::uint8_t source, std::int32_t code)
{
    // The source is compared as well because a keyboard key and a mouse code can have the same
    // number. With mouse code 1 bound to both Shoot (8) and Reload (12), the result is 8.
    for (int id = 0; id < KeyMappingCount; ++id)
        if (g_keyMappings[id].btSource == source && g_keyMappings[id].iCode == code)
            return static_cast<KeyMapping>(id);
    // The named ids start at 2, so 0 can't be mistaken for one of them.
    return static_cast<KeyMapping>(0);
}
} // namespace

void Init()
{
    // Key bindings, btnChatType and the rotate wait time are not touched, so they carry over from
    // one battle to the next.
    m_bZoom = false;
    m_bReloadZoom = false;
    m_bTouchedMove = false;
    m_joystickTouchID = -1;
    bEnableTouch = true;
    m_pBtnChat = nullptr;
    m_pBtnShoot = nullptr;
}

void InitEx()
{
    m_bActiveTrigger = false;
    m_bTempCanJump = true;
    m_bTempCanReload = false;
}

void ForgetNodes(const NodeSet& nodes)
{
    // Covers each node pointer stored in this file; a new one needs its own line here, or it could
    // outlive its node.
    ForgetIfIn(nodes, m_pBtnChat);
    ForgetIfIn(nodes, btnChatType);
    ForgetIfIn(nodes, m_pBtnShoot);
}

int GetJoystickTouchID()
{
    return m_joystickTouchID;
}
void SetJoystickTouchID(int id)
{
    m_joystickTouchID = id;
}
bool GetIsZoom()
{
    return m_bZoom;
}
void SetIsZoom(bool zoom)
{
    m_bZoom = zoom;
}
bool GetIsReloadZoom()
{
    return m_bReloadZoom;
}
void SetIsReloadZoom(bool zoom)
{
    m_bReloadZoom = zoom;
}
bool GetIsTouchedMove()
{
    return m_bTouchedMove;
}
void SetIsTouchedMove(bool touched)
{
    m_bTouchedMove = touched;
}
pf::Touch* GetTouch()
{
    // The address of the one shared touch, never null; changes made through it are seen by every
    // holder.
    return &sTouch;
}
bool GetIsEnableTouch()
{
    return bEnableTouch;
}
void SetIsEnableTouch(bool enable)
{
    bEnableTouch = enable;
}
pf::Button* GetChattingButton()
{
    return m_pBtnChat;
}
void SetChattingButton(pf::Button* button)
{
    m_pBtnChat = button;
}
pf::Button* GetChatTypeButton()
{
    return btnChatType;
}
void SetChatTypeButton(pf::Button* button)
{
    btnChatType = button;
}
pf::Button* GetShootButton()
{
    return m_pBtnShoot;
}
void SetShootButton(pf::Button* button)
{
    m_pBtnShoot = button;
}
float GetWaitRotateEventTime()
{
    return m_fRotateEventWaitTime;
}
void SetWaitRotateEventTime(float time)
{
    m_fRotateEventWaitTime = time;
}
bool GetIsActiveTriggerButton()
{
    return m_bActiveTrigger;
}
void SetIsActiveTriggerButton(bool active)
{
    m_bActiveTrigger = active;
}
bool GetIsTempCanJump()
{
    return m_bTempCanJump;
}
void SetIsTempCanJump(bool can)
{
    m_bTempCanJump = can;
}
bool GetIsTempCanReload()
{
    return m_bTempCanReload;
}
void SetIsTempCanReload(bool can)
{
    m_bTempCanReload = can;
}

void SetKeyMapping(KeyCode code, KeyMapping id)
{
    Bind(Keyboard, static_cast<std::int32_t>(code), id);
}
void SetKeyMapping(int code, KeyMapping id)
{
    // The argument's type alone picks the device: a keyboard key converted to int first would be
    // bound as a mouse code.
    Bind(Mouse, code, id);
}
KeyMapping GetKeyMapping(KeyCode code)
{
    return Lookup(Keyboard, static_cast<std::int32_t>(code));
}
KeyMapping GetKeyMapping(int code)
{
    return Lookup(Mouse, code);
}
KeyMappingData* GetMappingData(KeyMapping id)
{
    // Points into the table itself, so writes take effect at once. The pointer stays valid after
    // ResetKeyMappings, which overwrites entries in place.
    return &g_keyMappings[id];
}

void SetKeyDown(KeyMapping id)
{
    // Lasts until the end-of-frame update, while bDown stays set until the release. A repeated
    // call during a hold raises it again, since bDown isn't tested.
    g_keyMappings[id].bCurrentFrameDown = true;
    g_keyMappings[id].bDown = true;
    g_keyMappings[id].bCurrentFrameRelease = false;
}

void SetKeyRelease(KeyMapping id)
{
    // The last call in a frame wins: a press and release within one frame leave only the release
    // flag set.
    g_keyMappings[id].bCurrentFrameDown = false;
    g_keyMappings[id].bDown = false;
    g_keyMappings[id].bCurrentFrameRelease = true;
}

bool IsDown(KeyMapping id)
{
    return g_keyMappings[id].bDown;
}
bool IsCurrentFrameDown(KeyMapping id)
{
    return g_keyMappings[id].bCurrentFrameDown;
}
bool IsCurrentFrameRelease(KeyMapping id)
{
    return g_keyMappings[id].bCurrentFrameRelease;
}
void SetKeyValue(KeyMapping id, float value)
{
    g_keyMappings[id].fValue = value;
}
float GetKeyValue(KeyMapping id)
{
    return g_keyMappings[id].fValue;
}
float GetPreviousValue(KeyMapping id)
{
    return g_keyMappings[id].fPreviousValue;
}

void ResetKeyMappings()
{
    for (KeyMappingData& entry : g_keyMappings)
        entry = KeyMappingData{};
}

void ResetKeyDownFlagsAndValues()
{
    for (KeyMappingData& entry : g_keyMappings)
    {
        entry.bCurrentFrameDown = false;
        // A held key is dropped without raising its release flag, so readers see no release for
        // it.
        entry.bDown = false;
        entry.bCurrentFrameRelease = false;
        entry.fPreviousValue = 0.0f;
        entry.fValue = 0.0f;
    }
}

void UpdateKeyReleasedAndValues()
{
    for (KeyMappingData& entry : g_keyMappings)
    {
        // Must be copied before the value is zeroed. A value of 0.5 set in one frame reads as
        // previous 0.5 in the next, and its current value is 0 unless SetKeyValue is called again.
        entry.fPreviousValue = entry.fValue;
        entry.fValue = 0.0f;
        entry.bCurrentFrameDown = false;
        entry.bCurrentFrameRelease = false;
    }
}

void ForEachSettingKeyMappingId(const std::function<void(KeyMapping, const char*)>& callback)
{
    for (const NamedId& named : kSettingIds)
        callback(named.id, named.name);
}

// The start values a new process has; the stored touch keeps its start point.
void ResetForTest()
{
    Init();
    InitEx();
    btnChatType = nullptr;
    m_fRotateEventWaitTime = 0.0f;
    ResetKeyMappings();
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    values.Add("m_joystickTouchID", m_joystickTouchID);
    values.Add("m_bZoom", m_bZoom);
    values.Add("m_bReloadZoom", m_bReloadZoom);
    values.Add("m_bTouchedMove", m_bTouchedMove);
    values.Add("bEnableTouch", bEnableTouch);
    values.Add("m_pBtnChat", m_pBtnChat);
    values.Add("btnChatType", btnChatType);
    values.Add("m_pBtnShoot", m_pBtnShoot);
    values.Add("m_fRotateEventWaitTime", m_fRotateEventWaitTime);
    values.Add("m_bActiveTrigger", m_bActiveTrigger);
    values.Add("m_bTempCanJump", m_bTempCanJump);
    values.Add("m_bTempCanReload", m_bTempCanReload);
    for (int id = 0; id < KeyMappingCount; ++id)
    {
        const KeyMappingData& entry = g_keyMappings[id];
        // Gives names such as g_keyMappings[8].bDown. The 26 entries with seven fields each add
        // 182 values to the twelve above.
        const std::string name = "g_keyMappings[" + std::to_string(id) + "].";
        values.Add(name + "btSource", entry.btSource);
        values.Add(name + "bCurrentFrameDown", entry.bCurrentFrameDown);
        values.Add(name + "bDown", entry.bDown);
        values.Add(name + "bCurrentFrameRelease", entry.bCurrentFrameRelease);
        values.Add(name + "iCode", entry.iCode);
        values.Add(name + "fPreviousValue", entry.fPreviousValue);
        values.Add(name + "fValue", entry.fValue);
    }
}

} // namespace InputData
} // namespace Cloud
