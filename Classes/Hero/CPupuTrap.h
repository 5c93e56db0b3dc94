// Hero 15's trap (entity kind 3): after its placing animation it lies armed and hidden from the other
// team; the first attackable enemy (or the enemy snail) within 10 units sets it off, and it hurts every
// attackable user and enemy object within 27.5 units in three bands. Only the owner's client counts its
// life, tests the trigger and reports the damage.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Billboard;
class ModelNode;
} // namespace pf

class CPupuTrap : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_PUPU_TRAP;
    static constexpr unsigned char kHero = 15;
    static constexpr const char* kModelFile = "dung1.c3b";
    static constexpr const char* kAniModelFile = "dung1_ani.c3b";
    static constexpr const char* kDestroySound = "target_explosion.ogg";
    static constexpr const char* kFlashAtlas = "effect8_a4.pvr.ccz";
    static constexpr float kModelScale = 0.5f;
    static constexpr float kSoundRange = 15000.0f;
    // The model shows this long after placing starts (own team), and leaves this long after the destroy
    // action starts.
    static constexpr float kShowDelay = 0.5f;
    static constexpr float kDestroyDelay = 0.5f;
    // Squared distances: the trigger, and the ends of the full, three-quarter and half bands.
    static constexpr float kTriggerSquared = 100.0f;
    static constexpr float kFullBandSquared = 100.0f;
    static constexpr float kThreeQuarterBandSquared = 306.25f;
    static constexpr float kHalfBandSquared = 756.25f;
    // The hit kind in the hit record, and the damage type in the shooting range and of entity damage.
    static constexpr unsigned char kHitKind = 21;

    // m_nState.
    enum State : int
    {
        kStatePlacing = 1,
        kStateArmed = 2,
        kStateFinished = 3,
    };

    // The trap with its hidden model, kind, state 1, life, damage and maximum health; null when the
    // allocation or Initialize fails. The layer form adds the model to the layer.
    static CPupuTrap* Create();
    static CPupuTrap* Create(pf::LayerNode* layer);

    ~CPupuTrap() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    // The placing animation, the visibility by team, the team textures, the opacity and the destroy flash.
    void Setup() override;
    bool IsSameTeam(UserInfor* user) override;
    void CreateHPUI() override;
    void UpdateHPUI() override;
    void SetInvisibleObjectByRecon(UserInfor* user, bool show) override;
    void SetInvisibleObjectByTeamChange(UserInfor* user, bool show) override;
    void StartDestroyAction() override;

    // The textures of the owner's team on both models; the two files keep their team materials in
    // opposite orders.
    void SetMaterialOnTeam();
    // Model, health bar, bar and bar background at the opacity (0-255).
    void SetOpacity(unsigned char value);
    // The destroy flash, hidden, on the model.
    void CreateAction();
    // The owner's trigger test and, once set off, the damage (armed state).
    void SearchTarget();

    // The damage a victim at the squared distance takes from the full damage; 0 out of reach.
    static short BandDamage(short damage, float squaredDistance);

    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    float GetLifeTime() const { return m_fLifeTime; }
    void SetLifeTime(float seconds) { m_fLifeTime = seconds; }
    short GetDamage() const { return m_sDamage; }
    void SetDamage(short damage) { m_sDamage = damage; }
    pf::ModelNode* GetAniSprite3D() const { return m_pSpr3dAni; }
    pf::Billboard* GetDestroyFlash() const { return m_pBillDestroy; }

private:
    // Ends the trap from the owner's client: at once in the shooting range, else through the server.
    void Remove();
    void SetModelVisible(bool on);
    // Lets go of the flash's kept animation.
    void DropDestroyFlash();

    unsigned char m_btTeam = 0;
    int m_nState = 0;
    float m_fLifeTime = 0.0f;
    short m_sDamage = 0;
    pf::ModelNode* m_pSpr3dAni = nullptr;
    pf::Billboard* m_pBillDestroy = nullptr;
    // Both models stay alive while no layer holds them.
    pf::Ref<pf::ModelNode> m_model;
    pf::Ref<pf::ModelNode> m_aniModel;
};
