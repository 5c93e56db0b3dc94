// The water arena.
#pragma once

#include "Map/MapRouteTable.h"

#include "pf/Math.h"

struct UserInfor;

namespace Map28
{

void Load();
void Reset();
// Strictly inside the box of a water object of the slot.
bool IsInWater(const pf::Float3& point);

// Fixed bot routes for the map without a way-point graph: [team][route][step], all zero (no step)
// until the map's routes are set; a test may set them.
extern MapRoute::MoveTable aiMovePoints;
// The entry, stable for the program's life; null for indices outside the table.
const pf::Float3* GetAIMovePoint(unsigned char team, unsigned char route, unsigned char step);
// The bot is below height -5, in the water, and should jump.
bool CheckAIJumpCondition(const UserInfor& bot);

} // namespace Map28
