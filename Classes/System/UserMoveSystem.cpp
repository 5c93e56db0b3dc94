#include "System/UserMoveSystem.h"

#include "Battle/GameScene.h"

namespace UserMoveSystem
{

void Move(GameScene&, UserInfor&, float) {}

void UpdatePosition(GameScene& scene, UserInfor& user, float dt)
{
    scene.updateState(&user, dt);
    Move(scene, user, dt);
}

void UpdatePosition(TownScene&, UserInfor&, float) {}

} // namespace UserMoveSystem
