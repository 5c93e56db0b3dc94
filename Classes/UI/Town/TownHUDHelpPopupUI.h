// The help overlay of the town HUD. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class TownHUDHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 49;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 110; }
    const char* getUIClassName() override { return "TownHUDHelpPopupUI"; }
};
