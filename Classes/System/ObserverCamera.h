// The spectator camera: while the local player is out of the fight the camera follows another
// player (follow view) or turns around it by drags (free view), with a HUD row of watchable players
// and a view toggle in place of the normal controls.
#pragma once

#include "pf/Math.h"

#include <functional>
#include <vector>

class GameScene;
struct UserInfor;

namespace ObserverCamera
{

// View states.
constexpr unsigned char kViewOff = 0;
constexpr unsigned char kViewFollow = 1;
constexpr unsigned char kViewFree = 2;
// Smoothing speed of the follow view, per second.
constexpr float kTestSpeed = 9.0f;
// Scene-child tags and z-order of the spectator HUD.
constexpr int kTagObserverList = 88;
constexpr int kTagObserverButton = 89;
constexpr int kZObserverHud = 200;
// Children of a list item and of the toggle button.
constexpr int kTagItemButton = 0;
constexpr int kTagItemDeadShade = 1;
constexpr int kTagToggleLabel = 0;

// 0 off, 1 follow view, 2 free view.
unsigned char GetObserverViewState();
// The spectator view is on (follow or free view).
bool IsObserverCamOn();
void SetObserverViewState(unsigned char state);

// The watchable players are kept by user sequence and looked up in the user registry when used, so a
// registry rebuilt under the list leaves nothing dangling; a sequence no longer registered is skipped.
std::vector<unsigned int> GetObserverCameraUserInfo();
// Appends the player, also when already listed.
void SetObserverCameraUserInfo(UserInfor* user);
void ClearObserverCameraUserInfo();
// Each registered player of a copy of the list, in order, until fn returns true.
void ForEach(const std::function<bool(UserInfor&)>& fn);

void SetTargetLookAt(const pf::Float3& v);
const pf::Float3& GetTargetLookAt();
void SetTargetBack(const pf::Float3& v);
const pf::Float3& GetTargetBack();
void SetTargetRot(const pf::Float3& v);
const pf::Float3& GetTargetRot();
void SetTargetRotNew(const pf::Float3& v);
const pf::Float3& GetTargetRotNew();

// Bomb mode: lists the others (team mates in mode 15) and watches the first living one.
void AttachObserverCam(GameScene& scene);
// Battle royale: watches the given player.
void AttachObserverCam_BR(GameScene& scene, UserInfor* user);
// Makes the player the watched one and places the camera behind it at once.
void LookUserObserverCam(UserInfor* user);
// Smooths the watched model's facing toward the new facing.
void UpdateTargetRotation(GameScene& scene, float dt);
// One smoothing step of the follow view.
void SetObserverCameraPos(GameScene& scene, float dt);
// Free view only: a drag turns the camera.
void RotateObserverCam(const pf::Float2& delta);
// The spectator HUD on (normal controls hidden), or off with the controls back and the view left.
void OnOffObserverHud(GameScene& scene, bool on);
// One list item per watchable player.
void RefreshObserverHud(GameScene& scene);
// The toggle reads "Off" in follow view, else "On".
void DisPlayLabel();
// Shows or hides the dead shade of the player's items.
void UserDeadBlackOut(GameScene& scene, unsigned int userSeq, bool dead);
// A team mate joined: listed, and the first entry watched.
void CreateObserverCameraUserInfo(GameScene& scene, UserInfor* user);
// A user left: every entry of it goes, and the first remaining entry is watched.
void RemoveObserverCameraUserInfo(GameScene* scene, unsigned int userSeq);
// View off and list emptied; the flag changes nothing.
void ClearObserverUserInfoAndViewState(bool flag);

} // namespace ObserverCamera
