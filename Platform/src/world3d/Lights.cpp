/*
 * Creates directional, ambient and point light nodes and decides whether a point light's range
 * covers a world point.
 */
#include "pf/World3D.h"

namespace pf
{

DirectionalLight* DirectionalLight::create(const Float3& direction, const Rgb8& colour)
{
    auto* light = Create<DirectionalLight>(direction, colour);
    light->setName(kName);
    return light;
}

DirectionalLight::DirectionalLight(const Float3& direction, const Rgb8& colour)
    : LightNode(colour), m_direction(direction)
{
}

AmbientLight* AmbientLight::create(const Rgb8& colour)
{
    return Create<AmbientLight>(colour);
}

PointLight* PointLight::create(const Float3& position, const Rgb8& colour, float range)
{
    return Create<PointLight>(position, colour, range);
}

PointLight::PointLight(const Float3& position, const Rgb8& colour, float range)
    : LightNode(colour), m_range(range)
{
    setPosition3D(position);
}

bool PointLight::reaches(const Float3& worldPoint) const
{
    // Squaring below would turn a negative range into a positive one.
    if (!isEnabled() || m_range <= 0.0f)
        return false;
    const Float3 at = getNodeToWorldTransform().translation();
    // Comparing squares saves a root: range 5 and an offset of (3, 4, 0) give 25 <= 25, so the
    // border is reached.
    return at.distanceSquared(worldPoint) <= m_range * m_range;
}

} // namespace pf
