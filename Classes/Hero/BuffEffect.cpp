/*
 * Builds the small billboards that mark buffs on a model and keeps them placed, replayed and
 * hidden. A board's animation travels in its user data: KeptAction reads it, Replay and Stop start
 * and halt it, and Drop releases it together with the board. The Attach functions parent a new
 * board to the model and return null on failure; the Place functions keep no state and can be
 * called every frame.
 */
#include "Hero/BuffEffect.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Effects/CEffectMgr.h"
#include "Map/LayoutConstants.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cmath>

namespace BuffEffect
{

namespace
{
constexpr std::uint16_t kWorldCamera = 2;
constexpr const char* kSlowAtlas = "effect11_a8.pvr.ccz";
constexpr pf::Rect2 kSlowMark{90, 840, 90, 90};
constexpr float kSlowScale = 0.15f;
const pf::Float3 kSlowLift{0.0f, 30.0f, 0.0f};
constexpr const char* kCookAtlas = "effect22_a8.pvr.ccz";
constexpr pf::Rect2 kCookBurstFrames[] = {
    {445, 580, 150, 220}, {600, 580, 150, 220}, {750, 580, 150, 220}, {445, 800, 150, 220}};
constexpr float kCookBurstDelay = 0.07f;
constexpr float kCookBurstScale = 0.12f;
constexpr float kCookOrbitScale = 0.1f;
constexpr float kTowardCamera = 5.0f;
constexpr float kOrbitRadius = 7.0f;
constexpr float kOrbitTurnRate = 5.0f;
} // namespace

pf::Action* KeptAction(const pf::SceneNode* node)
{
    return node != nullptr ? static_cast<pf::Action*>(node->getUserData()) : nullptr;
}

// The same action object is reused, so it is stopped before it runs again. A board without an
// animation is simply shown.
void Replay(pf::SceneNode* node)
{
    if (node == nullptr)
        return;
    if (pf::Action* action = KeptAction(node))
    {
        node->stopAction(action);
        node->runAction(action);
    }
    node->setVisible(true);
}

// The action stays in the user data, so Replay can start it again; visibility is left alone. A
// null node yields no action and is never touched.
void Stop(pf::SceneNode* node)
{
    if (pf::Action* action = KeptAction(node))
        node->stopAction(action);
}

void Drop(pf::Ref<pf::Billboard>& node)
{
    if (!node)
        return;
    if (pf::Action* action = KeptAction(node.get()))
    {
        node->stopAction(action);
        node->setUserData(nullptr);
        // Gives back the reference the user data stood for; the pointer is cleared first so that
        // nothing can reach the action through the board.
        action->release();
    }
    if (node->getParent() != nullptr)
        node->removeFromParent();
    // May give up the last reference, so the node is not used after this.
    node.reset();
}

pf::Billboard* CreateStill(const char* file, const pf::Rect2& rect, float scale)
{
    pf::Billboard* board = CEffectMgr::CreateBillBoard(file, &rect, pf::Float2{}, scale, 0, 0.0f, false);
    if (board != nullptr)
        board->setCameraMask(kWorldCamera);
    return board;
}

pf::Billboard* AttachSlowMark(pf::SceneNode* model)
{
    if (model == nullptr)
        return nullptr;
    pf::Billboard* mark = CreateStill(kSlowAtlas, kSlowMark, kSlowScale);
    if (mark == nullptr)
        return nullptr;
    mark->setPosition3D(kSlowLift);
    model->addChild(mark);
    return mark;
}

pf::Billboard* AttachCookBurst(pf::SceneNode* model)
{
    if (model == nullptr)
        return nullptr;
    // The count of 4 must match kCookBurstFrames; at 0.07 s a frame the burst lasts 0.28 s.
    pf::Billboard* burst =
        CEffectMgr::CreateBillBoard(kCookAtlas, kCookBurstFrames, LayoutConstants::Buff::kCookBurstPivot,
                                    kCookBurstScale, 4, kCookBurstDelay, false);
    if (burst == nullptr)
        return nullptr;
    model->addChild(burst);
    burst->setCameraMask(kWorldCamera);
    Replay(burst);
    return burst;
}

pf::Billboard* AttachCookOrbit(pf::SceneNode* model, const char* file, const pf::Rect2& rect)
{
    if (model == nullptr)
        return nullptr;
    pf::Billboard* orbit = CreateStill(file, rect, kCookOrbitScale);
    if (orbit == nullptr)
        return nullptr;
    model->addChild(orbit);
    orbit->setCameraMask(kWorldCamera);
    orbit->setVisible(true);
    return orbit;
}

void PlaceTowardCamera(pf::Billboard* burst, const pf::SceneNode* model)
{
    const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (burst == nullptr || model == nullptr || camera == nullptr)
        return;
    const pf::Matrix4 world = model->getNodeToWorldTransform();
    const pf::Float3 toCamera = camera->getNodeToWorldTransform().translation() - world.translation();
    // Turned into the model's own space, because the burst is positioned as its child and would
    // otherwise swing round with the model.
    const pf::Float3 local = world.inverted().transformVector(toCamera);
    // A camera standing on the model gives no direction: the burst stays where it is.
    if (local.lengthSquared() <= 0.0f)
        return;
    // Only the direction counts, not the camera's distance. For an unrotated, unscaled model at
    // the origin and a camera at (0, 30, 40), the burst lands at (0, 3, 4).
    burst->setPosition3D(local.normalized() * kTowardCamera);
}

void PlaceOnOrbit(pf::Billboard* orbit)
{
    if (orbit == nullptr)
        return;
    // The angle comes straight from the game clock, at 5 radians a second or about 1.26 s a turn,
    // so all orbiting boards share one phase.
    const float angle = kOrbitTurnRate * Cloud::GameData::GetGameTime();
    const pf::Float3 turned{-std::cos(angle), 0.0f, std::sin(angle)};
    // A level circle of radius 7 at height 7: angle 0 gives (-7, 7, 0), a quarter turn later (0,
    // 7, 7).
    orbit->setPosition3D(pf::Float3{0.0f, kOrbitRadius, 0.0f} + turned * kOrbitRadius);
}

// Changes visibility only; an expired mark stays attached and can be shown again.
void ShowWhileActive(pf::Billboard* mark, bool expired)
{
    if (mark == nullptr)
        return;
    if (expired)
        mark->setVisible(false);
    else if (!mark->isVisible())
        mark->setVisible(true);
}

} // namespace BuffEffect
