// What the arena map files of slots 17 and 19 to 23 share: the jump-pad tables and their per-object
// step, the see-through treatment, and the remembered-row lookup of their Reset; and the bounds of the
// can arenas' can and bottle-box lookups.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <string>

class MapObject;

namespace ArenaMapFiles
{

// A map's five pad tables. A pad's number is its place in names; its row flag is set on the rows
// that carry launch data.
struct JumpPads
{
    const bool* isJumpingSpot; // one per object row; null: a pad is known by its name on any row
    int rowCount;
    const std::string* names;
    int padCount;
    const pf::Float3 (*points)[2]; // per pad: the pad point (where the effect stands), the target
    const pf::Float3* dirs;        // per pad: orients the effect only
    const float (*params)[2];      // per pad: first and second launch parameter
    const pf::Rect2* frames;       // four rectangles of "effect1_a4.pvr.ccz"
    float scale;
};

// The pad effect's frames and scale of every map but the wind-zone map.
extern const pf::Rect2* const kPadFrames;
constexpr float kPadScale = 0.13f;

// The pad step, first in a map's per-object step: on a flagged row whose whole name equals a pad name,
// the launch data and the looping pad effect. The pad number, or -1 when the row is no pad.
int DoJumpPadStep(const JumpPads& pads, MapObject* object, int row, const std::string& name);

// Drawn see-through, each mesh sorted by its nearest corner; the camera's fade never restores it.
void SetSeeThrough(MapObject* object, std::uint8_t opacity);

// The object that a per-object step remembered by its row, for a Reset: none for a row outside
// 0..rowCount-1 (-1 included) or one the slot's list does not hold.
MapObject* RememberedObject(unsigned char slot, int row, int rowCount);

constexpr int kCansPerTeam = 4;
// Whether team (0 or 1) and can (0 to kCansPerTeam - 1) name one of a can arena's cans; one line
// under the map's log tag when not.
bool IsCan(int team, int can, const char* logTag);
// What a can lookup gives for no can: the origin.
extern const pf::Float3 kNoCan;
// Whether team names one of a can arena's two bottle boxes; one line under the map's log tag when not.
bool IsBottleTeam(unsigned int team, const char* logTag);

} // namespace ArenaMapFiles
