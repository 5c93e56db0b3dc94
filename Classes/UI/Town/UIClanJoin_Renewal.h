// Clan search, join and creation.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIClanJoin_Renewal : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanJoin_Renewal.json"; }

    virtual void ShowInteractionClanInfo(std::uint32_t) {}
    virtual void UpdateClanSearchList(std::uint32_t) {}
};
