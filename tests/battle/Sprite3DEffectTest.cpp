/*
 * Checks a 3D model node that can glow: the arithmetic of its pulse and colour, the material it
 * installs, and when its mesh is drawn. The first tests call the static StepTime, GlowLevel and
 * GlowColor directly. The later ones create nodes, add them to a screen run by the rig and advance
 * frames. In each frame a glowing node's time is stepped before the draw, which turns it into a
 * level and hands it to the material as v_time, where the tests read it.
 */
#include "Effects/Sprite3DEffect.h"

#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kCylinder = "cylinder01_eff_1a.c3b";

class Sprite3DEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
    }
    // The draw pass is reached through a global getter, while the camera it is given belongs to
    // this test's screen. The pointer is cleared here, before the rig member is destroyed.
    void TearDown() override { pf::DrawPass::Get().setCamera(nullptr); }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
};

TEST_F(Sprite3DEffectTest, ThePulseIsATriangleWaveThatTurnsPastItsEnds)
{
    const Effect3DData pulse{true, false, 2.0f, 0.0f};
    float t = 0.0f;
    bool descending = false;
    // Period 2: up past 1, down past 0, up again; one frame of overshoot at each turn.
    const float expected[] = {0.25f, 0.5f,  0.75f, 1.0f,   1.25f, 1.0f, 0.75f,
                              0.5f,  0.25f, 0.0f,  -0.25f, 0.0f,  0.25f};
    // A turn needs a value strictly past the end: 1.0 still climbs to 1.25 and 0.0 still sinks to
    // -0.25. Both t and descending carry over from one entry to the next.
    for (float e : expected)
    {
        Sprite3DEffect::StepTime(t, descending, pulse, 0.25f);
        EXPECT_FLOAT_EQ(t, e);
    }
    EXPECT_FALSE(descending);

    // With the pulse off, the last field replaces t whatever the step is; t comes in as 0.25 from
    // the loop above.
    const Effect3DData fixed{false, false, 0.8f, 0.5f};
    for (int i = 0; i < 3; ++i)
    {
        Sprite3DEffect::StepTime(t, descending, fixed, 0.25f);
        EXPECT_FLOAT_EQ(t, 0.5f);
    }
    // The level is the time over half the period: 0.5 / (0.8 / 2) = 1.25, and 0.05 / 0.4 = 0.125.
    EXPECT_FLOAT_EQ(Sprite3DEffect::GlowLevel(0.5f, fixed), 1.25f);
    EXPECT_FLOAT_EQ(Sprite3DEffect::GlowLevel(0.05f, fixed), 0.125f);
    EXPECT_FLOAT_EQ(Sprite3DEffect::GlowLevel(0.5f, Effect3DData{}), 0.0f) << "no period, no glow";
}

TEST_F(Sprite3DEffectTest, TheGlowColourRule)
{
    EXPECT_FALSE(Sprite3DEffect::GlowColor(0.05f, pf::RgbaF{1, 1, 1, 1}, 1.0f)) << "nearly clear texels go";
    ASSERT_TRUE(Sprite3DEffect::GlowColor(0.06f, pf::RgbaF{1, 1, 1, 1}, 1.0f));
    for (float level : {0.0f, 1.25f, 4.0f})
    {
        const pf::RgbaF white = *Sprite3DEffect::GlowColor(0.7f, pf::RgbaF{1, 1, 1, 1}, level);
        EXPECT_FLOAT_EQ(white.r, 1.0f);
        EXPECT_FLOAT_EQ(white.g, 1.0f);
        EXPECT_FLOAT_EQ(white.b, 1.0f);
        EXPECT_FLOAT_EQ(white.a, 0.7f);
    }
    // Half red, opaque texel, no glow: c = (1, 0, 0), Y = 0.299, Cb = -0.168636, Cr = 0.499813.
    const pf::RgbaF red = *Sprite3DEffect::GlowColor(1.0f, pf::RgbaF{0.5f, 0, 0, 1}, 0.0f);
    // Going back from Y, Cb and Cr, red is 0.299 + 1.402 * 0.499813 = 0.999738 and blue is 0.299 -
    // 1.772 * 0.168636 = 0.000177. Green lands slightly below 0, so the result is not clamped
    // there.
    EXPECT_NEAR(red.r, 0.999738f, 1e-5f);
    EXPECT_NEAR(red.g, -0.001542f, 1e-5f);
    EXPECT_NEAR(red.b, 0.000177f, 1e-5f);
    // Level 1 with alpha 0.8: Y grows by (0.8 + 0.2)^4 = 1, doubling it.
    const pf::RgbaF brighter = *Sprite3DEffect::GlowColor(0.8f, pf::RgbaF{0.25f, 0.25f, 0.25f, 1}, 1.0f);
    // The colour is doubled first, 0.25 to 0.5, so Y goes from 0.5 to 1.0. A grey has no Cb or Cr,
    // which makes every channel equal to Y.
    EXPECT_NEAR(brighter.r, 1.0f, 1e-5f);
    EXPECT_NEAR(brighter.b, 1.0f, 1e-5f);
}

TEST_F(Sprite3DEffectTest, TheGlowTypeInstallsItsProgramAndRuns)
{
    Sprite3DEffect* glow =
        Sprite3DEffect::create(kCylinder, Sprite3DEffect::Glow, Effect3DData{true, false, 2.0f, 0});
    ASSERT_NE(glow, nullptr);
    m_screen->addChild(glow);
    ASSERT_NE(glow->getMaterial(0), nullptr);
    EXPECT_EQ(glow->getMaterial(0)->getProgram()->getName(), "Shader3DPositionNormalTextureUV");
    EXPECT_EQ(glow->getOpacity(), 254);
    EXPECT_EQ(glow->getContentSize(), pf::Extent2(2.0f, 3.0f));
    // The six steps give 0.25, 0.5, 0.75, 1.0, 1.25 and then 1.0 on the way down.
    m_rig.AdvanceFrames(6, 0.25f);
    EXPECT_FLOAT_EQ(glow->GetTime(), 1.0f) << "after 1.25 the pulse turned";
    EXPECT_TRUE(glow->IsDescending());
    const auto vTime = glow->getMaterial(0)->getBinding()->UniformFloat("v_time");
    ASSERT_TRUE(vTime);
    EXPECT_FLOAT_EQ(*vTime, 1.0f) << "the frame draws after its step: t over half the period";

    Sprite3DEffect* plain =
        Sprite3DEffect::create(kCylinder, Sprite3DEffect::OwnMaterial, Effect3DData{true, false, 2, 0});
    m_screen->addChild(plain);
    // The pulse data equals that of the glow node, but with OwnMaterial the time is not stepped
    // and the opacity is not lowered to 254.
    m_rig.AdvanceFrames(3, 0.25f);
    EXPECT_EQ(plain->getMaterial(0), nullptr);
    EXPECT_EQ(plain->getOpacity(), 255);
    EXPECT_FLOAT_EQ(plain->GetTime(), 0.0f);

    pf::ModelBook::Get().MarkMissing("gone.c3b");
    EXPECT_EQ(Sprite3DEffect::create("gone.c3b", Sprite3DEffect::Glow, Effect3DData{}), nullptr);
}

TEST_F(Sprite3DEffectTest, WithoutTheGlowProgramTheModelKeepsItsMaterial)
{
    // The program has to be gone before create looks for it. Clearing the log next keeps messages
    // from the setup out of the check that create stays silent.
    pf::ShaderProgram::Remove(Sprite3DEffect::kGlowProgram);
    m_rig.Log().Clear();
    Sprite3DEffect* node =
        Sprite3DEffect::create(kCylinder, Sprite3DEffect::Glow, Effect3DData{false, false, 0.8f, 0.5f});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getMaterial(0), nullptr);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_TRUE(m_rig.Log().All().empty());
}

TEST_F(Sprite3DEffectTest, DrawingCullsChildlessModelsOutsideTheCamera)
{
    Sprite3DEffect* node =
        Sprite3DEffect::create(kCylinder, Sprite3DEffect::Glow, Effect3DData{false, false, 0.8f, 0.5f});
    node->setColor(pf::Rgb8{255, 0, 0});
    node->setPosition3D(pf::Float3{0, 0, -10});
    m_screen->addChild(node);
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.1f, 100.0f);
    m_screen->addChild(camera);
    pf::DrawPass::Get().setCamera(camera);

    // The camera sits at the origin and looks along -z, so the node at z -10 is in front of it,
    // between the near plane at 0.1 and the far plane at 100.
    m_rig.Advance();
    const auto& meshes = m_rig.Draw().LastFrame().meshes;
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].mesh, "cylinder01_eff_1a");
    EXPECT_FLOAT_EQ(meshes[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(meshes[0].color.a, 254.0f / 255.0f);
    EXPECT_FLOAT_EQ(*node->getMaterial(0)->getBinding()->UniformFloat("v_time"), 1.25f);

    camera->setPosition3D(pf::Float3{0, 0, -50}); // the node is behind the camera now
    m_rig.Advance();
    EXPECT_TRUE(m_rig.Draw().LastFrame().meshes.empty());

    node->addChild(pf::SceneNode::create()); // a child may be seen: no culling
    node->setForceDepthWrite(false);
    // The child is an empty node and the camera has not moved since the empty frame, so it is the
    // child alone that brings the mesh back.
    m_rig.Advance();
    EXPECT_EQ(m_rig.Draw().LastFrame().meshes.size(), 1u);

    node->setForceDepthWrite(true);
    m_rig.Advance();
    EXPECT_TRUE(m_rig.Draw().LastFrame().meshes[0].forceDepthWrite);
}

} // namespace
