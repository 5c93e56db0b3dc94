// The pop-up targets over the rig's frames: the stand with its countdown, a raise that starts over, the
// way back after a fall, the two sets of spawn points, and a type without a model.
#include "Map/LayoutConstants.h"
#include "Mode/CTarget.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Exact in binary, so the stand's boundaries fall on known frames: the rise ends on the first frame,
// the 7 s stand on the 57th and the way down on the 58th.
constexpr float kDt = 0.125f;

class PopUpTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::ModelEntry entry;
        entry.box = pf::Box3({-7.5f, 0.0f, -1.0f}, {7.5f, 25.0f, 1.0f});
        pf::ModelBook::Get().Register("target1.c3b", entry);
        pf::ModelBook::Get().Register("target2.c3b", entry);
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        layer = pf::LayerNode::create();
        root->addChild(layer);
    }

    // A waiting target of type 0 at the spawn point of set 0.
    void Ready(unsigned char point)
    {
        target.InitData(0);
        target.SetType(TARGET::TYPE_TARGET1);
        target.SetSpawnPoint(point);
        target.SetHP(CTarget::kFullHP);
        target.Create();
        target.SetParent(layer);
        target.SetEndCallback([this](unsigned char index) { ends.push_back(index); });
        target.Spawn();
    }

    // Frames of kDt, each followed by the target's own update as the mode runs it.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            rig.Advance(kDt);
            target.Update(kDt);
        }
    }

    bool CountdownShown() const { return rig.IsShown(target.GetCountdownLabel()); }

    pf::test::Rig rig;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    CTarget target{4};
    std::vector<unsigned char> ends;
};

TEST_F(PopUpTargetTest, TheStandShowsTheCountdownAfterItsFirstSecondThenGoesDownAndReports)
{
    Ready(14); // near the listener at the origin, so its sounds are heard
    ASSERT_NE(target.GetModel(), nullptr);
    EXPECT_EQ(target.GetState(), CTarget::kStateWaiting);
    EXPECT_TRUE(target.IsPossibleActive());
    EXPECT_FALSE(target.IsVisible());
    EXPECT_EQ(target.GetPosition3D(), LayoutConstants::kGroundPoints[14]);

    target.ProcessActive(true);
    EXPECT_EQ(target.GetState(), CTarget::kStateRaising);
    Frames(1);
    EXPECT_TRUE(target.IsActive());
    EXPECT_EQ(target.GetModel()->getRotation3D(), pf::Float3(0.0f, 90.0f, 0.0f)) << "upright";

    Frames(7); // 1.0 s standing
    EXPECT_FALSE(CountdownShown()) << "not during the first second";
    Frames(1); // 1.125 s
    ASSERT_TRUE(CountdownShown());
    EXPECT_EQ(target.GetCountdownLabel()->getString(), "5.9");
    Frames(11); // 2.5 s
    EXPECT_EQ(target.GetCountdownLabel()->getString(), "4.5");

    Frames(37); // the 7 s are over: going down
    EXPECT_EQ(target.GetState(), CTarget::kStateGoingDown);
    EXPECT_TRUE(ends.empty());
    Frames(1);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(ends, std::vector<unsigned char>{4}) << "once, with the index";
    Frames(40);
    EXPECT_EQ(ends.size(), 1u);

    std::vector<std::string> sounds;
    for (const auto& effect : rig.Audio().Effects())
        sounds.push_back(effect.file);
    EXPECT_EQ(sounds, (std::vector<std::string>{"target_up.ogg", "target_down.ogg"}));
}

TEST_F(PopUpTargetTest, ARaiseMidStandStartsTheSevenSecondsOver)
{
    Ready(5);
    target.ProcessActive(true);
    // Asked again while still rising: the one stand starts over rather than running twice.
    pf::SysLog::Get().Clear();
    target.ProcessActive(true);
    EXPECT_TRUE(pf::SysLog::Get().Lines(pf::LogPriority::Error, pf::kAssertTag).empty());
    Frames(24); // 3 s standing, the countdown showing
    ASSERT_TRUE(CountdownShown());

    target.ProcessActive(false);
    EXPECT_EQ(target.GetState(), CTarget::kStateRaising);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_FLOAT_EQ(target.GetModel()->getRotation3D().x, -90.0f) << "lying at its point again";
    Frames(1);
    EXPECT_TRUE(target.IsActive());
    EXPECT_FLOAT_EQ(target.GetElapsed(), kDt);
    EXPECT_FALSE(CountdownShown()) << "a new first second";

    Frames(55); // 7 s into the new stand, where the first would long have ended
    EXPECT_EQ(target.GetState(), CTarget::kStateStanding);
    Frames(2);
    EXPECT_FALSE(target.IsVisible());
    EXPECT_TRUE(ends.empty()) << "the second raise does not report";
}

TEST_F(PopUpTargetTest, AFallenTargetComesBackTenSecondsLaterAtItsNextPointOrStaysDown)
{
    const unsigned char nexts[] = {12, CTarget::kNoSpawnPoint};
    for (const unsigned char next : nexts)
    {
        SCOPED_TRACE(int(next));
        Ready(3);
        target.ProcessActive(true);
        Frames(8);
        target.SetNextSpawnPoint(next);
        target.Die();
        EXPECT_EQ(target.GetState(), CTarget::kStateDown);
        EXPECT_EQ(target.GetHP(), 0);
        Frames(1);
        EXPECT_FALSE(target.IsVisible());

        Frames(78); // 9.875 s
        EXPECT_EQ(target.GetState(), CTarget::kStateDown);
        Frames(1);
        if (next == CTarget::kNoSpawnPoint)
        {
            EXPECT_EQ(target.GetState(), CTarget::kStateDown);
            EXPECT_EQ(target.GetHP(), 0);
            EXPECT_EQ(target.GetSpawnPoint(), 3);
        }
        else
        {
            EXPECT_EQ(target.GetState(), CTarget::kStateWaiting);
            EXPECT_EQ(target.GetHP(), CTarget::kFullHP);
            EXPECT_EQ(target.GetSpawnPoint(), next);
            EXPECT_EQ(target.GetNextSpawnPoint(), CTarget::kNoSpawnPoint);
            EXPECT_EQ(target.GetPosition3D(), LayoutConstants::kGroundPoints[next]);
            EXPECT_TRUE(target.IsPossibleActive());
        }
        EXPECT_FALSE(target.IsVisible());
        target.Release();
    }
    EXPECT_TRUE(ends.empty());
}

TEST_F(PopUpTargetTest, MapTypeFiveTakesTheSecondSetOfPointsAndFacings)
{
    const struct
    {
        unsigned char mapType;
        unsigned char point;
        std::size_t entry;
        float facing;
    } cases[] = {{0, 0, 0, 135.0f}, {4, 19, 19, -90.0f}, {5, 0, 30, -135.0f}, {5, 19, 49, 45.0f}};
    target.SetType(TARGET::TYPE_TARGET2);
    target.Create();
    target.SetParent(layer);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mapType) * 100 + c.point);
        target.InitData(c.mapType);
        EXPECT_EQ(target.GetSpawnSet(), c.mapType == 5 ? 1 : 0);
        target.SetSpawnPoint(c.point);
        target.SetHP(CTarget::kFullHP);
        target.Spawn();
        EXPECT_EQ(target.GetPosition3D(), LayoutConstants::kGroundPoints[c.entry]);
        EXPECT_EQ(target.GetModel()->getRotation3D(), pf::Float3(-90.0f, c.facing, 0.0f));
    }
    // A point past 29 places nothing.
    target.InitData(5);
    target.SetSpawnPoint(30);
    target.SetHP(CTarget::kFullHP);
    target.Spawn();
    EXPECT_EQ(target.GetState(), CTarget::kStateDown);
}

TEST_F(PopUpTargetTest, ATypeWithoutAModelStaysInert)
{
    target.InitData(0);
    target.SetType(7);
    target.SetSpawnPoint(2);
    target.SetHP(CTarget::kFullHP);
    target.Create();
    target.SetParent(layer);
    target.Spawn();
    target.ProcessActive(true);
    Frames(10);
    EXPECT_EQ(target.GetModel(), nullptr);
    EXPECT_EQ(target.GetState(), CTarget::kStateDown);
    EXPECT_EQ(target.GetPosition3D(), pf::Float3());
    pf::Box3 box;
    EXPECT_FALSE(target.GetAABB(box));
    EXPECT_FALSE(target.IsActive());
}

TEST_F(PopUpTargetTest, TheHPBarShowsTheShareOfTwoHundred)
{
    Ready(1);
    pf::SceneNode* panel = target.GetModel()->getChildByTag(CTarget::kTagHPPanel);
    ASSERT_NE(panel, nullptr);
    auto* fill = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(CTarget::kTagHPFill));
    ASSERT_NE(fill, nullptr);
    const float full = LayoutConstants::Target::kHPFill.size.width;
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, full);
    target.SetHP(50);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, full / 4.0f);
    target.SetHP(0);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, 0.0f);
}

} // namespace
