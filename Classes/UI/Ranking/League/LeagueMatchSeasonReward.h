// The league season reward popup: the rewards of an ended season, booked into the account as it
// shows them. Built in code; it keeps the widget names the reward screens look up.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LeagueMatch
{
namespace Reward
{
// One reward as the season reward message sends it (4 bytes).
struct Data
{
    std::uint8_t btType = 0;
    std::uint8_t btSeason = 0;
    std::uint16_t usAmount = 0;
};
static_assert(sizeof(Data) == 4, "a season reward entry is 4 bytes on the wire");
constexpr std::uint8_t kTypeDiamond = 1;
} // namespace Reward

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
