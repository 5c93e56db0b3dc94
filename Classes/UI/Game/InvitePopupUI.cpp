/*
 * Opens the invitation popup that FindOrCreate finds or builds; if that gives null, nothing is
 * opened.
 */
#include "UI/Game/InvitePopupUI.h"

#include "App/CommonScene.h"

InvitePopupUI* InvitePopupUI::openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile)
{
    InvitePopupUI* popup = FindOrCreate<InvitePopupUI>(scene, layoutFile);
    if (popup)
        popup->openUISelf(scene, parentTag, zOrder);
    return popup;
}
