#include "Mode/DeathMode.h"

#include "Mode/ModeMgr.h"

namespace Mode
{

unsigned char Death::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(1);
}

} // namespace Mode
