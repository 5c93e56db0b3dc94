/*
 * Follows a shader program from two source files to a linked state and onto a node: load, bind
 * attribute slots by name, link, then wrap it in a binding that the node refers to. Cached
 * programs differ in that they are found by name and come already linked.
 */
#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(ShaderFilesTest, AProgramOfTwoFilesBindsItsAttributesAndLinks)
{
    pf::test::Rig rig;
    // Either file missing gives null, not a program with one stage.
    EXPECT_EQ(pf::ShaderProgram::createWithFilenames("gray.vsh", "missing.fsh"), nullptr);
    EXPECT_EQ(pf::ShaderProgram::createWithFilenames("missing.vsh", "gray.fsh"), nullptr);

    pf::Ref<pf::ShaderProgram> program(pf::ShaderProgram::createWithFilenames("gray.vsh", "gray.fsh"));
    ASSERT_TRUE(program);
    EXPECT_NE(program->getVertexSource().find("a_texCoord"), std::string::npos);
    EXPECT_FALSE(program->getFragmentSource().empty());
    EXPECT_FALSE(program->isLinked()) << "until linked";
    EXPECT_EQ(pf::ShaderProgram::Find(program->getName()), nullptr) << "not in the cache";
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_color", 1);
    program->bindAttribLocation("a_color", 3);
    EXPECT_EQ(program->getAttribLocation("a_color"), 3) << "the last bind holds";
    // Named in the vertex source but never bound here, so the lookup gives -1.
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), -1);
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_EQ(program->getUniformUpdateCount(), 1);
    EXPECT_TRUE(pf::ShaderProgram::Find("ShaderPositionTextureColor")->link()) << "the cache's are linked";

    // Set on an image node through a binding: the node holds it.
    pf::SceneNode* node = pf::SceneNode::create();
    pf::ShaderBinding* binding = pf::ShaderBinding::create(program.get());
    node->setProgramState(binding);
    EXPECT_EQ(node->getProgramState()->getProgram(), program.get());
    node->setProgramState(nullptr);
    EXPECT_EQ(node->getProgramState(), nullptr);
}

} // namespace
