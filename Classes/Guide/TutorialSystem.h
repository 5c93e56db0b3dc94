// The tutorial's own rules inside the battle: who respawns and when, the automatic camera turn of
// the attack demonstration, the pump area at the bottle and the brain of the bots told to attack.
// No state of its own: every call reads the user records and the tutorial manager anew.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;

namespace TutorialSystem
{

// The pump area at the Sarn bottle, bounds exclusive, height ignored.
constexpr float kPumpMinX = -55.0f;
constexpr float kPumpMaxX = 5.0f;
constexpr float kPumpMinZ = 286.0f;
constexpr float kPumpMaxZ = 344.0f;
// The pitch the automatic turn keeps to.
constexpr float kAutoPitchMin = -0.8f;
constexpr float kAutoPitchMax = 1.05f;

// Respawn slots 1 to 6: the users the tutorial brings back.
bool IsReSpawnSequence(int slot);
// While the finger demonstration runs: turns the camera by 15 x speed degrees a second, keeps the
// pitch in its range and turns the local player with it.
void AutoAttackRotate(GameScene& scene, float dt);
// Whether the user's new position lies in the pump area, handed to the bottle rules (mode 8 only).
void PumpMotion(GameScene& scene, UserInfor& user, const pf::Float3& position);
// The tutorial's respawn of a dead or frozen user: the local player up to 2 s early, "bot_04" and
// "bot_05" together once both are down, slots 1-3 and 6 up to 5 s early, the others never.
void ReSpawn(UserInfor& user, GameScene& scene);
// The brain of a bot whose last character step was "attack": pulsed shots at its target, the
// first enemy in range when it chooses by itself.
void UpdateAI(GameScene& scene, UserInfor& bot);

} // namespace TutorialSystem
