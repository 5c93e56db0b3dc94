// The league season reward popup: the rewards of an ended season, booked into the account as it
// shows them; the list of every grade's and the top ranks' rewards; and the small animations of the
// league screens.
#pragma once

#include "Ranking/LeagueMedal.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pf
{
class NineSliceImage;
class Label;
} // namespace pf

namespace LeagueMatch
{
class SeasonReward : public IUIPopupBase
{
public:
    static constexpr int kLocalZOrder = 1330;
    static constexpr const char* kLogTag = "SeasonReward";

    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/LeagueSeasonReward.json"; }
    void FillDefaultPopupInfo() override;

    // Books the rewards of the ended season (final league point, final rank, 0 for none) into the
    // account and fills the popup with them.
    void GetReward(unsigned short point, unsigned char rank, std::vector<Reward::Data> entries);
    // Confirms: the popup goes.
    void OnClickGetRewardButton(pf::SceneNode* sender);
    void OnClickRewardListButton(pf::SceneNode* sender);

private:
    // The layout's own x of the icons that a rankless result spreads, so a popup used again for
    // a ranked result stands as laid out.
    std::vector<std::pair<std::string, float>> m_vecLayoutX;
};

// Every grade's diamonds, gold and medal, then the three rank medals, in a scrolling list.
class SeasonRewardList : public CommonUI
{
public:
    static constexpr int kRegistTag = 64;
    static constexpr int kGradeRows = 21;
    static constexpr int kRankRows = 3;

    // The scene's list, made and added on first use; none when it cannot be built.
    static SeasonRewardList* FindOrCreate(CommonScene* scene)
    {
        return CommonUI::FindOrCreate<SeasonRewardList>(scene, nullptr);
    }

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 1331; }
    const char* getUIClassName() override { return "SeasonRewardList"; }

    pf::ListView* GetList() const { return m_pList; }

private:
    pf::ListView* m_pList = nullptr;
};

// Offsets of the info and reward-flag moves; nothing changes them.
extern pf::Float2 g_infoBackgroundMoveDistance;
extern pf::Float2 g_rewardFlagMoveDistance;

void RunInfoRightAnimation(pf::SceneNode* image);
void RunInfoLeftAnimation(pf::SceneNode* image);
void RunRewardFlagUpAnimation(pf::SceneNode* image);
void RunRewardFlagDownAnimation(pf::SceneNode* image);
// Hides the button now and shows it again after delay seconds.
void RunVisibleTimerAction(pf::SceneNode* button, float delay);
} // namespace LeagueMatch
