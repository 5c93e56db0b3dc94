// The respawn countdown of the local player (scene child 1006).
#pragma once

class CommonScene;

namespace UI
{

struct CountdownDead
{
    static constexpr int kTag = 1006;

    static void Remove(CommonScene& scene);
};

} // namespace UI
