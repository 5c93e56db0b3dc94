// The map-object transparency pass: models between the camera and the player turn see-through.
#pragma once

class GameScene;

namespace MapObjects
{

// Forgets any pass waiting to run and restarts the timer from 0.
void Clear();
// Asks for a pass at the next opportunity.
void ReserveTransparentProcess();
void Update(GameScene& scene);

} // namespace MapObjects
