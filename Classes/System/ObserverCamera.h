// The spectator camera: which user is watched and whether the spectator view is on.
#pragma once

class GameScene;

namespace ObserverCamera
{

// 1 while the spectator view follows another user.
unsigned char GetObserverViewState();
void SetObserverViewState(unsigned char state);
// A user left: it leaves the spectator list too.
void RemoveObserverCameraUserInfo(GameScene* scene, unsigned int userSeq);

} // namespace ObserverCamera
