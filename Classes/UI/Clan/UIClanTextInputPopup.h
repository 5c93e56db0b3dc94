// The clan windows' one-box text inputs: an edit box with an OK button that takes the text only
// while the popup's own length check passes.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>

class UIClanTextInputPopup : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    bool Initialize() override;
    void Refresh() override {}
    void FillDefaultPopupInfo() override;

    void editBoxEditingDidBegin(pf::TextInput* input) override;
    void editBoxEditingDidEnd(pf::TextInput*) override {}
    // Keeps the text and lets OK through only when CheckStringLength takes it.
    void editBoxReturn(pf::TextInput* input) override;

    virtual bool CheckStringLength(const std::string& text) = 0;
    virtual void OnClickOKButton() = 0;
    void SetCapInsets();
};
