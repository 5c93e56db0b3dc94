// The camera kick of the local player's shots: a vertical shake that decays with time.
#pragma once

#include "pf/Math.h"

namespace Recoil
{

// Battle start: firing flag off and StopRecoil.
void Clear();
// The local player starts and stops firing.
void ShootStart();
void ShootEnd();
bool IsShooting();
// One shot's kick: a vertical shake of the weapon's shooting gap / 100.
void ProcessShoot();
// Resets the recoil offsets (a manual camera turn); nothing drives them, so nothing visible changes.
void StopRecoil();
void StopReturning();
// Lets the shake decay; always true.
bool Update(float dt);
// The start of a burst, and the kick of one shot.
void ShootStart();
void ProcessShoot();

// Whether the recoil offsets count; they are never driven, so false.
bool IsUsingRecoil();
// The recoil offset in radians (x yaw, y pitch).
pf::Float2 GetRecoilDelta();
// The camera shake (horizontal, vertical), in the camera's angle units.
pf::Float2 GetCameraShakeValue();
// Added to the camera distance while the recoil offsets count.
float GetRecoilCameraDistZ();

} // namespace Recoil
