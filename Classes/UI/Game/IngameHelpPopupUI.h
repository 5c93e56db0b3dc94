// The in-battle help. A code-built window of the battle, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class IngameHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 115;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return 610; }
    const char* getUIClassName() override { return "IngameHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static IngameHelpPopupUI* create()
    {
        return static_cast<IngameHelpPopupUI*>(Construct([] { return new IngameHelpPopupUI(); }, nullptr));
    }
};
