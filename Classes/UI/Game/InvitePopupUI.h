// The friend invitation popup of a friend-match room, opened on the battle scene when the friend
// list for inviting arrives. A code-built window found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class CommonScene;

class InvitePopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 93;
    static constexpr int kRegistZOrder = 720;

    // Reopens the scene's popup of tag 93, else builds one (from the layout file when given, else in
    // code) and opens it; null when it cannot be built.
    static InvitePopupUI* openUI(CommonScene* scene, int parentTag, int zOrder, const char* layoutFile);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InvitePopupUI"; }
};
