// A developer window for typing values into named fields: one row per property with its name and a
// value input, an OK button that runs the caller's function, and an exit button.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <functional>
#include <string>

class PropertiesUI : public CommonUI, public pf::TextInputDelegate
{
public:
    static constexpr int kRegistTag = 92;
    static constexpr float kRowHeight = 44.0f;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    // On the popup stack over the dim layer; an outside touch does not close it.
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 730; }
    const char* getUIClassName() override { return "PropertiesUI"; }
    void onOpenUI(CommonScene* /*scene*/) override {}
    void onCloseUI(CommonScene* /*scene*/) override {}

    void AddProperties(const std::string& name, const std::string& value);
    // Every row goes, and so does the OK function.
    void ClearProperties();
    // The text of the property's input; empty when there is no such property.
    std::string GetValueString(const std::string& name) const;
    // The text read as "%f" or "%d"; 0 when it does not start with a number.
    float GetValueFloat(const std::string& name) const;
    int GetValueInt(const std::string& name) const;

    void SetOnOk(std::function<void(PropertiesUI*)> onOk) { m_fnOnOk = std::move(onOk); }
    void onOkButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onExitButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    void editBoxEditingDidBegin(pf::TextInput* /*input*/) override {}
    void editBoxTextChanged(pf::TextInput* /*input*/, const std::string& /*text*/) override {}
    void editBoxReturn(pf::TextInput* /*input*/) override {}
    void editBoxEditingDidEnd(pf::TextInput* /*input*/) override {}

    pf::ListView* GetPropertyList() const { return m_pPropertyList; }
    pf::Button* GetOkButton() const { return m_pOkButton; }
    pf::Button* GetExitButton() const { return m_pExitButton; }

private:
    // The button sound, then closes the window when it is open on its screen.
    void CloseAfterButton();

    pf::ListView* m_pPropertyList = nullptr;
    std::function<void(PropertiesUI*)> m_fnOnOk;
    pf::Button* m_pOkButton = nullptr;
    pf::Button* m_pExitButton = nullptr;
};
