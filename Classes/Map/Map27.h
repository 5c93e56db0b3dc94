// The second tile-built battle-royale map (slots 6, 7 and 8).
#pragma once

#include "pf/Math.h"

struct UserInfor;

namespace Map27
{

void Load(unsigned char slot);

// The waiting room's own limits after the 2-unit margin; the room's shape comes with the map.
void CantEscapeWaitingRoom(pf::Float3& position);
// A jump pad's launch toward a random drop zone; the zones' flights come with the map.
void JumpingRandom(const pf::Float3& point, UserInfor& user);
// Appends a spawn point to the zone's respawn list, making the list for a new zone.
void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position);

} // namespace Map27
