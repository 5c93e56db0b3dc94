// Camera actions: a camera flown along an animated rig (the battle-royale drop-in), and a field-of-view
// change that keeps what others change meanwhile.
#pragma once

#include "pf/Actions.h"
#include "pf/Core.h"
#include "pf/Model3D.h"

namespace pf
{
class ViewCamera;
}

// Plays a clip on the rig node and, every update, puts the camera where the rig is, looking along the
// rig's +x axis with the rig's +y as up. A parent's world transform goes on top of the rig's.
class CameraAnimate3D : public pf::ClipPlayer
{
public:
    // Autoreleased; none without a clip.
    static CameraAnimate3D* create(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent);
    static CameraAnimate3D* create(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent,
                                   float fromTime, float duration);
    static CameraAnimate3D* createWithFrames(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent,
                                             int startFrame, int endFrame,
                                             float frameRate = pf::ClipRecord::kDefaultFrameRate);

    bool init(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent);
    bool init(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent, float fromTime,
              float duration);
    bool initWithFrames(pf::Clip3D* clip, pf::ViewCamera* camera, pf::SceneNode* parent, int startFrame,
                        int endFrame, float frameRate);

    void update(float t) override;
    // A fresh copy flying the same camera.
    CameraAnimate3D* clone() const override;

    pf::ViewCamera* GetCamera() const { return m_camera.get(); }
    pf::SceneNode* GetParent() const { return m_parent.get(); }

private:
    // Held for the action's life; a later init lets the earlier ones go.
    void Keep(pf::ViewCamera* camera, pf::SceneNode* parent);

    pf::Ref<pf::ViewCamera> m_camera;
    pf::Ref<pf::SceneNode> m_parent;
};

// Moves a camera's field of view to a target over a duration. A change someone else makes while it
// runs is kept: the action only adds its own share on top of the value it finds.
class CameraActionFovTo : public pf::TimedAction
{
public:
    CameraActionFovTo() : pf::TimedAction(0.0f) {}
    // Autoreleased.
    static CameraActionFovTo* create(float duration, float targetFov);
    bool initWithDuration(float duration, float targetFov);

    // On a node that is not a camera the action does nothing.
    void startWithTarget(pf::SceneNode* target) override;
    void update(float t) override;
    CameraActionFovTo* clone() const override;
    // A field-of-view change cannot run backwards.
    pf::Action* reverse() const override { return nullptr; }

    float GetTargetFov() const { return m_fTarget; }

private:
    pf::ViewCamera* m_pCamera = nullptr;
    float m_fDelta = 0.0f;
    float m_fTarget = 0.0f;
    float m_fBase = 0.0f;
    float m_fLast = 0.0f;
};
