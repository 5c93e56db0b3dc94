// One of the ten player rows of a friend-match room: empty, locked, a bot or a player (medal, name,
// clan, the master's crown), with the master's lock, bot and kick buttons. Built in code.
#pragma once

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <functional>

namespace pf
{
class ImageNode;
class Label;
class NineSliceImage;
} // namespace pf

class PlayerSlotUI : public pf::Widget
{
public:
    // Drives the colours, the crown and the choice of master buttons. GetStatus hands it out as a
    // plain int, and SetMasterUI takes one.
    enum eSlotType : int
    {
        SLOT_EMPTY = 0,
        SLOT_MASTER = 1,
        SLOT_PLAYER = 2,
        SLOT_BOT = 3,
        SLOT_LOCK = 4,
    };
    using Action = std::function<void(pf::SceneNode* sender, pf::Widget::TouchEventType type)>;

    static const char* const strBot;
    static const char* const strLock;
    static const char* const strEmpty;

    static PlayerSlotUI* create();

    virtual bool init();

    // Each of these replaces the listener set before. The slot listener gets every touch phase of
    // the name area; the button and switch listeners get only the end of a tap.
    void AddSlotEventListener(Action action) { m_onSlot = std::move(action); }
    void AddButtonEventListener(Action action) { m_onButton = std::move(action); }
    void AddSwitchEventListener(Action action) { m_onSwitch = std::move(action); }

    // Only stores the flag. The buttons follow at the next fill, so set it before filling the
    // slot.
    void SetMasterMode(bool master) { m_bMasterMode = master; }
    bool GetMasterMode() const { return m_bMasterMode; }

    // Removes clan data shown earlier, so call SetClanInfo after it. A null name is shown as empty
    // text.
    bool SetSlotByPlayer(const char* name, int medal, bool isMaster, bool isMe);
    bool SetSlotByBot();
    bool LockSlot();
    bool ClearSlot();

    // Also sets the crown and action button; the fills run ApplyButtons after it to settle the
    // buttons.
    void SetColorByStatus();
    void SetClearUI();
    // Shows the buttons for the given status without looking at the master flag and without
    // storing the status.
    void SetMasterUI(int status);
    void SetClanInfo(const char* clanName, std::uint32_t clanId, std::uint8_t markVersion);
    void ClearClanInfo();

    int GetStatus() const { return m_eStatus; }
    pf::Float2 GetBotButtonPos() const;
    pf::Float2 GetLockButtonPos() const;

    pf::NineSliceImage* GetBackground() const { return m_pBackground; }
    pf::Button* GetBotButton() const { return m_pBotButton; }
    pf::ImageNode* GetBotMark() const { return m_pBotMark; }
    pf::ImageNode* GetMedal() const { return m_pMedal; }
    pf::ImageNode* GetClanMark() const { return m_pClanMark; }
    pf::Button* GetNameArea() const { return m_pNameArea; }
    pf::Label* GetNameLabel() const { return m_pNameLabel; }
    pf::Label* GetClanNameLabel() const { return m_pClanNameLabel; }
    pf::Label* GetClanTagLabel() const { return m_pClanTagLabel; }
    pf::Button* GetActionButton() const { return m_pActionButton; }
    pf::ImageNode* GetActionIcon() const { return m_pActionIcon; }
    pf::ImageNode* GetCrown() const { return m_pCrown; }

private:
    // The fills other than a player's: status, text and icon, then colours and buttons.
    bool FillPlain(eSlotType status, const char* text, const pf::Rect2& icon, float iconScale);
    // Picks SetMasterUI or SetClearUI by m_bMasterMode, using the status already stored.
    void ApplyButtons();

    eSlotType m_eStatus = SLOT_EMPTY;
    bool m_bMasterMode = false;
    // Listeners may stay empty; each is tested before it is called.
    Action m_onSlot;
    Action m_onButton;
    Action m_onSwitch;
    // The background's fixed size, set in init and applied again after each texture change.
    pf::Extent2 m_sizeBackground;

    pf::NineSliceImage* m_pBackground = nullptr;
    pf::Button* m_pBotButton = nullptr;
    pf::ImageNode* m_pBotIcon = nullptr;
    pf::ImageNode* m_pBotMark = nullptr;
    pf::ImageNode* m_pMedal = nullptr;
    pf::ImageNode* m_pClanMark = nullptr;
    pf::Button* m_pNameArea = nullptr;
    pf::Label* m_pNameLabel = nullptr;
    pf::Label* m_pClanNameLabel = nullptr;
    pf::Label* m_pClanTagLabel = nullptr;
    pf::Button* m_pActionButton = nullptr;
    pf::ImageNode* m_pActionIcon = nullptr;
    pf::ImageNode* m_pCrown = nullptr;
};
