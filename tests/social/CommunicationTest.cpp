#include "Social/Communication.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class CommunicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        m_body = pf::ModelNode::create("ch02_01.c3b");
        ASSERT_NE(m_body, nullptr);
        m_screen->addChild(m_body);
    }
    void TearDown() override { Communication::Release(); }

    // A model under a bone, named as a prop is, with a running action.
    pf::ModelNode* Hang(const char* bone, const char* name)
    {
        pf::ModelNode* node = pf::ModelNode::create(name);
        node->setName(name);
        node->runAction(pf::RepeatForever::create(pf::Delay::create(1.0f)));
        m_body->getAttachNode(bone)->addChild(node);
        return node;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ModelNode* m_body = nullptr;
};

TEST_F(CommunicationTest, PropsOfMotionsAreRegisteredOnce)
{
    Communication::GetInstance();
    const Communication::SubObjectList& props = Communication::GetSubObjectList();
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props.at(0).at("Spray"), "ch02_Bip001 R Hand");
    EXPECT_EQ(props.at(13).at("apple1_1.c3b"), "ch02_Bip001 L Hand");
    EXPECT_EQ(props.at(13).at("apple1_2.c3b"), "ch02_Bip001 R Hand");
    EXPECT_EQ(props.at(17).at("snowman1.c3b"), "ch02_Bip001 Spine");
    Communication::RegistSubObject();
    EXPECT_EQ(Communication::GetSubObjectList().size(), 3u);
}

// Only registered props on their own bones are hidden and stopped; the rest of the model stays.
TEST_F(CommunicationTest, InactiveSubObjectHidesAndStopsThePropsOnly)
{
    pf::ModelNode* apple = Hang("ch02_Bip001 L Hand", "apple1_1.c3b");
    pf::ModelNode* snowman = Hang("ch02_Bip001 Spine", "snowman1.c3b");
    pf::ModelNode* helmet = Hang("ch02_Bip001 Head", "helmet5.c3b");
    pf::ModelNode* wrongBone = Hang("ch02_Bip001 Head", "apple1_2.c3b"); // its prop hangs on the right hand

    Communication::GetInstance()->InactiveSubObject(m_body);
    for (pf::ModelNode* prop : {apple, snowman})
    {
        EXPECT_FALSE(prop->isVisible()) << prop->getName();
        EXPECT_EQ(prop->getRunningActionCount(), 0u) << prop->getName();
    }
    for (pf::ModelNode* other : {helmet, wrongBone})
    {
        EXPECT_TRUE(other->isVisible()) << other->getName();
        EXPECT_EQ(other->getRunningActionCount(), 1u) << other->getName();
    }
}

TEST_F(CommunicationTest, InactiveSubObjectMakesNoAttachNodes)
{
    const std::size_t children = m_body->getChildrenCount();
    Communication::GetInstance()->InactiveSubObject(m_body);
    Communication::GetInstance()->InactiveSubObject(nullptr);
    EXPECT_EQ(m_body->getChildrenCount(), children);
}

} // namespace
