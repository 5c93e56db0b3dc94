// Hero 13's frog turret (entity kind 1): it stands where it was placed, takes an enemy in its detection
// range and in clear sight, and shoots it once per shot delay. Only the owner's client searches and
// shoots; the others show it from the entity messages and play its shot sound on the same rhythm.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Billboard;
class ModelNode;
} // namespace pf

class CKarogTurret : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_KAROG_TURRET;
    static constexpr unsigned char kHero = 13;
    static constexpr const char* kModelFile = "frog_turret1.c3b";
    static constexpr const char* kShotPointMesh = "shot_point_01";
    static constexpr const char* kShotSound = "skill_effect13_frog_sho.ogg";
    static constexpr const char* kDestroySound = "target_explosion.ogg";
    static constexpr const char* kFlashAtlas = "effect7_a4.pvr.ccz";
    static constexpr float kModelScale = 0.5f;
    static constexpr float kSoundRange = 15000.0f;
    // The model leaves this long after the destroy action starts.
    static constexpr float kDestroyDelay = 0.15f;
    // The hit kind of a shot in the hit record, and its damage type in the shooting range.
    static constexpr unsigned char kHitKind = 20;
    static constexpr unsigned char kDamageShield = 14;
    // Game mode 9 (freeze mode) draws the shot lines light blue, the others yellow.
    static constexpr unsigned char kModeFreeze = 9;

    // m_nState.
    enum State : int
    {
        kStatePlacing = 1,
        kStateSearching = 2,
        kStateShooting = 3,
        kStateDestroyed = 4,
    };

    // The turret with its model, kind, state 1, damage, maximum health and destroy flash; null when the
    // allocation or Initialize fails. The layer form adds the model to the layer.
    static CKarogTurret* Create();
    static CKarogTurret* Create(pf::LayerNode* layer);

    ~CKarogTurret() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    void CreateHPUI() override;
    void UpdateHPUI() override;
    void StartDestroyAction() override;

    // The texture of the owner's team from the model file's materials (first for team 0, second else).
    void SetMaterialOnTeam();
    // The destroy flash, hidden, on the model.
    void CreateAction();
    // The owner's search (state 2): the last passing user visited becomes the target.
    void SearchTarget();
    // The owner's shot (state 3) along the ray to the target: the nearest user on the ray is hit.
    void ShootTarget();

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    std::uint32_t GetTargetUserSeq() const { return m_dwTargetUserSeq; }
    short GetDamage() const { return m_sDamage; }
    void SetDamage(short damage) { m_sDamage = damage; }
    float GetLastShootTime() const { return m_fLastShootTime; }
    pf::Billboard* GetDestroyFlash() const { return m_pBillDestroy; }

private:
    // The state report, outside the shooting range.
    void ReportState();
    // Back to searching without a target, reported.
    void LoseTarget();
    // Turns the model toward the direction with its vertical part taken out.
    void FaceFlat(const pf::Float3& direction);
    // Lets go of the flash's kept animation.
    void DropDestroyFlash();

    unsigned char m_btTeam = 0;
    int m_nState = 0;
    std::uint32_t m_dwTargetUserSeq = 0;
    short m_sDamage = 0;
    float m_fLastShootTime = 0.0f;
    pf::Billboard* m_pBillDestroy = nullptr;
    // The model stays alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
