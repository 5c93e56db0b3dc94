/*
 * Holds the settings of a particle effect plus an on/off flag; nothing here simulates particles,
 * and creation refuses an empty texture name or a count below one.
 */
#include "pf/Extras.h"

#include <utility>

namespace pf
{

FireworksEmitter* FireworksEmitter::create(const std::string& texture, const Rect2& rect, int particleCount)
{
    if (texture.empty() || particleCount < 1)
        return nullptr;
    return Create<FireworksEmitter>(texture, rect, particleCount);
}

FireworksEmitter::FireworksEmitter(std::string texture, const Rect2& rect, int particleCount)
    : m_texture(std::move(texture)), m_rect(rect), m_count(particleCount)
{
}

void FireworksEmitter::startSystem()
{
    // A start while already active still raises the counter.
    m_active = true;
    ++m_starts;
}

void FireworksEmitter::stopSystem()
{
    m_active = false;
}

} // namespace pf
