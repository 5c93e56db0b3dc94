// The help overlay of the town menu. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class TownMenuHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 50;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 110; }
    const char* getUIClassName() override { return "TownMenuHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static TownMenuHelpPopupUI* create()
    {
        return static_cast<TownMenuHelpPopupUI*>(
            Construct([] { return new TownMenuHelpPopupUI(); }, nullptr));
    }
    // The window the help points at; the help content is the guide's.
    void InitWith(pf::SceneNode* owner) { m_pOwner = owner; }
    pf::SceneNode* GetOwner() const { return m_pOwner; }

private:
    pf::SceneNode* m_pOwner = nullptr;
};
