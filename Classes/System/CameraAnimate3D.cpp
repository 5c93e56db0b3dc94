/*
 * Moves a camera in two ways. The clip action lets the base class pose the rig node, then copies
 * the rig's world position and axes to the camera it holds. The field-of-view action needs no
 * clip: it takes its start value from the target camera in startWithTarget and adds a growing
 * share of the difference in update.
 */
#include "System/CameraAnimate3D.h"

#include "pf/World3D.h"

namespace
{

// The action type is named by the caller, and the init chosen in the lambda decides between the
// action and null.
template <class Action, class Init> Action* Make(Init init)
{
    auto* action = pf::Create<Action>();
    return init(*action) ? action : nullptr;
}

} // namespace

CameraAnimate3D* CameraAnimate3D::create(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent)
{
    return Make<CameraAnimate3D>([=](CameraAnimate3D& a) { return a.init(clip, camera, parent); });
}

CameraAnimate3D* CameraAnimate3D::create(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent,
                                         float fromTime, float duration)
{
    return Make<CameraAnimate3D>([=](CameraAnimate3D& a)
                                 { return a.init(clip, camera, parent, fromTime, duration); });
}

CameraAnimate3D* CameraAnimate3D::createWithFrames(pf::Clip3D* clip, pf::ViewCamera* camera,
                                                   pf::SceneNode* parent, int startFrame, int endFrame,
                                                   float frameRate)
{
    return Make<CameraAnimate3D>(
        [=](CameraAnimate3D& a)
        { return a.initWithFrames(clip, camera, parent, startFrame, endFrame, frameRate); });
}

// Reached after the base init has succeeded, so a failed init leaves the earlier camera and parent
// in place. Either may be null; update checks both.
void CameraAnimate3D::Keep(pf::ViewCamera* camera, pf::SceneNode* parent)
{
    m_camera = camera;
    m_parent = parent;
}

bool CameraAnimate3D::init(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent)
{
    if (!pf::ClipPlayer::init(clip))
        return false;
    Keep(camera, parent);
    return true;
}

bool CameraAnimate3D::init(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent, float fromTime,
                           float duration)
{
    if (!pf::ClipPlayer::init(clip, fromTime, duration))
        return false;
    Keep(camera, parent);
    return true;
}

bool CameraAnimate3D::initWithFrames(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent,
                                     int startFrame, int endFrame, float frameRate)
{
    if (!pf::ClipPlayer::initWithFrames(clip, startFrame, endFrame, frameRate))
        return false;
    Keep(camera, parent);
    return true;
}

void CameraAnimate3D::update(float t)
{
    // The base step comes first because it poses the rig; read earlier, the transform would be one
    // step old.
    pf::ClipPlayer::update(t);
    pf::SceneNode* rig = getTarget();
    if (!rig)
        return;
    pf::Matrix4 world = rig->getNodeToWorldTransform();
    if (m_parent)
        world = m_parent->getNodeToWorldTransform() * world;
    if (!m_camera)
        return;
    const pf::Float3 position = world.translation();
    m_camera->setPosition3D(position);
    // lookAt wants a point, not a direction, hence the position plus the rig's x axis.
    m_camera->lookAt(position + world.right(), world.up());
}

CameraAnimate3D* CameraAnimate3D::clone() const
{
    auto* copy = pf::Create<CameraAnimate3D>();
    // Passes false where Animate3DExtends::clone passes true. The camera and parent are not part
    // of the base state, so Keep hands them over separately.
    copyStateTo(*copy, false);
    copy->Keep(m_camera.get(), m_parent.get());
    return copy;
}

CameraActionFovTo* CameraActionFovTo::create(float duration, float targetFov)
{
    auto* action = pf::Create<CameraActionFovTo>();
    action->initWithDuration(duration, targetFov);
    return action;
}

bool CameraActionFovTo::initWithDuration(float duration, float targetFov)
{
    setDuration(duration);
    m_fTarget = targetFov;
    return true;
}

void CameraActionFovTo::startWithTarget(pf::SceneNode* target)
{
    pf::TimedAction::startWithTarget(target);
    m_pCamera = dynamic_cast<pf::ViewCamera*>(target);
    if (!m_pCamera)
        return;
    // The difference is fixed here, at the start, so the same action can run from whatever value
    // the camera has then.
    m_fBase = m_fLast = m_pCamera->getFov();
    m_fDelta = m_fTarget - m_pCamera->getFov();
}

// Example: from 60 to 40 the delta is -20, and at t = 0.5 the camera gets 50. If other code then
// sets 55, the next step raises the base by 5 to 65, and t = 1 ends at 45: the target plus the
// foreign 5.
void CameraActionFovTo::update(float t)
{
    if (!m_pCamera)
        return;
    // What moved the field of view since our last step stays in.
    m_fBase += m_pCamera->getFov() - m_fLast;
    const float value = m_fBase + m_fDelta * t;
    m_pCamera->setFov(value);
    // Must hold exactly what was set, or the next step would take the action's own change for a
    // foreign one.
    m_fLast = value;
}

CameraActionFovTo* CameraActionFovTo::clone() const
{
    // Duration and target are enough, as startWithTarget works out the rest anew.
    return create(getDuration(), m_fTarget);
}
