/*
 * Finds, registers and builds shader programs. Named programs live in one ProgramCache reached
 * through Runtime::Service, filled with the built-in names when it is constructed. Programs made
 * from source files are not put in that cache; they carry their sources and have to pass link().
 */
#include "pf/Assets.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"

namespace pf
{

namespace
{

// The program cache: the engine's built-in programs and the game's additions.
class ProgramCache
{
public:
    ProgramCache()
    {
        for (const char* name :
             {"Shader3DPositionTexture", "Shader3DSkinPositionTexture", "Shader3DPositionNormalTexture",
              "Shader3DSkinPositionNormalTexture", "Shader3DPositionNormalTextureAlphaTest",
              "Shader3DSkinPositionNormalTextureAlphaTest", "Shader3DPositionUnlitTexture",
              "ShaderPositionTextureColor", "ShaderPositionColor",
              // This game's own: the glow and the scrolling texture.
              "Shader3DPositionNormalTextureUV", "ShaderPositionTextureColor_Scroll"})
            Add(name);
    }
    // Returns a plain pointer without adding a reference, so a caller that keeps it past a
    // Remove() needs a reference of its own.
    ShaderProgram* Find(const std::string& name) const
    {
        for (const auto& p : m_programs)
            if (p->getName() == name)
                return p.get();
        return nullptr;
    }
    // A name already present gives back the existing program, so names stay unique and Remove()
    // can stop at its first match.
    ShaderProgram* Add(const std::string& name)
    {
        if (ShaderProgram* p = Find(name))
            return p;
        auto* p = new ShaderProgram(name);
        m_programs.emplace_back(p);
        p->release(); // the cache's Ref holds it now
        return p;
    }

    void Remove(const std::string& name)
    {
        for (auto it = m_programs.begin(); it != m_programs.end(); ++it)
            if ((*it)->getName() == name)
            {
                m_programs.erase(it);
                return;
            }
    }

private:
    std::vector<Ref<ShaderProgram>> m_programs;
};

} // namespace

ShaderProgram* ShaderProgram::Find(const std::string& name)
{
    return Runtime::Service<ProgramCache>().Find(name);
}

ShaderProgram* ShaderProgram::Add(const std::string& name)
{
    if (name.empty())
        return nullptr;
    return Runtime::Service<ProgramCache>().Add(name);
}

void ShaderProgram::Remove(const std::string& name)
{
    Runtime::Service<ProgramCache>().Remove(name);
}

// Both files must be readable, or nothing is created. The two paths joined by a plus sign are
// passed as the program's name, for instance "a.vert+a.frag".
ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile,
                                                  const std::string& fragmentFile)
{
    std::optional<std::string> vertex = Files::Get().ReadText(vertexFile);
    std::optional<std::string> fragment = Files::Get().ReadText(fragmentFile);
    if (!vertex || !fragment)
        return nullptr;
    ShaderProgram* program = Create<ShaderProgram>(vertexFile + "+" + fragmentFile);
    program->m_vertexSource = std::move(*vertex);
    program->m_fragmentSource = std::move(*fragment);
    program->m_fromFiles = true;
    program->m_linked = false;
    return program;
}

// Gives -1 for an unknown attribute, as OpenGL does.
int ShaderProgram::getAttribLocation(const std::string& attribute) const
{
    const auto found = m_attributes.find(attribute);
    return found != m_attributes.end() ? found->second : -1;
}

// For a program from files, linking means that both sources are non-empty. For the others the flag
// is returned as it stands.
bool ShaderProgram::link()
{
    if (m_fromFiles)
        m_linked = !m_vertexSource.empty() && !m_fragmentSource.empty();
    return m_linked;
}

} // namespace pf
