// Kinds of buffs and debuffs. Kinds 6 to 11 take their duration and arguments from "buff.dat".
#pragma once

#include <cstdint>

enum EBuffType : std::int32_t
{
    BUFF_TYPE_NONE = 0,
    BUFF_TYPE_WHEELLEG_SPEED_UP = 1,
    BUFF_TYPE_STIM_PACK = 2,
    BUFF_TYPE_ELECTRIC_DEBUFF = 3,
    BUFF_TYPE_TOTEM_SLOW_DEBUFF = 4,
    BUFF_TYPE_DAMAGE_REDUCTION = 5,
    BUFF_TYPE_COOKER_MOVE_SPEED = 6,
    BUFF_TYPE_COOKER_MAX_BARRIER = 7,
    BUFF_TYPE_MUSH_SLOW_DEBUFF = 8,
    BUFF_TYPE_MAP_MOVE_SPEED = 9,
    BUFF_TYPE_MAP_MAX_HP = 10,
    BUFF_TYPE_MAP_ATTACK_SPEED = 11,
};
