/*
 * Holds a particle file, a material and a running flag; creation refuses an empty name, and
 * nothing here simulates particles.
 */
#include "pf/Extras.h"

#include <utility>

namespace pf
{

ParticleEmitter* ParticleEmitter::create(const std::string& file, const std::string& material)
{
    if (file.empty() || material.empty())
        return nullptr;
    return Create<ParticleEmitter>(file, material);
}

ParticleEmitter::ParticleEmitter(std::string file, std::string material)
    : m_file(std::move(file)), m_material(std::move(material))
{
}

void ParticleEmitter::startParticleSystem()
{
    // A start while already running still raises the counter.
    m_running = true;
    ++m_starts;
}

void ParticleEmitter::stopParticleSystem()
{
    m_running = false;
}

} // namespace pf
