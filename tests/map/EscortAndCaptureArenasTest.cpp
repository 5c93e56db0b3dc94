// The escort arena (slot 20) and the capture arena with clouds (slot 21), built through the load road:
// their tables, their pads, what they hand to the escort and capture modes, and what a later load or the
// next battle does to them.
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "System/MapWayPointMgr.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The table namespaces are numbered one below the slots: slot 20 is checked against Map19 and slot
// 21 against Map20, and the sky names "19" and "20" follow the tables, not the slots.
constexpr unsigned char kEscortSlot = 20;
constexpr unsigned char kCaptureSlot = 21;

// Copies the slot's list in list order, which the tests rely on: entry n must be the object of
// table row n. The pointers are borrowed from the slot and must not be used once its map data is
// removed.
std::vector<MapObject*> SlotObjects(unsigned char slot)
{
    std::vector<MapObject*> out;
    CPList* list = Cloud::MapData::GetMapObjects(slot);
    // GetNext returns the current object and also moves pos on, so the loop header has no step of
    // its own. An empty list gives an empty vector.
    for (__Position pos = list->GetHeadPosition(); pos != nullptr;)
        out.push_back(static_cast<MapObject*>(list->GetNext(pos)));
    return out;
}

// Compares the file of the right face only; the map number in that one name is enough to tell one
// arena's sky from another's.
bool SkyIs(unsigned char slot, const std::string& name)
{
    const pf::CubeTexture* cube = Cloud::MapData::GetTextureCube(slot);
    // The null test must come first: a slot without a sky then yields false instead of a call
    // through a null pointer.
    return cube != nullptr &&
           cube->getFaceFile(pf::CubeTexture::Right) == "skybox_right_" + name + "_a0.pvr.ccz";
}

// The slots, the tables' bottle rows and the mode objects are reached through static calls and
// outlive a single test. SetUp therefore puts the shared state into a known form, and TearDown
// empties what a test has built or bound.
class EscortAndCaptureArenasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cloud::MapData::Init();
        Cloud::MapData::SetAmbientLight(nullptr);
        Cloud::CameraData::Init();
        Cloud::GameData::SetIsOptimizeTest(false);
        m_pLayer = pf::LayerNode::create();
        // Takes the fixture's own reference to the layer. It is paired with the release at the end
        // of TearDown and keeps the layer alive while map data is built under it and removed
        // again.
        m_pLayer->retain();
        Cloud::MapData::SetLayer(m_pLayer);
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
    }

    void TearDown() override
    {
        // Runs while the layer is still set and still held, so the models are removed before their
        // parent goes away.
        UtilMap::RemoveAllMapDatas();
        MapLoadSystem::ResetSlotBuilders();
        // Goes over the grids of all slots, not just the two used here, so no test has to record
        // what it loaded. The cast is there because the slot parameter is an unsigned char while
        // the counter is an int.
        for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            Cloud::MapData::GetGridMap(static_cast<unsigned char>(slot))->clear();
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::Init();
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(0);
        Escort().Release();
        Capture().Release();
        // Comes last, after SetLayer(nullptr), so the map data no longer points at the layer when
        // this reference is dropped.
        m_pLayer->release();
    }

    static Mode::Escort& Escort() { return *Mode::Mgr::GetEscort(); }
    static Mode::CaptureSarn& Capture() { return *Mode::Mgr::GetCaptureSarn(); }

    // Mode and map type are set before LoadMap so that the load finds both in place. Tests that
    // only repeat a load call LoadMap directly, because the two values still stand from the first
    // build.
    static void Build(unsigned char slot, unsigned char mode)
    {
        Cloud::MapData::SetMode(mode);
        Cloud::MapData::SetMapType(slot);
        MapLoadSystem::LoadMap(slot);
    }

    // As a member, the rig exists before SetUp runs and is destroyed only after TearDown has
    // finished, so it covers all creation and release of nodes.
    pf::test::Rig m_rig;
    pf::LayerNode* m_pLayer = nullptr;
};

// ---- The escort arena ----

TEST_F(EscortAndCaptureArenasTest, EscortArenaTablesFollowTheirRowRules)
{
    // The totals back up the checks made row by row. Rows 2 to 11 give ten base rows, so the
    // expected 23 leaves thirteen later rows whose names end in "_b.c3b". A bool adds 0 or 1 to
    // the sum.
    int bases = 0, cams = 0;
    for (int row = 0; row < Map19::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        const std::string name = Map19::meshNames[row];
        if (row >= 12 && row <= 132)
        {
            // Mesh numbers run down while rows run up: row 12 is mesh 121 and row 132 is mesh 1. A
            // row inserted or dropped in this stretch shifts every name after it and fails here.
            const std::string n = std::to_string(133 - row);
            EXPECT_TRUE(name == "map19_t1_mesh" + n + "_cam.c3b" || name == "map19_t1_mesh" + n + "_b.c3b");
        }
        // The size test guards the subtraction. With a name shorter than six characters the
        // unsigned start position would wrap round, and compare would throw.
        const bool b = name.size() > 6 && name.compare(name.size() - 6, 6, "_b.c3b") == 0;
        EXPECT_EQ(Map19::isBase[row], (row >= 2 && row <= 11) || (row >= 12 && b));
        EXPECT_EQ(Map19::camCollision[row], name.find("_cam.c3b") != std::string::npos);
        EXPECT_EQ(Map19::skipCollision[row], row <= 1);
        // These are the four rows that the build test below expects at opacity 150. Rows 7 and 9,
        // which lie among them, are the solid bottles and stay unflagged.
        EXPECT_EQ(Map19::skipOpacity[row], row == 6 || row == 8 || row == 10 || row == 11);
        EXPECT_EQ(Map19::angles[row], 0.0f);
        bases += Map19::isBase[row];
        cams += Map19::camCollision[row];
    }
    EXPECT_EQ(bases, 23);
    EXPECT_EQ(cams, 114);
    EXPECT_STREQ(Map19::meshNames[12], "map19_t1_mesh121_b.c3b");
    EXPECT_STREQ(Map19::meshNames[133], "map19_t1_pipe_mesh6_cam.c3b");
    EXPECT_STREQ(Map19::meshNames[138], "map19_t1_pipe_mesh1_cam.c3b");
    EXPECT_STREQ(Map19::meshNames[139], "map19_collision01.c3b");
    // The launch boxes stand exactly where the visible middle pads do.
    EXPECT_EQ(Map19::positions[139], Map19::positions[0]);
    EXPECT_EQ(Map19::positions[140], Map19::positions[1]);
}

TEST_F(EscortAndCaptureArenasTest, EscortArenaBuildsItsPadsGlassesAndBottles)
{
    Build(kEscortSlot, 11);
    const std::vector<MapObject*> objects = SlotObjects(kEscortSlot);
    // This has to be an ASSERT: the code below indexes rows up to 140, and a shorter vector would
    // be read past its end.
    ASSERT_EQ(objects.size(), 141u);
    for (int row = 0; row < 141; ++row)
    {
        ASSERT_NE(objects[row]->m_pSpr3d, nullptr) << row;
        EXPECT_EQ(objects[row]->m_pSpr3d->getFile(), Map19::meshNames[row]) << row;
    }
    EXPECT_TRUE(SkyIs(kEscortSlot, "19"));

    // The visible middle pads do not launch; the launch boxes at their places do.
    for (int row : {0, 1})
    {
        // A zero target is what a row without launch data shows, so comparing with a default
        // Float3 tells a still pad from a launching one.
        EXPECT_EQ(objects[row]->m_vJumpTarget, pf::Float3()) << row;
        EXPECT_EQ(objects[row]->m_pEffect, nullptr) << row;
    }
    EXPECT_EQ(objects[139]->m_vJumpTarget, pf::Float3(-40, 60, -54.5f));
    EXPECT_EQ(objects[140]->m_vJumpTarget, pf::Float3(40, 60, 54.25f));
    EXPECT_EQ(objects[5]->m_vJumpTarget, pf::Float3(-102, 0.3221f, 22.5f))
        << "pad 5 throws at its own height";
    for (int row : {2, 3, 4, 5, 139, 140})
    {
        ASSERT_NE(objects[row]->m_pEffect, nullptr) << row;
        const pf::Float3 at = objects[row]->m_pSpr3d->getPosition3D();
        const pf::Float3 pad = objects[row]->m_pEffect->getPosition3D();
        // Only x and z are compared, with a quarter unit of play on each. The height of the effect
        // is left open, since it need not equal the model's own.
        EXPECT_LE(std::abs(at.x - pad.x), 0.25f) << row;
        EXPECT_LE(std::abs(at.z - pad.z), 0.25f) << row;
    }

    for (int row : {6, 8, 10, 11})
    {
        // The see-through rows need all three settings together: the lowered opacity, the
        // nearest-depth sorting and the flag on the object. Rows 7 and 9 are checked next to show
        // that the neighbouring bottles got neither of the first two.
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), 150) << row;
        EXPECT_TRUE(objects[row]->m_pSpr3d->isDepthSortNearest()) << row;
        EXPECT_TRUE(objects[row]->m_bSkipOpacity) << row;
    }
    for (int row : {7, 9})
    {
        EXPECT_EQ(objects[row]->m_pSpr3d->getOpacity(), 255) << row;
        EXPECT_FALSE(objects[row]->m_pSpr3d->isDepthSortNearest()) << row;
    }
    // The tint, the stored row and the mode's pointer must agree on the team: row 7 is tinted and
    // belongs to team 1, row 9 is untinted and belongs to team 0.
    EXPECT_EQ(objects[7]->m_pSpr3d->getColor(), pf::Color3B::TORMO);
    EXPECT_NE(objects[9]->m_pSpr3d->getColor(), pf::Color3B::TORMO);
    EXPECT_EQ(Map19::teamBottleIndex[0], 9);
    EXPECT_EQ(Map19::teamBottleIndex[1], 7);
    EXPECT_EQ(Escort().GetSarnSprite(0), objects[9]->m_pSpr3d);
    EXPECT_EQ(Escort().GetSarnSprite(1), objects[7]->m_pSpr3d);

    // A later load of the slot hands the same two back, as often as it runs.
    Escort().SetSarnSprite(0, nullptr);
    // With both pointers cleared, the first pass of the loop can succeed only if the load binds
    // them again. The second pass starts with them bound and shows that one more load changes
    // neither the bottles nor the object count.
    Escort().SetSarnSprite(1, nullptr);
    for (int load = 0; load < 2; ++load)
    {
        // The slot is already built, so this load must reuse its objects. The count stays at 141,
        // and the pointers collected after the first build are still the ones handed to the mode.
        MapLoadSystem::LoadMap(kEscortSlot);
        EXPECT_EQ(SlotObjects(kEscortSlot).size(), 141u);
        EXPECT_EQ(Escort().GetSarnSprite(0), objects[9]->m_pSpr3d);
        EXPECT_EQ(Escort().GetSarnSprite(1), objects[7]->m_pSpr3d);
    }
}

// Row by row: row 7 hands team 1's bottle over before row 9 hands team 0's; a flagged row named in no
// pad list gets no launch data.
TEST_F(EscortAndCaptureArenasTest, EscortArenaStepHandsTeamOnesBottleFirst)
{
    // The vector gets its full size at once and never grows, so the addresses passed to
    // DoExtraProcess stay valid through the test.
    std::vector<MapObject> objects(3);
    std::vector<pf::Ref<Sprite3DMergeExtend>> models;
    for (MapObject& object : objects)
    {
        models.emplace_back(Sprite3DMergeExtend::create());
        // The object takes a plain pointer; the Ref in models is what the test uses to hold the
        // model. Growth of models moves the Refs but not the models they point to.
        object.m_pSpr3d = models.back().get();
    }
    // The row argument alone picks the work. The objects come from no table and no slot is built,
    // yet row 7 binds whichever model it is given.
    Map19::DoExtraProcess(&objects[0], 7);
    EXPECT_EQ(Escort().GetSarnSprite(1), objects[0].m_pSpr3d);
    // Shows that the step for row 7 leaves team 0 alone. It also relies on no bottle being left
    // over from an earlier test.
    EXPECT_EQ(Escort().GetSarnSprite(0), nullptr);
    EXPECT_EQ(Map19::teamBottleIndex[1], 7);
    Map19::DoExtraProcess(&objects[1], 9);
    EXPECT_EQ(Escort().GetSarnSprite(0), objects[1].m_pSpr3d);
    EXPECT_EQ(Map19::teamBottleIndex[0], 9);
    // Row 0 is no pad row; rows past the table change nothing.
    Map19::DoExtraProcess(&objects[2], 0);
    // Valid rows are 0 to 140, so 141 is the first row past the end and -1 the last before the
    // start. The object must come through both with its zero target and full opacity.
    Map19::DoExtraProcess(&objects[2], 141);
    Map19::DoExtraProcess(&objects[2], -1);
    EXPECT_EQ(objects[2].m_vJumpTarget, pf::Float3());
    EXPECT_EQ(objects[2].m_pSpr3d->getOpacity(), 255);
    // Row 7 is a real bottle row, but without an object there is nothing to bind, so the bottle
    // already handed over has to stay.
    Map19::DoExtraProcess(nullptr, 7);
    EXPECT_EQ(Escort().GetSarnSprite(1), objects[0].m_pSpr3d);
}

// ---- The capture arena ----

TEST_F(EscortAndCaptureArenasTest, CaptureArenaTablesFollowTheirRowRules)
{
    int bases = 0, cams = 0, skips = 0;
    for (int row = 0; row < Map20::kObjectCount; ++row)
    {
        SCOPED_TRACE(row);
        const std::string name = Map20::meshNames[row];
        if (row >= 10 && row <= 145)
        {
            // The number counts down from 136 at row 10 to 1 at row 145. The two ranges with the
            // "_b" ending are therefore rows 10 to 16 (136 to 130) and rows 29 to 34 (117 to 112),
            // thirteen names in all.
            const int n = 146 - row;
            const bool b = (n >= 130 && n <= 136) || (n >= 112 && n <= 117);
            EXPECT_EQ(name, "map20_t1_mesh" + std::to_string(n) + (b ? "_cam_b.c3b" : "_cam.c3b"));
        }
        if (row >= 146)
        {
            // The cloud rows count down as well: row 146 is mesh 33 and row 178, the last, is mesh
            // 1. Their depth must be one of four fixed layers.
            EXPECT_EQ(name, "map20_mesh" + std::to_string(179 - row) + "_cam_s.c3b");
            const pf::Float3& p = Map20::positions[row];
            EXPECT_TRUE(p.z == -185 || p.z == -205 || p.z == -215 || p.z == -235) << p.z;
            EXPECT_LE(std::abs(p.x), 383.33f);
            EXPECT_LE(std::abs(p.y), 183.33f);
        }
        const pf::Float3& p = Map20::positions[row];
        EXPECT_TRUE(p.x >= -698.78f && p.x <= 656.07f && p.y >= -512.6f && p.y <= 575.23f && p.z >= -235 &&
                    p.z <= 100);
        EXPECT_FALSE(Map20::skipCollision[row]);
        EXPECT_EQ(Map20::camCollision[row], row >= 10);
        bases += Map20::isBase[row];
        cams += Map20::camCollision[row];
        skips += Map20::skipOpacity[row];
    }
    EXPECT_EQ(bases, 23);
    // Every row from 10 on takes part in camera collision, so the total is 179 - 10 = 169.
    EXPECT_EQ(cams, 169);
    // Equals the 33 cloud rows plus the two glass rows 4 and 6 that the build test looks at.
    EXPECT_EQ(skips, 35);
}

TEST_F(EscortAndCaptureArenasTest, CaptureArenaBuildsItsCloudsGlassesPadsAndBottles)
{
    // The list is static and may hold entries from an earlier build. It is cleared once, before
    // the loop and not inside it, so the count of 33 in the second battle also proves that a
    // rebuild does not pile up to 66.
    Map20::cloudMeshes.clear();
    for (int battle = 0; battle < 2; ++battle)
    {
        SCOPED_TRACE(battle);
        Build(kCaptureSlot, 3);
        const std::vector<MapObject*> objects = SlotObjects(kCaptureSlot);
        ASSERT_EQ(objects.size(), 179u);
        EXPECT_EQ(Map20::cloudMeshes.size(), 33u);
        EXPECT_TRUE(SkyIs(kCaptureSlot, "20"));
        for (int row = 0; row < 179; ++row)
        {
            SCOPED_TRACE(row);
            ASSERT_NE(objects[row]->m_pSpr3d, nullptr);
            const Sprite3DMergeExtend* model = objects[row]->m_pSpr3d;
            const bool glass = row == 4 || row == 6;
            const bool cloud = row >= 146;
            // Glass is tested before cloud, though no row is both: glass expects 120, cloud 150,
            // and the rest 255.
            EXPECT_EQ(model->getOpacity(), glass ? 120 : cloud ? 150 : 255);
            EXPECT_EQ(model->isDepthSortNearest(), glass || cloud);
            // Reads as "glass or cloud implies the flag". Other rows may carry the flag or not, so
            // they pass either way.
            EXPECT_TRUE(objects[row]->m_bSkipOpacity || !(glass || cloud));
        }
        // Rows 8 and 9 take pads 4 and 5 by their names.
        EXPECT_EQ(objects[8]->m_vJumpTarget, pf::Float3(-210, 40, 147.5f));
        EXPECT_EQ(objects[9]->m_vJumpTarget, pf::Float3(210, 40, -147.5f));
        EXPECT_EQ(objects[0]->m_vJumpTarget, pf::Float3(-96, 80, 81.5f));
        // Row 5 is team 0's bottle and no pad, so it must have no target.
        EXPECT_EQ(objects[5]->m_vJumpTarget, pf::Float3());

        EXPECT_EQ(Map20::teamBottleIndex[0], 5);
        EXPECT_EQ(Map20::teamBottleIndex[1], 7);
        EXPECT_EQ(Capture().GetSarnSprite(0), objects[5]->m_pSpr3d);
        EXPECT_EQ(Capture().GetSarnSprite(1), objects[7]->m_pSpr3d);
        EXPECT_EQ(objects[7]->m_pSpr3d->getColor(), pf::Color3B::TORMO);
        EXPECT_NE(objects[5]->m_pSpr3d->getColor(), pf::Color3B::TORMO);

        // A new game on the slot in the same battle hands the same two back.
        Capture().Release();
        // The slot is still built at this point, so the pointers in objects hold and can be
        // compared with what the mode gets back.
        MapLoadSystem::LoadMap(kCaptureSlot);
        EXPECT_EQ(Capture().GetSarnSprite(0), objects[5]->m_pSpr3d);
        EXPECT_EQ(Capture().GetSarnSprite(1), objects[7]->m_pSpr3d);
        EXPECT_EQ(SlotObjects(kCaptureSlot).size(), 179u);

        // The battle ends; the next one builds the slot again.
        Capture().Release();
        // After this the pointers in objects must not be used. The vector ends with the pass, and
        // the next battle collects its own.
        UtilMap::RemoveAllMapDatas();
    }
}

// The order is the reverse of the escort arena's: here team 0's bottle is row 5 and comes before
// team 1's row 7.
TEST_F(EscortAndCaptureArenasTest, CaptureArenaStepHandsTeamZerosBottleFirst)
{
    std::vector<MapObject> objects(2);
    std::vector<pf::Ref<Sprite3DMergeExtend>> models;
    for (MapObject& object : objects)
    {
        models.emplace_back(Sprite3DMergeExtend::create());
        object.m_pSpr3d = models.back().get();
    }
    Map20::DoExtraProcess(&objects[0], 5);
    EXPECT_EQ(Capture().GetSarnSprite(0), objects[0].m_pSpr3d);
    EXPECT_EQ(Capture().GetSarnSprite(1), nullptr);
    Map20::DoExtraProcess(&objects[1], 7);
    EXPECT_EQ(Capture().GetSarnSprite(1), objects[1].m_pSpr3d);

    // Before any build a Reset finds nothing and leaves the mode's bottles.
    Map20::Reset();
    EXPECT_EQ(Capture().GetSarnSprite(0), objects[0].m_pSpr3d);
    EXPECT_TRUE(objects[0].m_pSpr3d->isVisible());

    // The log is emptied first so that the message found at the end can only come from the call
    // below.
    pf::SysLog::Get().Clear();
    const int row = Map20::teamBottleIndex[1];
    // Team 2 is the first number out of range. The 99 must land in neither entry, which is why
    // team 1's row is saved beforehand and compared afterwards.
    Map20::SetTeamBottleIndex(2, 99);
    EXPECT_EQ(Map20::teamBottleIndex[0], 5);
    EXPECT_EQ(Map20::teamBottleIndex[1], row);
    EXPECT_TRUE(pf::SysLog::Get().Contains("team 2 is not 0 or 1"));
}

TEST_F(EscortAndCaptureArenasTest, CaptureArenaServesItsCansAndBottleBoxesToTheCaptureMode)
{
    EXPECT_EQ(Map20::GetSarnCanPos(1, 3), pf::Float3(-209, 38.4f, 111.5f));
    EXPECT_EQ(Map20::GetSarnCanPos(0, 0), pf::Float3(175.5f, 38.4f, -111.5f));
    // Comparing addresses shows that the function returns a reference to stored data, so repeated
    // calls give the same object and not a fresh copy.
    EXPECT_EQ(&Map20::GetSarnCanPos(1, 3), &Map20::GetSarnCanPos(1, 3));
    // A team past 1 or a can past 3 is answered with the zero position, while the bottle box for a
    // bad team is a null pointer that callers have to test.
    EXPECT_EQ(Map20::GetSarnCanPos(2, 0), pf::Float3());
    EXPECT_EQ(Map20::GetSarnCanPos(0, 4), pf::Float3());
    EXPECT_EQ(Map20::GetSarnBottleSize(2), nullptr);
    EXPECT_EQ(Map20::GetSarnBottleSize(0), Map20::GetSarnBottleSize(0));

    // Mode::getSarnCanPos is given no slot, so the map type has to be set first. No map is loaded;
    // the positions come from the tables alone.
    Cloud::MapData::SetMapType(kCaptureSlot);
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            EXPECT_EQ(Mode::getSarnCanPos(team, can), Map20::GetSarnCanPos(team, can));
    // Each case asks whether a point lies in one team's bottle box. The edges do not count as
    // inside: for team 0, x -180 is out and -180.01 is in. At the lower edge, 31.400002 and
    // 31.400004 are neighbouring float values, one out and one in. The second case gives team 0's
    // point to team 1 and must fail.
    struct Case
    {
        unsigned char team;
        pf::Float3 point;
        bool inside;
    } const cases[] = {
        {0, {-192, 45, 128}, true},         {1, {-192, 45, 128}, false},
        {1, {192, 45, -128}, true},         {0, {-180, 45, 128}, false},
        {0, {-180.01f, 45, 128}, true},     {0, {-192, 31.400002f, 128}, false},
        {0, {-192, 31.400004f, 128}, true}, {0, {-192, 60.4f, 128}, false},
        {0, {-192, 45, 140}, false},        {1, {204, 45, -128}, false},
    };
    // The team is cast to int for the message because a stream prints an unsigned char as a
    // character, and 0 or 1 would not be readable.
    for (const Case& c : cases)
        EXPECT_EQ(Capture().IsInBottleBoundary(c.team, c.point), c.inside)
            << int(c.team) << ": " << c.point.x << ", " << c.point.y << ", " << c.point.z;
}

} // namespace
