// The second tile-built battle-royale map (slots 6, 7 and 8): tiles of tile set B from the slot's
// tile-map table, their respawn points, the pads and every zone's fire marker.
#pragma once

#include "pf/Math.h"

namespace pf
{
class SceneNode;
}
class MapObject;
struct UserInfor;

namespace Map27
{

// Sky "27", the white light, every row's models, spawn box and spawn points in file order, then the
// zones measured.
void Load(unsigned char slot);

// Holds a point inside the cross-shaped waiting room: free where the arms cross, 2 units inside an arm
// it stands in alone, 2 units inside the grown crossing in a corner pocket, else back to the middle.
void CantEscapeWaitingRoom(pf::Float3& position);
// Aims a pad launch from the point at the centre of an open drop zone drawn with std::rand: the
// user's move target, horizontal direction, starting jump clock and jump speed. No open zone: nothing.
void JumpingRandom(const pf::Float3& from, UserInfor& user);
// Appends a spawn point to the zone's respawn list, making the list for a new zone.
void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position);
// Appends the object to the zone's area, making the area for a new zone.
void AddBattleRoyalAreaList(unsigned char zone, MapObject* object);
// Measures every area; every zone but 0 gets its centre, size, fire marker and explosion billboard.
void InitBattleRoyalArea();
// A node (camera mask 2) holding a sprite (tag 0) of the first frame, anchored at the pivot; its animation
// of 0.2 s per frame (looping, or once and then hidden) is stored with the sprite, not started.
pf::SceneNode* CreateAniSprite3D(const char* file, const pf::Rect2 frames[4], const pf::Float2& pivot,
                                 bool loop);

} // namespace Map27
