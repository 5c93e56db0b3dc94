/*
 * Initialize binds the exit button once and refuses a second call; a click then plays the button
 * sound and hides the window.
 */
#include "UI/Town/UIDeveloperCredit.h"

#include "App/GameSoundMgr.h"

#include "pf/Widgets.h"

bool UIDeveloperCredit::Initialize()
{
    if (m_bInitialized)
        return false;
    if (auto* exit = Get<pf::Button>("ExitButton"))
        exit->addClickEventListener([this](pf::SceneNode* sender) { OnClickedCancel(sender); });
    m_bInitialized = true;
    return true;
}

void UIDeveloperCredit::OnClickedCancel(pf::SceneNode*)
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    Hide();
}
