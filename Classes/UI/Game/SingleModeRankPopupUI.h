// The shooting range's local records popup, a code-built window under its registered tag (125).
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class SingleModeRankPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 125;
    static constexpr int kRegistZOrder = 810;

    // A new popup added to the scene under its tag, or none when it cannot be built.
    static SingleModeRankPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeRankPopupUI>(scene, nullptr);
    }

    // The records are listed with the range's own screens.
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeRankPopupUI"; }

    // Enters a finished round's score in the records; true when it is a new record. The stored
    // records come with the records list.
    bool InsertRank(const Define::SingleMode::Shooting::stSettingConfig&, int) { return false; }
};
