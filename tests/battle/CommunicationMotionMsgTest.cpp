// A communication motion another player sends in battle (message 75, kind 1), through the battle's
// dispatcher: the hero loops the motion's clip on its model and companion with the motion's props,
// and the battle's next motion takes the props off again.
#include "MotionFixture.h"

#include "support/PacketWriter.h"

#include "Cloud/CharData.h"
#include "Common/UserInfor.h"
#include "Social/Communication.h"

#include "pf/Model3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using battletest::MotionFixture;
using testsupport::PacketWriter;

constexpr unsigned int kOther = 2;

class CommunicationMotionMsgTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The clips of built-in motion 2 and table motion 13 whatever an earlier test left registered.
        Cloud::CharData::AddCharacterAnimation(24, 2, "ch02_01_emotion02.c3b");
        Cloud::CharData::AddCharacterAnimation(25, 13, "ch02_01_emotion18.c3b");
        other = &Armed(kOther);
        // A body with the hand bones the props hang on.
        other->pCharModel->removeFromParent();
        other->pCharModel = pf::ModelNode::create("ch02_01.c3b");
        ASSERT_NE(other->pCharModel, nullptr);
        other->pCharModel->addChild(pf::ModelNode::create(), 0, GameScene::kTagModelCompanion);
        m_layer->addChild(other->pCharModel);
    }
    void TearDown() override
    {
        Communication::Release();
        MotionFixture::TearDown();
    }

    void Feed(std::uint8_t character, std::uint8_t number)
    {
        PacketWriter w;
        w.U8(75).U32(kOther).U8(1).U8(character).U8(number);
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(w.Bytes().data()),
                                    static_cast<int>(w.Size()), 75, 1);
    }
    pf::SceneNode* Apple(const char* bone, const char* name) const
    {
        return other->pCharModel->getAttachNode(bone)->getChildByName(name);
    }

    UserInfor* other = nullptr;
};

TEST_F(CommunicationMotionMsgTest, AReceivedMotionPlaysWithItsPropsUntilTheNextMotion)
{
    Feed(4, 13);
    EXPECT_TRUE(other->uState & 0x8000u);
    EXPECT_TRUE(Loops(other->pCharModel));
    EXPECT_EQ(ClipFile(other->pCharModel), "ch02_01_emotion18.c3b");
    EXPECT_EQ(ClipFile(Companion(*other)), "ch02_01_emotion18.c3b");
    pf::SceneNode* left = Apple("ch02_Bip001 L Hand", "apple1_1.c3b");
    pf::SceneNode* right = Apple("ch02_Bip001 R Hand", "apple1_2.c3b");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(left->isVisible());
    EXPECT_TRUE(right->isVisible());

    scene->OnMotion(other, 1);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());

    Feed(0, 2);
    EXPECT_EQ(ClipFile(other->pCharModel), "ch02_01_emotion02.c3b") << "a built-in motion";
    EXPECT_FALSE(left->isVisible()) << "wears nothing";
}

} // namespace
