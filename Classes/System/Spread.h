// The aim gap of the crosshair.
#pragma once

#include "pf/Math.h"

class GameScene;

namespace Spread
{

void Clear();
void Update(float dt, GameScene& scene);
// Jitters a shot direction by the current aim gap.
void ApplyToShotRay(pf::Float3& direction);

} // namespace Spread
