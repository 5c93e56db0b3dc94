// The battle-royale alive counter: how many users are still in the match and, in the waiting room,
// of how many possible.
#pragma once

#include "UI/Foundation/IUserInterface.h"

namespace pf
{
class Label;
}
class GameScene;

class UIBattleRoyalUserCount : public IUserInterface
{
public:
    enum Key
    {
        kKeyIcon = 0,
        kKeyCount = 1,
        kKeyMax = 2,
    };

    // The icon and both labels; the maximum label reads "/ %d" when the title screen exists.
    bool Initialize() override;
    void Refresh() override {}

    // The count is refreshed only while the scene is set.
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    // Recounts the users still in the match and writes the number; a count below 1 keeps the last one.
    void resetBattleRoyalAliveUserCount();
    // Hides the maximum label and turns the counter into the match form.
    void resetUIBattleRoyalGameStart();
    bool IsGameStarted() const { return m_bGameStarted; }

    pf::Label* GetCountLabel() const;
    pf::Label* GetMaxLabel() const;

private:
    GameScene* m_pGameScene = nullptr;
    bool m_bGameStarted = false;
};
