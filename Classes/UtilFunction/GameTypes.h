// Small value types that the Util namespaces, records and modes share.
#pragma once

// A hero number, 1-28.
using Char = unsigned char;

// The team whose colours a hero wears.
enum GAME_TEAM : unsigned char
{
    GAME_TEAM_SARN = 0,
    GAME_TEAM_TORMO = 1,
};

// The game-mode byte of a match.
enum GAME_MODE : unsigned char
{
    GAME_MODE_ASSAULT = 0,
    GAME_MODE_TEAM_DEATHMATCH = 1,
    GAME_MODE_ESCORT = 2,
    GAME_MODE_CAPTURE = 3,
    GAME_MODE_KILL_THE_DEVIL = 4,
    GAME_MODE_FREE_FOR_ALL = 5,
    GAME_MODE_BATTLE_ROYAL_SOLO = 6,
    GAME_MODE_FRIEND_MATCH = 7,
    GAME_MODE_TUTORIAL_ASSAULT = 8,
    GAME_MODE_FREEZE = 9,
    GAME_MODE_BATTLE_ROYAL_DUO = 10,
    GAME_MODE_ESCORT_NIGHT = 11,
    GAME_MODE_SINGLE = 12,
    GAME_MODE_VILLAGE = 13,
    GAME_MODE_UNUSED = 14,
    GAME_MODE_BOMB = 15,
    GAME_MODE_FINE_ART_SPRAY = 16,
    GAME_MODE_COUNT = 17,
};

// Town toy kinds: bit n of a user's toy bits is set while the user rides or holds kind n.
enum TAG_TOY : unsigned char
{
    TAG_TOY_CAMERA = 1,
    TAG_TOY_COUNT = 5, // kinds 0-4
};
