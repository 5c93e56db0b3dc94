// Game mode 4: seven pop-up targets on 30 spawn points. A target near a player of this client that can
// see it is asked up; the server raises it for everybody, keeps its HP and scores it for the team that
// brings it down. The mode's state lives in namespace statics; the instance is empty.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <deque>
#include <string>
#include <vector>

namespace pf
{
class Billboard;
class LayerNode;
class ViewCamera;
} // namespace pf
class CTarget;
class GameScene;
struct UserInfor;
struct StWeaponData;
struct sRayTestInfo;

namespace Mode
{

constexpr unsigned char kTargetCount = 7;
constexpr unsigned char kTargetSpawnPointCount = 30;
// The shot kind of a target hit.
constexpr unsigned char kShotKindTarget = 5;
// Closer than this (squared) a player of this client asks a hidden target up.
constexpr float kTargetRaiseDistanceSquared = 400.0f;
// Closer than this (squared) a bot takes a target whatever its facing.
constexpr float kBotTargetNearSquared = 2438.9f;

// The seven targets by index; none until the mode makes them.
extern CTarget* m_pkTarget[kTargetCount];
// Per team (0 Sarn, 1 Tormo): the 5- and the 10-point notice was shown this match.
extern bool notifyPointFiveOrMore[2];
extern bool notifyPointTenOrMore[2];

enum HurtSpriteType
{
    HURT_SPRITE_NORMAL = 0,
    HURT_SPRITE_WATER = 1,
};
// Pools of effect billboards: an idle one at the front is reused before a new one is made.
using TargetSpriteList = std::deque<pf::Ref<pf::Billboard>>;
extern TargetSpriteList m_TargetDeadSpriteList;
extern TargetSpriteList m_TargetExplosionSpriteList;
extern TargetSpriteList m_TargetHurtSpriteList[2];

// The score notice (text 452 with the team word and 5 or 10), once per team for each.
void TargetDieNotify(unsigned char team, int points);
// The start notice: text 462 for 10 s.
void KillDevilStartNotify(GameScene* scene);
// One new effect billboard on the layer, at the front of its pool; none when it cannot be made.
pf::Billboard* LoadTargetDeadSprite(pf::LayerNode* layer);
pf::Billboard* LoadTargetExplosionSprite(pf::LayerNode* layer);
pf::Billboard* LoadTargetHurtNormalSprite(pf::LayerNode* layer);
pf::Billboard* LoadTargetHurtWaterSprite(pf::LayerNode* layer);
// Plays an effect of its pool at the position.
void PlayTargetDeadSprite(pf::LayerNode* layer, const pf::Float3& position);
// Also plays "target_explosion.ogg" there.
void PlayTargetExplosionSprite(pf::LayerNode* layer, const pf::Float3& position);
void PlayTargetHurtSprite(pf::LayerNode* layer, const pf::Float3& position, HurtSpriteType type);

class KillDevil
{
public:
    // Mode 4, for the local player or a bot this client drives, alive and not frozen: the targets it may
    // ask up.
    void CheckToMovePosition(const pf::Float3& position, GameScene* scene, UserInfor* user);
    // Each target that may rise, nearer than 20 and in clear sight of the eye above position, is asked up
    // once (state 1, message 187); it rises when the server says so.
    void ReadyToTargetProcess(const pf::Float3& position, GameScene* scene);
    // The target's current HP (as unsigned 16-bit) minus the value; without the target HP counts as 0.
    int GetTargetDamage(unsigned char index, short value) const;
    // The target's type; none (255) without the target.
    unsigned char GetTargetTypeOffline(unsigned char index) const;
    // A spawn point 0-29 that none of the seven targets holds or waits to take; the index is not used.
    unsigned char CalculateNextRespawnPoint(unsigned char index) const;
    // Offline: by points or time, with the target mode's end points.
    unsigned char ProcessGameStateOnOffline() const;
    // Offline: target 0 of type 0, the others of type 1, on distinct random spawn points, full HP, into
    // the match data.
    void InitializeOnOffline();
    // Offline: each target comes back at the spawn point of the match data.
    void ProcessRespawnOnOffline();
    // Round reset of the seven targets (respawned in mode 4).
    void Reset(unsigned char mode, unsigned char mapType);
    // Advances the targets' countdowns.
    void Update(float dt);
    // Destroys the seven targets and empties the effect pools.
    void DeleteAllTargets();
    // Makes the seven targets from the match data.
    void SetLobbyStatus(unsigned char mapType);
    // Builds the targets' models and seven billboards of each effect on the map layer.
    void Load(pf::LayerNode* layer, float scale);
    // Starts mode 4 for a match: end reports, targets placed, notices cleared, the start notice.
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
    // The target's position when it is standing or going down (state 2 or 3), or any target offline.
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
    // A bot's shot at a standing target within the squared range of the ray's origin, aimed height above
    // its feet: near ones whatever the facing, farther ones within the tolerance of it, and only in clear
    // sight. True when one was found; the ray then points at it.
    bool AIShootTheTargetProcess(pf::Ray3& ray, const pf::Float3& aimDirection, GameScene& scene,
                                 float height, float rangeSquared, float tolerance) const;

    // The next match's target of that index: its type and next spawn point.
    void ReceiveTargetTypeAndPoint(unsigned char index, unsigned char type, unsigned char nextPoint);
    // A hit the server confirmed: the new HP, the hurt effect when shown, and a deadly hit brings the
    // target down towards the next spawn point. Always false.
    bool DamageTarget(pf::LayerNode* layer, unsigned char index, short newHP, unsigned char damageKind,
                      bool dead, bool showHurt, unsigned char nextPoint, const pf::Float3& hitOffset,
                      UserInfor* user);
    // Whether a downed target gives its points in that mode: only in mode 4.
    bool IsGotAPoint(unsigned char mode, unsigned char index) const;
    // The score notice with that team's points.
    void NotifyPointForKillDevil(unsigned char team);
    // The server raised the target; with reportEnd this client reports the end of its stand.
    void ReceiveActiveTarget(unsigned char index, bool reportEnd);
    // The server ended the target's stand: the death effect for kind 7, then down towards nextPoint.
    void ReceiveActiveEndTarget(pf::LayerNode* layer, unsigned char index, unsigned char kind,
                                unsigned char nextPoint);
    // The target's position plus offset; the offset alone without the target.
    pf::Float3 GetTargetPosition(unsigned char index, const pf::Float3& offset) const;
};

} // namespace Mode
