// The aim gap of the crosshair.
#pragma once

class GameScene;

namespace Spread
{

void Clear();
void Update(float dt, GameScene& scene);

} // namespace Spread
