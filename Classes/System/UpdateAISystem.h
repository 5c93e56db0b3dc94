// The bot step, run on bot ticks for the bots this client drives.
#pragma once

class GameScene;
struct UserInfor;

namespace UpdateAISystem
{

void Update(GameScene& scene, UserInfor& user, float step);

} // namespace UpdateAISystem
