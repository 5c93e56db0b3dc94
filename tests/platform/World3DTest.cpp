/*
 * Covers the pieces of a 3D scene that need the rig: cube textures, the sky box, lights and the
 * camera's mapping between world and window. Faults and results are read back from the rig's log
 * and from the recorded draw frame. New objects are also referenced by a pool that lets go when a
 * frame advances, so the tests hold a Ref or a parent node for what must outlive a frame.
 */
#include "pf/World3D.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Face("right") gives "skybox_right_day_a0.pvr.ccz".
std::string Face(const char* face, const char* sky = "day")
{
    return std::string("skybox_") + face + "_" + sky + "_a0.pvr.ccz";
}

// Passes the faces as right, left, top, bottom, front, back; the face test below relies on that
// order matching the Face enum. Returns null when a face is missing.
pf::CubeTexture* DayCube(const char* sky = "day")
{
    return pf::CubeTexture::create(Face("right", sky), Face("left", sky), Face("top", sky),
                                   Face("bottom", sky), Face("front", sky), Face("back", sky));
}

TEST(World3DTest, CubeFacesInOrderAndAMissingFaceMakesNoCube)
{
    pf::test::Rig rig;
    pf::Ref<pf::CubeTexture> cube(DayCube());
    ASSERT_TRUE(cube);
    const char* faces[] = {"right", "left", "top", "bottom", "front", "back"};
    for (int i = 0; i < pf::CubeTexture::FaceCount; ++i)
        EXPECT_EQ(cube->getFaceFile(static_cast<pf::CubeTexture::Face>(i)), Face(faces[i]));
    EXPECT_EQ(cube->getWrapS(), pf::TextureWrap::ClampToEdge);
    EXPECT_EQ(cube->getWrapT(), pf::TextureWrap::ClampToEdge);

    // The file must be marked before the cube is made, since creation is what fails. Only the
    // bottom face of the night set is marked, so exactly one warning is due, and it names that
    // file.
    pf::AssetRules::Get().MarkMissing(Face("bottom", "night"));
    EXPECT_EQ(DayCube("night"), nullptr);
    const auto lines = rig.Log().Lines(pf::LogPriority::Warn, "CubeTexture");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(Face("bottom", "night")), std::string::npos);
}

TEST(World3DTest, SkyBoxHoldsItsCubeAndDrawsItsFaces)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    rig.Stage().runWithScene(screen);
    pf::CubeTexture* cube = DayCube();
    pf::SkyBox* sky = pf::SkyBox::create(cube);
    sky->setCameraMask(2);
    screen->addChild(sky);
    rig.Advance(); // the frame's pool lets go of its references
    EXPECT_EQ(cube->referenceCount(), 1u) << "the sky box's own";
    // Points into the recorded frame, so it is read before the next Advance records another.
    const pf::DrawItem* item = nullptr;
    for (const auto& it : rig.Draw().LastFrame().items)
        if (it.node == sky)
            item = &it;
    ASSERT_NE(item, nullptr);
    // A sky box is drawn as one item, which carries the first face's file as its texture.
    EXPECT_EQ(item->texture, Face("right"));
    EXPECT_EQ(item->cameraMask, 2);

    // The box held the only reference to the cube, so the cube pointer must not be used from here
    // on.
    sky->setTexture(nullptr);
    rig.Advance();
    EXPECT_FALSE(rig.Draw().LastFrame().drew(sky)) << "nothing to draw without a cube";
}

TEST(World3DTest, LightsReachByFlagStateAndRange)
{
    pf::test::Rig rig;
    pf::Ref<pf::DirectionalLight> sun(pf::DirectionalLight::create({0, -1, 0}, pf::Rgb8{255, 240, 200}));
    EXPECT_EQ(sun->getName(), "DirectionalLight");
    EXPECT_EQ(sun->getColor(), (pf::Rgb8{255, 240, 200}));
    sun->setLightFlag(8);
    // The masks are compared bit by bit: 8 | 1 shares bit 8 with the light's flag, while 1 shares
    // nothing.
    EXPECT_TRUE(sun->lights(8 | 1));
    EXPECT_FALSE(sun->lights(1));
    sun->setEnabled(false);
    EXPECT_FALSE(sun->lights(8));
    // Enabled again first, so that the hidden state alone decides the next check.
    sun->setEnabled(true);
    sun->setVisible(false);
    EXPECT_FALSE(sun->lights(8)) << "a hidden light lights nothing";

    auto* holder = pf::SceneNode::create();
    pf::Ref<pf::SceneNode> keep(holder);
    holder->setPosition3D({10, 0, 0});
    pf::PointLight* muzzle = pf::PointLight::create({0, 1, 0}, pf::Rgb8::ORANGE, 5.0f);
    holder->addChild(muzzle);
    // The holder at x 10 and the local offset (0, 1, 0) put the light at (10, 1, 0). This point is
    // exactly 5 away, so the range includes its edge. The point (0, 1, 0) below would be hit only
    // if the holder were ignored.
    EXPECT_TRUE(muzzle->reaches({10, 1, 5}));
    EXPECT_FALSE(muzzle->reaches({10, 1, 5.01f}));
    EXPECT_FALSE(muzzle->reaches({0, 1, 0})) << "measured from its world position";
    muzzle->setEnabled(false);
    EXPECT_FALSE(muzzle->reaches({10, 1, 0}));
}

TEST(World3DTest, CameraProjectsUnprojectsAndKeepsItsReach)
{
    pf::test::Rig rig;
    const pf::Extent2 window = pf::Stage::Get().getWinSize();
    pf::Ref<pf::ViewCamera> camera(
        pf::ViewCamera::createPerspective(60.0f, window.width / window.height, 0.5f, 80.0f));
    // The square of the far plane: 80 * 80 here, and 300 * 300 after setNearFar.
    EXPECT_FLOAT_EQ(camera->getFarPlaneSquared(), 6400.0f);
    EXPECT_FALSE(camera->isProjectionChanged());
    camera->setNearFar(0.1f, 300.0f);
    EXPECT_FLOAT_EQ(camera->getFarPlaneSquared(), 90000.0f);
    EXPECT_TRUE(camera->isProjectionChanged());
    // The flag stays up until it is cleared, so without this the next check could not tell that
    // setFov raises it too.
    camera->clearProjectionChanged();
    camera->setFov(45.0f);
    EXPECT_TRUE(camera->isProjectionChanged());

    camera->setPosition3D({0, 10, 20});
    camera->lookAt({0, 0, 0});
    const pf::Float3 centre = camera->project({0, 0, 0});
    EXPECT_NEAR(centre.x, window.width / 2, 1e-3f);
    EXPECT_NEAR(centre.y, window.height / 2, 1e-3f);

    const pf::Float3 world{3, 2, -4};
    const pf::Float3 onWindow = camera->project(world);
    // The z that project returns carries the depth; x and y alone would fit every point along the
    // ray.
    const pf::Float3 back = camera->unproject(onWindow);
    EXPECT_NEAR(back.x, world.x, 1e-2f);
    EXPECT_NEAR(back.y, world.y, 1e-2f);
    EXPECT_NEAR(back.z, world.z, 1e-2f);

    // The ray through a window point starts on the near plane and passes the point it came from.
    const pf::Ray3 ray = camera->rayThrough({onWindow.x, onWindow.y});
    // The near plane is at 0.1 since setNearFar. Away from the view axis its points lie slightly
    // further from the camera, hence the tolerance.
    EXPECT_NEAR(ray.origin.distance(camera->getPosition3D()), 0.1f, 0.05f);
    // The distance along the ray at which it comes closest to the world point; a gap of nearly
    // zero there means that the ray passes through it.
    const float along = (world - ray.origin).dot(ray.direction);
    EXPECT_NEAR(ray.pointAt(along).distance(world), 0.0f, 1e-2f);

    EXPECT_EQ(pf::ViewCamera::getCurrent(), nullptr);
    {
        pf::Ref<pf::ViewCamera> other(pf::ViewCamera::createPerspective(60.0f, 1.0f, 1.0f, 10.0f));
        other->makeCurrent();
        EXPECT_EQ(pf::ViewCamera::getCurrent(), other.get());
        // Without this frame the pool would keep the camera alive past the end of the block, and
        // it would still be current.
        rig.Advance(); // the pool's reference goes; ours is the last
    }
    EXPECT_EQ(pf::ViewCamera::getCurrent(), nullptr) << "a destroyed camera is no longer current";
}

} // namespace
