// Game modes 0 and 8: one bottle that the teams fill by pumping. The touch box, the pumping users, the
// bottle model and the HUD bottle panel, and the mode's notices.
#pragma once

#include "pf/Math.h"

namespace pf
{
class ModelNode;
class SceneNode;
} // namespace pf
struct UserInfor;

class GameScene;
struct UserInfor;

namespace Mode
{

// Bottle fill, -6000..6000: above 0 the first team's filling, below 0 the second team's.
extern int _iFill;
extern bool _bSarnInBottle;
extern bool _bTormoInBottle;
// Notices shown once per match: each team's first touch, and each team's 3, 6 and 9 points.
extern bool firstTouchSarn;
extern bool firstTouchTormo;
extern bool notifyPoint3[2];
extern bool notifyPoint6[2];
extern bool notifyPoint9[2];

// The pump prop shown and the looped pump sound (local player) started, without any message; then the move
// motion again when only moving. Nothing when already pumping or while the tutorial holds pumping back.
void OnPumpMotion(GameScene* scene, UserInfor* user);
// The reverse; a user left standing goes back to idle.
void OffPumpMotion(GameScene* scene, UserInfor* user);
// Language text 461 for 10 s.
void AssaultStartNotify(GameScene* scene);
// Language text 457 with the team word, once per team per match.
void FirstTouchNotify(unsigned char team);
// Language text 451 with the team word and points, once per team for each of 3, 6 and 9.
void AssaultFillBottleNotify(unsigned char team, int points);

class Assault
{
public:
    // The fill and the at-bottle flags of a match in progress.
    void SetLobbyStatus();
    // Starts modes 0 and 8 for a match.
    void Initialize(pf::SceneNode& scene, unsigned char mode);
    // Entering and leaving the touch box (mode 0; the local player and the bots it drives, alive and not
    // frozen): the pumping flag, its message, the pump sound and prop.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // A user died: the at-bottle flags are those of the other users still pumping; the bottle is redrawn.
    void UserDead(pf::SceneNode* scene, unsigned char mode, const UserInfor& user);
    int GetFillValue() const { return _iFill; }
    // The server's fill; at 0 the 3-, 6- and 9-point notices of the teams holding those points.
    void SetFillValue(int fill);
    // Inside the touch box, borders included.
    bool IsTouchedSarnBottle(const pf::Float3& point) const;
    // The tutorial's pumping: on or off without any message.
    void PumpMotion(GameScene* scene, bool on, UserInfor* user);
    // Team 0's at-bottle flag for 0, team 1's for 1, 0 for any other team.
    unsigned char IsInBottle(unsigned char team) const;
    // Whether the user's other team is at the bottle: Tormo's flag for team 0, Sarn's for team 1, true
    // for any other team.
    bool IsAnotherTeamInBottle(const UserInfor& user) const;
    // One pump cycle of the tutorial: Sarn is at the bottle and the fill grows by 600; past 5999 the
    // bottle is full, the fill starts again at 0 and the result is true.
    bool TutorialProcess();
    // The team icons of the HUD panel: the team alone at the bottle blinks.
    void UpdateSarnBottlUI(pf::SceneNode* scene);
    // Modes 0 and 8: the at-bottle marks, the team's fill gauge and the bottle model's height and colour.
    void UpdateSarnInBottle(pf::SceneNode* scene, unsigned char mode);
    // Offline: 1 while the match goes on, else its result (3 first team, 4 second team, 6 a draw).
    unsigned char ProcessGameStateOnOffline() const;
    // Round reset: fill value 0, neither team at the bottle, the team icons still at full opacity.
    void Reset(GameScene* scene);
    // Forgets the bottle model.
    void Release();

    // The bottle box: the model's current world box widened by the extents on every side. A null model
    // leaves the box as it was.
    void SetSarnBottleAABB(pf::ModelNode* model, const pf::Float3& extents);
    // The same from a box the map kept, for a model whose own box the fill has since rescaled.
    void SetSarnBottleAABB(const pf::Box3& box, const pf::Float3& extents);
    const pf::Box3& GetSarnBottleAABB() const { return m_aabbAssaultBottle; }
    // The bottle model the mode animates (not owned).
    void SetSarnSprite(pf::ModelNode* model) { m_pSpr3dBottle = model; }
    pf::ModelNode* GetSarnSprite() const { return m_pSpr3dBottle; }

    // The server's word on which teams are at the bottle: a team newly there is announced.
    void TouchedSarnBottle(bool sarn, bool tormo);

private:
    pf::Box3 m_aabbAssaultBottle;
    pf::ModelNode* m_pSpr3dBottle = nullptr;
};

} // namespace Mode
