// The battle-royale result screen (scene child 106): opened at the local player's death in battle
// royale; the result itself fills it when the match-end data comes.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class EventItemNotifier;
class EventGoldNotifier;

class BattleRoyalGameEndUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 106;
    static constexpr std::uint8_t kRegistStyle = 1;
    static constexpr int kRegistZOrder = 5000;

    // The scene's result screen, made when it has none, shown and opened; none without a scene.
    static BattleRoyalGameEndUI* openUI(CommonScene* scene);

    // The event item and gold notifiers.
    bool createUIByProgramer() override;
    // The notifiers show the battle's event counts anew at every opening.
    void onOpenUI(CommonScene* scene) override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalGameEndUI"; }

    // Shows the rewarded-ad bonus "+ %d" (label tag 1 of the screen).
    void SetRewardADs(int reward);
    int GetRewardADs() const { return m_iRewardADs; }
    static constexpr int kTagRewardLabel = 1;

    // The match-end data: rank of the users at the start, kills, rewards and the survival time.
    struct Result
    {
        unsigned int uRank = 0;
        unsigned long ulUsers = 0;
        unsigned int uKills = 0;
        int iGold = 0;
        int iExp = 0;
        unsigned int uSurvivalSeconds = 0;
        bool bFirst = false;
        bool bSecond = false;
    };
    // Fills the screen from the match-end data and marks the result as received.
    void onSettingReceivedData(unsigned int rank, unsigned int kills, int gold, int exp,
                               unsigned int survivalSeconds, bool first, bool second);
    const Result& GetResult() const { return m_result; }
    static constexpr int kTagRankLabel = 2;
    static constexpr int kTagKillLabel = 3;
    static constexpr int kTagTimeLabel = 4;

    // Set once the final result has been received.
    bool m_bReceivedResult = false;

    EventItemNotifier* GetEventItemNotifier() const { return m_pEventItemNotifier; }
    EventGoldNotifier* GetEventGoldNotifier() const { return m_pEventGoldNotifier; }

private:
    void SetText(int tag, const char* text);

    int m_iRewardADs = 0;
    EventItemNotifier* m_pEventItemNotifier = nullptr;
    EventGoldNotifier* m_pEventGoldNotifier = nullptr;
    Result m_result;
};
