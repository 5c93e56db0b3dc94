// Program states the game puts on nodes by hand.
#pragma once

namespace pf
{
class SceneNode;
class ShaderBinding;
} // namespace pf

namespace UtilShader
{

constexpr const char* kScrollingProgram = "ShaderPositionTextureColor_Scroll";

// Gives the node a program state of the texture-scrolling program and returns it; none (and the
// node unchanged) without a node or without that program.
pf::ShaderBinding* GetScrollingShader(pf::SceneNode* node);

} // namespace UtilShader
