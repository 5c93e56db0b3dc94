// The country list (child tag 21 of the title, moved with the shared windows): 182 rows of flag and
// name. It applies the choice itself for the login, the options and the clan information window,
// and hands it back to the clan windows that pass a preselected country.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupSelectCountry : public IUIPopupBase
{
public:
    // Who opened the list; None while it is closed.
    enum class CallerType : std::uint8_t
    {
        None = 0,
        Login = 1,
        OptionSetting = 2,
        ClanCreate = 3,
        ClanInfo = 4,
    };
    using SelectCallback = std::function<void(std::uint8_t)>;
    using CancelCallback = std::function<void()>;

    static constexpr int kCountryCount = 182;
    // Where every closing puts the list back.
    static constexpr int kDefaultZOrder = 10100;
    // A row's widgets: row -> button (11) -> background (12) -> check mark (10).
    static constexpr int kTagRowButton = 11;
    static constexpr int kTagRowBackground = 12;
    static constexpr int kTagCheckMark = 10;
    static constexpr float kRowWidth = 380.0f;
    static constexpr float kRowHeight = 65.0f;

    ~UIPopupSelectCountry() override;

    bool Initialize() override;
    void Refresh() override;
    // Closed by an outside touch only for the clan information window.
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/CountryPopup.json"; }
    // The title, no closing by an outside touch, dim background.
    void FillDefaultPopupInfo() override;

    // For the login, the options and the clan information window. Nothing while a message shows.
    void ShowSelectCountryPopup(CallerType type, int zOrder);
    // For the clan windows: the choice goes to onSelect, a cancel to onCancel, each at most once.
    // Nothing while a message shows.
    void ShowSelectCountryPopup(std::uint8_t country, SelectCallback onSelect, CancelCallback onCancel,
                                int zOrder);
    void SetCallerType(CallerType type) { m_eCallerType = type; }
    void SetClanCreateInfo(std::uint8_t country, SelectCallback onSelect, CancelCallback onCancel);

    CallerType GetCallerType() const { return m_eCallerType; }
    // The marked country; 0 for none.
    std::uint8_t GetCountry() const { return m_byCountry; }

    void OnSelectedItem(pf::SceneNode* sender, pf::ListView::EventType type);
    // The select button: the login's, the options' and the clan information window's choice.
    void OnClickedAdjustButton(pf::SceneNode* sender);
    void OnClickedOKButton(pf::SceneNode* sender);
    void OnClickedCancelButton(pf::SceneNode* sender);

private:
    // False while a message shows on the screen the list stands on.
    bool CanOpen();
    void SetUICapInsets();
    void BuildRow(pf::ListView& list, int index);
    // One of the two buttons of the clan windows' row of buttons.
    pf::Button* BuildButton(const pf::Rect2& icon, void (UIPopupSelectCountry::*handler)(pf::SceneNode*));
    pf::SceneNode* CheckMark(int row) const;
    void RefreshSelectedItemColor();
    void StartScroll();
    // The clan information window's choice becomes the shown clan's country.
    void ApplyClanCountry();
    // The login's and the options' choice becomes the player's country.
    void ApplyPlayerCountry(CallerType caller);

    SelectCallback m_fnSelectCallback;
    CancelCallback m_fnCancelCallback;
    CallerType m_eCallerType = CallerType::None;
    std::uint8_t m_byCountry = 0;
};
