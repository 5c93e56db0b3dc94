/*
 * Checks how models whose file names carry a group number are folded into one mesh, and how a
 * member is shown or hidden afterwards. Box models are registered under chosen file names, and the
 * fixture hangs a layer and a moved, half-scaled batch under a running scene. Member creates a
 * model, adds it to the layer and reserves it, and make then copies the reserved models into the
 * merged mesh. From there a member's visibility and opacity decide whether its index range in the
 * batch or its own node draws it. Reservations have to come before make, since a later one does
 * not join the mesh.
 */
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

constexpr const char* kTexture = "map07_t1.pvr.ccz";

// A mergeable model: one mesh of n boxes of half edge 1 side by side along x, with the group's texture.
pf::ModelEntry BoxModel(int boxes, const std::string& nodeId = "")
{
    pf::MeshRecord mesh;
    mesh.name = "mesh";
    std::vector<std::uint16_t> indices;
    // Centres lie 3 apart with a half edge of 1, so neighbours leave a gap of 1. Each call appends
    // 24 vertices and 36 indices and offsets its indices by the vertices already in the vector,
    // which lets all boxes share one sub-mesh.
    for (int i = 0; i < boxes; ++i)
        Sprite3DMergeExtend::createBoxGeometry(mesh.vertices, indices, 3.0f * i, 0, 0, 1, 1, 1);
    mesh.subMeshes.push_back(indices);
    // The last centre is 3 * (boxes - 1) and its far side is one further, hence 3 * boxes - 2: two
    // boxes reach from -1 to 4.
    mesh.box = pf::Box3({-1, -1, -1}, {3.0f * boxes - 2, 1, 1});
    pf::ModelEntry entry;
    entry.nodeId = nodeId;
    entry.box = mesh.box;
    entry.meshes.push_back(mesh);
    entry.materials.push_back(pf::MaterialRecord{"m", {{kTexture, pf::TextureUsage::Diffuse}}});
    return entry;
}

class MergedMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::ModelBook::Get().Register("map07_t1_mesh01.c3b", BoxModel(1));
        pf::ModelBook::Get().Register("map07_t1_mesh02.c3b", BoxModel(2));
        // Its node is named otherwise, so the cache has nothing under the node's name.
        pf::ModelBook::Get().Register("map07_t1_mesh03.c3b", BoxModel(1, "elsewhere"));
    }

    // A member at a position, reserved in the batch.
    Sprite3DMergeExtend* Member(const std::string& file, const pf::Float3& at)
    {
        // With -1 the group is read from the file name, so the map07_t1 files give group 1.
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create(file, -1);
        EXPECT_NE(model, nullptr) << file;
        model->setPosition3D(at);
        m_layer->addChild(model);
        m_batch->reserve(model);
        // The layer keeps the model alive; the caller gets a plain pointer that dies with the node
        // once it is removed.
        return model;
    }

    // Gives a reference, so a test that compares before and after a change has to copy the vector
    // first.
    const std::vector<std::uint16_t>& Indices() const { return m_batch->getMergedMesh()->getIndices(); }

    // Members are initialised in the order they are declared, and each initialiser below uses the
    // ones above it. The rig therefore has to stay first, followed by screen, layer and batch.
    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = [this]
    {
        auto* s = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(s);
        return s;
    }();
    pf::SceneNode* m_layer = [this]
    {
        auto* l = pf::SceneNode::create();
        m_screen->addChild(l);
        return l;
    }();
    // The batch is neither at the origin nor at scale 1, so a merge that ignored its placement
    // would put vertices in the wrong place and fail.
    Sprite3DMerged* m_batch = [this]
    {
        auto* b = Sprite3DMerged::create();
        b->setPosition3D({10, 0, 0});
        b->setScale(0.5f);
        m_layer->addChild(b);
        return b;
    }();
};

TEST(MergeGroupTest, GroupFromTheFileName)
{
    // A name is cut at underscores, and a piece made of "t" and digits gives the group. The last
    // two names are 126 and 130 characters long, one on each side of the length limit.
    struct Case
    {
        std::string name;
        // -1 asks for the group in the name; another number replaces that group, provided the name
        // has a group piece at all.
        int given;
        int group;
    } cases[] = {
        {"map07_t1_mesh01.c3b", -1, 1},
        {"map07_mesh01.c3b", -1, -1},
        {"abc", -1, -1},
        {"abc", 4, -1},
        {"x_t0_y.c3b", -1, 0},
        {"map02_t01_a.c3b", -1, 1},
        {"map_t3.c3b", -1, -1}, // the piece "t3.c3b" holds a non-digit
        {"map07_t1_mesh01.c3b", 5, 5},
        {"map07_mesh01.c3b", 5, -1}, // a given group needs a group piece
        {"maps/t2_a.c3b", -1, -1},   // the directory belongs to the first piece
        {"a_t_t12_b", -1, 12},       // "t" alone is no group
        {std::string(121, 'a') + "_t4_b", -1, 4},
        {std::string(125, 'a') + "_t4_b", -1, -1}, // past 127 characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sprite3DMergeExtend::ParseMergeGroupFromFileName(c.name, c.given), c.group)
            << c.name << " given " << c.given;
}

TEST(MergeGroupTest, CreationHidesGroupedModelsAndBoxGeometryIsFixed)
{
    // Declared before the Refs, so it is destroyed after they have let go of their models.
    pf::test::Rig rig;
    pf::Ref<Sprite3DMergeExtend> grouped(Sprite3DMergeExtend::create("map07_t1_mesh01.c3b", -1));
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->m_nMergeGroup, 1);
    EXPECT_FALSE(grouped->isVisible());
    pf::Ref<Sprite3DMergeExtend> loose(Sprite3DMergeExtend::create("x_t0_y.c3b", -1));
    EXPECT_TRUE(loose->isVisible()) << "group 0 is not merged";
    // Nothing is registered under this name in the test, yet creation succeeds. A file marked
    // missing, as below, is what makes create return null.
    EXPECT_EQ(loose->getContentSize(), (pf::Extent2{1, 1})) << "the unit cube's rectangle";
    pf::ModelBook::Get().MarkMissing("gone_t1.c3b");
    EXPECT_EQ(Sprite3DMergeExtend::create("gone_t1.c3b", -1), nullptr);

    // A vertex is eight floats: position, normal and texture coordinate. Starting with one vertex
    // shows that new indices begin at 1 and not at 0.
    std::vector<float> v(8, 0.0f); // one vertex already there
    std::vector<std::uint16_t> i;
    Sprite3DMergeExtend::createBoxGeometry(v, i, 1, 2, 3, 0.5f, 1, 2);
    ASSERT_EQ(v.size(), 25u * 8);
    // Six faces of two triangles give 36 indices. Face k uses the vertices 4k to 4k + 3, so no
    // vertex is shared between faces and each face keeps its own normal.
    const std::vector<std::uint16_t> kSpec = {0,  3,  2,  1,  3,  0,  4,  6,  7,  4,  7,  5,
                                              8,  11, 10, 9,  11, 8,  12, 14, 15, 13, 12, 15,
                                              16, 19, 18, 17, 19, 16, 20, 22, 23, 21, 20, 23};
    ASSERT_EQ(i.size(), kSpec.size());
    for (std::size_t k = 0; k < i.size(); ++k)
        EXPECT_EQ(i[k], kSpec[k] + 1) << "offset by the vertex already there, index " << k;
    const float normals[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    pf::Box3 span;
    for (int vert = 0; vert < 24; ++vert)
    {
        // The added one steps over the vertex that was there before the call.
        const float* p = v.data() + (vert + 1) * 8;
        span.merge(pf::Float3{p[0], p[1], p[2]});
        EXPECT_EQ(p[3], normals[vert / 4][0]);
        EXPECT_EQ(p[4], normals[vert / 4][1]);
        EXPECT_EQ(p[5], normals[vert / 4][2]);
        EXPECT_TRUE((p[6] == 0 || p[6] == 1) && (p[7] == 0 || p[7] == 1));
    }
    // Centre (1, 2, 3) with half edges (0.5, 1, 2) gives x from 0.5 to 1.5, y from 1 to 3 and z
    // from 1 to 5.
    EXPECT_EQ(span, pf::Box3({0.5f, 1, 1}, {1.5f, 3, 5}));

    pf::Ref<Sprite3DMergeExtend> box(Sprite3DMergeExtend::CreateBoxSprite3D({0, 0, 0}, 2.0f, 3));
    ASSERT_EQ(box->getMeshCount(), 1u);
    EXPECT_EQ(box->getMeshByIndex(0)->getVertexCount(), 4u * 24) << "the volume and three specks";
    EXPECT_EQ(box->getLocalBox(), pf::Box3({-2, -2, -2}, {2, 2, 2})) << "the specks lie inside";
    EXPECT_EQ(box->getOpacity(), 64);
    EXPECT_EQ(box->getCameraMask(), 2);
    EXPECT_TRUE(box->isVisible());
}

TEST_F(MergedMeshTest, MakeBuildsOneMeshFromTheMembersInReservationOrder)
{
    // Reserved first, so its two boxes take vertices 0 to 48 and indices 0 to 72, and the next
    // member starts at those ends. The end values are exclusive.
    Sprite3DMergeExtend* two = Member("map07_t1_mesh02.c3b", {20, 0, 4});
    Sprite3DMergeExtend* one = Member("map07_t1_mesh01.c3b", {12, 2, 0});
    Sprite3DMergeExtend* lost = Member("map07_t1_mesh03.c3b", {0, 0, 0});
    m_batch->make();

    const Sprite3DMerged::sMemberInfo* a = m_batch->findMember(two);
    const Sprite3DMerged::sMemberInfo* b = m_batch->findMember(one);
    const Sprite3DMerged::sMemberInfo* c = m_batch->findMember(lost);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->nVertexStart, 0u);
    EXPECT_EQ(a->nVertexEnd, 48u);
    EXPECT_EQ(a->nIndexStart, 0u);
    EXPECT_EQ(a->nIndexEnd, 72u);
    EXPECT_EQ(b->nVertexStart, 48u);
    EXPECT_EQ(b->nVertexEnd, 72u);
    EXPECT_EQ(b->nIndexStart, 72u);
    EXPECT_EQ(b->nIndexEnd, 108u);
    EXPECT_TRUE(a->bEnabled && b->bEnabled);
    EXPECT_FALSE(c->bEnabled) << "no data under its node's name";
    EXPECT_EQ(c->nIndexEnd, 0u);
    EXPECT_FALSE(lost->m_bMerged);
    EXPECT_EQ(lost->m_pMerged, nullptr);
    EXPECT_TRUE(two->m_bMerged && one->m_bMerged);
    EXPECT_EQ(one->m_pMerged, m_batch);
    EXPECT_FALSE(one->isVisible()) << "the batch draws it";

    // The index buffer byte for byte: each member's indices moved by the vertices before it.
    std::vector<float> v;
    // Index values depend on the vertex count alone, so three boxes in one vector give the same
    // list as a two-box member followed by a one-box member.
    std::vector<std::uint16_t> want;
    Sprite3DMergeExtend::createBoxGeometry(v, want, 0, 0, 0, 1, 1, 1);
    Sprite3DMergeExtend::createBoxGeometry(v, want, 3, 0, 0, 1, 1, 1);
    Sprite3DMergeExtend::createBoxGeometry(v, want, 6, 0, 0, 1, 1, 1);
    EXPECT_EQ(Indices(), want);

    // Positions: the member's position over the batch scale, less the batch's own (10 / 0.5).
    const pf::MeshPart* mesh = m_batch->getMergedMesh();
    ASSERT_EQ(mesh->getVertexCount(), 72u);
    const float* first = mesh->getVertices().data() + 48 * 8; // member "one", vertex 0
    const pf::ModelData* data = one->getModelData();
    const float* own = data->Meshes()[0].vertices.data();
    // In numbers the shift along x is 12 / 0.5 - 20 = 4, and along y it is 2 / 0.5 = 4. Drawing at
    // scale 0.5 from x = 10 brings the member back to 12.
    EXPECT_FLOAT_EQ(first[0], own[0] + 12 / 0.5f - 20);
    EXPECT_FLOAT_EQ(first[1], own[1] + 2 / 0.5f);
    EXPECT_FLOAT_EQ(first[2], own[2]);
    for (int k = 3; k < 8; ++k)
        EXPECT_EQ(first[k], own[k]) << "normal and texture coordinate unchanged";

    EXPECT_EQ(m_batch->getMergedMesh()->getTextureFile(), kTexture);
    ASSERT_NE(m_batch->getMaterial(0), nullptr);
    EXPECT_EQ(m_batch->getMaterial(0)->getProgram()->getName(), "Shader3DPositionUnlitTexture");

    // Made once: a second make and a late reservation change nothing.
    Sprite3DMergeExtend* late = Member("map07_t1_mesh01.c3b", {0, 0, 0});
    m_batch->make();
    EXPECT_EQ(m_batch->getMeshCount(), 1u);
    EXPECT_EQ(Indices(), want);
    EXPECT_FALSE(m_batch->isEnable(late));
}

TEST_F(MergedMeshTest, EnablingRewritesOnlyTheMembersRange)
{
    Sprite3DMergeExtend* a = Member("map07_t1_mesh01.c3b", {0, 0, 0});
    Sprite3DMergeExtend* b = Member("map07_t1_mesh02.c3b", {0, 0, 0});
    m_batch->make();
    const std::vector<std::uint16_t> built = Indices();
    // Taken after make, so that the uploads of the build itself do not count.
    const std::uint32_t updates = m_batch->getMergedMesh()->getIndexUpdateCount();

    // The member's 36 indices become 0. A triangle with three equal corners has no area, so
    // nothing of it is drawn, while the buffer length and the ranges of the other members stay as
    // they are.
    m_batch->setEnable(a, false);
    EXPECT_FALSE(m_batch->isEnable(a));
    for (std::size_t k = 0; k < built.size(); ++k)
        EXPECT_EQ(Indices()[k], k < 36 ? 0 : built[k]) << k;
    m_batch->setEnable(a, false);
    EXPECT_EQ(m_batch->getMergedMesh()->getIndexUpdateCount(), updates + 1)
        << "an unchanged flag writes nothing";
    m_batch->setEnable(a, true);
    EXPECT_EQ(Indices(), built);
    EXPECT_EQ(m_batch->getMergedMesh()->getVertices().size(), 72u * 8) << "the vertices stay";

    // Never reserved in this batch: asking about it gives false and enabling it changes no index.
    pf::Ref<Sprite3DMergeExtend> stranger(Sprite3DMergeExtend::create("map07_t1_mesh01.c3b", -1));
    EXPECT_FALSE(m_batch->isEnable(stranger.get()));
    m_batch->setEnable(stranger.get(), true);
    EXPECT_EQ(Indices(), built);
    EXPECT_TRUE(m_batch->isEnable(b));
}

TEST_F(MergedMeshTest, FadedModelsDrawThemselvesAndHiddenOnesStayHidden)
{
    Sprite3DMergeExtend* shown = Member("map07_t1_mesh01.c3b", {0, 0, 0});
    Sprite3DMergeExtend* hidden = Member("map07_t1_mesh01.c3b", {5, 0, 0});
    m_batch->make();
    // For a merged opaque model setVisible switches the range in the batch. The node's own
    // isVisible stays false in both states, as otherwise the model would be drawn twice.
    hidden->setVisible(false);
    EXPECT_FALSE(m_batch->isEnable(hidden));
    EXPECT_FALSE(hidden->isVisible());
    hidden->setVisible(true);
    EXPECT_TRUE(m_batch->isEnable(hidden)) << "opaque: shown through the batch";
    EXPECT_FALSE(hidden->isVisible());
    hidden->setVisible(false);

    // Anything below 255 moves the drawing from the batch to the node, since the merged mesh is
    // drawn as one piece.
    shown->setOpacity(128);
    EXPECT_FALSE(m_batch->isEnable(shown));
    EXPECT_TRUE(shown->isVisible()) << "translucent: drawn by its own node";
    EXPECT_EQ(shown->getOpacity(), 128);
    shown->setVisible(false);
    EXPECT_FALSE(shown->isVisible()) << "translucent visibility is the node's";
    shown->setVisible(true);
    shown->setOpacity(255);
    EXPECT_TRUE(m_batch->isEnable(shown));
    EXPECT_FALSE(shown->isVisible());

    // Neither a translucent nor an opaque value may bring back a model that was hidden before the
    // change.
    for (std::uint8_t opacity : {128, 255})
    {
        hidden->setOpacity(opacity);
        EXPECT_FALSE(m_batch->isEnable(hidden)) << int(opacity);
        EXPECT_FALSE(hidden->isVisible()) << int(opacity);
    }

    // What a frame draws: the batch's one mesh, and a faded model by itself.
    shown->setOpacity(100);
    m_rig.Advance();
    const auto& frame = m_rig.Draw().LastFrame();
    EXPECT_EQ(frame.modelsSeenBy(1), (std::vector<const pf::SceneNode*>{m_batch, shown}));
    ASSERT_FALSE(frame.meshes.empty());
    // Two members of 36 indices each. Both are switched off here, but their zeroed ranges still
    // count.
    EXPECT_EQ(frame.meshes[0].indexCount, 72u);
    EXPECT_EQ(frame.meshes[0].texture, kTexture);
}

TEST_F(MergedMeshTest, DestroyedMembersLeaveAGapAndAGoneBatchIsForgotten)
{
    Sprite3DMergeExtend* a = Member("map07_t1_mesh01.c3b", {0, 0, 0});
    Sprite3DMergeExtend* b = Member("map07_t1_mesh01.c3b", {5, 0, 0});
    m_batch->make();
    const std::vector<std::uint16_t> built = Indices();
    a->removeFromParent();
    m_rig.Advance(); // the last reference goes with the frame's pool
    // The entry stays with a null pointer instead of being erased, and the range of the member
    // behind it does not move.
    EXPECT_EQ(m_batch->getMembers()[0].first, nullptr);
    EXPECT_FALSE(m_batch->getMembers()[0].second.bEnabled);
    for (std::size_t k = 0; k < built.size(); ++k)
        EXPECT_EQ(Indices()[k], k < 36 ? 0 : built[k]) << k;
    EXPECT_TRUE(m_batch->isEnable(b));

    pf::Ref<Sprite3DMergeExtend> keep(b);
    m_batch->removeFromParent();
    // The batch is destroyed here, so m_batch must not be used after this line.
    m_rig.Advance();
    EXPECT_EQ(b->m_pMerged, nullptr);
    b->setVisible(true);
    EXPECT_TRUE(b->isVisible()) << "an ordinary model again";
}

TEST_F(MergedMeshTest, MembersPastTheIndexRangeDrawThemselves)
{
    // 1,000 boxes: 36,000 indices; a second such model would pass 65,535.
    pf::ModelBook::Get().Register("big_t2_a.c3b", BoxModel(1000));
    pf::ModelBook::Get().Register("big_t2_b.c3b", BoxModel(1000));
    // The first model fills 36,000 indices and the second would make 72,000. The small one, of
    // another group, brings the total to 36,036 and fits. The limit is on indices: two big models
    // have just 48,000 vertices.
    Sprite3DMergeExtend* first = Member("big_t2_a.c3b", {0, 0, 0});
    Sprite3DMergeExtend* second = Member("big_t2_b.c3b", {0, 0, 0});
    Sprite3DMergeExtend* small = Member("map07_t1_mesh01.c3b", {0, 0, 0});
    m_batch->make();
    EXPECT_TRUE(m_batch->isEnable(first));
    EXPECT_FALSE(m_batch->isEnable(second));
    EXPECT_FALSE(second->m_bMerged);
    EXPECT_TRUE(second->isVisible()) << "drawn by itself";
    EXPECT_TRUE(m_batch->isEnable(small)) << "a later member that fits still joins";
    // The refused model leaves no vertices behind either.
    EXPECT_EQ(m_batch->getMergedMesh()->getVertexCount(), 24000u + 24u);
    const auto lines = m_rig.Log().Lines(pf::LogPriority::Warn, Sprite3DMerged::kLogTag);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("big_t2_b.c3b"), std::string::npos);
}

} // namespace
