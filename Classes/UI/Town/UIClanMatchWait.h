// The clan-match waiting window.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIClanMatchWait : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMatchWait.json"; }

    virtual void Shake() {}
};
