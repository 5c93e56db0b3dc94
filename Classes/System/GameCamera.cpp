#include "System/GameCamera.h"

namespace GameCamera
{

// Nothing moves the camera on its own yet.
bool Update(float)
{
    return false;
}

void SetCameraPos(GameScene&, bool) {}

} // namespace GameCamera
