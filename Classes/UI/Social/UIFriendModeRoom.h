// The window of a friend-match room in the battle ("ui_json/FriendModeUIAll.json"): the master's
// number, the mode and map pages, the ten player slots of the two teams and the master's start,
// invite and search buttons.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <array>
#include <string>
#include <vector>

class PageIconWidget;
class PlayerSlotUI;

class UIFriendModeRoom : public IUserInterface
{
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kModeCount = 17;
    static constexpr int kMapCount = 30;
    static constexpr int kNoKickTarget = -1;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/FriendModeUIAll.json"; }

    // Writes the room master's number into the window.
    virtual void InitInfo();
    // The master flag goes to the ten slots.
    void InitSlot();
    // Refills the slots from the battle's users and the lock bits; false without a battle scene.
    virtual bool UpdateUser();
    int GetUserRefreshCount() const { return m_nUserRefreshes; }

    void LoadMode();
    // Walks from mode in the direction of step to the next mode the room offers; false when none.
    bool ChangeMode(int mode, int step);
    void LoadMapByMode();
    // Shows the map step pages away from map in the mode's map list; false for a map not offered.
    bool ChangeMap(int map, int step);
    void SendMap();
    void CheckStartEnable();

    // Whether the detail layer is shown; the battle ignores touches on the 3D view while it is.
    bool GetIsDetailPopupOpen() const;
    // Shows or hides the detail layer.
    void OnOffDetailPopup(bool show, bool keepBackOff);

    // The bot button and the action button of slot 2, for the help overlay's pointers.
    pf::Float2 GetBotIconPos() const;
    pf::Float2 GetLockIconPos() const;

    // Opens the room's help overlay (made on first use) on the battle scene.
    void OnHelpButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // ---- Slot actions (the slot row as sender) ----
    void onSlotAction(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onButtonAction(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onSwitchAction(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onStartButton();
    void onInviteButton();
    void changeModeCallback(int step);
    void changeMapCallback(int step);

    int GetCurrentMap() const { return m_iCurrentMap; }
    int GetCurrentMode() const { return m_iCurrentMode; }
    bool IsModeAvailable(int mode) const { return mode >= 0 && mode < kModeCount && m_bModeAvailable[mode]; }
    const std::vector<int>& GetMapList() const { return m_vecMaps; }
    bool IsMaster() const { return m_bMaster; }
    int GetKickTarget() const { return m_iKickTarget; }
    PlayerSlotUI* GetSlot(int slot) const;
    PageIconWidget* GetPageIcon() const { return m_pPageIcon; }
    pf::SceneNode* GetDetailLayer() const { return m_pDetailLayer; }

private:
    void AskKick(int slot);
    void OnKickConfirmed();

    int m_iCurrentMap = 0;
    int m_iCurrentMode = 0;
    std::array<bool, kModeCount> m_bModeAvailable{};
    std::array<bool, kMapCount> m_bMapFlags{};
    std::vector<int> m_vecMaps;
    bool m_bSendMap = false;
    bool m_bMaster = false;
    std::array<PlayerSlotUI*, kSlotCount> m_pSlots{};
    int m_iKickTarget = kNoKickTarget;
    pf::SceneNode* m_pDetailLayer = nullptr;
    pf::Widget* m_pBackButton = nullptr;
    PageIconWidget* m_pPageIcon = nullptr;
    int m_nUserRefreshes = 0;
};
