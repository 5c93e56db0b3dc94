// The map-object transparency pass: models between the camera and the camera user turn see-through,
// at most every 0.2 s and only after the camera moved. The town runs it on its own slot.
#pragma once

class GameScene;
class MapObject;
class TownScene;

namespace MapObjects
{

// Forgets any pass waiting to run and restarts the timer from 0.
void Clear();
// Asks for a pass at the next opportunity.
void ReserveTransparentProcess();
// Runs a reserved pass once 0.2 s of game time (town: town time) passed since the last one.
void Update(GameScene& scene);
void Update(TownScene& scene);
// Whether the object's model hides the camera user: wholly before the user's plane, or reaching past
// it but on the camera ray within the default camera distance.
bool IsBetweenCameraAndCameraUser(const MapObject& object);
void ProcessTransparent(GameScene& scene);
void ProcessTransparent(TownScene& scene);

} // namespace MapObjects
