#include "Mode/CaptureSarnMode.h"

#include "Mode/ModeMgr.h"

#include "Cloud/GameData.h"

namespace Mode
{

unsigned char CaptureSarn::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(3);
}

} // namespace Mode

namespace Mode
{

void CaptureSarn::Reset(GameScene*)
{
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            Cloud::GameData::SetSarnCanHasUserIndex(team, can, 0);
}

void CaptureSarn::Release() {}

} // namespace Mode
