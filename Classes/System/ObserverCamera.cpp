#include "System/ObserverCamera.h"

#include "Cloud/CameraData.h"
#include "Common/UserInfor.h"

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

// The watched user becomes the camera user; the follow placement comes with the spectator view.
void AttachObserverCam_BR(GameScene*, UserInfor* user)
{
    if (!user || !user->pCharModel || !Cloud::CameraData::GetCamera())
        return;
    Cloud::CameraData::SetCameraUserInformation(user);
    s_btViewState = 1;
}

void UserDeadBlackOut(GameScene*, unsigned int, bool) {}

} // namespace ObserverCamera
