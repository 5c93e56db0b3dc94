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

    // Whether each team was all frozen when the match was joined, as the start message gave it.
    void SetLobbyStatus(bool sarnAllFrozen, bool tormoAllFrozen)
    {
        m_bLobbySarnAllFrozen = sarnAllFrozen;
        m_bLobbyTormoAllFrozen = tormoAllFrozen;
    }
    bool GetLobbySarnAllFrozen() const { return m_bLobbySarnAllFrozen; }
    bool GetLobbyTormoAllFrozen() const { return m_bLobbyTormoAllFrozen; }

private:
    bool m_bLobbySarnAllFrozen = false;
    bool m_bLobbyTormoAllFrozen = false;
};

} // namespace Mode
