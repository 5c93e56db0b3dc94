// The nine stats of a gun as icons, gauges and value texts (the shops' "StatLayout", child tag 11).
#pragma once

#include "UI/Shop/StatDisplayInfo.h"

#include "pf/Scene.h"

#include <array>
#include <string>

struct StWeaponData;

class GunStatWidget : public pf::SceneNode
{
public:
    enum eStatDisplayType : int
    {
        STAT_RANGE = 0,
        STAT_DAMAGE = 1,
        STAT_HEADSHOT = 2,
        STAT_MAGAZINE = 3,
        STAT_FIRE_RATE = 4,
        STAT_ACCURACY = 5,
        STAT_STABILITY = 6,
        STAT_MOVE_SPEED = 7,
        STAT_RELOAD = 8,
        STAT_COUNT = 9,
    };
    // 0 the cube layout (three rows of three); any other value a column of nine.
    enum eGunStatType : int
    {
        GUN_STAT_CUBE = 0,
        GUN_STAT_VERTICAL = 1,
    };

    static constexpr float kDistanceUnit = 7.5f;

    // Autoreleased; none when the panel cannot be built.
    static GunStatWidget* create(const pf::Extent2& size, int type);

    // False, changing nothing, for no record or a record that is not a gun.
    bool Set(const StWeaponData* weapon);
    void SetStatGage(int stat, float value);
    void SetStatGageByMinMax(int stat, float min, float max);

    int GetStatDisplayInfoCount() const { return STAT_COUNT; }
    // None outside 0-8.
    const StatDisplayInfo* GetStatDisplayInfo(int stat) const;
    std::string GetStatHelpString(int stat) const;

private:
    bool Init(const pf::Extent2& size, int type);
    void SetText(int stat, const std::string& text);

    // Ten entries, the last one always empty.
    std::array<StatDisplayInfo, STAT_COUNT + 1> m_aStat{};
};
