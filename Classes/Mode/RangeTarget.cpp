/*
 * Takes one shooting target from its waiting delay through standing to its end by timeout, sleep
 * or a kill, and answers ray tests against it. SetTargetInfo builds the model while the state is
 * still new; the caller then places and turns that model, and OnUpdate moves the state on as the
 * two timers run out. The state and the model's visibility together decide whether IsLive still
 * counts the target. The model pointer may be null, so the methods test it before they touch the
 * model.
 */
#include "Mode/RangeTarget.h"

#include "App/GameSoundMgr.h"
#include "Common/UserInfor.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr const char* kDiffuse[3] = {"map10_target1_diff.png", "map10_target2_diff.png",
                                     "map10_target3_diff.png"};
constexpr float kModelScale = 0.32f;
constexpr float kTurnTime = 0.1f;
constexpr float kBoardLift = 5.0f;
constexpr float kBoardScale = 0.2f;
constexpr const char* kHPAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kFrameRect{870.0f, 225.0f, 75.0f, 14.0f};
const pf::Rect2 kFillRect{876.0f, 239.0f, RangeTarget::kHPFillWidth, 13.0f};
// Start value of the distance comparisons: a missed head keeps it and so loses to a body that was
// hit.
constexpr float kNoHit = std::numeric_limits<float>::max();
constexpr float kDegreesPerRadian = 57.29578f;

// The ray's distance to the node's box, counted only inside the view (unless skipped) and below the
// largest float.
bool HitBox(pf::ViewCamera& camera, const pf::Box3& box, const pf::Ray3& ray, bool skipFrustum, float& hit)
{
    if (box.isEmpty() || (!skipFrustum && !camera.isVisibleInFrustum(box)))
        return false;
    float distance = kNoHit;
    // The negated comparison also turns away a distance that is not a number.
    if (!ray.HitBox(box, distance) || !(distance < kNoHit))
        return false;
    hit = distance;
    return true;
}

// A child that is absent or is not a ModelNode counts as a miss. The test reads the child's box
// and does not ask for its visibility, because SetTargetInfo hides these children.
bool HitPart(pf::ModelNode& model, const char* name, pf::ViewCamera& camera, const pf::Ray3& ray,
             bool skipFrustum, float& hit)
{
    auto* part = dynamic_cast<pf::ModelNode*>(model.getChildByName(name));
    return part != nullptr && HitBox(camera, part->getWorldBox(), ray, skipFrustum, hit);
}
} // namespace

RangeTarget* RangeTarget::Create(pf::LayerNode* layer)
{
    RangeTarget* target = CreateKind<RangeTarget>(nullptr);
    if (target == nullptr)
        return nullptr;
    target->SetMaxHP(1);
    target->SetHP(1);
    if (layer != nullptr)
        target->SetParentLayer(layer);
    return target;
}

void RangeTarget::SetTargetInfo(float upDelay, float upTime, short hitPoints, bool penalty)
{
    if (m_eState != STATE_NEW)
        return;
    pf::ModelNode* model = nullptr;
    if (penalty)
        model = pf::ModelNode::create(kPenaltyModel);
    else
    {
        const auto skin = pf::Random::Get().UniformInt(0, 2);
        model = pf::ModelNode::create(kNormalModel);
        if (model != nullptr)
        {
            model->setTexture(kDiffuse[skin]);
            // The collision meshes are only for the ray test.
            for (pf::SceneNode* child : model->getChildren())
                child->setVisible(false);
        }
    }
    if (model != nullptr)
    {
        model->setPosition3D(pf::Float3{});
        model->setRotation3D(pf::Float3{});
        model->setScale(kModelScale);
        // The model stays hidden until the Show action in OnUpdate, so a waiting target that is
        // put to sleep stops being live at once.
        model->setVisible(false);
        model->setLightMask(1);
    }
    m_sMaxHP = m_sHP = hitPoints;
    m_eState = STATE_WAITING;
    m_bPenalty = penalty;
    m_fUpDelay = upDelay;
    m_fUpTime = upTime;
    m_pSpr3d = model;
    // The layer may have been set before there was a model, so it is applied again now that
    // m_pSpr3d is filled. CreateHPUI follows because it hangs the board on that model.
    SetParentLayer(m_pParentLayer);
    CreateHPUI();
}

void RangeTarget::OnUpdate(float dt)
{
    CEntityObject::OnUpdate(dt);
    const UserInfor* owner = GetSendUser();
    // The timers run only with a scene and a send user whose sequence number equals the owner's;
    // without them the target stays in its present state.
    if (m_pGameScene == nullptr || owner == nullptr || owner->uUserSeq != m_uOwnerUserSeq)
        return;
    if (m_eState == STATE_WAITING)
    {
        m_fUpDelay -= dt;
        if (m_fUpDelay <= 0.0f)
        {
            // The model was laid down at x = -90, so turning it by 90 brings it to 0, upright. The
            // state changes at once, while the turn still takes kTurnTime.
            if (m_pSpr3d != nullptr)
                m_pSpr3d->runAction(pf::Sequence::create(
                    {pf::Show::create(), pf::RotateBy::create(kTurnTime, pf::Float3{90.0f, 0.0f, 0.0f})}));
            m_eState = STATE_STANDING;
            GameSoundMgr::s_inst.Play2D(kUpSound, 1.0f, false, 1.0f, 0.0f);
        }
    }
    else if (m_eState == STATE_STANDING)
    {
        m_fUpTime -= dt;
        if (m_fUpTime <= 0.0f)
        {
            // Hide runs after the turn back, and IsLive reads that visibility, so the target
            // counts as live until it lies flat.
            if (m_pSpr3d != nullptr)
                m_pSpr3d->runAction(pf::Sequence::create(
                    {pf::RotateBy::create(kTurnTime, pf::Float3{-90.0f, 0.0f, 0.0f}), pf::Hide::create()}));
            m_eState = STATE_DOWN;
        }
    }
}

bool RangeTarget::IsLive()
{
    if (m_pSpr3d == nullptr)
        return false;
    // A falling target lives through its turn.
    if (m_eState == STATE_DOWN || m_eState == STATE_DESTROYED)
        return m_pSpr3d->isVisible();
    return true;
}

void RangeTarget::ProcessSleep()
{
    if (m_eState == STATE_WAITING)
    {
        m_eState = STATE_DOWN;
        m_fUpDelay = 0.0f;
        m_fUpTime = 0.0f;
    }
    else if (m_eState == STATE_STANDING)
        m_fUpTime = 0.0f;
}

void RangeTarget::ProcessDead()
{
    // Hiding the model here makes IsLive false immediately, with no falling turn to wait for.
    if (m_pSpr3d != nullptr)
        m_pSpr3d->setVisible(false);
    m_eState = STATE_DESTROYED;
}

void RangeTarget::SetRotation3D(const pf::Float3& degrees)
{
    if (m_pSpr3d == nullptr)
        return;
    m_pSpr3d->setRotation3D(degrees);
    if (m_pHPFrame != nullptr)
        m_pHPFrame->setRotation3D(pf::Float3{0.0f, 0.0f, degrees.z});
}

void RangeTarget::SetLookAt(const pf::Float3& point)
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Float3 d = point - m_pSpr3d->getPosition3D();
    // Dropping the height leaves a pure turn about y. From (39.6, -6.0) to a point at x = 0, z = 0
    // the direction is (-39.6, 6.0), its cosine to +z is about 0.15 and the angle about 81.4
    // degrees; side.z equals the negative x part, so y becomes -81.4.
    d.y = 0.0f;
    d = d.normalized();
    // Rounding can push the product slightly past 1, where acos would return not a number.
    const float cosine = std::max(-1.0f, std::min(1.0f, pf::Float3{0.0f, 0.0f, 1.0f}.dot(d)));
    const float angle = std::acos(cosine);
    const pf::Float3 side = d.cross(pf::Float3{0.0f, 1.0f, 0.0f});
    pf::Float3 rotation = m_pSpr3d->getRotation3D();
    rotation.y = angle * kDegreesPerRadian;
    if (side.z < 0.0f)
        rotation.y = -rotation.y;
    m_pSpr3d->setRotation3D(rotation);
}

void RangeTarget::CreateHPUI()
{
    if (m_pSpr3d == nullptr)
        return;
    pf::Billboard* board = pf::Billboard::create(pf::Billboard::Mode::ViewPlaneOriented);
    if (board == nullptr)
        return;
    const pf::Box3& box = m_pSpr3d->getLocalBox();
    // The local box is the world one over the model's scale.
    const float height = box.isEmpty() ? 0.0f : box.max.y - box.min.y;
    board->setPosition3D(pf::Float3{0.0f, height + kBoardLift, 0.0f});
    board->setScale(kBoardScale);
    m_pHPBoard = board;
    if (pf::ImageNode* frame = pf::ImageNode::create(kHPAtlas, kFrameRect))
    {
        frame->setPosition3D(pf::Float3{0.0f, 0.0f, -0.1f});
        board->addChild(frame, 0);
        m_pHPFrame = frame;
    }
    if (pf::ImageNode* fill = pf::ImageNode::create(kHPAtlas, kFillRect))
    {
        // The fill is anchored at its left edge, half a width left of the centre, so a narrower
        // texture rectangle shrinks it from the right.
        fill->setPosition(pf::Float2{-kHPFillWidth * 0.5f, 0.0f});
        fill->setAnchorPoint(pf::Float2{0.0f, 0.5f});
        board->addChild(fill, 1);
        m_pHPGauge = fill;
    }
    if (m_pParentLayer != nullptr)
        board->setCameraMask(m_pParentLayer->getCameraMask());
    m_pSpr3d->addChild(board);
}

void RangeTarget::UpdateHPUI()
{
    if (m_pHPBoard == nullptr || m_pHPGauge == nullptr)
        return;
    // Equal values, even two zeros, leave before the division below. Otherwise the width is taken
    // from the full rectangle again: 65 of 130 points give 30.5 of 61.
    if (m_sHP == m_sMaxHP)
    {
        m_pHPBoard->setVisible(false);
        return;
    }
    pf::Rect2 rect = kFillRect;
    rect.size.width = kHPFillWidth * static_cast<float>(m_sHP) / static_cast<float>(m_sMaxHP);
    m_pHPGauge->setTextureRect(rect);
    m_pHPBoard->setVisible(true);
}

bool RangeTarget::CheckIntersectGetRayDistance(pf::ViewCamera* camera, float& distance,
                                               unsigned char& hitPart, const pf::Ray3& ray, bool skipFrustum)
{
    if (camera == nullptr || m_pSpr3d == nullptr)
        return false;
    // The whole box is a first filter. On a miss, distance and hitPart keep what the caller put in
    // them.
    float whole = kNoHit;
    if (!HitBox(*camera, GetAABB(), ray, skipFrustum, whole))
        return false;
    if (m_bPenalty)
    {
        distance = whole;
        hitPart = kHitBody;
        return true;
    }
    float head = kNoHit;
    const bool headHit = HitPart(*m_pSpr3d, kHeadMesh, *camera, ray, skipFrustum, head);
    float body = kNoHit;
    // The nearer part wins and equal distances go to the head. A ray through the whole box that
    // meets neither part is a miss.
    if (HitPart(*m_pSpr3d, kBodyMesh, *camera, ray, skipFrustum, body) && head > body)
    {
        distance = body;
        hitPart = kHitBody;
        return true;
    }
    if (!headHit)
        return false;
    distance = head;
    hitPart = kHitHead;
    return true;
}
