// The fixed sizes, distances and hold times of the shared store that the screens, maps and heroes read.
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// One number to compare. A point or a size takes two of these, a plain number takes one, so a
// single loop can check them all.
struct FixedValue
{
    // Points at a string literal, which lives as long as the program, so rows can be copied
    // without owning the text.
    const char* name;
    // Whole-number getters are cast to float to fit here; the largest of them, 360, is far below
    // where float stops being exact.
    float value;
    float expected;
};

// Splits a point into two rows under one name, x before y. "throw key" with 60 and 130 becomes a
// row expecting 60 for p.x and a row expecting 130 for p.y; on a failure the expected number tells
// which of the two was wrong.
std::vector<FixedValue> Point(const char* name, pf::Float2 p, float x, float y)
{
    return {{name, p.x, x}, {name, p.y, y}};
}

// The same split for a size, width before height: the HP bar gives one row expecting 220 and one
// expecting 30.
std::vector<FixedValue> Size(const char* name, pf::Extent2 s, float w, float h)
{
    return {{name, s.width, w}, {name, s.height, h}};
}

// Runs without a fixture or any setup call, so the getters must give these values on their own.
TEST(CloudFixedValuesTest, LayoutSizesDistancesAndHoldTimes)
{
    using namespace Cloud;
    // Every getter is called while this table is built, before the first comparison. Some rows
    // belong together: the tile model size 1000 times the map scale 0.32 is the map tile size 320,
    // so a new scale means a new tile size too.
    const std::vector<std::vector<FixedValue>> groups = {
        Point("throw key", GUIData::GetThrowKeyPos(), 60, 130),
        Point("throw key change", GUIData::GetThrowKeyChangePos(), 3, -70),
        Point("shoot key", GUIData::GetShootKeyPos(), 180, 180),
        Point("jump key", GUIData::GetJumpKeyPos(), 150, 70),
        Point("zoom key", GUIData::GetZoomKeyPos(), 60, 230),
        Point("skill key", GUIData::GetSkillKeyPos(), 260, 90),
        Size("HP bar", GUIData::GetHPBarSize(), 220, 30),
        Point("HP gauge key", GUIData::GetHPGageKeyPos(), 35, 52),
        Point("single ranking", GUIData::GetSingleRankingUIPos(), 14, 8),
        Size("single ranking", GUIData::GetSingleRankingUISize(), 250, 104),
        Size("minimap", GUIData::GetMiniMapSpriteSize(), 118, 108),
        Point("minimap gap", GUIData::GetMiniMapGapPos(), 14, 8),
        Size("buff slot", GUIData::GetBuffSlotSize(), 36, 36),
        Size("main chat layer", GUIData::GetMainChatLayerSize(), 116, 58),
        Size("chat open button", GUIData::GetChatOpenBtnSize(), 58, 58),
        Size("user list button", GUIData::GetUserListOpenBtnSize(), 58, 58),
        Size("hero change button", GUIData::GetCharChangeOpenBtnSize(), 58, 58),
        Size("chat sub button", GUIData::GetMainChatLayerSubBtnSize(), 58, 58),
        Size("chat view", GUIData::GetChatViewSize(), 350, 125),
        Point("chat view", GUIData::GetChatViewPos(), 12, 178),
        Size("item list", GUIData::GetGameItemListSize(), 380, 90),
        Point("item list gap", GUIData::GetGameItemListGapPos(), 10, 9),
        Size("weapon cell", GUIData::GetGameListWeaponCellSize(), 146, 90),
        Size("sub weapon cell", GUIData::GetGameListSubWeaponCellSize(), 80, 90),
        Point("kill log", GUIData::GetGameNormalKillLogPos(), 180, 187),
        Point("kill log gap", GUIData::GetGameNormalKillLogGapPos(), 180, 12),
        Point("move key", GUIData::GetMoveKeyPos(), 150, 150),
        {{"kill log height", static_cast<float>(GUIData::GetNormalKillLogHeight()), 180},
         {"battle-royale kill log height", static_cast<float>(GUIData::GetBattleRoyalKillLogHeight()), 140},
         {"kill log width", static_cast<float>(GUIData::GetGameKillLogWidth()), 360},
         {"kill log line height", static_cast<float>(GUIData::GetGameKillLogListHeight()), 24}},
        {{"map scale", MapData::GetMapScale(), 0.32f},
         {"map tile model size", MapData::GetMapTileModelSize(), 1000.0f},
         {"map tile size", MapData::GetMapTileSize(), 320.0f},
         {"map visible sprites", static_cast<float>(MapData::GetMapVisibleCountSprite()), 7},
         {"map sprite rows", static_cast<float>(MapData::GetMapRowCountSprite()), 5}},
        {{"trap hold", CharData::GetPupuTimeForSettingTrap(), 0.5f},
         {"turret hold", CharData::GetKarogTimeForSettingTurret(), 1.5f},
         {"skill switch hold", CharData::GetMagoTimeForSwitchingSkill(), 0.5f},
         {"drone hold", CharData::GetPlugTimeForSettingDrone(), 1.0f},
         {"tank hold", CharData::GetVivellyTimeForSettingTank(), 0.36f}},
        {{"camera distance z", CameraData::GetCameraDefaultDistanceZ(), -22.0f},
         {"camera distance y", CameraData::GetCameraDistanceY(), 9.0f},
         {"camera max y", CameraData::GetMaxCameraY(), 1.05f}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all wrong
    // values by name. The float comparison tolerates a few units in the last place, which
    // fractions such as 0.32 may need if they are computed.
    for (const auto& group : groups)
        for (const FixedValue& v : group)
            EXPECT_FLOAT_EQ(v.value, v.expected) << v.name;
}

} // namespace
