// The match end of league matches (battle window 4): the league points gained or lost with the total
// before the match, and event items; it opens the popup chain online outside friend matches.
#pragma once

#include "UI/Game/GameEnd/UIGameEndBase.h"

#include <string>
#include <vector>

class UIGameEndLeague : public UIGameEndBase
{
public:
    struct Key : UIGameEndBase::Key
    {
        static constexpr const char* LPReward = "LPReward";
        static constexpr const char* eventItemReward = "EventItemReward";
        static constexpr const char* gainPointLabel = "GainPointLabel";
        static constexpr const char* totalPointLabel = "TotalPointLabel";
        static constexpr const char* eventItemLabel = "EventItemLabel";
    };
    enum Group : int
    {
        GROUP_LP = 0,
        GROUP_EVENT_ITEM = 1,
        GROUP_COUNT = 2,
    };

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GameEndLeague.json"; }
    pf::Float2 GetRewardAlignmentPos() const override { return pf::Float2(50.0f, 370.0f); }
    void RefreshReward() override;

    void InitGroupNodes();
    void InvisibleAllGroupUI() const;

    pf::SceneNode* GetGroup(Group group) const;

private:
    std::vector<pf::SceneNode*> m_vecGroups;
};
