// Hero 27's ice block (entity kind 14): it grows while the hero holds the skill, is launched along the
// hero's facing with a speed that grows with the holding time, slides while it slows down, and then
// stands as an obstacle that the other team can shoot, until its lifetime runs out. Every client runs
// it; the owner's client reports the launch by the button and the stop with the sliding speed.
#pragma once

#include "Hero/CEntityObject.h"

#include "pf/Core.h"
#include "pf/Math.h"

namespace pf
{
class Billboard;
class LayerNode;
class ModelNode;
} // namespace pf

class BebeIceObject : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_BEBE_ICE;
    static constexpr unsigned char kHero = 27;
    static constexpr const char* kModelFile = "ice1.c3b";
    static constexpr std::uint32_t kModelLightMask = 1;
    static constexpr std::uint32_t kMeshLightMask = 2;
    static constexpr float kCreateScale = 0.4f;
    // Scale while growing: kGrowScale + kGrowScalePerSecond x seconds grown.
    static constexpr float kGrowScale = 0.5f;
    static constexpr float kGrowScalePerSecond = 0.1f;
    // The team marker above the block.
    static constexpr const char* kMarkerAtlas = "ui13_a8.pvr.ccz";
    static const pf::Rect2 kMarkerRects[2]; // team 0, any other team
    static constexpr float kMarkerScale = 0.1f;
    static constexpr float kMarkerLift = 30.0f;
    static constexpr const char* kMarkerFrameAtlas = "ui4_a8.pvr.ccz";
    static const pf::Rect2 kMarkerFrameRect;
    static constexpr float kMarkerFrameLift = 15.0f;
    // The block leaves this long after the destroy action starts.
    static constexpr float kDestroyDelay = 0.15f;

    enum EBebeIce_State : unsigned char
    {
        kStateGrowing = 1,
        kStateSliding = 2,
        kStateFixed = 3,
        kStateDestroyed = 4,
    };

    // The block with its model, kind, state 1, maximum health, hero 27's table values and the team
    // marker; null when the allocation or Initialize fails. The layer form adds the model to the layer.
    static BebeIceObject* Create();
    static BebeIceObject* Create(pf::LayerNode* layer);

    ~BebeIceObject() override;
    bool Initialize() override;
    void Release() override;
    void Clear() override;
    // Its own step, on every client (the base update does not run).
    void OnUpdate(float dt) override;
    void Setup() override;
    // Only a fixed block is an enemy object, and only for the other team.
    bool IsSameTeam(UserInfor* user) override;
    // Leaves the grid's obstacles, places every user again, then leaves the registry.
    void DestroyMySelf() override;
    void StartDestroyAction() override;

    // Stores the team and gives the marker that team's rectangle.
    void SetTeam(unsigned char team);
    void SetDir(const pf::Float3& dir) { m_vDir = dir; }
    // The new state with its clock restarted; state 4 starts the destroy action. The owner's client
    // reports it outside the shooting range. A state outside 1-4 is ignored.
    void ChangeState(unsigned char state);
    // Registers the model as one extra obstacle of the current map's grid (once, however often called).
    void OnFixState();

    unsigned char GetState() const { return m_eIceState; }
    unsigned char GetTeam() const { return m_btTeam; }
    const pf::Float3& GetDir() const { return m_vDir; }
    float GetStateTime() const { return m_fStateTime; }
    float GetGrowTime() const { return m_fGrowTime; }
    float GetDeceleration() const { return m_fDeceleration; }
    float GetSpeedPerGrowSec() const { return m_fSpeedPerGrowSec; }
    float GetLifeTime() const { return m_fLifeTime; }
    float GetSpeed() const { return m_fSpeed; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    pf::Billboard* GetTeamMarker() const { return m_pBillTeam; }
    // Whether the model is listed among the current grid's extra obstacles.
    bool IsObstacle() const;

private:
    void CreateTeamMarker();
    // Takes every entry of the model out of the current grid's extra obstacles.
    void RemoveObstacle();

    unsigned char m_btTeam = 0;
    float m_fStateTime = 0.0f;
    pf::Float3 m_vDir;
    float m_fGrowTime = 0.0f;
    float m_fDeceleration = 0.0f;
    float m_fSpeedPerGrowSec = 0.0f;
    float m_fLifeTime = 0.0f;
    pf::Billboard* m_pBillTeam = nullptr;
    float m_fSpeed = 0.0f;
    unsigned char m_eIceState = 0;
    // The model stays alive while no layer holds it.
    pf::Ref<pf::ModelNode> m_model;
};
