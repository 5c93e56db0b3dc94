// The help overlay of the town HUD. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class TownHUDHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 49;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 110; }
    const char* getUIClassName() override { return "TownHUDHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static TownHUDHelpPopupUI* create()
    {
        return static_cast<TownHUDHelpPopupUI*>(Construct([] { return new TownHUDHelpPopupUI(); }, nullptr));
    }
    // The window the help points at; the help content is the guide's.
    void InitWith(pf::SceneNode* owner) { m_pOwner = owner; }
    pf::SceneNode* GetOwner() const { return m_pOwner; }

private:
    pf::SceneNode* m_pOwner = nullptr;
};
