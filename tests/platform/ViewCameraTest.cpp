/*
 * Checks a perspective camera by its numbers, without a stage: where its matrices send known
 * points, and which boxes and flag masks it lets through. Matrix results are compared within small
 * tolerances because they come from float arithmetic.
 */
#include "pf/World3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

TEST(ViewCameraTest, ViewAndProjectionFollowThePlacement)
{
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(90.0f, 2.0f, 1.0f, 100.0f));
    camera->setPosition3D(pf::Float3{0, 10, 10});
    camera->lookAt(pf::Float3{0, 0, 0});
    const pf::Float3 target = camera->getViewMatrix().transformPoint(pf::Float3{0, 0, 0});
    EXPECT_NEAR(target.x, 0.0f, 1e-4f);
    EXPECT_NEAR(target.y, 0.0f, 1e-4f);
    // The camera stands 10 up and 10 back, so the target is sqrt(10*10 + 10*10), about 14.14, in
    // front of it.
    EXPECT_NEAR(target.z, -std::sqrt(200.0f), 1e-4f) << "the camera looks down its -z";
    // Looking down at 45 degrees tilts the up vector by the same angle, leaving cos 45, about
    // 0.707, of it along y.
    EXPECT_NEAR(camera->getNodeToWorldTransform().up().y, std::sqrt(0.5f), 1e-5f);

    // A point on the view axis projects to the centre; fov 90 puts the top edge at y = -z.
    const pf::Matrix4 vp = camera->getViewProjectionMatrix();
    const pf::Float3 centre = vp.transformPoint(pf::Float3{0, 0, 0});
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    const pf::Float3 edge = camera->getProjectionMatrix().transformPoint(pf::Float3{0, 5, -5});
    EXPECT_NEAR(edge.y, 1.0f, 1e-5f);

    camera->setFov(60.0f);
    EXPECT_FLOAT_EQ(camera->getFov(), 60.0f);
    EXPECT_NE(camera->getProjectionMatrix(), pf::Matrix4::Perspective(90.0f, 2.0f, 1.0f, 100.0f));
}

TEST(ViewCameraTest, FrustumTestOfBoxes)
{
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60.0f, 1.0f, 0.5f, 50.0f));
    // With a fov of 60 the view reaches about 5.8 to each side at depth 10, so the box at x 40 is
    // outside. The straddling box has all its corners outside yet crosses the view, so testing
    // corners alone would miss it.
    struct Case
    {
        pf::Box3 box;
        bool visible;
        const char* what;
    } cases[] = {
        {{{-1, -1, -11}, {1, 1, -9}}, true, "ahead"},
        {{{-1, -1, 9}, {1, 1, 11}}, false, "behind"},
        {{{-1, -1, -80}, {1, 1, -60}}, false, "past the far plane"},
        {{{40, -1, -11}, {42, 1, -9}}, false, "off to the side"},
        {{{-100, -1, -11}, {100, 1, -9}}, true, "straddling the view"},
        {{}, false, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera->isVisibleInFrustum(c.box), c.visible) << c.what;
    EXPECT_TRUE(camera->sees(1));
    EXPECT_FALSE(camera->sees(2));
    camera->setCameraFlag(pf::ViewCamera::kWorldFlag);
    EXPECT_TRUE(camera->sees(3));
}

} // namespace
