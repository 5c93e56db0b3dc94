#include "Map/LoadTileTown.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace LoadTileTown
{
namespace
{

// A run of rows: the name pattern and the number of its first and last row, rising or falling by
// one per row. A pattern without a number is one row.
struct Run
{
    const char* pattern;
    int first;
    int last;
};

const Run kType0[] = {
    {"map14_t1_bench1_%02d_cam.c3b", 1, 2},
    {"map14_t1_bench1_%02d_cam.c3b", 4, 3},
    {"map14_t1_fence1_%02d_cam.c3b", 6, 7},
    {"map14_t1_fence1_%02d_cam.c3b", 1, 5},
    {"map14_t1_fence1_08_cam.c3b", 0, 0},
    {"map14_t1_fence2_10_cam.c3b", 0, 0},
    {"map14_t1_fence2_%02d_cam.c3b", 1, 9},
    {"map14_t1_streetlamp1_01_cam.c3b", 0, 0},
    {"map14_t1_streetlamp1_%02d_cam.c3b", 3, 4},
    {"map14_t1_streetlamp1_02_cam.c3b", 0, 0},
    {"map14_collision01.c3b", 0, 0},
    {"map14_collision%02d.c3b", 4, 3},
    {"map14_t1_mesh%d_cam.c3b", 156, 155},
    {"map14_t1_mesh%d_cam.c3b", 197, 196},
    {"map14_t1_mesh%d_cam.c3b", 187, 182},
    {"map14_t1_mesh181_cam_b.c3b", 0, 0},
    {"map14_t1_mesh%d_cam.c3b", 180, 157},
    {"map14_t1_mesh%d_cam.c3b", 154, 135},
    {"map14_t1_mesh%d_cam.c3b", 133, 132},
    {"map14_t1_mesh%d_cam.c3b", 117, 1},
    {"map14_t1_mesh134_cam.c3b", 0, 0},
    {"map14_water01_s_x.c3b", 0, 0},
    {"map14_water02_s_x.c3b", 0, 0},
    {"map14_t1_TRA1_x.c3b", 0, 0},
    {"map14_collision02.c3b", 0, 0},
    {"map14_prop_mesh5_x.c3b", 0, 0},
    {"map14_prop_mesh%d_cam.c3b", 7, 6},
    {"map14_prop_mesh%d_cam.c3b", 8, 10},
    {"map14_prop_mesh%d_cam.c3b", 2, 1},
    {"map14_prop_mesh%d_cam.c3b", 3, 4},
    {"map14_cloud_x.c3b", 0, 0},
    {"map14_collision%02d.c3b", 5, 11},
};

const Run kType1[] = {
    {"map14_01_water2_s_x.c3b", 0, 0},
    {"map14_01_t2_TRA1_x.c3b", 0, 0},
    {"map14_01_t2_bamboo23_cam.c3b", 0, 0},
    {"map14_01_t2_fence19_cam.c3b", 0, 0},
    {"map14_01_t2_campfire1_x.c3b", 0, 0},
    {"map14_01_t2_bamboo%d_cam.c3b", 1, 22},
    {"map14_01_t2_fence%d_cam.c3b", 1, 18},
    {"map14_01_water1_s_x.c3b", 0, 0},
    {"map14_01_t2_floor_mesh%d_cam_b.c3b", 32, 1},
    {"map14_01_t2_mesh%d_cam.c3b", 202, 48},
    {"map14_01_t2_mesh47_x.c3b", 0, 0},
    {"map14_01_t2_mesh%d_cam.c3b", 46, 1},
    {"map14_01_cloud_x.c3b", 0, 0},
    {"map14_01_collision%02d.c3b", 1, 6},
};

const Run kType2[] = {
    {"map14_02_glass01_x.c3b", 0, 0},         {"map14_02_glass02_s_x.c3b", 0, 0},
    {"map14_02_glass03_s_cam.c3b", 0, 0},     {"map14_02_1_t3_TRA1_x.c3b", 0, 0},
    {"map14_02_1_t3_ob%02d_cam.c3b", 3, 2},   {"map14_02_2_t4_ob%02d_cam.c3b", 3, 16},
    {"map14_02_2_t4_TRA1_x.c3b", 0, 0},       {"map14_02_2_t4_ob17_cam.c3b", 0, 0},
    {"map14_02_2_t4_ob%02d_cam.c3b", 19, 20}, {"map14_02_1_t3_ob01_cam.c3b", 0, 0},
    {"map14_02_glass%02d_s_cam.c3b", 4, 6},   {"map14_02_1_t3_mesh%d_cam.c3b", 203, 16},
    {"map14_02_1_t3_mesh%d_b.c3b", 15, 1},    {"map14_02_2_t4_mesh%d_cam.c3b", 67, 1},
    {"map14_02_2_t4_ob%02d_cam.c3b", 1, 2},   {"map14_02_2_t4_ob18_cam.c3b", 0, 0},
    {"map14_02_2_t4_mesh%d_cam.c3b", 68, 69}, {"map14_02_2_t4_mesh%d_cam.c3b", 71, 72},
    {"map14_02_2_t4_mesh70_cam.c3b", 0, 0},
};

const Run kType3[] = {
    {"map14_03_1_t5_TRA1_x.c3b", 0, 0},        {"map14_03_1_t5_object1_cam.c3b", 0, 0},
    {"map14_03_2_t6_truck1_1_cam.c3b", 0, 0},  {"map14_03_2_t6_photo1_%d_cam.c3b", 1, 4},
    {"map14_03_2_t6_photo1_%d_cam.c3b", 6, 5}, {"map14_03_2_t6_truck1_4_cam.c3b", 0, 0},
    {"map14_03_2_t6_TRA1_x.c3b", 0, 0},        {"map14_03_2_t6_truck1_%d_cam.c3b", 3, 2},
    {"map14_03_1_t5_object%d_cam.c3b", 2, 6},  {"map14_03_cloud_x.c3b", 0, 0},
    {"map14_03_collision%02d.c3b", 1, 7},      {"map14_03_1_t5_mesh%d_cam_b.c3b", 121, 120},
    {"map14_03_1_t5_mesh%d_cam.c3b", 119, 6},  {"map14_03_1_t5_mesh%d_cam_b.c3b", 5, 1},
    {"map14_03_2_t6_mesh%d_cam.c3b", 38, 1},   {"map14_03_frame_mesh%d_cam.c3b", 34, 1},
};

const Run kType4[] = {
    {"map14_04_water1_s_x.c3b", 0, 0},       {"map14_04_cloud_x.c3b", 0, 0},
    {"map14_04_collision%02d.c3b", 1, 7},    {"map14_04_t7_TRA1_x.c3b", 0, 0},
    {"map14_04_t7_ladder1.c3b", 0, 0},       {"map14_04_t7_mesh%d_cam_b.c3b", 177, 174},
    {"map14_04_t7_mesh%d_cam.c3b", 173, 11}, {"map14_04_t7_mesh%d_cam_b.c3b", 10, 1},
};

// Rows whose origin is given rather than made up: one row, or rows from row to last.
struct Fixed
{
    int row;
    pf::Float3 position;
    int last = -1;
};

// The rows that carry their geometry in tile coordinates stand at the origin; the benches of type 0
// mirror one another; the lowest and highest pieces bound each type's heights.
const pf::Float3 kType1Origin(-0.000003f, -0.00001f, 0.0f);
const pf::Float3 kType3Origin(0.0f, -0.000015f, 0.0f);
const pf::Float3 kType4Origin(0.000035f, 0.000008f, 0.000015f);
// The four park volumes that wall the town in share one origin over the park's middle.
const pf::Float3 kTownWall(0.0f, 0.0f, -100.0f);

const Fixed kFixed0[] = {
    {0, {-68.9006f, -57.144054f, -3.040543f}},
    {1, {68.9006f, -57.144054f, -3.040543f}},
    {2, {-68.9006f, 57.143944f, -3.040543f}},
    {3, {68.9006f, 57.143944f, -3.040543f}},
    {26, {-120.0f, 150.0f, -85.417465f}},
    {27, kTownWall},
    {28, kTownWall},
    {39, {}},
    {204, {}},
    {205, {}},
    {206, {0.0f, 0.0f, 0.000038f}},
    {207, kTownWall},
    {218, {}},
    {219, kTownWall},
    {220, {-174.79955f, -27.23468f, -640.1217f}},
    {225, {-162.6403f, 185.10284f, -498.47357f}},
};
const Fixed kFixed1[] = {
    {0, kType1Origin},
    {1, kType1Origin},
    {3, kType1Origin},
    {4, kType1Origin},
    {27, kType1Origin, 44},
    {45, {}},
    {46, {30.0f, 40.0f, 150.00005f}},
    {77, {}},
    {283, {90.0f, -60.0f, -620.77026f}},
    {286, {-121.80738f, -157.80203f, -566.00964f}},
};
const Fixed kFixed2[] = {
    {0, {0.0f, -35.282852f, -333.98642f}},
    {100, {-50.0f, 70.0f, -556.4378f}},
    {216, {20.0f, -20.0f, -1.5f}},
    {217, {-40.0f, 60.0f, 149.99997f}},
    {229, {}},
    {305, {166.95044f, -35.000114f, -287.49988f}},
};
const Fixed kFixed3[] = {
    {0, kType3Origin},
    {10, kType3Origin},
    {18, kType3Origin},
    {22, {60.0f, -110.0f, -634.5951f}},
    {26, {-80.0f, 30.0f, 165.00002f}},
    {146, kType3Origin},
    {218, {239.99997f, -0.000015f, -229.99997f}},
};
const Fixed kFixed4[] = {
    {0, kType4Origin},
    {1, kType4Origin},
    {5, {-100.0f, 120.0f, -626.0043f}},
    {9, kType4Origin},
    {11, {202.75967f, 138.55634f, 168.74994f}},
    {187, {0.0f, 0.000031f, 0.0f}},
};

bool Contains(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// A made-up spread of rows across the tile, the same every run.
float Spread(std::uint32_t seed, float low, float high)
{
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return low + (high - low) * static_cast<float>(seed % 10000U) / 9999.0f;
}

struct TileType
{
    std::vector<std::string> names;
    std::vector<const char*> files;
    std::vector<pf::Float3> positions;
    std::vector<unsigned char> colSkip, skipOp, base, camCol, spawnBox, jumping;

    template <std::size_t R, std::size_t F> TileType(int type, const Run (&runs)[R], const Fixed (&fixed)[F])
    {
        char buffer[128];
        for (const Run& run : runs)
        {
            const int step = run.last >= run.first ? 1 : -1;
            for (int k = run.first;; k += step)
            {
                std::snprintf(buffer, sizeof buffer, run.pattern, k);
                names.emplace_back(buffer);
                if (k == run.last)
                    break;
            }
        }
        const std::size_t n = names.size();
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::string& name = names[i];
            files.push_back(name.c_str());
            colSkip.push_back(EndsWith(name, "_x.c3b"));
            // The street lamps of the park are never faded either.
            skipOp.push_back(Contains(name, "_s_") || Contains(name, "_streetlamp"));
            // The park's benches and the hot spring's bamboo are stood on.
            base.push_back(EndsWith(name, "_b.c3b") || Contains(name, "_bench") || Contains(name, "_bamboo"));
            camCol.push_back(Contains(name, "_cam"));
            spawnBox.push_back(0);
            jumping.push_back(0);
        }
        // Floors lie below the ground; the collision volumes and the rest hang over the walkers' heads.
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::uint32_t seed = static_cast<std::uint32_t>(type * 1000 + i) * 3U;
            const bool volume = Contains(names[i], "_collision");
            const float low = volume ? -600.0f : (base[i] ? 0.0f : -540.0f);
            const float high = volume ? -100.0f : (base[i] ? 140.0f : -40.0f);
            positions.emplace_back(Spread(seed, -200.0f, 200.0f), Spread(seed + 1, -200.0f, 200.0f),
                                   Spread(seed + 2, low, high));
        }
        for (const Fixed& f : fixed)
            for (int row = f.row; row <= (f.last < f.row ? f.row : f.last); ++row)
                positions[static_cast<std::size_t>(row)] = f.position;
    }
};

const TileType kTypes[kTypeCount] = {
    TileType(0, kType0, kFixed0), TileType(1, kType1, kFixed1), TileType(2, kType2, kFixed2),
    TileType(3, kType3, kFixed3), TileType(4, kType4, kFixed4),
};

const TileType* Find(int type)
{
    return type >= 0 && type < kTypeCount ? &kTypes[type] : nullptr;
}

} // namespace

int GetTownMeshCount(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? static_cast<int>(t->names.size()) : 0;
}

const char* const* GetTownMeshFileName(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->files.data() : nullptr;
}

const pf::Float3* GetTownMeshPos(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->positions.data() : nullptr;
}

const unsigned char* GetTownMeshColSkip(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->colSkip.data() : nullptr;
}

const unsigned char* GetTownMeshSkipOp(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->skipOp.data() : nullptr;
}

const unsigned char* GetTownMeshBase(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->base.data() : nullptr;
}

const unsigned char* GetTownMeshCamCol(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->camCol.data() : nullptr;
}

const unsigned char* GetTownSpawnBox(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->spawnBox.data() : nullptr;
}

const unsigned char* GetTownMeshJumping(int type)
{
    const TileType* t = Find(type);
    return t != nullptr ? t->jumping.data() : nullptr;
}

} // namespace LoadTileTown
