// The clan chat input (town tag 14): one line for the clan-war chat.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>

class UIClanChatEditBox : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    // UTF-16 code units a line may hold.
    static constexpr int kMaxUnits = 160;
    // Bytes of a line the clan chat message carries, before its terminator.
    static constexpr std::size_t kChatBytes = 60;

    bool Initialize() override;
    void Refresh() override {}
    // Empties the box and opens the keyboard.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanChatEditBox.json"; }
    void FillDefaultPopupInfo() override;

    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput*) override {}
    void editBoxReturn(pf::TextInput* input) override;

    // 1 to 160 UTF-16 code units.
    bool CheckStringLength(const std::string& text);
    void OnClickOKButton();
    void SetCapInsets();
};
