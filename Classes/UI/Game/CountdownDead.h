// The respawn countdown of the local player (scene child 1006): whole seconds to the respawn, shrinking
// away each second, gone below 1.
#pragma once

class CommonScene;

namespace pf
{
class SceneNode;
}

namespace UI
{

struct CountdownDead
{
    static constexpr int kTag = 1006;
    static constexpr int kZOrder = 5100;

    // Seconds to the local player's respawn, counted down in the second team's colour; a countdown
    // already shown is replaced; nothing without a local player.
    static void Create(CommonScene& scene);
    static void Remove(CommonScene& scene);
};

// One step of the respawn countdown on its label: the next number, or the label removed.
void GameDeadCallback(pf::SceneNode* label);

} // namespace UI
