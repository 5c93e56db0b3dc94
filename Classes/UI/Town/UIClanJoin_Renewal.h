// Clan search, join and creation.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // Window operations the clan manager calls
    // The list rows, rebuilt from the clan manager: its same-country clans first, then the whole join list.
    virtual void CreateJoinListItems();
    const std::vector<std::uint32_t>& GetJoinListClans() const { return m_vecJoinListClans; }
    // The count of join requests sent, as the clan manager holds it.
    virtual void UpdateClanJoinReqCount();
    std::uint8_t GetShownJoinReqCount() const { return m_btShownJoinReqCount; }

private:
    std::vector<std::uint32_t> m_vecJoinListClans;
    std::uint8_t m_btShownJoinReqCount = 0;
};
