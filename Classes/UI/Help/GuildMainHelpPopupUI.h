// The help overlay of the older clan screen (a code-built window, scene child 52). It keeps the
// screen it helps with; what it draws is the help system's.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class GuildMainHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 52;

    // Built from the file when one is named, else in code; none when building fails.
    static GuildMainHelpPopupUI* create(const char* fileName);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 810; }
    const char* getUIClassName() override { return "GuildMainHelpPopupUI"; }

    void InitWith(pf::SceneNode* screen) { m_pScreen = screen; }
    pf::SceneNode* GetScreen() const { return m_pScreen; }

private:
    pf::SceneNode* m_pScreen = nullptr;
};
