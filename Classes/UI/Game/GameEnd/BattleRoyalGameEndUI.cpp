#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"

#include "UI/Game/EventNotifier.h"

#include "pf/Visual2D.h"

#include <cstdio>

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
