// Game mode 1, the team death match. Only its offline end check so far.
#pragma once

namespace Mode
{

class Death
{
public:
    // Offline: as the bottle mode, with the death match's end points.
    unsigned char ProcessGameStateOnOffline() const;
};

} // namespace Mode
