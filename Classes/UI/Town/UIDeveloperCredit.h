// The credits window of the options window: a plain window of its layout file whose exit button
// hides it.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIDeveloperCredit : public IUserInterface
{
public:
    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIDeveloperCredit.json"; }

    void OnClickedCancel(pf::SceneNode* sender);
};
