#include "UI/Lobby/UIPopupSelectCountry.h"

#include "App/CommonFunc.h"
#include "Title/LobbyScene.h"

#include "App/CommonScene.h"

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

int UIPopupSelectCountry::s_callerType = 0;
int UIPopupSelectCountry::s_callerValue = 0;

void UIPopupSelectCountry::ShowSelectCountryPopup(int callerType, int value)
{
    s_callerType = callerType;
    s_callerValue = value;
    LobbyScene* title = Common::GetLobbyScene();
    if (title != nullptr && title->GetCountryPopup() != nullptr)
        title->GetCountryPopup()->Show(true);
}
