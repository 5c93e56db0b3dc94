// The battle-royale alive counter of the battle-royale HUD. Only its link to the battle and the
// start of the match so far; the counts and the waiting label's looks come with the HUD's screens.
#pragma once

#include "pf/Scene.h"

class GameScene;

class UIBattleRoyalUserCount : public pf::SceneNode
{
public:
    static UIBattleRoyalUserCount* create();

    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    // Hides the waiting label and marks the match as started.
    void resetUIBattleRoyalGameStart() { m_bGameStarted = true; }
    bool IsGameStarted() const { return m_bGameStarted; }

private:
    GameScene* m_pGameScene = nullptr;
    bool m_bGameStarted = false;
};
