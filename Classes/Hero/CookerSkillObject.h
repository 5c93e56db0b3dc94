// Hero 24's cooking spot (entity kind 10). On the owner's client its first step throws a ring of food
// (kind 11, through the server); on every client it asks for the damage-reduction buff (kind 5) while
// the local player stands within range, and to remove it when the player leaves. It lasts the hero's
// skill holding time.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <vector>

class CookerSkillObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COOKER_SKILL;
    static constexpr unsigned char kHero = 24;
    static constexpr unsigned char kStateEnded = 2;
    static constexpr const char* kAtlas = "effect22_a8.pvr.ccz";
    static constexpr float kCircleSize = 52.0f;
    static constexpr float kBuffRequestGap = 0.3f;
    static const pf::Rect2 kCircleRect;
    static const pf::Rect2 kIconFrames[2];
    static const pf::Float2 kIconPivot;

    static CookerSkillObject* Create();
    static CookerSkillObject* Create(pf::LayerNode* layer);

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    bool IsAttackable() override { return false; }
    void StartDestroyAction() override { DestroyMySelf(); }

    // The spot's effects under an empty model node: circle, four bursts, the icon; none of the rest
    // without the circle.
    void CreateResources();
    // Throws the food around the spot's facing (the local player's spot only).
    void CreateCookObject();
    void PreUpdate();
    void BuffOnAndOffbyDistance();

    // The food types of a throw: argument 5 / 2 cakes, the rest of argument 5 burgers, argument 4 rice
    // balls, in this order before the shuffle.
    static std::vector<unsigned char> CookTypes(unsigned char count, float arg5);

    std::uint32_t GetState() const { return m_btState; }
    void SetState(std::uint32_t state) { m_btState = static_cast<unsigned char>(state); }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    bool NeedCreateCook() const { return m_bNeedCreateCook; }
    float GetLifeTime() const { return m_fLifeTime; }
    pf::ImageNode* GetCircle() const { return m_pSprCircle; }
    pf::Billboard* GetIcon() const { return m_pBillIcon; }

private:
    void End();

    bool m_bNeedCreateCook = true;
    unsigned char m_btTeam = 0;
    float m_fLifeTime = 0.0f;
    float m_fNextBuffReqTime = 0.0f;
    unsigned char m_btState = 0;
    pf::ImageNode* m_pSprCircle = nullptr;
    pf::Billboard* m_pBillIcon = nullptr;
    pf::Ref<pf::ModelNode> m_model;
};
