// The town's options window (town scene child 13, made by the town menu), built in code: camera
// speed, the on/off settings, and the ways to the cash shop, the country list, the league region,
// the control layout editor, the credits, its own help screen and the terms link. Every toggle is
// written into the account record and the settings store at the touch; the camera speed is stored
// only by the close button.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

namespace pf
{
class SceneNode;
} // namespace pf

class UIDeveloperCredit;
class UIPopupHelpOption;

class UIPopupOptionSetting : public IUIPopupBase
{
public:
    enum class Key : int
    {
        Background = 0,
        NameBar = 1,
        NicknameButton = 2,
        CountryFlag = 3,
        CountryButton = 4,
        UIPositionButton = 5,
        CreditsButton = 6,
        TermsButton = 8,
        AutoFireButton = 9,
        AutoReloadButton = 10,
        SoundEffectButton = 11,
        BgmButton = 12,
        ChatButton = 13,
        ClanInviteButton = 14,
        CameraSpeedSlider = 15,
        CameraSpeedLabel = 16,
        CameraSpeedIcon = 17,
        RegionPanel = 18,
        RegionButton = 19,
        AimAssistButton = 20,
    };

    // Child tags of the off marks on their buttons, and of the labels in the name bar and region
    // panel.
    static constexpr int kTagOffMark = 1;
    static constexpr int kTagAutoReloadOffMark = 15;
    static constexpr int kTagAimAssistOffMark = 143;
    static constexpr int kTagInnerLabel = 1;
    // The windows this one reaches on the town scene.
    static constexpr int kTagHelp = 18;
    static constexpr int kZHelp = 10010;
    static constexpr int kZCredits = 10010;
    static constexpr int kTagCountryList = 21;
    static constexpr int kZCountryList = 10100;
    static constexpr int kZAlert = 20200;

    bool Initialize() override;
    void Refresh() override;
    // Gives the camera the chosen speed, hides a shown help screen, then leaves.
    void Hide() override;
    void FillDefaultPopupInfo() override;

    // The flag of the player's country; hidden while the code names no flag.
    virtual void RefreshCountry();
    void InitHelpPopup();

    void OnClickedAutoFireButton(pf::SceneNode* sender);
    void OnClickedAutoReloadButton(pf::SceneNode* sender);
    void OnClickedToggle_EventAimAssist(pf::SceneNode* sender);
    void OnClickedSoundEffectButton(pf::SceneNode* sender);
    void OnClickedBgmButton(pf::SceneNode* sender);
    void OnClickedToggle_ChattingFilter(pf::SceneNode* sender);
    void OnClickedToggle_EnableClanInvite(pf::SceneNode* sender);
    void OnClickedCameraRotationSpeedSlider(pf::SceneNode* sender, int event);
    void OnClickedCloseButton(pf::SceneNode* sender);
    void OnClickedChangeButton_Nickname(pf::SceneNode* sender);
    void OnClickedChangeButton_Country(pf::SceneNode* sender);
    void OnClickedChangeButton_StarLeagueRegion(pf::SceneNode* sender);
    void OnClickedChangeButton_UIPosition(pf::SceneNode* sender);
    void OnClickedDeveloperCreditButton(pf::SceneNode* sender);
    void OnClickedHelpGuideButton(pf::SceneNode* sender);
    void ClickClauseButton(pf::SceneNode* sender);

    UIPopupHelpOption* GetHelp() const { return m_pHelp; }
    UIDeveloperCredit* GetCredits() const { return m_pCredits; }
    pf::SceneNode* GetCountryGroup() const { return m_pCountryGroup; }
    pf::SceneNode* GetNicknameGroup() const { return m_pNicknameGroup; }
    pf::SceneNode* GetRegionGroup() const { return m_pRegionGroup; }
    pf::SceneNode* GetCameraGroup() const { return m_pCameraGroup; }
    bool HasTerms() const { return m_bTerms; }
    // The off mark of a toggle button; none without one.
    pf::SceneNode* OffMark(Key button) const;

private:
    void BuildGroups(pf::SceneNode* background);
    void BuildToggles(pf::SceneNode* background);
    void BuildButtons(pf::SceneNode* background);
    void SetOffMark(Key button, bool visible);

    UIPopupHelpOption* m_pHelp = nullptr;
    UIDeveloperCredit* m_pCredits = nullptr;
    pf::SceneNode* m_pCountryGroup = nullptr;
    pf::SceneNode* m_pNicknameGroup = nullptr;
    pf::SceneNode* m_pRegionGroup = nullptr;
    pf::SceneNode* m_pCameraGroup = nullptr;
    bool m_bTerms = false;
};
