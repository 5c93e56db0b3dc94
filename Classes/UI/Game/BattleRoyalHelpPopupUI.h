// The battle-royale help. A code-built window of the battle, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class BattleRoyalHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 127;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return 610; }
    const char* getUIClassName() override { return "BattleRoyalHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static BattleRoyalHelpPopupUI* create()
    {
        return static_cast<BattleRoyalHelpPopupUI*>(
            Construct([] { return new BattleRoyalHelpPopupUI(); }, nullptr));
    }
};
