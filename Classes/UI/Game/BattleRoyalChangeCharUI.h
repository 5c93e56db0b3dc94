// The battle-royale helmet change window (scene child 103, z-order 510), a code-built window. Only its
// opening and toggling here; its contents come with the battle-royale screens.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class BattleRoyalChangeCharUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 103;
    static constexpr int kRegistZOrder = 510;
    static constexpr std::uint8_t kRegistStyle = 0;

    // Builds and opens the scene's window, or closes it when open and opens it again when closed;
    // none without a scene or when another node holds the tag.
    static BattleRoyalChangeCharUI* openUI(CommonScene* scene, int previousTag);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalChangeCharUI"; }
};
