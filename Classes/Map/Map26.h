// The spray-mode museum (slot 25): its picture frames, each under a curtain, read from the sample map
// book.
#pragma once

#include "Map/MapRouteTable.h"

class MapObject;
namespace pf
{
class ModelNode;
class SceneNode;
} // namespace pf

namespace Map26
{

constexpr unsigned char kSlot = 25;
constexpr int kSideFrameCount = 20;
constexpr int kCenterFrameCount = 8;

// Builds the frames and the sky.
void Load();
void Reset();
// The per-object callback: in the spray mode a frame row gets its curtain and is registered with the
// mode (side frames by side index, centre frames by centre index).
void DoExtraProcess(MapObject* object, int index);
// Adds the curtains of the last build to the layer: the centre ones first, then the side ones (those of
// frames the spray mode holds).
void RegisterObject(pf::SceneNode& layer);

// The curtains of the last build, not owned: the layer they are added to keeps them.
extern pf::ModelNode* curtains[kSideFrameCount];
extern pf::ModelNode* centerCurtains[kCenterFrameCount];

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map26
