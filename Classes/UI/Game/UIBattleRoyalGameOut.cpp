#include "UI/Game/UIBattleRoyalGameOut.h"

#include "pf/Core.h"
#include "pf/Visual2D.h"

#include <cstdio>

UIBattleRoyalGameOut* UIBattleRoyalGameOut::create()
{
    auto* overlay = pf::Create<UIBattleRoyalGameOut>();
    // The rank decides the title: only the winner survives.
    if (pf::Label* title = pf::Label::createWithSystemFont("YOU DIED", pf::Label::kDefaultSystemFont, 40.0f))
        overlay->addChild(title, 0, 0);
    overlay->m_pRankLabel = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 32.0f);
    overlay->m_pUsersLabel = pf::Label::createWithSystemFont("", pf::Label::kDefaultSystemFont, 24.0f);
    if (overlay->m_pRankLabel != nullptr)
        overlay->addChild(overlay->m_pRankLabel, 0, 1);
    if (overlay->m_pUsersLabel != nullptr)
        overlay->addChild(overlay->m_pUsersLabel, 0, 2);
    return overlay;
}

void UIBattleRoyalGameOut::SetRank(unsigned int rank, unsigned int startUsers)
{
    if (auto* title = dynamic_cast<pf::Label*>(getChildByTag(0)))
        title->setString(rank == 1 ? "YOU SURVIVED" : "YOU DIED");
    char text[24];
    std::snprintf(text, sizeof text, "#%u", rank);
    if (m_pRankLabel != nullptr)
        m_pRankLabel->setString(text);
    std::snprintf(text, sizeof text, "/%u", startUsers);
    if (m_pUsersLabel != nullptr)
        m_pUsersLabel->setString(text);
}
