// The in-battle help overlay (battle scene child 115): darkens the screen but for three holes along
// the top edge through which the live HUD shows, draws faint pictures of the right-hand controls and
// numbers twelve parts of the HUD with one block of explanations. Opens by itself once per player,
// from the beginner guide and from the in-battle menu.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>

class IngameHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 115;
    static constexpr int kRegistZOrder = 610;
    static constexpr std::uint8_t kRegistStyle = 1;

    // The scene's window, made and added on first use, opened; none when it cannot be built.
    static IngameHelpPopupUI* openUI(CommonScene* scene, int previousTag, int zOrder)
    {
        IngameHelpPopupUI* window = FindOrCreate<IngameHelpPopupUI>(scene, nullptr);
        if (window != nullptr)
            window->openUISelf(scene, previousTag, zOrder);
        return window;
    }

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "IngameHelpPopupUI"; }

    // Plays the button sound, then closes the overlay of the scene it was opened on.
    void backButtonCallback() override;
    void onOpenHelpPopupUI(CommonScene* /*scene*/) override {}
    void onCloseHelpPopupUI(CommonScene* /*scene*/) override {}

    // Built in code, handed to the release pool; none when it cannot be built.
    static IngameHelpPopupUI* create()
    {
        return static_cast<IngameHelpPopupUI*>(Construct([] { return new IngameHelpPopupUI(); }, nullptr));
    }
};
