// Placement of the battle camera behind the followed user.
#pragma once

class GameScene;

namespace GameCamera
{

// Per frame; true when the camera must be placed again.
bool Update(float dt);
void SetCameraPos(GameScene& scene, bool immediate);

} // namespace GameCamera
