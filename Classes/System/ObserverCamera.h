// The spectator camera: which user is watched and whether the spectator view is on.
#pragma once

#include "pf/Math.h"

class GameScene;

namespace ObserverCamera
{

// 1 while the spectator view follows another user.
unsigned char GetObserverViewState();
// The spectator view is on (follow or free view).
bool IsObserverCamOn();
void SetObserverViewState(unsigned char state);
// Free view only: a drag turns the camera.
void RotateObserverCam(const pf::Float2& delta);
// Follows the watched user for one step.
void SetObserverCameraPos(GameScene& scene, float step);
// The spectator HUD on, or off with the normal controls back.
void OnOffObserverHud(GameScene& scene, bool on);
// Forgets the watched user and leaves the spectator view.
void ClearObserverUserInfoAndViewState(bool resetCamera);
// A user left: it leaves the spectator list too.
void RemoveObserverCameraUserInfo(GameScene* scene, unsigned int userSeq);

} // namespace ObserverCamera
