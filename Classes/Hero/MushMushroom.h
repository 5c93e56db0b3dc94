// Hero 26's mushroom (entity kind 13): it grows out of the ground, waits hidden from the other team and,
// set off by the first attackable enemy in its detection range, pulses damage and the slow debuff twice a
// second for hero 26's attack duration. Only the owner's client tests, pulses and reports; every client
// shows the effects and plays the poison sound on the same rhythm. It carries no health bar.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Billboard;
class ImageNode;
class ModelNode;
} // namespace pf

class MushMushroom : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_MUSH_MUSHROOM;
    static constexpr unsigned char kHero = 26;
    static constexpr const char* kModelFile = "mushroom1_idle1.c3b";
    static constexpr const char* kGrowFile = "mushroom1.c3b";
    static constexpr const char* kPoisonSound = "skill_effect26_poison.ogg";
    static constexpr const char* kDestroySound = "target_explosion.ogg";
    static constexpr float kModelScale = 0.5f;
    // The owner's team sees the mushroom once it has grown this far.
    static constexpr float kShowDelay = 1.1666666f;
    static constexpr unsigned char kAttackPerSec = 2;
    // The hit kind of a pulse (also the damage type of a mushroom kill).
    static constexpr unsigned char kHitKind = 30;
    static constexpr float kRingScalePerUnit = 0.0125f;
    static constexpr float kBeginScale = 0.4f;
    static constexpr float kDestroySoundRange = 15000.0f;
    static constexpr float kDestroyDelay = 0.5f;
    // Effect colours: team 0, then any other team.
    static const pf::Rgb8 kTeamColours[2];

    // m_nState.
    enum State : int
    {
        kStateGrowing = 1,
        kStateArmed = 2,
        kStateAttacking = 3,
        kStateRemoved = 4,
    };

    // The mushroom with its model, kind, state 1, lifetime, damage, maximum health, pulse rate, range ring
    // and start effect; null when the allocation or Initialize fails. The layer form adds the model to it.
    static MushMushroom* Create();
    static MushMushroom* Create(pf::LayerNode* layer);

    ~MushMushroom() override;
    bool Initialize() override;
    // Leaves the local player's set of standing mushrooms, then Clear and the base.
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    // The growing animation and who sees the model, once the owner is known.
    void Setup() override;
    void CreateHPUI() override;
    void UpdateHPUI() override;
    void SetInvisibleObjectByRecon(UserInfor* user, bool show) override;
    void SetInvisibleObjectByTeamChange(UserInfor* user, bool show) override;
    // Shown, then removed after 0.5 s with the explosion sound (the shooting range's removal).
    void StartDestroyAction() override;

    // The attack-range ring and the skill start effect, hidden children of the model.
    void CreateRangeSprite();
    void SetOpacity(std::uint8_t value);
    // The owner's trigger test against a squared range (armed): the first passing user in registry order
    // gets the trigger debuff and sets the mushroom off.
    void SearchTarget(float squaredRange);
    // One damage pulse on every enemy inside the attack range.
    void Attack();
    // State 4; the range removes it at once, online the owner's set loses it and the server is asked.
    void ReqDestroy();

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    float GetLifeTime() const { return m_fLifeTime; }
    void SetLifeTime(float seconds) { m_fLifeTime = seconds; }
    short GetDamage() const { return m_sDamage; }
    unsigned char GetAttackPerSec() const { return m_btAttackPerSec; }
    float GetAttackTime() const { return m_fAttackTime; }
    pf::ImageNode* GetRangeSprite() const { return m_pSprRange; }
    pf::Billboard* GetBeginEffect() const { return m_pBillBegin; }
    pf::ModelNode* GetGrowModel() const { return m_pSpr3dAni; }

private:
    // The ring and the start effect shown in the team's colour, their animations started again.
    void PlayTriggerEffects();
    // Advances the attack clock; true when the whole number of pulses grew.
    bool AdvanceAttackClock(float dt);
    void PlayPoisonSound();
    // The state report, outside the shooting range.
    void ReportState();
    // The id leaves the local player's set of standing mushrooms.
    void LeaveOwnersSet();
    void DropNodes();

    pf::ImageNode* m_pSprRange = nullptr;
    pf::Billboard* m_pBillBegin = nullptr;
    unsigned char m_btTeam = 0;
    float m_fLifeTime = 0.0f;
    short m_sDamage = 0;
    unsigned char m_btAttackPerSec = kAttackPerSec;
    pf::ModelNode* m_pSpr3dAni = nullptr;
    float m_fAttackTime = 0.0f;
    int m_nState = 0;
    // Scale of the ring, from the attack range at creation.
    float m_fRingScale = 0.0f;
    // The nodes stay alive while no parent holds them.
    pf::Ref<pf::ModelNode> m_model;
    pf::Ref<pf::ModelNode> m_growModel;
    pf::Ref<pf::ImageNode> m_ring;
    pf::Ref<pf::Billboard> m_begin;
};
