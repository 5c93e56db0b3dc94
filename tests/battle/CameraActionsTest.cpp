/*
 * Steps camera actions through a small scene in fixed time steps and checks where the camera ends
 * up. The fixture puts a perspective camera with a 60 degree field of view under a running screen;
 * a test then starts an action on a node, advances the rig and reads the camera back. Expected
 * values follow from the start value, the action's target and the time stepped so far, so the
 * frame counts and the order of the steps matter.
 */
#include "System/CameraAnimate3D.h"

#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

class CameraActionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_rig.Advance();
        m_camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.1f, 1000.0f);
        m_screen->addChild(m_camera);
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::ViewCamera* m_camera = nullptr;
};

// Adds five degrees once, half-way through a field-of-view change.
class NudgeFov : public pf::InstantAction
{
public:
    explicit NudgeFov(pf::ViewCamera* camera) : m_camera(camera) {}
    void fire() override { m_camera->setFov(m_camera->getFov() + 5.0f); }
    NudgeFov* clone() const override { return pf::Create<NudgeFov>(m_camera); }

private:
    pf::ViewCamera* m_camera;
};

TEST_F(CameraActionsTest, FieldOfViewKeepsWhatOthersChangeMeanwhile)
{
    // From 60 to 40 degrees in 1 s, five steps of 0.1 s take off 10 and reach 50. The nudge makes
    // that 55, and the remaining 10 come off it, giving 45. An action that wrote start plus
    // progress would end at 40 and lose the nudge.
    m_camera->runAction(CameraActionFovTo::create(1.0f, 40.0f));
    m_rig.AdvanceFrames(5, 0.1f);
    EXPECT_NEAR(m_camera->getFov(), 50.0f, 1e-3f);
    m_camera->runAction(pf::Create<NudgeFov>(m_camera));
    m_rig.AdvanceFrames(7, 0.1f);
    EXPECT_NEAR(m_camera->getFov(), 45.0f, 1e-3f) << "the outside +5 stays";

    // On a node that is not a camera nothing happens, and nothing breaks.
    auto* plain = pf::SceneNode::create();
    m_screen->addChild(plain);
    plain->runAction(CameraActionFovTo::create(0.5f, 10.0f));
    m_rig.AdvanceFrames(6, 0.1f);
    EXPECT_NEAR(m_camera->getFov(), 45.0f, 1e-3f);

    CameraActionFovTo* zoom = CameraActionFovTo::create(0.3f, 25.0f);
    CameraActionFovTo* copy = zoom->clone();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(copy->GetTargetFov(), 25.0f);
    EXPECT_EQ(zoom->reverse(), nullptr);
}

TEST_F(CameraActionsTest, CameraRidesTheRigLookingAlongItsXAxis)
{
    pf::ClipRecord flight;
    flight.duration = 1.0f;
    flight.curves["camera"] = {{0.0f, {0, 50, 0}, {0, 0, 0}}, {1.0f, {10, 30, 0}, {0, 90, 0}}};
    pf::ModelEntry entry;
    entry.clips.push_back(flight);
    pf::ModelBook::Get().Register("camera_drop.c3b", entry);
    pf::Clip3D* clip = pf::Clip3D::create("camera_drop.c3b");
    ASSERT_NE(clip, nullptr);

    const struct
    {
        const char* label;
        pf::Float3 parentAt; // none when zero
        pf::Float3 expectAt;
    } cases[] = {
        {"no parent", {0, 0, 0}, {10, 30, 0}},
        {"parent moved", {100, 0, 5}, {110, 30, 5}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* rig = pf::SceneNode::create();
        rig->setName("camera");
        m_screen->addChild(rig);
        pf::SceneNode* parent = nullptr;
        // Only x decides whether there is a parent, so a case with an offset in y or z alone would
        // run without one.
        if (c.parentAt.x != 0.0f)
        {
            parent = pf::SceneNode::create();
            parent->setPosition3D(c.parentAt);
        }
        CameraAnimate3D* fly = CameraAnimate3D::create(clip, m_camera, parent);
        ASSERT_NE(fly, nullptr);
        rig->runAction(fly);
        // 1.1 s runs past the 1 s clip, so the camera rests at the last key, (10, 30, 0), shifted
        // by (100, 0, 5) in the case with a parent.
        m_rig.AdvanceFrames(11, 0.1f);
        const pf::Matrix4 world = m_camera->getNodeToWorldTransform();
        EXPECT_NEAR(world.translation().x, c.expectAt.x, 1e-3f);
        EXPECT_NEAR(world.translation().y, c.expectAt.y, 1e-3f);
        EXPECT_NEAR(world.translation().z, c.expectAt.z, 1e-3f);
        // The rig turned 90 degrees about y: its +x axis points along -z.
        EXPECT_NEAR(world.forward().z, -1.0f, 1e-3f);
        EXPECT_NEAR(world.up().y, 1.0f, 1e-3f);
        rig->removeFromParent();
    }

    EXPECT_EQ(CameraAnimate3D::create(nullptr, m_camera, nullptr), nullptr);
    // Frames 3 to 15 span 12 frames; 0.4 s for them means 30 frames per second.
    CameraAnimate3D* part = CameraAnimate3D::createWithFrames(clip, m_camera, nullptr, 3, 15);
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->getDuration(), 0.4f);
    EXPECT_EQ(part->clone()->GetCamera(), m_camera);
}

} // namespace
