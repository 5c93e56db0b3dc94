#include "UI/Lobby/UIPopupSelectCountry.h"

#include "CommonScene.h"

bool UIPopupSelectCountry::Initialize()
{
    if (m_bInitialized)
        return false;
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupSelectCountry::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_LOBBY;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}
