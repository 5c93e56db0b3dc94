// The message editor: one text to one friend.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

// The popup is handed to its input as delegate, so it has to outlive that input's callbacks.
class UIPopupMailEditBox : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    // Counted in UTF-16 units, so a character outside the basic plane counts as two.
    static constexpr int kLengthLimit = 160;
    // Counted in UTF-8 bytes, unlike kLengthLimit.
    static constexpr std::size_t kSendBytes = 512;

    bool Initialize() override;
    void Refresh() override {}
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/MailEditBox.json"; }
    void FillDefaultPopupInfo() override;

    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput*) override {}
    void editBoxReturn(pf::TextInput* input) override;

    // Call this before sending; Hide sets the number back to 0.
    virtual void SetSelectedSeq(std::uint32_t seq) { m_uSelectedSeq = seq; }
    std::uint32_t GetSelectedSeq() const { return m_uSelectedSeq; }
    // Writes "n / 160" and colours it; true for 1..160 UTF-16 units.
    bool CheckStringLength(const std::string& text) const;

private:
    void ClickSend();

    std::uint32_t m_uSelectedSeq = 0;
};
