// The hero history popup (town tag 43): a hero's portrait and story.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class UIPopupHistory : public IUIPopupBase
{
public:
    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/HistoryPopup.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetCharNo(std::uint8_t hero);
    std::uint8_t GetCharNo() const { return m_btHero; }
    // Heroes 1-25 on the first sheet, 26 and up on the second.
    static const char* IconSheet(std::uint8_t hero)
    {
        return hero > 25 ? "basic47_a4.pvr.ccz" : "basic37_a4.pvr.ccz";
    }

private:
    std::uint8_t m_btHero = 0;
};
