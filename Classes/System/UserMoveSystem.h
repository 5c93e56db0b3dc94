// The movement step of a battle user. What runs so far is the state step of the position update;
// speed, collisions and jump pads come with the movement rules.
#pragma once

class GameScene;
class TownScene;
struct UserInfor;

namespace UserMoveSystem
{

// One movement step of a user; dt 0 settles the user where it is.
void Move(GameScene& scene, UserInfor& user, float dt);
// The per-user position step: the state step, then the movement.
void UpdatePosition(GameScene& scene, UserInfor& user, float dt);
// The town's position step; the town's movement comes with the movement rules.
void UpdatePosition(TownScene& scene, UserInfor& user, float dt);

} // namespace UserMoveSystem
