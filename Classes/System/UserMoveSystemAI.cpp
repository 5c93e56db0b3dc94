// A bot's way around an obstacle. Until the bots' rules fill it, a blocked bot stays blocked.
#include "System/UserMoveSystem.h"

namespace UserMoveSystem
{

void MoveAI(CollisionData&, pf::Float3&, pf::Float3&, float, GameScene&, UserInfor&, float) {}

} // namespace UserMoveSystem
