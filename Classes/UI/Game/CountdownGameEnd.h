// The countdowns of scene child 132: the match end (from "10"), the friend-match start and the
// shooting-range start (from "5"). Each number shrinks away over a second and the next one replaces it.
#pragma once

class CommonScene;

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

    // Goes at once unless the match is in an end state.
    static void Create(CommonScene& scene);
};

struct CountdownFMatchStart
{
    static constexpr int kTag = 132;
    static void Create(CommonScene& scene);
};

struct CountdownSingleTrainingMode
{
    static constexpr int kTag = 132;
    static void Create(CommonScene& scene);
};

// Removes the match-end countdown unless the game state is an end state (above 2).
void StartCountdownCheckCallback(pf::SceneNode* label);
// One step: the next number; at 1, or while a match is played, the label goes with the clan end window;
// on the league server the battle is left for the title and the league connection closed.
void GameEndCallback(pf::SceneNode* label);

} // namespace UI
