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
    ShaderProgram* Find(const std::string& name) const
    {
        for (const auto& p : m_programs)
            if (p->getName() == name)
                return p.get();
        return nullptr;
    }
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

} // namespace pf
