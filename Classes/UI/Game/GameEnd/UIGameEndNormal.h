// The match end of normal matches (battle window 2): the podium of the base with the local player's
// rewards and their booster marks, the grade-up group, the second MVP of a free-for-all match and
// the "2X" rewarded-ad button; it opens the popup chain online outside friend matches.
#pragma once

#include "UI/Game/GameEnd/UIGameEndBase.h"

#include <string>
#include <vector>

class UIGameEndNormal : public UIGameEndBase
{
public:
    struct Key : UIGameEndBase::Key
    {
        static constexpr const char* expReward = "ExpReward";
        static constexpr const char* goldReward = "GoldReward";
        static constexpr const char* eventItemReward = "EventItemReward";
        static constexpr const char* levelUpGroup = "LevelUpGroup";
        static constexpr const char* adsButton = "AdsButton";
        static constexpr const char* perkReward = "PerkReward";
        static constexpr const char* gradeUp = "GradeUp";
        static constexpr const char* soloSecondMVP = "SoloSecondMVP";
        static constexpr const char* expLabel = "ExpLabel";
        static constexpr const char* goldLabel = "GoldLabel";
        static constexpr const char* eventItemLabel = "EventItemLabel";
        static constexpr const char* expBooster = "ExpBooster";
        static constexpr const char* goldBooster = "GoldBooster";
    };
    // The groups in the order of the group vector.
    enum Group : int
    {
        GROUP_EXP = 0,
        GROUP_GOLD = 1,
        GROUP_EVENT_ITEM = 2,
        GROUP_LEVEL_UP = 3,
        GROUP_COUNT = 4,
    };
    // Child tag of the "2X" label on the ad button.
    static constexpr int kAdsLabelTag = 10;
    static constexpr int kNoAdText = 479;
    static constexpr float kLevelUpDrop = 100.0f;
    static constexpr float kLevelUpSeconds = 2.5f;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GameEnd.json"; }
    void InitButtons() override;
    void RefreshReward() override;
    void RefreshMVP() const override;

    void InitGroupNodes();
    void InvisibleAllGroups() const;
    void RefreshLevelUpInfo() const;
    void OnAdsButton();

    pf::SceneNode* GetGroup(Group group) const;

private:
    std::vector<pf::SceneNode*> m_vecGroups;
    // Where the layout puts the grade-up group; it falls back there each time.
    pf::Float2 m_levelUpHome;
};
