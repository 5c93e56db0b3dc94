#include "System/ObserverCamera.h"

namespace ObserverCamera
{

namespace
{
unsigned char s_byViewState = 0;
} // namespace

unsigned char GetObserverViewState()
{
    return s_byViewState;
}

void SetObserverViewState(unsigned char state)
{
    s_byViewState = state;
}

// The spectator list is kept with the spectator view itself.
void RemoveObserverCameraUserInfo(GameScene*, unsigned int) {}

} // namespace ObserverCamera
