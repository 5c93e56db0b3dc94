// The hero and equipment selection of the battle (scene child 28, z-order 540), a code-built window.
// Only its opening here; the selection itself is built with the respawn screens.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class InGameSelectUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 28;
    static constexpr int kRegistZOrder = 540;
    static constexpr std::uint8_t kRegistStyle = 8;

    // The scene's selection screen opened again, or a new one built from the layout file (in code
    // without one), added and opened; none without a scene or when building fails, the scene then
    // unchanged.
    static InGameSelectUI* openUI(CommonScene* scene, int zOrder, int previousTag, const char* layoutFile);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InGameSelectUI"; }

    // Selects and scrolls to the current hero (the hero list comes with the respawn screens).
    void FocusCharacter() {}
};
