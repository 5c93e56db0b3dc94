// Game mode 12, the single-player shooting range: waves of rising targets against the clock, played
// alone and offline, with the skill rules a server would otherwise apply.
#pragma once

#include "Hero/EEntityObjectType.h"
#include "Mode/SingleShootingData.h"

#include "pf/Math.h"

#include <cstdint>
#include <map>
#include <utility>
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

// The round being played, an entry of m_mapSingleShootingGameData; null while no round runs.
extern Define::SingleMode::Shooting::stGameInfo* m_pCurSingleShootingGameInfo;

// One target of a wave at slot (row, column), rising after delay seconds; null when the registry gives
// no range target for the id.
CEntityObject* GenerateTargetObject(GameScene& scene, std::uint32_t id, int delay, float upTime,
                                    std::pair<int, int> slot, bool penalty);
// Shows or hides the node's child with that tag, when there is one.
void SetVisibleUINode(pf::SceneNode* node, int tag, bool visible);

class SingleTraining
{
public:
    static constexpr unsigned char kMode = 12;
    // The range's windows, scene children by these tags.
    static constexpr int kTagSettingPopup = 122;
    static constexpr int kTagScoreUI = 123;
    static constexpr int kTagEndPopup = 124;
    static constexpr int kTagRankPopup = 125;
    static constexpr int kZSettingPopup = 800;
    static constexpr int kZScoreUI = 200;
    static constexpr int kZEndPopup = 5000;
    static constexpr int kZRankPopup = 810;
    // Target ids of every wave: from here up.
    static constexpr std::uint32_t kTargetIdBase = 10000000;
    static constexpr float kCountdown = 5.0f;
    static constexpr int kFirstWaveDelay = 5;
    static constexpr int kNextWaveDelay = 3;

    // Whether the battle runs the shooting range.
    static bool IsIn(const GameScene* scene);
    // Whether a round runs; the scene is not asked.
    bool IsPlayingGame(const GameScene* scene) const;

    // The battle enters the stage in the range: tables, the local player with his own equipment, the
    // camera and the HUD. The layer is not used; the scale is kept for reading.
    void Load(pf::SceneNode* layer, float scale, GameScene& scene);
    // Opens the setup popup, or closes it when it is open, while no round runs; the step is kept for
    // reading only.
    void OpenSettingUI(GameScene& scene, int step = 0);
    // Sets a round up from the record while the game state is 0: the weapon, the first wave and the
    // countdown, after which the round starts.
    void Start(GameScene& scene, const Define::SingleMode::Shooting::stSettingConfig& config);
    // Selects the round's game info; false (and no round) when the tables have none.
    bool SetGameInfo(const Define::SingleMode::Shooting::stSettingConfig& config);
    // One wave of targets rising after delay seconds.
    void SetWave(GameScene& scene, int delay);
    // Per frame: remaining time, the round's end, the next wave.
    void Update(float dt, GameScene& scene);
    // A range target's hit points fell below 1: it goes down and scores, once.
    static void DeadTarget(GameScene& scene, CEntityObject& entity);
    void UpdateScroreUI(GameScene& scene, int delta);
    // The round ends: the targets fall, the records and the result popup.
    void End(GameScene& scene);
    // The result popup's try again: the setup popup starts the same round again.
    void TryAgain(GameScene& scene);
    // Back to the idle range from a round or its result.
    void BackToLobby(GameScene& scene);
    // The battle is left for the town.
    void Exit(GameScene& scene, LobbyScene* title);
    // In the range: the chat and unused HUD parts hidden, the range's own parts shown; the one-update
    // flag is set in any case.
    static void ResetUI(pf::SceneNode* node, GameScene* scene);
    // The hero changes at once with the equipment chosen in the selection window, in a round or not.
    void CharacterChange(GameScene& scene, unsigned char hero);

    // A skill object of the local player made here instead of by the server.
    static CEntityObject* CreateEntityProcess(GameScene* scene, EEntityObjectType kind,
                                              EntityObjectInfo* info, const pf::Float3& position,
                                              const pf::Float3& direction);
    // Every entity that is no longer live, in id order.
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

    // ---- read back by the battle's own checks ----
    int GetSettingStep() const { return m_iSettingStep; }
    float GetModelScale() const { return m_fModelScale; }
    unsigned char GetChangedHero() const { return m_btChangedHero; }
    // The waves the round set up so far, its first counted 1.
    int GetWaveCount() const { return m_iWaveCount; }
    // Puts a round of the first table entry in place (or none) without setting it up.
    void SetPlayingGame(bool playing);

private:
    // Five seconds after Start: the clock runs from 0 and the score display opens.
    void StartRound(GameScene& scene, Define::SingleMode::Shooting::eDifficulty_Type difficulty);

    unsigned char m_btChangedHero = 0;
    int m_iSettingStep = 0;
    float m_fModelScale = 1.0f;
    int m_iWaveCount = 0;
};

} // namespace Mode
