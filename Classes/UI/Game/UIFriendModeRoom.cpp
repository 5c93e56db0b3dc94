/*
 * Remembers whether the detail layer is open, ignoring the second argument.
 */
#include "UI/Game/UIFriendModeRoom.h"

void UIFriendModeRoom::InitInfo() {}

void UIFriendModeRoom::OnOffDetailPopup(bool show, bool)
{
    m_bDetailOpen = show;
}
