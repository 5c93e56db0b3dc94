// Game modes 0 and 8: one bottle that the teams fill by pumping. Only the state the offline server reads so
// far.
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

class Assault
{
public:
    // The fill and the at-bottle flags of a match in progress.
    void SetLobbyStatus();
    // Starts modes 0 and 8 for a match.
    void Initialize(pf::SceneNode& scene, unsigned char mode);
    // The mode's reaction to a user's new position; nothing yet outside its rules.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // A user died: the at-bottle flags are those of the other users still pumping; the bottle is redrawn.
    void UserDead(pf::SceneNode* scene, unsigned char mode, const UserInfor& user);
    int GetFillValue() const { return _iFill; }
    void SetFillValue(int fill) { _iFill = fill; }
    // Team 0's at-bottle flag for 0, team 1's for 1, 0 for any other team.
    unsigned char IsInBottle(unsigned char team) const;
    // Whether the user's other team is at the bottle: Tormo's flag for team 0, Sarn's for team 1, true
    // for any other team.
    bool IsAnotherTeamInBottle(const UserInfor& user) const;
    // One pump cycle of the tutorial: Sarn is at the bottle and the fill grows by 600; past 5999 the
    // bottle is full, the fill starts again at 0 and the result is true.
    bool TutorialProcess();
    // The HUD's bottle panel and gauge; drawn once the mode's HUD is built.
    void UpdateSarnBottlUI(pf::SceneNode* /*scene*/) {}
    void UpdateSarnInBottle(pf::SceneNode* /*scene*/, unsigned char /*mode*/) {}
    // Offline: 1 while the match goes on, else its result (3 first team, 4 second team, 6 a draw).
    unsigned char ProcessGameStateOnOffline() const;
    // Round reset: fill value 0, neither team at the bottle.
    void Reset(GameScene* scene);
    // Forgets the bottle model.
    void Release();

    // The bottle box: the model's current world box widened by the extents on every side. A null model
    // leaves the box as it was.
    void SetSarnBottleAABB(pf::ModelNode* model, const pf::Float3& extents);
    const pf::Box3& GetSarnBottleAABB() const { return m_aabbSarnBottle; }
    // The bottle model the mode animates (not owned).
    void SetSarnSprite(pf::ModelNode* model) { m_pSarnSprite = model; }
    pf::ModelNode* GetSarnSprite() const { return m_pSarnSprite; }

    // The server's word on which teams are at the bottle; kept with the bottle rules.
    void TouchedSarnBottle(bool sarn, bool tormo);

private:
    pf::Box3 m_aabbSarnBottle;
    pf::ModelNode* m_pSarnSprite = nullptr;
};

} // namespace Mode
