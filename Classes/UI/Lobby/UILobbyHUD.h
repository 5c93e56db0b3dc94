// The town HUD: buttons, chat input, toy list, profile and ads panels.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "UI/Foundation/UITag.h"

#include <cstdint>
#include <string>

namespace pf
{
class Action;
class Button;
class Label;
class Widget;
} // namespace pf

class TownToyObject;
class UILobbyUserProfile;
class UILobbyAds;
class UITownBanner;

class UILobbyHUD : public IUserInterface
{
public:
    // Child tags of what the HUD builds in code.
    static constexpr int kTagPositionSlider = 0;
    static constexpr int kTagZoomSlider = 1;
    static constexpr int kTagChatInput = 1009;
    static constexpr int kTagEventModeButton = 1342;
    static constexpr int kZControls = 302;

    ~UILobbyHUD() override;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/TownHUD.json"; }

    virtual void CreateToyListButton(TownToyObject* toy);
    virtual void RefreshUserCountry();
    virtual void UpdateSettingUI();
    virtual void ShowProfile();
    virtual void HideProfile();
    virtual void RefreshPingLabel(std::uint32_t ms);
    virtual void OffToyList();
    virtual void OpenOptionSettingUI();
    virtual void SetCameraMode(bool on);
    virtual void SetBalloonMode(bool on);
    virtual void OffBalloonIcon();
    virtual void SetJumpingStickIcon(bool on);
    virtual void RefreshProfile();
    virtual void RefreshExpBoosterEvent();
    virtual void RefreshAllEvent() { RefreshExpBoosterEvent(); }
    virtual void MailRedDotVisible(bool on);
    virtual void OnTouchEnabledAllUI();
    virtual void OffTouchEnabledAllUI();
    virtual void HideRandomBoxButton();
    virtual void RefreshUserSettingUI();
    // Starts the HUD's repeating animations again as it started them (the shop button's icon swap,
    // the new-mail mark's pulse, the menu and pass buttons' attention shakes while their marks are
    // on, else the buttons at home): a help overlay that lifted the buttons with clean-up stopped them.
    virtual void RestartAnimations();
    // The profile and ads panels the HUD made in Initialize; null when they could not be made.
    virtual UILobbyUserProfile* GetUserProfile() const { return m_pUserProfile; }
    virtual UILobbyAds* GetLobbyAds() const { return m_pLobbyAds; }
    UITownBanner* GetBanner() const { return m_pBanner; }

    // True (after shaking the waiting window's icon) while a league or bomb-mode match is awaited.
    static bool MatchmakingGuard();
    // Whether the toy list is open (one town HUD at a time).
    static bool IsToyListOpen();
    // The server label's text for the selected server, the two developer servers being the build's.
    static std::string ServerLabelText();
    // The same with the two developer server addresses given ("a.b.c.d"; an empty one matches none).
    static std::string ServerLabelText(const std::string& developerA, const std::string& developerB);
    // A slider percent as the stored camera-toy value: -0.5 at 0 %, +0.5 at 100 %.
    static float SliderValue(int percent) { return static_cast<float>(percent) / 100.0f - 0.5f; }

    bool IsMailMarkOn() const { return m_bMailMark; }
    const pf::Float2& GetMenuHomePosition() const { return m_menuHome; }
    const pf::Float2& GetPassHomePosition() const { return m_passHome; }

private:
    void ClickPlay();
    void ClickShop();
    void ClickExit();
    void ClickMenu();
    void ClickHero();
    void ClickPass();
    void ClickEquip();
    void GuardedShow(UITag::Town tag);
    void SetAllTouch(bool on);
    void ClickDailyGift();
    void ClickRandomBox();
    void ClickEventMode();
    void TouchChat(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void TouchJump(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void TouchCommunication(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void TouchUpDown(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    void InitShopButton();
    void StartShopIconSwap();
    void StartNewIconPulse();
    void RefreshMenuMark();
    void InitChat();
    void InitChatInput();
    void InitJoystick();
    void PlaceJoystick();
    void InitToyList();
    void InitTownNumber();
    void InitEventModeButton();
    void InitHelpOverlay();
    void SetJumpCell(float x);
    void OnSelfMode();
    void OffSelfMode();
    void SetSelfModeVisible(bool visible);
    void LineUpLabels();
    void RefreshPassMark();
    pf::Action* BuildAttention(const pf::Float2& home);

    pf::Float2 m_menuHome;
    pf::Float2 m_passHome;
    bool m_bMailMark = false;
    UILobbyUserProfile* m_pUserProfile = nullptr;
    UILobbyAds* m_pLobbyAds = nullptr;
    UITownBanner* m_pBanner = nullptr;
    pf::Label* m_pPingLabel = nullptr;
    pf::Label* m_pServerLabel = nullptr;
    pf::Label* m_pTownNumberLabel = nullptr;
    pf::Action* m_pMenuAttention = nullptr;
    pf::Action* m_pPassAttention = nullptr;
};
