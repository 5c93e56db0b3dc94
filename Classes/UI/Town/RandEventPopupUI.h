// The random event popup. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class RandEventPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 33;

    // The scene's roulette, made and added on first use; none when it cannot be built.
    static RandEventPopupUI* FindOrCreate(CommonScene* scene)
    {
        return CommonUI::FindOrCreate<RandEventPopupUI>(scene, nullptr);
    }

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 110; }
    const char* getUIClassName() override { return "RandEventPopupUI"; }

    // Spins the roulette to the gift. The wheel is not built yet: only the gift is kept.
    virtual void StartSpin(int giftId) { m_iSpinGift = giftId; }
    // The gift of the last spin, -1 before any.
    int GetSpinGift() const { return m_iSpinGift; }

private:
    int m_iSpinGift = -1;
};
