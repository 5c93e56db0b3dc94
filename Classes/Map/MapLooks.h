// Looks that several maps give their special objects while they are placed.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <string>

class MapObject;

namespace MapLooks
{

// The jump-pad sprite's frames in "effect1_a4.pvr.ccz".
extern const pf::Rect2 kJumpPadFrames[4];
// One pad's still frame followed by three empty ones.
extern const pf::Rect2 kStillJumpPadFrames[4];
// The waterfall frames in "effect1_a0.pvr.ccz".
extern const pf::Rect2 kWaterFallFrames[4];

// Half-transparent glass that still hides what lies behind it; the camera never fades it.
void SetSeeThroughGlass(MapObject* object, std::uint8_t opacity);
// An invisible model that keeps its collision; it stays hidden when the slot is shown again.
void HideCollisionModel(MapObject* object);
// The centre of the model's world box with y at the box's top; zero without a model.
pf::Float3 PadPoint(const MapObject* object);
// The looping jump-pad sprite at the point (scale 0.13, up +y, anchor (0, 0.8)) as the object's effect.
void AttachJumpPadSprite(MapObject* object, const pf::Rect2 frames[4], const pf::Float3& point,
                         const pf::Float3& direction);

} // namespace MapLooks
