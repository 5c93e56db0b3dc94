#include "UI/Game/UIFriendModeRoom.h"

void UIFriendModeRoom::OnOffDetailPopup(bool show, bool)
{
    m_bDetailOpen = show;
}
