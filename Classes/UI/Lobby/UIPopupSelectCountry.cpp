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

std::uint8_t UIPopupSelectCountry::s_preselected = 0;
std::function<void(std::uint8_t)> UIPopupSelectCountry::s_choice;
std::function<void()> UIPopupSelectCountry::s_cancel;

void UIPopupSelectCountry::ShowSelectCountryPopup(std::uint8_t preselected,
                                                  std::function<void(std::uint8_t)> choice,
                                                  std::function<void()> cancel, int zOrder)
{
    LobbyScene* title = Common::GetLobbyScene();
    if (title == nullptr || title->GetCountryPopup() == nullptr || title->IsMessageOn())
        return;
    s_preselected = preselected;
    s_choice = std::move(choice);
    s_cancel = std::move(cancel);
    title->GetCountryPopup()->setLocalZOrder(zOrder);
    title->GetCountryPopup()->Show(true);
}

void UIPopupSelectCountry::Choose(std::uint8_t country)
{
    if (s_choice)
        s_choice(country);
}

void UIPopupSelectCountry::Cancel()
{
    if (s_cancel)
        s_cancel();
}
