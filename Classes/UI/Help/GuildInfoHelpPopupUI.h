// The help overlay of the clan information window (town scene child 53): numbers the window's
// visible buttons and lists their texts.
#pragma once

#include "UI/Help/ClanHelpPopupUI.h"

#include <cstdint>

class UIClanInfo;

class GuildInfoHelpPopupUI : public ClanHelpPopupUI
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

    void InitWith(UIClanInfo* window);
    UIClanInfo* GetWindow() const { return m_pWindow; }

private:
    pf::Float2 DescStart() const override;
    float DescStep() const override { return 40.0f; }

    UIClanInfo* m_pWindow = nullptr;
};
