// The clan chat input (town tag 14): one line for the clan-war chat.
#pragma once

#include "UI/Clan/UIClanTextInputPopup.h"

#include <string>

class UIClanChatEditBox : public UIClanTextInputPopup
{
public:
    // UTF-16 code units a line may hold.
    static constexpr int kMaxUnits = 160;
    // Bytes of a line the clan chat message carries, before its terminator.
    static constexpr std::size_t kChatBytes = 60;

    // Empties the box and opens the keyboard.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanChatEditBox.json"; }

    // 1 to 160 UTF-16 code units.
    bool CheckStringLength(const std::string& text) override;
    void OnClickOKButton() override;
};
