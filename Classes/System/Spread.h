// The aim gap of the local player: it widens the crosshair and scatters every shot ray.
#pragma once

#include "pf/Math.h"

class GameScene;

namespace Spread
{

// Battle start: no gap.
void Clear();
// The gap of the local player's state and zoom; a zoom change resets the gap and gives 0.
float GetAimGapByCurState();
// Per frame: the gap shrinks by 30 a second, never below the state's gap, and goes to the crosshair.
void Update(float dt, GameScene& scene);
// Jitters each direction component by up to 1/600 of the gap; the caller normalises.
void ApplyToShotRay(pf::Ray3& ray);

float GetAimGap();
unsigned char GetPrevZoomState();

} // namespace Spread
