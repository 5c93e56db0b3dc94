// The tutorial's own rules inside the battle.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;

namespace TutorialSystem
{

// In the auto-attack phase turns the camera and the player with it.
void AutoAttackRotate(GameScene& scene, float dt);
// The tutorial's reaction to a user's new position; nothing yet outside its script.
void PumpMotion(GameScene& scene, UserInfor& user, const pf::Float3& position);
// The tutorial's respawn of a dead or frozen user: the local player comes back up to 2 s before its
// respawn time; the tutorial's cast respawns by its script.
void ReSpawn(UserInfor& user, GameScene& scene);
// The tutorial's own bot logic, in place of the bots' rules; nothing yet outside its script.
void UpdateAI(GameScene& scene, UserInfor& bot);

} // namespace TutorialSystem
