// The town's communication box (town child 1017): emoticons, motions and sprays to send or buy.
// Until its lists are built it only knows whether it is displayed and takes its refresh calls.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIPopupCommunicationBox : public IUserInterface
{
public:
    static constexpr int kTownTag = 1017;

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/CommunicationBox.json"; }
    // After the owned items changed (a purchase, a new pass season).
    void RefreshItem() { Refresh(); }
};
