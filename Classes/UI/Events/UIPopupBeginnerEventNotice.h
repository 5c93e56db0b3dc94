// The first-week greeting (town tag 1); it leads on to the event notice.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

class UIPopupBeginnerEventNotice : public IUIPopupBase
{
public:
    static constexpr const char* kFirstConnectKey = "NewAccountFirstConnect";

    bool Initialize() override;
    void Refresh() override;
    std::string GetJsonFileName() const override { return "ui_json/BeginnerEventNotice.json"; }
    void FillDefaultPopupInfo() override;

private:
    void OnClose();
};
