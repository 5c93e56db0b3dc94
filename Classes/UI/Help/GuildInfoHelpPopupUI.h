// The help overlay of the clan information window (a code-built window, scene child 53). It keeps
// the window it helps with; what it draws is the help system's.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class GuildInfoHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 53;

    // Built from the file when one is named, else in code; none when building fails.
    static GuildInfoHelpPopupUI* create(const char* fileName);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 910; }
    const char* getUIClassName() override { return "GuildInfoHelpPopupUI"; }

    void InitWith(pf::SceneNode* window) { m_pWindow = window; }
    pf::SceneNode* GetWindow() const { return m_pWindow; }

private:
    pf::SceneNode* m_pWindow = nullptr;
};
