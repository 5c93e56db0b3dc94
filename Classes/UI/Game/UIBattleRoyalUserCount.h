// The battle-royale alive counter: how many users are still in the match.
#pragma once

#include "pf/Scene.h"

namespace pf
{
class Label;
}
class GameScene;

class UIBattleRoyalUserCount : public pf::SceneNode
{
public:
    static UIBattleRoyalUserCount* create();

    // The count is refreshed only while the scene is set.
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    // Recounts the users still in the match and writes the number; a count below 1 keeps the last one.
    void resetBattleRoyalAliveUserCount();
    // Hides the waiting label and marks the match as started.
    void resetUIBattleRoyalGameStart() { m_bGameStarted = true; }
    bool IsGameStarted() const { return m_bGameStarted; }

    pf::Label* GetCountLabel() const { return m_pCountLabel; }

private:
    GameScene* m_pGameScene = nullptr;
    pf::Label* m_pCountLabel = nullptr;
    bool m_bGameStarted = false;
};
