// The first tile-built battle-royale map (slots 9 and 10): tiles from the slot's tile-map table, their
// respawn points, the pads that link zones and every zone's landing marker.
#pragma once

#include "pf/Math.h"

namespace pf
{
class SceneNode;
}
class MapObject;

namespace Map08
{

void Load(unsigned char slot);
// Appends the position to the zone's respawn list.
void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position);
// Appends the object to the zone's area, making the area for a new zone.
void AddBattleRoyalAreaList(unsigned char zone, MapObject* object);
// Measures every area; every zone but 0 gets its centre, size, marker and billboard.
void InitBattleRoyalArea();
// A node (camera mask 2) holding a sprite (tag 0) of the first frame, anchored at the pivot; its animation
// of 0.2 s per frame (looping, or once and then hidden) is stored with the sprite, not started.
pf::SceneNode* CreateAniSprite3D(const char* file, const pf::Rect2 frames[4], const pf::Float2& pivot,
                                 bool loop);

// The jump time and speed of a pad over the distance.
float JumpTimeForDistance(float distance);
float JumpSpeedForDistance(float distance);

} // namespace Map08
