// The bottle models the maps hand to the fill-the-bottle and escort modes.
#include "Mode/ModeMgr.h"

#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class ModeBottleTest : public ::testing::Test
{
protected:
    // Both mode objects are reached through the manager and stay in place after a test, so what a
    // test set on them is released here. TearDown runs before the fixture's members go, so the rig
    // still exists at this point.
    void TearDown() override
    {
        Mode::Mgr::GetAssault()->Release();
        Mode::Mgr::GetEscort()->Release();
    }

    pf::test::Rig m_rig;
};

TEST_F(ModeBottleTest, BottleBoxIsTheModelsBoxWidened)
{
    pf::Ref<pf::ModelNode> glass(pf::ModelNode::create("glass.c3b")); // a unit cube
    glass->setPosition3D(pf::Float3(10, 0, 0));
    glass->setScale(2.0f);
    Mode::Assault& assault = *Mode::Mgr::GetAssault();
    assault.SetSarnBottleAABB(glass.get(), pf::Float3(7, 7, 7));
    // The cube at x 10 with scale 2 covers 9 to 11, and widening by 7 on both sides gives 2 to 18.
    // On y and z it covers -1 to 1, which becomes -8 to 8.
    EXPECT_EQ(assault.GetSarnBottleAABB().min, pf::Float3(2, -8, -8));
    EXPECT_EQ(assault.GetSarnBottleAABB().max, pf::Float3(18, 8, 8));
    assault.SetSarnBottleAABB(nullptr, pf::Float3(1, 1, 1));
    EXPECT_EQ(assault.GetSarnBottleAABB().max, pf::Float3(18, 8, 8)) << "no model leaves the box";

    assault.SetSarnSprite(glass.get());
    assault.Release();
    EXPECT_EQ(assault.GetSarnSprite(), nullptr);
}

TEST_F(ModeBottleTest, EscortBottleReplacedFlattensTheOldOneUntilReleased)
{
    pf::Ref<pf::ModelNode> first(pf::ModelNode::create("bottle.c3b"));
    pf::Ref<pf::ModelNode> second(pf::ModelNode::create("bottle.c3b"));
    Mode::Escort& escort = *Mode::Mgr::GetEscort();
    escort.SetSarnSprite(1, first.get());
    escort.SetSarnSprite(1, second.get());
    EXPECT_EQ(escort.GetSarnSprite(1), second.get());
    // The replaced bottle is not removed but squashed to height 0 and hidden.
    EXPECT_EQ(first->getScaleY(), 0.0f);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(escort.GetSarnSprite(0), nullptr);
    // Index 2 is outside the two bottle slots, so the model is not kept and reading the slot gives
    // null.
    escort.SetSarnSprite(2, first.get());
    EXPECT_EQ(escort.GetSarnSprite(2), nullptr);

    // After the release the map's models may be gone: a new bottle leaves the old pointer alone.
    escort.Release();
    EXPECT_EQ(escort.GetSarnSprite(1), nullptr);
    pf::Ref<pf::ModelNode> third(pf::ModelNode::create("bottle.c3b"));
    escort.SetSarnSprite(1, third.get());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->getScaleY(), 1.0f);
}

} // namespace
