// The town's self-closing notice (town tag 42): a picture chosen by an icon mode blinks over a dimmed
// town and the popup closes itself 2.7 s after showing.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class UIPopupNotify : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    // 1-3 name a picture; the pictures say what the notice means.
    enum IconMode : std::int32_t
    {
    };

    static constexpr int kBlinkCount = 5;
    static constexpr float kBlinkSeconds = 2.0f;
    static constexpr float kHoldSeconds = 0.7f;

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/UIPopupNotify.json"; }
    void FillDefaultPopupInfo() override;

    // The mode of the next show; the previous one is remembered.
    virtual void SetMode(IconMode mode)
    {
        m_ePrevMode = m_eMode;
        m_eMode = mode;
    }
    IconMode GetMode() const { return m_eMode; }
    IconMode GetPrevMode() const { return m_ePrevMode; }

private:
    IconMode m_eMode = IconMode{};
    IconMode m_ePrevMode = IconMode{};
};
