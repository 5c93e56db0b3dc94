// The spectator camera: which user is watched and whether the spectator view is on.
#pragma once

class GameScene;
struct UserInfor;

namespace ObserverCamera
{

// 1 while the spectator view follows another user.
unsigned char GetObserverViewState();
// The spectator view is on (follow or free view).
bool IsObserverCamOn();
void SetObserverViewState(unsigned char state);
// Follows the watched user for one step.
void SetObserverCameraPos(GameScene& scene, float step);
// The spectator HUD on, or off with the normal controls back.
void OnOffObserverHud(GameScene& scene, bool on);
// Forgets the watched user and leaves the spectator view.
void ClearObserverUserInfoAndViewState(bool resetCamera);
// A user left: it leaves the spectator list too.
void RemoveObserverCameraUserInfo(GameScene* scene, unsigned int userSeq);
// Battle royale: starts watching that user (it needs its model and a camera).
void AttachObserverCam_BR(GameScene* scene, UserInfor* user);
// Shows or hides the dead shade of a user's entry in the spectator list.
void UserDeadBlackOut(GameScene* scene, unsigned int userSeq, bool dead);

} // namespace ObserverCamera
