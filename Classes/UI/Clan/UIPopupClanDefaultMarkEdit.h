// The default clan mark picker (town window 16): the 20 default marks in four rows of five. OK
// stores the marked one as the clan manager's selected default mark and hands it to the opener.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace pf
{
class Button;
}

class UIPopupClanDefaultMarkEdit : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    static constexpr int kMarkCount = 20;
    static constexpr int kColumns = 5;

    bool Initialize() override;
    // Clears the check picture; the selected mark stays from an earlier opening.
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanDefaultMarkEdit.json"; }
    // As the close button.
    void onBackKeyRelease(CommonScene* screen) override;
    void FillDefaultPopupInfo() override;

    virtual void SetFuncAndZOrder(const std::function<void(std::uint8_t)>& pick,
                                  const std::function<void()>& close, int zOrder);
    // Stores the selected mark in the clan manager and hides the popup.
    void SelectClanMark();
    static void SetVisibleCheckSprite(pf::Button* button, bool visible);

    void onMarkButton(pf::Button* button);
    void onOKButton();
    void onCloseButton();

    std::int32_t GetSelectedMark() const { return m_iSelectedMark; }
    pf::Button* GetMarkButton(int mark) const
    {
        return mark >= 0 && mark < kMarkCount ? m_aMarkButton[mark] : nullptr;
    }
    pf::Button* GetMarkedButton() const { return m_pMarkedButton; }

private:
    void CreateMarkItems();

    std::function<void(std::uint8_t)> m_funcPick;
    std::function<void()> m_funcClose;
    std::int32_t m_iSelectedMark = 0;
    std::array<pf::Button*, kMarkCount> m_aMarkButton{};
    pf::Button* m_pMarkedButton = nullptr;
};
