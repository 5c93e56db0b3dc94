// Helpers of the bots this client controls.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;
namespace KV_WAY_POINT
{
class WayPoint;
}

namespace UtilAI
{

// Reports the bot's move toward position: the jump form while it jumps.
bool SendAIMove(const UserInfor& bot, const pf::Float3& position);
// The way point of a bot route's step in the selected graph, or none.
const KV_WAY_POINT::WayPoint* GetAIWayPoint(unsigned char team, unsigned char route, unsigned char step,
                                            bool patrol);
// The bot's next route step: the walk toward its way point starts, or the bot waits without one.
void SetNextAIMovePoint(GameScene& scene, UserInfor* bot);

} // namespace UtilAI
