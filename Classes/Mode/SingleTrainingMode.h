// Game mode 12, the single-player shooting range.
#pragma once

#include "Hero/EEntityObjectType.h"

#include "pf/Math.h"

#include <cstdint>
#include <map>
#include <vector>

class GameScene;
class LobbyScene;
class CBuff;
class CEntityObject;
struct UserInfor;
struct EntityObjectInfo;
namespace pf
{
class SceneNode;
}

namespace Mode
{

class SingleTraining
{
public:
    static constexpr unsigned char kMode = 12;

    // Whether the battle runs the shooting range.
    static bool IsIn(const GameScene* scene);
    // Per frame: remaining time, the round's end, the next wave.
    void Update(float dt, GameScene& scene);
    // In the range: the chat and unused HUD parts hidden, the range's own parts shown.
    static void ResetUI(GameScene* scene, GameScene* owner);
    // Opens, or toggles, the range's setup popup at a setup step while no round runs.
    void OpenSettingUI(GameScene& scene, int step = 0);
    int GetSettingStep() const { return m_iSettingStep; }
    // Sets the range up on the battle's map layer, its models at that scale.
    void Load(pf::SceneNode* layer, float scale, GameScene& scene);
    float GetModelScale() const { return m_fModelScale; }
    // Ends the range round (the player's respawn in the range comes with the range's rounds).
    void BackToLobby(GameScene& scene);
    // The range's clean-up when the battle is left.
    void Exit(GameScene& scene, LobbyScene* title);
    // The range player's hero changed at once (the rebuild comes with the range's hero change); the
    // last hero asked for is kept.
    void CharacterChange(GameScene& scene, unsigned char hero);
    unsigned char GetChangedHero() const { return m_btChangedHero; }

    // Whether a range round runs; the rounds set it.
    bool IsPlayingGame(const GameScene* scene) const { return scene != nullptr && m_bPlayingGame; }
    void SetPlayingGame(bool playing) { m_bPlayingGame = playing; }

    // A skill object of the local player made here instead of by the server: a new id, the map layer,
    // the local player as owner and sender, the placement record and the start point and direction.
    static CEntityObject* CreateEntityProcess(GameScene* scene, EEntityObjectType kind,
                                              EntityObjectInfo* info, const pf::Float3& position,
                                              const pf::Float3& direction);
    // A range target's hit points fell below 1: it goes down (the score change comes with the range's
    // score display).
    static void DeadTarget(GameScene& scene, CEntityObject& entity);
    // The range's skill objects whose life is over, in id order.
    static std::vector<CEntityObject*>
    DestroyEntityProcess(const std::map<std::uint32_t, CEntityObject*>& objects);

    // A buff of that type made here instead of by the server, under the range's own id counter, owned by
    // the caster, for the target; false when the type is not handled or the buff cannot be made.
    static bool CastingBuffer(unsigned int type, UserInfor& caster, UserInfor& target, GameScene& scene);
    // The expired buffs, in id order, their ids taken out of every user's buff set; the buff registry
    // destroys them.
    static std::vector<CBuff*> DestroyBufferProcess(const std::map<std::uint32_t, CBuff*>& buffs);
    // Skill damage applied at once: the target's new health as ProcessDamage reports it (-1 for a user
    // already at 0).
    static short DamageProcess(GameScene& scene, UserInfor& attacker, UserInfor& target, short damage,
                               unsigned char damageType, const pf::Float3& position);
    // The medic's own share of a heal: hero 2's first table value applied to the medic at once (a
    // negative value heals).
    static void MedicSkillProcess(GameScene& scene, UserInfor& user);

private:
    unsigned char m_btChangedHero = 0;
    bool m_bPlayingGame = false;
    int m_iSettingStep = 0;
    float m_fModelScale = 1.0f;
};

} // namespace Mode
