// The duo battle-royale menu (town tag 7) with the shooting range's button: one join request per opening.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>

namespace pf
{
class SceneNode;
}

class UIPopupBRMenu : public IUIPopupBase
{
public:
    bool Initialize() override;
    // Every opening allows one request again.
    void Refresh() override { m_bRequestSent = false; }
    std::string GetJsonFileName() const override { return "ui_json/BRMenu.json"; }
    void FillDefaultPopupInfo() override;

    bool IsRequestSent() const { return m_bRequestSent; }
    // The shooting range's button: the town's join of the range, once per opening.
    void onSingleModeButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    void ClickAutoMatch(pf::SceneNode* sender);
    void ClickTeam();
    void ClickClose();

    bool m_bRequestSent = false;
};
