// The clan introduction input (town tag 26): the text goes through the forbidden-word filter to
// the OK action its opener set.
#pragma once

#include "UI/Clan/UIClanTextInputPopup.h"

#include <cstddef>
#include <functional>
#include <string>

class UIClanIntroEditBox : public UIClanTextInputPopup
{
public:
    using OKCallback = std::function<void(const char*)>;
    // UTF-16 code units an introduction may hold.
    static constexpr int kMaxUnits = 160;
    // Bytes taken from the box, and the bytes the introduction field holds before its terminator.
    static constexpr std::size_t kInputBytes = 512;
    static constexpr std::size_t kIntroBytes = 256;

    // Opens the keyboard on the last text.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanIntroEditBox.json"; }

    virtual void SetOKCallback(const OKCallback& callback) { m_funcOK = callback; }
    const OKCallback& GetOKCallback() const { return m_funcOK; }

    // 1 to 160 UTF-16 code units; "LengthLabel" shows the count, red when false.
    bool CheckStringLength(const std::string& text) override;
    void OnClickOKButton() override;

private:
    OKCallback m_funcOK;
};
