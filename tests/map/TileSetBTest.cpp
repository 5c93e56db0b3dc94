// Tile set B, the sixteen tile types 18-33 of the second tile-built battle-royale map: counts, names and
// their flags, the places the map's layout relies on and the spawn points.
#include "Map/TileMap1.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// The length test comes first because the sizes are unsigned: with a tail longer than s the
// subtraction would wrap, and compare throws for a start past the end.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Returning a std::string makes the comparisons below compare text, not pointers. There is no
// bound check, so the type must be 18-33 and the index below that type's count.
std::string Name(unsigned char type, int index)
{
    return TILE_MAP1::GetTileMeshFileName(type)[index];
}

TEST(TileSetBTest, EveryTypeHasItsCountFloorPadsAndSpawns)
{
    struct Case
    {
        unsigned char type;
        int count;
        int floorIndex;
        const char* floor;
        std::vector<int> pads;
        // Zero stands for a null list from GetTileSpawnPos, not for an empty one.
        int spawns;
    };
    // The floor is the model numbered 1 in its tile, except in type 22, where it is number 64. The
    // pad lists name eight pads in all, over types 28-33.
    const Case cases[] = {
        {18, 61, 49, "map27_00_t0_mesh1_b.c3b", {}, 0},
        {19, 140, 139, "map27_01_t1_mesh1_b.c3b", {}, 8},
        {20, 108, 95, "map27_02_t2_mesh1_b.c3b", {}, 6},
        {21, 72, 71, "map27_03_t3_mesh1_b.c3b", {}, 6},
        {22, 65, 63, "map27_04_t4_mesh64_b.c3b", {}, 8},
        {23, 89, 50, "map27_05_t5_mesh1_b.c3b", {}, 6},
        {24, 88, 87, "map27_06_t6_mesh1_b.c3b", {}, 5},
        {25, 42, 41, "map27_07_t7_mesh1_b.c3b", {}, 5},
        {26, 43, 42, "map27_08_t8_mesh1_b.c3b", {}, 5},
        {27, 28, 27, "map27_09_t9_mesh1_b.c3b", {}, 5},
        {28, 63, 61, "map27_10_t10_mesh1_b.c3b", {62}, 7},
        {29, 91, 89, "map27_11_t11_mesh1_b.c3b", {90}, 6},
        {30, 47, 14, "map27_12_t12_mesh1_b.c3b", {46}, 4},
        {31, 43, 41, "map27_13_t13_mesh1_b.c3b", {42}, 5},
        {32, 108, 105, "map27_14_t14_mesh1_b.c3b", {106, 107}, 4},
        {33, 108, 83, "map27_15_t15_mesh1_b.c3b", {100, 101}, 5},
    };
    int total = 0, spawnTotal = 0;
    for (const Case& c : cases)
    {
        // The cast prints the type as a number; an unsigned char would show up as a character.
        SCOPED_TRACE(int(c.type));
        // The count has to hold before going on, since the loops below index the tables up to
        // c.count; a mismatch ends the whole test.
        ASSERT_EQ(TILE_MAP1::GetTileMeshCount(c.type), c.count);
        EXPECT_EQ(Name(c.type, c.floorIndex), c.floor);
        EXPECT_EQ(TILE_MAP1::GetTileMeshPos(c.type)[c.floorIndex], pf::Float3());
        std::vector<int> pads;
        for (int i = 0; i < c.count; ++i)
            if (TILE_MAP1::GetTileMeshJumping(c.type)[i])
                pads.push_back(i);
        EXPECT_EQ(pads, c.pads);
        const std::vector<pf::Float3>* spawns = TILE_MAP1::GetTileSpawnPos(c.type);
        if (c.spawns == 0)
            EXPECT_EQ(spawns, nullptr);
        else
        {
            ASSERT_NE(spawns, nullptr);
            EXPECT_EQ(static_cast<int>(spawns->size()), c.spawns);
        }
        // Only type 18 has spawn-box flags: one, at model 32.
        const bool* box = TILE_MAP1::GetTileSpawnBox(c.type);
        if (c.type != 18)
            EXPECT_EQ(box, nullptr);
        else
        {
            ASSERT_NE(box, nullptr);
            std::vector<int> set;
            for (int i = 0; i < c.count; ++i)
                if (box[i])
                    set.push_back(i);
            // The braces make a list with the one value 32; parentheses would make 32 zeros.
            EXPECT_EQ(set, std::vector<int>{32});
            EXPECT_EQ(Name(18, 32), "map27_00_t0_mesh18_cam.c3b");
            EXPECT_TRUE(TILE_MAP1::GetTileMeshCamCol(18)[32]);
        }
        total += c.count;
        spawnTotal += c.spawns;
    }
    // The totals also guard the case table itself, where a dropped row would otherwise pass
    // unnoticed. The row-by-row test below reaches the same 1196.
    EXPECT_EQ(total, 1196);
    EXPECT_EQ(spawnTotal, 85);
    // Same counts, own tables.
    EXPECT_NE(TILE_MAP1::GetTileMeshFileName(26), TILE_MAP1::GetTileMeshFileName(31));
    // The pad numbers run on across types: 01 belongs to type 28, 05 and 06 to type 32, 07 and 08
    // to type 33.
    EXPECT_EQ(Name(32, 106), "map27_jumping_1_05_b.c3b");
    EXPECT_EQ(Name(32, 107), "map27_jumping_1_06_b.c3b");
    EXPECT_EQ(Name(33, 100), "map27_jumping_1_07_b.c3b");
    EXPECT_EQ(Name(33, 101), "map27_jumping_1_08_b.c3b");
    EXPECT_EQ(Name(28, 62), "map27_jumping_1_01_b.c3b");
}

TEST(TileSetBTest, TypesOutsideTheSetGiveNothing)
{
    // 17 and 34 are the neighbours just outside the range, and 255 is the largest value an
    // unsigned char can take.
    for (unsigned char type : {0, 1, 17, 34, 100, 255})
    {
        SCOPED_TRACE(int(type));
        EXPECT_EQ(TILE_MAP1::GetTileMeshCount(type), 0);
        EXPECT_EQ(TILE_MAP1::GetTileMeshFileName(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshPos(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshColSkip(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshSkipOp(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshBase(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshCamCol(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileMeshJumping(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileSpawnBox(type), nullptr);
        EXPECT_EQ(TILE_MAP1::GetTileSpawnPos(type), nullptr);
    }
}

// Every row of the set: flags as the names say, model numbers without the documented gaps, places
// inside the set's bounds, spawn points inside the tile's square.
TEST(TileSetBTest, EveryModelsFlagsNameAndPlaceAgree)
{
    // Type 18 with a count of 0, for instance, would pass the loop with nothing checked; the sum
    // at the end brings that to light.
    int rows = 0;
    for (unsigned char type = 18; type <= 33; ++type)
    {
        SCOPED_TRACE(int(type));
        const int tile = type - 18;
        // Only the first number is padded to two digits: type 18 gives "map27_00_t0_mesh" and type
        // 28 gives "map27_10_t10_mesh".
        const std::string prefix = "map27_" + std::string(tile < 10 ? "0" : "") + std::to_string(tile) +
                                   "_t" + std::to_string(tile) + "_mesh";
        const int count = TILE_MAP1::GetTileMeshCount(type);
        std::set<int> numbers;
        int pads = 0;
        for (int i = 0; i < count; ++i, ++rows)
        {
            const std::string name = Name(type, i);
            SCOPED_TRACE(name);
            const bool pad = name.find("jumping") != std::string::npos;
            EXPECT_EQ(TILE_MAP1::GetTileMeshJumping(type)[i], pad);
            EXPECT_EQ(TILE_MAP1::GetTileMeshCamCol(type)[i], EndsWith(name, "_cam.c3b"));
            // Pad names such as map27_jumping_1_05_b.c3b end this way too, so such a row carries
            // both the jumping and the base flag.
            EXPECT_EQ(TILE_MAP1::GetTileMeshBase(type)[i], EndsWith(name, "_b.c3b"));
            EXPECT_EQ(TILE_MAP1::GetTileMeshColSkip(type)[i], EndsWith(name, "_x.c3b"));
            EXPECT_FALSE(TILE_MAP1::GetTileMeshSkipOp(type)[i]);
            if (pad)
            {
                ++pads;
                EXPECT_EQ(name.compare(0, 16, "map27_jumping_1_"), 0);
            }
            else
            {
                // A wrong prefix must stop the test here, because substr throws for a start past
                // the end and stoi throws when no digits follow.
                ASSERT_EQ(name.compare(0, prefix.size(), prefix), 0);
                // stoi stops at the first non-digit, so "64_b.c3b" gives 64; second is false when
                // this tile has already used the number.
                EXPECT_TRUE(numbers.insert(std::stoi(name.substr(prefix.size()))).second);
            }
            const pf::Float3& p = TILE_MAP1::GetTileMeshPos(type)[i];
            EXPECT_LE(std::abs(p.x), 480.0f);
            EXPECT_LE(std::abs(p.y), 480.0f);
            // The bound is the z of type 18's model 32, which the layout test below pins.
            EXPECT_GE(p.z, -642.00385f);
            EXPECT_LE(p.z, 227.50002f);
        }
        std::set<int> expected;
        // Pads carry no model number, so a type normally runs from 1 to count - pads. Type 19 has
        // 140 models numbered up to 141 without 63; type 33 has 108 less 2 pads, so 106 models
        // numbered up to 109 without 36, 61 and 62.
        const int last = type == 19 ? 141 : (type == 33 ? 109 : count - pads);
        for (int n = 1; n <= last; ++n)
            expected.insert(n);
        if (type == 19)
            expected.erase(63);
        if (type == 33)
            for (int n : {36, 61, 62})
                expected.erase(n);
        EXPECT_EQ(numbers, expected);
        if (const std::vector<pf::Float3>* spawns = TILE_MAP1::GetTileSpawnPos(type))
            for (const pf::Float3& p : *spawns)
            {
                // Spawn points have their height in y and their ground place in x and z. The limit
                // 153.6 is 0.32 times the 480 allowed for the model places.
                EXPECT_LE(std::abs(p.x), 153.6f);
                EXPECT_LE(std::abs(p.z), 153.6f);
                EXPECT_GE(p.y, 9.5f);
                EXPECT_LE(p.y, 21.2f);
            }
    }
    EXPECT_EQ(rows, 1196);
}

TEST(TileSetBTest, TheLayoutsFixedPlacesAreKept)
{
    const pf::Float3* waiting = TILE_MAP1::GetTileMeshPos(18);
    EXPECT_EQ(Name(18, 50), "map27_00_t0_mesh51_b.c3b");
    EXPECT_EQ(waiting[50], pf::Float3(-354.99997f, 0.000031f, 19.99997f));
    EXPECT_EQ(Name(18, 51), "map27_00_t0_mesh52_b.c3b");
    EXPECT_EQ(waiting[51], pf::Float3(354.99997f, 0.000038f, 19.99997f));
    EXPECT_EQ(waiting[32], pf::Float3(-2.422531f, -5.132339f, -642.00385f));

    // Type 22's other floors lie below its floor, at three depths.
    std::set<float> depths;
    // 65 and 63 are type 22's count and floor row. The set folds equal values, so many floors at
    // one depth count once.
    for (int i = 0; i < 65; ++i)
        if (TILE_MAP1::GetTileMeshBase(22)[i] && i != 63)
            depths.insert(TILE_MAP1::GetTileMeshPos(22)[i].z);
    EXPECT_EQ(depths, (std::set<float>{2.5f, 200.0f, 227.5f}));

    struct Pad
    {
        unsigned char type;
        int index;
        float x, y;
    };
    const Pad pads[] = {{28, 62, -393.0592f, -98.854004f}, {29, 90, 0.168838f, -389.0617f},
                        {30, 46, -74.18126f, 368.1081f},   {31, 42, 347.90402f, -71.050644f},
                        {32, 106, 60.7228f, 95.63257f},    {32, 107, 9.406816f, -375.41763f},
                        {33, 100, 30.737017f, 419.57907f}, {33, 101, 42.715202f, -379.61746f}};
    for (const Pad& pad : pads)
        EXPECT_EQ(TILE_MAP1::GetTileMeshPos(pad.type)[pad.index], pf::Float3(pad.x, pad.y, 0))
            << int(pad.type);

    // Taking front and back pins the order of the spawn lists as well as their values.
    EXPECT_EQ(TILE_MAP1::GetTileSpawnPos(19)->front(), pf::Float3(-126, 13.7f, -34.3f));
    EXPECT_EQ(TILE_MAP1::GetTileSpawnPos(33)->back(), pf::Float3(117, 12.6f, 131.7f));
    EXPECT_EQ(TILE_MAP1::GetTileSpawnPos(25)->front(), pf::Float3(149.5f, 21.2f, -100.1f));
}

} // namespace
