// The spray-mode museum (slot 25): 20 side frames on the walls and 8 centre frames on the block in the
// middle, each under a curtain of its own.
#pragma once

#include "pf/Math.h"

class MapObject;
namespace pf
{
class ModelNode;
class SceneNode;
} // namespace pf

namespace Map26
{

constexpr unsigned char kSlot = 25;
constexpr int kObjectCount = 69;
constexpr int kSideFrameCount = 20;
constexpr int kCenterFrameCount = 8;

// The map's tables, one entry per placed object in load order: rows 0-19 the side frames (the row is the
// side index), 61-68 the centre frames (row 61 + k is centre index k), the hall between.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// Builds the hall, its frames and the sky.
void Load();
// Shown again while built: the frames, curtains and the spray mode's lists stay as they are.
void Reset();
// The per-object callback: a frame row gets its box trimmed to the canvas and no light; in the spray
// mode it also gets its curtain and is registered with the mode.
void DoExtraProcess(MapObject* object, int index);
// Adds the curtains of the last build to the layer: the centre ones first, then the side ones (those of
// frames the spray mode holds).
void RegisterObject(pf::SceneNode& layer);

// The curtains of the last build by side index and by centre slot, not owned: the layer they are added
// to keeps them. Null outside the spray mode.
extern pf::ModelNode* curtains[kSideFrameCount];
extern pf::ModelNode* centerCurtains[kCenterFrameCount];

// Fixed bot routes (no way-point graph exists for the museum): the entry [team][route][step], stable for
// the program's life; a zero point ends the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map26
