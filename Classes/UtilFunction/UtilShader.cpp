/*
 * Looks up the scrolling program, asks for a program state built on it, and sets that on the node
 * if one was created.
 */
#include "UtilFunction/UtilShader.h"

#include "pf/Model3D.h"

namespace UtilShader
{

pf::ShaderBinding* GetScrollingShader(pf::SceneNode* node)
{
    if (!node)
        return nullptr;
    pf::ShaderBinding* state = pf::ShaderBinding::create(pf::ShaderProgram::Find(kScrollingProgram));
    if (state)
        node->setProgramState(state);
    return state;
}

} // namespace UtilShader
