// The per-slot lookups: free-for-all points, map pictures, thumbnails, way-point scripts, far planes,
// and slot numbers past the 30 slots.
#include "Cloud/MapData.h"
#include "Map/UtilMap.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <string>

namespace
{

// The current slot is static state in MapData, so each test puts it back to 0 and the next one
// does not inherit the last slot of a loop.
class UtilMapLookupTest : public ::testing::Test
{
protected:
    void TearDown() override { Cloud::MapData::SetMapType(0); }
};

// Slots 1 and 5 answer for indices up to 15, and index 16 is refused. The slot comes from
// SetMapType, not from an argument, so it has to be set before each lookup.
TEST_F(UtilMapLookupTest, FreeForAllPointsOnlyOnSlotsOneAndFive)
{
    struct Case
    {
        unsigned char slot;
        unsigned char index;
        bool found;
        pf::Float3 position;
        pf::Float3 facing;
    };
    const Case cases[] = {
        {1, 0, true, {-166, 43.5f, -130}, {1, 0, 0}},
        {1, 15, true, {171, 0, 51}, {-1, 0, 0}},
        {5, 1, true, {101, 0, 66}, {-0.75f, 0, -0.75f}},
        {5, 15, true, {-61, 0, -34}, {1, 0, 0}},
        {1, 16, false, {}, {}},
        {0, 0, false, {}, {}},
        {4, 3, false, {}, {}},
        {29, 0, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.slot) << "/" << int(c.index));
        Cloud::MapData::SetMapType(c.slot);
        // The starting values match no row of the table, and differ from each other, so an output
        // that was written or swapped by mistake shows up.
        pf::Float3 position(9, 9, 9);
        pf::Float3 facing(8, 8, 8);
        EXPECT_EQ(c.found, UtilMap::GetRandomRespawnPosAndRot(position, facing, c.index));
        // A lookup that finds nothing must leave its outputs alone: for slot 1 with index 16 the
        // position is still (9, 9, 9) afterwards.
        EXPECT_EQ(position, c.found ? c.position : pf::Float3(9, 9, 9));
        EXPECT_EQ(facing, c.found ? c.facing : pf::Float3(8, 8, 8));
    }
}

// The number in the picture name can't be worked out from the slot: slot 0 gives 1, but slot 11
// gives 9, slot 19 gives 21 and slot 22 gives 20. Slots 28 and 29 share one picture, and an empty
// name means the slot has none.
TEST_F(UtilMapLookupTest, MapPicturesBySlot)
{
    const struct
    {
        unsigned char slot;
        const char* picture;
    } cases[] = {
        {0, "map_1_a0.pvr.ccz"},
        {5, "map_6_a0.pvr.ccz"},
        {6, ""},
        {11, "map_9_a0.pvr.ccz"},
        {12, ""},
        {13, "map_11_a0.pvr.ccz"},
        {17, "map_15_a0.pvr.ccz"},
        {18, ""},
        {19, "map_21_a0.pvr.ccz"},
        {22, "map_20_a0.pvr.ccz"},
        {25, "map_26_a0.pvr.ccz"},
        {26, "map_28_a0.pvr.ccz"},
        {28, "map_30_a0.pvr.ccz"},
        {29, "map_30_a0.pvr.ccz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilMap::GetMapImageName(c.slot), c.picture) << int(c.slot);
}

// A rectangle means nothing without its atlas, as slots 0 and 23 use the same one in different
// atlases. Slots without a thumbnail give an empty atlas name and a default rectangle.
TEST_F(UtilMapLookupTest, ThumbnailsNameTheirAtlasAndRectangle)
{
    const struct
    {
        unsigned char slot;
        const char* atlas;
        pf::Rect2 rect;
    } cases[] = {
        {0, "ui15_a8.pvr.ccz", {0, 0, 340, 200}},
        {23, "ui16_a8.pvr.ccz", {0, 0, 340, 200}}, // the same rectangle in the other atlas
        {14, "ui15_a8.pvr.ccz", {680, 400, 340, 200}},
        {24, "ui15_a8.pvr.ccz", {340, 600, 340, 200}},
        {29, "ui16_a8.pvr.ccz", {0, 400, 340, 200}},
        {18, "", {}},
        {15, "", {}},
        {8, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        const UtilMap::MapRectInfo info = UtilMap::GetMapRectInfo(c.slot);
        EXPECT_EQ(info.atlas, c.atlas);
        EXPECT_EQ(info.rect, c.rect);
        // The rectangle can also be asked for alone, and both lookups have to agree for every slot
        // listed.
        EXPECT_EQ(UtilMap::GetMapRect(c.slot), c.rect);
    }
    // Pins the size of the thumbnail table, so adding or removing an entry means changing this
    // number too.
    EXPECT_EQ(UtilMap::mapSpriteNamesByMapType.size(), 21u);
}

// The values are whole numbers that a float holds exactly, so plain equality is enough here.
TEST_F(UtilMapLookupTest, FarPlanesBySlot)
{
    const struct
    {
        unsigned char slot;
        float far;
    } cases[] = {{0, 320}, {1, 5000}, {2, 500}, {17, 500}, {18, 250}, {19, 500}, {29, 500}};
    for (const auto& c : cases)
        EXPECT_EQ(UtilMap::Camera::GetFar(c.slot), c.far) << int(c.slot);
}

// The built-in scripts parse as one JSON document each (slot 13's two pieces joined) and keep their
// next-hop tables in step with their way points.
TEST_F(UtilMapLookupTest, BuiltInWayPointScriptsOfSlotsElevenAndThirteen)
{
    const struct
    {
        unsigned char slot;
        int mode;
        unsigned points;
        unsigned jumps;
    } cases[] = {{11, 9, 50, 2}, {13, 1, 53, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.slot));
        // A slot with a built-in script names no script file, so a caller can tell the two sources
        // apart by the null.
        EXPECT_EQ(nullptr, UtilMap::GetMapWayPointScriptFileName(c.slot));
        const char* first = UtilMap::GetMapWayPointScriptString(c.slot);
        ASSERT_NE(nullptr, first);
        // The pieces are joined before parsing because JSON cut in two does not parse piece by
        // piece. The second piece may be null, as it is for slot 11.
        std::string text = first;
        if (const char* second = UtilMap::GetMapWayPointScriptStringSecondPiece(c.slot))
            text += second;
        rapidjson::Document doc;
        doc.Parse(text.c_str());
        // Has to stop the test: looking up members in a document that failed to parse would trip
        // RapidJSON's own assertions.
        ASSERT_FALSE(doc.HasParseError());
        const auto& entry = doc["MAP_WAY_POINT_ARRAY"][0];
        EXPECT_EQ(entry["MODE_IDX"].GetInt(), c.mode);
        const auto& points = entry["WAY_POINT_ARRAY"];
        ASSERT_EQ(points.Size(), c.points);
        for (unsigned i = 0; i < points.Size(); ++i)
        {
            EXPECT_EQ(points[i]["NAME"].GetString(), "WP_" + std::to_string(i));
            const auto& hops = points[i]["COOKED_DEST_ARRAY"];
            // The hop table is square, one entry per way point in each way point: 50 by 50 for
            // slot 11. The size check also keeps the index on the next line in range.
            ASSERT_EQ(hops.Size(), c.points);
            // The entry from a way point to itself must be 255, so the diagonal of the table is
            // fixed.
            EXPECT_EQ(hops[i].GetInt(), 255);
        }
        EXPECT_EQ(entry["WAY_POINT_JUMP_INFOR_ARRAY"].Size(), c.jumps);
    }
    EXPECT_EQ(nullptr, UtilMap::GetMapWayPointScriptString(0));
    EXPECT_EQ(nullptr, UtilMap::GetMapWayPointScriptStringSecondPiece(11));
}

// A slot number past the 30 slots (as a server may send) is refused with one line, never indexed.
TEST_F(UtilMapLookupTest, SlotsPastTheThirtyAreRefusedWithALine)
{
    pf::test::Rig rig;
    const unsigned char bad = 30;
    // Emptied here so that the count below covers just the calls that follow.
    pf::SysLog::Get().Clear();
    EXPECT_EQ(UtilMap::GetMapImageName(bad), "");
    EXPECT_EQ(UtilMap::GetMapRect(bad), pf::Rect2());
    EXPECT_EQ(UtilMap::GetMapRectInfo(200).atlas, "");
    EXPECT_EQ(nullptr, UtilMap::GetMapWayPointScriptString(255));
    EXPECT_EQ(nullptr, Cloud::MapData::GetMapObjects(bad));
    EXPECT_EQ(nullptr, Cloud::MapData::GetGridMap(bad));
    EXPECT_EQ(nullptr, Cloud::MapData::GetSkyBox(bad));
    Cloud::MapData::SetSkyBox(bad, nullptr);
    // Eight calls above, eight lines: a refused lookup reports once, even if it is built on
    // another lookup that checks the slot as well.
    EXPECT_EQ(pf::SysLog::Get().All().size(), 8u);
    for (const auto& line : pf::SysLog::Get().All())
        EXPECT_NE(line.text.find("is not one of the 30"), std::string::npos) << line.text;

    // Comes after the log has been counted, so whatever these calls write can't upset the eight.
    // The bad slot is made current here, and both spawn lookups must then fail without touching
    // their outputs.
    Cloud::MapData::SetMapType(bad);
    pf::Float3 position(1, 2, 3);
    pf::Float3 facing(4, 5, 6);
    EXPECT_FALSE(UtilMap::GetRespawnPosAndRot(position, facing, 0, 0));
    EXPECT_FALSE(UtilMap::GetRandomRespawnPosAndRot(position, facing, 0));
    EXPECT_EQ(position, pf::Float3(1, 2, 3));
    EXPECT_EQ(facing, pf::Float3(4, 5, 6));
}

} // namespace
