/*
 * Checks that GetScrollingShader looks up its program by name, attaches the resulting state to the
 * node and returns it.
 */
#include "UtilFunction/UtilShader.h"

#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(UtilShaderTest, TheScrollingProgramGoesOnTheNode)
{
    pf::test::Rig rig;
    pf::Ref<pf::SceneNode> node(pf::SceneNode::create());
    pf::ShaderBinding* state = UtilShader::GetScrollingShader(node.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getProgram()->getName(), "ShaderPositionTextureColor_Scroll");
    EXPECT_EQ(node->getProgramState(), state);
    EXPECT_EQ(UtilShader::GetScrollingShader(nullptr), nullptr);

    // With the name gone the lookup fails: the result is null and the node is left without a
    // state.
    pf::ShaderProgram::Remove("ShaderPositionTextureColor_Scroll");
    pf::Ref<pf::SceneNode> other(pf::SceneNode::create());
    EXPECT_EQ(UtilShader::GetScrollingShader(other.get()), nullptr);
    EXPECT_EQ(other->getProgramState(), nullptr);
}

} // namespace
