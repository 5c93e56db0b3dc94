// Camera kick and shake of firing.
#pragma once

#include "pf/Math.h"

namespace Recoil
{

// Stops recoil and clears the firing flag.
void Clear();
// Cancels a running recoil, its return movement and the shake (a manual camera turn).
void StopRecoil();
// Lets the shake decay; true when the camera must be placed again.
bool Update(float dt);
// The start of a burst, and the kick of one shot.
void ShootStart();
void ProcessShoot();

// Whether a recoil is running; the values below count only then (shake always).
bool IsUsingRecoil();
// The camera kick of this frame: x yaw, y pitch, radians.
pf::Float2 GetRecoilDelta();
// The camera shake: x horizontal, y vertical, radians.
pf::Float2 GetCameraShakeValue();
// Added to the camera distance while the recoil runs.
float GetRecoilCameraDistZ();

} // namespace Recoil
