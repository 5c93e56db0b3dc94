// The desktop key table's rules and names: which logical keys, keyboard keys and mouse buttons may
// be re-mapped, what each is mapped to, and the names shown for them. The stored mapping itself is
// fixed on phones: the changing, loading and saving entry points answer true and change nothing.
#pragma once

#include "Cloud/InputData.h"

#include "pf/Input.h"

namespace UtilKeyMapping
{

// The mouse wheel's button number.
constexpr int kMouseWheelButton = 4;
constexpr int kMouseButtonCount = 8;

bool SetFixedKeyMapping();
bool SettingDefault();
bool Change(Cloud::InputData::KeyMapping key, pf::KeyId code);
bool Change(Cloud::InputData::KeyMapping key, int mouseButton);
bool Load();
bool Save();

// False for the fixed logical keys (14, 15, 18, 19, 22, 23) and for ids outside the table.
bool IsValidChangeKeyMapping(int key);
// False for Escape, F1, 3, 4, C, E and M.
bool IsValidChangeKeyboardMapping(pf::KeyId code);
// False for the wheel.
bool IsValidChangeMouseMapping(int mouseButton);

// The logical key mapped to the keyboard key / mouse button; 0 when none.
Cloud::InputData::KeyMapping IsAlreadyMapped(pf::KeyId code);
Cloud::InputData::KeyMapping IsAlreadyMapped(int mouseButton);
Cloud::InputData::KeyMapping FindKeyMappingID(pf::KeyId code);
Cloud::InputData::KeyMapping FindKeyMappingID(int mouseButton);

// Names: mouse buttons 0-7 and key codes 0-165; none (null) outside those.
const char* GetString(int mouseButton);
const char* GetString(pf::KeyId code);
// The name of what the logical key is mapped to, by the mapping's device; none when unmapped.
const char* GetMappingKeyString(int key);
const char* GetFixedKeyString(pf::KeyId code);
// No key carries a description: always null.
const char* GetMappingKeyDesc(int key);
const char* GetFixedKeyDesc(pf::KeyId code);

} // namespace UtilKeyMapping
