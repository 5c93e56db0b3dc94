// The 3D world's cameras. The camera is a node: its place and turn in the tree are its eye and its
// aim (it looks down its local -z), and the view matrix is the inverse of its node-to-world transform.
#pragma once

#include "pf/Math.h"
#include "pf/Scene.h"

namespace pf
{

class ViewCamera : public SceneNode
{
public:
    // fovY in degrees; aspect is the window's width over its height.
    static ViewCamera* createPerspective(float fovY, float aspect, float nearZ, float farZ);

    ViewCamera() = default;
    void initPerspective(float fovY, float aspect, float nearZ, float farZ);

    float getFov() const { return m_fovY; }
    void setFov(float fovY) { m_fovY = fovY; }
    float getAspectRatio() const { return m_aspect; }
    float getNearPlane() const { return m_near; }
    float getFarPlane() const { return m_far; }

    Matrix4 getViewMatrix() const { return getWorldToNodeTransform(); }
    Matrix4 getProjectionMatrix() const;
    Matrix4 getViewProjectionMatrix() const { return getProjectionMatrix() * getViewMatrix(); }

private:
    float m_fovY = 60.0f;
    float m_aspect = 960.0f / 540.0f;
    float m_near = 0.1f;
    float m_far = 1000.0f;
};

} // namespace pf
