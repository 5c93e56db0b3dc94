// Game mode 4: seven pop-up targets on 30 spawn points. Only what the offline server reads so far; the
// per-match target data lives in Cloud::GameData.
#pragma once

#include "pf/Math.h"

#include <vector>

class GameScene;
struct UserInfor;
struct sRayTestInfo;

namespace Mode
{

constexpr unsigned char kTargetCount = 7;
constexpr unsigned char kTargetSpawnPointCount = 30;

class KillDevil
{
public:
    // The mode's reaction to a user's new position; nothing yet outside its rules.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // The target's current HP (as unsigned 16-bit) minus the damage. An index outside 0-6 counts as HP 0 and
    // kind 0.
    int GetTargetDamage(unsigned char index, short damage) const;
    unsigned char GetTargetTypeOffline(unsigned char index) const;
    // A spawn point 0-29 that none of the seven targets holds now; the index is not used.
    unsigned char CalculateNextRespawnPoint(unsigned char index) const;
    // Offline: as the bottle mode, with the target mode's end points.
    unsigned char ProcessGameStateOnOffline() const;
    // Readies the targets for an offline game; the targets' own state is the title's reset.
    void InitializeOnOffline() {}
    // Round reset of the seven targets (respawned in mode 4).
    void Reset(unsigned char mode, unsigned char mapType);
    // Advances the targets' action cycles.
    void Update(float dt);
    void DeleteAllTargets();
    // Melee hit candidates for the targets within radius of the swing centre; the targets come with
    // the mode's own build, so none yet.
    void CollectTargetRayInfosInRage(std::vector<sRayTestInfo>& /*list*/, const pf::Float3& /*chest*/,
                                     const pf::Float3& /*centre*/, float /*radius*/) const
    {
    }
    // The nearest target along the ray: shortens distance, writes the part hit and the point.
    bool SearchRayTestHitTarget(const pf::Ray3& /*ray*/, float& /*distance*/, unsigned char& /*part*/,
                                pf::Float3& /*position*/) const
    {
        return false;
    }
    // A bot's shot at the mode's target: aims the ray at a target within the squared range seen from
    // the eye (at height above the feet) within the facing tolerance. The targets come with the mode's
    // own build, so none yet.
    bool AIShootTheTargetProcess(pf::Ray3& /*ray*/, const pf::Float3& /*facing*/, GameScene& /*scene*/,
                                 float /*height*/, float /*squaredRange*/, float /*tolerance*/) const
    {
        return false;
    }
};

} // namespace Mode
