// Puts every static a battle leaves behind back to its start: the map slots and their collision
// grids, the Cloud store (with the scores and the camera's view that the battle's resets keep), the
// fixed-step accumulator, the map-object pass, the spectator camera, the entity and buff registries,
// the interest grid, the modes' notices, the clip store and skins' registry, the player registry's
// local player and the battle's window registry.
#pragma once

namespace testsupport
{

class BattleStatics
{
public:
    BattleStatics() { Reset(); }
    ~BattleStatics() { Reset(); }
    BattleStatics(const BattleStatics&) = delete;
    BattleStatics& operator=(const BattleStatics&) = delete;

    static void Reset();
};

} // namespace testsupport
