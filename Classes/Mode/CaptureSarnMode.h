// Game mode 3: the teams carry cans to their bottles. Only its offline end check so far.
#pragma once

#include "pf/Math.h"

#include <vector>

class GameScene;
struct UserInfor;
namespace pf
{
class LayerNode;
} // namespace pf

namespace Mode
{

class CaptureSarn
{
public:
    // The mode's reaction to a user's new position; nothing yet outside its rules.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // The mode's reaction to a user's death (a carried can goes back).
    void UserDead(UserInfor& user, bool isLocal);
    // A user joined: a carried can's marker and team billboard (they come with the can HUD).
    void UserAdd(UserInfor& user, bool isLocal);
    // Offline: as the bottle mode, with the can mode's end points.
    unsigned char ProcessGameStateOnOffline() const;
    // Round reset: no can carried by anyone.
    void Reset(GameScene* scene);
    // Hides the user's carried-can marker (the marker comes with the can HUD).
    static void ResetSarnICon(UserInfor& user);
    void Release();
    // The can carriers of a match in progress.
    void SetLobbyStatus();
    // Builds the cans and bottles on the map layer.
    void Load(pf::LayerNode* layer, float scale);
    // Starts mode 3 for a match.
    void Initialize(GameScene* scene);

    // Each team's bottle fill by the fractions (a bottle at 0 is hidden once the models exist).
    void UpdateSarnInBottle(const std::vector<float>& fractions);
    // Cans whose carrier no longer carries go back home (mode 3 only).
    void RespawnSarnCan(unsigned char mode);
    float GetBottleFill(unsigned char team) const { return team < 2 ? m_fBottleFill[team] : 0.0f; }

    // A user picked up can 0-3, and brought it home; the cans' models come with the can rules.
    void GetSarnCan(UserInfor* user, unsigned char can, bool isLocal);
    void ArriveSarnCan(UserInfor* user, unsigned char can, bool isLocal);

private:
    float m_fBottleFill[2] = {};
};

} // namespace Mode
