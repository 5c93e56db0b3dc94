// Hero 17's electric debuff (type 3) on a user or an entity object: sparks over the target, a player target's
// grenade and skill buttons in red, and the spread to whatever of this client touches the square around it.
#pragma once

#include "Hero/CBuff.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Billboard;
class SceneNode;
} // namespace pf

class CElectricDeBuff : public CBuff
{
public:
    // Half the side of the infection square.
    static constexpr float kInfectHalfSide = 7.5f;
    // Users this fresh from a spawn are not infected.
    static constexpr float kSpawnGrace = 5.0f;

    // Null when the allocation fails.
    static CElectricDeBuff* Create();

    ~CElectricDeBuff() override;

    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    void CancelBuff(UserInfor* user) override;

    // Builds the four effects on the map layer, hidden; nothing without a scene.
    void Setup();
    void checkInfection();
    void checkTargetAlive();

    float GetExtraDelay() const { return m_fExtraDelay; }
    unsigned char GetOwnerTeam() const { return m_byOwnerTeam; }
    void SetOwnerTeam(unsigned char team) { m_byOwnerTeam = team; }
    bool IsStarted() const { return m_bStarted != 0; }
    bool IsHudRed() const { return m_bHudRed != 0; }
    pf::Billboard* GetSpark() const { return m_pBillSpark.get(); }
    pf::Billboard* GetArcs() const { return m_pBillArc.get(); }
    pf::Billboard* GetMark() const { return m_pBillMark.get(); }
    pf::SceneNode* GetCircle() const { return m_pNodeCircle.get(); }
    const pf::Box3& GetInfectBox() const { return m_aabbInfect; }

private:
    void StopAndHideEffects();
    // The grenade button green when grenades are allowed, the skill button green when the skill is ready.
    void RestoreHud();
    void DropEffects();

    float m_fExtraDelay = 0.0f;
    unsigned char m_bStarted = 0;
    unsigned char m_bHudRed = 0;
    unsigned char m_byOwnerTeam = 0;
    pf::Ref<pf::Billboard> m_pBillSpark;
    pf::Ref<pf::Billboard> m_pBillArc;
    pf::Ref<pf::Billboard> m_pBillMark;
    pf::Ref<pf::SceneNode> m_pNodeCircle;
    pf::Box3 m_aabbInfect;
};
