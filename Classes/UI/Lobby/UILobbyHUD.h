// The town HUD: buttons, chat input, toy list, profile and ads panels.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class TownToyObject;
class UILobbyUserProfile;
class UILobbyAds;

class UILobbyHUD : public IUserInterface
{
public:
    // Makes the profile and ads panels.
    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownHUD.json"; }

    virtual void CreateToyListButton(TownToyObject*) {}
    virtual void RefreshUserCountry() {}
    virtual void UpdateSettingUI() {}
    virtual void ShowProfile() {}
    virtual void HideProfile() {}
    virtual void RefreshPingLabel(std::uint32_t) {}
    virtual void OffToyList() {}
    virtual void OpenOptionSettingUI() {}
    virtual void SetCameraMode(bool) {}
    virtual void SetBalloonMode(bool) {}
    virtual void OffBalloonIcon() {}
    virtual void SetJumpingStickIcon(bool) {}
    virtual void RefreshProfile() {}
    virtual void RefreshExpBoosterEvent() {}
    virtual void MailRedDotVisible(bool) {}
    virtual void OnTouchEnabledAllUI() {}
    virtual void OffTouchEnabledAllUI() {}
    virtual void HideRandomBoxButton() {}
    virtual void RefreshUserSettingUI() {}
    // The profile and ads panels the HUD made in Initialize; null when they could not be made.
    virtual UILobbyUserProfile* GetUserProfile() const { return m_pUserProfile; }
    virtual UILobbyAds* GetLobbyAds() const { return m_pLobbyAds; }

private:
    UILobbyUserProfile* m_pUserProfile = nullptr;
    UILobbyAds* m_pLobbyAds = nullptr;
};
