// The help overlay of the code-built clan ranking screen (town scene child 52): numbers the
// screen's visible sort, create, own-clan and search buttons and lists their texts.
#pragma once

#include "UI/Help/ClanHelpPopupUI.h"

#include <cstdint>

class UIClanMain;

class GuildMainHelpPopupUI : public ClanHelpPopupUI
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

    void InitWith(UIClanMain* screen);
    UIClanMain* GetScreen() const { return m_pScreen; }

private:
    pf::Float2 DescStart() const override;
    float DescStep() const override { return 60.0f; }

    UIClanMain* m_pScreen = nullptr;
};
