// The battle-royale game-out panel (scene child 108): the local player's rank over the number of users
// at the start, a button that ends the match and asks for the rewards, and one that only closes it.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>

namespace pf
{
class Label;
}

class UIBattleRoyalGameOut : public CommonUI
{
public:
    static constexpr int kRegistTag = 108;
    static constexpr std::uint8_t kRegistStyle = 1;
    static constexpr int kZOrder = 5200;
    // Children of the panel.
    static constexpr int kTagPanel = 0;
    static constexpr int kTagGameEndButton = 1;
    static constexpr int kTagCloseButton = 2;

    // The scene's panel, made when it has none, and opened; none without a scene.
    static UIBattleRoyalGameOut* openUI(CommonScene* scene);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kZOrder; }
    const char* getUIClassName() override { return "UIBattleRoyalGameOut"; }
    void onOpenUI(CommonScene*) override {}
    void onCloseUI(CommonScene*) override {}

    void SetRank(std::uint8_t rank, int total);
    pf::Label* GetRankLabel() const { return m_pRankLabel; }
    pf::Label* GetUsersLabel() const { return m_pTotalLabel; }

    void onGameEnd(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onClose(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    pf::Label* m_pRankLabel = nullptr;
    pf::Label* m_pTotalLabel = nullptr;
};
