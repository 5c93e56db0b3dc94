// The league region choice (town window 39): one latency probe per listed region, each row showing
// the region's averaged ping, and the confirmation of the chosen region.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pf
{
class Label;
class ListView;
} // namespace pf

namespace LeagueMatch
{
namespace RegionSelect
{

// One league region as the server lists it (list order kept).
struct RegionData
{
    std::uint32_t uAddress = 0; // IPv4, host byte order
    std::uint16_t usPort = 0;
    std::uint8_t btRegion = 0; // 1-5 for the named regions
};

// One probe: the connection that measures a region's latency and the row that shows it.
struct CheckServerData
{
    std::uint8_t btRegion = 0;
    int iTag = 0;
    pf::Label* pNameLabel = nullptr;
    pf::Label* pPingLabel = nullptr;
    // A ping was sent and its reply has not come.
    bool bWaiting = true;
    // Steady-clock nanoseconds of the last ping sent or reply received.
    std::int64_t llSentTime = 0;
    // Averaged round trip in milliseconds; 0 until the first reply.
    std::uint32_t uPing = 0;
};

class UI : public IUIPopupBase
{
public:
    static constexpr int kFirstProbeTag = 11;
    // A probe that has its reply is pinged again this long after it.
    static constexpr std::int64_t kPingIntervalNanos = 3000000000LL;
    static constexpr const char* kPingFont = "fonts/ArchivoBlack-Regular.ttf";

    std::string GetJsonFileName() const override { return "ui_json/LeagueMatchRegionSelect.json"; }
    void FillDefaultPopupInfo() override;
    bool Initialize() override;
    void Refresh() override {}
    // Stops the probe step, closes every probe connection and hides the popup.
    void Hide() override;

    // Rebuilds the rows and probes for the list and selects the first row.
    virtual void SetRegions(const std::vector<RegionData>& regions);
    // The probe connection with that tag was greeted: its first ping. False for an unknown tag.
    virtual bool AcceptPingCheckServer(int tag);
    // A ping reply on that connection. False for an unknown tag.
    virtual bool ReceivePingCheckServer(int tag);
    // The periodic probe step (every second while the list exists).
    void Update();

    void SelectServer(const CheckServerData& probe);
    void OnSelectServer(pf::SceneNode* sender);
    void MoveCursor(int index);
    void OnConfirmButton(pf::SceneNode* sender);
    void ShowAlertPopup();

    const std::vector<CheckServerData>& GetProbes() const { return m_vecProbes; }
    const CheckServerData& GetSelectedServer() const { return m_selected; }
    int GetSelectedIndex() const { return m_iSelectedIndex; }
    pf::Button* GetSelectedButton() const { return m_pSelectedButton; }

private:
    void RefreshRegionListView(const std::vector<RegionData>& regions);
    void SendPingCheck(CheckServerData& probe);
    void UpdatePingLabel(const CheckServerData& probe);
    CheckServerData* FindProbeByTag(int tag);
    const CheckServerData* FindProbeByRegion(std::uint8_t region) const;
    pf::ListView* ServerList() const;

    std::vector<CheckServerData> m_vecProbes;
    CheckServerData m_selected;
    int m_iSelectedIndex = 0;
    pf::Button* m_pSelectedButton = nullptr;
};

} // namespace RegionSelect
} // namespace LeagueMatch
