// The kill/death record reset popup (town tag 29).
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

class UIPopupResetKDA : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ResetKDA.json"; }
    void FillDefaultPopupInfo() override;

    void SetCharacterNumber(int hero) { m_iHero = hero; }
    int GetCharacterNumber() const { return m_iHero; }
    // (kills + assists) / deaths, or kills + assists without deaths.
    static float Ratio(int kills, int deaths, int assists);
    void ClickOK();

private:
    void ClickCancel();

    int m_iHero = 0;
};
