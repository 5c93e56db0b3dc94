// The water arena (map slot 26): five invisible water volumes and five see-through pieces.
#pragma once

#include "pf/Math.h"

#include <unordered_set>

class MapObject;
struct UserInfor;

namespace Map28
{

constexpr int kObjectCount = 143;

// The map's tables, one entry per placed object in load order.
extern const char* const meshNames[];
extern const float angles[];
extern const pf::Float3 positions[];
extern const bool skipOpacity[];
extern const bool isBase[];
extern const bool skipCollision[];
extern const bool camCollision[];

// The water volumes of the built slot; the slot's object list owns them. Emptied by every load and
// when the map data are released.
extern std::unordered_set<MapObject*> waterObjects;

void Load();
// The per-object callback: hides the water volumes (collecting them) and makes the pieces above them
// see-through.
void DoExtraProcess(MapObject* object, int row);
// Hides the water again once the slot is shown.
void Reset();
// Strictly inside the box of a water volume of the slot; a coordinate that is not a number never is.
bool IsInWater(const pf::Float3& point);
// The object is one of the water volumes.
bool CheckCameraCollisionWater(const MapObject* object);
// The bot's model stands below height -5 (in the water) and should get ready to jump; false without a
// model.
bool CheckAIJumpCondition(const UserInfor& bot);

// Fixed bot routes: the entry [team][route][step], stable for the program's life; a zero point ends
// the route; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);

} // namespace Map28
