// The tutorial's own rules inside the battle.
#pragma once

class GameScene;

namespace TutorialSystem
{

// In the auto-attack phase turns the camera and the player with it.
void AutoAttackRotate(GameScene& scene, float dt);

} // namespace TutorialSystem
