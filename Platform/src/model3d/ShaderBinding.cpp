/*
 * Holds the uniform values set for a shader program: the latest value by name, and a bounded log
 * of the sets in order.
 */
#include "pf/Model3D.h"

namespace pf
{

ShaderBinding* ShaderBinding::create(ShaderProgram* program)
{
    if (!program)
        return nullptr;
    return Create<ShaderBinding>(program);
}

// The value is copied into m_values first because the log entry takes it by move. Trimming drops
// the oldest kLogKeep entries in one go.
void ShaderBinding::Set(const std::string& name, Value v)
{
    m_values[name] = v;
    // Programs set uniforms every frame; keep the log bounded on long runs.
    if (m_log.size() >= 2 * kLogKeep)
        m_log.erase(m_log.begin(), m_log.begin() + static_cast<std::ptrdiff_t>(kLogKeep));
    m_log.push_back(UniformSet{name, std::move(v)});
}

const ShaderBinding::Value* ShaderBinding::Uniform(const std::string& name) const
{
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : &it->second;
}

// Does not convert: a uniform stored as another type gives nullopt, just like a missing one.
std::optional<float> ShaderBinding::UniformFloat(const std::string& name) const
{
    const Value* v = Uniform(name);
    if (!v || !std::holds_alternative<float>(*v))
        return std::nullopt;
    return std::get<float>(*v);
}

} // namespace pf
