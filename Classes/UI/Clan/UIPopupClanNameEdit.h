// The clan rename popup: a new name for clan gold, lowered by the rename sale and waived by the
// free rename event; the popup waits for the server once the request is sent.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIPopupClanNameEdit : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    // Bytes a clan name holds, the terminator aside.
    static constexpr std::size_t kNameBytes = 36;

    bool Initialize() override;
    void Refresh() override;
    // Opens the text input at once.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanNameEdit_Renewal.json"; }
    void FillDefaultPopupInfo() override;

    void editBoxReturn(pf::TextInput* input) override;

    // The price, the sale and the OK button's state.
    void setUIPopupClanNameEdit();
    void onOKButton();
    void onCancelButton();
    virtual void NeedMoreGuildMoney();
    // The waiting flag: set once the rename is sent, cleared by the server's answer.
    virtual void SetRequestPending(bool pending) { m_bRequestPending = pending; }
    bool IsRequestPending() const { return m_bRequestPending; }

    std::uint32_t GetPrice() const { return m_uPrice; }
    const std::string& GetName() const { return m_strName; }

    // The typed text as a name: cut to the field at a character boundary, ' and \ dropped.
    static std::string TakeName(const std::string& text);

private:
    std::string m_strName;
    std::string m_strNameBefore;
    std::uint32_t m_uPrice = 0;
    bool m_bRequestPending = false;
    pf::TextInput* m_pInput = nullptr;
};
