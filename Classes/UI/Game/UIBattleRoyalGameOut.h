// The battle-royale game-out overlay (scene child 108): the local player is out, with the final rank
// and the number of users at the start.
#pragma once

#include "pf/Scene.h"

namespace pf
{
class Label;
}

class UIBattleRoyalGameOut : public pf::SceneNode
{
public:
    static constexpr int kRegistTag = 108;
    static constexpr int kZOrder = 5200;

    // The overlay with its title and empty rank labels.
    static UIBattleRoyalGameOut* create();

    void SetRank(unsigned int rank, unsigned int startUsers);
    pf::Label* GetRankLabel() const { return m_pRankLabel; }
    pf::Label* GetUsersLabel() const { return m_pUsersLabel; }

private:
    pf::Label* m_pRankLabel = nullptr;
    pf::Label* m_pUsersLabel = nullptr;
};
