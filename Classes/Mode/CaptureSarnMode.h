// Game mode 3: each team carries its four cans, one at a time, into its own bottle. The holders of the
// eight cans, the can models with their icons, the guide billboards over the team bottles, the bottles'
// fill, picking up and delivering for the local player and its bots, and the mode's notices.
#pragma once

#include "pf/Math.h"

#include <string>
#include <vector>

class GameScene;
struct UserInfor;
namespace pf
{
class Billboard;
class LayerNode;
class ModelNode;
} // namespace pf

namespace Mode
{

constexpr unsigned char kSarnCanPerTeam = 4;
constexpr unsigned char kSarnCanCount = 8;
// Holder values besides a carrier's user sequence.
constexpr int kSarnCanAtHome = -1;
constexpr int kSarnCanDelivered = 0;

// Who holds each can, index team x 4 + can: -1 at its home place, 0 delivered, else its carrier.
extern int m_uCanUserSeq[kSarnCanCount];
// The can models, same index; children of the map layer.
extern pf::ModelNode* m_pSpr3dSarnCan[kSarnCanCount];
// The team bottles the map registers (not owned).
extern pf::ModelNode* m_pSpr3dCaptureSarn[2];
// The guide billboard over each team bottle, shown while the local player carries that team's can.
extern pf::Billboard* m_pbillCan[2];

// Holder tests; a team past 1 or a can past 3 logs a line and is false.
bool IsCaptureCompleteSarnCan(unsigned char team, unsigned char can);
bool IsNoOneTouchedSarnCan(unsigned char team, unsigned char can);
bool IsSomebodyHasSarnCan(unsigned char team, unsigned char can);
// The can's home place on the current map type; the origin on a map without can places.
pf::Float3 getSarnCanPos(unsigned char team, unsigned char can);
// The place seam: a fixture's can places and bottle boxes answer for a slot before its map does. The
// caller keeps the table alive while it is set; null restores the slot's map.
struct CanPlaces
{
    pf::Float3 cans[2][kSarnCanPerTeam];
    // Min x, max x, min y, max y, min z, max z per team; a map without boxes clears hasBoxes.
    float boxes[2][6];
    bool hasBoxes;
};
void SetSlotCanPlaces(unsigned char slot, const CanPlaces* places);
// One can model with its icon billboard (child tag 0); null when the model cannot be loaded.
pf::ModelNode* GenerateSarnCanSprite(const std::string& file, float scale, const pf::Float3& position,
                                     const pf::Rect2& icon);

// Language text 460 for 10 s.
void CaptureSarnStartNotify(GameScene* scene);
// Language text 451 with the team word and points for 3 s, on every delivery.
void CaptureFillBottleNotify(unsigned char team, int points);

class CaptureSarn
{
public:
    // A team's bottle model; the one registered before is flattened and hidden, and the team's guide
    // billboard moves over the new one. Teams past 1 are refused with a log line.
    void SetSarnSprite(unsigned short team, pf::ModelNode* model);
    pf::ModelNode* GetSarnSprite(unsigned short team) const
    {
        return team < 2 ? m_pSpr3dCaptureSarn[team] : nullptr;
    }

    // The eight cans at their home places and the guide billboards over the registered bottles.
    void Load(pf::LayerNode* layer, float scale);
    // Each can at its home place, shown when at home; then the start notice.
    void Initialize(GameScene* scene);
    // Round reset: every can hidden and at home.
    void Reset(GameScene* scene);
    // Hides the user's carried-can marker and both guide billboards.
    static void ResetSarnICon(UserInfor& user);
    // Forgets the cans, the bottles and the guide billboards.
    void Release();
    // The holders of a match in progress, from the start message.
    void SetLobbyStatus();

    // Each registered bottle shown at height fraction x map scale, hidden at 0 or less.
    void UpdateSarnInBottle(const std::vector<float>& fractions);
    float GetBottleFill(unsigned char team) const { return team < 2 ? m_fBottleFill[team] : 0.0f; }

    // The server's word: the user picked up can 0-3 of its team, and delivered it.
    void GetSarnCan(UserInfor* user, unsigned char can, bool isLocal);
    void ArriveSarnCan(UserInfor* user, unsigned char can, bool isLocal);
    // A user joining a match in progress: its carried-can marker (and the local player's guide).
    void UserAdd(UserInfor& user, bool isLocal);
    // A carrier's death: its can goes back home at once.
    void UserDead(UserInfor& user, bool isLocal);
    // Mode 3: every can held by a user who no longer carries goes back home.
    void RespawnSarnCan(unsigned char mode);

    // The can of its team the user holds.
    bool IsHasSarnCan(unsigned char& can, const UserInfor& user) const;
    // An own can at home within 6 of the user model's centre; the local player's view also hides the
    // other team's can icons within 20. Nothing for a user who already holds a can.
    bool PickSarnCan(unsigned char& can, const UserInfor& user) const;
    // Strictly inside the team bottle box of the current map type; false with an assertion line where
    // the map has no box.
    bool IsInBottleBoundary(unsigned char team, const pf::Float3& point) const;

    // Mode 3, the local player and its bots, alive and not frozen: picking up and delivering.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // Offline: as the bottle mode, with the can mode's end points.
    unsigned char ProcessGameStateOnOffline() const;

private:
    float m_fBottleFill[2] = {};
};

} // namespace Mode
