#include "Mode/DeathMode.h"

#include "Mode/ModeMgr.h"

namespace Mode
{

unsigned char Death::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(1);
}

// The team point of a kill comes with the mode's scoring.
void Death::UserDead(pf::SceneNode&, const UserInfor&) {}

} // namespace Mode
