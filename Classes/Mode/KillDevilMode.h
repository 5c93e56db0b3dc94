// Game mode 4: seven pop-up targets on 30 spawn points. Only what the offline server reads so far; the
// per-match target data lives in Cloud::GameData.
#pragma once

#include "pf/Math.h"

#include <vector>

namespace pf
{
class ViewCamera;
}
class CTarget;
class GameScene;
struct UserInfor;
struct StWeaponData;
struct sRayTestInfo;
namespace pf
{
class LayerNode;
} // namespace pf

namespace Mode
{

constexpr unsigned char kTargetCount = 7;
constexpr unsigned char kTargetSpawnPointCount = 30;
// The shot kind of a target hit.
constexpr unsigned char kShotKindTarget = 5;

// The seven targets by index (not owned here); none until the mode makes them.
extern CTarget* m_pkTarget[kTargetCount];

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
    // The seven targets of a match in progress.
    void SetLobbyStatus(unsigned char mapType);
    // Builds the targets' models on the map layer.
    void Load(pf::LayerNode* layer, float scale);
    // Starts mode 4 for a match.
    void Initialize(GameScene* scene);
    // Whether the target's box lies in the camera's view; false without the target or the camera.
    bool IsVisibleTarget(unsigned char index, const pf::ViewCamera* camera) const;
    // Adds a kind-5 entry for each standing target at most range from the point from: the ray from
    // origin toward the target, that distance, the target. Returns the number added.
    int CollectTargetRayInfosInRage(std::vector<sRayTestInfo>& list, const pf::Float3& origin,
                                    const pf::Float3& from, float range) const;
    // The nearest standing target the ray hits nearer than distance, only target when one is given,
    // else the seven in index order; a target counts when ignoreView is set or the camera sees it.
    // A hit sets distance, kind 5, the index and hitPoint to the target's position (not the point on
    // the ray). True when one was found.
    bool SearchRayTestHitTarget(float& distance, unsigned char& kind, unsigned char& index,
                                pf::Float3& hitPoint, const pf::Ray3& ray, const pf::ViewCamera* camera,
                                const CTarget* target, bool ignoreView) const;
    // The target's position when it is raised or standing (state 2 or 3), or any target offline.
    bool IfStateValidateThenGetTargetPosition(unsigned char index, pf::Float3& position) const;
    // The target's explosion hit a user or a bot (damage kind 103).
    void SendExplosionDamage(unsigned char index, short damage, const UserInfor& user) const;
    // A grenade blast: each standing target below the squared radius takes the weapon's damage, falling
    // linearly with the squared distance.
    void ThrowableEffectTargetProcess(const UserInfor& user, const StWeaponData& weapon,
                                      const pf::Float3& centre, float radiusSquared) const;
    // A skill hit on each standing target not beyond the squared range; true when one was in range.
    bool DamageTargetFromSkill(const UserInfor& user, const pf::Float3& centre, float rangeSquared,
                               unsigned char skillKind, GameScene& scene) const;
    // A bot's shot at the mode's target: aims the ray at a target within the squared range seen from
    // the eye (at height above the feet) within the facing tolerance. The targets come with the mode's
    // own build, so none yet.
    bool AIShootTheTargetProcess(pf::Ray3& /*ray*/, const pf::Float3& /*facing*/, GameScene& /*scene*/,
                                 float /*height*/, float /*squaredRange*/, float /*tolerance*/) const
    {
        return false;
    }

    // The next match's target of that index: its type and spawn point.
    void ReceiveTargetTypeAndPoint(unsigned char index, unsigned char type, unsigned char point);
    // A hit the server confirmed; true when the target blows up. The targets' own damage rules come
    // with the mode's build.
    bool DamageTarget(pf::LayerNode* layer, unsigned char index, short damage, unsigned char kind, bool final,
                      bool visible, unsigned char hitPart, const pf::Float3& offset, UserInfor* user);
    // Whether a downed target gives its points in that mode: only in mode 4.
    bool IsGotAPoint(unsigned char mode, unsigned char index) const;
    // The target-down notice with that team's points.
    void NotifyPointForKillDevil(unsigned char team);
    // A target raised (up) or lowered, and the end of its active time.
    void ReceiveActiveTarget(unsigned char index, bool up);
    void ReceiveActiveEndTarget(pf::LayerNode* layer, unsigned char index, unsigned char kind,
                                unsigned char nextPoint);
    // The target's position plus offset; the offset alone without the target.
    pf::Float3 GetTargetPosition(unsigned char index, const pf::Float3& offset) const;
};

} // namespace Mode
