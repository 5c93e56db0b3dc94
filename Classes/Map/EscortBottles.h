// What the escort arenas share: the see-through layers of their two team bottles and the bottles'
// fills, which the escort mode scales.
#pragma once

#include <string>

class MapObject;

namespace EscortBottles
{

// How the see-through layers draw: written into the depth buffer (the first escort maps), or each mesh
// sorted by its nearest corner.
enum class Glass
{
    DepthWrite,
    NearestDepth,
};

struct Bottles
{
    const char* tag; // the map's log tag, "Map19", ...
    unsigned char slot;
    const char* glass[4]; // see-through layers
    const char* fill[2];  // the fill of team 0 (Sarn) and team 1 (Tormo, tinted)
    int* teamBottleIndex; // the map's two rows, kept by the map
    Glass glassLook = Glass::DepthWrite;
};

// The per-object step: a see-through layer gets its glass, a team fill goes to the escort mode.
void DoExtraProcess(const Bottles& bottles, const std::string& name, MapObject* object, int index);
// Hands both team fills met while loading back to the escort mode.
void Reset(const Bottles& bottles);
// Stores the row of the team's fill; other teams change nothing (logged).
void SetTeamBottleIndex(const Bottles& bottles, unsigned short team, int index);

} // namespace EscortBottles
