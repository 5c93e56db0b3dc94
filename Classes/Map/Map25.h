// The wind-zone arena (slot 23): two towers with pads that throw straight up their shafts, and six
// hidden wind zones in which a fall is slowed.
#pragma once

#include "Map/MapRouteTable.h"

#include "pf/Math.h"

#include <string>
#include <vector>

class MapObject;

namespace pf
{
class ModelNode;
}

namespace Map25
{

constexpr int kObjectCount = 348;
constexpr int kPadCount = 2;
constexpr int kWindZoneCount = 6;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// The pad tables: the rows that carry launch data; by pad, its model name, its (pad point, target), the
// direction its effect lies along, and its two launch parameters.
extern const bool isJumpingSpot[];
extern const std::string jumpingSpotNames[];
extern const pf::Float3 jumpingSpotPoints[][2];
extern const pf::Float3 jumpingSpotDirs[];
extern const float jumpingSpotParams[][2];

// The wind-zone models, in the order their boxes are recorded.
extern const std::string windZoneNames[];

// The recorded zones: entry k is the placed box of the object at row windZoneIndexVec[k]. Emptied by
// every Load, refilled by its per-object step; between battles they keep the last build's zones.
extern std::vector<pf::Box3> windZoneVec;
extern std::vector<unsigned short> windZoneIndexVec;

// Builds the slot with the sky "25".
void Load();
// The per-object step: the two pads (launch data, their still effect, a box narrowed by 4 in x and z),
// then the wind zones (hidden and recorded).
void DoExtraProcess(MapObject* object, int row);
// The slot is shown again: the wind-zone models are hidden once more.
void Reset();
// Records the zone at the row: its model's placed box.
void SetWindZoneAABB(const pf::ModelNode& model, unsigned short row);

// The zone boxes in their order, read on every falling step, so handed out as a view rather than a copy.
const std::vector<pf::Box3>& GetWindZoneVec();
// Replaces the boxes alone (the movement tests' seam; a build records boxes and rows together).
void SetWindZoneVec(std::vector<pf::Box3> zones);

// Fixed bot routes (Map25Routes.cpp): the entry [team][route][step], stable for the program's life; every
// route fills all eleven steps; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map25
