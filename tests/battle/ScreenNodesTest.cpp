// The stores' pointers into a screen: the battle HUD fills them, and they leave with the screen
// (while pointers into other screens stay).
#include "BattleHudFixture.h"

#include "Cloud/ScreenNodes.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using battletest::BattleHudFixture;
using battletest::SpyScene;

class ScreenNodesTest : public BattleHudFixture
{
protected:
    static bool Pooled(const Cloud::GUIData::BillBoardPool& pool, const pf::Billboard* billboard)
    {
        return std::find(pool.begin(), pool.end(), billboard) != pool.end();
    }
    // The battle screen goes the way a screen goes: its parent lets go of it.
    void CloseTheBattle()
    {
        m_root->removeChild(scene);
        scene = nullptr;
        m_layer = nullptr;
    }
};

TEST_F(ScreenNodesTest, TheBattleHudLeavesTheStoresWithItsScreen)
{
    scene->InitControlUI();
    pf::SceneNode* rig = pf::SceneNode::create();
    scene->addChild(rig);
    Cloud::CameraData::SetCameraAnimationNode(rig);
    pf::Billboard* hurt = pf::Billboard::create();
    m_layer->addChild(hurt);
    Cloud::GUIData::GetHurtLastBillBoards()->push_back(hurt);
    ASSERT_NE(Cloud::GUIData::GetCharacterHurtSprite(), nullptr);
    ASSERT_NE(Cloud::GUIData::GetMainChattingLayer(), nullptr);
    ASSERT_NE(Cloud::InputData::GetChattingButton(), nullptr);
    ASSERT_EQ(Cloud::MapData::GetLayer(), m_layer);

    // Nodes of another screen, and one on no screen, in the same stores.
    pf::Ref<pf::ScreenRoot> other(pf::ScreenRoot::create());
    pf::Billboard* kept = pf::Billboard::create();
    other->addChild(kept);
    Cloud::GUIData::GetHurtLastBillBoards()->push_back(kept);
    pf::Ref<pf::Billboard> loose(pf::Billboard::create());
    Cloud::GUIData::GetHurtLastBillBoards()->push_back(loose.get());

    CloseTheBattle();
    EXPECT_EQ(Cloud::GUIData::GetCharacterHurtSprite(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetMainChattingLayer(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetChattingXSprite(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetDirectionSprite(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite(), nullptr);
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), nullptr);
    EXPECT_EQ(Cloud::InputData::GetShootButton(), nullptr);
    EXPECT_EQ(Cloud::CameraData::GetCameraAnimationNode(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetLayer(), nullptr);
    const Cloud::GUIData::BillBoardPool& pool = *Cloud::GUIData::GetHurtLastBillBoards();
    EXPECT_FALSE(Pooled(pool, hurt));
    EXPECT_TRUE(Pooled(pool, kept));
    EXPECT_TRUE(Pooled(pool, loose.get()));
    EXPECT_EQ(pool.size(), 2u);
}

// The town's HUD and the battle HUD share the chat button's store: a screen that goes takes only its
// own node out of it.
TEST_F(ScreenNodesTest, AScreenThatGoesLeavesTheOtherScreensNodes)
{
    pf::Ref<pf::ScreenRoot> town(pf::ScreenRoot::create());
    pf::Button* townChat = pf::Button::create();
    town->addChild(townChat);
    Cloud::InputData::SetChattingButton(townChat);
    Cloud::ForgetNodesOf(scene);
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), townChat);

    scene->InitControlUI();
    pf::Button* battleChat = Cloud::InputData::GetChattingButton();
    ASSERT_NE(battleChat, nullptr);
    ASSERT_NE(battleChat, townChat);
    Cloud::ForgetNodesOf(town.get());
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), battleChat) << "the town's going keeps the battle's";
    CloseTheBattle();
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), nullptr) << "nothing left for the town to read";
}

} // namespace
