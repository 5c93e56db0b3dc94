#include "pf/World3D.h"

#include <array>

namespace pf
{

ViewCamera* ViewCamera::createPerspective(float fovYDeg, float aspect, float nearZ, float farZ)
{
    return Create<ViewCamera>(fovYDeg, aspect, nearZ, farZ);
}

ViewCamera::ViewCamera(float fovYDeg, float aspect, float nearZ, float farZ)
    : m_fov(fovYDeg), m_aspect(aspect), m_near(nearZ), m_far(farZ)
{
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
    setRotation3D(Float3{});
    setAdditionalTransform(turn);
}

bool ViewCamera::isVisibleInFrustum(const Box3& worldBox) const
{
    if (worldBox.isEmpty())
        return false;
    const Matrix4 vp = getViewProjectionMatrix();
    std::array<Float4, 8> clip;
    const auto corners = worldBox.corners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        clip[i] = vp.transform(Float4{corners[i].x, corners[i].y, corners[i].z, 1.0f});
    // Plane k: axis k / 2, side by k % 2 (-w <= v <= w).
    for (int k = 0; k < 6; ++k)
    {
        bool allOut = true;
        for (const Float4& c : clip)
        {
            const float v = (k / 2 == 0) ? c.x : (k / 2 == 1) ? c.y : c.z;
            const bool out = (k % 2 == 0) ? v < -c.w : v > c.w;
            if (!out)
            {
                allOut = false;
                break;
            }
        }
        if (allOut)
            return false;
    }
    return true;
}

} // namespace pf
