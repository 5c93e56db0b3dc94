// The name input popup (town tag 30): collects a nickname or a clan name and checks its length.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupInputName : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    enum InputNameType : std::uint8_t
    {
        INPUT_NICKNAME = 0,
        INPUT_CLAN_NAME = 1,
    };
    // The counter's fixed total, whatever maximum length was set.
    static constexpr int kNameLimit = 9;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/NewInputName.json"; }
    void onBackKeyRelease(CommonScene* screen) override;
    void FillDefaultPopupInfo() override;

    void editBoxEditingDidBegin(pf::TextInput*) override {}
    void editBoxEditingDidEnd(pf::TextInput* input) override;
    void editBoxReturn(pf::TextInput* input) override;

    virtual void SetInputInfo(InputNameType kind, const std::string& text, int maxLength,
                              const std::function<void(const std::string&)>& ok,
                              const std::function<void()>& cancel, int zOrder);
    // Writes n/9 into the counter; true (white) for 1 <= n <= 9 UTF-16 units, else false (red).
    bool CheckStringLength(const std::string& text);

    // The length of UTF-8 text in UTF-16 code units.
    static int Utf16Length(const std::string& text);
    // The text without backslashes and apostrophes.
    static std::string StripText(std::string text);

    InputNameType GetInputKind() const { return m_eKind; }

private:
    void ClickOK();
    void ClickCancel();
    void RefreshPrice();

    InputNameType m_eKind = INPUT_NICKNAME;
    std::function<void(const std::string&)> m_funcOK;
    std::function<void()> m_funcCancel;
    std::string m_strText;
    int m_iMaxLength = kNameLimit;
    pf::TextInput* m_pEditBox = nullptr;
    pf::Float2 m_backEffectPos;
    pf::Float2 m_editNodePos;
};
