// Hero 20's totem (entity kind 6): a green totem heals the owner's side inside its circle once per heal
// delay, a red one asks the server to slow every enemy inside its larger circle. It stands for the hero's
// skill holding time; only the owner's client sends the heal lists and slow requests. It cannot be
// attacked or healed and carries no health bar.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"

namespace pf
{
class Action;
class Billboard;
class ModelNode;
class ImageNode;
} // namespace pf

enum EMagoSkillState : std::uint8_t
{
    MAGO_SKILL_NONE = 0,
    MAGO_SKILL_HEAL = 1,
    MAGO_SKILL_SLOW = 2,
};

class CMagoTotem : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_MAGO_TOTEM;
    static constexpr unsigned char kHero = 20;
    static constexpr short kMaxHP = 99;
    static constexpr const char* kCircleAtlas = "effect12_a8.pvr.ccz";
    static constexpr const char* kRingAtlas = "effect11_a8.pvr.ccz";
    static constexpr float kModelScale = 0.5f;
    // Effect radii: the circle's content width x 0.5 x the model scale.
    static constexpr float kHealRadius = 25.0f;
    static constexpr float kSlowRadius = 50.0f;
    static constexpr float kSpawnProtection = 5.0f;
    static constexpr int kRingFrames = 10;
    // m_btState.
    static constexpr unsigned char kStateActive = 1;
    static constexpr unsigned char kStateEnding = 2;
    static constexpr unsigned char kModeFreeForAll = 5;

    // The totem with an empty model, kind 6, state 1 and maximum health 99; null when the allocation or
    // Initialize fails. The layer form adds the model to the layer.
    static CMagoTotem* Create();
    static CMagoTotem* Create(pf::LayerNode* layer);

    ~CMagoTotem() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    bool IsAttackable() override { return false; }
    bool IsAbleToGetHealed() override { return false; }

    // The kind's model, circle and, once the owner is known, the countdown ring. The owner, team and
    // custom-team flag are set before.
    void SetTotem(EMagoSkillState state);
    void SetTotem(unsigned char state) { SetTotem(static_cast<EMagoSkillState>(state)); }
    void SetTotemBasedOnSkill();
    void SetSummoningEffect();
    // The heal delay (also the first tick's wait, so the first tick is at once) and the ring's frames.
    void SetBuffSkillRemainTimeAni(float delay);
    void RunHealingCoolTimeEffect(bool show);
    bool IsBufSkillState() const { return m_eSkillState == MAGO_SKILL_HEAL; }
    bool IsCustomTeamMode() const { return m_bCustomTeamMode; }
    void SetCustomTeamMode(bool on) { m_bCustomTeamMode = on; }
    // 0 or 1: the colour the user sees the totem in.
    unsigned char GetTeamColor(UserInfor* user);

    unsigned char GetState() const { return m_btState; }
    void SetState(unsigned char state) { m_btState = state; }
    EMagoSkillState GetSkillState() const { return m_eSkillState; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    float GetHealDelay() const { return m_fHealDelay; }
    float GetHealTime() const { return m_fHealTime; }
    float GetLifeTime() const { return m_fLifeTime; }
    float GetCircleOpacity() const { return m_fCircleOpacity; }
    pf::ImageNode* GetCircle() const { return m_pSprCircle; }
    pf::Billboard* GetRemainTimeRing() const { return m_pBillRemainTime; }

private:
    void HealTick(UserInfor& owner);
    void SlowEnemies(UserInfor& owner);
    // Ending: the server is asked to remove the totem.
    void End();
    void DropNodes();

    unsigned char m_btState = 0;
    EMagoSkillState m_eSkillState = MAGO_SKILL_NONE;
    pf::ImageNode* m_pSprCircle = nullptr;
    pf::Billboard* m_pBillRemainTime = nullptr;
    pf::Action* m_pActRemainTime = nullptr;
    unsigned char m_btTeam = 0;
    float m_fCircleOpacity = 0.0f;
    float m_fHealTime = 0.0f;
    float m_fLifeTime = 0.0f;
    float m_fHealDelay = 0.0f;
    bool m_bCustomTeamMode = false;
    // The model stays alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
