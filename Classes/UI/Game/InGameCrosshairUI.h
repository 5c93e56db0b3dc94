// The crosshair layer of the battle (scene child 131, z-order 111), a code-built window.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class InGameCrosshairUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 131;
    static constexpr int kRegistZOrder = 111;

    // The scene's crosshair, built and added when it has none, opened at its z-order; null when it
    // cannot be built.
    static InGameCrosshairUI* openUI(CommonScene* scene);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InGameCrosshairUI"; }

    void SetCrosshairVisible(bool visible) { setVisible(visible); }
};
