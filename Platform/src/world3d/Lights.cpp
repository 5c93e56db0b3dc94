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
    : m_direction(direction), m_colour(colour)
{
}

AmbientLight* AmbientLight::create(const Rgb8& colour)
{
    return Create<AmbientLight>(colour);
}

} // namespace pf
