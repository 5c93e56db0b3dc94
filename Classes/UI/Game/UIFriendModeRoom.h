// The window of a friend-match room in the battle. Only the detail layer's switch is here; the room's
// slots, mode and map pages come with the friend-match screens.
#pragma once

class UIFriendModeRoom
{
public:
    // Whether the detail layer is shown; the battle ignores touches on the 3D view while it is.
    bool GetIsDetailPopupOpen() const { return m_bDetailOpen; }
    // Shows or hides the detail layer.
    void OnOffDetailPopup(bool show, bool keepBackOff);

private:
    bool m_bDetailOpen = false;
};
