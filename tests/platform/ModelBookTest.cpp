#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using pf::ModelBook;
using Policy = pf::AssetPolicy;

class ModelBookTest : public ::testing::Test
{
protected:
    // Members are initialised in the order they are declared, so the runtime and its search root
    // must stay above the book reference, which is fetched from that runtime.
    testsupport::FreshRuntime fresh{{BuildSettings::kBuildResourcesDir}};
    ModelBook& book = ModelBook::Get();
};

// The box includes its faces, so a bone at y = 0 or y = 7.5 of the character box still counts as
// inside.
bool Inside(const pf::Box3& outer, const pf::Float3& p)
{
    return outer.containsPoint(p);
}

TEST_F(ModelBookTest, SampleBodyHasTheCharacterRig)
{
    const pf::Box3 charBox({-3.0f, 0.0f, -3.0f}, {3.0f, 7.5f, 3.0f});
    const auto* body = book.Find("ch02_01.c3b");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->nodeId, "ch02_01");
    EXPECT_EQ(body->box, charBox);
    ASSERT_EQ(body->meshes.size(), 3u);
    for (const auto& m : body->meshes)
    {
        EXPECT_TRUE(charBox.containsBox(m.box)) << m.name;
        EXPECT_TRUE(m.skinned) << m.name;
    }

    const char* bones[] = {"shot_point_01",      "ch02_Bip001 Head",       "ch02_Bip001 Spine",
                           "ch02_Bip001 Prop1",  "ch02_Bip001 R Clavicle", "ch02_Bip001 L Forearm",
                           "ch02_Bip001 L Hand", "ch02_Bip001 R Hand"};
    // Eight bones in all, and each of the eight distinct names found below, means the body has
    // these bones and no others.
    EXPECT_EQ(body->bones.size(), 8u);
    for (const char* b : bones)
    {
        ASSERT_NE(body->FindBone(b), nullptr) << b;
        EXPECT_TRUE(Inside(charBox, body->BoneModelTransform(b).translation())) << b;
    }

    for (const char* mat : {"ch02_03_body1", "ch02_03_eye"})
    {
        const pf::MaterialRecord* found = nullptr;
        // Keeps a pointer into the body's own list, so that a material that is absent fails with
        // its name instead of being skipped.
        for (const auto& m : body->materials)
            if (m.name == mat)
                found = &m;
        ASSERT_NE(found, nullptr) << mat;
        EXPECT_NE(found->FirstTexture(pf::TextureUsage::Diffuse), nullptr) << mat;
    }
}

TEST_F(ModelBookTest, BoneTransformsChainThroughParents)
{
    const auto* body = book.Find("ch02_01.c3b");
    ASSERT_NE(body, nullptr);
    // Spine (0, 3.6, 0) + Head (0, 2.4, 0).
    const pf::Float3 head = body->BoneModelTransform("ch02_Bip001 Head").translation();
    // The chained height is 3.6 + 2.4 = 6.0; the head's own transform alone would give 2.4.
    EXPECT_NEAR(head.x, 0.0f, 1e-5f);
    EXPECT_NEAR(head.y, 6.0f, 1e-5f);
    EXPECT_NEAR(head.z, 0.0f, 1e-5f);
}

struct PolicyCase
{
    Policy policy;
    const char* file;
    // Tells the loop to mark a renamed entry, not the file itself, before it is resolved.
    bool markMissing;
    bool loads;
    bool isCube;
};

TEST_F(ModelBookTest, PolicyDecidesWhatLoads)
{
    // The unknown file separates the policies: a cube when lenient, nothing when strict. A missing
    // mark overrides both, and an empty name does not load even when lenient.
    const PolicyCase cases[] = {
        {Policy::Lenient, "ch02_01.c3b", false, true, false},
        {Policy::Strict, "ch02_01.c3b", false, true, false},
        {Policy::Lenient, "unknown9.c3b", false, true, true},
        {Policy::Strict, "unknown9.c3b", false, false, false},
        {Policy::Lenient, "ch02_01.c3b", true, false, false},
        {Policy::Strict, "ch02_01.c3b", true, false, false},
        {Policy::Lenient, "unknown9.c3b", true, false, false},
        {Policy::Lenient, "", false, false, false},
    };
    for (const auto& c : cases)
    {
        book.SetPolicy(c.policy);
        // A file marked missing stays so: mark a copy of the name's entry instead.
        std::string file = c.file;
        if (c.markMissing && !file.empty())
        {
            file = "marked_" + file;
            // Registering the known entry under the new name makes the mark the sole reason for
            // the refusal. The unknown file has no entry to copy, so there the mark must hold back
            // the lenient cube.
            if (const auto* known = book.Find(c.file))
                book.Register(file, *known);
            book.MarkMissing(file);
        }
        const auto e = book.Resolve(file);
        const std::string label = std::string(c.file) +
                                  (c.policy == Policy::Strict ? " strict" : " lenient") +
                                  (c.markMissing ? " missing" : "");
        ASSERT_EQ(e.has_value(), c.loads) << label;
        // A refusal that the table expects ends the case here, as there is no entry to look into.
        if (!e)
            continue;
        EXPECT_EQ(e->meshes.size() == 1 && e->meshes[0].name == "mesh0", c.isCube) << label;
    }
    EXPECT_TRUE(book.Resolve("ch02_01.c3b").has_value()) << "marking one file leaves the others";
}

TEST_F(ModelBookTest, UnitCubeIsTheBoxGeometryWoundOutwards)
{
    const auto cube = ModelBook::UnitCube("dir/crate_07.c3b");
    // The node id is the file name without directory and extension: "dir/crate_07.c3b" gives
    // "crate_07".
    EXPECT_EQ(cube.nodeId, "crate_07");
    EXPECT_TRUE(cube.bones.empty());
    EXPECT_TRUE(cube.materials.empty());
    ASSERT_EQ(cube.meshes.size(), 1u);
    const auto& m = cube.meshes[0];
    EXPECT_EQ(m.box, pf::Box3({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}));
    // Six faces with four vertices each, since corners are not shared between faces that need
    // different normals. Each vertex has eight floats: position, normal and texture coordinate.
    ASSERT_EQ(m.vertices.size(), 24u * 8u);
    ASSERT_EQ(m.subMeshes.size(), 1u);
    // Twelve triangles, two per face, where face f uses vertices 4f to 4f + 3. The exact order is
    // pinned, so a reordering that draws the same cube fails too.
    const std::vector<std::uint16_t> want = {0,  3,  2,  1,  3,  0,  4,  6,  7,  4,  7,  5,
                                             8,  11, 10, 9,  11, 8,  12, 14, 15, 13, 12, 15,
                                             16, 19, 18, 17, 19, 16, 20, 22, 23, 21, 20, 23};
    ASSERT_EQ(m.subMeshes[0], want);

    auto pos = [&](int i) {
        return pf::Float3{m.vertices[i * 8], m.vertices[i * 8 + 1], m.vertices[i * 8 + 2]};
    };
    auto nrm = [&](int i) {
        return pf::Float3{m.vertices[i * 8 + 3], m.vertices[i * 8 + 4], m.vertices[i * 8 + 5]};
    };
    // The order matches the vertex blocks, so v / 4 picks the face: vertex 13 belongs to face 3,
    // which looks along -x.
    const pf::Float3 faceNormals[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    for (int v = 0; v < 24; ++v)
    {
        EXPECT_EQ(nrm(v), faceNormals[v / 4]) << "vertex " << v;
        // For a cube of side 1 around the origin, a distance of 0.5 along the normal puts the
        // vertex in the plane of its face.
        EXPECT_FLOAT_EQ(pos(v).dot(faceNormals[v / 4]), 0.5f) << "vertex " << v << " lies on its face";
        const float u = m.vertices[v * 8 + 6], t = m.vertices[v * 8 + 7];
        EXPECT_TRUE((u == 0 || u == 1) && (t == 0 || t == 1)) << "vertex " << v;
    }
    // Merges equal positions: the 24 vertices must fall together into the cube's eight corners.
    // The comparison is exact.
    std::set<std::array<float, 3>> corners;
    for (std::size_t i = 0; i < want.size(); i += 3)
    {
        const auto a = pos(want[i]), b = pos(want[i + 1]), c = pos(want[i + 2]);
        // The cross product of two edges points to the side from which the triangle runs
        // counterclockwise; a positive dot product with the normal means that side is the outside.
        EXPECT_GT((b - a).cross(c - a).dot(nrm(want[i])), 0.0f) << "triangle " << i / 3 << " faces outwards";
        for (const auto& p : {a, b, c})
            corners.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(corners.size(), 8u);
}

TEST_F(ModelBookTest, FaultyEntriesAreSkippedWithALogLine)
{
    const struct
    {
        const char* entry;
        // A part of the log line that names the fault, so that an entry refused for another reason
        // does not pass.
        const char* mentions;
    } cases[] = {
        {R"({"box": {"min": [0, 0, 0], "max": [-1, 1, 1]}})", "min above max"},
        {R"({"box": {"min": [0, 0], "max": [1, 1, 1]}})", "three numbers"},
        {R"({"meshes": [{"box": {"min": [0,0,0], "max": [1,1,1]}}]})", "meshes 0: \"name\" is missing"},
        {R"({"meshes": [{"name": "m", "vertices": [1, 2, 3]}]})", "8 per vertex"},
        {R"({"meshes": [{"name": "m", "vertices": [0,0,0,0,0,0,0,0], "subMeshes": [[0, 1]]}]})",
         "not a vertex"},
        {R"({"meshes": [{"name": "m", "lightMask": -1}]})", "lightMask"},
        {R"({"materials": [{"name": "x", "textures": [{"file": "a.png", "usage": "glossy"}]}]})", "glossy"},
        {R"({"materials": [{"name": "x", "textures": [{"file": "a.png", "usage": 99}]}]})", "texture usage"},
        {R"({"bones": [{"name": "b", "parent": "nobody"}]})", "unknown parent"},
        {R"({"bones": [{"name": "b", "transform": [1, 0, 0]}]})", "16 numbers"},
        {R"({"clips": {"": {"duration": -1}}})", "duration"},
        {R"({"clips": {"run": {"duration": 1, "frameRate": 0}}})", "frameRate"},
        {R"({"clips": [1, 2]})", "clips"},
        {R"({"children": {"name": "c"}})", "children"},
        {R"({"children": [{"name": "c", "meshes": [{"box": 3}]}]})", "children 0"},
        {R"([])", "wants an object"},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, because the check below wants exactly one error line.
        pf::SysLog::Get().Clear();
        // Sets the faulty entry before a good one in the same document, so reading has to go on
        // past the fault.
        const std::string doc = std::string(R"({"models": {"bad.c3b": )") + c.entry +
                                R"(, "good.c3b": {"meshes": [{"name": "g"}]}}})";
        // One faulty entry makes the whole load report false, even though the good entry is kept.
        EXPECT_FALSE(book.LoadJson(doc, "fixture.json")) << c.entry;
        EXPECT_EQ(book.Find("bad.c3b"), nullptr) << c.entry;
        ASSERT_NE(book.Find("good.c3b"), nullptr) << "the other entries still load: " << c.entry;
        const auto lines = pf::SysLog::Get().Lines(pf::LogPriority::Error, ModelBook::kLogTag);
        ASSERT_EQ(lines.size(), 1u) << c.entry;
        EXPECT_NE(lines[0].find("fixture.json: bad.c3b"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.mentions), std::string::npos) << lines[0];
    }
}

TEST_F(ModelBookTest, UnreadableBooksAddNothing)
{
    // Nothing, an unclosed object, models that are not an object, an array at the root, and text
    // after the end. The last one contains a whole entry for a.c3b, which must not get in either.
    const char* docs[] = {"", "{", "{\"models\": 3}", "[1]", "{\"models\": {\"a.c3b\": {}} trailing"};
    for (const char* d : docs)
    {
        pf::SysLog::Get().Clear();
        EXPECT_FALSE(book.LoadJson(d, "broken.json")) << d;
        EXPECT_EQ(book.Find("a.c3b"), nullptr) << d;
        EXPECT_TRUE(pf::SysLog::Get().Contains("broken.json: not a model book")) << d;
    }
    EXPECT_FALSE(book.LoadFile("models/nothing-here.json"));
}

TEST_F(ModelBookTest, ClipDurationsFollowThePolicy)
{
    // The unnamed clip and "idle" give no frame rate, which the table below expects to come out as
    // 30.
    ASSERT_TRUE(book.LoadJson(R"({"models": {
        "ch02_01_run01.c3b": {"clips": {"": {"duration": 0.8}, "alt": {"duration": 2.5, "frameRate": 24}}},
        "map14_04_ani.c3b": {"clips": {"idle": {"duration": 4}}},
        "prop_static.c3b": {"meshes": [{"name": "p"}]}}})",
                              "clips.json"));
    // Strict refuses a named clip the file lacks, but an empty clip name falls back to the first
    // clip when there is one. The zeros in refused rows are not compared.
    const struct
    {
        Policy policy;
        const char* file;
        const char* clip;
        bool loads;
        float duration;
        float frameRate;
    } cases[] = {
        {Policy::Lenient, "ch02_01_run01.c3b", "", true, 0.8f, 30.0f},
        {Policy::Strict, "ch02_01_run01.c3b", "alt", true, 2.5f, 24.0f},
        {Policy::Strict, "map14_04_ani.c3b", "", true, 4.0f, 30.0f}, // "" falls to the first clip
        {Policy::Lenient, "prop_static.c3b", "", true, 1.0f, 30.0f}, // no clip: 1 s
        {Policy::Strict, "prop_static.c3b", "", false, 0, 0},
        {Policy::Lenient, "never_heard.c3b", "walk", true, 1.0f, 30.0f},
        {Policy::Strict, "never_heard.c3b", "", false, 0, 0},
        {Policy::Strict, "ch02_01_run01.c3b", "swim", false, 0, 0},
    };
    for (const auto& c : cases)
    {
        book.SetPolicy(c.policy);
        const auto clip = book.ResolveClip(c.file, c.clip);
        ASSERT_EQ(clip.has_value(), c.loads) << c.file << " " << c.clip;
        if (clip)
        {
            EXPECT_FLOAT_EQ(clip->duration, c.duration) << c.file << " " << c.clip;
            EXPECT_FLOAT_EQ(clip->frameRate, c.frameRate) << c.file << " " << c.clip;
        }
    }
    // Under the lenient policy even an unheard-of file gets a clip, so the refusal below can come
    // only from the mark.
    book.SetPolicy(Policy::Lenient);
    book.MarkMissing("ch02_01_run01.c3b");
    EXPECT_FALSE(book.ResolveClip("ch02_01_run01.c3b", "").has_value());
}

} // namespace

namespace
{

TEST(ModelBookStartTest, ALookupBeforeTheSearchRootsDoesNotLoseTheBook)
{
    pf::Runtime::ResetForTest();
    // This lookup finds no book, as no search root is set yet. That failure must not be
    // remembered, or the lookup after the root is added would fail as well.
    EXPECT_EQ(ModelBook::Get().Find("ch02_01.c3b"), nullptr);
    pf::Files::Get().AddSearchRoot(BuildSettings::kBuildResourcesDir);
    EXPECT_NE(ModelBook::Get().Find("ch02_01.c3b"), nullptr);
    pf::Runtime::ResetForTest();
}

// Every runtime reads its own book afresh: the same bytes give the same entries and fault lines
// each time, and other bytes under the same name are what the next runtime sees.
TEST(ModelBookStartTest, EachRuntimeReadsTheBookItFinds)
{
    testsupport::TempDir dir("modelbook");
    ASSERT_TRUE(dir.Ok());
    // One good entry and one whose bone names an unknown parent, so each reading of these bytes
    // yields one mesh and one fault line.
    const std::string first = R"({"models": {"crate.c3b": {"meshes": [{"name": "lid"}]},
                                              "bad.c3b": {"bones": [{"name": "b", "parent": "x"}]}}})";
    const std::string second =
        R"({"models": {"crate.c3b": {"meshes": [{"name": "lid"}, {"name": "side"}]}}})";
    const struct
    {
        const std::string* bytes;
        std::size_t meshes;
        std::size_t faults;
    } steps[] = {{&first, 1, 1}, {&first, 1, 1}, {&second, 2, 0}, {&first, 1, 1}};
    // The repeated first step shows that nothing carries over from the runtime before: a kept log
    // would count two faults. The return to the first bytes after the second shows that no older
    // reading lingers.
    for (const auto& step : steps)
    {
        // Written before the runtime starts, so the new book finds these bytes at its first
        // reading.
        ASSERT_TRUE(dir.Write(ModelBook::kDefaultBookFile, *step.bytes));
        testsupport::FreshRuntime fresh{{dir.Path()}};
        // An entry registered before the first lookup must neither keep the book file from being
        // read nor be lost when it is.
        ModelBook::Get().Register("early.c3b", ModelBook::UnitCube("early.c3b"));
        const auto* crate = ModelBook::Get().Find("crate.c3b");
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->meshes.size(), step.meshes);
        EXPECT_EQ(crate->nodeId, "crate");
        EXPECT_EQ(ModelBook::Get().Find("bad.c3b"), nullptr);
        EXPECT_NE(ModelBook::Get().Find("early.c3b"), nullptr);
        EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Error, ModelBook::kLogTag).size(), step.faults);
    }
    // After the reset the directory is no longer a search root, so the crate cannot be found
    // although its file is still there.
    pf::Runtime::ResetForTest();
    EXPECT_EQ(ModelBook::Get().Find("crate.c3b"), nullptr);
}

} // namespace
