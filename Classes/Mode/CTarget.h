// One of the target mode's seven pop-up targets: a model that lies hidden at one of 30 spawn points,
// stands up for 7 s when raised (HP bar and countdown over it), goes down again, and comes back 10 s
// after it was brought down. It knows nothing of the network: the mode raises it, damages it and picks
// its next spawn point, and the end callback reports the end of a standing cycle.
#pragma once

#include "pf/Core.h"
#include "pf/Math.h"

#include <functional>

namespace pf
{
class Action;
class Label;
class LayerNode;
class ModelNode;
class SceneNode;
} // namespace pf

namespace TARGET
{
// Selects the model; any other value makes none.
enum TYPE : unsigned char
{
    TYPE_TARGET1 = 0,
    TYPE_TARGET2 = 1,
    TYPE_NONE = 255,
};
} // namespace TARGET

class CTarget
{
public:
    // States: 0 hidden and waiting, 1 raise asked or rising, 2 standing, 3 going down, 4 down.
    static constexpr unsigned char kStateWaiting = 0;
    static constexpr unsigned char kStateRaising = 1;
    static constexpr unsigned char kStateStanding = 2;
    static constexpr unsigned char kStateGoingDown = 3;
    static constexpr unsigned char kStateDown = 4;
    static constexpr unsigned char kNoSpawnPoint = 255;
    static constexpr unsigned char kSpawnPointCount = 30;
    static constexpr short kFullHP = 200;
    // Children of the model and of its HP panel.
    static constexpr int kTagHPPanel = 3;
    static constexpr int kTagHPFrame = 2;
    static constexpr int kTagHPFill = 0;
    static constexpr int kTagCountdown = 6;
    // Facing of each spawn point: set 0, then set 1.
    static const float kFacings[2][kSpawnPointCount];

    using EndCallback = std::function<void(unsigned char)>;

    explicit CTarget(unsigned char index);
    ~CTarget();
    CTarget(const CTarget&) = delete;
    CTarget& operator=(const CTarget&) = delete;

    // Spawn set 1 on map type 5, else 0; no spawn point, HP 0, down; a model is stopped and hidden.
    void InitData(unsigned char mapType);
    // The model (type 0 "target1.c3b", type 1 "target2.c3b"), its HP panel and countdown, and the two
    // sequences; nothing when the model exists or the type has none.
    void Create();
    // Moves the model from its parent (with clean-up) onto the layer.
    void SetParent(pf::LayerNode* layer);
    void SetScale(float scale);
    void SetVisible(bool visible);
    bool IsVisible() const;
    // The zero vector without a model.
    pf::Float3 GetPosition3D() const;
    // The model's world box; false without a model.
    bool GetAABB(pf::Box3& box) const;
    // At the spawn point of its set, lying down with that point's facing; nothing for a point past 29.
    void UpdatePosition();
    // Placed and hidden, waiting to be raised: needs a model, HP above 0 and a spawn point.
    void Spawn();
    // Back at the next spawn point with full HP; stays down without one.
    void Respawn();
    void SetHP(short hp);
    short GetHP() const { return m_sHP; }
    // Stands the target up for a new cycle (a standing one starts over); nothing without a model or
    // with HP below 1.
    void ProcessActive(bool reportEnd);
    // Hidden, down, and back at the next spawn point 10 s later.
    void Die();
    // Hidden, waiting and alive.
    bool IsPossibleActive() const;
    // Shown, standing and alive.
    bool IsActive() const;
    bool CheckActiveDistanceSquared(const pf::Float3& position, float limit) const;
    bool IsAngelType() const { return false; }
    // The countdown over a standing target.
    void Update(float dt);
    // Takes the model off its parent (with clean-up) and forgets it.
    void Release();

    unsigned char GetIndex() const { return m_byIndex; }
    void SetType(unsigned char type) { m_byType = type; }
    unsigned char GetType() const { return m_byType; }
    unsigned char GetSpawnSet() const { return m_bySpawnSet; }
    void SetSpawnPoint(unsigned char point) { m_bySpawnPoint = point; }
    unsigned char GetSpawnPoint() const { return m_bySpawnPoint; }
    void SetNextSpawnPoint(unsigned char point) { m_byNextSpawnPoint = point; }
    unsigned char GetNextSpawnPoint() const { return m_byNextSpawnPoint; }
    void SetState(unsigned char state) { m_byState = state; }
    unsigned char GetState() const { return m_byState; }
    bool IsReportEnd() const { return m_bReportEnd; }
    float GetElapsed() const { return m_fElapsed; }
    void SetEndCallback(EndCallback callback) { m_fnEndCallback = std::move(callback); }
    pf::ModelNode* GetModel() const { return m_pSpr3d.get(); }
    // Puts a model built elsewhere in place of Create's (kept alive while held).
    void SetModel(pf::ModelNode* model);
    pf::Label* GetCountdownLabel() const;

private:
    void _OnBegin();
    void _OnPreActive();
    void _OnPostActive();
    void _OnEnd();
    void _UpdateUI_HP();
    pf::Action* StandingSequence() const;
    void HideCountdown();
    void PlaySound(const char* file) const;

    pf::LayerNode* m_pkParent = nullptr;
    pf::Ref<pf::ModelNode> m_pSpr3d;
    pf::Ref<pf::Action> m_pkDeathSequence;
    float m_fElapsed = 0.0f;
    unsigned char m_byIndex;
    unsigned char m_byType = TARGET::TYPE_NONE;
    unsigned char m_bySpawnSet = 0;
    unsigned char m_byState = kStateDown;
    unsigned char m_bySpawnPoint = kNoSpawnPoint;
    short m_sHP = 0;
    unsigned char m_byNextSpawnPoint = kNoSpawnPoint;
    bool m_bReportEnd = false;
    EndCallback m_fnEndCallback;
};
