#include "System/Recoil.h"

namespace Recoil
{

void Clear() {}

void StopRecoil() {}

void ShootStart() {}

void ProcessShoot() {}

bool Update(float)
{
    return true;
}

// No weapon kicks the camera yet.
bool IsUsingRecoil()
{
    return false;
}

pf::Float2 GetRecoilDelta()
{
    return {};
}

pf::Float2 GetCameraShakeValue()
{
    return {};
}

float GetRecoilCameraDistZ()
{
    return 0.0f;
}

} // namespace Recoil
