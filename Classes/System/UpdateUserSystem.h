// The per-user step of the battle: motion timing, movement and the user's own per-step work.
#pragma once

class GameScene;
struct UserInfor;

namespace UpdateUserSystem
{

void Update(GameScene& scene, UserInfor& user, float step);

} // namespace UpdateUserSystem
