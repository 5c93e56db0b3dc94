// The map-object transparency pass: models between the camera and the player turn see-through.
#pragma once

class GameScene;

namespace MapObjects
{

// Forgets every model made see-through and any pass waiting to run.
void Clear();
void Update(GameScene& scene);

} // namespace MapObjects
