// Hero 23's tank (entity kind 9).
#pragma once

#include "Hero/CEntityObject.h"

class VivellyObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_VIVELLY_TANK;
    // A new tank after Initialize, or null.
    static VivellyObject* Create(pf::LayerNode* layer = nullptr) { return CreateKind<VivellyObject>(layer); }
    // The rider's weapon shown again when leaving the tank.
    void ShowUserWeapon() {}
    // The tank's state animation: 1 idle, 2 run; the tank's clips come with its model.
    void PlayAnim(unsigned char state) { m_btAnimState = state; }
    unsigned char GetAnimState() const { return m_btAnimState; }

    std::uint32_t GetState() const { return m_nState; }
    void SetState(std::uint32_t state) { m_nState = state; }
    unsigned char GetTeam() const { return m_byTeam; }
    void SetTeam(unsigned char team) { m_byTeam = team; }
    void SetVisibleMesh(bool visible) { m_bMeshVisible = visible; }
    bool IsMeshVisible() const { return m_bMeshVisible; }
    // Fires the gun from the target along the shot vector when the reload allows.
    void Shoot(const pf::Float3& target, const pf::Float3& shot)
    {
        m_vLastTarget = target;
        m_vLastShot = shot;
        ++m_nShots;
    }
    // The shell's explosion.
    void Damage() { ++m_nExplosions; }
    // The tank's set-up after its creation by a skill start.
    void StartAction() { ++m_nStartActions; }
    int GetStartActionCount() const { return m_nStartActions; }
    int GetShotCount() const { return m_nShots; }
    int GetExplosionCount() const { return m_nExplosions; }
    const pf::Float3& GetLastTarget() const { return m_vLastTarget; }
    const pf::Float3& GetLastShot() const { return m_vLastShot; }

private:
    unsigned char m_btAnimState = 0;
    std::uint32_t m_nState = 0;
    unsigned char m_byTeam = 0;
    bool m_bMeshVisible = false;
    int m_nShots = 0;
    int m_nExplosions = 0;
    int m_nStartActions = 0;
    pf::Float3 m_vLastTarget;
    pf::Float3 m_vLastShot;
};
