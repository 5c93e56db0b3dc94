// The help overlay of the town HUD (town child 49), first page of the town's help chain: numbers
// eight HUD buttons, lifts them above the shared dim layer while open, lists what they do and leads
// on to the town menu help. Built hidden by the HUD's initialisation, opened from the menu's help
// button.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <array>
#include <cstdint>

class UILobbyHUD;

namespace pf
{
class Button;
}

class TownHUDHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 49;
    static constexpr int kRegistZOrder = 110;
    // The HUD's buttons the overlay explains, in lifting order; the chat button comes last.
    static constexpr std::size_t kButtonCount = 8;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "TownHUDHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static TownHUDHelpPopupUI* create()
    {
        return static_cast<TownHUDHelpPopupUI*>(Construct([] { return new TownHUDHelpPopupUI(); }, nullptr));
    }
    // Builds the overlay on the HUD's buttons; the markers wait hidden for the first opening.
    void InitWith(UILobbyHUD* hud);
    UILobbyHUD* GetOwner() const { return m_pOwner; }

    void backButtonCallback() override;
    void onOpenHelpPopupUI(CommonScene* scene) override;
    // The HUD starts the animations the lifting stopped again.
    void onCloseHelpPopupUI(CommonScene* scene) override;

    // The arrow: closes this overlay, shows the town menu and opens its help (made empty when the
    // menu never built one).
    void GoToMenuHelp();
    pf::Button* GetNextButton() const { return m_pBtnNext; }

private:
    UILobbyHUD* m_pOwner = nullptr;
    std::array<pf::Button*, kButtonCount> m_pButtons{};
    pf::Button* m_pBtnNext = nullptr;
};
