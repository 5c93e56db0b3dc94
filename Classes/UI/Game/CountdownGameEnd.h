// The match-end countdown (scene child 132, from "10") and the battle-royale start countdown (scene
// child 1014, from "5"): a number that shrinks away each second and is replaced by the next one.
#pragma once

class CommonScene;
class GameScene;

namespace pf
{
class SceneNode;
}

namespace UI
{

struct CountdownGameEnd
{
    static constexpr int kTag = 132;
    static constexpr int kZOrder = 5100;

    // A countdown already shown is replaced; it goes at once unless the match is in an end state.
    static void Create(CommonScene& scene);
};

struct CountdownBattleRoyalStart
{
    static constexpr int kTag = 1014;
    static constexpr int kZOrder = 5100;

    static void Create(GameScene& scene);
};

// Removes the match-end countdown unless the game state is an end state (above 2).
void StartCountdownCheckCallback(pf::SceneNode* label);
// One step of the match-end countdown: the next number, or the label removed at 1 or while a match is
// played; the clan and league end windows hide with it.
void GameEndCallback(pf::SceneNode* label);
// One step of the battle-royale start countdown: the next number, or the label removed at 1.
void BattleRoyalStartCallback(pf::SceneNode* label);

} // namespace UI
