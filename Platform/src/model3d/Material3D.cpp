/*
 * Builds materials from a shader binding or a program name; both ways end in create, which refuses
 * a null binding.
 */
#include "pf/Model3D.h"

namespace pf
{

Material3D* Material3D::create(ShaderBinding* binding)
{
    if (!binding)
        return nullptr;
    return Create<Material3D>(binding);
}

Material3D* Material3D::createWithProgramName(const std::string& programName)
{
    return create(ShaderBinding::create(ShaderProgram::Find(programName)));
}

} // namespace pf
