// Kinds of the objects placed in a battle besides players, bots and map models.
#pragma once

#include <cstdint>

enum EEntityObjectType : std::uint32_t
{
    ENTITY_OBJECT_NONE = 0,
    ENTITY_OBJECT_KAROG_TURRET = 1,
    ENTITY_OBJECT_CHAR_DUMMY = 2,
    ENTITY_OBJECT_PUPU_TRAP = 3,
    ENTITY_OBJECT_SWINY_CARROT = 4,
    ENTITY_OBJECT_ICEBANG_SARN = 5,
    ENTITY_OBJECT_MAGO_TOTEM = 6,
    ENTITY_OBJECT_RANGE_TARGET = 7,
    ENTITY_OBJECT_PLUG_DRONE = 8,
    ENTITY_OBJECT_VIVELLY_TANK = 9,
    ENTITY_OBJECT_COOKER_SKILL = 10,
    ENTITY_OBJECT_COOK = 11,
    ENTITY_OBJECT_BAVA_SKILL = 12,
    ENTITY_OBJECT_MUSH_MUSHROOM = 13,
    ENTITY_OBJECT_BEBE_ICE = 14,
    ENTITY_OBJECT_COLOSSEUM_STATUE = 15,
    // Not a kind: the queries take it as any kind.
    ENTITY_OBJECT_ANY = 16,
};
