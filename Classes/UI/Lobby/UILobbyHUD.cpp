#include "UI/Lobby/UILobbyHUD.h"

#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/UILobbyAds.h"
#include "UI/Lobby/UILobbyUserProfile.h"

bool UILobbyHUD::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pUserProfile = UIFactory::CreateUI<UILobbyUserProfile>();
    if (m_pUserProfile)
        addChild(m_pUserProfile);
    m_pLobbyAds = UIFactory::CreateUI<UILobbyAds>();
    if (m_pLobbyAds)
        addChild(m_pLobbyAds);
    m_bInitialized = true;
    return true;
}
