#include "pf/World3D.h"

namespace pf
{

ViewCamera* ViewCamera::createPerspective(float fovY, float aspect, float nearZ, float farZ)
{
    ViewCamera* camera = Create<ViewCamera>();
    camera->initPerspective(fovY, aspect, nearZ, farZ);
    return camera;
}

void ViewCamera::initPerspective(float fovY, float aspect, float nearZ, float farZ)
{
    m_fovY = fovY;
    m_aspect = aspect;
    m_near = nearZ;
    m_far = farZ;
}

Matrix4 ViewCamera::getProjectionMatrix() const
{
    return Matrix4::Perspective(m_fovY, m_aspect, m_near, m_far);
}

} // namespace pf
