// The match end of clan matches (battle window 3): clan ranking points, clan experience, clan gold
// with its event mark, event items and the two clans that met. Hiding it while a clan match is
// played leaves the battle for the title screen and tells the server the clan match has ended.
#pragma once

#include "UI/Game/GameEnd/UIGameEndBase.h"

#include <string>
#include <vector>

class UIGameEndClan : public UIGameEndBase
{
public:
    struct Key : UIGameEndBase::Key
    {
        static constexpr const char* rankReward = "RankReward";
        static constexpr const char* clanExpReward = "ClanExpReward";
        static constexpr const char* clanGoldReward = "ClanGoldReward";
        static constexpr const char* eventItemReward = "EventItemReward";
        static constexpr const char* winClanGroup = "WinClanGroup";
        static constexpr const char* loseClanGroup = "LoseClanGroup";
        static constexpr const char* clanRankLabel = "ClanRankLabel";
        static constexpr const char* clanExpLabel = "ClanExpLabel";
        static constexpr const char* expBooster = "ExpBooster";
        static constexpr const char* clanGoldLabel = "ClanGoldLabel";
        static constexpr const char* clanGoldEventLabel = "ClanGoldEventLabel";
        static constexpr const char* eventItemLabel = "EventItemLabel";
        static constexpr const char* winClanLabel = "WinClanLabel";
        static constexpr const char* loseClanLabel = "LoseClanLabel";
        static constexpr const char* clanGold = "ClanGold";
        static constexpr const char* winClanMark = "WinClanMark";
        static constexpr const char* loseClanMark = "LoseClanMark";
    };
    enum Group : int
    {
        GROUP_RANK = 0,
        GROUP_CLAN_EXP = 1,
        GROUP_CLAN_GOLD = 2,
        GROUP_EVENT_ITEM = 3,
        GROUP_WIN_CLAN = 4,
        GROUP_LOSE_CLAN = 5,
        GROUP_COUNT = 6,
    };
    static constexpr float kWinMarkSize = 35.0f;
    static constexpr float kLoseMarkSize = 28.0f;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GameEndClan.json"; }
    float GetRewardAlignmentMargin() const override { return 60.0f; }
    pf::Float2 GetRewardAlignmentPos() const override { return pf::Float2(60.0f, 300.0f); }
    void RefreshResult() override;
    void RefreshReward() override;

    void InitGroupNodes();
    void InvisibleAllGroupUI() const;

    pf::SceneNode* GetGroup(Group group) const;

private:
    std::vector<pf::SceneNode*> m_vecGroups;
};
