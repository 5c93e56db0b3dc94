// Game mode 9, the freeze mode: each team guards an ice bottle. Only its offline end check so far.
#pragma once

#include "pf/Math.h"

class GameScene;
struct UserInfor;
namespace pf
{
class LayerNode;
} // namespace pf

// Freeze-mode point changes.
namespace IceModeConfig
{
enum ePointType : unsigned char
{
    POINT_NONE = 0,
    POINT_UNFREEZE = 1,   // a frozen user freed
    POINT_RESPAWN = 2,    // a respawn that keeps the points
    POINT_ALL_FROZEN = 3, // every member of a team frozen
};
} // namespace IceModeConfig

namespace Mode
{

class IceBang
{
public:
    // The mode's own bullet billboard in place of a cartridge case (not built yet: it shows nothing).
    static void PlayBulletBillboard(pf::LayerNode* layer, const pf::Float3& position,
                                    const pf::Float3& travel, bool flag);
    // Offline: a destroyed ice bottle (entity 1 the first team's, 2 the second's, HP 0 or less) loses its
    // team the match; at time over the bottle with more HP wins, 6 for a draw; else 1.
    unsigned char ProcessGameStateOnOffline() const;
    // The user is neither dead nor frozen and no other user of its team is.
    static bool IsImLastOne(const UserInfor& user);
    // Round reset: warning off and neither team all frozen.
    void Reset(GameScene* scene);
    // The HUD's bottle HP of a team, as a percentage.
    void NotifyPointForIceBang(unsigned char team, float percent);
    void Release();
    // Builds the bullet billboards' pools on the map layer (the scale is not used).
    void Load(pf::LayerNode* layer, float scale, GameScene* scene);
    // Starts mode 9 for a match.
    void Initialize(GameScene* scene);
    // The team panel (scene child 99), the cool-time icons (100), or both: each closed only when present
    // and open.
    static void CloseIceTeamStateUI(GameScene* scene);
    static void CloseIceCoolTimeStateUI(GameScene* scene);
    static void IceStateUIsClose(GameScene* scene);
    // A user frozen or freed: the freeze panels recount (they come with the freeze HUD).
    void UserIcing(GameScene* scene, UserInfor& user, bool sameTeamAsLocal, bool frozen);
    bool IsAllDead(unsigned char team) const { return team < 2 && m_bAllDead[team]; }
    void SetAllDead(unsigned char team, bool dead)
    {
        if (team < 2)
            m_bAllDead[team] = dead;
    }

    // Counts a point change of kind 1 (a frozen user of the team freed), 2 (no change) or 3 (the whole
    // team frozen, once per team) in both team points, each capped at 255; false for a repeated
    // all-frozen report or another kind.
    bool UpdatePoint(GameScene* scene, unsigned char kind, unsigned char team);
    // The last-survivor warning of the local player on or off.
    void WarningEffectProcess(UserInfor& user);
    // Counts the users neither dead nor frozen and keeps the count.
    int CalcAliveCount();
    int GetAliveCount() const { return m_nAliveCount; }
    // A user joins or leaves the match: the alive count follows (the team panel's icons come with the
    // freeze HUD).
    void UserAdd(GameScene* scene, UserInfor& user);
    void UserExit(GameScene* scene, UserInfor& user, unsigned char mode);
    // Whether the leaving user's team still has a member neither dead nor frozen without that user.
    static bool UserRemove(const UserInfor& user);
    // A respawn of that kind on the team panel (the panel comes with the freeze HUD).
    void UserRespawn(GameScene* scene, UserInfor& user, unsigned char kind);

    // Whether each team was all frozen when the match was joined, as the start message gave it.
    void SetLobbyStatus(bool sarnAllFrozen, bool tormoAllFrozen)
    {
        m_bLobbySarnAllFrozen = sarnAllFrozen;
        m_bLobbyTormoAllFrozen = tormoAllFrozen;
    }
    bool GetLobbySarnAllFrozen() const { return m_bLobbySarnAllFrozen; }
    bool GetLobbyTormoAllFrozen() const { return m_bLobbyTormoAllFrozen; }

    // The end of a match: the last-one warning of mode 9 goes off.
    void GameEnd(unsigned char mode);

private:
    int m_nAliveCount = 0;
    bool m_bLobbySarnAllFrozen = false;
    bool m_bLobbyTormoAllFrozen = false;
    bool m_bAllDead[2] = {false, false};
    bool m_bWarning = false;
};

} // namespace Mode
