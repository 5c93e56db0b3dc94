// The desktop input's small state store: which move keys and mouse buttons are held, and the
// cursor switch. One instance, reachable through m_pThis once made.
#pragma once

class InputManager
{
public:
    static constexpr int kMoveKeyCount = 4;
    static constexpr int kMouseButtonCount = 2;

    // The instance made last; none until one is made.
    static InputManager* m_pThis;

    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // An index outside the flags is ignored (false when read).
    void SetPressedMoveKey(bool pressed, int index);
    bool GetPressedMoveKey(int index) const;
    void SetAllPressedMoveKey(bool pressed);
    const unsigned char* GetPressedMoveKeyArray() const { return m_bPressedMoveKey; }
    void SetPressedMouseBtn(bool pressed, int index);
    bool GetPressedMouseBtn(int index) const;
    bool GetCursorEnable() const { return m_bCursorEnable != 0; }

    // The desktop mouse cursor: windows call it as they open and close; phones have no cursor, so
    // it changes nothing.
    static void SetCursorEnable(bool enable);

private:
    unsigned char m_bPressedMoveKey[kMoveKeyCount] = {};
    unsigned char m_bPressedMouseBtn[kMouseButtonCount] = {};
    unsigned char m_bCursorEnable = 1;
};
