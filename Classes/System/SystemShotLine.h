// Shot tracers drawn for one frame on a 3D line node.
#pragma once

class GameScene;

namespace SystemShotLine
{

void CreateShotLineDrawNode(GameScene* scene);
void Update(float dt, GameScene& scene);
// Deletes every pending line.
void Clear();

} // namespace SystemShotLine
