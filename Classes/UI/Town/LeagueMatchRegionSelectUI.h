// The league region choice.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LeagueMatch
{
namespace RegionSelect
{

// One league region as the server lists it.
struct RegionData
{
    std::string strName;
    std::uint32_t uAddress = 0;
    std::uint16_t usPort = 0;
};

class UI : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/LeagueMatchRegionSelect.json"; }

    virtual void SetRegions(const std::vector<RegionData>&) {}
    virtual void AcceptPingCheckServer(int) {}
    virtual void ReceivePingCheckServer(int) {}
};

} // namespace RegionSelect
} // namespace LeagueMatch
