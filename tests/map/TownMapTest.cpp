// The town map: the five tile mesh tables, the build from tile rows (numbers, lists, placement, water
// falls, see-through and hidden pieces, the animated prop) and the five music zones with their fade.
#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/LoadTileTown.h"
#include "Map/Map14.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/MapLoadSystem.h"
#include "Town/TownScene.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

// One number serves both as the map type for SetMapType and as the slot for the object lists, the
// light and the sky box.
constexpr unsigned char kTown = 18;
// Meshes of the tile types 0-4, together 1226. The build test steps through the object list by
// these counts, so they have to match the tables.
const int kCounts[5] = {226, 287, 306, 219, 188};

// Row lists as inclusive ranges.
using Rows = std::vector<std::pair<int, int>>;

// Both ends of a range belong to it: {26, 28} gives 26, 27 and 28, and {208, 208} gives one row.
// Overlapping ranges merge, and an empty list gives an empty set.
std::set<int> Expand(const Rows& rows)
{
    std::set<int> out;
    for (const auto& r : rows)
        for (int i = r.first; i <= r.second; ++i)
            out.insert(i);
    return out;
}

// The complement within 0 to count - 1, which keeps long flag lists short: AllBut(188, {{0, 10}})
// gives rows 11 to 187.
std::set<int> AllBut(int count, const Rows& rows)
{
    const std::set<int> skip = Expand(rows);
    std::set<int> out;
    for (int i = 0; i < count; ++i)
        if (skip.count(i) == 0)
            out.insert(i);
    return out;
}

// Turns a flag column into the set of its nonzero rows, so a failed comparison prints the row
// numbers. The column must hold at least count entries, as nothing here checks its length.
std::set<int> Set(const unsigned char* column, int count)
{
    std::set<int> out;
    for (int i = 0; i < count; ++i)
        if (column[i] != 0)
            out.insert(i);
    return out;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The tolerance is needed because pieces at the origin carry small remainders in the tables, such
// as -0.000015; each axis may be off by up to 0.1.
bool AtOrigin(const pf::Float3& p)
{
    return std::fabs(p.x) <= 0.1f && std::fabs(p.y) <= 0.1f && std::fabs(p.z) <= 0.1f;
}

TEST(TownTileTablesTest, TypesOutsideTheTownGiveNothing)
{
    // 5 is the first value past the last type. The parameter takes negative numbers too, so -1 has
    // to be turned away as well.
    for (int type : {5, -1, 100})
    {
        SCOPED_TRACE(type);
        EXPECT_EQ(LoadTileTown::GetTownMeshCount(type), 0);
        EXPECT_EQ(LoadTileTown::GetTownMeshFileName(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshPos(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshColSkip(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshSkipOp(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshBase(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshCamCol(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownSpawnBox(type), nullptr);
        EXPECT_EQ(LoadTileTown::GetTownMeshJumping(type), nullptr);
    }
}

TEST(TownTileTablesTest, EachTypeHoldsItsNamesFlagsAndPositions)
{
    struct Type
    {
        const char* prefix;
        std::vector<std::pair<const char*, int>> groups; // sub-set part -> merge group
        // The exact rows expected to carry each flag; a flag missing from a row fails the test
        // just as an extra one does.
        std::set<int> colSkip, skipOp, base, camCol;
        pf::Float3 lo, hi;
        // The rows AtOrigin accepts, compared in both directions.
        std::set<int> origin;
        Rows collision;
    };
    // The array index is the tile type. Merge groups run from 1 to 7 over the whole town, so types
    // 2 and 3, which have two sub-sets each, take two groups and the others one.
    const Type types[5] = {
        {"map14_",
         {{"_t1_", 1}},
         Expand({{204, 206}, {208, 208}, {218, 218}}),
         Expand({{22, 25}, {204, 205}}),
         Expand({{0, 3}, {39, 39}}),
         AllBut(226, {{26, 28}, {204, 208}, {218, 225}}),
         {-247.45789f, -257.52112f, -640.1217f},
         {240.51308f, 238.58456f, 0.000038f},
         Expand({{39, 39}, {204, 206}, {218, 218}}),
         {{26, 28}, {207, 207}, {219, 225}}},
        {"map14_01_",
         {{"_t2_", 2}},
         Expand({{0, 1}, {4, 4}, {45, 45}, {233, 233}, {280, 280}}),
         Expand({{0, 0}, {45, 45}}),
         Expand({{2, 2}, {5, 26}, {46, 77}}),
         AllBut(287, {{0, 1}, {45, 45}, {233, 233}, {280, 286}}),
         {-247.49773f, -242.0291f, -620.77026f},
         {245.62616f, 246.32033f, 150.00005f},
         Expand({{0, 1}, {3, 4}, {27, 45}, {77, 77}}),
         {{281, 286}}},
        {"map14_02_",
         {{"_1_t3_", 3}, {"_2_t4_", 4}},
         Expand({{0, 1}, {3, 3}, {20, 20}}),
         Expand({{1, 2}, {25, 27}}),
         Expand({{216, 230}}),
         AllBut(306, {{0, 1}, {3, 3}, {20, 20}, {216, 230}}),
         {-245.0f, -247.49998f, -556.4378f},
         {245.0f, 241.37476f, 149.99997f},
         Expand({{229, 229}}),
         {}},
        {"map14_03_",
         {{"_1_t5_", 5}, {"_2_t6_", 6}},
         Expand({{0, 0}, {10, 10}, {18, 18}}),
         {},
         Expand({{26, 27}, {142, 146}}),
         AllBut(219, {{0, 0}, {10, 10}, {18, 25}}),
         {-220.18825f, -244.30751f, -634.5951f},
         {240.0f, 243.94925f, 165.00002f},
         Expand({{0, 0}, {10, 10}, {18, 18}, {146, 146}}),
         {{19, 25}}},
        {"map14_04_",
         {{"_t7_", 7}},
         Expand({{0, 1}, {9, 9}}),
         Expand({{0, 0}}),
         Expand({{11, 14}, {178, 187}}),
         AllBut(188, {{0, 10}}),
         {-244.77148f, -239.64935f, -626.0043f},
         {241.08527f, 236.5412f, 168.74994f},
         Expand({{0, 1}, {9, 9}, {187, 187}}),
         {{2, 8}}},
    };
    // Filled across all five types, so a mesh name may appear only once in the whole town and not
    // just once in its type.
    std::set<std::string> all;
    int total = 0;
    for (int t = 0; t < 5; ++t)
    {
        SCOPED_TRACE(t);
        const Type& type = types[t];
        const int n = LoadTileTown::GetTownMeshCount(t);
        // The columns below are read for n rows, so a wrong count ends the test before they are
        // touched.
        ASSERT_EQ(n, kCounts[t]);
        total += n;
        const char* const* names = LoadTileTown::GetTownMeshFileName(t);
        const pf::Float3* pos = LoadTileTown::GetTownMeshPos(t);
        ASSERT_NE(names, nullptr);
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(Set(LoadTileTown::GetTownMeshColSkip(t), n), type.colSkip);
        EXPECT_EQ(Set(LoadTileTown::GetTownMeshSkipOp(t), n), type.skipOp);
        EXPECT_EQ(Set(LoadTileTown::GetTownMeshBase(t), n), type.base);
        EXPECT_EQ(Set(LoadTileTown::GetTownMeshCamCol(t), n), type.camCol);
        // For a town type these two columns exist and are all zero, whereas a type outside the
        // town gets null for them.
        EXPECT_TRUE(Set(LoadTileTown::GetTownSpawnBox(t), n).empty());
        EXPECT_TRUE(Set(LoadTileTown::GetTownMeshJumping(t), n).empty());
        const std::set<int> collision = Expand(type.collision);
        float lowestVolume = 0.0f, lowest = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            const std::string name = names[i];
            SCOPED_TRACE(name);
            EXPECT_EQ(name.compare(0, std::string(type.prefix).size(), type.prefix), 0);
            EXPECT_TRUE(EndsWith(name, ".c3b"));
            EXPECT_TRUE(all.insert(name).second) << "unique";
            EXPECT_FALSE(UtilMap::IsJumpingObject(name));
            // -1 is also the fallback handed to the parser, so a name without a sub-set part, such
            // as map14_cloud_x.c3b, must come back as -1, while "_2_t4_" must give 4.
            int group = -1;
            for (const auto& g : type.groups)
                if (name.find(g.first) != std::string::npos)
                    group = g.second;
            EXPECT_EQ(Sprite3DMergeExtend::ParseMergeGroupFromFileName(name, -1), group);
            // Checked both ways: a listed row must have "collision" in its name, and a name with
            // it must be listed.
            EXPECT_EQ(collision.count(i) == 1, name.find("collision") != std::string::npos);
            const pf::Float3& p = pos[i];
            // Both limits are inclusive, because a piece may sit right on them: type 0's row 220
            // has z -640.1217, the lower limit itself.
            EXPECT_TRUE(p.x >= type.lo.x && p.x <= type.hi.x && p.y >= type.lo.y && p.y <= type.hi.y &&
                        p.z >= type.lo.z && p.z <= type.hi.z)
                << i << ": " << p.x << ", " << p.y << ", " << p.z;
            EXPECT_EQ(AtOrigin(p), type.origin.count(i) == 1) << i;
            if (collision.count(i) == 1)
            {
                EXPECT_GE(p.z, -640.1217f);
                EXPECT_LE(p.z, -85.417465f);
                lowestVolume = std::min(lowestVolume, p.z);
            }
            // This also catches names ending in _cam_b.c3b, which belong to the base pieces as
            // well.
            if (EndsWith(name, "_b.c3b"))
            {
                EXPECT_GE(p.z, -1.5f);
                EXPECT_LE(p.z, 168.74994f);
            }
            lowest = std::min(lowest, p.z);
        }
        if (!collision.empty())
        {
            // Lowest means the smallest z in the table. The build turns z into the height -z *
            // 0.32, so -640.1217 ends up about 204.8 up. Type 2 has no volumes and is left out:
            // its lowestVolume would stay at 0 while its row 0 already has z -333.98642.
            EXPECT_EQ(lowestVolume, lowest) << "a collision volume is the lowest piece";
        }
    }
    EXPECT_EQ(total, 1226);

    struct Telling
    {
        int type, row;
        const char* name;
        // Left empty where only the name is to be checked.
        pf::Float3 p;
    };
    const Telling telling[] = {
        {0, 0, "map14_t1_bench1_01_cam.c3b", {-68.9006f, -57.144054f, -3.040543f}},
        {0, 1, "map14_t1_bench1_02_cam.c3b", {68.9006f, -57.144054f, -3.040543f}},
        {0, 2, "map14_t1_bench1_04_cam.c3b", {-68.9006f, 57.143944f, -3.040543f}},
        {0, 3, "map14_t1_bench1_03_cam.c3b", {68.9006f, 57.143944f, -3.040543f}},
        {0, 218, "map14_cloud_x.c3b", {0, 0, 0}},
        {0, 220, "map14_collision06.c3b", {-174.79955f, -27.23468f, -640.1217f}},
        {0, 225, "map14_collision11.c3b", {-162.6403f, 185.10284f, -498.47357f}},
        {1, 0, "map14_01_water2_s_x.c3b", {-0.000003f, -0.00001f, 0}},
        {1, 286, "map14_01_collision06.c3b", {-121.80738f, -157.80203f, -566.00964f}},
        {2, 0, "map14_02_glass01_x.c3b", {0, -35.282852f, -333.98642f}},
        {2, 305, "map14_02_2_t4_mesh70_cam.c3b", {166.95044f, -35.000114f, -287.49988f}},
        {3, 0, "map14_03_1_t5_TRA1_x.c3b", {0, -0.000015f, 0}},
        {3, 218, "map14_03_frame_mesh1_cam.c3b", {239.99997f, -0.000015f, -229.99997f}},
        {4, 0, "map14_04_water1_s_x.c3b", {0.000035f, 0.000008f, 0.000015f}},
        {4, 11, "map14_04_t7_mesh177_cam_b.c3b", {202.75967f, 138.55634f, 168.74994f}},
        {4, 187, "map14_04_t7_mesh1_cam_b.c3b", {0, 0.000031f, 0}},
        // Rows named by the tables' edges.
        {0, 39, "map14_t1_mesh181_cam_b.c3b", {0, 0, 0}},
        {0, 86, "map14_t1_mesh117_cam.c3b", {}},
        {0, 202, "map14_t1_mesh1_cam.c3b", {}},
        {1, 4, "map14_01_t2_campfire1_x.c3b", {-0.000003f, -0.00001f, 0}},
        {1, 77, "map14_01_t2_floor_mesh1_cam_b.c3b", {0, 0, 0}},
        {2, 216, "map14_02_1_t3_mesh15_b.c3b", {}},
        {2, 229, "map14_02_1_t3_mesh2_b.c3b", {0, 0, 0}},
        {3, 146, "map14_03_1_t5_mesh1_cam_b.c3b", {0, -0.000015f, 0}},
        {4, 10, "map14_04_t7_ladder1.c3b", {}},
    };
    for (const Telling& c : telling)
    {
        SCOPED_TRACE(c.name);
        // The table holds C strings, so the macro has to compare characters; EXPECT_EQ would
        // compare the two pointers.
        EXPECT_STREQ(LoadTileTown::GetTownMeshFileName(c.type)[c.row], c.name);
        // A zero place means name only if the table puts the piece away from the origin, as with
        // type 0's row 86. Zero entries that do lie at the origin, such as row 39, go on to the
        // comparison, and a row 218 is not skipped at all.
        if (c.p == pf::Float3() && c.row != 218 && !AtOrigin(LoadTileTown::GetTownMeshPos(c.type)[c.row]))
            continue; // the name only
        const pf::Float3& p = LoadTileTown::GetTownMeshPos(c.type)[c.row];
        EXPECT_EQ(p, c.p);
    }
    // The last rows and the one piece without flags.
    EXPECT_EQ(LoadTileTown::GetTownMeshBase(4)[187], 1);
    // A _cam_b name sets two flags at once, base and camera collision.
    EXPECT_EQ(LoadTileTown::GetTownMeshCamCol(4)[187], 1);
    // Row 10 sits just before row 11, where the base and camera flags of type 4 begin, so a range
    // starting one row early would show here.
    for (const unsigned char* column :
         {LoadTileTown::GetTownMeshColSkip(4), LoadTileTown::GetTownMeshSkipOp(4),
          LoadTileTown::GetTownMeshBase(4), LoadTileTown::GetTownMeshCamCol(4)})
        EXPECT_EQ(column[10], 0) << "the ladder";
}

// The braces zero the remaining fields. The key picks the tile type, and the position is in
// unscaled units: 500 becomes 160 in the built map.
Table_Tile_Map Row(int key, pf::Float3 pos)
{
    Table_Tile_Map r{};
    r.m_nID = key;
    r.m_fPosX = pos.x;
    r.m_fPosY = pos.y;
    r.m_fPosZ = pos.z;
    return r;
}

// Copies the town slot's list in its own order, which is the build order the numbering tests rely
// on. The vector holds plain pointers, so take a new one after each build or release.
std::vector<MapObject*> Objects()
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(kTown);
    // GetNext returns the current entry and moves pos on, which is why the loop has no step of its
    // own.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

class TownMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The Cloud classes and the reference tables are reached through static calls and keep
        // their state between tests, so each test starts by resetting them.
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        ReferenceManager::Map.Release();
        // Actions run only in the running scene.
        m_pScreen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_pScreen);
        m_rig.Advance();
        NewLayer();
        Cloud::MapData::SetMapType(kTown);
        MyClientData* data = Common::GetMyClientData();
        data->bMusicOff = false;
        // Zone 3 and state 2 are deliberately not zero; otherwise the test that the build resets
        // both could not tell a reset from an untouched value.
        data->iTownMusic[0] = 3;
        data->iTownMusic[1] = 2;
    }

    void TearDown() override
    {
        // This has to come before RemoveAllMapDatas, which leaves the town's slot whole while a
        // town scene is set.
        Cloud::MapData::SetTownScene(nullptr);
        UtilMap::RemoveAllMapDatas();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        ReferenceManager::Map.Release();
        DropLayer();
        Cloud::MapData::SetMapType(0);
        MyClientData* data = Common::GetMyClientData();
        data->iTownMusic[0] = 0;
        data->iTownMusic[1] = 0;
    }

    // Built nodes become children of this layer. A call overwrites m_pLayer, so drop the old layer
    // first or it stays under the screen with nothing here to remove it.
    void NewLayer()
    {
        m_pLayer = pf::LayerNode::create();
        m_pScreen->addChild(m_pLayer);
        Cloud::MapData::SetLayer(m_pLayer);
    }

    void DropLayer()
    {
        // The shared pointer is cleared before the layer leaves the tree, so it does not outlive
        // the node. The null test below allows a second call, as when a test has dropped its layer
        // and TearDown follows.
        Cloud::MapData::SetLayer(nullptr);
        if (m_pLayer != nullptr)
            m_pLayer->removeFromParent();
        m_pLayer = nullptr;
    }

    // Replaces the rows rather than adding to them, since the table is released first. The order
    // of the vector is the order of the build and therefore of the object numbers.
    void SetRows(const std::vector<Table_Tile_Map>& rows)
    {
        ReferenceManager::Map.Release();
        // The tables are indexed by a data index, not by the map slot, so the slot is translated
        // first.
        const int dataIndex = MapDataRef::DataIndexOfMapSlot(kTown);
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = rows.size();
        header.m_nDataSize = rows.size() * sizeof(Table_Tile_Map);
        // In a helper this assertion returns only from SetRows; the calling test records the
        // failure but runs on.
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(dataIndex, header), nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ReferenceManager::Map.InsertTileMapData(dataIndex, static_cast<int>(i), rows[i]);
    }

    void Build() { MapLoadSystem::LoadMap(kTown); }

    // Gives the first object with that model file, or null if there is none, so callers assert
    // before they use it. Objects without a model are passed over.
    static MapObject* Find(const std::vector<MapObject*>& objects, const std::string& file)
    {
        for (MapObject* o : objects)
            if (o->m_pSpr3d != nullptr && o->m_pSpr3d->getFile() == file)
                return o;
        return nullptr;
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_pScreen = nullptr;
    pf::LayerNode* m_pLayer = nullptr;
};

TEST_F(TownMapTest, OneRowOfEachTypePlacesEveryMeshNumberedAcrossRows)
{
    // The keys 5 and -1 match no tile type: their rows must place nothing and use up no object
    // number, although they stand between valid ones.
    const std::vector<Table_Tile_Map> rows = {Row(0, {0, 0, 0}),   Row(5, {1, 1, 1}),    Row(1, {0, 0, 500}),
                                              Row(-1, {2, 2, 2}),  Row(2, {0, 0, -500}), Row(3, {500, 0, 0}),
                                              Row(4, {-500, 0, 0})};
    SetRows(rows);
    Build();
    const std::vector<MapObject*> objects = Objects();
    // The loop below indexes the vector for every expected mesh, so a short list must end the test
    // here.
    ASSERT_EQ(objects.size(), 1226u);
    std::size_t collision = 0, base = 0;
    std::size_t at = 0;
    const int order[5] = {0, 1, 2, 3, 4};
    // The tile positions times 0.32, by type: 500 gives 160. The rows with valid keys come in type
    // order, so t indexes both the tables and these offsets.
    const pf::Float3 offsets[5] = {{0, 0, 0}, {0, 0, 160}, {0, 0, -160}, {160, 0, 0}, {-160, 0, 0}};
    for (int t : order)
    {
        const char* const* names = LoadTileTown::GetTownMeshFileName(t);
        const pf::Float3* pos = LoadTileTown::GetTownMeshPos(t);
        for (int j = 0; j < kCounts[t]; ++j, ++at)
        {
            MapObject* o = objects[at];
            // Numbers start at 1 and run on from row to row: type 0 takes 1 to 226, and the first
            // mesh of type 1 gets 227.
            ASSERT_EQ(o->m_nIndex, static_cast<int>(at) + 1);
            ASSERT_NE(o->m_pSpr3d, nullptr);
            ASSERT_EQ(o->m_pSpr3d->getFile(), names[j]);
            const bool isBase = LoadTileTown::GetTownMeshBase(t)[j] != 0;
            // Either flag is enough: in type 0, row 39 gets it as a base piece and row 22 through
            // its own skip-opacity flag.
            EXPECT_EQ(o->m_bSkipOpacity, isBase || LoadTileTown::GetTownMeshSkipOp(t)[j] != 0);
            EXPECT_EQ(o->m_bCamCollision, LoadTileTown::GetTownMeshCamCol(t)[j] != 0);
            const bool collides = Cloud::MapData::GetMapCollisionObjects(kTown)->Find(o) != nullptr;
            // The column says skip, so the sense is reversed: a zero puts the object on the
            // collision list.
            EXPECT_EQ(collides, LoadTileTown::GetTownMeshColSkip(t)[j] == 0) << names[j];
            EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(kTown)->Find(o) != nullptr, isBase) << names[j];
            collision += collides ? 1 : 0;
            base += isBase ? 1 : 0;
            // The table's axes are turned into the world's: y becomes z, and z becomes the height
            // with its sign changed. Type 3's row 218, about (240, 0, -230), gives (76.8, 73.6,
            // 0), and its tile's 160 moves x to 236.8.
            const pf::Float3 expect = pf::Float3(pos[j].x, -pos[j].z, pos[j].y) * 0.32f + offsets[t];
            const pf::Float3 got = o->m_pSpr3d->getPosition3D();
            EXPECT_NEAR(got.x, expect.x, 1e-4f);
            EXPECT_NEAR(got.y, expect.y, 1e-4f);
            EXPECT_NEAR(got.z, expect.z, 1e-4f);
            EXPECT_EQ(o->m_pSpr3d->getRotation3D(), pf::Float3());
            EXPECT_FLOAT_EQ(o->m_pSpr3d->getScale(), 0.32f);
            EXPECT_EQ(o->m_pSpr3d->getCameraMask(), 2);
            EXPECT_EQ(o->m_pSpr3d->getParent(), m_pLayer);
        }
    }
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kTown)->GetCount(), collision);
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(kTown)->GetCount(), base);
    // The base rows of the five types; type 1, for example, has 1 + 22 + 32 = 55.
    EXPECT_EQ(base, 5u + 55u + 15u + 7u + 14u);
    // The collision list holds everything except the 21 rows with the skip flag, so 1205 objects.
    EXPECT_EQ(collision, 1226u - (5u + 6u + 4u + 3u + 3u));
}

TEST_F(TownMapTest, PlacementAddsTheScaledTileAndMeshPoints)
{
    pf::SceneNode* node = pf::SceneNode::create();
    // The function scales the mesh point itself but expects the tile offset already scaled: (10,
    // 20, 30) becomes (3.2, -9.6, 6.4), and adding -160 gives x -156.8.
    UtilMap::TransformMapObject(node, 0, pf::Float3(10, 20, 30), pf::Float3(-500, 0, 0) * 0.32f);
    EXPECT_NEAR(node->getPosition3D().x, -156.8f, 1e-5f);
    EXPECT_NEAR(node->getPosition3D().y, -9.6f, 1e-5f);
    EXPECT_NEAR(node->getPosition3D().z, 6.4f, 1e-5f);
    // The first bench of the park from its tile's offset.
    SetRows({Row(0, {0, 0, 0})});
    Build();
    const pf::Float3 bench = Objects().front()->m_pSpr3d->getPosition3D();
    // -68.9006 * 0.32; the height below is 3.040543 * 0.32, and z comes from the table's y,
    // -57.144054 * 0.32.
    EXPECT_NEAR(bench.x, -22.0482f, 1e-4f);
    EXPECT_NEAR(bench.y, 0.9730f, 1e-4f);
    EXPECT_NEAR(bench.z, -18.2861f, 1e-4f);
}

TEST_F(TownMapTest, TheWatersPutUpFourFallsAndTurnSeeThrough)
{
    SetRows({Row(0, {0, 0, 0})});
    Build();
    const std::vector<MapObject*> objects = Objects();
    struct Fall
    {
        pf::Float3 position, rotation;
    };
    const Fall falls[4] = {{{0, 5.58f, 5.3f}, {0, -90, 0}},
                           {{0, 5.58f, -5.4f}, {0, -90, 0}},
                           {{5.3f, 5.58f, 0}, {0, -180, 0}},
                           {{-5.4f, 5.58f, 0}, {0, -180, 0}}};
    const pf::Rect2 frames[4] = {
        {0, 346, 34, 166}, {35, 346, 34, 166}, {70, 346, 34, 166}, {105, 346, 34, 166}};
    std::vector<pf::ImageNode*> sprites;
    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        // The array holds plain scene nodes, so the cast both checks the kind of node and gives
        // access to the model's own calls.
        auto* fall = dynamic_cast<pf::ModelNode*>(Map14::waterFall[k]);
        ASSERT_NE(fall, nullptr);
        EXPECT_EQ(fall->getPosition3D(), falls[k].position);
        EXPECT_EQ(fall->getRotation3D(), falls[k].rotation);
        EXPECT_FLOAT_EQ(fall->getScale(), 0.04f);
        EXPECT_EQ(fall->getOpacity(), 150);
        EXPECT_TRUE(fall->isDepthSortNearest());
        EXPECT_EQ(fall->getParent(), m_pLayer);
        // The falls go on the list of placed objects and not on the numbered object list, which is
        // why a town with only type 0 still counts 226 objects.
        EXPECT_NE(Cloud::MapData::GetMapPlacedObjects(kTown)->Find(fall), nullptr);
        ASSERT_EQ(fall->getChildren().size(), 1u);
        sprites.push_back(dynamic_cast<pf::ImageNode*>(fall->getChildren()[0]));
        ASSERT_NE(sprites.back(), nullptr);
        EXPECT_EQ(sprites.back()->getTextureRect(), frames[0]);
    }
    // The two sample times fall inside a frame and not on its edge: at 0.2 s a frame, for
    // instance, 0.3 s is halfway through the second and 0.9 s halfway through the fifth, which is
    // the first again.
    m_rig.AdvanceTime(0.3f, 0.1f);
    for (pf::ImageNode* s : sprites)
        EXPECT_EQ(s->getTextureRect(), frames[1]);
    m_rig.AdvanceTime(0.6f, 0.1f);
    for (pf::ImageNode* s : sprites)
        EXPECT_EQ(s->getTextureRect(), frames[0]) << "round again";
    for (const char* water : {"map14_water01_s_x.c3b", "map14_water02_s_x.c3b"})
    {
        MapObject* o = Find(objects, water);
        ASSERT_NE(o, nullptr);
        // The flag does not switch the model off: the water stays visible, only see-through at
        // opacity 150.
        EXPECT_TRUE(o->m_bHide);
        EXPECT_EQ(o->m_pSpr3d->getOpacity(), 150);
        EXPECT_TRUE(o->m_pSpr3d->isDepthSortNearest());
        EXPECT_TRUE(o->m_pSpr3d->isVisible());
    }
}

TEST_F(TownMapTest, TheHookTellsPiecesByTheirNames)
{
    struct Case
    {
        const char* name;
        bool visible;
        int opacity;
        bool nearest;
    };
    // A name with "collision" hides the model, and that takes precedence over "_s_":
    // map14_02_collision01_s_x.c3b keeps opacity 255, while the glass with "_s_" turns
    // see-through.
    const Case cases[] = {
        {"map14_collision05.c3b", false, 255, false},        {"map14_02_glass03_s_cam.c3b", true, 150, true},
        {"map14_02_collision01_s_x.c3b", false, 255, false}, {"map14_t1_mesh1_cam.c3b", true, 255, false},
        {"Map14_Collision05.c3b", true, 255, false}, // case-sensitive
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MapObject object;
        object.m_pSpr3d = UtilMap::createMergedSprite3D(kTown, c.name, -1, nullptr);
        ASSERT_NE(object.m_pSpr3d, nullptr);
        // The hook gets the name as an argument of its own and changes the object's model, so it
        // can be run without a built map.
        Map14::DoExtraProcess(c.name, &object, 0);
        EXPECT_EQ(object.m_pSpr3d->isVisible(), c.visible);
        EXPECT_EQ(object.m_pSpr3d->getOpacity(), c.opacity);
        EXPECT_EQ(object.m_pSpr3d->isDepthSortNearest(), c.nearest);
        // Unlike the park's two waters, none of these gets the hide flag, not even the see-through
        // glass.
        EXPECT_FALSE(object.m_bHide);
    }
}

TEST_F(TownMapTest, ThePropLoopsAtItsOwnPlaceOffTheObjectList)
{
    SetRows({Row(4, {-500, 0, 0})});
    Build();
    pf::ModelNode* prop = Map14::camp_townAni;
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getFile(), "map14_04_ani.c3b");
    // The prop stands at its tile's offset alone, -500 * 0.32, with no mesh point added.
    EXPECT_EQ(prop->getPosition3D(), pf::Float3(-160, 0, 0));
    EXPECT_EQ(prop->getRotation3D(), pf::Float3(90, 0, 0));
    EXPECT_FLOAT_EQ(prop->getScale(), 0.32f);
    EXPECT_EQ(prop->getCameraMask(), 2);
    EXPECT_EQ(prop->getLightMask(), 0u);
    EXPECT_EQ(prop->getParent(), m_pLayer);
    EXPECT_EQ(prop->getRunningActionCount(), 1u);
    // An action that ran once would be gone after a long enough wait; the count of 1 has to
    // survive it.
    m_rig.AdvanceTime(3.0f, 0.5f);
    EXPECT_EQ(prop->getRunningActionCount(), 1u) << "without end";
    for (MapObject* o : Objects())
        EXPECT_NE(static_cast<pf::ModelNode*>(o->m_pSpr3d), prop);
}

TEST_F(TownMapTest, TheBuildResetsTheMusicZoneAndFade)
{
    SetRows({Row(3, {500, 0, 0})});
    Build();
    // SetUp left 3 and 2 here, so these zeros come from the build.
    EXPECT_EQ(Common::GetMyClientData()->iTownMusic[0], 0);
    EXPECT_EQ(Common::GetMyClientData()->iTownMusic[1], 0);
    EXPECT_EQ(Objects().size(), 219u);
}

// A town without the water after one with it: the first town's falls went with its layer, and the
// second build must neither finish nor keep them.
TEST_F(TownMapTest, ASecondTownWithoutWaterLeavesTheFirstTownsFallsAlone)
{
    SetRows({Row(0, {0, 0, 0})});
    Build();
    ASSERT_NE(Map14::waterFall[0], nullptr);
    // The order matters: the map data goes first, then the layer with its nodes, then a frame
    // passes, so that the second build meets no node of the first town.
    UtilMap::RemoveTownMapDatas();
    DropLayer();
    m_rig.Advance();
    NewLayer();
    SetRows({Row(1, {0, 0, 0})});
    Build();
    // All four entries must be null after a build without type 0, not left pointing at nodes of
    // the dropped layer.
    for (pf::SceneNode* fall : Map14::waterFall)
        EXPECT_EQ(fall, nullptr);
    EXPECT_EQ(Objects().size(), 287u);
    // The numbering starts again at 1 with each build.
    EXPECT_EQ(Objects().front()->m_nIndex, 1);
}

// A battle's release over a live town (a clan match keeps it) leaves the town's slot whole; the
// town's own release frees it.
TEST_F(TownMapTest, ABattleReleasedOverATownLeavesTheTownsSlot)
{
    SetRows({Row(0, {0, 0, 0})});
    Build();
    // Remembered before the release, because the check is that it does not change.
    const std::size_t collision = Cloud::MapData::GetMapCollisionObjects(kTown)->GetCount();
    // The reference keeps the scene alive for as long as Cloud::MapData points at it.
    pf::Ref<TownScene> town(pf::Create<TownScene>());
    Cloud::MapData::SetTownScene(town.get());
    // With a town scene set, this call must pass over the town's slot: its objects, collision and
    // base lists, light and sky box.
    UtilMap::RemoveAllMapDatas();
    EXPECT_EQ(Objects().size(), 226u);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kTown)->GetCount(), collision);
    EXPECT_EQ(Cloud::MapData::GetMapBaseObjects(kTown)->GetCount(), 5u);
    EXPECT_NE(Cloud::MapData::GetDirectionalLight(kTown), nullptr);
    EXPECT_NE(Cloud::MapData::GetSkyBox(kTown), nullptr);
    // The pointer is taken back before the local reference ends, so it is not left behind after
    // the test.
    Cloud::MapData::SetTownScene(nullptr);
    UtilMap::RemoveTownMapDatas();
    EXPECT_TRUE(Objects().empty());
}

// ---- Music ----

class TownMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MyClientData* data = Common::GetMyClientData();
        data->bMusicOff = false;
        data->iTownMusic[0] = 0;
        data->iTownMusic[1] = 0;
        m_pModel = pf::ModelNode::create("town_walker.c3b");
        // The model is not added to any scene, so the test holds its own reference, which TearDown
        // gives back.
        m_pModel->retain();
        m_user.pCharModel = m_pModel;
    }
    void TearDown() override
    {
        // The user lets go of the model before its reference is released, so m_user is not left
        // with a pointer to a freed one.
        m_user.pCharModel = nullptr;
        m_pModel->release();
        MyClientData* data = Common::GetMyClientData();
        data->bMusicOff = false;
        data->iTownMusic[0] = 0;
        data->iTownMusic[1] = 0;
    }

    // Stands the model so that its world box is centred on the point.
    void StandAt(const pf::Float3& point)
    {
        // Subtracting the centre of the local box is enough only while the model has no scale or
        // rotation of its own.
        m_pModel->setPosition3D(point - m_pModel->getLocalBox().center());
    }

    // Both helpers return references into the shared client data, so the tests write through them
    // as well. State 1 is the fade-out, 2 the fade-in and 0 means no fade is running.
    int& Zone() { return Common::GetMyClientData()->iTownMusic[0]; }
    int& State() { return Common::GetMyClientData()->iTownMusic[1]; }
    pf::AudioRecorder& Audio() { return m_rig.Audio(); }

    pf::test::Rig m_rig;
    pf::ModelNode* m_pModel = nullptr;
    UserInfor m_user;
};

TEST_F(TownMusicTest, TheZoneTestTakesTheFirstOtherZoneHoldingTheCentre)
{
    struct Case
    {
        pf::Float3 point;
        int current;
        int zone;
        int state;
    };
    // At (0, 0, 80) zones 0 and 1 meet and both hold the point. The current zone is skipped, so
    // from 0 the answer is 1 and from 1 it is 0. If no other zone holds the point, as at (300, 0,
    // 0) from 4, zone and state stay as they are. A current zone outside 0-4, such as 7, excludes
    // none.
    const Case cases[] = {
        {{0, 0, 80}, 0, 1, 1},      {{0, 0, 80}, 1, 0, 1},    {{-80, 0, 0}, 0, 3, 1},
        {{-80, 0, 0}, 3, 0, 1},     {{-100, 0, 0}, 0, 3, 1},  {{240, 100, 80}, 0, 4, 1},
        {{0, -100, -240}, 0, 2, 1}, {{120, 0, 120}, 0, 0, 2}, {{300, 0, 0}, 4, 4, 2},
        {{0, 150, 0}, 3, 3, 2},     {{0, 0, 0}, 0, 0, 2},     {{0, 0, 200}, 7, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << ", " << c.point.y << ", " << c.point.z << " from " << c.current);
        Zone() = c.current;
        // Starting from 2 separates a state set to 1 by a zone change from one left alone.
        State() = 2;
        StandAt(c.point);
        Map14::CheckAndThenPlayBGMTownTheme(m_user);
        EXPECT_EQ(Zone(), c.zone);
        EXPECT_EQ(State(), c.state);
    }
    // No model, no test.
    UserInfor bare;
    Zone() = 0;
    State() = 0;
    // This place is in zone 1, so a test that used the fixture's model after all would set the
    // state to 1.
    m_pModel->setPosition3D(pf::Float3(0, 0, 200));
    Map14::CheckAndThenPlayBGMTownTheme(bare);
    EXPECT_EQ(State(), 0);
}

TEST_F(TownMusicTest, TheFadeRunsOutAndInAtHalfAVolumePerSecond)
{
    struct Step
    {
        float dt;
        float volume;
        int state;
        const char* track; // the music playing after the step
    };
    struct Case
    {
        const char* name;
        float start;
        int zone;
        int state;
        std::vector<Step> steps;
    };
    // Each step changes the volume by dt * 0.5. The step that reaches 0 also starts the new zone's
    // track and sets state 2, but the volume rises only from the next step. Results are held to
    // the range: 0.2 - 0.25 gives 0, and a fade-in of 2 s, worth 1.0, stops at 0.5.
    const Case cases[] = {
        {"exactly 0 then exactly 0.5",
         0.5f,
         3,
         1,
         {{0.5f, 0.25f, 1, "BGM_Park01.ogg"},
          {0.5f, 0.0f, 2, "BGM_Camping01.ogg"},
          {0.5f, 0.25f, 2, "BGM_Camping01.ogg"},
          {0.5f, 0.5f, 0, "BGM_Camping01.ogg"},
          {0.5f, 0.5f, 0, "BGM_Camping01.ogg"}}},
        {"a second or more a frame",
         0.5f,
         2,
         1,
         {{1.0f, 0.0f, 2, "BGM_Hotel01.ogg"}, {2.0f, 0.5f, 0, "BGM_Hotel01.ogg"}}},
        {"the fade-in ends at 0.5 from a louder start", 0.9f, 1, 2, {{0.1f, 0.5f, 0, "BGM_Park01.ogg"}}},
        {"a zone outside 0-4 plays nothing",
         0.2f,
         9,
         1,
         {{0.5f, 0.0f, 2, "BGM_Park01.ogg"}, {0.25f, 0.125f, 2, "BGM_Park01.ogg"}}},
        {"a state outside 0-2 does nothing", 0.3f, 1, 5, {{1.0f, 0.3f, 5, "BGM_Park01.ogg"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sound manager is shared by all cases, so each one sets its track and volume again.
        GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
        GameSoundMgr::s_inst.SetVolumeBGM(c.start);
        // Zone and state are written directly, which keeps the zone test and the model's place out
        // of this one.
        Zone() = c.zone;
        State() = c.state;
        for (const Step& s : c.steps)
        {
            Map14::UpdateBGM(s.dt);
            EXPECT_NEAR(Audio().MusicVolume(), s.volume, 1e-6f);
            EXPECT_EQ(State(), s.state);
            EXPECT_EQ(Audio().CurrentMusic(), s.track);
            EXPECT_TRUE(Audio().MusicLoops());
        }
    }
}

TEST_F(TownMusicTest, ZoneChangesDuringAFadeAndTheRestart)
{
    GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    GameSoundMgr::s_inst.SetVolumeBGM(0.5f);
    // Into the camping zone and back before the fade-out ends: the park track starts again anew.
    StandAt(pf::Float3(-120, 0, 0));
    // Sets zone 3 and state 1; the half second after it takes the volume from 0.5 to 0.25.
    Map14::CheckAndThenPlayBGMTownTheme(m_user);
    Map14::UpdateBGM(0.5f);
    StandAt(pf::Float3(0, 0, 0));
    Map14::CheckAndThenPlayBGMTownTheme(m_user);
    EXPECT_EQ(State(), 1);
    EXPECT_NEAR(Audio().MusicVolume(), 0.25f, 1e-6f) << "the fade-out runs on";
    // Counting the play events is needed because the park track is the current one before and
    // after; its name alone would not show the new start.
    const std::size_t plays = Audio().Events(pf::AudioRecorder::Op::PlayMusic).size();
    Map14::UpdateBGM(0.5f);
    ASSERT_EQ(Audio().Events(pf::AudioRecorder::Op::PlayMusic).size(), plays + 1);
    EXPECT_EQ(Audio().CurrentMusic(), "BGM_Park01.ogg");
    // A change mid-fade-in fades out from the partial volume.
    Map14::UpdateBGM(0.2f);
    StandAt(pf::Float3(0, 0, 150));
    Map14::CheckAndThenPlayBGMTownTheme(m_user);
    EXPECT_EQ(State(), 1);
    Map14::UpdateBGM(0.1f);
    // The fade-in had reached 0.2 * 0.5 = 0.1, and the 0.1 s of fade-out takes 0.05 off that.
    EXPECT_NEAR(Audio().MusicVolume(), 0.05f, 1e-6f);
    // The restart during a fade: the zone's track at 0.5 at once, no fade-in after.
    Map14::TurnOnBGM();
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(Audio().CurrentMusic(), "BGM_HotSpring01.ogg");
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.5f);
    // The restart plays the zone's track again even when it is the one playing.
    const std::size_t before = Audio().Events(pf::AudioRecorder::Op::PlayMusic).size();
    Zone() = 2;
    GameSoundMgr::s_inst.PlayBGM("BGM_Hotel01.ogg", true);
    GameSoundMgr::s_inst.SetVolumeBGM(0.8f);
    Map14::TurnOnBGM();
    // Two more events: one from the direct PlayBGM above and one from the restart.
    EXPECT_EQ(Audio().Events(pf::AudioRecorder::Op::PlayMusic).size(), before + 2);
    EXPECT_EQ(Audio().CurrentMusic(), "BGM_Hotel01.ogg");
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.5f);
    // A zone outside 0-4: volume and state only.
    Zone() = -1;
    // A running fade-in is set up so that the 0 below shows the restart ending it, even with no
    // track to play.
    State() = 2;
    Map14::TurnOnBGM();
    EXPECT_EQ(Audio().Events(pf::AudioRecorder::Op::PlayMusic).size(), before + 2);
    EXPECT_EQ(State(), 0);
}

TEST_F(TownMusicTest, WithMusicOffTheFadeWaitsOnTheUnchangedVolume)
{
    GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    GameSoundMgr::s_inst.SetVolumeBGM(0.5f);
    // Switched off only after the track and volume are set, so the checks below start from a known
    // 0.5.
    Common::GetMyClientData()->bMusicOff = true;
    Zone() = 3;
    State() = 1;
    const std::size_t plays = Audio().Events(pf::AudioRecorder::Op::PlayMusic).size();
    Map14::UpdateBGM(0.5f);
    EXPECT_EQ(State(), 1) << "0.5 - 0.25 is above 0";
    // The volume is still 0.5, as the step before could not lower it, so 0.5 - 0.5 reaches 0 and
    // the state moves on without a track being started.
    Map14::UpdateBGM(1.0f);
    EXPECT_EQ(State(), 2);
    EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.5f);
    Map14::UpdateBGM(0.01f);
    EXPECT_EQ(State(), 0) << "the unchanged 0.5 ends the fade-in";
    // The restart must not play anything either while music is off; the event count stays as it
    // was.
    Map14::TurnOnBGM();
    EXPECT_EQ(Audio().Events(pf::AudioRecorder::Op::PlayMusic).size(), plays);
    EXPECT_EQ(Audio().CurrentMusic(), "BGM_Park01.ogg");
}

} // namespace
