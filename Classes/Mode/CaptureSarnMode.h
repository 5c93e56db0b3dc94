// Game mode 3: the teams carry cans to their bottles. Only its offline end check so far.
#pragma once

namespace Mode
{

class CaptureSarn
{
public:
    // Offline: as the bottle mode, with the can mode's end points.
    unsigned char ProcessGameStateOnOffline() const;
};

} // namespace Mode
