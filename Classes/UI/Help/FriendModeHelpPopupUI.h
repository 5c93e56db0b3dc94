// The help of the friend-match room. A code-built window of the battle, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class FriendModeHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 126;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 710; }
    const char* getUIClassName() override { return "FriendModeHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static FriendModeHelpPopupUI* create()
    {
        return static_cast<FriendModeHelpPopupUI*>(
            Construct([] { return new FriendModeHelpPopupUI(); }, nullptr));
    }
};
