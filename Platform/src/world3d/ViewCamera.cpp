/*
 * Keeps a camera's projection up to date, tracks the current camera and converts between world and
 * window points. Each setter of a lens value rebuilds the projection matrix, which project and
 * unproject use through the combined view-projection matrix. rayThrough builds on unproject.
 */
#include "pf/Draw.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

namespace pf
{

namespace
{

struct CurrentCamera
{
    ViewCamera* camera = nullptr;
};

CurrentCamera& Current()
{
    return Runtime::Service<CurrentCamera>();
}

} // namespace

ViewCamera* ViewCamera::getCurrent()
{
    return Current().camera;
}

void ViewCamera::makeCurrent()
{
    Current().camera = this;
}

ViewCamera::~ViewCamera()
{
    // Only the current camera clears the pointer, so destroying another leaves it in place. The
    // service may no longer be found, hence the null check.
    if (CurrentCamera* current = Runtime::Find<CurrentCamera>(); current && current->camera == this)
        current->camera = nullptr;
}

void ViewCamera::draw(DrawPass& pass, const Matrix4& nodeToWorld)
{
    SceneNode::draw(pass, nodeToWorld);
    if ((m_flag & kWorldFlag) != 0)
        pass.noteWorldCamera(this);
}

ViewCamera* ViewCamera::createPerspective(float fovYDeg, float aspect, float nearZ, float farZ)
{
    return Create<ViewCamera>(fovYDeg, aspect, nearZ, farZ);
}

ViewCamera::ViewCamera(float fovYDeg, float aspect, float nearZ, float farZ)
    : m_fov(fovYDeg), m_aspect(aspect), m_near(nearZ), m_far(farZ), m_farSquared(farZ * farZ)
{
    updateProjection();
    // updateProjection raises the flag; clearing it makes only later changes count.
    m_projectionChanged = false;
}

void ViewCamera::setNearFar(float nearZ, float farZ)
{
    m_near = nearZ;
    m_far = farZ;
    // The stored square must follow the far distance.
    m_farSquared = farZ * farZ;
    updateProjection();
}

void ViewCamera::setAspectRatio(float aspect)
{
    m_aspect = aspect;
    updateProjection();
}

void ViewCamera::setFov(float fovYDeg)
{
    m_fov = fovYDeg;
    updateProjection();
}

void ViewCamera::updateProjection()
{
    m_projection = Matrix4::Perspective(m_fov, m_aspect, m_near, m_far);
    m_projectionChanged = true;
}

void ViewCamera::lookAt(const Float3& target, const Float3& up)
{
    // The view matrix's rotation, inverted (transposed), is the camera's own turn; it goes into the
    // additional transform so that position and parent stay as they are.
    const Matrix4 view = Matrix4::LookAt(getPosition3D(), target, up);
    Matrix4 turn;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            turn.at(r, c) = view.at(c, r);
    // A rotation left on the node would combine with the turn and spoil the aim.
    setRotation3D(Float3{});
    setAdditionalTransform(turn);
}

bool ViewCamera::isVisibleInFrustum(const Box3& worldBox) const
{
    return getFrustum().intersectsBox(worldBox);
}

Float3 ViewCamera::project(const Float3& worldPoint) const
{
    const Float4 clip = getViewProjectionMatrix().transform(Float4{worldPoint, 1.0f});
    // Guards the division for points in the camera's own plane, where w is 0.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const Extent2 window = Stage::Get().getWinSize();
    // In a window 800 wide, clip.x = 1 with w = 2 gives 0.5, hence x = 600. The depth stays clip.z
    // / w, the form unproject expects.
    return {(clip.x / w + 1.0f) * 0.5f * window.width, (clip.y / w + 1.0f) * 0.5f * window.height,
            clip.z / w};
}

Float3 ViewCamera::unproject(const Float3& windowPoint) const
{
    const Extent2 window = Stage::Get().getWinSize();
    // Undoes project: 600 of 800 gives 0.5. A window without width counts as its centre.
    const float nx = window.width > 0.0f ? windowPoint.x / window.width * 2.0f - 1.0f : 0.0f;
    const float ny = window.height > 0.0f ? windowPoint.y / window.height * 2.0f - 1.0f : 0.0f;
    const Float4 world = getViewProjectionMatrix().inverted().transform(Float4{nx, ny, windowPoint.z, 1.0f});
    return world.w != 0.0f ? world.xyz() / world.w : world.xyz();
}

Ray3 ViewCamera::rayThrough(const Float2& windowPoint) const
{
    // Depth -1 is the near plane and 1 the far one, so the ray starts on the near plane, not at
    // the camera's position.
    const Float3 nearPoint = unproject(Float3{windowPoint.x, windowPoint.y, -1.0f});
    const Float3 farPoint = unproject(Float3{windowPoint.x, windowPoint.y, 1.0f});
    return Ray3(nearPoint, (farPoint - nearPoint).normalized());
}

} // namespace pf
