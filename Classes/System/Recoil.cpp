#include "System/Recoil.h"

#include "Common/UserInfoManager.h"
#include "System/CharStatusCalculator.h"

namespace Recoil
{
namespace
{

constexpr float kDegToRad = 0.017453292f;
constexpr float kShakePerGap = 0.01f;

bool s_bShooting = false;
pf::Float2 s_vShake;
bool s_bUseRecoil = false;
pf::Float2 s_vRecoilDelta;
float s_fRecoilZ = 0.0f;

void ShakeCamera(float dt)
{
    if (s_vShake.x > 0.0f)
        s_vShake.x = s_vShake.x > dt ? s_vShake.x - dt : 0.0f;
    else if (s_vShake.x < 0.0f)
        s_vShake.x = -s_vShake.x > dt ? s_vShake.x + dt : 0.0f;
    s_vShake.y = s_vShake.y > 0.0f ? s_vShake.y - dt : 0.0f;
    if (s_vShake.y < 0.0f)
        s_vShake.y = 0.0f;
}

} // namespace

// No shake of the previous battle carries over.
void Clear()
{
    s_bShooting = false;
    s_vShake = pf::Float2();
    StopRecoil();
}

void ShootStart()
{
    s_bShooting = true;
}

void ShootEnd()
{
    s_bShooting = false;
}

bool IsShooting()
{
    return s_bShooting;
}

void ProcessShoot()
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    s_vShake = pf::Float2(0.0f, CharStatusCalculator::GetAimSpreadShooting(*me) * kShakePerGap);
}

void StopRecoil()
{
    s_vRecoilDelta = pf::Float2();
    s_fRecoilZ = 0.0f;
    StopReturning();
}

void StopReturning() {}

bool Update(float dt)
{
    ShakeCamera(dt);
    return true;
}

bool IsUsingRecoil()
{
    return s_bUseRecoil;
}

pf::Float2 GetRecoilDelta()
{
    return pf::Float2(s_vRecoilDelta.x * kDegToRad, s_vRecoilDelta.y * kDegToRad);
}

pf::Float2 GetCameraShakeValue()
{
    return s_vShake;
}

float GetRecoilCameraDistZ()
{
    return s_fRecoilZ;
}

} // namespace Recoil
