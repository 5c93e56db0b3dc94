// The rewarded-ads panel of the town HUD: a button that drops in from the top, alternates the gold
// and the diamond reward, shows today's next ad or the wait, and asks the server for an ad.
// Built in code; it has no layout file.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

class UILobbyAds : public IUserInterface
{
public:
    // Keys of the panel's widgets.
    enum eKey
    {
        KEY_ADS_BUTTON = 0,
        KEY_GOLD_ICON = 1,
        KEY_DIAMOND_ICON = 2,
        KEY_EVENT_ICON = 3,
        KEY_NO_AD_MARK = 4,
        KEY_COUNT_LABEL = 5,
        KEY_BADGE = 6,
    };
    // Action tags, and the tags of the button's child nodes that keep those actions.
    static constexpr int kDropAction = 0;
    static constexpr int kToggleAction = 1;
    static constexpr int kNoticeZOrder = 210;
    static constexpr int kNoAdText = 479;
    static constexpr float kToggleSeconds = 1.5f;
    static constexpr float kDropSeconds = 2.0f;
    static constexpr float kTapClearSeconds = 1.0f;
    // Where the assertion lines say they come from.
    static constexpr const char* kSource = "Classes/UI/Lobby/UILobbyAds";

    ~UILobbyAds() override;

    bool Initialize() override;
    void Refresh() override;

    virtual void StartAnimation();
    virtual void ChangeAdsEventState();
    void onClickedAdsButton();
    // Shows the lobby ad after the server's consent; false when it could not be shown.
    bool showVideoAdsFunc();

    void showAdsButton();
    void hideAdsButton();
    void refreshAdsLabel();
    void refreshAdsLimitState(bool available);
    void setEnableRepeatAction(bool repeat);

    // The panel of the stored ads button, or none.
    static UILobbyAds* Current();

private:
    void initAdsButton();
    void initButtonAnimations();
    // The retained action that the button's child node of that tag keeps; none without one.
    pf::Action* KeptAction(int tag) const;
    static void OnVerdict(bool accepted);
    static void OnNewServerDay();

    pf::Button* m_pButton = nullptr;
    pf::Action* m_pDropAction = nullptr;
    pf::Action* m_pToggleAction = nullptr;
};
