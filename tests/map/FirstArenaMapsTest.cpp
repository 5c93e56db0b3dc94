// The first arena maps built through the load road: their tables, the callbacks' special objects and the
// mode objects handed back when a built slot is shown again.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map00.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map07.h"
#include "Map/Map09.h"
#include "Map/Map10.h"
#include "Map/Map11.h"
#include "Map/Map12.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"

#include "pf/Scene.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Gathers the slot's objects in list order, so that index i can be compared with table row i. The
// slot keeps ownership, and an unbuilt slot gives an empty vector.
std::vector<MapObject*> Objects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// The length is compared first because the subtraction is unsigned: a string shorter than the tail
// would wrap round and make compare throw.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each test builds what it needs in the shared static slots. The fixture sets the same mode and a
// fresh layer beforehand, and afterwards empties the slots and the mode objects that the maps have
// filled.
class FirstArenaMapsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        Cloud::MapData::SetMode(1);
        m_pLayer = pf::LayerNode::create();
        // Held for the whole test and given back as the last act of TearDown, when the maps under
        // the layer are gone and the map data no longer points to it.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        UtilMap::RemoveAllMapDatas();
        MapLoadSystem::ResetSlotBuilders();
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        // The loads hand bottle models to the assault and escort modes. These pointers are cleared
        // so that none of them stays behind into the next test, where a null check would meet it.
        Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
        Mode::Mgr::GetEscort()->SetSarnSprite(0, nullptr);
        Mode::Mgr::GetEscort()->SetSarnSprite(1, nullptr);
        m_pLayer->release();
    }

    // Looks a model up by file name and returns the first match in row order, or null. Objects
    // without a model are passed over.
    MapObject* Find(unsigned char slot, const std::string& file)
    {
        for (MapObject* object : Objects(slot))
            if (object->m_pSpr3d != nullptr && object->m_pSpr3d->getFile() == file)
                return object;
        return nullptr;
    }

    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

// One entry describes one map by pointing at its static tables, so nothing is copied and the test
// reads the same rows as the loader. The last member holds the expected number of set flags in
// each of the four tables.
struct MapTables
{
    const char* name;
    unsigned char slot;
    int count;
    const char* const* meshNames;
    const bool* skipOpacity;
    const bool* isBase;
    const bool* skipCollision;
    const bool* camCollision;
    int flags[4]; // skip opacity, base, skip collision, camera collision
};

// The namespace name serves twice: #ns turns it into the text for the trace, and ns:: reaches the
// tables. The flag list has to arrive through __VA_ARGS__ because braces do not shield commas from
// the preprocessor: {1, 3, 0, 0} comes in as four arguments and is joined again in the expansion.
#define MAP_TABLES(ns, slot, ...)                                                                            \
    MapTables                                                                                                \
    {                                                                                                        \
#ns, slot, ns::kObjectCount, ns::meshNames, ns::skipOpacity, ns::isBase, ns::skipCollision,          \
            ns::camCollision, __VA_ARGS__                                                                    \
    }

// The order matters, as the test below pairs these entries with its list of counts by position.
// Slot and map numbers are unrelated: Map00 loads in slot 16 and Map07 in slot 5.
const MapTables kMaps[] = {
    MAP_TABLES(Map00, 16, {1, 3, 0, 0}), MAP_TABLES(Map01, 0, {1, 6, 0, 0}),
    MAP_TABLES(Map02, 1, {0, 25, 3, 0}), MAP_TABLES(Map03, 2, {4, 7, 0, 0}),
    MAP_TABLES(Map07, 5, {0, 1, 0, 43}), MAP_TABLES(Map09, 11, {28, 17, 0, 0}),
    MAP_TABLES(Map10, 12, {0, 4, 3, 0}), MAP_TABLES(Map11, 13, {4, 3, 0, 210}),
    MAP_TABLES(Map12, 14, {4, 7, 0, 0}),
};

TEST_F(FirstArenaMapsTest, TablesHaveTheirCountsAndFlagsFollowTheNamesSaveTheBottlesAndSigns)
{
    // Written out apart from kObjectCount, so a table that grows or shrinks has to be changed here
    // as well. The first value, 87, belongs to Map00 and the last, 85, to Map12.
    const int counts[] = {87, 90, 114, 67, 44, 159, 148, 225, 85};
    int m = 0;
    for (const MapTables& map : kMaps)
    {
        SCOPED_TRACE(map.name);
        EXPECT_EQ(map.count, counts[m++]);
        int flags[4] = {};
        for (int i = 0; i < map.count; ++i)
        {
            const std::string name = map.meshNames[i];
            flags[0] += map.skipOpacity[i];
            flags[1] += map.isBase[i];
            flags[2] += map.skipCollision[i];
            flags[3] += map.camCollision[i];
            // Escort bottles are base rows although their names lack the "_b" ending, as with
            // "map03_bottle01_2.c3b". The underscore in the pattern matters: "sarnbottle001_2.c3b"
            // does not contain "_bottle0" and so is not exempted.
            const bool escortBottle = name.find("_bottle0") != std::string::npos;
            // Comparing find with 0 asks for the text at the very start of the name. Signs are
            // see-through rows without the "_s" ending.
            const bool sign = name.find("map11_sign") == 0;
            EXPECT_EQ(map.isBase[i], EndsWith(name, "_b.c3b") || escortBottle) << name;
            EXPECT_EQ(map.skipOpacity[i], EndsWith(name, "_s.c3b") || sign) << name;
            EXPECT_EQ(map.skipCollision[i], EndsWith(name, "_x.c3b")) << name;
            // Only the plain ending counts: a name that goes on after "_cam" would not be expected
            // to have the flag.
            EXPECT_EQ(map.camCollision[i], EndsWith(name, "_cam.c3b")) << name;
        }
        // The sums catch what the name rules cannot: a model renamed together with its flag would
        // pass row by row but change the map's total.
        for (int f = 0; f < 4; ++f)
            EXPECT_EQ(flags[f], map.flags[f]) << f;
    }
    // The six escort bottles of each escort map lead its table.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(Map03::isBase[i]);
        EXPECT_TRUE(Map12::isBase[i]);
        // Map11 has just four see-through rows in total, and this shows that they are rows 0 to 3.
        // For i of 4 and 5 the index falls back to row 0.
        EXPECT_TRUE(Map11::skipOpacity[i < 4 ? i : 0]);
    }
    // Wrapping the table entry in a std::string makes this a comparison of text; two char pointers
    // would be compared by address.
    EXPECT_EQ(std::string(Map09::meshNames[2]), "map09_jumping1_b.c3b");
    EXPECT_EQ(std::string(Map09::meshNames[158]), "map09_jumping2_b.c3b");
}

TEST_F(FirstArenaMapsTest, EveryMapLoadsOneObjectPerRowWithItsSky)
{
    for (const MapTables& map : kMaps)
    {
        SCOPED_TRACE(map.name);
        // The type is set before each load. Slots loaded in earlier passes stay built, so the loop
        // also shows that the maps can stand side by side without mixing their lists.
        Cloud::MapData::SetMapType(map.slot);
        MapLoadSystem::LoadMap(map.slot);
        const std::vector<MapObject*> objects = Objects(map.slot);
        // An ASSERT, since the loop below indexes the vector by table row.
        ASSERT_EQ(objects.size(), static_cast<std::size_t>(map.count));
        for (int i = 0; i < map.count; ++i)
            ASSERT_EQ(objects[i]->m_pSpr3d->getFile(), map.meshNames[i]);
        EXPECT_NE(Cloud::MapData::GetSkyBox(map.slot), nullptr);
        // Slots 1, 2 and 14 light themselves; the others get the load road's light.
        const pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(map.slot);
        ASSERT_NE(light, nullptr);
        const bool ownLight = map.slot == 1 || map.slot == 2 || map.slot == 14;
        // Slot 1 has a direction of its own, while slots 2 and 14 share the second one. For the
        // remaining slots the second value is only something their light must differ from.
        const pf::Float3 own = map.slot == 1 ? pf::Float3(738.8323f, -485.39096f, -729.3896f)
                                             : pf::Float3(611.90454f, -387.85352f, -327.97897f);
        EXPECT_EQ(light->getDirection() == own, ownLight);
    }
}

TEST_F(FirstArenaMapsTest, BottleGlassIsSeeThroughAndReboundOnReset)
{
    // Slot 0 holds Map01. This first load is the one that creates the objects; the later ones have
    // to find them again.
    MapLoadSystem::LoadMap(0);
    MapObject* glass = Find(0, "sarnbottle001_1_s.c3b");
    MapObject* bottle = Find(0, "sarnbottle001_2.c3b");
    ASSERT_NE(glass, nullptr);
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(glass->m_pSpr3d->getOpacity(), 150);
    EXPECT_TRUE(glass->m_pSpr3d->isForceDepthWrite());
    EXPECT_TRUE(glass->m_bSkipOpacity);
    // Row 89 is the last of the table's 90 rows, so the collision glass and the bottle at row 0
    // sit at opposite ends of the list.
    EXPECT_EQ(Map01::sarnBottleCollisionIndex, 89);
    EXPECT_EQ(Map01::sarnSpriteIndex, 0);
    const pf::Box3& box = glass->m_pSpr3d->getWorldBox();
    // The expected box is worked out and stored by value now, before the slot is left. The mode's
    // box is the glass's world box grown by 7 on every side: a side from -10 to 10 would become
    // -17 to 17.
    const pf::Box3 want(box.min - pf::Float3(7, 7, 7), box.max + pf::Float3(7, 7, 7));

    // A game reset leaves the mode without its objects; showing the slot again hands the same ones back.
    Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
    // Slot 5 is loaded in between so that slot 0 is really left and shown again, instead of being
    // loaded twice in a row.
    MapLoadSystem::LoadMap(5);
    MapLoadSystem::LoadMap(0);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), bottle->m_pSpr3d);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().min, want.min);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().max, want.max);
    // Still one object per row; a load that built the slot anew without clearing it would give
    // 180.
    EXPECT_EQ(Objects(0).size(), 90u);

    // The hidden collision model stays hidden although the slot was shown again.
    MapObject* collision = Find(0, "map01_collision01.c3b");
    ASSERT_NE(collision, nullptr);
    // Showing a slot again must not make its whole list visible. The collision model keeps its
    // hidden state and its flag, yet stays in the collision list, where it is still needed.
    EXPECT_FALSE(collision->m_pSpr3d->isVisible());
    EXPECT_TRUE(collision->m_bHide);
    EXPECT_TRUE(collision->m_bSkipOpacity);
    EXPECT_TRUE(Cloud::MapData::GetMapCollisionObjects(0)->Find(collision) != nullptr);

    // A stored row past the list skips its step.
    Mode::Mgr::GetAssault()->SetSarnSprite(nullptr);
    // Rows run from 0 to 89, so 90 is the first value outside the list. Reset must notice this and
    // leave the pointer null instead of reading past the end.
    Map01::sarnSpriteIndex = 90;
    Map01::Reset();
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), nullptr);
}

// Slot 16 holds Map00. Its bottle and glass reach the same mode object as Map01's, with the same
// opacity and the same margin of 7 around the glass.
TEST_F(FirstArenaMapsTest, TutorialBottleGoesToTheFillMode)
{
    MapLoadSystem::LoadMap(16);
    MapObject* bottle = Find(16, "sarnbottle00_2.c3b");
    MapObject* glass = Find(16, "sarnbottle00_1_s.c3b");
    ASSERT_NE(bottle, nullptr);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnSprite(), bottle->m_pSpr3d);
    EXPECT_EQ(glass->m_pSpr3d->getOpacity(), 150);
    EXPECT_EQ(Mode::Mgr::GetAssault()->GetSarnBottleAABB().max,
              glass->m_pSpr3d->getWorldBox().max + pf::Float3(7, 7, 7));
}

TEST_F(FirstArenaMapsTest, JumpPadsAndWaterfallsOfTheJumpArena)
{
    MapLoadSystem::LoadMap(1);
    MapObject* still = Find(1, "jumping_1_02_b.c3b");
    ASSERT_NE(still, nullptr);
    // This pad has speed 0 but still carries a time, a direction and an effect, so a speed of 0
    // alone does not mark a row without launch data.
    EXPECT_EQ(still->m_fJumpSpeed, 0.0f);
    EXPECT_EQ(still->m_fJumpTime, -0.7f);
    // The direction lies flat and has length 1. Its x and z are compared with a small tolerance
    // because they may carry rounding, while y must be exactly 0.
    EXPECT_NEAR(still->m_vJumpDir.z, -1.0f, 1e-5f);
    EXPECT_NEAR(still->m_vJumpDir.x, 0.0f, 1e-5f);
    EXPECT_EQ(still->m_vJumpDir.y, 0.0f);
    ASSERT_NE(still->m_pEffect, nullptr);
    ASSERT_EQ(still->m_pEffect->getChildrenCount(), 1u);
    // The cast doubles as a check: it gives null if the effect's only child is not an image node,
    // and the ASSERT then stops before the texture rectangle is read.
    auto* sprite = dynamic_cast<pf::ImageNode*>(still->m_pEffect->getChildren()[0]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), pf::Rect2(410, 540, 100, 100));

    MapObject* pad = Find(1, "jumping_2_01_b.c3b");
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->m_vJumpTarget, pf::Float3(-133.8906f, 90.08646f, -190.06601f));
    EXPECT_EQ(pad->m_fJumpSpeed, 0.9f);
    EXPECT_NE(pad->m_pEffect, nullptr);

    // The two waterfall models stay listed but hidden; their four sprites stand in for them.
    for (const char* file : {"sarn_01_x.c3b", "sarn_02_x.c3b"})
    {
        MapObject* fall = Find(1, file);
        ASSERT_NE(fall, nullptr) << file;
        EXPECT_FALSE(fall->m_pSpr3d->isVisible()) << file;
        EXPECT_TRUE(fall->m_bHide) << file;
    }
    // The nodes are kept in a static array and hang directly on the layer that the fixture passed
    // to the map data, not under the hidden models.
    for (pf::SceneNode* node : Map02::waterFall)
    {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), m_pLayer);
    }
    // Sprites 0 and 2 are placed at the same height and depth and differ only in x, one on each
    // side of the middle.
    EXPECT_EQ(Map02::waterFall[0]->getPosition3D(), pf::Float3(-46.661373f, 56, -219.25282f));
    EXPECT_EQ(Map02::waterFall[2]->getPosition3D(), pf::Float3(56.14648f, 56, -219.25282f));
}

TEST_F(FirstArenaMapsTest, EscortMapsHandBothTeamBottlesBack)
{
    struct Case
    {
        unsigned char slot;
        const char* prefix;
        void (*reset)();
        int* index;
    };
    // The index entries point at each map's live array, so the test can change the stored row that
    // Reset reads.
    const Case cases[] = {{2, "map03", Map03::Reset, Map03::teamBottleIndex},
                          {14, "map12", Map12::Reset, Map12::teamBottleIndex}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefix);
        MapLoadSystem::LoadMap(c.slot);
        const std::string prefix = c.prefix;
        MapObject* sarn = Find(c.slot, prefix + "_bottle01_2.c3b");
        MapObject* tormo = Find(c.slot, prefix + "_bottle02_2.c3b");
        ASSERT_NE(sarn, nullptr);
        ASSERT_NE(tormo, nullptr);
        // In both maps team 0's bottle is row 4 and team 1's row 5, within the six bottle rows
        // that lead the table.
        EXPECT_EQ(c.index[0], 4);
        EXPECT_EQ(c.index[1], 5);
        EXPECT_EQ(tormo->m_pSpr3d->getColor(), pf::Color3B::TORMO);
        EXPECT_EQ(Find(c.slot, prefix + "_bottle02_1b_s.c3b")->m_pSpr3d->getOpacity(), 150);

        Mode::Mgr::GetEscort()->SetSarnSprite(0, nullptr);
        Mode::Mgr::GetEscort()->SetSarnSprite(1, nullptr);
        // Both pointers were cleared just above, so only Reset, working from the stored rows, can
        // have set them again.
        c.reset();
        EXPECT_EQ(Mode::Mgr::GetEscort()->GetSarnSprite(0), sarn->m_pSpr3d);
        EXPECT_EQ(Mode::Mgr::GetEscort()->GetSarnSprite(1), tormo->m_pSpr3d);

        // A stored row past the list binds nothing for that team.
        Mode::Mgr::GetEscort()->SetSarnSprite(1, nullptr);
        // The tables have 67 and 85 rows, so 500 lies past the end of either. Team 0's row is left
        // valid to show that one bad row does not disturb the other team.
        c.index[1] = 500;
        c.reset();
        EXPECT_EQ(Mode::Mgr::GetEscort()->GetSarnSprite(1), nullptr);
        Mode::Mgr::GetEscort()->SetSarnSprite(0, nullptr);
    }
}

// Slot 11 holds Map09, whose pads draw their launch data from a way point graph. Without one they
// must stay as created: no effect, a zero target and speed 0.
TEST_F(FirstArenaMapsTest, GlassArenaPadsWithoutAGraphStayBare)
{
    MapLoadSystem::LoadMap(11);
    for (const char* file : {"map09_jumping1_b.c3b", "map09_jumping2_b.c3b"})
    {
        MapObject* pad = Find(11, file);
        ASSERT_NE(pad, nullptr) << file;
        EXPECT_EQ(pad->m_pEffect, nullptr) << file;
        EXPECT_EQ(pad->m_vJumpTarget, pf::Float3()) << file;
        EXPECT_EQ(pad->m_fJumpSpeed, 0.0f) << file;
    }
    MapObject* glass = Find(11, "map09_glass_mesh3_s.c3b");
    ASSERT_NE(glass, nullptr);
    // The glass of this arena is set to 144, not to the 150 used for the bottles, and it forces
    // depth writing.
    EXPECT_EQ(glass->m_pSpr3d->getOpacity(), 144);
    EXPECT_TRUE(glass->m_pSpr3d->isForceDepthWrite());
    EXPECT_FALSE(Find(11, "map09_collision02.c3b")->m_pSpr3d->isVisible());
    EXPECT_FALSE(Find(13, "map11_collision01.c3b") != nullptr); // slot 13 was never built
    MapLoadSystem::LoadMap(13);
    // The same lookup that gave null before the load now finds the model, already marked as
    // hidden.
    EXPECT_TRUE(Find(13, "map11_collision01.c3b")->m_bHide);
}

TEST_F(FirstArenaMapsTest, GlassArenaPadTakesItsJumpFromTheGraphsStand)
{
    // Three points; the second and third carry stands, the third the one this pad names.
    rapidjson::Document doc;
    // The stand is found by its model file name and not by position: point A has no stand, and B's
    // names another pad, so both must be passed over. B's stand also lacks the jump fields, which
    // shows that a sparse entry does not upset the reading.
    doc.Parse(R"({"WAY_POINT_ARRAY":[{"NAME":"A"},{"NAME":"B"},{"NAME":"C"}],
        "WAY_POINT_JUMP_INFOR_ARRAY":[
          {"WAY_POINT_NAME":"B","MODEL_FILE_NAME":"map09_jumping2_b.c3b"},
          {"WAY_POINT_NAME":"C","MODEL_FILE_NAME":"map09_jumping1_b.c3b","JUMPING":{"X":-151,"Y":95,"Z":0},
           "JUMPING_TIME":-0.5,"JUMPING_SPEED":1.4,"JUMPING_SPRITE":{"DIRECTION":{"X":1,"Y":0,"Z":0}}}]})");
    KV_WAY_POINT::MapWayPoint graph;
    graph.Init(doc, 11, 9);

    auto* model = Sprite3DMergeExtend::create("map09_jumping1_b.c3b", -1);
    ASSERT_NE(model, nullptr);
    // The model is given its place before the pad is set up, because the sprite's position is
    // taken from the model's world box.
    model->setPosition3D(pf::Float3(-15, 0, 0.2f));
    MapObject pad;
    pad.m_pSpr3d = model;
    Map09::SetUpJumpPad(&pad, "map09_jumping1_b.c3b", &graph);
    EXPECT_EQ(pad.m_vJumpTarget, pf::Float3(-151, 95, 0));
    EXPECT_EQ(pad.m_fJumpTime, -0.5f);
    EXPECT_EQ(pad.m_fJumpSpeed, 1.4f);
    ASSERT_NE(pad.m_pEffect, nullptr);
    // The sprite stands on top of the model's box.
    const pf::Box3& box = model->getWorldBox();
    EXPECT_EQ(pad.m_pEffect->getPosition3D(), pf::Float3(box.center().x, box.max.y, box.center().z));
    // The pad stands at x -15 and its target at x -151, so the jump runs along negative x. The
    // height difference of 95 does not enter the direction, whose y stays exactly 0.
    EXPECT_NEAR(pad.m_vJumpDir.x, -1.0f, 1e-3f);
    EXPECT_EQ(pad.m_vJumpDir.y, 0.0f);

    // A name no stand carries leaves the pad bare.
    MapObject bare;
    // A second object is needed because the first already carries launch data. The model can be
    // shared, since this object must end up without an effect of its own.
    bare.m_pSpr3d = model;
    Map09::SetUpJumpPad(&bare, "map09_jumping3_b.c3b", &graph);
    EXPECT_EQ(bare.m_pEffect, nullptr);
    EXPECT_EQ(bare.m_vJumpTarget, pf::Float3());
    // The name is one the graph does know, so only the null graph can be the reason for the
    // missing effect. A null graph is allowed and leaves the pad bare.
    Map09::SetUpJumpPad(&bare, "map09_jumping1_b.c3b", nullptr);
    EXPECT_EQ(bare.m_pEffect, nullptr);
}

} // namespace
