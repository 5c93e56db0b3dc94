// The town user info popup (town tag 41): another user's nickname and the ignore button.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class UIPopupTownUserInfo : public IUIPopupBase
{
public:
    static constexpr float kCompleteSeconds = 3.0f;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/TownUserInfoPopup.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetUserSeq(std::uint32_t userSeq) { m_uUserSeq = userSeq; }
    std::uint32_t GetUserSeq() const { return m_uUserSeq; }

private:
    void ClickIgnore();
    void ClickClose();

    std::uint32_t m_uUserSeq = 0;
};
