// The tutorial's leave warning: leave the tutorial, or skip its opening cut scene. A layout-file
// popup made anew each time the battle's exit button is pressed during the tutorial.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

class UIExitWarning : public IUIPopupBase
{
public:
    static constexpr int kTag = -1;
    static constexpr int kZOrder = 100000;
    // Language texts of the question: in the cut scene, and after it.
    static constexpr int kTextCutScene = 542;
    static constexpr int kTextLeave = 529;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIExitWarning.json"; }
    void FillDefaultPopupInfo() override;

    void onOKButton();
    void onCancelButton();
};
