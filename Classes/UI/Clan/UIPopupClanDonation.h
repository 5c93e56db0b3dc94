// The clan donation popup (town window 18): the player types an amount of clan coins, OK gives it to
// the clan. The popup stays open until the server's donation result closes it.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIPopupClanDonation : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    bool Initialize() override;
    // The amount back to 0.
    void Refresh() override;
    // Opens the input at once, so the keyboard comes up.
    void Show(bool refresh) override;
    // Closes the scene's shared text-input popup first.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanDonation.json"; }
    void FillDefaultPopupInfo() override;

    void editBoxEditingDidEnd(pf::TextInput* input) override;

    void onOKButton();
    void onCloseButton();
    std::int32_t GetAmount() const { return m_iAmount; }

    // The decimal value the text starts with (blanks and one sign allowed); false when it does not
    // fit in 32 bits.
    static bool ReadAmount(const std::string& text, std::int32_t& value);

private:
    void ShowAmount(std::int32_t amount);

    std::int32_t m_iAmount = 0;
    pf::TextInput* m_pInput = nullptr;
};
