/*
 * Expands short runs of model numbers into full per-type lists of file names, positions, flags and
 * spawn points for tile types 18 to 33. Build does this for every type while the program starts,
 * and the public functions hand out pointers into the results, whose per-model lists share one
 * index. Inside the file a tile is counted from 0, so type 18 is tile 0, and the file names carry
 * that smaller number. Type makes the change from one to the other and gives null for types
 * outside the range.
 */
#include "Map/TileMap1.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace TILE_MAP1
{
namespace
{

// The kind settles both the file suffix and the flags a model gets in Build; a pad gets the base
// flag as well as the jumping one.
enum Kind : unsigned char
{
    Cam,  // "_cam": stops the camera
    Base, // "_b": a floor
    Skip, // "_x": out of the collision list
    Pad,  // "map27_jumping_1_NN_b.c3b", from = the pad number
};

// A run of consecutive indices holding the model numbers from..to (either way round).
struct Run
{
    // {51, 38, Cam} stands for fourteen models, 51 first and 38 last, and equal ends stand for one
    // model.
    int from;
    int to;
    Kind kind;
};

struct TypeRuns
{
    std::vector<Run> runs;
    std::vector<pf::Float3> spawns;
};

// Run order is index order, and InventedPlace works from the index, so moving a run changes the
// places of the models behind it. Number gaps are allowed: type 33 has no 36, 61 or 62. The table
// must stay above kBuilt, since these objects are initialised from top to bottom and Build reads
// it.
const TypeRuns kTypes[kTypeCount] = {
    // 18
    {{{50, 2, Cam}, {1, 1, Base}, {51, 52, Base}, {53, 61, Cam}}, {}},
    // 19
    {{{52, 62, Cam},
      {64, 141, Cam},
      {51, 38, Cam},
      {37, 37, Skip},
      {36, 29, Cam},
      {28, 28, Skip},
      {27, 25, Cam},
      {24, 24, Skip},
      {23, 2, Cam},
      {1, 1, Base}},
     {{-126, 13.7f, -34.3f},
      {-116.3f, 12.6f, -93},
      {-105.5f, 13.9f, -147.4f},
      {-32.6f, 12.7f, -84.4f},
      {-99.9f, 13.2f, 99.3f},
      {-26.8f, 12.6f, 110.8f},
      {79.5f, 12.8f, 57.5f},
      {90.5f, 14.2f, -35.8f}}},
    // 20
    {{{44, 108, Cam},
      {43, 27, Cam},
      {26, 26, Skip},
      {25, 14, Cam},
      {1, 1, Base},
      {12, 2, Cam},
      {13, 13, Cam}},
     {{-110.8f, 12.6f, -93.8f},
      {70.1f, 17.1f, -146.6f},
      {89.4f, 10.3f, -101.4f},
      {104.4f, 9.5f, 95.5f},
      {-16.1f, 12.6f, 93.5f},
      {-143.2f, 11.9f, 125.3f}}},
    // 21
    {{{34, 72, Cam}, {33, 27, Cam}, {26, 26, Skip}, {25, 2, Cam}, {1, 1, Base}},
     {{-97.3f, 12.8f, -41.9f},
      {-52, 14.2f, -89.2f},
      {8.3f, 13.7f, -133},
      {80, 9.5f, -63.9f},
      {-73.5f, 12.6f, 70},
      {-150.5f, 14.2f, 110.5f}}},
    // 22
    {{{50, 63, Cam}, {49, 42, Cam}, {41, 29, Base}, {28, 7, Cam}, {6, 1, Base}, {64, 65, Base}},
     {{-149.6f, 12.8f, 56.6f},
      {-95.3f, 12.6f, -20},
      {-117.2f, 14.2f, 140},
      {-37.3f, 9.6f, -98.6f},
      {103.3f, 13.7f, -43.9f},
      {143.4f, 13.7f, 32.3f},
      {84.1f, 9.6f, 92.6f},
      {136.9f, 13.4f, 141.5f}}},
    // 23
    {{{40, 89, Cam}, {1, 1, Base}, {38, 2, Cam}, {39, 39, Cam}},
     {{-52.6f, 9.6f, 80.8f},
      {38.7f, 12.6f, 34.7f},
      {87.3f, 14.2f, -39.8f},
      {29.3f, 14.2f, -96.7f},
      {-55.3f, 14.2f, -153.6f},
      {-152.4f, 14.2f, -143}}},
    // 24
    {{{38, 88, Cam}, {37, 2, Cam}, {1, 1, Base}},
     {{69.1f, 9.6f, 84.9f},
      {-83.9f, 13.7f, 58.6f},
      {-32, 14.2f, -87.5f},
      {-54.2f, 12.5f, -144.9f},
      {142.1f, 12.8f, -150.1f}}},
    // 25
    {{{40, 42, Cam}, {39, 2, Cam}, {1, 1, Base}},
     {{149.5f, 21.2f, -100.1f},
      {11.3f, 13.7f, -148.4f},
      {-104.8f, 13.7f, -52.4f},
      {-84.6f, 12, 91.1f},
      {15.5f, 10.6f, 55.8f}}},
    // 26
    {{{31, 43, Cam}, {30, 2, Cam}, {1, 1, Base}},
     {{67.4f, 13.7f, 26.7f},
      {43, 12.8f, 137.5f},
      {-26.8f, 13.7f, 114.3f},
      {-45.5f, 12.8f, 39.6f},
      {-34.3f, 13.7f, -51.9f}}},
    // 27
    {{{26, 28, Cam}, {25, 2, Cam}, {1, 1, Base}},
     {{91.4f, 14.2f, -86.2f},
      {39.2f, 9.5f, -138},
      {-33.1f, 14.2f, -79.7f},
      {-40.6f, 14.2f, 79.1f},
      {-126.9f, 13.7f, -0.8f}}},
    // 28
    {{{34, 62, Cam}, {33, 2, Cam}, {1, 1, Base}, {1, 1, Pad}},
     {{-41.5f, 11.2f, -147.7f},
      {6.1f, 14.2f, -27.4f},
      {-83.1f, 12.8f, 23.9f},
      {-40.2f, 12.6f, 81},
      {-4.2f, 9.6f, 144.5f},
      {89.5f, 12.8f, 19.5f},
      {86.8f, 14.2f, -79.5f}}},
    // 29
    {{{40, 90, Cam}, {39, 2, Cam}, {1, 1, Base}, {2, 2, Pad}},
     {{66.2f, 14.2f, -106.3f},
      {94.9f, 12.6f, -45.3f},
      {149.2f, 9.5f, -4},
      {84.8f, 14.2f, 87.7f},
      {-58.8f, 13.5f, 151.5f},
      {-89.3f, 12.6f, 52.5f}}},
    // 30
    {{{33, 46, Cam}, {1, 1, Base}, {31, 2, Cam}, {32, 32, Cam}, {3, 3, Pad}},
     {{-93.2f, 9.5f, -151.2f}, {68, 9.6f, -143.4f}, {19.7f, 20.2f, 92.2f}, {-109.3f, 17.3f, 151.6f}}},
    // 31
    {{{29, 42, Cam}, {28, 2, Cam}, {1, 1, Base}, {4, 4, Pad}},
     {{-91.5f, 14.2f, -64.5f},
      {-101.3f, 13.7f, 14.6f},
      {11.6f, 19.5f, 146.6f},
      {82.3f, 9.6f, 66.8f},
      {84.7f, 12.8f, -54.8f}}},
    // 32
    {{{45, 106, Cam}, {44, 2, Cam}, {1, 1, Base}, {5, 6, Pad}},
     {{-117.9f, 12.6f, -93.4f}, {-28.8f, 12.7f, -85.1f}, {99.8f, 14.2f, -73.2f}, {-19.5f, 12.6f, 108.9f}}},
    // 33
    {{{63, 87, Cam}, {60, 37, Cam}, {35, 2, Cam}, {1, 1, Base}, {88, 103, Cam}, {7, 8, Pad}, {104, 109, Cam}},
     {{-30, 12.7f, -83.6f},
      {-59.4f, 14.2f, -143.3f},
      {64.9f, 14.2f, -132.6f},
      {138.6f, 12.6f, -56.7f},
      {117, 12.6f, 131.7f}}},
};

// The pads' places (x, y; third component 0), by pad number 1-8.
const float kPadPlaces[8][2] = {{-393.0592f, -98.854004f}, {0.168838f, -389.0617f},  {-74.18126f, 368.1081f},
                                {347.90402f, -71.050644f}, {60.7228f, 95.63257f},    {9.406816f, -375.41763f},
                                {30.737017f, 419.57907f},  {42.715202f, -379.61746f}};

struct TileType
{
    std::vector<std::string> names;
    std::vector<const char*> files;
    std::vector<pf::Float3> positions;
    std::unique_ptr<bool[]> colSkip, skipOp, base, camCol, jumping, spawnBox;
    std::vector<pf::Float3> spawns;
};

// Where a model stands when its place is not one the tile must keep: invented, spread over the tile
// and sunk into its floor (type 0: under the waiting room's floor, near 200 up), within the tile set's
// bounds.
pf::Float3 InventedPlace(int tile, int index)
{
    // The remainders keep u within -90 to 90, v within -81 to 81 and down within 0 to 20. The
    // first model of type 19 is tile 1, index 0: u = 31 - 90 = -59, v = 17 - 81 = -64 and down =
    // 1, which gives (-295, -352, -1).
    const float u = static_cast<float>((index * 73 + tile * 31) % 181 - 90);
    const float v = static_cast<float>((index * 47 + tile * 17) % 163 - 81);
    const float down = static_cast<float>((index * 13 + tile) % 21);
    if (tile == 0)
        return pf::Float3(u * 2.2f, v * 3.6f, -600.0f - down);
    return pf::Float3(u * 5.0f, v * 5.5f, -down);
}

// The places the map's layout depends on: the floors, the waiting room's side floors and spawn box,
// type 4's lower floors and the pads.
bool KnownPlace(int tile, int number, Kind kind, int index, pf::Float3& out)
{
    // A pad's number counts the pads, not the meshes, and must be 1 to 8 because it indexes
    // kPadPlaces. Pads are settled first so that their numbers are never taken for model numbers
    // below.
    if (kind == Pad)
    {
        out = pf::Float3(kPadPlaces[number - 1][0], kPadPlaces[number - 1][1], 0.0f);
        return true;
    }
    // On tile 4 the floor at the origin is model 64; its model 1 is a base too, but gets one of
    // the depths further down. On the other tiles the floor is base model 1.
    const bool floor = tile == 4 ? number == 64 : (kind == Base && number == 1);
    if (floor)
    {
        out = pf::Float3();
        return true;
    }
    if (tile == 0 && (number == 51 || number == 52))
    {
        out = pf::Float3(number == 51 ? -354.99997f : 354.99997f, number == 51 ? 0.000031f : 0.000038f,
                         19.99997f);
        return true;
    }
    if (tile == 0 && number == 18)
    {
        out = pf::Float3(-2.422531f, -5.132339f, -642.00385f);
        return true;
    }
    // Keeps the spread x and y but swaps the third component for a depth chosen by index. Model 41
    // of type 22 is at index 22, and 22 % 3 = 1 gives 200.
    if (tile == 4 && kind == Base)
    {
        static const float kDepths[3] = {227.5f, 200.0f, 2.5f};
        const pf::Float3 p = InventedPlace(tile, index);
        out = pf::Float3(p.x, p.y, kDepths[index % 3]);
        return true;
    }
    return false;
}

std::unique_ptr<TileType> Build(int tile)
{
    auto t = std::make_unique<TileType>();
    const TypeRuns& source = kTypes[tile];
    std::vector<Kind> kinds;
    std::vector<int> numbers;
    for (const Run& run : source.runs)
    {
        const int step = run.to >= run.from ? 1 : -1;
        // The test for the end comes after the model is added, so run.to is included and a run
        // with equal ends still gives one model. A plain n < run.to condition would fail for the
        // falling runs.
        for (int n = run.from;; n += step)
        {
            kinds.push_back(run.kind);
            numbers.push_back(n);
            if (n == run.to)
                break;
        }
    }
    const std::size_t count = kinds.size();
    char buffer[64];
    for (std::size_t i = 0; i < count; ++i)
    {
        // Pad names carry no tile number. For the other kinds, type 19's first model becomes
        // map27_01_t1_mesh52_cam.c3b.
        if (kinds[i] == Pad)
            std::snprintf(buffer, sizeof buffer, "map27_jumping_1_%02d_b.c3b", numbers[i]);
        else
            std::snprintf(buffer, sizeof buffer, "map27_%02d_t%d_mesh%d%s.c3b", tile, tile, numbers[i],
                          kinds[i] == Cam ? "_cam" : (kinds[i] == Base ? "_b" : "_x"));
        t->names.emplace_back(buffer);
    }
    // The empty brackets in new bool[count]() set every entry to false; skipOp is not written
    // again and stays that way.
    for (auto* flags : {&t->colSkip, &t->skipOp, &t->base, &t->camCol, &t->jumping})
        flags->reset(new bool[count]());
    if (tile == 0)
        t->spawnBox.reset(new bool[count]());
    for (std::size_t i = 0; i < count; ++i)
    {
        const int index = static_cast<int>(i);
        // names is complete by now; adding to it after this could leave the pointers in files
        // dangling.
        t->files.push_back(t->names[i].c_str());
        pf::Float3 place;
        if (!KnownPlace(tile, numbers[i], kinds[i], index, place))
            place = InventedPlace(tile, index);
        t->positions.push_back(place);
        t->colSkip[i] = kinds[i] == Skip;
        t->base[i] = kinds[i] == Base || kinds[i] == Pad;
        t->camCol[i] = kinds[i] == Cam;
        t->jumping[i] = kinds[i] == Pad;
        // The box is index 32 of tile 0: the first run goes down from 50, so number 18 is 32 steps
        // in.
        if (tile == 0)
            t->spawnBox[i] = kinds[i] == Cam && numbers[i] == 18;
    }
    t->spawns = source.spawns;
    return t;
}

// Built while the program starts, in type order; never changed afterwards.
const std::array<std::unique_ptr<TileType>, kTypeCount> kBuilt = []
{
    std::array<std::unique_ptr<TileType>, kTypeCount> out;
    for (int tile = 0; tile < kTypeCount; ++tile)
        out[tile] = Build(tile);
    return out;
}();

const TileType* Type(unsigned char type)
{
    // The upper bound is exclusive: 18 + 16 = 34, so 33 is the last type accepted and becomes
    // index 15.
    if (type < kFirstType || type >= kFirstType + kTypeCount)
        return nullptr;
    return kBuilt[type - kFirstType].get();
}

} // namespace

int GetTileMeshCount(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? static_cast<int>(t->names.size()) : 0;
}

const char* const* GetTileMeshFileName(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->files.data() : nullptr;
}

const pf::Float3* GetTileMeshPos(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->positions.data() : nullptr;
}

const bool* GetTileMeshColSkip(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->colSkip.get() : nullptr;
}

const bool* GetTileMeshSkipOp(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->skipOp.get() : nullptr;
}

const bool* GetTileMeshBase(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->base.get() : nullptr;
}

const bool* GetTileMeshCamCol(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->camCol.get() : nullptr;
}

const bool* GetTileMeshJumping(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->jumping.get() : nullptr;
}

// Null has two sources here: a type outside the range, or types 19 to 33, for which Build makes no
// array. Callers must test the result before indexing.
const bool* GetTileSpawnBox(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->spawnBox.get() : nullptr;
}

// An empty list counts as none, so type 18 gives null rather than a pointer to an empty vector.
const std::vector<pf::Float3>* GetTileSpawnPos(unsigned char type)
{
    const TileType* t = Type(type);
    return t != nullptr && !t->spawns.empty() ? &t->spawns : nullptr;
}

} // namespace TILE_MAP1
