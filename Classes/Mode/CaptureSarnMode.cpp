#include "Mode/CaptureSarnMode.h"

#include "Mode/ModeMgr.h"

namespace Mode
{

unsigned char CaptureSarn::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(3);
}

} // namespace Mode
