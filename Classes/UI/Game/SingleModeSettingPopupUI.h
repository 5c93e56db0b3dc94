// The shooting range's setup popup, a code-built window under its registered tag (122): it keeps the
// setting record of the round it starts.
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class SingleModeSettingPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 122;
    static constexpr int kRegistZOrder = 800;

    static SingleModeSettingPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeSettingPopupUI>(scene, nullptr);
    }

    // The choices are built with the popup's own steps.
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeSettingPopupUI"; }

    // Closes the popup and starts the kept round again on a battle scene.
    void TryAgain(CommonScene* scene);

    Define::SingleMode::Shooting::stSettingConfig m_stConfig;
};
