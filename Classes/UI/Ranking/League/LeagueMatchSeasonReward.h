// The league season reward popup: the rewards of an ended season, booked into the account as it
// shows them. Built in code; it keeps the widget names the reward screens look up.
#pragma once

#include "Ranking/LeagueMedal.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LeagueMatch
{
class SeasonReward : public IUIPopupBase
{
public:
    static constexpr int kLocalZOrder = 1330;

    bool Initialize() override;
    void Refresh() override {}
    void FillDefaultPopupInfo() override;

    // Books the rewards of the ended season (final points, final rank medal, 0 for none) and
    // fills the popup with them.
    void GetReward(unsigned short point, unsigned char rank, std::vector<Reward::Data> entries);
    // Confirms: the popup goes.
    void OnClickGetRewardButton(pf::SceneNode* sender);

    pf::Label* GetDiaLabel() const { return m_pDiaLabel; }
    pf::Button* GetRewardButton() const { return m_pRewardButton; }

private:
    pf::Label* m_pDiaLabel = nullptr;
    pf::Button* m_pRewardButton = nullptr;
};
} // namespace LeagueMatch
