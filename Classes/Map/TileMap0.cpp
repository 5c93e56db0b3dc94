/*
 * Builds the mesh lists of tile types 0 to 17 from a small table of counts instead of storing
 * every name. The first lookup of any kind builds all 18 types at once, and they stay unchanged
 * until the program ends. Names come first, and the file pointers and flags are then read off the
 * finished names. The public functions share one bounds-checked lookup, and entry i in each list
 * of a type belongs to the same mesh.
 */
#include "Map/TileMap0.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace TILE_MAP0
{
namespace
{

// Per type: all meshes, the spawn boxes among them, the camera stops, the base meshes (the pads not
// counted) and the pads (0, 1 "jumping1", 2 both).
struct TypeCounts
{
    // The total takes in the spawn boxes and pads, so TileType finds the numbered meshes by
    // subtraction. Raising the spawn boxes or pads alone takes numbered meshes away.
    int meshes;
    int spawnBoxes;
    int camCollision;
    int base;
    int pads;
};

const TypeCounts kCounts[kTypeCount] = {
    {14, 1, 0, 1, 0},    {117, 10, 75, 1, 0}, {89, 10, 47, 1, 0}, {119, 10, 77, 1, 0}, {78, 10, 37, 1, 0},
    {129, 10, 92, 1, 0}, {87, 10, 48, 1, 0},  {39, 10, 0, 1, 0},  {38, 10, 0, 1, 0},   {44, 10, 0, 1, 0},
    {37, 10, 0, 1, 1},   {41, 10, 0, 1, 1},   {41, 10, 0, 1, 1},  {36, 10, 0, 1, 1},   {62, 10, 5, 14, 2},
    {64, 10, 10, 1, 2},  {38, 10, 0, 1, 0},   {31, 10, 0, 0, 0},
};

bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    // The size test comes first, since the subtraction would wrap round for a name shorter than
    // the tail.
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// One type's lists, named by the map's rule: "map08_TT_tT_meshK[_b|_cam].c3b", then the pads
// "map08_TT_tT_jumpingN_b.c3b", then the spawn boxes "spawnTT_NN.c3b". The flags follow the names.
struct TileType
{
    std::vector<std::string> names;
    std::vector<const char*> files;
    std::vector<pf::Float3> positions;
    std::unique_ptr<bool[]> flags[6];

    explicit TileType(unsigned char type)
    {
        const TypeCounts& c = kCounts[type];
        char buffer[64];
        // Type 14 gives 62 - 10 - 2 = 50 numbered meshes: 1 to 14 end in _b, 15 to 19 in _cam, and
        // 20 to 50 have no suffix.
        const int plain = c.meshes - c.spawnBoxes - c.pads;
        for (int k = 1; k <= plain; ++k)
        {
            const char* suffix = k <= c.base ? "_b" : (k <= c.base + c.camCollision ? "_cam" : "");
            std::snprintf(buffer, sizeof buffer, "map08_%02d_t%d_mesh%d%s.c3b", type, type, k, suffix);
            names.emplace_back(buffer);
        }
        for (int n = 1; n <= c.pads; ++n)
        {
            std::snprintf(buffer, sizeof buffer, "map08_%02d_t%d_jumping%d_b.c3b", type, type, n);
            names.emplace_back(buffer);
        }
        for (int n = 1; n <= c.spawnBoxes; ++n)
        {
            std::snprintf(buffer, sizeof buffer, "spawn%02d_%02d.c3b", type, n);
            names.emplace_back(buffer);
        }
        positions.assign(names.size(), pf::Float3());
        for (auto& f : flags)
            f.reset(new bool[names.size()]());
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const std::string& name = names[i];
            // Points into the string held in names, so names must be complete before this loop and
            // must not change later.
            files.push_back(name.c_str());
            // Skip collision and skip opacity stay clear on every tile mesh.
            flags[2][i] = EndsWith(name, "_b.c3b");
            flags[3][i] = EndsWith(name, "_cam.c3b");
            flags[4][i] = name.compare(0, 5, "spawn") == 0;
            // Pad names end in _b.c3b too, so a pad carries both the base flag and the jumping
            // flag.
            flags[5][i] = name.find("jumping") != std::string::npos;
        }
    }
};

const TileType* Type(unsigned char type)
{
    static const std::vector<std::unique_ptr<TileType>> types = []
    {
        std::vector<std::unique_ptr<TileType>> out;
        for (unsigned char t = 0; t < kTypeCount; ++t)
            out.emplace_back(new TileType(t));
        return out;
    }();
    return type < kTypeCount ? types[type].get() : nullptr;
}

// The second argument is the array's place in TileType::flags, 0 to 5, and is not checked.
const bool* Flags(unsigned char type, int which)
{
    const TileType* t = Type(type);
    return t != nullptr ? t->flags[which].get() : nullptr;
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
    return Flags(type, 0);
}

const bool* GetTileMeshSkipOp(unsigned char type)
{
    return Flags(type, 1);
}

const bool* GetTileMeshBase(unsigned char type)
{
    return Flags(type, 2);
}

const bool* GetTileMeshCamCol(unsigned char type)
{
    return Flags(type, 3);
}

const bool* GetTileSpawnBox(unsigned char type)
{
    return Flags(type, 4);
}

const bool* GetTileMeshJumping(unsigned char type)
{
    return Flags(type, 5);
}

} // namespace TILE_MAP0
