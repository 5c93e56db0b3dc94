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
