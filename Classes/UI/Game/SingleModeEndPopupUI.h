// The shooting range's result popup, a code-built window under its registered tag (124).
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class SingleModeEndPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 124;
    static constexpr int kRegistZOrder = 5000;

    static SingleModeEndPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeEndPopupUI>(scene, nullptr);
    }

    // The score and buttons are built with the popup's own layout.
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeEndPopupUI"; }

    // The finished round: its record, its score and whether the score is a new record.
    void ShowRecordScore(const Define::SingleMode::Shooting::stSettingConfig& config, int score,
                         bool newRecord)
    {
        m_stConfig = config;
        m_iScore = score;
        m_bNewRecord = newRecord;
    }

    const Define::SingleMode::Shooting::stSettingConfig& GetConfig() const { return m_stConfig; }
    int GetScore() const { return m_iScore; }
    bool IsNewRecord() const { return m_bNewRecord; }

private:
    Define::SingleMode::Shooting::stSettingConfig m_stConfig;
    int m_iScore = 0;
    bool m_bNewRecord = false;
};
