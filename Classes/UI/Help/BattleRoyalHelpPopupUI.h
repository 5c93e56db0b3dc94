// The battle-royale help window (scene child 127), code-built; shown once per install. Its pages
// come with the help screens.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class BattleRoyalHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 127;
    static constexpr int kRegistZOrder = 610;
    static constexpr std::uint8_t kRegistStyle = 1;

    // The scene's window, made and added on first use, opened; none when it cannot be built.
    static BattleRoyalHelpPopupUI* openUI(CommonScene* scene, int previousTag, int zOrder)
    {
        BattleRoyalHelpPopupUI* window = FindOrCreate<BattleRoyalHelpPopupUI>(scene, nullptr);
        if (window != nullptr)
            window->openUISelf(scene, previousTag, zOrder);
        return window;
    }

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static BattleRoyalHelpPopupUI* create()
    {
        return static_cast<BattleRoyalHelpPopupUI*>(
            Construct([] { return new BattleRoyalHelpPopupUI(); }, nullptr));
    }
};
