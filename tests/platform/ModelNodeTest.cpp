/*
 * Checks how model nodes are loaded, measured, posed and given materials. Each test loads nodes
 * through the fixture's helper, then compares what the node reports with what the model book and
 * the data cache hold for the same file. World positions and boxes are worked out by hand and
 * compared with a small tolerance. Order matters in several tests: the cache is looked at before
 * the first load, and the policy and missing marks are changed between loads to show which answer
 * wins.
 */
#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Model3D.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using pf::ModelBook;
using pf::ModelNode;

class ModelNodeTest : public ::testing::Test
{
protected:
    // The test framework builds a new fixture for each test, so this exists before the body runs
    // and goes away only after the body's own references have been dropped.
    testsupport::FreshRuntime fresh{{BuildSettings::kBuildResourcesDir}};

    // Keeps a created node alive for the test (the release pool is not drained here).
    pf::Ref<ModelNode> Load(const std::string& file) { return pf::Ref<ModelNode>(ModelNode::create(file)); }
};

// Compares axis by axis, so a failure shows which coordinate is off. The tolerance of 1e-4 absorbs
// the rounding left by rotations and matrix products.
void ExpectNear(const pf::Float3& a, const pf::Float3& b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(ModelNodeTest, BodyMeshesByIndexAndNameAndContentSize)
{
    auto body = Load("ch02_01.c3b");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getContentSize(), pf::Extent2(6.0f, 7.5f));
    ASSERT_EQ(body->getMeshCount(), 3u);
    // The round trip from index to name and back holds only while the three names differ; with a
    // duplicate, one lookup would return the other mesh.
    for (std::size_t i = 0; i < 3; ++i)
    {
        pf::MeshPart* m = body->getMeshByIndex(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(body->getMeshByName(m->getName()), m);
    }
    // Index 3 is one past the last mesh and gives null, as an unknown name does.
    EXPECT_EQ(body->getMeshByIndex(3), nullptr);
    EXPECT_EQ(body->getMeshByName("shot_point_01"), nullptr);

    // Meshes are the model's own: changing one leaves another model of the file alone.
    auto other = Load("ch02_01.c3b");
    // Both models exist before the change, so a mesh shared between them would show the new
    // texture in the second one as well.
    body->getMeshByIndex(1)->setTexture("team2.png");
    EXPECT_NE(other->getMeshByIndex(1)->getTextureFile(), "team2.png");
}

TEST_F(ModelNodeTest, MaterialsComeFromTheDataCacheOnceLoaded)
{
    auto& cache = pf::ModelDataCache::Get();
    // Has to run before the first load in this test, because loading is what fills the cache.
    EXPECT_EQ(cache.Find("ch02_01.c3b"), nullptr) << "nothing is cached before a model loads";
    auto body = Load("ch02_01.c3b");
    ASSERT_TRUE(body);
    const pf::ModelData* data = cache.Find("ch02_01.c3b");
    ASSERT_NE(data, nullptr);
    // Compared by address: the node hands out the cache's own record, not a copy of it.
    EXPECT_EQ(body->getModelData(), data);
    EXPECT_EQ(data->NodeIds(), std::vector<std::string>{"ch02_01"});

    const struct
    {
        const char* material;
        const char* diffuse;
    } cases[] = {{"ch02_03_body1", "ch02_03_body1.png"}, {"ch02_03_eye", "ch02_03_eye.png"}};
    for (const auto& c : cases)
    {
        const pf::MaterialRecord* m = data->FindMaterial(c.material);
        ASSERT_NE(m, nullptr) << c.material;
        const pf::TextureRecord* t = m->FirstTexture(pf::TextureUsage::Diffuse);
        ASSERT_NE(t, nullptr) << c.material;
        EXPECT_EQ(t->file, c.diffuse) << "the first diffuse one, not the first texture";
        // Pins the number behind the enumerator, so reordering the enum fails here even if the
        // lookup still works.
        EXPECT_EQ(static_cast<int>(t->usage), 2);
    }
    EXPECT_EQ(data->FindMaterial("ch02_03_body2"), nullptr);
    // The two materials found above leave index 2 past the end, which gives null.
    EXPECT_EQ(data->MaterialAt(2), nullptr);
}

TEST_F(ModelNodeTest, BoneSocketsAreMadeOnceAndSitAtTheBindPose)
{
    auto body = Load("ch02_01.c3b");
    ASSERT_TRUE(body);
    // Placed and scaled before the socket is asked for. The bind height then becomes 6 * 2 + 0 =
    // 12, while x and z, being 0 in the model, take the node's 10 and -4.
    body->setPosition3D({10.0f, 0.0f, -4.0f});
    body->setScale(2.0f);

    pf::BoneSocket* head = body->getAttachNode("ch02_Bip001 Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getParent(), body.get());
    EXPECT_EQ(head->getBoneName(), "ch02_Bip001 Head");
    // A second request returns the same pointer, and the child count of 1 below shows that no twin
    // was added.
    EXPECT_EQ(body->getAttachNode("ch02_Bip001 Head"), head);
    EXPECT_EQ(body->getChildrenCount(), 1u);

    // Head bind pose (0, 6, 0) in the model, scaled by 2 and moved.
    ExpectNear(head->getNodeToWorldTransform().translation(), {10.0f, 12.0f, -4.0f}, "head socket");

    // A part hung on the socket follows the model.
    auto* helmet = pf::SceneNode::create();
    // The tag is how the last check finds this part again through the socket.
    helmet->setTag(0);
    head->addChild(helmet);
    ExpectNear(helmet->getNodeToWorldTransform().translation(), {10.0f, 12.0f, -4.0f}, "helmet");

    EXPECT_EQ(body->getAttachNode("ch02_Bip001 Tail"), nullptr);
    EXPECT_EQ(body->getAttachNode(""), nullptr);
    EXPECT_EQ(body->getChildrenCount(), 1u) << "unknown bones add nothing";

    // Taken off with every child: asked again, the same socket (with its parts) comes back.
    body->removeAllChildren(false);
    // Asking again also puts the socket back under the model, which is why its parent is checked
    // right after.
    EXPECT_EQ(body->getAttachNode("ch02_Bip001 Head"), head);
    EXPECT_EQ(head->getParent(), body.get());
    EXPECT_EQ(head->getChildByTag(0), helmet);
}

TEST_F(ModelNodeTest, WorldBoxFollowsTheCurrentTransform)
{
    auto body = Load("ch02_01.c3b");
    ASSERT_TRUE(body);
    // The model's own box is 6 wide, 7.5 high and 6 deep, standing on y = 0. Half scale gives a
    // height of 3.75. Turning 90 degrees about z sends (x, y) to (-y, x), so the height 0..7.5
    // becomes x from -7.5 to 0 and the width becomes y from -3 to 3.
    const struct
    {
        pf::Float3 position, rotation;
        float scale;
        pf::Float3 min, max;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1.0f, {-3, 0, -3}, {3, 7.5f, 3}},
        {{5, 1, -2}, {0, 0, 0}, 1.0f, {2, 1, -5}, {8, 8.5f, 1}},
        {{0, 0, 0}, {0, 0, 0}, 0.5f, {-1.5f, 0, -1.5f}, {1.5f, 3.75f, 1.5f}},
        {{0, 0, 0}, {0, 0, 90}, 1.0f, {-7.5f, -3, -3}, {0, 3, 3}}, // lying on its side
    };
    for (const auto& c : cases)
    {
        // All three parts of the transform are set in every round, so nothing carries over from
        // the row before.
        body->setPosition3D(c.position);
        body->setRotation3D(c.rotation);
        body->setScale(c.scale);
        const pf::Box3 box = body->getWorldBox();
        ExpectNear(box.min, c.min, "min");
        ExpectNear(box.max, c.max, "max");
    }

    // Inside a moved parent; hiding changes nothing.
    auto* parent = pf::SceneNode::create();
    parent->setPosition3D({0, 100, 0});
    // Back to the identity first, so that the parent's offset of 100 in y is the only thing that
    // moves the box.
    body->setRotation3D({0, 0, 0});
    body->setScale(1.0f);
    body->setPosition3D({0, 0, 0});
    parent->addChild(body.get());
    body->setVisible(false);
    ExpectNear(body->getWorldBox().min, {-3, 100, -3}, "child min");
    body->removeFromParent();
}

TEST_F(ModelNodeTest, UnknownAndMissingFilesFollowThePolicy)
{
    auto& book = ModelBook::Get();
    // Under the starting policy an unknown file still yields a usable node: one mesh, a size of 1
    // by 1, no bones, and model data that exists but lists no materials.
    auto cube = Load("prop_unknown.c3b");
    ASSERT_TRUE(cube);
    ASSERT_EQ(cube->getMeshCount(), 1u);
    EXPECT_EQ(cube->getMeshByIndex(0)->getName(), "mesh0");
    EXPECT_EQ(cube->getContentSize(), pf::Extent2(1.0f, 1.0f));
    EXPECT_EQ(cube->getAttachNode("ch02_Bip001 Head"), nullptr);
    ASSERT_NE(cube->getModelData(), nullptr);
    EXPECT_TRUE(cube->getModelData()->Materials().empty());

    // A second unknown name is used here, so nothing kept from the first load can answer for it.
    book.SetPolicy(pf::AssetPolicy::Strict);
    EXPECT_EQ(ModelNode::create("prop_unknown2.c3b"), nullptr);
    EXPECT_NE(ModelNode::create("ch02_01.c3b"), nullptr);
    // The file has loaded successfully just above, so the mark must win over data that was already
    // read.
    book.MarkMissing("ch02_01.c3b");
    EXPECT_EQ(ModelNode::create("ch02_01.c3b"), nullptr);
    book.SetPolicy(pf::AssetPolicy::Lenient);
    EXPECT_EQ(ModelNode::create("ch02_01.c3b"), nullptr) << "marked missing under either policy";

    // A game class that constructs itself first sees the same answer.
    pf::Ref<ModelNode> own(ModelNode::create());
    // Creation and loading are separate steps here. A failed load returns false and leaves the
    // node able to load another file.
    EXPECT_FALSE(own->initWithFile("ch02_01.c3b"));
    EXPECT_TRUE(own->initWithFile("tail11.c3b"));
}

TEST_F(ModelNodeTest, ProgramsMaterialsAndRecordedUniforms)
{
    EXPECT_EQ(pf::Material3D::createWithProgramName("NoSuchProgram"), nullptr);
    for (const char* name : {"Shader3DPositionNormalTextureUV", "ShaderPositionTextureColor_Scroll",
                             "Shader3DPositionNormalTextureAlphaTest",
                             "Shader3DSkinPositionNormalTextureAlphaTest", "Shader3DPositionNormalTexture"})
        EXPECT_NE(pf::ShaderProgram::Find(name), nullptr) << name;

    auto body = Load("ch02_01.c3b");
    pf::Material3D* glow = pf::Material3D::createWithProgramName("Shader3DPositionNormalTextureUV");
    ASSERT_NE(glow, nullptr);
    // One call gives every mesh the same material object, so a uniform set through one mesh's
    // material belongs to all of them.
    body->setMaterial(glow);
    for (std::size_t i = 0; i < body->getMeshCount(); ++i)
        EXPECT_EQ(body->getMaterial(i), glow);

    pf::ShaderBinding* pass = body->getMaterial(0)->getBinding();
    // The same uniform is written twice: the log keeps both writes in order, 0.25 then 1.25, while
    // the getter reports the last one.
    pass->setUniformFloat("v_time", 0.25f);
    pass->setUniformFloat("v_time", 1.25f);
    EXPECT_EQ(pass->UniformFloat("v_time"), 1.25f);
    ASSERT_EQ(pass->UniformLog().size(), 2u);
    EXPECT_EQ(std::get<float>(pass->UniformLog()[0].value), 0.25f);
    // A uniform that was never set gives an empty optional rather than zero.
    EXPECT_FALSE(pass->UniformFloat("u_color").has_value());
}

TEST_F(ModelNodeTest, AFilesChildModelsBecomeChildNodesOnceEachLoad)
{
    // The two children give their bounds in different ways: the first through a box on its mesh,
    // the second through a box of its own with no mesh listed.
    ASSERT_TRUE(ModelBook::Get().LoadJson(R"({"models": {"nested.c3b": {"children": [
        {"name": "base", "meshes": [{"name": "b", "box": {"min": [-1, 0, -1], "max": [1, 1, 1]}}]},
        {"name": "top", "box": {"min": [-2, 1, -2], "max": [2, 5, 2]}}]}}})",
                                          "nested.json"));
    auto model = Load("nested.c3b");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->getChildrenCount(), 2u);
    // Children are expected in the order in which the JSON lists them.
    auto* base = dynamic_cast<ModelNode*>(model->getChildren()[0]);
    auto* top = dynamic_cast<ModelNode*>(model->getChildren()[1]);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(base->getName(), "base");
    EXPECT_EQ(base->getMeshCount(), 1u);
    EXPECT_EQ(top->getLocalBox(), pf::Box3({-2, 1, -2}, {2, 5, 2}));
    model->setPosition3D(pf::Float3(10, 0, 0));
    // The child has no offset of its own, so its x range of -2..2 moves with the parent to 8..12.
    EXPECT_EQ(top->getWorldBox(), pf::Box3({8, 1, -2}, {12, 5, 2}));

    // Loading into the same node again must drop the old children first; appending would leave
    // four.
    ASSERT_TRUE(model->initWithFile("nested.c3b"));
    EXPECT_EQ(model->getChildrenCount(), 2u) << "a second load replaces the children";
}

} // namespace
