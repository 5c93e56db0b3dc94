// The bot tick of the bots this client controls: route keeping, flash-bang blindness, the shooting
// state machine with target choice and aim error, and spraying. No state of its own.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;
namespace KV_WAY_POINT
{
class MapWayPoint;
}

namespace UpdateAISystem
{

void Update(GameScene& scene, UserInfor& bot, float step);
inline bool IsUpdateAI()
{
    return true;
}
// Picks the bot's destination: way points on a map with a graph, else the map's fixed points.
void MoveUpdate(GameScene& scene, UserInfor& bot);
// Heads for the nearest way point when idle, and back to it when the bot left its corridor.
void UpdateWayPoint(GameScene& scene, UserInfor& bot, const KV_WAY_POINT::MapWayPoint& graph);
// True while blinded; the blindness ends (both fields back to 0) once its time is over.
bool IsInFlashHit(UserInfor& bot);
// One tick shoots, the next stops: a shot in progress ends, else a target may start one.
void ShootStateUpdate(GameScene& scene, UserInfor& bot);
void ApplyShootState(GameScene& scene, UserInfor& bot, const pf::Float3& direction);
void AISprayUpdate(GameScene& scene, UserInfor& bot, float step);

} // namespace UpdateAISystem
