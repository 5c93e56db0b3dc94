// The match end of normal matches.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

class UIGameEndNormal : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/GameEnd.json"; }
};
