#include "Mode/CaptureSarnMode.h"

#include "Mode/ModeMgr.h"

namespace Mode
{

void CaptureSarn::UpdateSarnInBottle(const std::vector<float>& fractions)
{
    for (std::size_t team = 0; team < 2 && team < fractions.size(); ++team)
        m_fBottleFill[team] = fractions[team];
}

unsigned char CaptureSarn::ProcessGameStateOnOffline() const
{
    return PointsOrTimeGameState(3);
}

} // namespace Mode
