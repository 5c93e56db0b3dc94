#include "System/ObserverCamera.h"

#include "Cloud/CameraData.h"

namespace ObserverCamera
{
namespace
{
unsigned char s_btViewState = 0;
} // namespace

unsigned char GetObserverViewState()
{
    return s_btViewState;
}

void RotateObserverCam(const pf::Float2& delta)
{
    constexpr float kDegree = 0.017453292f;
    if (s_btViewState != 2)
        return;
    const float speed = Cloud::CameraData::GetCameraSpeed();
    Cloud::CameraData::SetCameraAngleX(Cloud::CameraData::GetCameraAngleX() - delta.x * kDegree * speed);
    float pitch = Cloud::CameraData::GetCameraAngleY() + delta.y * kDegree * speed;
    if (pitch > Cloud::CameraData::GetMaxCameraY())
        pitch = Cloud::CameraData::GetMaxCameraY();
    if (pitch < -0.8f)
        pitch = -0.8f;
    Cloud::CameraData::SetCameraAngleY(pitch);
}

bool IsObserverCamOn()
{
    return s_btViewState != 0;
}

void SetObserverViewState(unsigned char state)
{
    s_btViewState = state;
}

void SetObserverCameraPos(GameScene&, float) {}

void OnOffObserverHud(GameScene&, bool on)
{
    if (!on)
        s_btViewState = 0;
}

void ClearObserverUserInfoAndViewState(bool)
{
    s_btViewState = 0;
    Cloud::CameraData::SetCameraUserInformation(nullptr);
}

// The spectator list is kept with the spectator view itself.
void RemoveObserverCameraUserInfo(GameScene*, unsigned int) {}

} // namespace ObserverCamera
