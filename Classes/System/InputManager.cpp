/*
 * Keeps the held flags of move keys and mouse buttons behind range-checked access, and publishes
 * the latest instance through a static pointer.
 */
#include "System/InputManager.h"

InputManager* InputManager::m_pThis = nullptr;

InputManager::InputManager()
{
    m_pThis = this;
}

InputManager::~InputManager()
{
    // Only the published instance empties the pointer, so destroying an older one leaves a newer
    // one reachable.
    if (m_pThis == this)
        m_pThis = nullptr;
}

void InputManager::SetPressedMoveKey(bool pressed, int index)
{
    if (index >= 0 && index < kMoveKeyCount)
        m_bPressedMoveKey[index] = pressed ? 1 : 0;
}

bool InputManager::GetPressedMoveKey(int index) const
{
    return index >= 0 && index < kMoveKeyCount && m_bPressedMoveKey[index] != 0;
}

void InputManager::SetAllPressedMoveKey(bool pressed)
{
    for (unsigned char& flag : m_bPressedMoveKey)
        flag = pressed ? 1 : 0;
}

void InputManager::SetPressedMouseBtn(bool pressed, int index)
{
    if (index >= 0 && index < kMouseButtonCount)
        m_bPressedMouseBtn[index] = pressed ? 1 : 0;
}

bool InputManager::GetPressedMouseBtn(int index) const
{
    return index >= 0 && index < kMouseButtonCount && m_bPressedMouseBtn[index] != 0;
}

void InputManager::SetCursorEnable(bool) {}
