// The country choice popup of the title (child tag 21): its layout and popup description; its
// country list comes with the options screens.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <functional>

class UIPopupSelectCountry : public IUIPopupBase
{
public:
    // Who opened the list; the clan information window's choice is applied by the list itself.
    enum class CallerType : std::uint8_t
    {
        None = 0,
        Login = 1,
        OptionSetting = 2,
        ClanCreate = 3,
        ClanInfo = 4,
    };

    std::string GetJsonFileName() const override { return "ui_json/CountryPopup.json"; }
    bool Initialize() override;
    void Refresh() override {}
    // The title, no closing by an outside touch, dim background.
    void FillDefaultPopupInfo() override;

    // Shows the title's country choice for the caller (1: the login) and its value.
    static void ShowSelectCountryPopup(int callerType, int value);
    // Shows the list with a country preselected; the choice or the cancel is handed back.
    // Nothing while a message shows or when the title has no list.
    static void ShowSelectCountryPopup(std::uint8_t preselected, std::function<void(std::uint8_t)> choice,
                                       std::function<void()> cancel, int zOrder);
    // Shows the list for a caller at a drawing order.
    static void ShowSelectCountryPopup(CallerType caller, int zOrder);
    static std::uint8_t GetPreselected() { return s_preselected; }
    // The list's choice: the clan information window's is the clan's new country, a
    // preselected list's goes back to its caller.
    static void Choose(std::uint8_t country);
    static void Cancel();
    static int GetCallerType() { return s_callerType; }
    static int GetCallerValue() { return s_callerValue; }

private:
    // Stores the clan's new country and tells the server when it changed.
    static void ApplyClanCountry(std::uint8_t country);

    static int s_callerType;
    static int s_callerValue;
    static std::uint8_t s_preselected;
    static std::function<void(std::uint8_t)> s_choice;
    static std::function<void()> s_cancel;
};
