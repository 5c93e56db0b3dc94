#include "Map/UtilMap.h"

#include "Cloud/MapData.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"

#include <array>
#include <cstring>

namespace
{

struct TeamSpawn
{
    pf::Float3 position;
    pf::Float3 facing;
    pf::Float3 step;
};

struct SlotSpawn
{
    bool present;
    TeamSpawn team[2];
};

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

bool GetRespawnPosAndRot(pf::Float3& position, pf::Float3& facing, unsigned char team, unsigned char index)
{
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (slot == kTutorialSlot)
    {
        TutorialSpawn(position, facing, index);
        return true;
    }
    if (slot >= kSpawns.size() || !kSpawns[slot].present)
        return false;
    const TeamSpawn& spawn = kSpawns[slot].team[team == 0 ? 0 : 1];
    position = spawn.position + spawn.step * static_cast<float>(index);
    facing = spawn.facing;
    return true;
}

} // namespace UtilMap

namespace
{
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
