/*
 * Decides which keys may be re-mapped and turns key codes and mouse buttons into display names,
 * reading the current mapping from Cloud::InputData. A label is found by going from a logical id
 * to its mapping record and then into one of two name tables, chosen by the record's device. The
 * functions for changing or storing a mapping just report success, so a caller reads the same
 * mapping afterwards. Names are string literals: callers must not free them and must expect null
 * for input outside the tables.
 */
#include "UtilFunction/UtilKeyMapping.h"

namespace UtilKeyMapping
{
namespace
{
using Cloud::InputData::KeyMapping;

// The index is the button number, so reordering the entries would rename the buttons.
const char* const kMouseNames[kMouseButtonCount] = {
    "Mouse Left Click", "Mouse Right Click", "Mouse Middle Click", "Mouse 4", "Mouse 5", "Mouse 6",
    "Mouse 7",          "Mouse 8",
};

// One name per key code, in code order.
const char* const kKeyNames[pf::kKeyIdCount] = {
    "None",
    "Pause",
    "Scroll Lock",
    "Print Screen",
    "Sys Req",
    "Break",
    "Escape",
    "Backspace",
    "Tab",
    "Back Tab",
    "Return",
    "Caps Lock",
    "Left Shift",
    "Right Shift",
    "Left Ctrl",
    "Right Ctrl",
    "Left Alt",
    "Right Alt",
    "Menu",
    "Left Super",
    "Right Super",
    "Insert",
    "Home",
    "Page Up",
    "Delete",
    "End",
    "Page Down",
    "Left Arrow",
    "Right Arrow",
    "Up Arrow",
    "Down Arrow",
    "Num Lock",
    "Keypad +",
    "Keypad -",
    "Keypad *",
    "Keypad /",
    "Keypad Enter",
    "Keypad .",
    "Keypad 0",
    "Keypad 1",
    "Keypad 2",
    "Keypad 3",
    "Keypad 4",
    "Keypad 5",
    "Keypad 6",
    "Keypad 7",
    "Keypad 8",
    "Keypad 9",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Space",
    "!",
    "\"",
    "#",
    "$",
    "%",
    "&",
    "'",
    "(",
    ")",
    "*",
    "+",
    ",",
    "-",
    ".",
    "/",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    ":",
    ";",
    "<",
    "=",
    ">",
    "?",
    "@",
    "[",
    "\\",
    "]",
    "^",
    "_",
    "`",
    "{",
    "|",
    "}",
    "~",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "Volume Up",
    "Volume Down",
    "Mute",
    "Media Play Pause",
    "Media Stop",
    "Media Next",
    "Media Previous",
    "Media Rewind",
    "Media Fast Forward",
    "Search",
    "Camera",
    "Call",
    "End Call",
    "Power",
    "Sleep",
    "Wake",
    "Browser Back",
    "Browser Forward",
    "Browser Refresh",
    "Browser Home",
    "Mail",
    "Calculator",
    "Pad A",
    "Pad B",
    "Pad X",
    "Pad Y",
    "Pad Start",
    "Pad Select",
    "Pad L1",
    "Pad R1",
    "DPAD_LEFT",
    "DPAD_RIGHT",
    "DPAD_UP",
    "DPAD_DOWN",
    "DPAD_CENTER",
    "ENTER",
    "PLAY",
};

static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == pf::kKeyIdCount, "one name per key code");

// These are logical ids; the list after it holds physical keys, and each has its own check.
const int kFixedKeys[] = {14, 15, 18, 19, 22, 23};
const pf::KeyId kFixedKeyboardKeys[] = {pf::KeyId::Escape, pf::KeyId::F1, pf::KeyId::Digit3,
                                        pf::KeyId::Digit4, pf::KeyId::C,  pf::KeyId::E,
                                        pf::KeyId::M};
} // namespace

bool SetFixedKeyMapping()
{
    return true;
}
bool SettingDefault()
{
    return true;
}
bool Change(KeyMapping, pf::KeyId)
{
    return true;
}
bool Change(KeyMapping, int)
{
    return true;
}
bool Load()
{
    return true;
}
bool Save()
{
    return true;
}

bool IsValidChangeKeyMapping(int key)
{
    // Id 0 is refused because the lookups use it for "no mapping", so it is not an entry that
    // could be changed.
    if (key <= 0 || key >= Cloud::InputData::KeyMappingCount)
        return false;
    for (int fixed : kFixedKeys)
        if (key == fixed)
            return false;
    return true;
}

// Tests the fixed list and nothing else: F2 passes, and so does a code outside the name table.
bool IsValidChangeKeyboardMapping(pf::KeyId code)
{
    for (pf::KeyId fixed : kFixedKeyboardKeys)
        if (code == fixed)
            return false;
    return true;
}

bool IsValidChangeMouseMapping(int mouseButton)
{
    return mouseButton != kMouseWheelButton;
}

// The argument's type picks the search: pf::KeyId looks among keyboard keys, int among mouse
// buttons. A key code cast to int would be looked up as a button.
KeyMapping IsAlreadyMapped(pf::KeyId code)
{
    return Cloud::InputData::GetKeyMapping(code);
}
KeyMapping IsAlreadyMapped(int mouseButton)
{
    return Cloud::InputData::GetKeyMapping(mouseButton);
}
// The same lookup as IsAlreadyMapped, so both names give the same answer for the same input.
KeyMapping FindKeyMappingID(pf::KeyId code)
{
    return Cloud::InputData::GetKeyMapping(code);
}
KeyMapping FindKeyMappingID(int mouseButton)
{
    return Cloud::InputData::GetKeyMapping(mouseButton);
}

const char* GetString(int mouseButton)
{
    if (mouseButton < 0 || mouseButton >= kMouseButtonCount)
        return nullptr;
    return kMouseNames[mouseButton];
}

const char* GetString(pf::KeyId code)
{
    const int index = static_cast<int>(code);
    // The enum is checked as an int because a cast value can lie outside the table.
    if (index < 0 || index >= pf::kKeyIdCount)
        return nullptr;
    return kKeyNames[index];
}

const char* GetMappingKeyString(int key)
{
    if (key <= 0 || key >= Cloud::InputData::KeyMappingCount)
        return nullptr;
    const Cloud::InputData::KeyMappingData* data =
        Cloud::InputData::GetMappingData(static_cast<KeyMapping>(key));
    // iCode has a meaning only together with btSource: code 2 is "Scroll Lock" on the keyboard but
    // "Mouse Middle Click" on the mouse. The casts select the matching GetString overload, which
    // checks its own range.
    switch (data->btSource)
    {
    case Cloud::InputData::Keyboard:
        return GetString(static_cast<pf::KeyId>(data->iCode));
    case Cloud::InputData::Mouse:
        return GetString(static_cast<int>(data->iCode));
    default:
        return nullptr;
    }
}

const char* GetFixedKeyString(pf::KeyId code)
{
    return GetString(code);
}

const char* GetMappingKeyDesc(int)
{
    return nullptr;
}
const char* GetFixedKeyDesc(pf::KeyId)
{
    return nullptr;
}

} // namespace UtilKeyMapping
