// The town menu (town tag 35) and the options window's sign-out button.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

namespace pf
{
class Panel;
class SceneNode;
} // namespace pf

class UIPopupOptionSetting;

class UIPopupMenu : public IUIPopupBase
{
public:
    // The options window's scene child tag and z-order on the menu's screen.
    static constexpr int kTagOptionUI = 13;
    static constexpr int kZOptionUI = 10000;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/TownMenu.json"; }
    void FillDefaultPopupInfo() override;

    // Whether the menu or its options window is displayed.
    virtual bool CheckOpenChildPopup() const;
    virtual void RefreshExpBoosterEvent();
    virtual void RefreshOptionCountry();
    virtual void ShowOptionPopup();
    virtual void InitOptionUI();
    virtual void MailRedDotVisible(bool on);
    virtual void EnterMailBox();
    // Starts the menu's repeating animation again as it started it (the new-mail mark's pulse): a
    // help overlay that lifted the mail box button with clean-up stopped it.
    virtual void RestartAnimations();

    UIPopupOptionSetting* GetOptionUI() const { return m_pOptionUI; }
    bool IsMailMarkOn() const { return m_bMailMark; }

private:
    void ClickClan();
    void ClickRanking();
    void ClickOption();
    void ClickCustomTown();
    void ClickMailBox();
    void ClickNotice();
    void ClickClose();
    void ClickHelp();
    void ClickFAQ();
    void ClickDailyBonus();
    static void EnterCustomTown(unsigned int town);

    UIPopupOptionSetting* m_pOptionUI = nullptr;
    bool m_bMailMark = false;
};

// What the town menu adds to the options window.
namespace OptionDecorator
{
// The sign-out button, 10 right of and 90 below the panel's top-left.
void AddLogoutButton(pf::SceneNode* panel);
void ClickLogoutButton(pf::SceneNode* sender);
} // namespace OptionDecorator
