// What the can arenas without tables of their own share: can home places, team bottle boxes and the
// two team bottles, read from the map's section of the sample map book:
//   "cans": [[4 x [x, y, z]] for team 0, [4 x [x, y, z]] for team 1]   (world space)
//   "bottleBoxes": [[min x, max x, min y, max y, min z, max z] for team 0, [...] for team 1]
//   "bottles": [{"model": file, "position": [x, y, z]} for team 0, {...} for team 1]   (table space)
#pragma once

#include "System/MapLoadSystem.h"

#include "pf/Math.h"

class MapObject;

namespace CanArena
{

struct Arena
{
    const char* section; // "Map16", ...
    unsigned char slot;
    // Rows of the team bottles met while loading; -1 until then.
    int teamBottleIndex[2];
    // The last box handed out, per team.
    float box[2][6];
};

// Places the team bottles as map objects of the slot, each through the callback; a missing or bad
// entry is logged and left out.
void Load(Arena& arena, const MapLoadSystem::ObjectCallback& callback);
// A team bottle among the placed objects goes to the can mode.
void DoExtraProcess(Arena& arena, MapObject* object, int index);
// Hands the bottles met while loading to the can mode again.
void Reset(Arena& arena);

// The home place of can 0-3 of team 0 or 1; the origin for anything the book lacks.
pf::Float3 GetSarnCanPos(const Arena& arena, unsigned char team, unsigned char can);
// The team's box, six floats (min x, max x, min y, max y, min z, max z); null when the book has none.
const float* GetSarnBottleSize(Arena& arena, unsigned short team);

} // namespace CanArena
