// The town (map slot 18): tile-built from the town tile rows, with its water falls, see-through
// props, hidden collision volumes, one animated prop and five music zones.
#pragma once

#include "pf/Math.h"

#include <string>

namespace pf
{
class ModelNode;
class SceneNode;
} // namespace pf
class MapObject;
struct UserInfor;

namespace Map14
{

// The five music zones: a min and a max corner each, world coordinates (y up).
constexpr int kZoneCount = 5;
extern const pf::Float3 townThemeZones[kZoneCount][2];
// The zone's track, or null outside 0-4.
const char* GetTownThemeFile(int zone);

// The water-fall sprites of the last build (0 and 1 of the first water, 2 and 3 of the second);
// null where that build made none.
extern pf::SceneNode* waterFall[4];
// The animated prop of the last build, or null.
extern pf::ModelNode* camp_townAni;

void Load();
// The per-mesh hook of the build; index is the mesh's row in its tile type.
void DoExtraProcess(const std::string& name, MapObject* object, int index);

// Switches the town music to the zone holding the player's model.
void CheckAndThenPlayBGMTownTheme(const UserInfor& user);

// The town music cross-fade step, once per town frame.
void UpdateBGM(float dt);

// Restarts the town music of the current zone at volume 0.5 (after a window with its own music).
void TurnOnBGM();

} // namespace Map14
