// The in-battle help window (scene child 115), code-built; shown once per install or from the
// beginner guide. Its pages come with the help screens.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class IngameHelpPopupUI : public CommonUI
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

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "IngameHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static IngameHelpPopupUI* create()
    {
        return static_cast<IngameHelpPopupUI*>(Construct([] { return new IngameHelpPopupUI(); }, nullptr));
    }
};
