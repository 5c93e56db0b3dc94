// The window of a friend-match room in the battle ("ui_json/FriendModeUIAll.json"). Only the window,
// its room information and the detail layer's switch are here; the room's slots, mode and map pages
// come with the friend-match screens.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIFriendModeRoom : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/FriendModeUIAll.json"; }

    // Writes the room owner's number into the window.
    virtual void InitInfo();

    // Refills the room's player slots from the match's users (the slots come with the friend-match
    // screens; here only the refreshes are counted).
    virtual void UpdateUser() { ++m_nUserRefreshes; }
    int GetUserRefreshCount() const { return m_nUserRefreshes; }

    // Whether the detail layer is shown; the battle ignores touches on the 3D view while it is.
    bool GetIsDetailPopupOpen() const { return m_bDetailOpen; }
    // Shows or hides the detail layer.
    void OnOffDetailPopup(bool show, bool keepBackOff);

private:
    bool m_bDetailOpen = false;
    int m_nUserRefreshes = 0;
};
