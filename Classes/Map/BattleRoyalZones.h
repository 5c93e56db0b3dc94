// The zones of the tile-built battle-royale maps (Map08, Map27): every placed object and respawn point
// registered with its row's zone, then every zone measured and each drop zone given its hidden fire
// marker and explosion billboard.
#pragma once

#include "pf/Math.h"

namespace pf
{
class SceneNode;
}
class MapObject;

namespace BattleRoyalZones
{

// Appends the position to the zone's respawn list, making the list for a new zone.
void AddRespawn(unsigned char zone, const pf::Float3& position);
// Appends the object to the zone's area, making the area for a new zone.
void AddObject(unsigned char zone, MapObject* object);
// Measures every area in zone order; every zone but 0 gets its centre, size, marker and billboard.
void InitAreas();
// A node (camera mask 2) holding a sprite (tag 0) of the first frame, anchored at the pivot; its animation
// of 0.2 s per frame (looping, or once and then hidden) is stored with the sprite, not started.
pf::SceneNode* CreateAniSprite3D(const char* file, const pf::Rect2 frames[4], const pf::Float2& pivot,
                                 bool loop);

} // namespace BattleRoyalZones
