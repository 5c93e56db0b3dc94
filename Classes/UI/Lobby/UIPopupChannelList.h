// The channel (game server) list of the title: rows by region with their load, the select button
// that connects, the version, the notice, exit and training.
#pragma once

#include "Network/ServerInfo.h"
#include "UI/Foundation/IUIPopupBase.h"
#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pf
{
class Label;
class NineSliceImage;
} // namespace pf

class UIChannelListItem : public IUserInterface
{
public:
    std::string GetJsonFileName() const override { return "ui_json/ChannelListItem.json"; }
    bool Initialize() override;
    void Refresh() override {}
    void SetVisibleCheckIcon(bool visible);
    void SetUICapInsets();

    pf::NineSliceImage* GetCheckIcon() const { return m_pCheckIcon; }
    pf::Label* GetNameLabel() const { return m_pNameLabel; }
    pf::NineSliceImage* GetBarFront() const { return m_pBarFront; }
    pf::SceneNode* GetBarLayout() const { return m_pBarLayout; }

private:
    pf::NineSliceImage* m_pCheckIcon = nullptr;
    pf::Label* m_pNameLabel = nullptr;
    pf::NineSliceImage* m_pBarFront = nullptr;
    pf::SceneNode* m_pBarLayout = nullptr;
};

class UIPopupChannelList : public IUIPopupBase
{
public:
    std::string GetJsonFileName() const override { return "ui_json/ChannelList.json"; }
    bool Initialize() override;
    void Refresh() override;
    void FillDefaultPopupInfo() override;

    void OnSelectedChannel(pf::SceneNode* sender, pf::ListView::EventType type);
    void OnClickedSelectButton(pf::SceneNode* sender);
    UIChannelListItem* CreateChannel(const ServerInfo& server);
    void SetUICapInsets();
    void onBackKeyRelease(CommonScene* screen) override;

    // The language text of a region's name.
    static int RegionTextId(std::uint8_t region);
    // The server index of a row, -1 for none; the row of a server index, -1 when it is not listed.
    int ServerIndexOfRow(int row) const;
    int RowOfServerIndex(int server) const;

private:
    pf::ListView* m_pListView = nullptr;
    std::map<std::uint8_t, std::uint8_t> m_mapRegionCounter;
    // Rows skip closed records, so a row's index is not its server's index.
    std::vector<int> m_vecRowServer;
    std::string m_strFontName;
    bool m_bSelectingInCode = false;
};
