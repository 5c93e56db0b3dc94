// The three stats of a grenade as icons, gauges and value texts (the shops' "StatLayout", child tag 12).
#pragma once

#include "UI/Shop/StatDisplayInfo.h"

#include "pf/Scene.h"

#include <array>
#include <string>

struct StWeaponData;

class GrenadeStatWidget : public pf::SceneNode
{
public:
    enum eStatDisplayType : int
    {
        STAT_DAMAGE = 0,
        STAT_FIRST = 1,
        STAT_SECOND = 2,
        STAT_COUNT = 3,
    };

    // Autoreleased, the three stats in one row; none when the panel cannot be built.
    static GrenadeStatWidget* create(const pf::Extent2& size);

    // False, changing nothing, for no record, a record that is not a grenade, or a grenade without
    // its grenade row.
    bool Set(const StWeaponData* weapon);
    void SetStatGage(int stat, float value);

    int GetStatDisplayInfoCount() const { return STAT_COUNT; }
    // None outside 0-2.
    const StatDisplayInfo* GetStatDisplayInfo(int stat) const;
    std::string GetStatHelpString(int stat) const;

private:
    bool Init(const pf::Extent2& size);

    std::array<StatDisplayInfo, STAT_COUNT> m_aStat{};
};
