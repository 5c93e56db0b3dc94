/*
 * Runs one pop-up shooting target: a model that lies flat and hidden, turns upright for a few
 * seconds, then lies down again. Create builds the model with its panel and two action sequences,
 * and nearly everything else does nothing until a model exists. Spawn or Respawn places a target
 * with health in the waiting state, ProcessActive starts the standing sequence, and that
 * sequence's callbacks move the state on through standing to going down. Die breaks this off and
 * starts the delayed respawn. State, health and visibility together decide whether a target can be
 * raised or counts as active.
 */
#include "Mode/CTarget.h"

#include "App/GameSoundMgr.h"
#include "Map/LayoutConstants.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr unsigned char kSecondSetMapType = 5;
// Both the sequence's delay and the countdown text use this value, so the shown time stays in step
// with the real one.
constexpr float kStandSeconds = 7.0f;
constexpr float kTurnSeconds = 0.1f;
constexpr float kRespawnSeconds = 10.0f;
// The countdown stays hidden for the first second of standing.
constexpr float kCountdownDelay = 1.0f;
constexpr std::uint16_t kWorldCameraMask = 2;
constexpr std::uint32_t kLightMask = 1;
constexpr float kSoundRange = GameSoundMgr::kRangeBattle;
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";

const char* ModelFile(unsigned char type)
{
    switch (type)
    {
    case TARGET::TYPE_TARGET1:
        return "target1.c3b";
    case TARGET::TYPE_TARGET2:
        return "target2.c3b";
    default:
        return nullptr;
    }
}

// The initial text is never seen: Update writes the remaining time before it shows the label.
pf::Label* MakeCountdown()
{
    pf::Label* label = pf::Label::createWithTTF("10", kFont, 30.0f);
    if (label == nullptr)
        return nullptr;
    label->setPosition3D(pf::Float3(0.0f, 25.0f, 0.0f));
    label->setTextColor(pf::Rgba8(144, 255, 1, 255));
    label->enableOutline(pf::Rgba8(47, 22, 22, 255), 2);
    label->setVisible(false);
    return label;
}
} // namespace

// clang-format off
const float CTarget::kFacings[2][kSpawnPointCount] = {
    {135, -90, 90, 0, 90, 0, 180, 90, 90, 90, 0, 90, 180, 0, 90, 90, 90, 180, 0, -90, -90, -90, 0, 0, 90, 180,
     90, 0, 0, 90},
    {-135, 90, 0, 90, 90, -90, -90, 0, -90, 180, 180, 90, -90, 90, -45, 180, 90, 90, -45, 45, -90, -45, 90, -90,
     0, 90, -90, 45, 0, -135},
};
// clang-format on

CTarget::CTarget(unsigned char index) : m_byIndex(index) {}

CTarget::~CTarget()
{
    Release();
    m_fnEndCallback = nullptr;
}

// The standing sequence travels in the model's user data, so a model passed in must carry either
// null there or an action holding a reference that Release can drop.
void CTarget::SetModel(pf::ModelNode* model)
{
    m_pSpr3d = model;
}

pf::Action* CTarget::StandingSequence() const
{
    return m_pSpr3d ? static_cast<pf::Action*>(m_pSpr3d->getUserData()) : nullptr;
}

pf::Label* CTarget::GetCountdownLabel() const
{
    if (!m_pSpr3d)
        return nullptr;
    pf::SceneNode* panel = m_pSpr3d->getChildByTag(kTagHPPanel);
    return panel ? dynamic_cast<pf::Label*>(panel->getChildByTag(kTagCountdown)) : nullptr;
}

// Clearing the spawn point makes UpdatePosition and Spawn do nothing until a valid point is set.
// Stopping the actions also cancels a respawn still counting down.
void CTarget::InitData(unsigned char mapType)
{
    m_bySpawnSet = mapType == kSecondSetMapType ? 1 : 0;
    m_bySpawnPoint = kNoSpawnPoint;
    m_sHP = 0;
    m_byState = kStateDown;
    if (!m_pSpr3d)
        return;
    m_pSpr3d->stopAllActions();
    m_pSpr3d->setVisible(false);
    _UpdateUI_HP();
}

// The type must be set first: a type without a model file leaves the target without a model. A
// second call keeps the existing model.
void CTarget::Create()
{
    if (m_pSpr3d)
        return;
    const char* file = ModelFile(m_byType);
    if (file == nullptr)
        return;
    pf::ModelNode* model = pf::ModelNode::create(file);
    if (model == nullptr)
        return;

    auto* panel = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    panel->setPosition3D(pf::Float3(0.0f, 22.0f, 0.0f));
    panel->setScale(0.15f);
    if (pf::ImageNode* frame = pf::ImageNode::create(kAtlas, LayoutConstants::Target::kHPFrame))
    {
        frame->setPosition3D(pf::Float3(0.0f, 0.0f, -0.1f));
        panel->addChild(frame, 0, kTagHPFrame);
    }
    if (pf::ImageNode* fill = pf::ImageNode::create(kAtlas, LayoutConstants::Target::kHPFill))
    {
        // Anchored at its left edge and shifted by half its width, the fill is centred when full
        // and shrinks towards the left as health drops.
        fill->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        fill->setPosition(pf::Float2(-LayoutConstants::Target::kHPFill.size.width / 2.0f, 0.0f));
        panel->addChild(fill, 0, kTagHPFill);
    }
    if (pf::Label* countdown = MakeCountdown())
        panel->addChild(countdown, 0, kTagCountdown);
    model->addChild(panel, 0, kTagHPPanel);
    model->setCameraMask(kWorldCameraMask);
    model->setLightMask(kLightMask);
    model->setVisible(false);
    m_pSpr3d = model;

    // The sequences call back into this target; Release stops them before it goes.
    pf::Action* standing = pf::Sequence::create({
        pf::Call::create([this] { _OnBegin(); }),
        pf::RotateBy::create(kTurnSeconds, pf::Float3(90.0f, 0.0f, 0.0f)),
        pf::Call::create([this] { _OnPreActive(); }),
        pf::Delay::create(kStandSeconds),
        pf::Call::create([this] { _OnPostActive(); }),
        pf::RotateBy::create(kTurnSeconds, pf::Float3(-90.0f, 0.0f, 0.0f)),
        pf::Call::create([this] { _OnEnd(); }),
    });
    // The user data is a bare pointer, so this extra reference keeps the sequence alive between
    // runs; Release gives it back.
    standing->retain();
    model->setUserData(standing);
    m_pkDeathSequence = pf::Sequence::create({
        pf::Hide::create(),
        pf::Delay::create(kRespawnSeconds),
        pf::Call::create([this] { Respawn(); }),
    });
    _UpdateUI_HP();
}

void CTarget::SetParent(pf::LayerNode* layer)
{
    if (!m_pSpr3d)
        return;
    if (m_pSpr3d->getParent() != nullptr)
        m_pSpr3d->removeFromParentAndCleanup(true);
    m_pkParent = layer;
    if (layer != nullptr)
        layer->addChild(m_pSpr3d.get());
}

void CTarget::SetScale(float scale)
{
    if (m_pSpr3d)
        m_pSpr3d->setScale(scale);
}

void CTarget::SetVisible(bool visible)
{
    if (m_pSpr3d)
        m_pSpr3d->setVisible(visible);
}

bool CTarget::IsVisible() const
{
    return m_pSpr3d && m_pSpr3d->isVisible();
}

pf::Float3 CTarget::GetPosition3D() const
{
    return m_pSpr3d ? m_pSpr3d->getPosition3D() : pf::Float3{};
}

bool CTarget::GetAABB(pf::Box3& box) const
{
    if (!m_pSpr3d)
        return false;
    box = m_pSpr3d->getWorldBox();
    return true;
}

// Lays the target flat at its point, undoing any half-finished turn. The ground points of both
// sets lie in one array: set 1, point 4 reads entry kSpawnPointCount + 4 and faces 90 degrees.
void CTarget::UpdatePosition()
{
    if (!m_pSpr3d || m_bySpawnPoint >= kSpawnPointCount)
        return;
    const unsigned char set = m_bySpawnSet == 1 ? 1 : 0;
    m_pSpr3d->setPosition3D(LayoutConstants::kGroundPoints[set * kSpawnPointCount + m_bySpawnPoint]);
    m_pSpr3d->setRotation3D(pf::Float3(-90.0f, kFacings[set][m_bySpawnPoint], 0.0f));
}

// Needs health above zero and a valid point beforehand; otherwise the state stays as it was.
void CTarget::Spawn()
{
    if (!m_pSpr3d || m_sHP <= 0 || m_bySpawnPoint >= kSpawnPointCount)
        return;
    UpdatePosition();
    m_pSpr3d->setVisible(false);
    m_byState = kStateWaiting;
    _UpdateUI_HP();
    HideCountdown();
}

// Uses up the next spawn point, so each respawn needs a new one. Without it the target stays down
// and hidden.
void CTarget::Respawn()
{
    if (m_byNextSpawnPoint >= kSpawnPointCount)
        return;
    m_bySpawnPoint = m_byNextSpawnPoint;
    m_sHP = kFullHP;
    m_byNextSpawnPoint = kNoSpawnPoint;
    Spawn();
}

void CTarget::SetHP(short hp)
{
    m_sHP = hp;
    _UpdateUI_HP();
}

// Only the bar is clamped, the stored health is not. Half of kFullHP gives half the width, and a
// negative value gives an empty bar.
void CTarget::_UpdateUI_HP()
{
    if (!m_pSpr3d)
        return;
    pf::SceneNode* panel = m_pSpr3d->getChildByTag(kTagHPPanel);
    auto* fill = panel ? dynamic_cast<pf::ImageNode*>(panel->getChildByTag(kTagHPFill)) : nullptr;
    if (fill == nullptr)
        return;
    pf::Rect2 rect = LayoutConstants::Target::kHPFill;
    short hp = m_sHP < 0 ? 0 : m_sHP > kFullHP ? kFullHP : m_sHP;
    rect.size.width = rect.size.width * static_cast<float>(hp) / kFullHP;
    fill->setTextureRect(rect);
}

void CTarget::ProcessActive(bool reportEnd)
{
    pf::Action* standing = StandingSequence();
    if (!m_pSpr3d || m_sHP < 1 || standing == nullptr)
        return;
    // A target already up (or still rising: the sequence may not run twice at once) starts over.
    const bool rising = m_byState == kStateRaising && m_pSpr3d->getRunningActionCount() > 0;
    if (m_byState > kStateRaising || rising)
    {
        // The turns are relative, so restarting from a partly raised pose would end at the wrong
        // angle; UpdatePosition restores the flat one first.
        m_pSpr3d->stopAllActions();
        m_pSpr3d->setVisible(false);
        UpdatePosition();
    }
    m_byState = kStateRaising;
    m_bReportEnd = reportEnd;
    m_fElapsed = 0.0f;
    m_pSpr3d->runAction(standing);
}

// Stopping the standing sequence means _OnEnd doesn't run, so a target killed while up doesn't
// report its end.
void CTarget::Die()
{
    if (m_pSpr3d)
    {
        m_pSpr3d->stopAllActions();
        if (m_pkDeathSequence)
            m_pSpr3d->runAction(m_pkDeathSequence.get());
        else
            m_pSpr3d->setVisible(false);
    }
    m_sHP = 0;
    m_byState = kStateDown;
}

bool CTarget::IsPossibleActive() const
{
    return m_pSpr3d && !m_pSpr3d->isVisible() && m_byState == kStateWaiting && m_sHP > 0;
}

bool CTarget::IsActive() const
{
    return m_pSpr3d && m_pSpr3d->isVisible() && m_byState == kStateStanding && m_sHP > 0;
}

// The limit is a squared distance: pass 100 for a range of 10. A target exactly at the limit is
// outside.
bool CTarget::CheckActiveDistanceSquared(const pf::Float3& position, float limit) const
{
    return m_pSpr3d && (m_pSpr3d->getPosition3D() - position).lengthSquared() < limit;
}

void CTarget::Update(float dt)
{
    if (!IsActive() || (m_byType != TARGET::TYPE_TARGET1 && m_byType != TARGET::TYPE_TARGET2))
        return;
    m_fElapsed += dt;
    pf::Label* label = GetCountdownLabel();
    if (label == nullptr)
        return;
    if (m_fElapsed <= kCountdownDelay)
    {
        label->setVisible(false);
        return;
    }
    // At 2.5 s elapsed the label reads "4.5".
    const float left = kStandSeconds - m_fElapsed;
    if (left < 0.0f)
    {
        label->setVisible(false);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(left));
    label->setString(text);
    label->setVisible(true);
}

// The sequences capture this target, so both are stopped before their references go. Clearing the
// user data keeps the released action from being found again. The end callback stays set, and
// Create may build a new model afterwards.
void CTarget::Release()
{
    if (!m_pSpr3d)
        return;
    if (pf::Action* standing = StandingSequence())
    {
        m_pSpr3d->stopAction(standing);
        m_pSpr3d->setUserData(nullptr);
        standing->release();
    }
    m_pSpr3d->stopAllActions();
    if (m_pSpr3d->getParent() != nullptr)
        m_pSpr3d->removeFromParentAndCleanup(true);
    m_pSpr3d.reset();
    m_pkDeathSequence.reset();
    m_pkParent = nullptr;
}

void CTarget::_OnBegin()
{
    if (!m_pSpr3d)
        return;
    m_pSpr3d->setVisible(true);
    PlaySound("target_up.ogg");
}

// Restarting the clock here leaves the rising turn out of the countdown. Until this point the
// target is visible but not yet active.
void CTarget::_OnPreActive()
{
    if (m_byState != kStateRaising)
        return;
    m_byState = kStateStanding;
    m_fElapsed = 0.0f;
}

void CTarget::_OnPostActive()
{
    if (m_byState != kStateStanding)
        return;
    m_byState = kStateGoingDown;
    PlaySound("target_down.ogg");
}

// The callback receives the target's index, and only if ProcessActive was asked to report.
void CTarget::_OnEnd()
{
    if (m_byState != kStateGoingDown)
        return;
    SetVisible(false);
    if (m_bReportEnd && m_fnEndCallback)
        m_fnEndCallback(m_byIndex);
}

void CTarget::HideCountdown()
{
    if (pf::Label* label = GetCountdownLabel())
        label->setVisible(false);
}

void CTarget::PlaySound(const char* file) const
{
    GameSoundMgr::s_inst.Play(file, GetPosition3D(), kSoundRange);
}
