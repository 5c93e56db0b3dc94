/*
 * Builds flat quads from raw float and 16-bit index arrays and follows them through creation and
 * its refusals, index rewrites in place, the world box a model keeps, and the record of a drawn
 * frame. The tests share one vertex layout and one quad, whose numbers the expected boxes and
 * index counts rest on. A mesh goes into a model node, whose position decides its world box and
 * whose camera mask decides which camera sees it. Each test declares its own rig first, so the rig
 * is destroyed after the references the test holds.
 */
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using pf::MeshPart;
using pf::VertexAttrib;

// Three floats of position, three of normal and two of texture coordinate make the eight per
// vertex that the array sizes below count on.
const std::vector<VertexAttrib> kLayout{VertexAttrib::Position, VertexAttrib::Normal, VertexAttrib::TexCoord};

// Two triangles of a quad from (0, 0, 0) to (2, 0, 4).
std::vector<float> Quad()
{
    return {0, 0, 0, 0, 1, 0, 0, 0, //
            2, 0, 0, 0, 1, 0, 1, 0, //
            2, 0, 4, 0, 1, 0, 1, 1, //
            0, 0, 4, 0, 1, 0, 0, 1};
}

TEST(MeshFromArraysTest, RefusesWhatTheFormatCannotCarry)
{
    pf::test::Rig rig;
    struct Case
    {
        const char* what;
        std::vector<float> vertices;
        std::vector<std::uint16_t> indices;
        std::vector<VertexAttrib> layout;
        bool made;
    } cases[] = {
        {"a quad", Quad(), {0, 1, 2, 0, 2, 3}, kLayout, true},
        {"an index past the vertices", Quad(), {0, 1, 4}, kLayout, false},
        {"a part vertex", {0, 0, 0, 1}, {}, kLayout, false},
        {"no position", Quad(), {}, {VertexAttrib::Normal, VertexAttrib::TexCoord}, false},
        {"65536 vertices", std::vector<float>(65536 * 8), {65535}, kLayout, true},
        {"65537 vertices", std::vector<float>(65537 * 8), {}, kLayout, false},
    };
    // Sixteen-bit indices reach 65535, so 65536 vertices still pass and 65537 are refused even
    // without indices. The part vertex has four floats where the layout needs eight.
    for (const auto& c : cases)
        EXPECT_EQ(MeshPart::createFromArrays("m", c.vertices, c.indices, c.layout) != nullptr, c.made)
            << c.what;
}

TEST(MeshFromArraysTest, IndexRangesRewriteInPlace)
{
    pf::test::Rig rig;
    pf::Ref<MeshPart> mesh(MeshPart::createFromArrays("quad", Quad(), {0, 1, 2, 0, 2, 3}, kLayout));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getVertexCount(), 4u);
    EXPECT_EQ(mesh->getFloatsPerVertex(), 8);
    EXPECT_EQ(mesh->getBox(), pf::Box3({0, 0, 0}, {2, 0, 4}));

    const std::uint16_t zeros[3] = {0, 0, 0};
    // The first argument counts indices, not triangles: 3 replaces the second triangle and leaves
    // 0, 1, 2 alone.
    ASSERT_TRUE(mesh->updateIndices(3, zeros, 3));
    EXPECT_EQ(mesh->getIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 0, 0}));
    const std::uint16_t back[3] = {0, 2, 3};
    ASSERT_TRUE(mesh->updateIndices(3, back, 3));
    EXPECT_EQ(mesh->getIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->getIndexUpdateCount(), 2u);

    const std::uint16_t far[1] = {4};
    // The mesh holds six indices and four vertices: 4 + 3 = 7 runs over, a start of 7 is refused
    // even for zero indices, and index 4 is one above the last vertex.
    EXPECT_FALSE(mesh->updateIndices(4, zeros, 3)) << "past the end";
    EXPECT_FALSE(mesh->updateIndices(7, zeros, 0)) << "starts past the end";
    EXPECT_FALSE(mesh->updateIndices(0, far, 1)) << "points past the vertices";
    EXPECT_EQ(mesh->getIndices(), (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3})) << "refusals write nothing";
    EXPECT_EQ(mesh->getIndexUpdateCount(), 2u);
}

TEST(MeshFromArraysTest, WorldBoxIsKeptUntilTheModelMoves)
{
    pf::test::Rig rig;
    pf::Ref<pf::ModelNode> model(pf::ModelNode::create());
    ASSERT_TRUE(model->addMesh(MeshPart::createFromArrays("quad", Quad(), {0, 1, 2}, kLayout)));
    model->setPosition3D({10, 0, 0});
    EXPECT_EQ(model->getWorldBox(), pf::Box3({10, 0, 0}, {12, 0, 4}));

    model->narrowWorldBox(pf::Box3({11, -1, -1}, {20, 1, 2}));
    // Narrowing intersects the boxes: x 10..12 with 11..20 gives 11..12, and z 0..4 with -1..2
    // gives 0..2.
    EXPECT_EQ(model->getWorldBox(), pf::Box3({11, 0, 0}, {12, 0, 2})) << "narrowed in place";
    model->setVisible(false);
    EXPECT_EQ(model->getWorldBox(), pf::Box3({11, 0, 0}, {12, 0, 2})) << "visibility leaves it";

    auto* parent = pf::SceneNode::create();
    pf::Ref<pf::SceneNode> keep(parent);
    parent->addChild(model.get());
    parent->setPosition3D({0, 5, 0});
    // The move drops the narrowing with the old box: x starts at 10 again, z reaches 4, and y is
    // lifted to 5.
    EXPECT_EQ(model->getWorldBox(), pf::Box3({10, 5, 0}, {12, 5, 4})) << "a moved ancestor moves it";
}

TEST(MeshFromArraysTest, DrawRecordsMeshesWithFlagsPerCameraMask)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    rig.Stage().runWithScene(screen);

    auto make = [&](std::uint16_t mask, const pf::Float3& at)
    {
        pf::ModelNode* model = pf::ModelNode::create();
        model->addMesh(MeshPart::createFromArrays("quad", Quad(), {0, 1, 2, 0, 2, 3}, kLayout));
        model->setCameraMask(mask);
        model->setPosition3D(at);
        screen->addChild(model);
        return model;
    };
    pf::ModelNode* world = make(2, {0, 0, -10});
    pf::ModelNode* screenModel = make(1, {0, 0, -10});
    pf::ModelNode* behind = make(2, {0, 0, 30});
    world->setTransparentDraw(true);
    world->setDepthSortNearest(true);

    rig.Advance();
    const auto& frame = rig.Draw().LastFrame();
    EXPECT_EQ(frame.modelsSeenBy(2), (std::vector<const pf::SceneNode*>{world, behind})) << "no camera culls";
    EXPECT_EQ(frame.modelsSeenBy(1), (std::vector<const pf::SceneNode*>{screenModel}));
    ASSERT_FALSE(frame.meshes.empty());
    // Both flags were set on the first model alone, so the first record must be its mesh.
    EXPECT_TRUE(frame.meshes[0].transparent);
    EXPECT_TRUE(frame.meshes[0].depthSort);
    EXPECT_EQ(frame.meshes[0].indexCount, 6u);

    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60, 1, 0.5f, 100));
    camera->setCameraFlag(pf::ViewCamera::kWorldFlag);
    pf::DrawPass::Get().setCamera(camera.get());
    world->getMeshByIndex(0)->setVisible(false);
    rig.Advance();
    EXPECT_TRUE(rig.Draw().LastFrame().modelsSeenBy(2).empty())
        << "the world camera skips the screen model, the one behind it and hidden meshes";
    // A model whose only mesh is hidden still counts as drawn, though it is left out of the models
    // seen.
    EXPECT_TRUE(rig.Draw().LastFrame().drew(world));
    EXPECT_FALSE(rig.Draw().LastFrame().drew(screenModel));
    // Takes the camera off the shared pass before the reference that holds it goes out of scope.
    pf::DrawPass::Get().setCamera(nullptr);
}

} // namespace
