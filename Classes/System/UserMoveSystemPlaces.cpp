// The special places and limits the movement step meets after the collision pass. Their rules come
// with the boundary and jump-stand code; until then each leaves the step as it is.
#include "System/UserMoveSystem.h"

namespace UserMoveSystem
{

void ProcessJumpingSpot(CollisionData&, pf::Float3&, GameScene&, UserInfor&) {}

bool CheckEntryWindZone(pf::Float3&, float, UserInfor&, float)
{
    return false;
}

void ShowWindEffect(UserInfor&) {}

bool ProcessFallingDead(GameScene&, UserInfor&)
{
    return false;
}

void CantEscapeBattleRoyalWaitingRoom(pf::Float3&, UserInfor&) {}

void CantEscapeSingleTrainingArea(pf::Float3&, GameScene&) {}

void ProcessBattleRoyalCorpsePumping(const pf::Float3&, GameScene&, UserInfor&) {}

} // namespace UserMoveSystem
