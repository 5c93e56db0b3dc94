#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"

#include "Cloud/GameData.h"
#include "UI/Game/EventNotifier.h"

#include "pf/Visual2D.h"

#include <cstdio>
#include <string>

BattleRoyalGameEndUI* BattleRoyalGameEndUI::openUI(CommonScene* scene)
{
    BattleRoyalGameEndUI* ui = FindOrCreate<BattleRoyalGameEndUI>(scene, nullptr);
    if (ui == nullptr)
        return nullptr;
    ui->setVisible(true);
    ui->openUISelf(scene, 0, kRegistZOrder);
    return ui;
}

bool BattleRoyalGameEndUI::createUIByProgramer()
{
    m_pEventItemNotifier = EventItemNotifier::Create(0);
    if (m_pEventItemNotifier != nullptr)
        addChild(m_pEventItemNotifier);
    m_pEventGoldNotifier = EventGoldNotifier::Create(0);
    if (m_pEventGoldNotifier != nullptr)
        addChild(m_pEventGoldNotifier);
    return true;
}

void BattleRoyalGameEndUI::onOpenUI(CommonScene*)
{
    if (m_pEventItemNotifier != nullptr)
        m_pEventItemNotifier->ShowAcquiredEventItemCount();
    if (m_pEventGoldNotifier != nullptr)
        m_pEventGoldNotifier->ShowAcquiredEventItemCount();
}

void BattleRoyalGameEndUI::SetRewardADs(int reward)
{
    m_iRewardADs = reward;
    auto* label = dynamic_cast<pf::Label*>(getChildByTag(kTagRewardLabel));
    if (label == nullptr)
    {
        label = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 24.0f);
        if (label == nullptr)
            return;
        addChild(label, 0, kTagRewardLabel);
    }
    char text[24];
    std::snprintf(text, sizeof text, "+ %d", reward);
    label->setString(text);
    label->setVisible(true);
}

void BattleRoyalGameEndUI::onSettingReceivedData(unsigned int rank, unsigned int kills, int gold, int exp,
                                                 unsigned int survivalSeconds, bool first, bool second)
{
    m_result.uRank = rank;
    m_result.ulUsers = Cloud::GameData::GetBattleRoyalStartUserCount();
    m_result.uKills = kills;
    m_result.iGold = gold;
    m_result.iExp = exp;
    m_result.uSurvivalSeconds = survivalSeconds;
    m_result.bFirst = first;
    m_result.bSecond = second;
    m_bReceivedResult = true;

    char text[48];
    std::snprintf(text, sizeof text, "%u", rank);
    std::string rankText = text;
    std::snprintf(text, sizeof text, "/ %lu", m_result.ulUsers);
    SetText(kTagRankLabel, (rankText + " " + text).c_str());
    std::snprintf(text, sizeof text, "%u", kills);
    SetText(kTagKillLabel, text);
    if (survivalSeconds == 0)
        std::snprintf(text, sizeof text, "0:00");
    else
        std::snprintf(text, sizeof text, "%u:%02d", survivalSeconds / 60,
                      static_cast<int>(survivalSeconds % 60));
    SetText(kTagTimeLabel, text);
}

void BattleRoyalGameEndUI::SetText(int tag, const char* text)
{
    auto* label = dynamic_cast<pf::Label*>(getChildByTag(tag));
    if (label == nullptr)
    {
        label = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 24.0f);
        if (label == nullptr)
            return;
        addChild(label, 0, tag);
    }
    label->setString(text);
}
