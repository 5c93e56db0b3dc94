// The number-search popup (town window 11, node tag 8): a description for the opener's mode, an
// input limited to the mode's length, OK and Cancel. OK hands the entered number to the opener's
// callback; the popup does not know what the number is for.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupPhoneSearch : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    bool TakesBackKey() const override { return true; }
    enum Mode : std::int32_t
    {
        MODE_NONE = 0,
        MODE_CLAN_SEARCH = 1,
        MODE_USER_NUMBER = 2,
        MODE_CUSTOM_TOWN = 3,
        MODE_FRIEND_ROOM = 4,
    };
    using SearchCallback = std::function<void(pf::SceneNode*, std::uint32_t)>;

    bool Initialize() override;
    // Empties the input.
    void Refresh() override;
    // Opens the input at once, so the keyboard comes up.
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/PhoneSearch_remake.json"; }
    void FillDefaultPopupInfo() override;

    // Modes 1-4 set their text and input limit; any other keeps the last ones.
    virtual void SetMode(Mode mode);
    Mode GetMode() const { return m_eMode; }
    virtual void SetSearchCallback(const SearchCallback& callback) { m_funcSearch = callback; }
    const SearchCallback& GetSearchCallback() const { return m_funcSearch; }
    pf::TextInput* GetInput() const { return m_pInput; }

    void onOKButton();
    void onCancelButton();

    // The leading decimal digits of the text; 0 without any.
    static std::uint32_t LeadingNumber(const std::string& text);

private:
    bool IsMessageShowing();

    Mode m_eMode = MODE_NONE;
    SearchCallback m_funcSearch;
    pf::TextInput* m_pInput = nullptr;
};
