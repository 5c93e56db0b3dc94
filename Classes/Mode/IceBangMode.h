// Game mode 9, the freeze mode: each team guards an ice bottle. Only its offline end check so far.
#pragma once

namespace Mode
{

class IceBang
{
public:
    // Offline: a destroyed ice bottle (entity 1 the first team's, 2 the second's, HP 0 or less) loses its
    // team the match; at time over the bottle with more HP wins, 6 for a draw; else 1.
    unsigned char ProcessGameStateOnOffline() const;
};

} // namespace Mode
