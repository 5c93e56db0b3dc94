// Hero 24's food (entity kind 11): thrown by the owner's client, it flies, bounces on the map's boxes
// and rests on the first floor it lands on; a teammate who touches it eats it (a cake gives the cook's
// move-speed buff, a burger the max-barrier buff, a rice ball the cook's food hit). Other clients show
// it where the server's state messages put it.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

#include <string>

class CookObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_COOK;
    static constexpr unsigned char kHero = 24;
    static constexpr unsigned char kStateFlying = 1;
    static constexpr unsigned char kStateLanded = 2;
    static constexpr unsigned char kStateEaten = 3;
    static constexpr unsigned char kTypeCake = 0;
    static constexpr unsigned char kTypeBurger = 1;
    static constexpr unsigned char kTypeRiceBall = 2;
    static constexpr unsigned char kTypeUnknown = 3;
    static constexpr unsigned char kHitKind = 28;
    static constexpr float kSpeed = 30.0f;
    static constexpr float kLift = 1.75f;
    static constexpr float kGravity = -73.5f;
    static constexpr float kLandingSpeed = 78.4f;
    static constexpr float kDrag = 0.5f;
    static constexpr float kEatSquared = 22.0f;
    static constexpr int kRingTag = 1;
    static constexpr const char* kRingFile = "circle01_eff_1a.c3b";
    static constexpr const char* kRingTexture = "circle02_eff.png";

    static CookObject* Create();
    static CookObject* Create(pf::LayerNode* layer);

    bool Initialize() override;
    void Release() override;
    void Clear() override;
    void OnUpdate(float dt) override;
    bool IsAttackable() override { return false; }
    void StartDestroyAction() override { DestroyMySelf(); }

    // The placeholder model ("cake_1.c3b") with its ring, flying.
    void CreateResources();
    // The model of the now known type and team, the ring's colour and the scales.
    void ResetResources();
    std::string GetFileName() const;
    pf::Rgb8 GetColorByType() const;

    void PreUpdate();
    void Move(float dt);
    void BuffCollision();

    unsigned char GetState() const { return m_btState; }
    void SetState(unsigned char state) { m_btState = state; }
    unsigned char GetCookType() const { return m_btCookType; }
    void SetCookType(unsigned char type) { m_btCookType = type; }
    unsigned char GetTeam() const { return m_btTeam; }
    void SetTeam(unsigned char team) { m_btTeam = team; }
    bool NeedLaunch() const { return m_bNeedLaunch; }
    const pf::Float3& GetVelocity() const { return m_vVelocity; }
    void SetVelocity(const pf::Float3& velocity) { m_vVelocity = velocity; }
    const pf::Float3& GetDir() const { return m_vDir; }

private:
    // The owner gone or no longer the cook: the destroy request, and the food waits for it.
    void End();

    unsigned char m_btState = 0;
    unsigned char m_btTeam = 0;
    bool m_bNeedLaunch = true;
    float m_fSpeed = kSpeed;
    pf::Float3 m_vDir;
    pf::Float3 m_vVelocity;
    unsigned char m_btCookType = kTypeUnknown;
    pf::Ref<pf::ModelNode> m_model;
};
