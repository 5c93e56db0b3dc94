// The hero picker (town tag 37): a popup list of hero buttons. Picking a hero makes it the selected
// hero of the whole client, tells the hero shop and calls the opener's callback with it.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Core.h"
#include "pf/Widgets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class UICharacterChange : public IUIPopupBase
{
public:
    using TouchType = pf::Widget::TouchEventType;
    static constexpr int kHeroCount = 28;

    UICharacterChange();
    ~UICharacterChange() override;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/CharacterChangeList.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetShowUsableCharacterOnly(bool usableOnly) { m_bShowUsableOnly = usableOnly; }
    virtual void SetButtonCallback(const std::function<void(std::uint8_t)>& callback)
    {
        m_funcCallback = callback;
    }

    void ResetCharChangeListView();
    // Disables the selected hero's button and scrolls to it; every other button is enabled.
    void ResetCharListViewSlot();
    void OnTouchedButton(pf::SceneNode* sender, TouchType type);

    bool IsShowUsableCharacterOnly() const { return m_bShowUsableOnly; }
    int GetSelectedPosition() const { return m_iSelectedPos; }
    pf::ListView* GetCharList() const { return m_pCharList; }
    // Hero 1-28's button once made, else none.
    pf::Button* GetHeroButton(int hero) const;

private:
    pf::Button* MakeHeroButton(int hero);

    bool m_bShowUsableOnly = true;
    int m_iSelectedPos = 0;
    pf::SceneNode* m_pListBG = nullptr;
    pf::ListView* m_pCharList = nullptr;
    // By hero number; made once, kept for the popup's life.
    std::array<pf::Ref<pf::Button>, kHeroCount + 1> m_aHeroButtons;
    std::function<void(std::uint8_t)> m_funcCallback;
};
