// Hero 25's strike on the ground (entity kind 12): a timed event of 1.5 s. Its first step plays the blast
// on every client and, on the owner's client, hits every enemy within the radius once; the circle fades
// out after 1 s, and at 1.5 s the owner's client asks the server to remove the object.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class ParticleEmitter;
} // namespace pf

class BavaSkillObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_BAVA_SKILL;
    static constexpr unsigned char kHero = 25;
    static constexpr unsigned char kHitKind = 29;
    static constexpr const char* kAtlas = "effect23_a8.pvr.ccz";
    static constexpr const char* kParticleFile = "CopyOfdirtExplosion.pu";
    static constexpr const char* kParticleMaterial = "stone1.material";
    static constexpr float kParticleScale = 3.5f;
    static constexpr float kBlastScale = 0.2f * 0.8f;
    static constexpr float kBlastFrameDelay = 0.07f;
    static constexpr int kBlastFrameCount = 5;
    static constexpr float kCircleSize = 52.0f;
    static constexpr float kCircleFadeAt = 1.0f;
    static constexpr float kCircleFadeTime = 0.5f;
    static constexpr float kDestroyAt = 1.5f;
    static const pf::Rect2 kCircleRect;
    static const pf::Rect2 kBlastFrames[kBlastFrameCount];
    static const pf::Float2 kBlastPivot;

    static BavaSkillObject* Create();
    static BavaSkillObject* Create(pf::LayerNode* layer);
    ~BavaSkillObject() override;

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    bool IsAttackable() override { return false; }

    // The empty model node and the circle; false when the circle cannot be made.
    bool CreateResources();
    // Whether t lies in the current step: m_fPrevPlayTime <= t < m_fPlayTime.
    bool CheckPlayTime(float t) const;
    // The blast billboard on the battle scene and the stone particles; the circle at its size again.
    void StartEffect();
    // The area attack from the local player (the owner).
    void Attack();

    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    bool IsAttacked() const { return m_bAttacked; }
    float GetPlayTime() const { return m_fPlayTime; }
    pf::ImageNode* GetCircle() const { return m_pSprCircle; }
    pf::Billboard* GetBlast() const { return m_pBlast; }
    pf::ParticleEmitter* GetParticles() const { return m_pParticles; }

private:
    void DropEffects();

    pf::ImageNode* m_pSprCircle = nullptr;
    float m_fPrevPlayTime = 0.0f;
    float m_fPlayTime = 0.0f;
    unsigned char m_btTeam = 0;
    bool m_bAttacked = false;
    // The blast lives on the battle scene, not under the model: dropped with the object.
    pf::Billboard* m_pBlast = nullptr;
    pf::ParticleEmitter* m_pParticles = nullptr;
    pf::Ref<pf::ModelNode> m_model;
};
