/*
 * Holds the per-slot facts of the maps and the helpers that build and clear a map's scene. One
 * part answers lookups from fixed tables: spawns, loading images, captions, pictures and way-point
 * scripts. The other places sprites and models, sets object properties, gathers models into
 * batches and makes the cameras, sharing the current map through Cloud::MapData and
 * Cloud::CameraData. Slot numbers pass IsValidSlot before they index a table here. What building
 * puts into a slot's lists is taken out again by RemoveTownMapDatas or RemoveAllMapDatas.
 */
#include "Map/UtilMap.h"

#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Guide/TutorialMgr.h"
#include "Map/GridMap.h"
#include "Map/LayoutConstants.h"
#include "Map/Map22.h"
#include "Map/Map28.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Map/WayPointScripts.h"
#include "Reference/ReferenceManager.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <array>
#include <cstring>

namespace
{

constexpr const char* kLogTag = "UtilMap";

// Slot numbers past the 30 slots come from outside (a server's next map): refused with a line.
bool IsValidSlot(unsigned char slot, const char* function)
{
    if (slot < Cloud::MapData::kMapSlotCount)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "%s: map slot %d is not one of the 30",
                             function, slot);
    return false;
}

// One team's start: index n stands at position + step * n, so the step spreads a team out in a
// line.
struct TeamSpawn
{
    pf::Float3 position;
    // Not a unit vector on every slot: slot 3 holds (0.5, 0, 0) for the first team. Code that
    // needs a length of one must normalise it.
    pf::Float3 facing;
    pf::Float3 step;
};

struct SlotSpawn
{
    bool present;
    TeamSpawn team[2];
};

// Slots 15, 16 and 18 hold this; GetRespawnPosAndRot gives false for 15 and 18 and handles 16
// before it reads the table.
constexpr SlotSpawn kNone{false, {}};

// Spread steps are multiples of 3.5 and 0.7 (2.5 on slot 13) so that neighbours do not overlap.
constexpr SlotSpawn Slot(pf::Float3 p0, pf::Float3 f0, pf::Float3 s0, pf::Float3 p1, pf::Float3 f1,
                         pf::Float3 s1)
{
    return SlotSpawn{true, {TeamSpawn{p0, f0, s0}, TeamSpawn{p1, f1, s1}}};
}

using F = pf::Float3;

// clang-format off
const std::array<SlotSpawn, Cloud::MapData::kMapSlotCount> kSpawns = {{
    /* 0 */ Slot(F(-235.9f, 0, 36.7f), F(0.98f, 0, 0.145f), F(-0.7f, 0, -3.5f),
                 F(303.2f, 0, 262.9f), F(-0.92f, 0, -0.39f), F(3.5f, 0, -0.7f)),
    /* 1 */ Slot(F(-150, 44, 20), F(0.98f, 0, 0.145f), F(-0.7f, 0, -3.5f),
                 F(148, 44, 20), F(-0.92f, 0, -0.39f), F(-0.7f, 0, -3.5f)),
    /* 2 */ Slot(F(66, 0, 178.2f), F(-0.69f, 0, -0.72f), F(3.5f, 0, 0.7f),
                 F(-66, 0, -178.2f), F(0.69f, 0, 0), F(-3.5f, 0, -0.7f)),
    /* 3 */ Slot(F(-262.7788f, 48.2195f, -18.1868f), F(0.5f, 0, 0), F(-0.7f, 0, 3.5f),
                 F(262.7788f, 48.2195f, 18.1868f), F(-0.5f, 0, 0), F(0.7f, 0, -3.5f)),
    /* 4 */ Slot(F(104, 0, 47), F(-1, 0, 0), F(-0.7f, 0, -3.5f),
                 F(-101, 0, -33), F(-1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 5 */ Slot(F(102, 0, -70), F(-1, 0, 0), F(-0.7f, 0, 3.5f),
                 F(-101, 0, 61), F(1, 0, 0), F(0.7f, 0, -3.5f)),
    /* 6 */ Slot(F(0, -50, 0), F(1, 0, 0), F(-0.7f, 0, -3.5f), F(0, -50, 0), F(1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 7 */ Slot(F(0, -50, 0), F(1, 0, 0), F(-0.7f, 0, -3.5f), F(0, -50, 0), F(1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 8 */ Slot(F(0, -50, 0), F(1, 0, 0), F(-0.7f, 0, -3.5f), F(0, -50, 0), F(1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 9 */ Slot(F(0, -50, 0), F(1, 0, 0), F(-0.7f, 0, -3.5f), F(0, -50, 0), F(1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 10 */ Slot(F(0, -50, 0), F(1, 0, 0), F(-0.7f, 0, -3.5f), F(0, -50, 0), F(1, 0, 0), F(3.5f, 0, -0.7f)),
    /* 11 */ Slot(F(-150, 0, -20), F(1, 0, 0), F(0, 0, 3.5f), F(150, 0, 20), F(-1, 0, 0), F(0, 0, -3.5f)),
    /* 12 */ Slot(F(0, 0, 0), F(0, 0, -1), F(0, 0, 0), F(0, 0, 0), F(0, 0, -1), F(0, 0, 0)),
    /* 13 */ Slot(F(-160, 0, 95), F(1, 0, 0), F(0, 0, -2.5f), F(160, 0, -95), F(-1, 0, 0), F(0, 0, 2.5f)),
    /* 14 */ Slot(F(66, 0, 178.2f), F(-0.69f, 0, -0.72f), F(3.5f, 0, 0.7f),
                  F(-66, 0, -178.2f), F(0.69f, 0, 0), F(-3.5f, 0, -0.7f)),
    /* 15 */ kNone,
    /* 16: the tutorial, below */ kNone,
    /* 17 */ Slot(F(450, 0, 147.7f), F(-1, 0, 0.02f), F(0, 0, -3.5f),
                  F(-445.1f, 0, 113.6f), F(1, 0, -0.02f), F(0, 0, 3.5f)),
    /* 18 */ kNone,
    /* 19 */ Slot(F(245, 0, 11.5f), F(-1, 0, 0), F(0, 0, 3.5f), F(-245, 0, -34.5f), F(1, 0, 0), F(0, 0, -3.5f)),
    /* 20 */ Slot(F(210, 0, -180), F(-1, 0, 0), F(-0.7f, 0, -3.5f), F(-210, 0, 210), F(0, 0, -1), F(3.5f, 0, -0.7f)),
    /* 21 */ Slot(F(-245, 12.8f, 112), F(1, 0, 0), F(-0.7f, 0, 3.5f),
                  F(245, 12.8f, -112), F(-1, 0, 0), F(0.7f, 0, -3.5f)),
    /* 22 */ Slot(F(14, 0, 0), F(0, 0, -1), F(-3.5f, 0, 0), F(0, 0, -485), F(0, 0, 1), F(3.5f, 0, -0.7f)),
    /* 23 */ Slot(F(23, 108.8f, 27), F(1, 0, 0), F(-0.7f, 0, 3.5f),
                  F(183, 108.8f, -28), F(-1, 0, 0), F(0.7f, 0, -3.5f)),
    /* 24 */ Slot(F(-254, 54.4f, -14), F(1, 0, 0), F(-0.7f, 0, 3.5f),
                  F(254, 54.4f, 14), F(-1, 0, 0), F(0.7f, 0, -3.5f)),
    /* 25 */ Slot(F(-82, 0, -67), F(0, 0, 1), F(3.5f, 0, 0), F(82, 0, 67), F(0, 0, -1), F(-3.5f, 0, 0)),
    /* 26 */ Slot(F(-185, 0, 185), F(0, 0, -1), F(3.5f, 0, 0), F(185, 0, -185), F(0, 0, 1), F(-3.5f, 0, 0)),
    /* 27 */ Slot(F(-180, 0, -140), F(1, 0, 0), F(0, 0, 3.5f), F(180, 0, 140), F(-1, 0, 0), F(0, 0, -3.5f)),
    /* 28 */ Slot(F(147.5f, 0, 175), F(0, 0, -1), F(3.5f, 0, 0), F(-147.5f, 0, -175), F(0, 0, 1), F(-3.5f, 0, 0)),
    /* 29 */ Slot(F(-145, 0, -40), F(1, 0, 0), F(0, 0, 3.5f), F(145, 0, 40), F(-1, 0, 0), F(0, 0, -3.5f)),
}};
// clang-format on

constexpr unsigned char kTutorialSlot = 16;

// Indices 2 and 3 share one place, and so do 4 to 6. An index above 6 writes nothing, so both
// outputs keep the values the caller gave them.
void TutorialSpawn(pf::Float3& position, pf::Float3& facing, unsigned char index)
{
    if (index == 0)
    {
        position = g_TutorialMgr.m_vStartPos;
        facing = g_TutorialMgr.m_vStartDir;
    }
    else if (index == 1)
    {
        position = F(-30.5f, 0, 260);
        facing = F(1, 0, 0);
    }
    else if (index <= 3)
    {
        position = F(20, 0, 340);
        facing = F(1, 0, 0);
    }
    else if (index <= 6)
    {
        position = F(200, 0, 270);
        facing = F(-1, 0, 0);
    }
}

} // namespace

namespace UtilMap
{

bool IsMapPosition(const pf::Float3& point)
{
    // Written so that NaN fails every comparison and is refused.
    const auto inside = [](float v) { return v >= -kMaxMapCoordinate && v <= kMaxMapCoordinate; };
    return inside(point.x) && inside(point.y) && inside(point.z);
}

bool AcceptPacketPosition(const pf::Float3& point, unsigned char opcode)
{
    if (IsMapPosition(point))
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UtilMap",
                             "message %u: point (%g, %g, %g) lies on no map, message dropped",
                             static_cast<unsigned>(opcode), static_cast<double>(point.x),
                             static_cast<double>(point.y), static_cast<double>(point.z));
    return false;
}

bool GetRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char team, unsigned char index)
{
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (!IsValidSlot(slot, "GetRespawnPosAndRot"))
        return false;
    // The tutorial comes before the table, whose entry for slot 16 is empty; team has no effect
    // there.
    if (slot == kTutorialSlot)
    {
        TutorialSpawn(position, facing, index);
        return true;
    }
    if (slot >= kSpawns.size() || !kSpawns[slot].present)
        return false;
    const TeamSpawn& spawn = kSpawns[slot].team[team == 0 ? 0 : 1];
    // On slot 11, team 0, index 2 stands at (-150, 0, -20) + 2 * (0, 0, 3.5) = (-150, 0, -13).
    position = spawn.position + spawn.step * static_cast<float>(index);
    facing = spawn.facing;
    return true;
}

} // namespace UtilMap

namespace
{
// The slot matters for modes 0 and 1 alone, where slots 17 and 13 have a picture of their own.
// Modes 8, 14 and those above 16 give null, which CreateLoadingImage passes on.
const char* LoadingImageName(unsigned char mode, unsigned char slot)
{
    switch (mode)
    {
    case 0:
        return slot == 17 ? "loading_mode_new_assult.a0.pvr.ccz" : "loading_mode_assult_a0.pvr.ccz";
    case 1:
        return slot == 13 ? "loading_mode_container_a0.pvr.ccz" : "loading_mode_death_a0.pvr.ccz";
    case 2:
        return "loading_mode_escort_a0.pvr.ccz";
    case 3:
        return "loading_mode_capture_a0.pvr.ccz";
    case 4:
        return "loading_mode_kill_a0.pvr.ccz";
    case 5:
        return "loading_mode_free_a0.pvr.ccz";
    case 6:
    case 10:
        return "loading_mode_battle_a0.pvr.ccz";
    case 7:
        return "loading_mode_friendship_a0.pvr.ccz";
    case 9:
        return "loading_mode_icebang_a0.pvr.ccz";
    case 11:
        return "loading_mode_escort_night_a0.pvr.ccz";
    case 12:
        return "loading_mode_single_a0.pvr.ccz";
    case 13:
        return "loading_mode_village_a0.pvr.ccz";
    case 15:
        return "loading_mode_bomb_a0.pvr.ccz";
    case 16:
        return "loading_mode_museumassult_a0.pvr.ccz";
    default:
        return nullptr;
    }
}

// Language text id of a mode's caption; 0 for none.
int ModeCaptionId(unsigned char mode)
{
    // Indexed by mode, and the length must match the bound in the return below. Some modes share a
    // text: 2 and 11 use 244, 6 and 10 use 246, 13 and 14 use 377. Modes 8 and 12 have none.
    static constexpr int kIds[17] = {237, 238, 244, 239, 240, 241, 246, 245, 0,
                                     242, 246, 244, 0,   377, 377, 413, 415};
    return mode < 17 ? kIds[mode] : 0;
}
} // namespace

namespace UtilMap
{

pf::ImageNode* CreateLoadingImage(unsigned char mode, unsigned char slot)
{
    const char* name = LoadingImageName(mode, slot);
    return name != nullptr ? pf::ImageNode::create(name) : nullptr;
}

pf::Label* CreateModeTextLabel(unsigned char mode, float fontSize, const pf::Float2& position)
{
    const int id = ModeCaptionId(mode);
    if (id == 0)
        return nullptr;
    const char* text = ReferenceManager::Language.GetString(id);
    // The null test has to come first, since strcmp must not be given a null pointer.
    if (text == nullptr || std::strcmp(text, LanguageRef::kEmptyString) == 0 || *text == '\0')
        return nullptr;
    pf::Label* label =
        pf::Label::createWithSystemFont(text, "fonts/ArchivoBlack-Regular.ttf", fontSize, pf::Extent2::ZERO,
                                        pf::TextHAlignment::Center, pf::TextVAlignment::Center);
    if (label == nullptr)
        return nullptr;
    label->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    label->setPosition(position);
    return label;
}

} // namespace UtilMap

// ---- Free-for-all points ----

namespace
{
struct FreeForAllPoint
{
    pf::Float3 position;
    pf::Float3 facing;
};

// clang-format off
const FreeForAllPoint kFreeForAllSlot1[16] = {
    {F(-166, 43.5f, -130), F(1, 0, 0)}, {F(-157, 0, -101), F(1, 0, 0)},
    {F(-188, 43.5f, 48), F(1, 0, 0)},   {F(-152, 0, 65), F(1, 0, 0)},
    {F(166, 43.5f, -130), F(-1, 0, 0)}, {F(157, 0, -101), F(-1, 0, 0)},
    {F(164, 43.5f, 54), F(-1, 0, 0)},   {F(166, 0, 128), F(-1, 0, 0)},
    {F(-121, 43.5f, -177), F(0, 0, 1)}, {F(-85, 0, -120), F(1, 0, 0)},
    {F(-233, 43.5f, 142), F(1, 0, 0)},  {F(-136, 0, 128), F(1, 0, 0)},
    {F(101, 43.5f, -213), F(0, 0, 1)},  {F(157, 0, -9), F(-1, 0, 0)},
    {F(243, 43.5f, 151), F(-1, 0, 0)},  {F(171, 0, 51), F(-1, 0, 0)},
};
const FreeForAllPoint kFreeForAllSlot5[16] = {
    {F(51, 0, -70), F(0, 0, 1)},   {F(101, 0, 66), F(-0.75f, 0, -0.75f)},
    {F(-54, 0, 6), F(0, 0, 1)},    {F(-22, 0, -70), F(0, 0, 1)},
    {F(85, 0, 4), F(-1, 0, 0)},    {F(22, 0, 50), F(-1, 0, 0)},
    {F(-103, 0, -52), F(0, 0, 1)}, {F(34, 0, -70), F(0, 0, 1)},
    {F(102, 0, -70), F(-1, 0, 0)}, {F(80, 0, 24), F(0, 0, 1)},
    {F(-76, 0, 44), F(0, 0, -1)},  {F(-100, 0, -70), F(1, 0, 0)},
    {F(52, 0, 35), F(0, 0, -1)},   {F(-46, 0, 73), F(1, 0, 0)},
    {F(-103, 0, 18), F(1, 0, 0)},  {F(-61, 0, -34), F(1, 0, 0)},
};
// clang-format on
} // namespace

namespace UtilMap
{

// Picks nothing at random itself: the caller chooses the index. Slots 1 and 5 have tables; any
// other slot, or an index of 16 and up, gives false and leaves both outputs as they were.
bool GetRandomRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char index)
{
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (!IsValidSlot(slot, "GetRandomRespawnPosAndRot") || index >= 16)
        return false;
    const FreeForAllPoint* points = slot == 1 ? kFreeForAllSlot1 : slot == 5 ? kFreeForAllSlot5 : nullptr;
    if (points == nullptr)
        return false;
    position = points[index].position;
    facing = points[index].facing;
    return true;
}

// ---- Map pictures and thumbnails ----

std::map<unsigned char, std::string> mapSpriteNamesByMapType;

// The numbers in the file names do not follow the slots: slot 11 uses map_9, and slots 28 and 29
// share map_30. Slots without a picture, such as 6 to 10, give an empty string, as a refused slot
// does.
std::string GetMapImageName(unsigned char slot)
{
    static const char* const kNames[Cloud::MapData::kMapSlotCount] = {
        "map_1_a0.pvr.ccz",
        "map_2_a0.pvr.ccz",
        "map_3_a0.pvr.ccz",
        "map_4_a0.pvr.ccz",
        "map_5_a0.pvr.ccz",
        "map_6_a0.pvr.ccz",
        "",
        "",
        "",
        "",
        "",
        "map_9_a0.pvr.ccz",
        "",
        "map_11_a0.pvr.ccz",
        "map_12_a0.pvr.ccz",
        "",
        "",
        "map_15_a0.pvr.ccz",
        "",
        "map_21_a0.pvr.ccz",
        "map_19_a0.pvr.ccz",
        "map_14_a0.pvr.ccz",
        "map_20_a0.pvr.ccz",
        "map_25_a0.pvr.ccz",
        "map_18_a0.pvr.ccz",
        "map_26_a0.pvr.ccz",
        "map_28_a0.pvr.ccz",
        "map_29_a0.pvr.ccz",
        "map_30_a0.pvr.ccz",
        "map_30_a0.pvr.ccz",
    };
    if (!IsValidSlot(slot, "GetMapImageName"))
        return std::string();
    return kNames[slot];
}

// A rectangle makes sense only together with its sheet: slots 0 and 23 both sit at (0, 0), one on
// each sheet that BindMapSpriteNames assigns. GetMapRectInfo gives the two as a pair.
pf::Rect2 GetMapRect(unsigned char slot)
{
    // Built on first use, kept until exit.
    static const std::array<pf::Rect2, Cloud::MapData::kMapSlotCount> kRects = []
    {
        std::array<pf::Rect2, Cloud::MapData::kMapSlotCount> rects{};
        // Each picture is 340 by 200, laid out three to a row, so the columns start at 0, 340 and
        // 680. Slot 22 at (680, 800) is the third column of the fifth row.
        const auto at = [](float x, float y) { return pf::Rect2(x, y, 340, 200); };
        rects[0] = at(0, 0);
        rects[1] = at(340, 0);
        rects[2] = at(680, 0);
        rects[3] = at(0, 200);
        rects[4] = at(340, 200);
        rects[5] = at(680, 200);
        rects[11] = at(0, 400);
        rects[13] = at(340, 400);
        rects[14] = at(680, 400);
        rects[17] = at(0, 600);
        rects[19] = at(680, 600);
        rects[20] = at(0, 800);
        rects[21] = at(340, 800);
        rects[22] = at(680, 800);
        rects[23] = at(0, 0);
        rects[24] = at(340, 600);
        rects[25] = at(340, 0);
        rects[26] = at(0, 200);
        rects[27] = at(340, 200);
        rects[28] = at(680, 200);
        rects[29] = at(0, 400);
        return rects;
    }();
    if (!IsValidSlot(slot, "GetMapRect"))
        return pf::Rect2();
    return kRects[slot];
}

// The two lists must cover the same slots as the rectangles in GetMapRect; a slot missing here
// gets an empty result from GetMapRectInfo.
void BindMapSpriteNames()
{
    static const char* const kFirst = "ui15_a8.pvr.ccz";
    static const char* const kSecond = "ui16_a8.pvr.ccz";
    for (unsigned char slot : {0, 1, 2, 3, 4, 5, 11, 13, 14, 17, 19, 20, 21, 22, 24})
        mapSpriteNamesByMapType[slot] = kFirst;
    for (unsigned char slot : {23, 25, 26, 27, 28, 29})
        mapSpriteNamesByMapType[slot] = kSecond;
}

MapRectInfo GetMapRectInfo(unsigned char slot)
{
    if (mapSpriteNamesByMapType.empty())
        BindMapSpriteNames();
    if (!IsValidSlot(slot, "GetMapRectInfo"))
        return MapRectInfo{};
    const auto found = mapSpriteNamesByMapType.find(slot);
    if (found == mapSpriteNamesByMapType.end())
        return MapRectInfo{};
    return MapRectInfo{found->second, GetMapRect(slot)};
}

// ---- Way-point scripts ----

namespace
{
std::string wayPointScriptFileNames[Cloud::MapData::kMapSlotCount];
}

// The pointer leads into the stored string, so a later SetMapWayPointScriptFileName for the same
// slot can make it invalid. Copy the name to keep it.
const char* GetMapWayPointScriptFileName(unsigned char slot)
{
    if (!IsValidSlot(slot, "GetMapWayPointScriptFileName") || wayPointScriptFileNames[slot].empty())
        return nullptr;
    return wayPointScriptFileNames[slot].c_str();
}

void SetMapWayPointScriptFileName(unsigned char slot, const char* name)
{
    // A null name clears the entry; a std::string must not be assigned a null pointer, hence the
    // test.
    if (IsValidSlot(slot, "SetMapWayPointScriptFileName"))
        wayPointScriptFileNames[slot] = name ? name : "";
}

// Gives built-in script text rather than a file name. Slot 13's text comes in two parts, this one
// and the one from GetMapWayPointScriptStringSecondPiece, and a caller needs both.
const char* GetMapWayPointScriptString(unsigned char slot)
{
    if (!IsValidSlot(slot, "GetMapWayPointScriptString"))
        return nullptr;
    if (slot == 11)
        return WayPointScripts::kSlot11;
    if (slot == 13)
        return WayPointScripts::kSlot13First;
    return nullptr;
}

const char* GetMapWayPointScriptStringSecondPiece(unsigned char slot)
{
    return slot == 13 ? WayPointScripts::kSlot13Second : nullptr;
}

// ---- Flat sprites in the map ----

namespace
{
constexpr std::uint16_t kWorldCameraMask = 2;

// Axes x = side, y = -direction, z = up, so a sprite drawn in its x-y plane lies across the direction.
pf::Matrix4 FlatTransform(const pf::Float3& side, const pf::Float3& direction, const pf::Float3& up,
                          const pf::Float3& translation)
{
    // For direction (0, 0, 1) and up (0, 1, 0) the callers' side is (1, 0, 0) and y is (0, 0, -1),
    // three axes at right angles. The vectors are used as they come, so a length other than one
    // also stretches the sprite.
    const pf::Float3 y = -direction;
    return pf::Matrix4(std::array<float, 16>{side.x, side.y, side.z, 0, y.x, y.y, y.z, 0, up.x, up.y, up.z, 0,
                                             translation.x, translation.y, translation.z, 1});
}

// The node goes under the map layer and also into the slot's list of placed objects, which
// ReleaseSlot empties. With no layer, or a refused slot, that half is skipped and the other still
// happens.
void PlaceInMap(pf::SceneNode* container)
{
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(container);
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (IsValidSlot(slot, "PlaceInMap"))
        Cloud::MapData::GetMapPlacedObjects(slot)->AddTail(container);
}
} // namespace

// A sprite that cannot be created leaves an empty container, which is still placed and returned.
// frames must hold four rectangles, since the language does not enforce the size in the parameter.
pf::SceneNode* CreateAniSprite3D(const std::string& file, const pf::Rect2 frames[4], float scale,
                                 const pf::Float3& position, const pf::Float3& direction,
                                 const pf::Float3& up, const pf::Float2& anchor)
{
    pf::ModelNode* container = pf::ModelNode::create();
    pf::ImageNode* sprite = pf::ImageNode::create(file, frames[0]);
    if (sprite != nullptr)
    {
        container->addChild(sprite);
        pf::FrameAnimation* animation = pf::FrameAnimation::create(0.2f);
        for (int i = 0; i < 4; ++i)
            animation->addFrame(file, frames[i]);
        sprite->runAction(pf::RepeatForever::create(pf::FramePlayer::create(animation)));
    }
    container->setScale(scale);
    container->setCameraMask(kWorldCameraMask, true);
    container->setPosition3D(position);
    // The side is at right angles to both direction and up. The two must not be parallel, or the
    // cross product is zero and there is no side to normalise.
    const pf::Float3 side = (-direction).cross(up).normalized();
    container->setAdditionalTransform(FlatTransform(side, direction, up, pf::Float3(anchor.x, anchor.y, 0)));
    PlaceInMap(container);
    return container;
}

// Works like CreateAniSprite3D with a single still picture, up fixed at (0, 1, 0) and height used
// as the upward translation. With that up, direction must not be vertical.
pf::SceneNode* CreateArrowSprite(const pf::Float3& position, const pf::Float3& direction, float height)
{
    const pf::Float3 up(0, 1, 0);
    pf::ModelNode* container = pf::ModelNode::create();
    if (pf::ImageNode* sprite = pf::ImageNode::create("ui_a8.pvr.ccz", LayoutConstants::Map::kGuideArrow))
        container->addChild(sprite);
    container->setScale(0.13f);
    container->setCameraMask(kWorldCameraMask, true);
    container->setLightMask(1);
    container->setPosition3D(position);
    const pf::Float3 side = (-direction).cross(up).normalized();
    container->setAdditionalTransform(FlatTransform(side, direction, up, pf::Float3(0, height, 0)));
    PlaceInMap(container);
    return container;
}

// ---- Placing map models ----

void TransformMapObject(pf::SceneNode* model, float yaw, const pf::Float3& position, const pf::Float3& offset)
{
    if (model == nullptr)
        return;
    // A yaw of zero or below resets the rotation, so a negative angle has to be passed as its
    // positive equivalent.
    model->setRotation3D(yaw > 0.0f ? pf::Float3(0, yaw, 0) : pf::Float3());
    const float scale = Cloud::MapData::GetMapScale();
    model->setScale(scale);
    // Turns model axes (x, y, z) into world axes (x, -z, y). With scale 2, position (10, 20, -5)
    // and offset (100, 0, 0) give (10, 5, 20) * 2 + (100, 0, 0) = (120, 10, 40). The offset is
    // added after scaling, so it must already be in world units.
    model->setPosition3D(pf::Float3(position.x, -position.z, position.y) * scale + offset);
}

void SetGraphicsMaskMapObject(pf::ModelNode* model, unsigned short cameraMask)
{
    if (model == nullptr)
        return;
    model->setCameraMask(cameraMask, true);
    model->setLightMask(1);
}

void SetPropertyMapObject(MapObject* object, unsigned char slot, bool skipOpacity, bool skipCollision,
                          bool isBase, bool camCollision, bool isJumping)
{
    if (object == nullptr || !IsValidSlot(slot, "SetPropertyMapObject"))
        return;
    object->m_bSkipOpacity = skipOpacity;
    if (!skipCollision)
        Cloud::MapData::GetMapCollisionObjects(slot)->AddTail(object);
    // A base overrides the skipOpacity argument. A pad from the tile tables is flagged both base
    // and jumping: it gets the opacity skip and can join the collision list, but stays out of the
    // base list.
    if (isBase)
    {
        object->m_bSkipOpacity = true;
        if (!isJumping)
            Cloud::MapData::GetMapBaseObjects(slot)->AddTail(object);
    }
    object->m_bCamCollision = camCollision;
}

void SetJumpingObjectProperties(MapObject* object, const pf::Float3& padPoint, const pf::Float3& target,
                                float jumpTime, float jumpSpeed)
{
    if (object == nullptr)
        return;
    object->m_vJumpTarget = target;
    object->m_fJumpTime = jumpTime;
    object->m_fJumpSpeed = jumpSpeed;
    // A zero target leaves the direction as it was, while the target, time and speed above are
    // stored even then.
    if (target.isZero())
        return;
    pf::Float3 dir = target - padPoint;
    // The height is dropped so that the direction is level: pad (0, 0, 0) and target (30, 40, 40)
    // give (30, 0, 40), which normalises to (0.6, 0, 0.8).
    dir.y = 0.0f;
    object->m_vJumpDir = dir.normalized();
}

bool IsJumpingObject(const std::string& name)
{
    return name.find("jumping") != std::string::npos;
}

// Creates a model and, when merging is on and its group is above 0, reserves it in the batch for
// that slot and group. Sprite3DMerged::make builds a batch once and ignores later calls, so every
// model of a group has to pass through here before make runs. The model itself is not added to the
// layer here.
Sprite3DMergeExtend* createMergedSprite3D(unsigned char slot, const std::string& fileName, int group,
                                          const pf::Float3* position)
{
    Sprite3DMergeExtend* model = Sprite3DMergeExtend::create(fileName, group);
    if (model == nullptr)
        return nullptr;
    const bool optimise = Cloud::GameData::GetIsOptimizeTest();
    const int mergeGroup = model->m_nMergeGroup;
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    bool reserved = false;
    if (optimise && mergeGroup > 0 && layer != nullptr && IsValidSlot(slot, "createMergedSprite3D"))
    {
        // Slot 3 with group 5 gives 10305. Each slot has room for 100 tags, so a group of 100 or
        // more would run into the next slot's: group 105 of slot 3 and group 5 of slot 4 both give
        // 10405.
        const int tag = 10000 + slot * 100 + mergeGroup;
        // The batch is looked up among the layer's children, so a fresh layer starts with fresh
        // batches. dynamic_cast gives null both for no child and for a child of another type.
        auto* merged = dynamic_cast<Sprite3DMerged*>(layer->getChildByTag(tag));
        if (merged == nullptr)
        {
            merged = Sprite3DMerged::create();
            merged->setTag(tag);
            // The position argument places a new batch and is ignored for models that join it
            // later.
            merged->setPosition3D(position != nullptr ? *position : pf::Float3());
            merged->setCameraMask(kWorldCameraMask, true);
            merged->setOpacity(255);
            merged->setScale(Cloud::MapData::GetMapScale());
            merged->setVisible(true);
            layer->addChild(merged);
            (*Cloud::MapData::GetMerge3DPtrMap(slot))[mergeGroup] = merged;
        }
        merged->reserve(model);
        reserved = true;
    }
    // A model no batch took (no map layer to hang one on) draws itself.
    if (mergeGroup == -1 || !optimise || (mergeGroup > 0 && !reserved))
        model->setVisible(true);
    return model;
}

// Needs six files per name; for a name of x the first is skybox_right_x_a0.pvr.ccz. The order of
// the faces must match the parameters of CubeTexture::create.
pf::CubeTexture* CreateSkyTextureCube(const std::string& name)
{
    const auto face = [&name](const char* side)
    { return "skybox_" + std::string(side) + "_" + name + "_a0.pvr.ccz"; };
    return pf::CubeTexture::create(face("right"), face("left"), face("top"), face("bottom"), face("front"),
                                   face("back"));
}

// ---- Cameras and water ----

namespace Camera
{

// Sets the far plane of both cameras below: what lies beyond this distance is not drawn. A refused
// slot gets the usual 500, so a camera can still be made.
float GetFar(unsigned char slot)
{
    if (!IsValidSlot(slot, "GetFar"))
        return 500.0f;
    if (slot == 0)
        return 320.0f;
    if (slot == 1)
        return 5000.0f;
    if (slot == 18)
        return 250.0f;
    return 500.0f;
}

namespace
{
float WindowAspect()
{
    const pf::Extent2 window = pf::Stage::Get().getWinSize();
    return window.height > 0.0f ? window.width / window.height : 1.0f;
}
} // namespace

void ResetZoomCamera(unsigned char slot)
{
    if (pf::ViewCamera* old = Cloud::CameraData::GetZoomCamera())
        old->removeFromParent();
    // Zoom, aspect and far plane are read at this moment, so a change of zoom setting, window size
    // or slot needs another call.
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(Cloud::CameraData::GetCameraZoom(),
                                                               WindowAspect(), 0.1f, GetFar(slot));
    camera->setCameraFlag(pf::ViewCamera::kWorldFlag);
    camera->setVisible(false);
    Cloud::CameraData::SetZoomCamera(camera);
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(camera);
}

void ResetNormalCamera(unsigned char slot)
{
    if (pf::ViewCamera* old = Cloud::CameraData::GetNormalCamera())
        old->removeFromParent();
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60.0f, WindowAspect(), 0.5f, GetFar(slot));
    camera->setCameraFlag(pf::ViewCamera::kWorldFlag);
    Cloud::CameraData::SetNormalCamera(camera);
    Cloud::CameraData::SetCamera(camera);
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
    {
        layer->addChild(camera);
        layer->setCameraMask(kWorldCameraMask, true);
    }
}

bool IsInWater(const pf::Float3& point)
{
    return Cloud::MapData::GetMapType() == 26 && Map28::IsInWater(point);
}

} // namespace Camera

// ---- Releases ----

namespace
{
constexpr unsigned char kTownSlot = 18;

// Frees the slot's objects and empties its lists, its merged meshes, its grid cells and its sky.
void ReleaseSlot(unsigned char slot)
{
    CPList* objects = Cloud::MapData::GetMapObjects(slot);
    // Each object is taken off the list before it is deleted, so the list never holds a freed
    // pointer. The cast back to MapObject is needed for the right destructor to run, so this list
    // may hold nothing but MapObject pointers.
    while (!objects->IsEmpty())
        delete static_cast<MapObject*>(objects->RemoveHead());
    // These lists may still name objects freed just above, so they are emptied right away.
    Cloud::MapData::GetMapCollisionObjects(slot)->RemoveAll();
    Cloud::MapData::GetMapPlacedObjects(slot)->RemoveAll();
    Cloud::MapData::GetMapBaseObjects(slot)->RemoveAll();
    // Forgets the batches without freeing them; createMergedSprite3D hangs them in the map layer
    // as its children.
    Cloud::MapData::GetMerge3DPtrMap(slot)->clear();
    // The cells held the freed objects; their ranges stay for the next build.
    Cloud::MapData::GetGridMap(slot)->clearCellObjects();
    // Sky and cube each give back one reference, then the stored pointer is cleared so that
    // releasing the slot twice does not release them twice.
    if (pf::SkyBox* sky = Cloud::MapData::GetSkyBox(slot))
        sky->release();
    Cloud::MapData::SetSkyBox(slot, nullptr);
    if (pf::CubeTexture* cube = Cloud::MapData::GetTextureCube(slot))
        cube->release();
    Cloud::MapData::SetTextureCube(slot, nullptr);
}
} // namespace

// Releases the slot that RemoveAllMapDatas passes over while the town scene lives. The slot's
// directional light is not touched here.
void RemoveTownMapDatas()
{
    ReleaseSlot(18);
}

void RemoveAllMapDatas()
{
    // A battle over a live town (a clan match keeps it) leaves the town's slot to the town's own
    // release: the town searches and levels that slot itself, and its player would fall through.
    const bool townLives = Cloud::MapData::GetTownScene() != nullptr;
    for (int i = 0; i < Cloud::MapData::kMapSlotCount; ++i)
    {
        const auto slot = static_cast<unsigned char>(i);
        if (townLives && slot == kTownSlot)
            continue;
        ReleaseSlot(slot);
        if (pf::DirectionalLight* light = Cloud::MapData::GetDirectionalLight(slot))
            light->release();
        Cloud::MapData::SetDirectionalLight(slot, nullptr);
    }
    // These two lists belong to no single slot, so they are cleared even when the town's slot is
    // kept.
    Cloud::MapData::GetBattleRoyalAreas()->clear();
    Cloud::MapData::GetBattleRoyalRespawnPositions()->clear();
    // The maps' own lists pointed into the freed objects; a later battle may ask them before it
    // builds those slots again.
    Map28::waterObjects.clear();
    Map22::statues.clear();
}

} // namespace UtilMap
