// The clan creation wizard: a title bar over four step popups (default mark, country, name,
// confirm with the price). Back from a step returns to the one before; OK asks for the clan.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

class UIPopupClanCreateStep : public IUIPopupBase
{
public:
    enum eStep : std::uint8_t
    {
        STEP_MARK = 0,
        STEP_COUNTRY = 1,
        STEP_NAME = 2,
        STEP_CONFIRM = 3,
    };
    enum Key : int
    {
        KEY_TITLE_BAR = 0,
        KEY_TITLE_LABEL = 1,
    };
    static constexpr int kStepCount = 4;
    static constexpr int kZOrder = 820;

    bool Initialize() override;
    // The chosen mark and country start from the clan manager's mark and the player's country.
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override { IUIPopupBase::Hide(); }
    void FillDefaultPopupInfo() override;

    void MoveToStep(eStep step);
    void onSelectMark(unsigned char mark);
    void onSelectCountry(unsigned char country);
    void onSelectName(const std::string& name);
    void onPrev();

    eStep GetStep() const { return m_eStep; }
    std::uint8_t GetMark() const { return m_btMark; }
    std::uint8_t GetCountry() const { return m_btCountry; }
    const std::string& GetName() const { return m_strName; }
    // The price of a clan while the creation discount runs, else the full price.
    static int Price();

private:
    eStep m_eStep = STEP_MARK;
    std::uint8_t m_btMark = 0;
    std::uint8_t m_btCountry = 0;
    std::string m_strName;
};
